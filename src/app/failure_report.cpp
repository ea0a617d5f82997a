// Writing the failure report into the console.
#include "app/failure_report.h"

#include <chrono>
#include <thread>

namespace hostelry {

void reportFailure(const ProgramFailure& failure, Console& console, bool onTheConsole) {
  if (failure.kind() == FailureKind::DataFileError) {
    console.printLine(failureMessage(failure.kind()));
    return;
  }
  console.printLine("");
  console.printLine(failureReportLine(failure.kind()));
  if (!onTheConsole || console.backend() == nullptr) return;
  console.printLine("");
  console.printText("Hit any key to return to system");
  console.present();
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  while (!console.pollKey().empty()) {
  }
  while (console.readKey(-1).empty()) {
  }
  console.printLine("");
}

}  // namespace hostelry

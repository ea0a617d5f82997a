// Noting a stop signal, and ending by it once the run has cleaned up.
#include "app/stop_signals.h"

#include <unistd.h>

namespace hostelry {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStop(int signalNumber) { stopSignal = signalNumber; }

}  // namespace

StopSignals::StopSignals() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = noteStop;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 3; ++i) {
    sigaction(kSignals[i], &action, &previous_[i]);
    // A signal the program was started ignoring stays ignored (nohup's
    // SIGHUP, a background job's SIGINT).
    if (previous_[i].sa_handler == SIG_IGN) sigaction(kSignals[i], &previous_[i], nullptr);
  }
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool StopSignals::stopRequested() const { return stopSignal != 0; }

void StopSignals::raiseAgain() {
  const int signalNumber = stopSignal;
  if (signalNumber == 0) return;
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  ::raise(signalNumber);
}

}  // namespace hostelry

// A long run that stops cleanly when the user interrupts it.
//
// While a StopSignals lives, SIGINT, SIGTERM and SIGHUP only note that a
// stop was asked for: the run looks at stopRequested() between its steps,
// drops what it has half made (a temporary folder removes itself), and
// then calls raiseAgain(), which ends the program by the same signal with
// its default action, so the caller's shell sees the kill as a kill. A
// signal ignored when the program started stays ignored, and the handlers
// before it come back when it goes.
#pragma once

#include <csignal>

namespace hostelry {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  bool stopRequested() const;
  // Ends the program by the signal that asked for the stop, if one did.
  void raiseAgain();

 private:
  struct sigaction previous_[3];
};

}  // namespace hostelry

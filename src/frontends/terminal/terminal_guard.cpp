// Restoring the terminal on fatal signals and at exit().
#include "frontends/terminal/terminal_guard.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontends/terminal/terminal_backend.h"

namespace hostelry {

namespace {

constexpr int kGuardedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kGuardedCount = sizeof(kGuardedSignals) / sizeof(kGuardedSignals[0]);

// Read by the signal handler: fixed storage, written only while the
// handlers are not installed or before the sequence is first needed.
struct termios savedModes;
volatile sig_atomic_t haveSavedModes = 0;
char resetSequence[512];
volatile sig_atomic_t resetLength = 0;
struct sigaction previousActions[kGuardedCount];
bool armed = false;

TerminalBackend* atExitBackend = nullptr;
bool atExitRegistered = false;

void writeAll(const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, length);
    if (written <= 0) return;  // the terminal is gone: nothing more to do
    data += written;
    length -= static_cast<size_t>(written);
  }
}

extern "C" void onFatalSignal(int signalNumber) {
  writeAll(resetSequence, static_cast<size_t>(resetLength));
  if (haveSavedModes) tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  // Die of the signal as if it had never been caught: it is blocked while
  // this handler runs and is delivered, with its default action, on return.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  raise(signalNumber);
}

void restoreAtExit() {
  if (atExitBackend) atExitBackend->restore();
}

}  // namespace

void armTerminalGuard() {
  if (armed) return;
  haveSavedModes = tcgetattr(STDIN_FILENO, &savedModes) == 0 ? 1 : 0;
  resetLength = 0;
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  sigemptyset(&action.sa_mask);
  for (int signalNumber : kGuardedSignals) sigaddset(&action.sa_mask, signalNumber);
  for (int i = 0; i < kGuardedCount; ++i) {
    sigaction(kGuardedSignals[i], nullptr, &previousActions[i]);
    // A signal ignored by whoever started us (nohup) stays ignored.
    if (previousActions[i].sa_handler == SIG_IGN) continue;
    sigaction(kGuardedSignals[i], &action, nullptr);
  }
  armed = true;
}

void setTerminalResetSequence(const std::string& sequence) {
  resetLength = 0;
  const size_t length = std::min(sequence.size(), sizeof resetSequence);
  std::memcpy(resetSequence, sequence.data(), length);
  resetLength = static_cast<sig_atomic_t>(length);
}

void guardTerminalAtExit(TerminalBackend* backend) {
  atExitBackend = backend;
  if (!atExitRegistered) {
    std::atexit(restoreAtExit);
    atExitRegistered = true;
  }
}

void disarmTerminalGuard() {
  atExitBackend = nullptr;
  if (!armed) return;
  for (int i = 0; i < kGuardedCount; ++i) sigaction(kGuardedSignals[i], &previousActions[i], nullptr);
  resetLength = 0;
  armed = false;
}

}  // namespace hostelry

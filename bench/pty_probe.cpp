// Runs a program under a pseudo-terminal that it controls, and measures it.
//
// The probe is the terminal: it starts the program on a new 80 by 25
// pseudo-terminal, reads and counts every byte the program writes to it, and
// types keys into it. A screen counts as complete when the program is asleep
// waiting for terminal input (read on standard input, or poll/select) and
// every byte it wrote has been read; the time of the last byte is the time
// the screen was done. Keys are typed as the terminal type's terminfo says
// that terminal sends them.
//
//   pty_probe exit    [--runs N] -- CMD...  time from start to exit (median)
//   pty_probe startup [--runs N] -- CMD...  time to the first complete screen (median)
//   pty_probe session [--idle S] [--dump DIR] -- CMD...
//                                           bytes for the first screen, one Down,
//                                           a full redraw (a resize) and one F11,
//                                           CPU while idle S seconds, peak memory;
//                                           --dump keeps each step's bytes in DIR
//   pty_probe run     [--runs N] -- CMD...  no terminal, output to /dev/null: the
//                                           fastest wall time and the peak memory
//
// Results are printed as name=value lines for bench/run to read.
#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "pty_probe: %s\n", message.c_str());
  std::exit(1);
}

// The terminal's key sequences, from terminfo for $TERM.
std::string keySequence(const char* capability) {
  static bool ready = false;
  if (!ready) {
    int status = 0;
    if (setupterm(nullptr, STDERR_FILENO, &status) != OK) fail("unknown terminal type (TERM)");
    ready = true;
  }
  char* value = tigetstr(capability);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) fail(std::string("terminal has no ") + capability);
  return value;
}

// Whether the process sleeps in a wait for input: read on descriptor 0, or
// one of the polling calls (x86-64 system call numbers).
bool waitingForInput(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t paren = text.rfind(')');
  if (paren == std::string::npos || paren + 2 >= text.size() || text[paren + 2] != 'S') return false;
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  std::string first;
  if (!(syscall >> first)) return false;
  try {
    number = std::stol(first);
  } catch (...) {
    return false;  // "running"
  }
  switch (number) {
    case 0: {  // read: only of standard input
      std::string fd;
      syscall >> fd;
      return fd == "0x0";
    }
    case 7:    // poll
    case 23:   // select
    case 232:  // epoll_wait
    case 270:  // pselect6
    case 271:  // ppoll
    case 281:  // epoll_pwait
    case 441:  // epoll_pwait2
      return true;
    default:
      return false;
  }
}

// Nanoseconds the process has run on a CPU.
unsigned long long cpuNanoseconds(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long ns = 0;
  if (schedstat >> ns) return ns;
  // Without schedstat: user and system clock ticks from stat.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return (utime + stime) * 1000000000ULL / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK));
}

// A program on a pseudo-terminal of its own.
class PtySession {
 public:
  explicit PtySession(const std::vector<char*>& command) {
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) fail("forkpty failed");
    if (pid_ == 0) {
      execvp(command[0], command.data());
      std::perror("exec");
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtySession() {
    if (!exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }

  pid_t pid() const { return pid_; }
  bool exited() const { return exited_; }
  size_t bytes() const { return bytes_; }
  // Everything the program wrote, when keeping it was asked for.
  const std::string& output() const { return output_; }
  void keepOutput() { keep_ = true; }
  long peakKilobytes() const { return usage_.ru_maxrss; }
  Clock::time_point start() const { return start_; }
  Clock::time_point lastByte() const { return lastByte_; }
  Clock::time_point exitedAt() const { return exitedAt_; }

  // Reads until the program waits for input with nothing left unread, or
  // ends; false when neither happens within the time limit.
  bool settle(double limitSeconds = 10) {
    const Clock::time_point begin = Clock::now();
    for (;;) {
      if (drain(std::chrono::microseconds(200))) continue;
      if (reap()) {
        while (drain(std::chrono::microseconds(0))) {
        }
        return true;
      }
      if (waitingForInput(pid_) && !drain(std::chrono::microseconds(0))) return true;
      if (secondsSince(begin) > limitSeconds) return false;
    }
  }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) fail("cannot type keys");
  }

  void resize(int rowCount, int columnCount) {
    struct winsize size {};
    size.ws_row = static_cast<unsigned short>(rowCount);
    size.ws_col = static_cast<unsigned short>(columnCount);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Reads for the given time, counting what arrives.
  void idle(double seconds) {
    const Clock::time_point begin = Clock::now();
    while (secondsSince(begin) < seconds && !exited_) {
      drain(std::chrono::milliseconds(100));
      reap();
    }
  }

  bool waitForExit(double limitSeconds) {
    const Clock::time_point begin = Clock::now();
    while (!reap()) {
      drain(std::chrono::milliseconds(1));
      if (secondsSince(begin) > limitSeconds) return false;
    }
    while (drain(std::chrono::microseconds(0))) {
    }
    return true;
  }

 private:
  // Reads what is there, waiting up to the timeout for it; true when
  // something was read.
  bool drain(std::chrono::microseconds timeout) {
    struct pollfd fd {master_, POLLIN, 0};
    struct timespec wait {};
    wait.tv_sec = timeout.count() / 1000000;
    wait.tv_nsec = (timeout.count() % 1000000) * 1000;
    if (ppoll(&fd, 1, &wait, nullptr) <= 0 || (fd.revents & POLLIN) == 0) return false;
    char buffer[65536];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    bytes_ += static_cast<size_t>(got);
    if (keep_) output_.append(buffer, static_cast<size_t>(got));
    lastByte_ = Clock::now();
    return true;
  }

  bool reap() {
    if (exited_) return true;
    int status = 0;
    if (wait4(pid_, &status, WNOHANG, &usage_) == pid_) {
      exited_ = true;
      exitedAt_ = Clock::now();
    }
    return exited_;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool exited_ = false;
  size_t bytes_ = 0;
  bool keep_ = false;
  std::string output_;
  struct rusage usage_ {};
  Clock::time_point start_;
  Clock::time_point lastByte_;
  Clock::time_point exitedAt_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int exitMode(const std::vector<char*>& command, int runs) {
  std::vector<double> times;
  size_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    PtySession session(command);
    if (!session.waitForExit(10)) fail("the program did not end");
    times.push_back(std::chrono::duration<double>(session.exitedAt() - session.start()).count());
    bytes = session.bytes();
  }
  std::printf("exit_ms=%.3f\nbytes=%zu\n", median(times) * 1000, bytes);
  return 0;
}

int startupMode(const std::vector<char*>& command, int runs) {
  const std::string quit = keySequence("kf12");
  std::vector<double> times;
  size_t bytes = 0;
  for (int i = 0; i < runs; ++i) {
    PtySession session(command);
    if (!session.settle() || session.exited()) fail("the program showed no screen");
    times.push_back(std::chrono::duration<double>(session.lastByte() - session.start()).count());
    bytes = session.bytes();
    session.type(quit);
    if (!session.waitForExit(5)) fail("the program did not quit on F12");
  }
  std::printf("first_screen_ms=%.3f\nbytes=%zu\n", median(times) * 1000, bytes);
  return 0;
}

int sessionMode(const std::vector<char*>& command, double idleSeconds, const std::string& dumpDir) {
  PtySession session(command);
  if (!dumpDir.empty()) session.keepOutput();
  auto step = [&session, &dumpDir](const char* name) {
    const size_t before = session.bytes();
    if (!session.settle() || session.exited()) fail(std::string("no complete screen after ") + name);
    std::printf("%s_bytes=%zu\n", name, session.bytes() - before);
    if (!dumpDir.empty()) {
      std::ofstream out(dumpDir + "/" + name + ".bytes", std::ios::binary);
      out << session.output().substr(before);
    }
  };
  step("first");
  session.type(keySequence("kcud1"));
  step("down");
  session.resize(26, 81);
  step("redraw");
  session.resize(25, 80);
  step("redraw_back");
  session.type(keySequence("kf11"));
  step("newinn");

  const size_t before = session.bytes();
  const unsigned long long cpuBefore = cpuNanoseconds(session.pid());
  const Clock::time_point begin = Clock::now();
  session.idle(idleSeconds);
  const double wall = secondsSince(begin);
  const unsigned long long cpuAfter = cpuNanoseconds(session.pid());
  std::printf("idle_seconds=%.1f\nidle_cpu_percent=%.4f\nidle_bytes=%zu\n", wall,
              static_cast<double>(cpuAfter - cpuBefore) / 1e9 / wall * 100, session.bytes() - before);

  session.type(keySequence("kf12"));
  if (!session.waitForExit(5)) fail("the program did not quit on F12");
  std::printf("peak_rss_kb=%ld\n", session.peakKilobytes());
  return 0;
}

int runMode(const std::vector<char*>& command, int runs) {
  double best = 1e9;
  long peak = 0;
  for (int i = 0; i < runs; ++i) {
    const Clock::time_point begin = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      execvp(command[0], command.data());
      std::perror("exec");
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double wall = secondsSince(begin);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail("the program failed");
    best = std::min(best, wall);
    peak = std::max(peak, usage.ru_maxrss);
  }
  std::printf("wall_seconds=%.4f\npeak_rss_kb=%ld\n", best, peak);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: pty_probe exit|startup|session|run [--runs N] [--idle S] -- CMD...");
  const std::string mode = argv[1];
  int runs = 1;
  double idleSeconds = 10;
  std::string dumpDir;
  int i = 2;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) idleSeconds = std::atof(argv[++i]);
    else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) dumpDir = argv[++i];
    else fail(std::string("unknown option ") + argv[i]);
  }
  if (i + 1 >= argc) fail("no command after --");
  std::vector<char*> command(argv + i + 1, argv + argc);
  command.push_back(nullptr);

  if (mode == "exit") return exitMode(command, runs);
  if (mode == "startup") return startupMode(command, runs);
  if (mode == "session") return sessionMode(command, idleSeconds, dumpDir);
  if (mode == "run") return runMode(command, runs);
  fail("unknown mode " + mode);
}

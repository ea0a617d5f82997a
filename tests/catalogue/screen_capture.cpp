// The screen after start-up, as bytes: runs the program's own command line on
// a backend that, at the first wait for a key, writes the 25x80 grid (each
// cell's character, foreground and background) to the file named first on
// its command line, then quits with F12. The catalogue hashes what it writes.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/run_program.h"
#include "screen/console.h"

namespace {

class CapturingBackend : public hostelry::Backend {
 public:
  explicit CapturingBackend(const char* path) : path_(path) {}

  void present(const hostelry::Console& console) override { shown_ = &console; }
  hostelry::Key readKey(int timeoutMs) override {
    if (timeoutMs >= 0) return hostelry::Key();
    if (++waits_ == 1) capture();
    if (waits_ > 8) std::exit(3);  // the program never quits: fail loudly
    return hostelry::Key(1, '\0') + static_cast<char>(134);  // F12: Quit
  }
  void playTone(double, double) override {}

 private:
  void capture() {
    if (shown_ == nullptr) std::exit(4);
    std::vector<unsigned char> bytes;
    for (int row = 1; row <= hostelry::Console::kRows; ++row)
      for (int column = 1; column <= hostelry::Console::kColumns; ++column) {
        const hostelry::Cell& cell = shown_->cell(row, column);
        bytes.insert(bytes.end(), {cell.character, cell.foreground, cell.background});
      }
    std::FILE* out = std::fopen(path_, "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0)
      std::exit(5);
  }
  const char* path_;
  const hostelry::Console* shown_ = nullptr;
  int waits_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: hostelry_screen_capture FILE [PROGRAM OPTION]...\n", stderr);
    return 2;
  }
  const char* path = argv[1];
  argv[1] = argv[0];
  return hostelry::runProgram(argc - 1, argv + 1,
                              [path] { return std::unique_ptr<hostelry::Backend>(new CapturingBackend(path)); });
}

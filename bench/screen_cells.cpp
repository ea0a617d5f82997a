// The screen cells that a key changes, counted on the console model.
//
// bench/run compares the bytes the program writes to its terminal with what
// those writes had to carry: the cells that actually changed on screen. This
// tool replays the same session as the real program (the same seed, data
// directory and keys) on the console model alone, and prints, for the first
// screen and after each key, how many cells differ from the screen before
// and how many bytes their glyphs take in UTF-8, the least a terminal must
// be sent to show them, and the UTF-8 bytes of the whole screen then.
//
//   screen_cells --seed N --data-dir DIR KEY...    KEY: down, up, enter, f1..f12
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "app/menu_loop.h"
#include "base/cp437.h"
#include "base/failure.h"
#include "screen/console.h"

using namespace hostelry;

namespace {

using Grid = std::vector<Cell>;

// Keys from the command line; the screen as it stood at each wait for one.
class ReplayBackend : public Backend {
 public:
  explicit ReplayBackend(std::deque<Key> keys) : keys_(std::move(keys)) {}

  struct EndOfKeys {};

  void present(const Console& console) override {
    last_.clear();
    for (int r = 1; r <= Console::kRows; ++r)
      for (int c = 1; c <= Console::kColumns; ++c) last_.push_back(console.cell(r, c));
  }
  Key readKey(int timeoutMs) override {
    if (timeoutMs >= 0) return Key();
    waits_.push_back(last_);
    if (keys_.empty()) throw EndOfKeys{};
    Key k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void playTone(double, double) override {}
  const std::vector<Grid>& waits() const { return waits_; }

 private:
  std::deque<Key> keys_;
  Grid last_;
  std::vector<Grid> waits_;
};

size_t glyphBytes(const Cell& cell) {
  std::string utf8;
  appendUtf8(utf8, cell.character == 0 ? U' ' : cp437ToUnicode(cell.character));
  return utf8.size();
}

bool parseKey(const std::string& name, Key& key) {
  auto extended = [](int scan) { return Key(1, '\0') + static_cast<char>(scan); };
  if (name == "down") key = extended(80);
  else if (name == "up") key = extended(72);
  else if (name == "enter") key = "\r";
  else if (name.size() >= 2 && name[0] == 'f') {
    const int n = std::atoi(name.c_str() + 1);
    if (n < 1 || n > 12) return false;
    key = extended(n <= 10 ? 58 + n : 122 + n);
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<uint32_t> seed;
  std::string dataDir = ".";
  std::vector<std::string> names;
  std::deque<Key> keys;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (arg == "--data-dir" && i + 1 < argc) {
      dataDir = argv[++i];
    } else {
      Key key;
      if (!parseKey(arg, key)) {
        std::fprintf(stderr, "usage: screen_cells --seed N --data-dir DIR [down|up|enter|f1..f12]...\n");
        return 2;
      }
      names.push_back(arg);
      keys.push_back(key);
    }
  }

  ReplayBackend backend(keys);
  Console console(&backend);
  SeededRandom random(seed);
  InnState state(random, DataFiles{dataDir});
  MenuLoop program(console, state);
  try {
    program.open();
    while (program.runTurn()) {
    }
  } catch (const ReplayBackend::EndOfKeys&) {
  } catch (const ProgramFailure& f) {
    std::fprintf(stderr, "screen_cells: %s (%s)\n", f.what(), f.detail().c_str());
    return 1;
  }

  // The first screen against a blank one, then each key against the screen before.
  const std::vector<Grid>& waits = backend.waits();
  const Grid blank(Console::kRows * Console::kColumns, Cell{});
  for (size_t w = 0; w < waits.size(); ++w) {
    const Grid& before = w == 0 ? blank : waits[w - 1];
    size_t cells = 0;
    size_t bytes = 0;
    for (size_t i = 0; i < waits[w].size(); ++i) {
      if (waits[w][i] == before[i]) continue;
      ++cells;
      bytes += glyphBytes(waits[w][i]);
    }
    size_t screenBytes = 0;
    for (const Cell& cell : waits[w]) screenBytes += glyphBytes(cell);
    std::printf("%s cells=%zu bytes=%zu screen=%zu\n", w == 0 ? "first" : names[w - 1].c_str(), cells, bytes,
                screenBytes);
  }
  return 0;
}

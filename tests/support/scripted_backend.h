// A keyboard of scripted keys, for tests of the menu and the printers.
//
// Keys go to the reads that wait (waitKey); the instant polls that printing
// makes between characters see no key, as if the user typed only once the
// screen was drawn. Keys queued with forPolls() go to the timed polls of the
// pacing steps instead. Waiting with no scripted key left fails the test.
// Tones and the screen at every present are recorded.
#pragma once

#include <deque>
#include <stdexcept>
#include <utility>
#include <vector>

#include "screen/console.h"

namespace hostelry::testing {

inline Key extendedKey(int scanCode) { return Key(1, '\0') + static_cast<char>(scanCode); }
inline const Key kUpKey = extendedKey(72);
inline const Key kDownKey = extendedKey(80);
inline const Key kLeftKey = extendedKey(75);
inline Key functionKey(int n) { return extendedKey(n <= 10 ? 58 + n : 122 + n); }
inline const Key kEnterKey = "\r";
inline const Key kEscapeKey = "\x1b";
inline const Key kBackspaceKey = "\b";

class ScriptedBackend : public Backend {
 public:
  explicit ScriptedBackend(std::vector<Key> keys = {}) : keys_(keys.begin(), keys.end()) {}

  void press(const Key& key) { keys_.push_back(key); }
  void forPolls(const Key& key) { pollKeys_.push_back(key); }

  void present(const Console& console) override {
    ++presents_;
    Text screen;
    for (int row = 1; row <= Console::kRows; ++row) screen += console.rowText(row) + "\n";
    screens_.push_back(std::move(screen));
  }
  Key readKey(int timeoutMs) override {
    if (timeoutMs > 0 && !pollKeys_.empty()) return take(pollKeys_);
    if (timeoutMs >= 0) return Key();
    if (keys_.empty()) throw std::logic_error("ScriptedBackend: waiting for a key, none scripted");
    return take(keys_);
  }
  void playTone(double hz, double ticks) override { tones_.emplace_back(hz, ticks); }

  size_t keysLeft() const { return keys_.size(); }
  const std::vector<std::pair<double, double>>& tones() const { return tones_; }
  int presents() const { return presents_; }
  // The screen's text at every present, rows joined by newlines.
  const std::vector<Text>& screens() const { return screens_; }

 private:
  static Key take(std::deque<Key>& queue) {
    Key k = queue.front();
    queue.pop_front();
    return k;
  }
  std::deque<Key> keys_;
  std::deque<Key> pollKeys_;
  std::vector<std::pair<double, double>> tones_;
  int presents_ = 0;
  std::vector<Text> screens_;
};

}  // namespace hostelry::testing

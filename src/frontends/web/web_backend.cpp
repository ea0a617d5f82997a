// The web backend: the console in a page, keys from the page.
#include "frontends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string_view>

#include "base/cp437.h"
#include "frontends/web/dom_keys.h"

namespace hostelry {

namespace {

// A timed poll sleeps only once this much waiting has run up: less than a
// frame of the browser would be lost in the granularity of its timers.
constexpr double kShortestSleepMs = 12;
constexpr int kKeyNameSize = 64;

}  // namespace

// The page's side (web/page.js, as Module.hostelryPage): draw the cells, take
// a queued key's DOM name (its length, 0 when none), wait for a key.
EM_JS(void, hostelry_page_show,
      (const uint32_t* cells, int count, int cursorRow, int cursorColumn, int cursorVisible), {
        Module.hostelryPage.show(HEAPU32.subarray(cells >> 2, (cells >> 2) + count), cursorRow, cursorColumn,
                                 cursorVisible !== 0);
      });
EM_JS(int, hostelry_page_take_key, (char* buffer, int size), {
  const name = Module.hostelryPage.takeKey();
  if (name === null) return 0;
  stringToUTF8(name, buffer, size);
  return Math.max(1, lengthBytesUTF8(name));
});
EM_ASYNC_JS(void, hostelry_page_wait_key, (), { await Module.hostelryPage.keyArrived(); });

void WebBackend::present(const Console& console) {
  size_t i = 0;
  for (int row = 1; row <= Console::kRows; ++row) {
    for (int column = 1; column <= Console::kColumns; ++column, ++i) {
      const Cell& cell = console.cell(row, column);
      const char32_t glyph = cell.character == 0 ? U' ' : cp437ToUnicode(cell.character);
      const uint32_t word = static_cast<uint32_t>(glyph & 0xFFFF) | (static_cast<uint32_t>(cell.foreground & 31) << 16) |
                            (static_cast<uint32_t>(cell.background & 15) << 21);
      if (cells_[i] != word) {
        cells_[i] = word;
        changed_ = true;
      }
    }
  }
  if (console.cursorRow() != cursorRow_ || console.cursorColumn() != cursorColumn_ ||
      console.cursorVisible() != cursorVisible_) {
    cursorRow_ = console.cursorRow();
    cursorColumn_ = console.cursorColumn();
    cursorVisible_ = console.cursorVisible();
    changed_ = true;
  }
}

void WebBackend::show() {
  if (!changed_) return;
  hostelry_page_show(cells_.data(), static_cast<int>(cells_.size()), cursorRow_, cursorColumn_, cursorVisible_ ? 1 : 0);
  changed_ = false;
}

Key WebBackend::takeKey() {
  char name[kKeyNameSize];
  // A key the program has no meaning for (Shift, a dead key) is dropped, as
  // a terminal never sends it.
  for (int length; (length = hostelry_page_take_key(name, kKeyNameSize)) > 0;) {
    Key key = pcKeyOfDomKey(std::string_view(name, static_cast<size_t>(std::min(length, kKeyNameSize - 1))));
    if (!key.empty()) return key;
  }
  return Key();
}

void WebBackend::sleepUntilDue() {
  const double wait = due_ - emscripten_get_now();
  if (wait < kShortestSleepMs) return;
  show();
  emscripten_sleep(static_cast<unsigned>(wait));
}

Key WebBackend::readKey(int timeoutMs) {
  Key key = takeKey();
  if (!key.empty() || timeoutMs == 0) return key;
  if (timeoutMs > 0) {
    // Time that was not waited for (the program was busy, the tab hidden)
    // is not made up later.
    due_ = std::max(due_, emscripten_get_now()) + timeoutMs;
    sleepUntilDue();
    return takeKey();
  }
  for (;;) {
    show();
    hostelry_page_wait_key();
    key = takeKey();
    if (!key.empty()) return key;
  }
}

}  // namespace hostelry

// The ncursesw terminal backend: the console's grid on a real terminal.
//
// present() copies the console into a frame and draws the cells that differ
// from what the terminal shows, then refreshes once: curses sends only the
// changed cells, in one write. readKey() waits in curses' own input call
// (poll with a timeout, or blocking), so an idle program uses no CPU; curses
// decodes the terminal's escape sequences, and pc_keys.h turns what it
// recognises into PC keys. A terminal of 80 by 24, the size most terminal
// windows open at, shows rows 1 to 24; when row 25 changes to hold something
// (a speed message, say), it shows on the terminal's last row in place of
// row 24 until the next key. A terminal smaller than that shows a message
// instead of the grid, and keys typed at it are dropped, until it is large
// enough again; every resize redraws the whole grid.
//
// Most terminals show a full-screen program on their alternate screen, which
// vanishes when it ends. So that the last screen stays visible, restore()
// prints it once more on the normal screen after curses has let go, and the
// shell prompt appears below it.
#include "frontends/terminal/terminal_backend.h"

// The program's headers come before curses, whose macros (scroll, clear,
// timeout ...) would otherwise rewrite their names.
#include "base/cp437.h"
#include "base/pc_colours.h"
#include "frontends/terminal/curses_keys.h"
#include "screen/blank_colours.h"
#include "screen/console.h"
#include "screen/pc_keys.h"
#include "frontends/terminal/terminal_guard.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <vector>

// term.h defines macros named after every terminfo capability (lines,
// columns, ...); the code below uses the tigetstr names instead.
#undef lines
#undef columns

namespace hostelry {

namespace {

constexpr int kRows = Console::kRows;
constexpr int kColumns = Console::kColumns;
constexpr int kLeastRows = kRows - 1;  // row 25 then shares the last row

// How long curses waits after an Escape for the rest of an escape sequence.
// Terminals send a sequence in one burst, so a short wait tells a lone Escape
// key from an arrow key without a noticeable delay.
constexpr int kEscapeDelayMs = 25;

bool localeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Curses writes wide characters in the encoding of LC_CTYPE. Under the C or
// POSIX locale that is ASCII, and the line drawing would come out as
// question marks; the terminals the program runs on speak UTF-8, so a
// locale that is not UTF-8 is replaced by one that is, for LC_CTYPE only.
void useUtf8CharacterType() {
  if (std::setlocale(LC_CTYPE, "") && localeIsUtf8()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) && localeIsUtf8()) return;
  }
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::string();
  return value;
}

struct Frame {
  std::array<std::array<Cell, kColumns>, kRows> cells{};
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;
};

class CursesTerminal final : public TerminalBackend {
 public:
  explicit CursesTerminal(SCREEN* screen);
  ~CursesTerminal() override { restore(); }

  void present(const Console& console) override;
  Key readKey(int timeoutMs) override;
  void playTone(double, double) override {}  // no speaker: silent, never the bell
  void restore() override;

 private:
  bool fits() const { return LINES >= kLeastRows && COLS >= kColumns; }
  bool oneRowShort() const { return LINES < kRows; }
  void draw();
  void drawTooSmall();
  void putCell(int row, int column, const Cell& cell);
  short pairFor(int foreground, int background);
  void redrawAll();
  void printLastScreen();
  bool rowUsed(int row) const;
  void waitForInputOrHangUp() const;

  SCREEN* screen_;
  bool open_ = true;
  int colours_ = 0;  // 0: a terminal without colours
  std::array<wchar_t, 256> glyphs_{};
  std::map<int, short> pairs_;
  short nextPair_ = 1;
  Frame frame_;          // the last console presented
  bool haveFrame_ = false;
  Frame shown_;          // what stdscr holds
  bool shownValid_ = false;
  bool tooSmallShown_ = false;
  int cursorState_ = -1;  // last curs_set value
  std::array<Cell, kColumns> lastRow25_{};  // row 25 of the last frame
  bool row25Shown_ = false;  // one row short: row 25 stands on the last row until the next key
};

// Arrow keys as the terminal sends them in its normal cursor-key mode too,
// not only in the application mode that keypad() asks for: after a suspend,
// curses sends the switch to application mode again only when the next read
// begins, so the first arrow typed after `fg` comes in normal mode
// ("ESC [ B" where terminfo says "ESC O B") and would otherwise arrive as
// Escape followed by two letters.
void acceptBothCursorKeyModes() {
  const struct { const char* capability; int code; } arrows[] = {
      {"kcuu1", KEY_UP}, {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT}, {"kcuf1", KEY_RIGHT}};
  for (const auto& arrow : arrows) {
    const char* sequence = tigetstr(const_cast<char*>(arrow.capability));
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    const std::string normal = normalModeArrow(sequence);
    if (!normal.empty()) define_key(normal.c_str(), arrow.code);
  }
}

CursesTerminal::CursesTerminal(SCREEN* screen) : screen_(screen) {
  cbreak();              // keys arrive one at a time; Ctrl-C, Ctrl-Z, Ctrl-\ still signal
  noecho();              // typed keys are not shown
  nonl();                // Enter arrives as 13; curses may use line feeds to move
  keypad(stdscr, TRUE);  // arrows and function keys arrive decoded
  acceptBothCursorKeyModes();
  meta(stdscr, TRUE);    // 8-bit input, for UTF-8
  intrflush(stdscr, FALSE);  // Ctrl-C does not throw away output curses has queued
  scrollok(stdscr, FALSE);   // the grid never scrolls on the terminal; the console scrolls itself
  leaveok(stdscr, FALSE);    // the cursor goes where the console puts it
  typeahead(-1);         // finish every refresh even while keys are waiting
  set_escdelay(kEscapeDelayMs);
  if (has_colors() && start_color() == OK) colours_ = COLORS;

  for (int byte = 0; byte < 256; ++byte) {
    wchar_t glyph = static_cast<wchar_t>(cp437ToUnicode(static_cast<uint8_t>(byte)));
    // A glyph the locale cannot show in one column would shift the row.
    if (byte == 0 || wcwidth(glyph) != 1) glyph = byte == 0 ? L' ' : L'?';
    glyphs_[byte] = glyph;
  }

  setTerminalResetSequence(capability("rmcup") + capability("sgr0") + capability("op") +
                           capability("cnorm") + capability("rmkx"));
  guardTerminalAtExit(this);
}

short CursesTerminal::pairFor(int foreground, int background) {
  if (colours_ == 0) return 0;
  const int key = foreground * 4096 + background;
  const auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  if (nextPair_ >= COLOR_PAIRS) return 1;  // out of pairs: a colour is better than none
  const short pair = nextPair_++;
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

void CursesTerminal::putCell(int row, int column, const Cell& cell) {
  const TerminalColour colour = terminalColour(cell.foreground, cell.background, colours_);
  attr_t attributes = A_NORMAL;
  if (colour.bold) attributes |= A_BOLD;
  if (colour.blink) attributes |= A_BLINK;
  if (colour.reverse) attributes |= A_REVERSE;
  const wchar_t text[2] = {glyphs_[cell.character], L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pairFor(colour.foreground, colour.background), nullptr);
  // The bottom right cell makes curses report an error, having drawn it.
  mvwadd_wch(stdscr, row, column, &shown);
}

void CursesTerminal::present(const Console& console) {
  if (!open_) return;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) frame_.cells[row][column] = console.cell(row + 1, column + 1);
    evenBlankForegrounds(frame_.cells[row]);  // the same screen, fewer colour changes to send
  }
  frame_.cursorRow = console.cursorRow();
  frame_.cursorColumn = console.cursorColumn();
  frame_.cursorVisible = console.cursorVisible();
  haveFrame_ = true;
  if (frame_.cells[kRows - 1] != lastRow25_) {
    lastRow25_ = frame_.cells[kRows - 1];
    row25Shown_ = rowUsed(kRows);
  }
  draw();
}

void CursesTerminal::draw() {
  if (!fits()) {
    drawTooSmall();
    return;
  }
  if (tooSmallShown_) {
    werase(stdscr);
    shownValid_ = false;
    tooSmallShown_ = false;
  }
  // What each terminal row shows: the frame's rows, and on a terminal one
  // row short, row 24 or, while it is to be seen, row 25 on the last row.
  Frame display = frame_;
  const int rows = oneRowShort() ? kLeastRows : kRows;
  if (rows < kRows && row25Shown_) display.cells[rows - 1] = frame_.cells[kRows - 1];
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = display.cells[row][column];
      if (shownValid_ && shown_.cells[row][column] == cell) continue;
      putCell(row, column, cell);
    }
  }
  shown_ = display;
  shownValid_ = true;
  const int visible = frame_.cursorVisible ? 1 : 0;
  if (visible != cursorState_) {
    curs_set(visible);
    cursorState_ = visible;
  }
  const int row = std::min(std::max(frame_.cursorRow, 1), rows);
  const int column = std::min(std::max(frame_.cursorColumn, 1), kColumns);
  wmove(stdscr, row - 1, column - 1);
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::drawTooSmall() {
  tooSmallShown_ = true;
  shownValid_ = false;
  werase(stdscr);
  wattrset(stdscr, A_NORMAL);
  const std::string message = "hostelry needs a terminal of at least " + std::to_string(kColumns) + " columns by " +
                              std::to_string(kLeastRows) + " rows; this one is " + std::to_string(COLS) + " by " +
                              std::to_string(LINES) + ". Please make it larger.";
  // Wrapped at blanks to the width there is.
  std::vector<std::string> rows;
  std::string line;
  size_t start = 0;
  while (start < message.size()) {
    size_t end = message.find(' ', start);
    if (end == std::string::npos) end = message.size();
    const std::string word = message.substr(start, end - start);
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS) {
      rows.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    start = end + 1;
  }
  if (!line.empty()) rows.push_back(line);
  const int top = std::max(0, (LINES - static_cast<int>(rows.size())) / 2);
  for (size_t i = 0; i < rows.size() && top + static_cast<int>(i) < LINES; ++i)
    mvwaddnstr(stdscr, top + static_cast<int>(i), 0, rows[i].c_str(), COLS);
  if (cursorState_ != 0) {
    curs_set(0);
    cursorState_ = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::redrawAll() {
  werase(stdscr);
  shownValid_ = false;
  clearok(curscr, TRUE);  // repaint every cell, not just what curses thinks changed
  if (haveFrame_ || !fits()) draw();
}

// Blocking input that keeps failing means the terminal has gone away without
// a hang-up signal (its descriptor closed); treat it as the hang-up it is
// rather than spin.
void CursesTerminal::waitForInputOrHangUp() const {
  struct pollfd input {};
  input.fd = STDIN_FILENO;
  input.events = POLLIN;
  if (poll(&input, 1, 0) != 1 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) return;
  raise(SIGHUP);
  // Still here: the hang-up is ignored (nohup). With no terminal left to
  // read there is nothing more to do, so die of it all the same.
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
}

Key CursesTerminal::readKey(int timeoutMs) {
  if (!open_) return Key();
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = static_cast<int>(std::max<long long>(left, 0));
    }
    wtimeout(stdscr, wait);
    wint_t input = 0;
    const int kind = wget_wch(stdscr, &input);
    if (kind == ERR) {
      if (timeoutMs >= 0 && Clock::now() >= deadline) return Key();
      waitForInputOrHangUp();  // interrupted, or input gone
      continue;
    }
    Key key;
    if (kind == KEY_CODE_YES) {
      if (input == KEY_RESIZE) {
        redrawAll();
        continue;
      }
      key = pcKeyOfCursesCode(static_cast<int>(input));
    } else {
      key = pcKeyOfCharacter(static_cast<char32_t>(input));
    }
    if (key.empty() || !fits()) continue;  // dropped; look at the next key
    if (row25Shown_) {
      // The key takes row 25 away again: the last row shows row 24.
      row25Shown_ = false;
      if (oneRowShort()) draw();
    }
    return key;
  }
}

// Whether a row of the last frame shows anything: a glyph or a background.
bool CursesTerminal::rowUsed(int row) const {
  for (const Cell& cell : frame_.cells[row - 1])
    if (glyphs_[cell.character] != L' ' || (cell.background & 7) != 0) return true;
  return false;
}

// The last frame as text on the normal screen, in its colours, blank cells
// at the ends of rows and blank rows at the bottom left out.
void CursesTerminal::printLastScreen() {
  int lastRow = -1;
  std::array<int, kRows> rowEnd{};
  for (int row = 0; row < kRows; ++row) {
    rowEnd[row] = 0;
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = frame_.cells[row][column];
      const bool blank = glyphs_[cell.character] == L' ' && (cell.background & 7) == 0;
      if (!blank) rowEnd[row] = column + 1;
    }
    if (rowEnd[row] > 0) lastRow = row;
  }
  const std::string plain = capability("sgr0");
  const std::string setForeground = capability("setaf");
  const std::string setBackground = capability("setab");
  const std::string bold = capability("bold");
  const std::string blink = capability("blink");
  const std::string reverse = capability("rev");
  std::string out;
  for (int row = 0; row <= lastRow; ++row) {
    bool styled = false;
    TerminalColour current;
    for (int column = 0; column < rowEnd[row]; ++column) {
      const Cell& cell = frame_.cells[row][column];
      const TerminalColour colour = terminalColour(cell.foreground, cell.background, colours_);
      if (!styled || !(colour == current)) {
        out += plain;
        if (colour.bold) out += bold;
        if (colour.blink) out += blink;
        if (colour.reverse) out += reverse;
        if (colour.foreground >= 0 && !setForeground.empty())
          out += tiparm(setForeground.c_str(), colour.foreground);
        if (colour.background >= 0 && !setBackground.empty())
          out += tiparm(setBackground.c_str(), colour.background);
        current = colour;
        styled = true;
      }
      appendUtf8(out, static_cast<char32_t>(glyphs_[cell.character]));
    }
    out += plain;
    out += "\n";
  }
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

void CursesTerminal::restore() {
  if (!open_) return;
  open_ = false;
  const bool alternateScreen = !capability("rmcup").empty();
  endwin();
  // On the alternate screen the frame vanished with it: print it again. A
  // terminal without one still shows it, with the cursor on its bottom row.
  if (haveFrame_ && alternateScreen) printLastScreen();
  else if (haveFrame_ && LINES <= kRows && rowUsed(kRows)) std::fputs("\n", stdout);
  std::fflush(stdout);
  delscreen(screen_);
  disarmTerminalGuard();
}

}  // namespace

std::unique_ptr<TerminalBackend> openTerminal() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return nullptr;
  useUtf8CharacterType();
  int status = 0;
  // Check the terminal type first: newterm on an unknown type may give up
  // with a message of its own.
  if (setupterm(type, STDOUT_FILENO, &status) != OK) return nullptr;
  // A terminal that cannot move its cursor (dumb, a printer) cannot show a
  // screen.
  const bool addressable = !capability("cup").empty();
  del_curterm(cur_term);
  if (!addressable) return nullptr;
  armTerminalGuard();
  SCREEN* screen = newterm(type, stdout, stdin);
  if (screen == nullptr) {
    disarmTerminalGuard();
    return nullptr;
  }
  set_term(screen);
  return std::make_unique<CursesTerminal>(screen);
}

}  // namespace hostelry

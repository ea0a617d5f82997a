// The yardstick for start-up: the least a curses program does to show one
// full screen. It takes over the terminal as the program does (UTF-8 locale,
// cbreak, no echo, keypad, colours), fills all 25 rows of 80 columns with
// text in a few colour pairs, refreshes once, and ends curses.
#include <clocale>
#include <curses.h>

int main() {
  std::setlocale(LC_CTYPE, "");
  initscr();
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_YELLOW, COLOR_BLACK);
    init_pair(2, COLOR_YELLOW, COLOR_RED);
    init_pair(3, COLOR_WHITE, COLOR_BLACK);
  }
  const char* text = "The quick brown fox jumps over the lazy dog by the inn. ";
  int k = 0;
  for (int row = 0; row < 25; ++row) {
    attrset(COLOR_PAIR(1 + row % 3));
    for (int column = 0; column < 80; ++column) {
      const char c = text[k++ % 56];
      mvaddch(row, column, static_cast<chtype>(c));
    }
  }
  refresh();
  endwin();
  return 0;
}

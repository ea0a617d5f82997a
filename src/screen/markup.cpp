// The markup printers, the wrapper and the pacing of typed output.
#include "screen/markup.h"

#include <algorithm>

namespace hostelry {

namespace {

// A text is wrapped to the width from its start column to column 78, and
// the printer ends the line when the cursor reaches column 79, so a printed
// line never reaches the console's own wrap at column 80.
constexpr int kLastTextColumn = 78;
constexpr int kLineEndColumn = kLastTextColumn + 1;

int countedWidth(char c) {
  switch (c) {
    case kColourCode:
    case kPauseCode: return -1;
    case kNoLineEnd:
    case kLineBreak: return 0;
    default: return 1;
  }
}

bool isCode(char c) {
  return c == kColourCode || c == kPauseCode || c == kLineBreak || c == kNoLineEnd || c == '\0';
}

}  // namespace

MarkupText wrapMarkup(const MarkupText& text, int width) {
  const MarkupText padded = text + "  ";
  MarkupText result;
  int lineWidth = 0;
  size_t start = 0;
  while (start < padded.size()) {
    size_t end = padded.find_first_of(std::string(" ") + kLineBreak, start);
    if (end == MarkupText::npos) end = padded.size() - 1;
    const MarkupText word = padded.substr(start, end - start + 1);
    int wordWidth = 0;
    for (char c : word) wordWidth += countedWidth(c);
    lineWidth += wordWidth;
    if (lineWidth > width + 1) {
      // The blank or "^" that ended the previous word becomes the break. A
      // first word wider than the line has no such character and stays whole.
      if (!result.empty()) result.back() = kLineBreak;
      lineWidth = wordWidth;
    }
    if (word.back() == kLineBreak) lineWidth = 0;
    result += word;
    start = end + 1;
  }
  return result;
}

MarkupText centreMarkup(const MarkupText& text, int width) {
  int visible = textLength(text);
  for (char c : text) {
    if (c == kColourCode || c == kPauseCode) visible -= 2;
    if (c == kLineBreak || c == kNoLineEnd) visible -= 1;
  }
  int pad = toInteger((width - visible) / 2.0);
  if (pad > 40) pad = 40;
  return MarkupText(static_cast<size_t>(std::max(pad - 1, 0)), '\0') + text;
}

int labelWidth(const MarkupText& text) {
  return textLength(text) - 2 * static_cast<int>(std::count(text.begin(), text.end(), kColourCode));
}

bool MarkupPrinter::nextRow(int column) {
  const int row = console_.cursorRow();
  if (bottomRow_ > 0 && row >= bottomRow_) {
    cut_ = true;
    return false;
  }
  console_.locate(row + 1, column);
  return true;
}

void MarkupPrinter::endLine() {
  if (bottomRow_ > 0 && console_.cursorRow() >= std::min(bottomRow_, Console::kScrollRows)) {
    console_.locate(console_.cursorRow(), 1);
    return;
  }
  console_.printLine("");
}

void MarkupPrinter::putCharacter(char c) {
  if (cut_) return;
  // A character written in column 80 makes the console wrap the next one to
  // the row below, or scroll from the last row; with a bottom row set, that
  // wrap must cut the text as a line break there would.
  if (bottomRow_ > 0 && (console_.cursorRow() > bottomRow_ || console_.nextWriteScrolls())) {
    cut_ = true;
    return;
  }
  lowestRow_ = std::max(lowestRow_, console_.cursorRow());
  console_.printText(Text(1, c));
}

void MarkupPrinter::print(const MarkupText& text, bool paced) {
  const int startColumn = console_.cursorColumn();
  const MarkupText copy = wrapMarkup(text, kLastTextColumn - startColumn);
  int colour = state_.baseColour;
  bool lineEnd = true;
  cut_ = false;
  lowestRow_ = console_.cursorRow();

  for (size_t i = 0; i < copy.size(); ++i) {
    const char c = copy[i];
    if (!paced) console_.pollKey();  // keys typed while printing are lost

    if (c == kColourCode) {
      const int selected = colourOfCode(copy, i, state_.baseColour);
      if (selected >= 0) colour = selected;
    } else if (c == kPauseCode) {
      if (paced && !state_.skipPacing && i + 1 < copy.size()) {
        const int steps = 7 * (static_cast<unsigned char>(copy[i + 1]) - 64);
        for (int s = 0; s < steps; ++s) pacingStep();
      }
    } else if (c == kLineBreak) {
      nextRow(startColumn);
    } else if (c == kNoLineEnd) {
      lineEnd = false;
    } else if (c == '\0') {
      putCharacter(' ');
    }

    if (!cut_ && console_.cursorColumn() == kLineEndColumn) {
      if (paced)
        endLine();
      else
        nextRow(startColumn);
    }

    if (!isCode(c) && !cut_) {
      if (paced) {
        flash(c, colour);
      } else {
        console_.setColor(colour);
        putCharacter(c);
      }
    }
    if (c == kColourCode || c == kPauseCode) ++i;  // the code's letter goes with it
  }
  if (lineEnd && !cut_) endLine();
  if (paced) state_.skipPacing = false;
}

void MarkupPrinter::flash(char c, int colour) {
  const int dim = colour < 8 ? 8 : colour == 8 ? 0 : colour - 8;
  const int bright = colour < 8 ? colour + 8 : colour == 8 ? 7 : 15;
  for (int shade : {dim, dim, bright}) {
    const int row = console_.cursorRow();
    const int column = console_.cursorColumn();
    console_.setColor(shade);
    putCharacter(c);
    if (!state_.skipPacing) pacingStep();
    console_.locate(row, column);
    if (c == '.') pacingStep();
  }
  console_.setColor(colour);
  putCharacter(c);
}

void MarkupPrinter::printMarkup(const MarkupText& text) { print(text, false); }

void MarkupPrinter::printPaced(const MarkupText& text) { print(text, true); }

void MarkupPrinter::clearWindow(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  console_.setColor(0, 0);
  const Text blanks(static_cast<size_t>(right - left + 1), ' ');
  for (int row = top; row <= bottom; ++row) {
    console_.locate(row, left);
    console_.printText(blanks);
  }
  console_.locate(top, left);
}

Key MarkupPrinter::waitKey() {
  Key key;
  while (key.empty()) key = console_.readKey(-1);
  console_.playTone(100, 0.05);
  return key;
}

void MarkupPrinter::pacingStep() {
  const int polls = 2 * state_.pacingDelay;
  for (int i = 0; i < polls; ++i) {
    const Key key = console_.readKey(1);
    if (key == " ") {
      state_.skipPacing = true;
      return;
    }
    if (key == "+" || key == "-") {
      adjustPacing(key);
    } else if (key == "\x1b") {
      waitKey();
    }
  }
}

bool MarkupPrinter::adjustPacing(const Key& key) {
  const int before = state_.pacingDelay;
  if (key == "+" && state_.pacingDelay > 1)
    state_.pacingDelay = static_cast<int16_t>(state_.pacingDelay * 0.66);
  else if (key == "-" && state_.pacingDelay < 20)
    state_.pacingDelay = static_cast<int16_t>(state_.pacingDelay * 1.5 + 1);
  return state_.pacingDelay != before;
}

}  // namespace hostelry

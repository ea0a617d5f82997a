// Markup to styled lines, wrapping, and the parts of an exported inn.
#include "export/export_document.h"

#include "base/cp437.h"
#include "base/markup_codes.h"
#include "base/part_colours.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// A label that leads a line ("Spirits: ", "Drink:   ") is at most this long
// for its line to continue under the text after it.
constexpr size_t kLongestLabel = 16;

bool isBlank(const StyledChar& c) { return c.glyph == ' '; }

// Where the text after a leading label starts, or 0 when the line has none:
// a word of letters ending in ":", then blanks.
size_t hangingIndent(const StyledLine& line) {
  size_t i = 0;
  while (i < line.size() && i < kLongestLabel && line[i].glyph != ':' && !isBlank(line[i])) ++i;
  if (i == 0 || i >= line.size() || line[i].glyph != ':') return 0;
  ++i;
  if (i >= line.size() || !isBlank(line[i])) return 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i < line.size() && i <= kLongestLabel ? i : 0;
}

// A text with every byte outside ASCII shown as "?".
Text asciiOnly(const std::string& text) {
  Text out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  return out;
}

}  // namespace

std::vector<StyledLine> markupLines(const MarkupText& text, int baseColour) {
  std::vector<StyledLine> lines(1);
  int colour = baseColour;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == kColourCode) {
      const int selected = colourOfCode(text, i, baseColour);
      if (selected >= 0) colour = selected;
      ++i;  // the code's letter goes with it, valid or not
    } else if (c == kPauseCode) {
      ++i;
    } else if (c == kLineBreak) {
      lines.emplace_back();
    } else if (c != kNoLineEnd) {
      lines.back().push_back(StyledChar{c == '\0' ? ' ' : c, static_cast<int8_t>(colour)});
    }
  }
  return lines;
}

StyledLine trimLineRight(StyledLine line) {
  while (!line.empty() && isBlank(line.back())) line.pop_back();
  return line;
}

StyledLine trimLineLeft(const StyledLine& line) {
  size_t first = 0;
  while (first < line.size() && line[first].glyph == ' ') ++first;
  return StyledLine(line.begin() + static_cast<long>(first), line.end());
}

std::string lineText(const StyledLine& line) {
  std::string out;
  for (const StyledChar& c : trimLineRight(line)) out += c.glyph;
  return out;
}

std::vector<StyledLine> wrapLine(const StyledLine& line, int width) {
  const size_t limit = static_cast<size_t>(width > 1 ? width : 1);
  size_t indent = hangingIndent(line);
  if (indent * 2 > limit) indent = 0;

  std::vector<StyledLine> out;
  StyledLine current;
  size_t i = 0;
  while (i < line.size()) {
    // A run of blanks, then a word.
    size_t wordStart = i;
    while (wordStart < line.size() && isBlank(line[wordStart])) ++wordStart;
    size_t wordEnd = wordStart;
    while (wordEnd < line.size() && !isBlank(line[wordEnd])) ++wordEnd;
    if (wordStart == line.size()) break;  // trailing blanks

    const size_t blanks = wordStart - i;
    const size_t word = wordEnd - wordStart;
    const bool fresh = out.empty() ? current.empty() : current.size() == indent;
    if (!fresh && current.size() + blanks + word > limit) {
      out.push_back(trimLineRight(std::move(current)));
      current.assign(indent, StyledChar{' ', line[wordStart].colour});
    } else {
      current.insert(current.end(), line.begin() + static_cast<long>(i),
                     line.begin() + static_cast<long>(wordStart));
    }
    current.insert(current.end(), line.begin() + static_cast<long>(wordStart),
                   line.begin() + static_cast<long>(wordEnd));
    i = wordEnd;
  }
  out.push_back(trimLineRight(std::move(current)));
  return out;
}

InnDocument innDocument(const Recipe& recipe, long index, const InnSettings& s, const Inn& inn) {
  InnDocument d;
  d.name = inn.text.innName;
  d.index = index;
  for (const SettingRow& row : kSettingsTable)
    d.settingsWords += (d.settingsWords.empty() ? "" : kWordsSeparator) + settingName(row, s.*row.field);
  // The command is a shell's text (a data directory's name may be UTF-8);
  // every text of a document is code page 437.
  d.rollCommand = recipeCommandText(recipe);
  d.runIndex = fitsChoiceList(recipe) ? 1 : recipe.countIndex;

  for (size_t i = 0; i < kSections.size(); ++i)
    d.sections[i] = {kSections[i].heading, sectionText(kSections[i], inn.text), kSections[i].isPicture};
  return d;
}

Text recipeCommandText(const Recipe& recipe) {
  const std::string command = recipeCommand(recipe);
  return utf8ToCp437(command).value_or(asciiOnly(command));
}

Text rollAgainWords(const InnDocument& d) {
  return d.runIndex > 1 ? "inn " + std::to_string(d.runIndex) + " of: " : "roll again: ";
}

Text settingsLine(const InnDocument& d) { return d.settingsWords + kWordsSeparator + rollAgainWords(d) + d.rollCommand; }

std::vector<StyledLine> sectionLines(const ExportSection& section, int width) {
  std::vector<StyledLine> out;
  for (const StyledLine& line : markupLines(section.text, kPaneColour)) {
    if (section.isPicture) {
      out.push_back(trimLineRight(line));
      continue;
    }
    const StyledLine trimmed = trimLineRight(line);
    if (trimmed.empty()) {
      if (!out.empty() && !out.back().empty()) out.emplace_back();
      continue;
    }
    for (StyledLine& part : wrapLine(trimmed, width)) out.push_back(std::move(part));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  size_t first = 0;
  while (first < out.size() && out[first].empty()) ++first;
  out.erase(out.begin(), out.begin() + static_cast<long>(first));
  return out;
}

}  // namespace hostelry

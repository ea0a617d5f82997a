// The text page of an inn and its plain writer.
#include "export/text_export.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/part_colours.h"

namespace hostelry {

namespace {

constexpr char kUnderline = '\xC4';   // "─"
constexpr char kInnRule = '\xCD';     // "═"
constexpr int kLongestRule = 78;

StyledLine styled(const Text& text, int colour) {
  StyledLine line;
  for (char c : text) line.push_back(StyledChar{c, static_cast<int8_t>(colour)});
  return line;
}

}  // namespace

std::vector<StyledLine> textPage(const InnDocument& d, int width) {
  std::vector<StyledLine> page;
  for (const StyledLine& line : markupLines(d.name, kTitleColour)) {
    const StyledLine trimmed = trimLineRight(line);
    if (trimmed.empty()) continue;
    for (StyledLine& part : wrapLine(trimmed, width)) page.push_back(std::move(part));
  }
  if (page.empty()) page.push_back(styled(kNoName, kTitleColour));
  // The command must stay whole to be copied, so this line is never wrapped.
  page.push_back(styled(settingsLine(d), kPaneColour));

  for (const ExportSection& section : d.sections) {
    const Text heading = section.heading;
    page.emplace_back();
    page.push_back(styled(heading, kItemColour));
    page.push_back(styled(Text(heading.size(), kUnderline), kItemColour));
    for (StyledLine& line : sectionLines(section, width)) page.push_back(std::move(line));
  }
  return page;
}

std::string plainLines(const std::vector<StyledLine>& lines) {
  std::string out;
  for (const StyledLine& line : lines) {
    out += cp437ToUtf8(lineText(line));
    out += '\n';
  }
  return out;
}

std::string innAsText(const InnDocument& document, int width) {
  return plainLines(textPage(document, width));
}

std::string textSeparator(int width) {
  const size_t rule = static_cast<size_t>(std::clamp(width, 1, kLongestRule));
  return "\n" + cp437ToUtf8(Text(rule, kInnRule)) + "\n\n";
}

}  // namespace hostelry

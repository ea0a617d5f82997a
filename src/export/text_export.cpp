// The text page of an inn and its plain writer.
#include "export/text_export.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/part_colours.h"

namespace hostelry {

namespace {

constexpr char32_t kUnderline = U'\u2500';  // "─"
constexpr const char* kInnRule = "\u2550";    // "═"
constexpr int kLongestRule = 78;

StyledLine styled(const std::string& utf8, int colour) {
  return styledLine(DocumentParagraph{{{utf8, colour}}});
}

}  // namespace

std::vector<StyledLine> textPage(const InnDocument& d, int width) {
  std::vector<StyledLine> page;
  for (const DocumentParagraph& line : d.titleLines)
    for (StyledLine& part : wrapLine(styledLine(line), width)) page.push_back(std::move(part));
  // The command must stay whole to be copied, so this line is never wrapped.
  page.push_back(styled(settingsLine(d), kPaneColour));

  for (const DocumentSection& section : d.sections) {
    const std::string heading = section.heading;
    page.emplace_back();
    page.push_back(styled(heading, kItemColour));
    page.push_back(StyledLine(heading.size(), StyledChar{kUnderline, kItemColour}));
    for (StyledLine& line : sectionLines(section, width)) page.push_back(std::move(line));
  }
  return page;
}

std::string plainLines(const std::vector<StyledLine>& lines) {
  std::string out;
  for (const StyledLine& line : lines) {
    out += lineText(line);
    out += '\n';
  }
  return out;
}

std::string innAsText(const InnDocument& document, int width) {
  return plainLines(textPage(document, width));
}

std::string textSeparator(int width) {
  const size_t rule = static_cast<size_t>(std::clamp(width, 1, kLongestRule));
  std::string line;
  for (size_t i = 0; i < rule; ++i) line += kInnRule;
  return "\n" + line + "\n\n";
}

}  // namespace hostelry

// The Markdown page of an inn.
#include "export/markdown_export.h"

#include <array>
#include <string_view>

#include "base/cp437.h"

namespace hostelry {

namespace {

// The course labels that open the lines of a listed menu.
constexpr std::array<std::string_view, 6> kCourseLabels = {"Spirits:", "Drink:", "Dessert:",
                                                           "Meat:",    "Bread:", "Soup:"};
constexpr std::string_view kInlineMarkup = "\\`*_[]<>|";
constexpr std::string_view kLineStartMarkup = "#+-=>";
constexpr const char* kFence = "```";
constexpr int kListIndent = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

StyledLine trimLineLeft(const StyledLine& line) {
  size_t first = 0;
  while (first < line.size() && line[first].glyph == ' ') ++first;
  return StyledLine(line.begin() + static_cast<long>(first), line.end());
}

// The line's text as escaped UTF-8, leading blanks dropped.
std::string escapedLine(const StyledLine& line) {
  return markdownEscape(cp437ToUtf8(lineText(trimLineLeft(line))));
}

// The course label a line starts with, or an empty view.
std::string_view courseLabel(const std::string& cp437Line) {
  for (std::string_view label : kCourseLabels)
    if (cp437Line.compare(0, label.size(), label) == 0) return label;
  return {};
}

// Inline code; a text holding a backtick goes between double ones.
std::string codeSpan(const std::string& text) {
  if (text.find('`') == std::string::npos) return "`" + text + "`";
  return "`` " + text + " ``";
}

}  // namespace

std::string markdownEscape(const std::string& text) {
  std::string out;
  // At the start of a line: a heading, list, rule or quote marker, or a
  // number followed by "." or ")" (an ordered list).
  size_t digits = 0;
  while (digits < text.size() && isDigit(text[digits])) ++digits;
  const bool orderedList = digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')');
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool escape = kInlineMarkup.find(c) != std::string_view::npos ||
                        (i == 0 && kLineStartMarkup.find(c) != std::string_view::npos) ||
                        (orderedList && i == digits) ||
                        (c == '&' && i + 1 < text.size() && (isLetter(text[i + 1]) || text[i + 1] == '#'));
    if (escape) out += '\\';
    out += c;
  }
  return out;
}

std::string innAsMarkdown(const InnDocument& d, int width) {
  std::string name;
  for (const StyledLine& line : markupLines(d.name, kTitleColour)) {
    const std::string part = escapedLine(line);
    if (!part.empty()) name += (name.empty() ? "" : " ") + part;
  }
  std::string out = "# " + (name.empty() ? std::string(kNoName) : name) + "\n\n";
  out += markdownEscape(cp437ToUtf8(d.settingsWords)) + " \u00b7 " + d.rollLabel + codeSpan(cp437ToUtf8(d.rollCommand)) +
         "\n";

  for (const ExportSection& section : d.sections) {
    out += "\n## " + std::string(section.heading) + "\n";
    const std::vector<StyledLine> lines = sectionLines(section, width);
    if (lines.empty()) continue;
    if (section.isPicture) {
      out += std::string("\n") + kFence + "\n";
      for (const StyledLine& line : lines) out += cp437ToUtf8(lineText(line)) + "\n";
      out += std::string(kFence) + "\n";
      continue;
    }
    // Paragraphs come from the markup's lines, each wrapped on its own; the
    // wrapped pieces of one line are one paragraph or one list item.
    bool inList = false;
    for (const StyledLine& raw : markupLines(section.text, kTextColour)) {
      const StyledLine line = trimLineLeft(trimLineRight(raw));
      if (line.empty()) continue;
      const std::string label(courseLabel(lineText(line)));
      if (!label.empty()) {
        if (!inList) out += "\n";
        inList = true;
        const StyledLine rest = trimLineLeft(StyledLine(line.begin() + static_cast<long>(label.size()), line.end()));
        out += "- **" + markdownEscape(label) + "**";
        const std::vector<StyledLine> parts = wrapLine(rest, width - kListIndent);
        for (size_t i = 0; i < parts.size(); ++i)
          out += (i == 0 ? " " : std::string("\n") + std::string(kListIndent, ' ')) + escapedLine(parts[i]);
        out += "\n";
      } else {
        out += "\n";
        inList = false;
        for (const StyledLine& part : wrapLine(line, width)) out += escapedLine(part) + "\n";
      }
    }
  }
  return out;
}

std::string markdownSeparator() { return "\n---\n\n"; }

}  // namespace hostelry

// The Markdown page of an inn.
#include "export/markdown_export.h"

#include <string_view>

#include "base/cp437.h"
#include "inn/settings_table.h"
#include "base/part_colours.h"
#include "inn/menu_courses.h"

namespace hostelry {

namespace {

constexpr std::string_view kInlineMarkup = "\\`*_[]<>|";
constexpr std::string_view kLineStartMarkup = "#+-=>";
constexpr const char* kFence = "```";
constexpr int kListIndent = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The line's text as escaped UTF-8, leading blanks dropped.
std::string escapedLine(const StyledLine& line) {
  return markdownEscape(cp437ToUtf8(lineText(trimLineLeft(line))));
}

// The course label a listed menu's line starts with ("Spirits:"), or an
// empty text.
std::string courseLabel(const std::string& cp437Line) {
  for (int course = 1; course <= kCourseCount; ++course) {
    const std::string label = std::string(courseNames[static_cast<size_t>(course)]) + ":";
    if (cp437Line.compare(0, label.size(), label) == 0) return label;
  }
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
  out += markdownEscape(cp437ToUtf8(d.settingsWords)) + " \u00b7 " + rollAgainWords(d) +
         codeSpan(cp437ToUtf8(d.rollCommand)) + "\n";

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
    for (const StyledLine& raw : markupLines(section.text, kPaneColour)) {
      const StyledLine line = trimLineLeft(trimLineRight(raw));
      if (line.empty()) continue;
      const std::string label = courseLabel(lineText(line));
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

std::string yamlString(const std::string& utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string markdownFrontMatter(const InnDocument& d, const Recipe& recipe, const InnSettings& s) {
  std::string title;
  for (const StyledLine& line : markupLines(d.name, kTitleColour)) {
    const std::string part = cp437ToUtf8(lineText(trimLineLeft(line)));
    if (!part.empty()) title += (title.empty() ? "" : " ") + part;
  }
  if (title.empty()) title = kNoName;
  std::string out = "---\n";
  out += "title: " + yamlString(title) + "\n";
  out += "class: " + yamlString(std::string(innClassNames[static_cast<size_t>(s.innClass)])) + "\n";
  out += "size: " + yamlString(std::string(innSizeNames[static_cast<size_t>(s.innSize)])) + "\n";
  out += "locality: " + yamlString(std::string(localityNames[static_cast<size_t>(s.locality)])) + "\n";
  out += "time_of_day: " + yamlString(std::string(timeOfDayNames[static_cast<size_t>(s.timeOfDay)])) + "\n";
  out += "seed: " + std::to_string(recipe.seed) + "\n";
  out += "recipe: " + yamlString(cp437ToUtf8(d.rollCommand)) + "\n";
  out += "tags:\n  - \"inn\"\n  - " + yamlString(settingWord(kLocalitySetting, s.locality)) + "\n";
  return out + "---\n\n";
}

}  // namespace hostelry

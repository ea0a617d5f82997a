// The Markdown page of an inn.
#include "export/markdown_export.h"

#include <string_view>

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
std::string escapedLine(const StyledLine& line) { return markdownEscape(lineText(trimLineLeft(line))); }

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
  for (const DocumentParagraph& line : d.titleLines) {
    const std::string part = markdownEscape(line.plainText());
    if (!part.empty()) name += (name.empty() ? "" : " ") + part;
  }
  std::string out = "# " + name + "\n\n";
  out += markdownEscape(d.settingsWords) + " \u00b7 " + rollAgainWords(d) + codeSpan(d.rollCommand) + "\n";

  for (const DocumentSection& section : d.sections) {
    out += "\n## " + std::string(section.heading) + "\n";
    if (section.isPicture) {
      const std::vector<StyledLine> lines = sectionLines(section, width);
      if (lines.empty()) continue;
      out += std::string("\n") + kFence + "\n";
      for (const StyledLine& line : lines) out += lineText(line) + "\n";
      out += std::string(kFence) + "\n";
      continue;
    }
    // Each paragraph is wrapped on its own; the lines of a listed menu are
    // a list, one item per course.
    bool inList = false;
    for (const DocumentParagraph& paragraph : section.paragraphs) {
      const StyledLine line = trimLineLeft(styledLine(paragraph));
      const size_t labelLength =
          paragraph.course > 0 ? courseNames[static_cast<size_t>(paragraph.course)].size() + 1 : 0;
      if (labelLength > 0) {
        if (!inList) out += "\n";
        inList = true;
        const std::string label = std::string(courseNames[static_cast<size_t>(paragraph.course)]) + ":";
        const StyledLine rest = trimLineLeft(StyledLine(line.begin() + static_cast<long>(labelLength), line.end()));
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
  (void)s;
  const DocumentSettings& w = d.settings;
  std::string out = "---\n";
  out += "title: " + yamlString(d.title) + "\n";
  out += "class: " + yamlString(w.innClass) + "\n";
  out += "size: " + yamlString(w.innSize) + "\n";
  out += "locality: " + yamlString(w.locality) + "\n";
  out += "time_of_day: " + yamlString(w.timeOfDay) + "\n";
  out += "seed: " + std::to_string(recipe.seed) + "\n";
  out += "recipe: " + yamlString(d.rollCommand) + "\n";
  out += "tags:\n  - \"inn\"\n  - " + yamlString(w.localityOption) + "\n";
  return out + "---\n\n";
}

}  // namespace hostelry

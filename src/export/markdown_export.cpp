// The Markdown page of an inn.
#include "export/markdown_export.h"

#include <algorithm>
#include <string_view>

#include "base/cp437.h"
#include "inn/menu_courses.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// "$" opens mathematics in note apps; "[[" (a wiki link) and "|" (a table)
// are escaped with the brackets.
constexpr std::string_view kInlineMarkup = "\\`*_[]<>|$";
constexpr std::string_view kLineStartMarkup = "#+-=>";
constexpr const char* kFence = "```";
constexpr int kListIndent = 2;
constexpr int kQuoteIndent = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The line's text as escaped UTF-8, leading blanks dropped.
std::string escapedLine(const StyledLine& line) { return markdownEscape(lineText(trimLineLeft(line))); }

// Inline code. A text holding backticks goes between a longer run of them
// than any inside it, with a blank inside each end, so no backtick of the
// text can close the span.
std::string codeSpan(const std::string& text) {
  size_t longest = 0;
  for (size_t i = 0; i < text.size();) {
    size_t run = 0;
    while (i + run < text.size() && text[i + run] == '`') ++run;
    longest = std::max(longest, run);
    i += run > 0 ? run : 1;
  }
  if (longest == 0) return "`" + text + "`";
  const std::string fence(longest + 1, '`');
  return fence + " " + text + " " + fence;
}

// Characters that note apps read as their own syntax when doubled: "%%"
// comments, "==" highlights.
bool isDoubledSyntax(const std::string& text, size_t i) {
  const char c = text[i];
  if (c != '%' && c != '=') return false;
  return (i > 0 && text[i - 1] == c) || (i + 1 < text.size() && text[i + 1] == c);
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
                        (orderedList && i == digits) || isDoubledSyntax(text, i) ||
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
    // What is read to the table stands in a quote callout, each line of it
    // behind "> ", its paragraphs parted by a ">" line.
    if (section.readAloud) {
      out += "\n> [!quote] Read aloud\n";
      for (const DocumentParagraph& paragraph : section.paragraphs) {
        out += ">\n";
        for (const StyledLine& part : wrapLine(trimLineLeft(styledLine(paragraph)), width - kQuoteIndent))
          out += "> " + escapedLine(part) + "\n";
      }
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
  std::string_view rest(utf8);
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    if (c.length == 0) {
      // A byte of no UTF-8 character (a path may hold one): the
      // replacement character, as the json format writes it.
      out += "\\uFFFD";
      rest.remove_prefix(1);
      continue;
    }
    const char32_t cp = c.codePoint;
    if (cp == '"' || cp == '\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
      // Control characters, C1 too, which YAML does not let stand raw.
      out += "\\x";
      out += kHex[cp >> 4];
      out += kHex[cp & 15];
    } else if (cp == 0xFFFE || cp == 0xFFFF) {
      out += cp == 0xFFFE ? "\\uFFFE" : "\\uFFFF";
    } else {
      out.append(rest.substr(0, c.length));
    }
    rest.remove_prefix(c.length);
  }
  return out + "\"";
}

std::string markdownFrontMatter(const InnDocument& d) {
  const DocumentSettings& w = d.settings;
  auto list = [](const std::vector<std::string>& entries) {
    if (entries.empty()) return std::string(" []\n");
    std::string out = "\n";
    for (const std::string& entry : entries) out += "  - " + yamlString(entry) + "\n";
    return out;
  };
  std::string out = "---\n";
  out += "title: " + yamlString(d.title) + "\n";
  out += "type: location\n";
  out += "class: " + yamlString(w.innClass) + "\n";
  out += "size: " + yamlString(w.innSize) + "\n";
  out += "locality: " + yamlString(w.locality) + "\n";
  out += "time_of_day: " + yamlString(w.timeOfDay) + "\n";
  out += "seed: " + std::to_string(d.seed) + "\n";
  out += "recipe: " + yamlString(d.rollCommand) + "\n";
  if (!d.version.empty()) out += "version: " + yamlString(d.version) + "\n";
  if (!d.innNamesFile.digest.empty() || !d.menuFile.digest.empty())
    out += "innname_digest: " + yamlString(d.innNamesFile.digest) + "\nmenu_digest: " + yamlString(d.menuFile.digest) +
           "\n";
  if (!d.innNamesFile.from.empty() && !d.menuFile.from.empty())
    out += "innname_from: " + yamlString(d.innNamesFile.from) + "\nmenu_from: " + yamlString(d.menuFile.from) + "\n";
  // Tags in namespaces, as a vault nests them; an inn of no locale has no
  // place to tag.
  std::vector<std::string> tags = {"inn", "inn/class/" + w.innClassOption, "inn/size/" + w.innSizeOption};
  if (w.localityOption != setting_values::kLocalityWords[0]) tags.push_back("place/" + w.localityOption);
  out += "tags:" + list(tags);
  out += "aliases:" + list(d.name ? std::vector<std::string>{*d.name} : std::vector<std::string>{});
  return out + "---\n\n";
}

}  // namespace hostelry

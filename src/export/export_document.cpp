// Markup to styled lines, wrapping, and the document of an inn.
#include "export/export_document.h"

#include <algorithm>

#include "base/cp437.h"
#include "base/markup_codes.h"
#include "base/part_colours.h"
#include "export/floor_map.h"
#include "export/plan_description.h"
#include "export/upper_floors.h"
#include "inn/menu_courses.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// A label that leads a line ("Spirits: ", "Drink:   ") is at most this long
// for its line to continue under the text after it.
constexpr size_t kLongestLabel = 16;

bool isBlank(const StyledChar& c) { return c.glyph == ' '; }

// What each markup byte is: printable ASCII that stands for itself, a code
// (colour, pause, line break, no line end) that the decoder acts on, or a
// glyph written in its UTF-8 form (NUL shows as a blank). Built once, with
// each glyph's form, so that the decoder makes one table look-up a byte.
class MarkupBytes {
 public:
  enum Kind : uint8_t { Plain, Code, Glyph };

  MarkupBytes() {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      Kind kind = Glyph;
      if (c == kColourCode || c == kPauseCode || c == kLineBreak || c == kNoLineEnd)
        kind = Code;
      else if (b >= 0x20 && b < 0x7F)
        kind = Plain;
      kinds_[b] = kind;
      std::string form;
      if (b == 0)
        form = " ";
      else
        appendUtf8(form, cp437ToUnicode(static_cast<uint8_t>(b)));
      forms_[b].length = static_cast<uint8_t>(form.size());
      form.copy(forms_[b].bytes, form.size());
    }
  }
  Kind kind(char c) const { return kinds_[static_cast<uint8_t>(c)]; }
  void appendForm(std::string& out, char c) const {
    const Form& f = forms_[static_cast<uint8_t>(c)];
    out.append(f.bytes, f.length);
  }

 private:
  struct Form {
    char bytes[4] = {};
    uint8_t length = 0;
  };
  Kind kinds_[256];
  Form forms_[256];
};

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

}  // namespace

std::vector<std::vector<DocumentRun>> markupRuns(const MarkupText& text, int baseColour) {
  static const MarkupBytes bytes;
  std::vector<std::vector<DocumentRun>> lines(1);
  int colour = baseColour;
  const char* data = text.data();
  const size_t size = text.size();
  size_t i = 0;
  while (i < size) {
    if (bytes.kind(data[i]) != MarkupBytes::Code) {
      // Everything up to the next code goes to the run of the current
      // colour, made at its first character: plain ASCII a stretch at a
      // copy, every other byte as its glyph.
      std::vector<DocumentRun>& line = lines.back();
      if (line.empty() || line.back().colour != colour) line.push_back(DocumentRun{std::string(), colour});
      std::string& run = line.back().text;
      while (i < size) {
        const MarkupBytes::Kind kind = bytes.kind(data[i]);
        if (kind == MarkupBytes::Code) break;
        if (kind == MarkupBytes::Glyph) {
          bytes.appendForm(run, data[i]);
          ++i;
          continue;
        }
        size_t end = i + 1;
        while (end < size && bytes.kind(data[end]) == MarkupBytes::Plain) ++end;
        run.append(data + i, end - i);
        i = end;
      }
      continue;
    }
    const char c = data[i];
    if (c == kColourCode) {
      const int selected = colourOfCode(text, i, baseColour);
      if (selected >= 0) colour = selected;
      i += 2;  // the code's letter goes with it, valid or not
    } else if (c == kPauseCode) {
      i += 2;
    } else if (c == kLineBreak) {
      lines.emplace_back();
      ++i;
    } else {  // kNoLineEnd
      ++i;
    }
  }
  return lines;
}

std::vector<StyledLine> markupLines(const MarkupText& text, int baseColour) {
  std::vector<StyledLine> lines;
  for (const std::vector<DocumentRun>& runs : markupRuns(text, baseColour))
    lines.push_back(styledLine(DocumentParagraph{runs}));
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
  size_t end = line.size();
  while (end > 0 && isBlank(line[end - 1])) --end;
  // Room for the longest UTF-8 form (four bytes) of each glyph, cut back to
  // what was written.
  std::string out(end * kLongestUtf8, '\0');
  char* w = out.data();
  for (size_t i = 0; i < end; ++i) w = writeUtf8(w, line[i].glyph);
  out.resize(static_cast<size_t>(w - out.data()));
  return out;
}

std::vector<StyledLine> wrapLine(const StyledLine& line, int width) {
  if (width <= kNoWrap) return {trimLineRight(line)};
  const size_t limit = static_cast<size_t>(width > 1 ? width : 1);
  size_t indent = hangingIndent(line);
  if (indent * 2 > limit) indent = 0;

  std::vector<StyledLine> out;
  // Each wrapped line gets room for the width at once rather than growing
  // glyph by glyph.
  const size_t room = std::min(line.size(), limit);
  StyledLine current;
  current.reserve(room);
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
      current = StyledLine();
      current.reserve(room);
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

namespace {

constexpr std::array<const char*, 16> kColourNames = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white",
};

// The runs without the blanks at their end.
std::vector<DocumentRun> trimRunsRight(std::vector<DocumentRun> runs) {
  while (!runs.empty()) {
    std::string& text = runs.back().text;
    const size_t last = text.find_last_not_of(' ');
    if (last != std::string::npos) {
      text.resize(last + 1);
      break;
    }
    runs.pop_back();
  }
  return runs;
}

// The lines of prose as paragraphs: empty lines become the gap before the
// next paragraph. lines, when asked, gets the line of the text each
// paragraph was (0 the first).
std::vector<DocumentParagraph> proseParagraphs(const MarkupText& text, std::vector<int>* lines = nullptr) {
  std::vector<DocumentParagraph> out;
  bool gap = false;
  int line = 0;
  for (std::vector<DocumentRun>& runs : markupRuns(text, kPaneColour)) {
    std::vector<DocumentRun> trimmed = trimRunsRight(std::move(runs));
    ++line;
    if (trimmed.empty()) {
      gap = true;
      continue;
    }
    out.push_back(DocumentParagraph{std::move(trimmed), gap});
    if (lines) lines->push_back(line - 1);
    gap = false;
  }
  return out;
}

// A picture's lines, every one kept; the empty line after the text's last
// "^" is no line of the picture.
std::vector<DocumentParagraph> pictureLines(const MarkupText& text) {
  std::vector<std::vector<DocumentRun>> lines = markupRuns(text, kPaneColour);
  if (lines.size() > 1 && !text.empty() && trimRunsRight(lines.back()).empty()) lines.pop_back();
  std::vector<DocumentParagraph> out;
  out.reserve(lines.size());
  for (std::vector<DocumentRun>& line : lines) out.push_back(DocumentParagraph{trimRunsRight(std::move(line))});
  return out;
}

// The decoded item; its colour when its own codes give its first glyph one.
DocumentItem itemOf(const MarkupText& item) {
  std::string text;
  std::optional<int> colour;
  for (std::vector<DocumentRun>& line : markupRuns(item, kPaneColour)) {
    const std::vector<DocumentRun> trimmed = trimRunsRight(std::move(line));
    bool leading = true;
    for (const DocumentRun& run : trimmed) {
      std::string_view part = run.text;
      if (leading) {
        const size_t first = part.find_first_not_of(' ');
        part.remove_prefix(first == std::string_view::npos ? part.size() : first);
        if (part.empty()) continue;
        leading = false;
        if (!colour && text.empty() && run.colour != kPaneColour) colour = run.colour;
        if (!text.empty()) text += ' ';
      }
      text += part;
    }
  }
  return DocumentItem{std::move(text), colour};
}

// The food section's paragraphs; in a listed menu each course's line
// marked with its course, on the line the food step recorded for it.
std::vector<DocumentParagraph> foodParagraphs(const MarkupText& text, const std::vector<MenuCourse>& menu) {
  std::vector<int> lines;
  std::vector<DocumentParagraph> out = proseParagraphs(text, &lines);
  for (const MenuCourse& course : menu) {
    if (course.line < 0) continue;
    const auto at = std::find(lines.begin(), lines.end(), course.line);
    if (at != lines.end()) out[static_cast<size_t>(at - lines.begin())].course = course.course;
  }
  return out;
}

// A row of the plan as drawn, decoded (the legend's row holds colour
// codes), in UTF-8 without its trailing blanks.
std::string planRow(const PlanCells& cells, int row) {
  std::string out;
  for (const std::vector<DocumentRun>& line : markupRuns(cells.glyphs[static_cast<size_t>(row)], kPaneColour))
    for (const DocumentRun& run : trimRunsRight(line)) out += run.text;
  return out;
}

std::string joinedPlain(const std::vector<DocumentParagraph>& lines) {
  std::string out;
  for (const DocumentParagraph& line : lines) {
    const std::string part = line.plainText();
    if (part.empty()) continue;
    if (!out.empty()) out += ' ';
    out += part;
  }
  return out;
}

}  // namespace

std::string DocumentParagraph::text() const {
  std::string out;
  for (const DocumentRun& run : runs) out += run.text;
  return out;
}

std::string DocumentParagraph::plainText() const {
  const std::string all = text();
  const size_t first = all.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : all.substr(first);
}

InnDocument innDocument(const Recipe& recipe, long index, const InnSettings& s, const Inn& inn) {
  InnDocument d;
  d.index = index;
  d.seed = recipe.seed;

  for (std::vector<DocumentRun>& line : markupRuns(inn.text.innName, kTitleColour)) {
    std::vector<DocumentRun> trimmed = trimRunsRight(std::move(line));
    if (!trimmed.empty()) d.titleLines.push_back(DocumentParagraph{std::move(trimmed)});
  }
  if (d.titleLines.empty()) d.titleLines.push_back(DocumentParagraph{{{kNoName, kTitleColour}}});
  d.title = joinedPlain(d.titleLines);
  // A named inn's entrance names it; a nameless one's title is a sentence.
  if (!inn.namePhrase.empty()) d.name = d.title;

  DocumentSettings& w = d.settings;
  w.innClass = settingName(kClassSetting, s.innClass);
  w.innSize = settingName(kSizeSetting, s.innSize);
  w.locality = settingName(kLocalitySetting, s.locality);
  w.timeOfDay = settingName(kTimeSetting, s.timeOfDay);
  w.innClassOption = settingWord(kClassSetting, s.innClass);
  w.innSizeOption = settingWord(kSizeSetting, s.innSize);
  w.localityOption = settingWord(kLocalitySetting, s.locality);
  w.timeOfDayOption = settingWord(kTimeSetting, s.timeOfDay);
  const std::string separator = cp437ToUtf8(kWordsSeparator);
  for (const SettingRow& row : kSettingsTable)
    d.settingsWords += (d.settingsWords.empty() ? "" : separator) + settingName(row, s.*row.field);

  d.rollCommand = recipeCommand(recipe);
  Recipe anywhere = recipe;
  anywhere.dataDirectory.clear();
  d.placeFreeRecipe = recipeCommand(anywhere);
  d.version = recipe.version;
  d.innNamesFile = recipe.innNamesFile;
  d.menuFile = recipe.menuFile;
  d.runIndex = fitsChoiceList(recipe) ? 1 : recipe.countIndex;

  for (size_t i = 0; i < kSections.size(); ++i) {
    const SectionRow& section = kSections[i];
    const MarkupText text = sectionText(section, inn.text);
    std::vector<DocumentParagraph> paragraphs;
    if (section.isPicture)
      paragraphs = pictureLines(text);
    else if (section.item == kFoodChoice)
      paragraphs = foodParagraphs(text, inn.menu);
    else
      paragraphs = proseParagraphs(text);
    d.sections[i] = {section.heading, section.name.data(), section.isPicture, section.forPlayers,
                     std::move(paragraphs), section.readAloud};
  }

  d.menuGrade = inn.menuGrade;
  for (const MenuCourse& course : inn.menu) {
    DocumentCourse c{std::string(courseNames[static_cast<size_t>(course.course)]), {}};
    for (const MarkupText& item : course.items) c.items.push_back(itemOf(item));
    d.food.push_back(std::move(c));
  }

  // The plan as its cells hold it: the legend's row, then the rows below
  // it down to the last the layout shows (an inn whose plan was never drawn
  // has none).
  d.plan.cells = inn.plan;
  if (inn.plan.halfWidth > 0) {
    const std::string legend = planRow(inn.plan, PlanCells::kLegendRow);
    d.plan.legend = legend.substr(std::min(legend.size(), legend.find_first_not_of(' ')));
    for (int r = PlanCells::kLegendRow + 1; r <= PlanCells::kLastShownRow; ++r)
      d.plan.rows.push_back(planRow(inn.plan, r));
  }

  d.map = floorMap(inn.plan);
  d.floors = buildingFloors(s, inn, d.map);
  d.planDescription = planDescription(inn.plan, d.map);

  DocumentSource& source = d.source;
  source.settings = s;
  source.establishmentStyle = inn.establishmentStyle;
  source.establishmentWord = inn.establishmentWord;
  source.crowdModifier = inn.crowdModifier;
  source.patronLevel = inn.patronLevel;
  source.text = inn.text;
  return d;
}

std::string rollAgainWords(const InnDocument& d) {
  return d.runIndex > 1 ? "inn " + std::to_string(d.runIndex) + " of: " : "roll again: ";
}

std::string settingsLine(const InnDocument& d) {
  return d.settingsWords + cp437ToUtf8(kWordsSeparator) + rollAgainWords(d) + d.rollCommand;
}

StyledLine styledLine(const DocumentParagraph& p) {
  StyledLine out;
  size_t bytes = 0;
  for (const DocumentRun& run : p.runs) bytes += run.text.size();
  out.reserve(bytes);  // a glyph takes at least one byte
  for (const DocumentRun& run : p.runs) {
    const auto colour = static_cast<int8_t>(run.colour);
    std::string_view rest = run.text;
    while (!rest.empty()) {
      const auto first = static_cast<unsigned char>(rest.front());
      if (first < 0x80) {
        out.push_back(StyledChar{first, colour});
        rest.remove_prefix(1);
        continue;
      }
      const Utf8Char c = decodeUtf8(rest);
      // Runs are the decoder's well-formed UTF-8; a stray byte stands for itself.
      const size_t length = c.length > 0 ? c.length : 1;
      const char32_t glyph = c.length > 0 ? c.codePoint : static_cast<unsigned char>(rest.front());
      out.push_back(StyledChar{glyph, static_cast<int8_t>(run.colour)});
      rest.remove_prefix(length);
    }
  }
  return out;
}

std::vector<StyledLine> sectionLines(const DocumentSection& section, int width) {
  std::vector<StyledLine> out;
  for (const DocumentParagraph& p : section.paragraphs) {
    if (section.isPicture) {
      out.push_back(styledLine(p));
      continue;
    }
    if (p.gapBefore && !out.empty()) out.emplace_back();
    for (StyledLine& part : wrapLine(styledLine(p), width)) out.push_back(std::move(part));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  size_t first = 0;
  while (first < out.size() && out[first].empty()) ++first;
  out.erase(out.begin(), out.begin() + static_cast<long>(first));
  return out;
}

const char* colourName(int pcColour) { return kColourNames[static_cast<size_t>(pcColour & 15)]; }

}  // namespace hostelry

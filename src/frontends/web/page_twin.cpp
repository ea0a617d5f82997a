// The text twin of the inn on screen.
#include "frontends/web/page_twin.h"

#include <algorithm>
#include <string_view>

#include "base/cp437.h"
#include "base/part_colours.h"
#include "export/export_document.h"
#include "export/json_export.h"
#include "inn/choices_table.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

std::string plainText(const MarkupText& markup, int colour) {
  std::string text;
  for (const StyledLine& line : markupLines(markup, colour)) text += lineText(line);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string jsonArray(const std::vector<std::string>& lines) {
  std::string out = "[";
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "," : "") + jsonUtf8String(lines[i]);
  return out + "]";
}

// A section's paragraphs, one line each and unwrapped, with an empty line
// where the document has a gap; a picture's rows as they stand.
std::vector<std::string> sectionText(const DocumentSection& section) {
  std::vector<std::string> lines;
  for (const DocumentParagraph& paragraph : section.paragraphs) {
    if (section.isPicture) {
      lines.push_back(paragraph.text());
      continue;
    }
    if (paragraph.gapBefore && !lines.empty()) lines.emplace_back();
    lines.push_back(paragraph.plainText());
  }
  return lines;
}

// The lines of a help text, the empty ones between paragraphs kept once.
std::vector<std::string> helpText(const MarkupText& markup) {
  std::vector<std::string> lines;
  for (const StyledLine& line : markupLines(markup, kPaneColour)) {
    std::string text = lineText(line);
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first);
    if (text.empty() && (lines.empty() || lines.back().empty())) continue;
    lines.push_back(std::move(text));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// An option's values, each with the choice that sets it as --then names it,
// the one in force marked: [{"choice": "class=high", "label": TEXT, "current": BOOL}...].
std::string settingValues(const SettingRow& row, const InnSettings& settings) {
  std::string out = "[";
  for (int value = row.first; value <= row.last; ++value) {
    const MarkupText label(row.labels[static_cast<size_t>(value)]);
    out += std::string(value == row.first ? "" : ",") +
           "{\"choice\":" + jsonUtf8String(std::string(row.key) + "=" + std::string(row.words[static_cast<size_t>(value)])) +
           ",\"label\":" + jsonUtf8String(plainText(label, kItemColour)) +
           ",\"current\":" + (settings.*row.field == value ? "true" : "false") + "}";
  }
  return out + "]";
}

// What an item does when chosen, for the page's controls beside it.
const char* itemKind(int item) {
  if (item == kQuitItem) return "quit";
  const ChoiceRow* choice = findChoice(item);
  if (!choice) return "none";
  switch (choice->action) {
    case ChoiceAction::RollSection: return "section";
    case ChoiceAction::StepSetting: return "option";
    case ChoiceAction::NewInn: return "new-inn";
    case ChoiceAction::SetSetting: break;
  }
  return "none";
}

}  // namespace

std::string pageTwinJson(const InnState& state) {
  const InnDocument document = innDocument(state.recipe(), 1, state.settings(), state.inn());
  const auto items = menuItems(state.settings(), state.inn());
  std::string out = "{\"name\":" + jsonUtf8String(document.title) +
                    ",\"settings\":" + jsonUtf8String(document.settingsWords) + ",\"items\":[";
  bool firstItem = true;
  for (int i = 1; i <= MenuScreen::kItems; ++i) {
    const MenuItem& item = items[static_cast<size_t>(i)];
    if (item.label.empty()) continue;
    // The five sections as the document has them; the options their help.
    const bool isSection = i <= static_cast<int>(document.sections.size());
    const DocumentSection* section = isSection ? &document.sections[static_cast<size_t>(i - 1)] : nullptr;
    const bool picture = section && section->isPicture;
    const std::vector<std::string> lines = section ? sectionText(*section) : helpText(item.description);
    out += std::string(firstItem ? "" : ",") + "{\"item\":" + std::to_string(i) +
           ",\"label\":" + jsonUtf8String(plainText(item.label, kItemColour)) + ",\"lines\":" + jsonArray(lines) +
           ",\"picture\":" + (picture ? "true" : "false") + ",\"kind\":\"" + itemKind(i) + "\"";
    for (const SettingRow& row : kSettingsTable)
      if (row.item == i)
        out += ",\"option\":" + jsonUtf8String(std::string(row.brief)) + ",\"values\":" +
               settingValues(row, state.settings());
    out += "}";
    firstItem = false;
  }
  return out + "],\"plan\":" + jsonUtf8String(document.planDescription) + "}";
}

}  // namespace hostelry

// doc/inn.schema.json against the tables the json format is written from:
// every setting's key and range, every section's texts and its key in the
// document, the words of every setting value, the courses and the colours
// stand in the schema as the tables hold them, so a row added to a table
// without its schema line fails here rather than in a user's validator.
#include <gtest/gtest.h>

#include <algorithm>

#include "export/export_document.h"
#include "inn/menu_courses.h"
#include "inn/sections.h"
#include "inn/settings_table.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

// The end of the JSON value that starts at `at` (an object, an array, a
// string or a bare word), strings and their escapes skipped.
size_t valueEnd(const std::string& json, size_t at) {
  int depth = 0;
  bool inString = false;
  for (size_t i = at; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) return i;  // the end of the object a bare word stands in
      if (--depth == 0) return i + 1;
    } else if (depth == 0 && (c == ',' || c == '\n')) {
      return i;
    }
  }
  return json.size();
}

// The value of an object's own "key" (not a nested object's), or "" when
// it has none.
std::string member(const std::string& object, const std::string& key) {
  const std::string name = "\"" + key + "\":";
  int depth = 0;
  for (size_t i = 0; i < object.size(); ++i) {
    const char c = object[i];
    if (c == '"') {
      if (depth == 1 && object.compare(i, name.size(), name) == 0) {
        size_t start = i + name.size();
        while (start < object.size() && object[start] == ' ') ++start;
        return object.substr(start, valueEnd(object, start) - start);
      }
      i = valueEnd(object, i) - 1;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return "";
}

// The strings of an array's text, in order.
std::vector<std::string> strings(const std::string& array) {
  std::vector<std::string> out;
  for (size_t i = 0; i < array.size(); ++i) {
    if (array[i] != '"') continue;
    const size_t end = valueEnd(array, i);
    std::string text;
    for (size_t k = i + 1; k + 1 < end; ++k) text += array[k] == '\\' ? array[++k] : array[k];
    out.push_back(text);
    i = end - 1;
  }
  return out;
}

template <class Column>
std::vector<std::string> valuesOf(const Column& column, size_t first) {
  std::vector<std::string> out;
  for (size_t i = first; i < std::size(column); ++i) out.emplace_back(column[i]);
  return out;
}

TEST(JsonSchema, HoldsEveryRowOfTheTablesTheJsonIsWrittenFrom) {
  const std::string schema = testing::fileContents(std::string(HOSTELRY_SOURCE_DIR) + "/doc/inn.schema.json");
  ASSERT_FALSE(schema.empty()) << "no doc/inn.schema.json";
  const std::vector<std::string> required = strings(member(schema, "required"));
  ASSERT_FALSE(required.empty());
  auto isRequired = [&required](std::string_view key) {
    return std::find(required.begin(), required.end(), key) != required.end();
  };
  const std::string properties = member(schema, "properties");

  // The settings as numbers, each with its range.
  for (const SettingRow& row : kSettingsTable) {
    SCOPED_TRACE(std::string(row.jsonKey));
    EXPECT_TRUE(isRequired(row.jsonKey));
    const std::string property = member(properties, std::string(row.jsonKey));
    EXPECT_EQ(member(property, "minimum"), std::to_string(row.first));
    EXPECT_EQ(member(property, "maximum"), std::to_string(row.last));
  }
  // The generators' texts, the name's and every section's.
  EXPECT_TRUE(isRequired("innName"));
  for (const SectionRow& section : kSections)
    for (const SectionField& field : section.fields)
      if (field.text) {
        EXPECT_TRUE(isRequired(field.jsonKey)) << field.jsonKey;
        EXPECT_EQ(member(properties, std::string(field.jsonKey)), "{\"$ref\": \"#/$defs/markup\"}");
      }

  const std::string defs = member(schema, "$defs");
  const std::string document = member(member(defs, "document"), "properties");
  // The settings in words: every name of every value, in table order.
  const std::string settings = member(member(document, "settings"), "properties");
  const std::pair<const char*, std::vector<std::string>> words[] = {
      {"class", valuesOf(innClassNames, 1)},
      {"size", valuesOf(innSizeNames, 1)},
      {"locality", valuesOf(localityNames, 0)},
      {"timeOfDay", valuesOf(timeOfDayNames, 1)},
  };
  for (const auto& [key, names] : words) EXPECT_EQ(strings(member(member(settings, key), "enum")), names) << key;
  // The sections by their keys, in menu order.
  std::vector<std::string> sectionKeys;
  for (const SectionRow& section : kSections) sectionKeys.emplace_back(section.name);
  const std::string sections = member(document, "sections");
  EXPECT_EQ(strings(member(sections, "required")), sectionKeys);
  for (const std::string& key : sectionKeys) EXPECT_NE(member(member(sections, "properties"), key), "") << key;
  // The courses and the colours an item may have.
  const std::string item = member(member(member(document, "food"), "items"), "properties");
  EXPECT_EQ(strings(member(member(item, "course"), "enum")), valuesOf(courseNames, 1));
  std::vector<std::string> colours;
  for (int c = 0; c < 16; ++c) colours.emplace_back(colourName(c));
  EXPECT_EQ(strings(member(member(defs, "colour"), "enum")), colours);
  // The plan in words is part of every document.
  const std::vector<std::string> documentKeys = strings(member(member(defs, "document"), "required"));
  EXPECT_NE(std::find(documentKeys.begin(), documentKeys.end(), "planDescription"), documentKeys.end());
}

}  // namespace
}  // namespace hostelry

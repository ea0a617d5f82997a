// The JSON form of an inn.
#include "export/json_export.h"

#include "export/floor_map.h"
#include "export/floors_json.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/cp437.h"
#include "export/export_document.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// The JSON form of every byte of code page 437: 32 to 126 stand for
// themselves but the quote and the backslash, which are escaped; every other
// byte is its glyph in UTF-8, or an escape where the glyph is a control
// character. Built once, so that each byte of a text costs one copy.
class JsonGlyphs {
 public:
  static constexpr size_t kLongest = 6;  // "\u00XX"

  JsonGlyphs() {
    for (int b = 0; b < 256; ++b) {
      std::string form;
      const char32_t glyph = cp437ToUnicode(static_cast<uint8_t>(b));
      if (glyph == U'"') {
        form = "\\\"";
      } else if (glyph == U'\\') {
        form = "\\\\";
      } else if (glyph < 0x20) {
        static const char* hex = "0123456789abcdef";
        form = "\\u00";
        form += hex[glyph >> 4];
        form += hex[glyph & 15];
      } else {
        appendUtf8(form, glyph);
      }
      forms_[b].length = static_cast<uint8_t>(form.size());
      form.copy(forms_[b].bytes, form.size());
    }
  }

  // Writes the form of byte b at out, which has room for a whole word of
  // eight bytes, and returns the end of what it wrote.
  char* write(char* out, uint8_t b) const {
    std::memcpy(out, forms_[b].bytes, sizeof forms_[b].bytes);
    return out + forms_[b].length;
  }

 private:
  struct Form {
    char bytes[8] = {};  // a whole word, copied at once
    uint8_t length = 0;
  };
  Form forms_[256];
};

// Appends a JSON string literal of a code page 437 text: room for the
// longest form of every byte is made first, and cut back to what was written.
void appendJsonString(std::string& out, const std::string& cp437Text) {
  static const JsonGlyphs glyphs;
  const size_t start = out.size();
  // The two quotes, and a word's room after the last form, since each form
  // is copied as a whole word.
  out.resize(start + cp437Text.size() * JsonGlyphs::kLongest + 2 + 8);
  char* w = out.data() + start;
  *w++ = '"';
  for (char c : cp437Text) w = glyphs.write(w, static_cast<uint8_t>(c));
  *w++ = '"';
  out.resize(static_cast<size_t>(w - out.data()));
}

// Whether a byte of UTF-8 stands for itself inside a JSON string: ASCII
// from the blank up, but the quote and the backslash.
struct JsonPlainBytes {
  bool table[256] = {};
  constexpr JsonPlainBytes() {
    for (int b = 0x20; b < 0x80; ++b) table[b] = b != '"' && b != '\\';
  }
};
constexpr JsonPlainBytes kJsonPlain;

// The characters of a UTF-8 text as they stand inside a JSON string. Room
// for the longest form of every byte ("\u00XX") is made first, and cut back
// to what was written.
void appendJsonUtf8Body(std::string& out, std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  static constexpr std::string_view kReplacement = "\ufffd";
  const size_t start = out.size();
  out.resize(start + utf8.size() * 6);
  char* w = out.data() + start;
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    // A run of plain ASCII goes in one copy.
    const char* q = p;
    while (q < end && kJsonPlain.table[static_cast<unsigned char>(*q)]) ++q;
    std::memcpy(w, p, static_cast<size_t>(q - p));
    w += q - p;
    p = q;
    if (p == end) break;
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80) {
      if (b == '"' || b == '\\') {
        *w++ = '\\';
        *w++ = static_cast<char>(b);
      } else {
        std::memcpy(w, "\\u00", 4);
        w[4] = kHex[b >> 4];
        w[5] = kHex[b & 15];
        w += 6;
      }
      ++p;
      continue;
    }
    const Utf8Char c = decodeUtf8(std::string_view(p, static_cast<size_t>(end - p)));
    if (c.length == 0) {
      std::memcpy(w, kReplacement.data(), kReplacement.size());
      w += kReplacement.size();
      ++p;
    } else {
      std::memcpy(w, p, c.length);
      w += c.length;
      p += c.length;
    }
  }
  out.resize(static_cast<size_t>(w - out.data()));
}

void appendJsonUtf8(std::string& out, std::string_view utf8) {
  out += '"';
  appendJsonUtf8Body(out, utf8);
  out += '"';
}

// A paragraph as one JSON string, its runs joined; without its leading
// blanks unless it is a picture's line.
void appendJsonParagraph(std::string& out, const DocumentParagraph& p, bool keepIndent) {
  out += '"';
  bool leading = !keepIndent;
  for (const DocumentRun& run : p.runs) {
    std::string_view text = run.text;
    if (leading) {
      const size_t first = text.find_first_not_of(' ');
      text.remove_prefix(first == std::string_view::npos ? text.size() : first);
      leading = text.empty();
    }
    appendJsonUtf8Body(out, text);
  }
  out += '"';
}

// The "document" object: the decoded inn.
void appendDocument(std::string& out, const InnDocument& d) {
  auto key = [&out](const char* name) {
    if (out.back() != '{') out += ',';
    out += '"';
    out += name;
    out += "\":";
  };
  auto strings = [&out](const auto& list, auto textOf) {
    out += '[';
    bool first = true;
    for (const auto& entry : list) {
      if (!first) out += ',';
      first = false;
      appendJsonUtf8(out, textOf(entry));
    }
    out += ']';
  };
  auto text = [&](const char* name, const std::string& value) {
    key(name);
    appendJsonUtf8(out, value);
  };

  out += '{';
  key("name");
  if (d.name)
    appendJsonUtf8(out, *d.name);
  else
    out += "null";
  text("title", d.title);

  key("settings");
  out += '{';
  text("class", d.settings.innClass);
  text("size", d.settings.innSize);
  text("locality", d.settings.locality);
  text("timeOfDay", d.settings.timeOfDay);
  out += '}';

  key("sections");
  out += '{';
  for (const DocumentSection& section : d.sections) {
    key(section.key);
    out += '[';
    for (size_t i = 0; i < section.paragraphs.size(); ++i) {
      if (i > 0) out += ',';
      appendJsonParagraph(out, section.paragraphs[i], section.isPicture);
    }
    out += ']';
  }
  out += '}';

  key("food");
  out += '[';
  for (size_t c = 0; c < d.food.size(); ++c) {
    if (c > 0) out += ',';
    out += '{';
    text("course", d.food[c].course);
    key("items");
    out += '[';
    for (size_t i = 0; i < d.food[c].items.size(); ++i) {
      const DocumentItem& item = d.food[c].items[i];
      if (i > 0) out += ',';
      out += '{';
      text("text", item.text);
      if (item.colour) text("colour", colourName(*item.colour));
      out += '}';
    }
    out += "]}";
  }
  out += ']';

  key("plan");
  strings(d.plan.rows, [](const std::string& row) { return row; });
  text("legend", d.plan.legend);
  text("planDescription", d.planDescription);
  key("floors");
  appendFloorsJson(out, d.floors);
  // The map's squares, and where the plan's column 1 and row 2 fall on
  // them, so that a script can relate the plan's rows to the battle map.
  const MapFrame frame = mapFrame(d.plan.cells);
  key("map");
  out += "{\"width\":" + std::to_string(frame.width) + ",\"height\":" + std::to_string(frame.height) +
         ",\"planOrigin\":{\"x\":" + std::to_string(frame.planOrigin.x) +
         ",\"y\":" + std::to_string(frame.planOrigin.y) + "}}";
  text("recipe", d.rollCommand);
  text("version", d.version);
  key("data");
  out += '{';
  text("innname", d.innNamesFile.digest);
  text("menu", d.menuFile.digest);
  if (!d.innNamesFile.from.empty() && !d.menuFile.from.empty()) {
    text("innnameFrom", d.innNamesFile.from);
    text("menuFrom", d.menuFile.from);
  }
  out += "}}";
}

}  // namespace

std::string jsonUtf8String(const std::string& utf8) {
  std::string out;
  appendJsonUtf8(out, utf8);
  return out;
}

std::string jsonString(const std::string& cp437Text) {
  std::string out;
  appendJsonString(out, cp437Text);
  return out;
}

std::string innAsJson(const InnDocument& d, long position) {
  const DocumentSource& source = d.source;
  std::string out;
  out.reserve(8192);  // an inn is two to six kilobytes: one allocation
  out += "{";
  auto number = [&out](std::string_view key, int64_t value) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
  };
  auto text = [&out](std::string_view key, const std::string& value) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, value);
  };
  number("seed", static_cast<int64_t>(d.seed));  // a seed passes 2^31, and long may be 32 bits
  number("inn", position);
  for (const SettingRow& row : kSettingsTable) number(row.jsonKey, source.settings.*row.field);
  number("establishmentStyle", source.establishmentStyle);
  text("establishmentWord", source.establishmentWord);
  number("crowdModifier", source.crowdModifier);
  number("patronLevel", source.patronLevel);
  text("innName", source.text.innName);
  // The texts as the generators wrote them, section by section.
  for (const SectionRow& section : kSections)
    for (const SectionField& field : section.fields)
      if (field.text) text(field.jsonKey, source.text.*field.text);
  out += ",\"recipe\":";
  appendJsonUtf8(out, d.rollCommand);
  out += ",\"document\":";
  appendDocument(out, d);
  out += "}";
  return out;
}

}  // namespace hostelry

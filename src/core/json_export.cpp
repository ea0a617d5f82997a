// The JSON form of an inn.
#include "core/json_export.h"

#include "screen/cp437.h"

namespace hostelry {

namespace {

// Bytes that stand for themselves in a JSON string: code page 437 shows 32 to
// 126 as ASCII, and only the quote and the backslash need escaping.
bool standsForItself(char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; }

// Appends a JSON string literal of a code page 437 text. Runs of plain ASCII,
// most of every text, are copied at once; other bytes go through the glyph
// table one by one.
void appendJsonString(std::string& out, const std::string& cp437Text) {
  out += '"';
  const char* p = cp437Text.data();
  const char* const end = p + cp437Text.size();
  while (p != end) {
    const char* run = p;
    while (p != end && standsForItself(*p)) ++p;
    out.append(run, static_cast<size_t>(p - run));
    if (p == end) break;
    const char32_t glyph = cp437ToUnicode(static_cast<uint8_t>(*p++));
    if (glyph == U'"') {
      out += "\\\"";
    } else if (glyph == U'\\') {
      out += "\\\\";
    } else if (glyph < 0x20) {
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[glyph >> 4];
      out += hex[glyph & 15];
    } else {
      appendUtf8(out, glyph);
    }
  }
  out += '"';
}

}  // namespace

std::string jsonString(const std::string& cp437Text) {
  std::string out;
  appendJsonString(out, cp437Text);
  return out;
}

std::string innAsJson(uint32_t seed, long index, const InnSettings& s, const Inn& inn) {
  std::string out;
  out.reserve(4096);  // an inn is one to three kilobytes: one allocation
  out += "{";
  auto number = [&out](const char* key, long value) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
  };
  auto text = [&out](const char* key, const std::string& value) {
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, value);
  };
  number("seed", static_cast<long>(seed));
  number("inn", index);
  number("innClass", s.innClass);
  number("innSize", s.innSize);
  number("locality", s.locality);
  number("timeOfDay", s.timeOfDay);
  number("establishmentStyle", inn.establishmentStyle);
  text("establishmentWord", inn.establishmentWord);
  number("crowdModifier", inn.crowdModifier);
  number("patronLevel", inn.patronLevel);
  text("innName", inn.text.innName);
  text("entranceText", inn.text.entranceText);
  text("patronsText", inn.text.patronsText);
  text("greetingText", inn.text.greetingText);
  text("layoutText", inn.text.layoutText);
  text("foodText", inn.text.foodText);
  text("lodgingText", inn.text.lodgingText);
  text("gossipText", inn.text.gossipText);
  out += "}";
  return out;
}

}  // namespace hostelry

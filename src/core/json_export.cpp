// The JSON form of an inn.
#include "core/json_export.h"

#include "screen/cp437.h"

namespace hostelry {

std::string jsonString(const std::string& cp437Text) {
  std::string out = "\"";
  for (char c : cp437Text) {
    const char32_t glyph = cp437ToUnicode(static_cast<uint8_t>(c));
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
  return out + "\"";
}

std::string innAsJson(uint32_t seed, long index, const InnSettings& s, const Inn& inn) {
  std::string out = "{";
  auto number = [&out](const char* key, long value) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += key;
    out += "\":" + std::to_string(value);
  };
  auto text = [&out](const char* key, const std::string& value) {
    out += ",\"";
    out += key;
    out += "\":" + jsonString(value);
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
  return out + "}";
}

}  // namespace hostelry

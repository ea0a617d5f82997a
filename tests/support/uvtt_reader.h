// A reader of Universal VTT battle maps (.dd2vtt, .uvtt), written from the
// format's published description as an importer reads it: one JSON object
// with "format", "resolution" (map_origin, map_size and pixels_per_grid),
// "line_of_sight" and "objects_line_of_sight" (arrays of polylines of
// {x, y} points, in squares), "portals" (position, bounds, rotation, closed,
// freestanding), "lights" (position, range, intensity, an ARGB hex colour,
// shadows), "environment" (baked_lighting, ambient_light) and "image", a
// base64 picture. It checks each field's presence and type, never the
// program's own habits, so a test or a fuzz target can hold any writer to it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/cp437.h"

namespace hostelry::testing {

struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<JsonValue> items;
  // An object's members as two lists (a pair holding the value's own,
  // still incomplete, type would not compile everywhere).
  std::vector<std::string> keys;
  std::vector<JsonValue> values;

  const JsonValue* find(std::string_view key) const {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return &values[i];
    return nullptr;
  }
};

// A strict JSON reader (RFC 8259): one value with blanks around it.
class JsonParser {
 public:
  explicit JsonParser(std::string_view text) : s_(text) {}

  // "" when the text is one JSON value (then in `out`), else what is wrong.
  std::string parse(JsonValue& out) {
    blanks();
    if (!value(out, 0)) return error_.empty() ? fail("not JSON") : error_;
    blanks();
    if (i_ != s_.size()) return fail("text after the value");
    return "";
  }

 private:
  std::string fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(i_);
    return error_;
  }
  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool value(JsonValue& v, int depth) {
    if (depth > 64) return fail("nested too deep"), false;
    if (i_ >= s_.size()) return fail("value expected"), false;
    const char c = s_[i_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') return v.kind = JsonValue::String, string(v.string);
    if (literal("true")) return v.kind = JsonValue::Bool, v.boolean = true, true;
    if (literal("false")) return v.kind = JsonValue::Bool, v.boolean = false, true;
    if (literal("null")) return v.kind = JsonValue::Null, true;
    return number(v);
  }
  bool object(JsonValue& v, int depth) {
    v.kind = JsonValue::Object;
    ++i_;
    blanks();
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    for (;;) {
      blanks();
      std::string key;
      if (i_ >= s_.size() || s_[i_] != '"' || !string(key)) return fail("key expected"), false;
      blanks();
      if (i_ >= s_.size() || s_[i_] != ':') return fail("':' expected"), false;
      ++i_;
      blanks();
      JsonValue member;
      if (!value(member, depth + 1)) return false;
      v.keys.push_back(std::move(key));
      v.values.push_back(std::move(member));
      blanks();
      if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      return fail("',' or '}' expected"), false;
    }
  }
  bool array(JsonValue& v, int depth) {
    v.kind = JsonValue::Array;
    ++i_;
    blanks();
    if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
    for (;;) {
      blanks();
      JsonValue item;
      if (!value(item, depth + 1)) return false;
      v.items.push_back(std::move(item));
      blanks();
      if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      return fail("',' or ']' expected"), false;
    }
  }
  bool hex4(uint32_t& cp) {
    if (i_ + 4 > s_.size()) return false;
    cp = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = s_[i_++];
      cp <<= 4;
      if (h >= '0' && h <= '9') cp |= static_cast<uint32_t>(h - '0');
      else if (h >= 'a' && h <= 'f') cp |= static_cast<uint32_t>(h - 'a' + 10);
      else if (h >= 'A' && h <= 'F') cp |= static_cast<uint32_t>(h - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool string(std::string& out) {
    ++i_;
    while (i_ < s_.size()) {
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return fail("control character in a string"), false;
      if (c != '\\') { out += static_cast<char>(c); continue; }
      if (i_ >= s_.size()) break;
      const char e = s_[i_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp;
          if (!hex4(cp)) return fail("bad \\u escape"), false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            uint32_t low;
            if (s_.substr(i_, 2) != "\\u" || (i_ += 2, !hex4(low)) || low < 0xDC00 || low > 0xDFFF)
              return fail("lone surrogate"), false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return fail("lone surrogate"), false;
          }
          appendUtf8(out, cp);
          break;
        }
        default: return fail("bad escape"), false;
      }
    }
    return fail("unterminated string"), false;
  }
  bool number(JsonValue& v) {
    const size_t start = i_;
    auto digits = [&] {
      const size_t from = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ > from;
    };
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    if (i_ < s_.size() && s_[i_] == '0') ++i_;
    else if (!digits()) return fail("value expected"), false;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (!digits()) return fail("digits expected"), false;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digits()) return fail("digits expected"), false;
    }
    v.kind = JsonValue::Number;
    v.number = std::strtod(std::string(s_.substr(start, i_ - start)).c_str(), nullptr);
    return true;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
};

struct UvttPoint {
  double x = 0, y = 0;
};

struct UvttPortal {
  UvttPoint position;
  std::vector<UvttPoint> bounds;
  double rotation = 0;
  bool closed = false;
  bool freestanding = false;
};

struct UvttLight {
  UvttPoint position;
  double range = 0, intensity = 0;
  std::string color;  // ARGB, eight hex digits
  bool shadows = false;
};

struct UvttMap {
  double format = 0;
  UvttPoint origin, size;
  int pixelsPerGrid = 0;
  std::vector<std::vector<UvttPoint>> lineOfSight, objectsLineOfSight;
  std::vector<UvttPortal> portals;
  std::vector<UvttLight> lights;
  bool bakedLighting = false;
  std::string ambientLight;
  std::string image;  // the picture's bytes, base64 decoded
};

namespace uvtt_detail {

inline bool isHexColour(const std::string& s) {
  if (s.size() != 8) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

inline bool base64Decoded(const std::string& text, std::string& out) {
  if (text.size() % 4 != 0) return false;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 4) {
    int v[4];
    int padding = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = text[i + static_cast<size_t>(k)];
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        v[k] = 0;
        ++padding;
      } else if (padding || (v[k] = value(c)) < 0) {
        return false;
      }
    }
    const uint32_t n = static_cast<uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
    out += static_cast<char>(n >> 16);
    if (padding < 2) out += static_cast<char>((n >> 8) & 0xFF);
    if (padding < 1) out += static_cast<char>(n & 0xFF);
  }
  return true;
}

class Fields {
 public:
  std::string error;

  const JsonValue* get(const JsonValue& object, const char* key, JsonValue::Kind kind, const std::string& where) {
    const JsonValue* v = object.kind == JsonValue::Object ? object.find(key) : nullptr;
    if (!v) return note(where + "." + key + " is missing"), nullptr;
    if (v->kind != kind) return note(where + "." + key + " has the wrong type"), nullptr;
    return v;
  }
  bool point(const JsonValue& v, UvttPoint& p, const std::string& where) {
    const JsonValue* x = get(v, "x", JsonValue::Number, where);
    const JsonValue* y = get(v, "y", JsonValue::Number, where);
    if (!x || !y) return false;
    p = {x->number, y->number};
    return true;
  }
  bool points(const JsonValue& v, std::vector<UvttPoint>& out, const std::string& where) {
    if (v.kind != JsonValue::Array) return note(where + " is not an array of points"), false;
    for (size_t i = 0; i < v.items.size(); ++i) {
      UvttPoint p;
      if (!point(v.items[i], p, where + "[" + std::to_string(i) + "]")) return false;
      out.push_back(p);
    }
    return true;
  }
  bool polylines(const JsonValue& root, const char* key, std::vector<std::vector<UvttPoint>>& out) {
    const JsonValue* v = get(root, key, JsonValue::Array, "");
    if (!v) return false;
    for (size_t i = 0; i < v->items.size(); ++i) {
      std::vector<UvttPoint> line;
      if (!points(v->items[i], line, std::string(key) + "[" + std::to_string(i) + "]")) return false;
      if (line.size() < 2) return note(std::string(key) + " holds a line of fewer than two points"), false;
      out.push_back(line);
    }
    return true;
  }

 private:
  void note(const std::string& what) {
    if (error.empty()) error = what;
  }
};

}  // namespace uvtt_detail

// Reads a Universal VTT file: "" when it is one, else what is wrong.
inline std::string readUvtt(const std::string& text, UvttMap& map) {
  JsonValue root;
  if (std::string e = JsonParser(text).parse(root); !e.empty()) return "not JSON: " + e;
  if (root.kind != JsonValue::Object) return "not a JSON object";
  uvtt_detail::Fields f;
  if (const JsonValue* v = f.get(root, "format", JsonValue::Number, "")) map.format = v->number;
  if (const JsonValue* r = f.get(root, "resolution", JsonValue::Object, "")) {
    if (const JsonValue* o = f.get(*r, "map_origin", JsonValue::Object, ".resolution"))
      f.point(*o, map.origin, ".resolution.map_origin");
    if (const JsonValue* s = f.get(*r, "map_size", JsonValue::Object, ".resolution"))
      f.point(*s, map.size, ".resolution.map_size");
    if (const JsonValue* p = f.get(*r, "pixels_per_grid", JsonValue::Number, ".resolution")) {
      map.pixelsPerGrid = static_cast<int>(p->number);
      if (p->number != map.pixelsPerGrid || map.pixelsPerGrid <= 0) return "pixels_per_grid is not a positive whole number";
    }
  }
  f.polylines(root, "line_of_sight", map.lineOfSight);
  f.polylines(root, "objects_line_of_sight", map.objectsLineOfSight);
  if (const JsonValue* portals = f.get(root, "portals", JsonValue::Array, "")) {
    for (size_t i = 0; i < portals->items.size(); ++i) {
      const JsonValue& p = portals->items[i];
      const std::string where = ".portals[" + std::to_string(i) + "]";
      UvttPortal portal;
      if (const JsonValue* v = f.get(p, "position", JsonValue::Object, where)) f.point(*v, portal.position, where);
      if (const JsonValue* v = f.get(p, "bounds", JsonValue::Array, where)) f.points(*v, portal.bounds, where + ".bounds");
      if (const JsonValue* v = f.get(p, "rotation", JsonValue::Number, where)) portal.rotation = v->number;
      if (const JsonValue* v = f.get(p, "closed", JsonValue::Bool, where)) portal.closed = v->boolean;
      if (const JsonValue* v = f.get(p, "freestanding", JsonValue::Bool, where)) portal.freestanding = v->boolean;
      if (f.error.empty() && portal.bounds.size() != 2) return where + ".bounds is not two points";
      map.portals.push_back(portal);
    }
  }
  if (const JsonValue* lights = f.get(root, "lights", JsonValue::Array, "")) {
    for (size_t i = 0; i < lights->items.size(); ++i) {
      const JsonValue& l = lights->items[i];
      const std::string where = ".lights[" + std::to_string(i) + "]";
      UvttLight light;
      if (const JsonValue* v = f.get(l, "position", JsonValue::Object, where)) f.point(*v, light.position, where);
      if (const JsonValue* v = f.get(l, "range", JsonValue::Number, where)) light.range = v->number;
      if (const JsonValue* v = f.get(l, "intensity", JsonValue::Number, where)) light.intensity = v->number;
      if (const JsonValue* v = f.get(l, "color", JsonValue::String, where)) light.color = v->string;
      if (const JsonValue* v = f.get(l, "shadows", JsonValue::Bool, where)) light.shadows = v->boolean;
      if (f.error.empty() && !uvtt_detail::isHexColour(light.color)) return where + ".color is not ARGB hex";
      map.lights.push_back(light);
    }
  }
  if (const JsonValue* e = f.get(root, "environment", JsonValue::Object, "")) {
    if (const JsonValue* v = f.get(*e, "baked_lighting", JsonValue::Bool, ".environment")) map.bakedLighting = v->boolean;
    if (const JsonValue* v = f.get(*e, "ambient_light", JsonValue::String, ".environment")) {
      map.ambientLight = v->string;
      if (!uvtt_detail::isHexColour(map.ambientLight)) return ".environment.ambient_light is not ARGB hex";
    }
  }
  if (const JsonValue* v = f.get(root, "image", JsonValue::String, "")) {
    if (!uvtt_detail::base64Decoded(v->string, map.image)) return ".image is not base64";
  }
  return f.error;
}

}  // namespace hostelry::testing

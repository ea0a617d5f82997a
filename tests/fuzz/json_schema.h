// A JSON value tree and a JSON Schema validator, for the fuzz targets that
// check an output against the schema the project publishes for it.
//
// parseJsonTree builds the tree of a text that JsonReader (output_checks.h)
// has already passed, so it need not look for errors itself. The validator
// knows the keywords of JSON Schema (draft 2020-12) that the project's
// schemas use: $ref to "#/$defs/...", type, enum, const, pattern, minLength,
// maxLength, minimum, maximum, required, dependentRequired, properties,
// additionalProperties, items, minItems, maxItems, allOf, anyOf, and the
// annotations it may ignore. A schema holding any other keyword is refused
// when the validator is made, so that no rule of the schema goes unchecked
// unnoticed.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "output_checks.h"

namespace hostelry::fuzz {

struct JsonValue {
  enum Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Null;
  bool boolean = false;
  double number = 0;
  bool integral = false;  // a number without fraction or exponent
  std::string text;       // a string's UTF-8, a number as written
  std::vector<JsonValue> items;  // an array's items, an object's member values
  std::vector<std::string> keys;  // an object's member names, in order

  const JsonValue* find(std::string_view key) const {
    for (size_t k = 0; k < keys.size(); ++k) {
      if (keys[k] == key) return &items[k];
    }
    return nullptr;
  }
  bool operator==(const JsonValue& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Null: return true;
      case Bool: return boolean == o.boolean;
      case Number: return number == o.number;
      case String: return text == o.text;
      case Array: return items == o.items;
      case Object: return keys == o.keys && items == o.items;
    }
    return false;
  }
};

namespace json_tree_detail {

inline void blanks(std::string_view s, size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
}

inline long hex4(std::string_view s, size_t& i) {
  const long v = std::strtol(std::string(s.substr(i, 4)).c_str(), nullptr, 16);
  i += 4;
  return v;
}

inline std::string string(std::string_view s, size_t& i) {
  std::string out;
  for (++i; s[i] != '"';) {
    if (s[i] != '\\') {
      out += s[i++];
      continue;
    }
    const char e = s[i + 1];
    i += 2;
    switch (e) {
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        long cp = hex4(s, i);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          i += 2;
          cp = 0x10000 + ((cp - 0xD800) << 10) + (hex4(s, i) - 0xDC00);
        }
        appendUtf8(out, static_cast<char32_t>(cp));
        break;
      }
      default: out += e; break;  // " \ /
    }
  }
  ++i;
  return out;
}

inline JsonValue value(std::string_view s, size_t& i) {
  JsonValue v;
  blanks(s, i);
  const char c = s[i];
  if (c == '{' || c == '[') {
    v.kind = c == '{' ? JsonValue::Object : JsonValue::Array;
    ++i;
    blanks(s, i);
    if (s[i] == (c == '{' ? '}' : ']')) return ++i, v;
    for (;;) {
      if (c == '{') {
        blanks(s, i);
        v.keys.push_back(string(s, i));
        blanks(s, i);
        ++i;  // the colon
        v.items.push_back(value(s, i));
      } else {
        v.items.push_back(value(s, i));
      }
      blanks(s, i);
      if (s[i++] != ',') return v;
    }
  }
  if (c == '"') {
    v.kind = JsonValue::String;
    v.text = string(s, i);
  } else if (c == 't' || c == 'f') {
    v.kind = JsonValue::Bool;
    v.boolean = c == 't';
    i += v.boolean ? 4 : 5;
  } else if (c == 'n') {
    i += 4;
  } else {
    v.kind = JsonValue::Number;
    const size_t start = i;
    while (i < s.size() && std::string_view("+-0123456789.eE").find(s[i]) != std::string_view::npos) ++i;
    v.text = std::string(s.substr(start, i - start));
    v.integral = v.text.find_first_of(".eE") == std::string::npos;
    v.number = std::strtod(v.text.c_str(), nullptr);
  }
  return v;
}

}  // namespace json_tree_detail

// The tree of a JSON text that JsonReader has passed.
inline JsonValue parseJsonTree(std::string_view text) {
  size_t i = 0;
  return json_tree_detail::value(text, i);
}

// Checks JSON values against a schema; validate() says what is wrong, or
// gives an empty text.
class SchemaValidator {
 public:
  explicit SchemaValidator(JsonValue schema) : schema_(std::move(schema)) { knowsEveryKeyword(schema_); }

  std::string validate(const JsonValue& v) const { return check(schema_, v, "$"); }

 private:
  static constexpr std::string_view kAnnotations[] = {"$schema", "$id", "$defs", "title", "description"};
  static constexpr std::string_view kKeywords[] = {
      "$ref",  "type",       "enum",       "const",      "pattern",    "minLength",            "maxLength",
      "minimum", "maximum",  "required",   "dependentRequired", "properties", "additionalProperties", "items", "minItems",
      "maxItems", "allOf",   "anyOf"};

  static void knowsEveryKeyword(const JsonValue& s) {
    if (s.kind != JsonValue::Object) return;
    for (size_t m = 0; m < s.keys.size(); ++m) {
      const std::string& key = s.keys[m];
      const JsonValue& value = s.items[m];
      bool known = false;
      for (std::string_view k : kAnnotations) known = known || key == k;
      for (std::string_view k : kKeywords) known = known || key == k;
      if (!known) finding("the schema uses \"" + key + "\", which the validator does not know");
      if (key == "properties" || key == "$defs") {
        for (const JsonValue& sub : value.items) knowsEveryKeyword(sub);
      } else if (key == "allOf" || key == "anyOf") {
        for (const JsonValue& sub : value.items) knowsEveryKeyword(sub);
      } else if (key == "items" || key == "additionalProperties") {
        knowsEveryKeyword(value);
      }
    }
  }

  const JsonValue& resolve(const std::string& ref) const {
    const std::string prefix = "#/$defs/";
    const JsonValue* defs = schema_.find("$defs");
    const JsonValue* target = ref.rfind(prefix, 0) == 0 && defs ? defs->find(ref.substr(prefix.size())) : nullptr;
    if (!target) finding("the schema's $ref " + ref + " leads nowhere");
    return *target;
  }

  static bool hasType(const JsonValue& v, const std::string& type) {
    if (type == "null") return v.kind == JsonValue::Null;
    if (type == "boolean") return v.kind == JsonValue::Bool;
    if (type == "number") return v.kind == JsonValue::Number;
    if (type == "integer") return v.kind == JsonValue::Number && v.integral;
    if (type == "string") return v.kind == JsonValue::String;
    if (type == "array") return v.kind == JsonValue::Array;
    if (type == "object") return v.kind == JsonValue::Object;
    finding("the schema names no type " + type);
  }

  static size_t characters(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
  }

  const std::regex& regexOf(const std::string& pattern) const {
    auto found = regexes_.find(pattern);
    if (found == regexes_.end())
      found = regexes_.emplace(pattern, std::make_unique<std::regex>(pattern, std::regex::ECMAScript)).first;
    return *found->second;
  }

  std::string check(const JsonValue& s, const JsonValue& v, const std::string& at) const {
    if (s.kind == JsonValue::Bool) return s.boolean ? "" : at + ": no value may stand here";
    for (size_t m = 0; m < s.keys.size(); ++m) {
      const std::string& key = s.keys[m];
      const JsonValue& rule = s.items[m];
      std::string wrong;
      if (key == "$ref") {
        wrong = check(resolve(rule.text), v, at);
      } else if (key == "type") {
        if (!hasType(v, rule.text)) wrong = at + ": not of type " + rule.text;
      } else if (key == "enum") {
        bool listed = false;
        for (const JsonValue& e : rule.items) listed = listed || e == v;
        if (!listed) wrong = at + ": not one of the values the schema lists";
      } else if (key == "const") {
        if (!(rule == v)) wrong = at + ": not the value the schema gives";
      } else if (key == "pattern") {
        if (v.kind == JsonValue::String && !std::regex_search(v.text, regexOf(rule.text)))
          wrong = at + ": \"" + v.text + "\" does not match " + rule.text;
      } else if (key == "minLength" || key == "maxLength") {
        const size_t n = v.kind == JsonValue::String ? characters(v.text) : 0;
        if (v.kind == JsonValue::String && (key == "minLength" ? n < rule.number : n > rule.number))
          wrong = at + ": " + std::to_string(n) + " characters, against " + key + " " + rule.text;
      } else if (key == "minimum" || key == "maximum") {
        if (v.kind == JsonValue::Number && (key == "minimum" ? v.number < rule.number : v.number > rule.number))
          wrong = at + ": " + v.text + " is outside " + key + " " + rule.text;
      } else if (key == "required") {
        for (const JsonValue& name : rule.items) {
          if (v.kind == JsonValue::Object && !v.find(name.text)) wrong = at + ": no member " + name.text;
        }
      } else if (key == "dependentRequired") {
        for (size_t d = 0; d < rule.keys.size() && v.kind == JsonValue::Object; ++d) {
          if (!v.find(rule.keys[d])) continue;
          for (const JsonValue& name : rule.items[d].items) {
            if (!v.find(name.text)) wrong = at + ": " + rule.keys[d] + " without " + name.text;
          }
        }
      } else if (key == "properties") {
        for (size_t k = 0; k < v.keys.size(); ++k) {
          if (const JsonValue* sub = rule.find(v.keys[k]); sub && wrong.empty())
            wrong = check(*sub, v.items[k], at + "." + v.keys[k]);
        }
      } else if (key == "additionalProperties") {
        const JsonValue* properties = s.find("properties");
        for (size_t k = 0; k < v.keys.size(); ++k) {
          if ((!properties || !properties->find(v.keys[k])) && wrong.empty())
            wrong = check(rule, v.items[k], at + "." + v.keys[k]);
        }
      } else if (key == "items") {
        for (size_t k = 0; v.kind == JsonValue::Array && k < v.items.size() && wrong.empty(); ++k)
          wrong = check(rule, v.items[k], at + "[" + std::to_string(k) + "]");
      } else if (key == "minItems" || key == "maxItems") {
        const size_t n = v.items.size();
        if (v.kind == JsonValue::Array && (key == "minItems" ? n < rule.number : n > rule.number))
          wrong = at + ": " + std::to_string(n) + " items, against " + key + " " + rule.text;
      } else if (key == "allOf") {
        for (const JsonValue& sub : rule.items) {
          if (wrong.empty()) wrong = check(sub, v, at);
        }
      } else if (key == "anyOf") {
        bool any = false;
        for (const JsonValue& sub : rule.items) any = any || check(sub, v, at).empty();
        if (!any) wrong = at + ": matches none of the schema's choices";
      }
      if (!wrong.empty()) return wrong;
    }
    return "";
  }

  JsonValue schema_;
  mutable std::map<std::string, std::unique_ptr<std::regex>> regexes_;
};

}  // namespace hostelry::fuzz

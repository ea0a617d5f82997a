// Checks of the bytes the program writes, for the fuzz targets of its
// outputs: strict UTF-8, no control character outside the few a format
// uses, and a strict JSON reader that gives back the strings of an object.
//
// Each check returns what is wrong, or an empty text when the bytes pass, so
// that a target can report the finding with the input that caused it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "base/cp437.h"

namespace hostelry::fuzz {

[[noreturn]] inline void finding(const std::string& what, std::string_view output = {}) {
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  if (!output.empty()) std::fprintf(stderr, "output: %.*s\n", static_cast<int>(output.size()), output.data());
  std::abort();
}

// Reads one UTF-8 character at s[i]: its code point, and i moved past it;
// -1 for a malformed sequence (overlong, surrogate, above U+10FFFF, cut off).
inline long readUtf8(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char first = byte(i);
  int length;
  long cp;
  long least;
  if (first < 0x80) {
    ++i;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    length = 2, cp = first & 0x1F, least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3, cp = first & 0x0F, least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4, cp = first & 0x07, least = 0x10000;
  } else {
    return -1;
  }
  if (i + static_cast<size_t>(length) > s.size()) return -1;
  for (int k = 1; k < length; ++k) {
    if ((byte(i + static_cast<size_t>(k)) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(i + static_cast<size_t>(k)) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  i += static_cast<size_t>(length);
  return cp;
}

// Valid UTF-8 whose only control characters (C0, DEL, C1) are the line feed
// and those in `allowed`.
inline std::string checkUtf8Text(std::string_view s, std::string_view allowed = "") {
  for (size_t i = 0; i < s.size();) {
    const size_t at = i;
    const long cp = readUtf8(s, i);
    if (cp < 0) return "malformed UTF-8 at byte " + std::to_string(at);
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F);
    if (control && cp != '\n' && allowed.find(static_cast<char>(cp)) == std::string_view::npos)
      return "control character " + std::to_string(cp) + " at byte " + std::to_string(at);
  }
  return "";
}

// A strict reader of JSON text (RFC 8259): one value, blanks around it. The
// string members of the top-level object are kept, decoded to UTF-8.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  // Reads the whole text; "" when it is one JSON value, else what is wrong.
  std::string read() {
    blanks();
    if (!value(0)) return error_.empty() ? "not JSON at byte " + std::to_string(i_) : error_;
    blanks();
    if (i_ != s_.size()) return "text after the value at byte " + std::to_string(i_);
    return "";
  }

  // The string members of the top-level object, by key.
  const std::map<std::string, std::string>& strings() const { return strings_; }

 private:
  static constexpr int kDeepest = 64;

  void blanks() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  bool hex4(long& v) {
    if (i_ + 4 > s_.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[i_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return false;
    }
    return true;
  }
  bool string(std::string& out) {
    if (i_ >= s_.size() || s_[i_] != '"') return false;
    ++i_;
    while (i_ < s_.size()) {
      const unsigned char c = static_cast<unsigned char>(s_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return fail("raw control byte in a string");
      if (c != '\\') {
        const size_t at = i_;
        if (readUtf8(s_, i_) < 0) return fail("malformed UTF-8 in a string");
        out.append(s_.substr(at, i_ - at));
        continue;
      }
      if (++i_ >= s_.size()) return false;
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
          long cp;
          if (!hex4(cp)) return fail("bad \\u escape");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            long low;
            if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("lone surrogate");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return fail("lone surrogate");
          }
          appendUtf8(out, static_cast<char32_t>(cp));
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("string not closed");
  }
  bool number() {
    const size_t start = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    const auto digit = [&] { return i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9'; };
    if (!digit()) return false;
    if (s_[i_] == '0') ++i_;
    else while (digit()) ++i_;
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (!digit()) return false;
      while (digit()) ++i_;
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!digit()) return false;
      while (digit()) ++i_;
    }
    return i_ > start;
  }
  bool value(int depth) {
    if (depth > kDeepest || i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') return object(depth);
    if (c == '[') {
      ++i_;
      blanks();
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      while (true) {
        blanks();
        if (!value(depth + 1)) return false;
        blanks();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        return false;
      }
    }
    if (c == '"') {
      std::string ignored;
      return string(ignored);
    }
    if (c == 't') return literal("true");
    if (c == 'f') return literal("false");
    if (c == 'n') return literal("null");
    return number();
  }
  bool object(int depth) {
    ++i_;
    blanks();
    if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
    while (true) {
      blanks();
      std::string key;
      if (!string(key)) return false;
      blanks();
      if (i_ >= s_.size() || s_[i_] != ':') return false;
      ++i_;
      blanks();
      if (depth == 0 && i_ < s_.size() && s_[i_] == '"') {
        std::string text;
        if (!string(text)) return false;
        if (!strings_.emplace(key, text).second) return fail("key " + key + " twice");
      } else if (!value(depth + 1)) {
        return false;
      }
      blanks();
      if (i_ < s_.size() && s_[i_] == ',') {
        ++i_;
        continue;
      }
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      return false;
    }
  }
  bool fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at byte " + std::to_string(i_);
    return false;
  }

  std::string_view s_;
  size_t i_ = 0;
  std::string error_;
  std::map<std::string, std::string> strings_;
};

}  // namespace hostelry::fuzz

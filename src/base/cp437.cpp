// The code page 437 glyph table and UTF-8 encoding.
#include "base/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace hostelry {

namespace {

constexpr std::array<char32_t, 256> kGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The glyph table the other way round: (code point, byte), sorted by code point.
constexpr auto kBytesByGlyph = [] {
  std::array<std::pair<char32_t, uint8_t>, 256> table{};
  for (size_t i = 0; i < 256; ++i) table[i] = {kGlyphs[i], static_cast<uint8_t>(i)};
  std::sort(table.begin(), table.end());
  return table;
}();

// Characters of typeset text that code page 437 lacks and that read as an
// ASCII character or two.
struct Fold {
  char32_t codePoint;
  const char* ascii;
};
constexpr Fold kFolds[] = {
    {0x2018, "'"},  {0x2019, "'"},  {0x201A, "'"},  {0x2032, "'"},   // quotes and prime
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x2033, "\""},  // double quotes and prime
    {0x2013, "-"},  {0x2014, "-"},  {0x2212, "-"},                   // en and em dash, minus
    {0x2026, "..."},                                                 // ellipsis
};

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) { return kGlyphs[byte]; }

char* writeUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

void appendUtf8(std::string& out, char32_t cp) {
  char bytes[kLongestUtf8];
  out.append(bytes, static_cast<size_t>(writeUtf8(bytes, cp) - bytes));
}

std::string cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) appendUtf8(out, kGlyphs[static_cast<uint8_t>(c)]);
  return out;
}

int unicodeToCp437(char32_t codePoint) {
  const auto at = std::lower_bound(kBytesByGlyph.begin(), kBytesByGlyph.end(), std::pair<char32_t, uint8_t>{codePoint, 0});
  if (at == kBytesByGlyph.end() || at->first != codePoint) return -1;
  return at->second;
}

Utf8Char decodeUtf8(std::string_view text) {
  if (text.empty()) return {0, 0};
  const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t cp;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
  return {cp, length};
}

namespace {

std::string hexDigits(unsigned long value, int width) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (; width > 0 || value > 0; --width, value >>= 4) text.insert(text.begin(), kDigits[value & 15]);
  return text;
}

}  // namespace

std::string utf8ToCp437WithFolds(std::string_view utf8, std::vector<std::string>* replaced) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    if (static_cast<uint8_t>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    const Utf8Char c = decodeUtf8(utf8.substr(i));
    if (c.length == 0) {
      out += '?';
      if (replaced != nullptr) replaced->push_back("byte 0x" + hexDigits(static_cast<uint8_t>(utf8[i]), 2));
      ++i;
      continue;
    }
    i += c.length;
    if (const int b = unicodeToCp437(c.codePoint); b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    const auto fold = std::find_if(std::begin(kFolds), std::end(kFolds),
                                   [&c](const Fold& f) { return f.codePoint == c.codePoint; });
    if (fold != std::end(kFolds)) {
      out += fold->ascii;
    } else {
      out += '?';
      if (replaced != nullptr) replaced->push_back("U+" + hexDigits(c.codePoint, 4));
    }
  }
  return out;
}

std::optional<std::string> utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Char c = decodeUtf8(utf8.substr(i));
    if (c.length == 0) return std::nullopt;
    const int byte = c.codePoint < 0x80 ? static_cast<int>(c.codePoint) : unicodeToCp437(c.codePoint);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
    i += c.length;
  }
  return out;
}

std::string terminalSafe(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char c = decodeUtf8(utf8);
    const bool control = c.length > 0 && (c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0));
    const size_t length = c.length > 0 ? c.length : 1;
    if (c.length == 0 || control) {
      for (size_t i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 15];
      }
    } else {
      out.append(utf8.substr(0, length));
    }
    utf8.remove_prefix(length);
  }
  return out;
}

}  // namespace hostelry

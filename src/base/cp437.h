// Code page 437, the character set of every text the program shows.
//
// Each byte of a text is one code page 437 character; this table gives the
// Unicode character of its glyph, as the PC text screen draws it: 1..31 and
// 127 as their pictures, 32..126 as ASCII, 128..255 as the accented letters,
// line drawing and symbols of the code page. NUL maps to U+0000; the screen
// shows it as a blank. Both the terminal backend and the exporters use it, so
// no byte of a text ever reaches an output as a control character; the floor
// plan reads its drawings, written as UTF-8, through it the other way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostelry {

// The Unicode code point of the glyph of a code page 437 byte.
char32_t cp437ToUnicode(uint8_t byte);

// The most bytes one code point takes in UTF-8.
constexpr size_t kLongestUtf8 = 4;

// Writes the UTF-8 encoding of a code point at out (room for kLongestUtf8
// bytes) and returns the byte after it: for loops that fill a buffer sized
// once.
char* writeUtf8(char* out, char32_t codePoint);

// Appends the UTF-8 encoding of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

// A code page 437 text as UTF-8, byte by byte through the glyph table.
std::string cp437ToUtf8(std::string_view text);

// The byte whose glyph is the code point, or -1 when code page 437 has none.
int unicodeToCp437(char32_t codePoint);

// A UTF-8 text as code page 437 bytes: ASCII as itself, every other
// character as the byte of its glyph. Nothing when the text is not UTF-8 or
// holds a character code page 437 has no glyph for.
std::optional<std::string> utf8ToCp437(std::string_view utf8);

// A UTF-8 text as code page 437: each character becomes the byte whose glyph
// it is ("é" 130, "→" 26); the typographic quotes, primes, dashes and the
// ellipsis fold to their ASCII forms (' " - ...); any other character, and
// each byte of a malformed sequence, becomes "?". ASCII bytes pass through
// unchanged. `replaced`, when given, gets each "?" made appended, in order,
// as the character's code point ("U+20AC") or, for a malformed sequence, the
// byte ("byte 0x80"): plain ASCII, whatever the text held.
std::string utf8ToCp437WithFolds(std::string_view utf8, std::vector<std::string>* replaced = nullptr);

// Decodes the UTF-8 sequence at the start of text: its code point and length
// in bytes; length 0 when the bytes there are no well-formed sequence
// (overlong forms, surrogates and values beyond U+10FFFF included).
struct Utf8Char {
  char32_t codePoint;
  size_t length;
};
Utf8Char decodeUtf8(std::string_view text);

// The text for a message line: each control character (C0, DEL, C1) and
// each byte of a malformed sequence as \xNN, the rest as it is, so that a
// path a user's system gave shows on a terminal without acting on it.
std::string terminalSafe(std::string_view utf8);

}  // namespace hostelry

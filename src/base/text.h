// Texts and numbers as the generators use them.
//
// A Text is a string of 8-bit code page 437 characters (NUL may occur
// inside); a MarkupText is a Text that may hold the display codes of the
// markup printers. Positions are 1-based, as in every table of the program.
// The helpers check their limits and end the program with "Illegal function
// call" when an argument lies outside them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hostelry {

using Text = std::string;
using MarkupText = std::string;

int textLength(const Text& s);
Text leftText(const Text& s, int n);
Text rightText(const Text& s, int n);
// Up to n characters from the 1-based position start; without n, the rest.
Text midText(const Text& s, int start, int n);
Text midText(const Text& s, int start);
Text trimLeft(const Text& s);
Text trimRight(const Text& s);
Text upperCase(const Text& s);
Text lowerCase(const Text& s);
int charCode(const Text& s);
Text charText(int code);

// Replaces in place min(n, length(s), length(t) - start + 1) characters of t
// from position start with the first characters of s; never changes t's length.
void overwriteAt(Text& t, int start, int n, const Text& s);

// A blank for zero and positive values, "-" for negative ones, then the digits.
Text numberText(long n);

// Greatest integer not above x.
int floorValue(double x);
// Nearest integer, halves to the even neighbour.
int toInteger(double x);

// A whole number from first to last written in decimal digits only (no sign,
// no blanks, at most ten digits), or nothing.
std::optional<int64_t> parseWholeNumber(const std::string& value, int64_t first, int64_t last);

// The words as a list in prose: "a, b or c" with lastJoin "or" (one word
// alone as it is, none as nothing).
std::string listOfWords(const std::vector<std::string>& words, std::string_view lastJoin);

}  // namespace hostelry

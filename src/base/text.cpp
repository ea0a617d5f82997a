// Text and number helpers with the limits of the program's text operations.
#include "base/text.h"

#include <cmath>

#include "base/failure.h"

namespace hostelry {

int textLength(const Text& s) { return static_cast<int>(s.size()); }

Text leftText(const Text& s, int n) {
  if (n < 0) failIllegalFunctionCall();
  return s.substr(0, static_cast<size_t>(n));
}

Text rightText(const Text& s, int n) {
  if (n < 0) failIllegalFunctionCall();
  if (static_cast<size_t>(n) >= s.size()) return s;
  return s.substr(s.size() - static_cast<size_t>(n));
}

Text midText(const Text& s, int start, int n) {
  if (start < 1 || n < 0) failIllegalFunctionCall();
  if (static_cast<size_t>(start) > s.size()) return "";
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n));
}

Text midText(const Text& s, int start) { return midText(s, start, textLength(s)); }

Text trimLeft(const Text& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

Text trimRight(const Text& s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

Text upperCase(const Text& s) {
  Text r = s;
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

Text lowerCase(const Text& s) {
  Text r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

int charCode(const Text& s) {
  if (s.empty()) failIllegalFunctionCall();
  return static_cast<unsigned char>(s[0]);
}

Text charText(int code) {
  if (code < 0 || code > 255) failIllegalFunctionCall();
  return Text(1, static_cast<char>(code));
}

void overwriteAt(Text& t, int start, int n, const Text& s) {
  if (start < 1 || start > textLength(t) || n < 0) failIllegalFunctionCall();
  int count = n;
  if (textLength(s) < count) count = textLength(s);
  if (textLength(t) - start + 1 < count) count = textLength(t) - start + 1;
  t.replace(static_cast<size_t>(start - 1), static_cast<size_t>(count), s, 0,
            static_cast<size_t>(count));
}

Text numberText(long n) {
  if (n < 0) return "-" + std::to_string(-n);
  return " " + std::to_string(n);
}

int floorValue(double x) { return static_cast<int>(std::floor(x)); }

int toInteger(double x) { return static_cast<int>(std::nearbyint(x)); }

std::optional<int64_t> parseWholeNumber(const std::string& value, int64_t first, int64_t last) {
  if (value.empty() || value.size() > 10) return std::nullopt;
  int64_t n = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < first || n > last) return std::nullopt;
  return n;
}

std::string listOfWords(const std::vector<std::string>& words, std::string_view lastJoin) {
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) out += i + 1 == words.size() ? " " + std::string(lastJoin) + " " : ", ";
    out += words[i];
  }
  return out;
}

}  // namespace hostelry

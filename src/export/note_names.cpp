// Note names: the inn's title, made a name every file system takes.
#include "export/note_names.h"

#include <array>
#include <string_view>

#include "base/cp437.h"
#include "inn/settings_table.h"

namespace hostelry {

namespace {

// Refused in a name by Windows (< > : " / \ | ? *) or macOS (:), or read by
// a vault's wiki links as their own syntax (# ^ [ ]).
constexpr std::string_view kUnsafeAscii = "<>:\"/\\|?*#^[]";

// Characters that are no part of a name's text: controls (C0, DEL, C1), the
// invisible format characters that reorder or hide text, line and paragraph
// separators, and the noncharacters U+FFFE and U+FFFF.
bool isInvisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || c == 0xFFFE ||
         c == 0xFFFF;
}

bool isUnsafe(char32_t c) { return isInvisible(c) || (c < 0x80 && kUnsafeAscii.find(static_cast<char>(c)) != std::string_view::npos); }

// The names Windows keeps for devices, with or without an extension.
constexpr std::array<std::string_view, 4> kDeviceNames = {"CON", "PRN", "AUX", "NUL"};
constexpr std::array<std::string_view, 2> kNumberedDevices = {"COM", "LPT"};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool equalsUpper(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (upper(text[i]) != word[i]) return false;
  return true;
}

// Whether a name's base is one Windows keeps for a device.
bool isDeviceName(std::string_view base) {
  for (std::string_view device : kDeviceNames)
    if (equalsUpper(base, device)) return true;
  for (std::string_view device : kNumberedDevices) {
    if (base.size() < 4 || !equalsUpper(base.substr(0, 3), device)) continue;
    const std::string_view digit = base.substr(3);
    if ((digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\u00b9" || digit == "\u00b2" ||
        digit == "\u00b3")
      return true;
  }
  return false;
}

// Where a device name ends when the name, up to its first dot and without
// the blanks before it, is one (CON, NUL, COM1, LPT9, COM¹ ...); else npos.
size_t deviceNameEnd(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  return isDeviceName(base) ? base.size() : std::string_view::npos;
}


// Leading blanks and dots, and trailing ones, cut.
std::string trimmedName(const std::string& name) {
  size_t start = 0;
  while (start < name.size() && (name[start] == ' ' || name[start] == '.')) ++start;
  size_t end = name.size();
  while (end > start && (name[end - 1] == ' ' || name[end - 1] == '.')) --end;
  return name.substr(start, end - start);
}

}  // namespace

std::string noteTitle(const InnDocument& d) {
  if (d.name && !d.name->empty()) return *d.name;
  std::string title = "Nameless inn";
  if (d.settings.localityOption != setting_values::kLocalityWords[0]) title += " of " + d.settings.locality;
  title += ", seed " + std::to_string(d.seed);
  if (d.index > 1) title += ", inn " + std::to_string(d.index);
  return title;
}

std::string safeFileName(const std::string& utf8) {
  std::string out;
  // A run of unsafe characters waits here until the next safe one shows
  // whether it stood between two words.
  bool pendingSeparator = false;
  std::string_view rest = utf8;
  while (!rest.empty()) {
    const Utf8Char c = decodeUtf8(rest);
    const size_t length = c.length > 0 ? c.length : 1;
    const char32_t cp = c.length > 0 ? c.codePoint : 0;
    rest.remove_prefix(length);
    if (cp == '"') {
      out += '\'';
      pendingSeparator = false;
      continue;
    }
    if (c.length == 0 || isUnsafe(cp)) {
      pendingSeparator = true;
      continue;
    }
    const bool blank = cp == ' ' || cp == 0xA0;
    if (blank) {
      pendingSeparator = false;
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    if (pendingSeparator && !out.empty() && out.back() != ' ') out += '-';
    pendingSeparator = false;
    appendUtf8(out, cp);
  }
  out = trimmedName(out);
  const size_t device = deviceNameEnd(out);
  if (device != std::string::npos) out.insert(device, "_");
  return out;
}

std::string noteStem(const InnDocument& d) {
  std::string stem = safeFileName(noteTitle(d));
  if (!stem.empty()) return stem;
  InnDocument nameless = d;
  nameless.name.reset();
  return safeFileName(noteTitle(nameless));
}

std::string noteAudience(ExportFormat format) { return format == ExportFormat::PlayersHandout ? " (players)" : ""; }

}  // namespace hostelry

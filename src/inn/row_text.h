// Texts made from table rows at compile time.
//
// A help text that lists the values of a setting ("Volokon     (Teutonic)")
// is made from the setting's rows, so that a value's facts stand in one
// place. The text is still a constant: its maker writes it twice, once to a
// counter for its length and once into an array of that length.
//
//   struct MyHelp {
//     template <class Out> static constexpr void make(Out& out) { out.put("Prime"); out.pad(4); }
//   };
//   inline constexpr std::string_view kMyHelp = madeText<MyHelp>();
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace hostelry {

// Counts what a maker writes.
struct TextCounter {
  size_t size = 0;
  constexpr void put(std::string_view text) { size += text.size(); }
  constexpr void pad(size_t blanks) { size += blanks; }
};

// Writes what a maker writes into an array of the counted length.
template <size_t N>
struct TextWriter {
  std::array<char, N> chars{};
  size_t size = 0;
  constexpr void put(std::string_view text) {
    for (char c : text) chars[size++] = c;
  }
  constexpr void pad(size_t blanks) {
    while (blanks-- > 0) chars[size++] = ' ';
  }
};

// The characters a maker writes: Maker is a class with a static template
// function make(Out&) that writes the text to any Out above.
template <class Maker>
constexpr size_t madeLength() {
  TextCounter counter;
  Maker::make(counter);
  return counter.size;
}

template <class Maker>
constexpr std::array<char, madeLength<Maker>()> madeChars() {
  TextWriter<madeLength<Maker>()> writer;
  Maker::make(writer);
  return writer.chars;
}

// One line of a help list: the name padded to a column, then the note in
// the help colour ("Volokon     #F(Teutonic)#Z"); lines after the first
// begin with a line break.
template <class Out>
constexpr void putHelpLine(Out& out, bool first, std::string_view name, size_t column, std::string_view note) {
  if (!first) out.put("^");
  out.put(name);
  out.pad(column > name.size() ? column - name.size() : 1);
  out.put("#F(");
  out.put(note);
  out.put(")#Z");
}

// One field of every row of a table, in the table's order: what the
// settings table and the data-file readers index by a setting's value.
template <const auto& Rows, auto Field>
inline constexpr auto kColumn = [] {
  std::array<std::string_view, std::size(Rows)> column{};
  for (size_t i = 0; i < column.size(); ++i) column[i] = Rows[i].*Field;
  return column;
}();

// The text a maker writes, as a constant that lives as long as the program.
template <class Maker>
inline constexpr std::array<char, madeLength<Maker>()> kMadeChars = madeChars<Maker>();

template <class Maker>
constexpr std::string_view madeText() {
  return std::string_view(kMadeChars<Maker>.data(), kMadeChars<Maker>.size());
}

}  // namespace hostelry

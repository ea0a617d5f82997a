// A column of 32-bit numbers held in about two bytes each.
//
// The checker keeps a few numbers for every field of a file (where it
// starts, its line, its text's length), and a file may hold tens of
// millions of tiny fields. Most such numbers lie close to the one a few rows
// before, or are small: each row holds its distance from the first number
// of its block of 256 rows (for a column that only grows) or the number
// itself, in 16 bits; the few that do not fit are kept whole, apart, and
// found by their row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hostelry {

class PackedColumn {
 public:
  // rising: every number is at least the one before it (positions, lines),
  // so each is held as its distance from its block's first.
  explicit PackedColumn(bool rising) : rising_(rising) {}

  void reserve(size_t n) {
    low_.reserve(n);
    if (rising_) bases_.reserve(n / kBlock + 1);
  }
  size_t size() const { return low_.size(); }

  void push(uint32_t value) {
    const size_t row = low_.size();
    if (rising_ && row % kBlock == 0) bases_.push_back(value);
    const uint32_t held = value - base(row);
    if (held < kWhole) {
      low_.push_back(static_cast<uint16_t>(held));
    } else {
      low_.push_back(kWhole);
      whole_.emplace_back(static_cast<uint32_t>(row), value);
    }
  }

  uint32_t operator[](size_t row) const {
    const uint16_t held = low_[row];
    if (held != kWhole) return base(row) + held;
    // Rows are pushed in order, so the whole numbers are sorted by row.
    const auto at = std::lower_bound(whole_.begin(), whole_.end(), row,
                                     [](const std::pair<uint32_t, uint32_t>& w, size_t r) { return w.first < r; });
    return at->second;
  }

 private:
  static constexpr size_t kBlock = 256;
  static constexpr uint16_t kWhole = 0xFFFF;  // the number is kept whole

  uint32_t base(size_t row) const { return rising_ ? bases_[row / kBlock] : 0; }

  bool rising_;
  std::vector<uint16_t> low_;
  std::vector<uint32_t> bases_;                       // a rising column's first number of each block
  std::vector<std::pair<uint32_t, uint32_t>> whole_;  // row, number: those that do not fit in 16 bits
};

}  // namespace hostelry

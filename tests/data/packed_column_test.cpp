// The packed column of numbers: every number read back as pushed, those
// that do not fit in 16 bits beside it included.
#include "data/packed_column.h"

#include <gtest/gtest.h>

#include <vector>

namespace hostelry {
namespace {

TEST(PackedColumn, ReadsBackEveryNumberAsPushed) {
  // A rising column: steps of 0 and 1, a jump past 16 bits inside a block
  // and the rows after it, blocks crossed; a plain one: numbers about the
  // 16-bit edge and one with the top bit set.
  std::vector<uint32_t> rising;
  uint32_t v = 7;
  for (uint32_t i = 0; i < 1000; ++i) {
    v += i % 3 == 0 ? 0 : 1;
    if (i == 300) v += 70000;
    if (i == 700) v += 65535;
    rising.push_back(v);
  }
  const std::vector<uint32_t> plain = {0, 1, 65534, 65535, 65536, (uint32_t{1} << 31) | 5, 3, 0xFFFFFFFF, 12};
  for (const auto& [isRising, values] : {std::pair{true, rising}, std::pair{false, plain}}) {
    PackedColumn column(isRising);
    column.reserve(values.size());
    for (uint32_t x : values) column.push(x);
    ASSERT_EQ(column.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(column[i], values[i]) << (isRising ? "rising" : "plain") << " row " << i;
  }
}

}  // namespace
}  // namespace hostelry

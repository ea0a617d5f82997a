// The shipped "Menu.txt": its layout as the food generator reads it, and
// entries that the reader keeps whole.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "data/data_file.h"

namespace hostelry {
namespace {

const std::string menuPath = std::string(HOSTELRY_SOURCE_DIR) + "/data/Menu.txt";

const std::array<std::string, 6> courseKeys = {"SPIRITS", "DRINK", "DESSERT",
                                               "MEAT",    "BREAD", "SOUP"};
const std::array<std::string, 3> classKeys = {"high class", "middle class", "low class"};

bool isKey(const std::string& field) {
  for (const auto& k : courseKeys)
    if (field == k) return true;
  for (const auto& k : classKeys)
    if (field == k) return true;
  return field == "END!";
}

// Every "#" is a colour code (A to O, or Z), and an entry that sets a colour
// restores it at its end, so the text after it keeps the caller's colour.
bool coloursAreRestored(const std::string& entry) {
  bool coloured = false;
  for (size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] != '#') continue;
    if (i + 1 == entry.size()) return false;
    const char code = entry[++i];
    if (code == 'Z')
      coloured = false;
    else if (code >= 'A' && code <= 'O')
      coloured = true;
    else
      return false;
  }
  return !coloured;
}

TEST(ShippedMenu, EveryCourseHasThreeClassListsWhoseCountsMatchTheirEntries) {
  DataFile file;
  file.open(menuPath);
  // Each key must be the very next field: the count of every list then
  // matches its entries exactly, and nothing stands between the lists.
  EXPECT_EQ(file.readLine(), courseKeys[0]);
  for (size_t c = 0; c < courseKeys.size(); ++c) {
    for (size_t k = 0; k < classKeys.size(); ++k) {
      SCOPED_TRACE(courseKeys[c] + " / " + classKeys[k]);
      EXPECT_EQ(file.readLine(), classKeys[k]);
      const int count = file.readInteger();
      EXPECT_GE(count, 10);
      for (int i = 0; i < count; ++i) {
        const Text entry = file.readLine();
        EXPECT_FALSE(entry.empty()) << "entry " << i + 1;
        EXPECT_FALSE(isKey(entry)) << entry;
        EXPECT_TRUE(coloursAreRestored(entry)) << entry;
      }
    }
    const Text next = file.readLine();
    EXPECT_EQ(next, c + 1 < courseKeys.size() ? courseKeys[c + 1] : std::string("END!"));
  }
}

TEST(ShippedMenu, LinesEndWithCarriageReturnAndLineFeed) {
  std::ifstream in(menuPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at byte " << i;
    }
    EXPECT_NE(bytes[i], '\x1a') << "Ctrl-Z at byte " << i;
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "END!\r\n");
}

}  // namespace
}  // namespace hostelry

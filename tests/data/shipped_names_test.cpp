// The shipped name file: every locality has its section, each count matches
// the names standing before the next key, and the bytes are CR LF text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "base/failure.h"
#include "data/data_file.h"
#include "inn/settings.h"

namespace hostelry {
namespace {

const std::string kShippedNames = std::string(HOSTELRY_SOURCE_DIR) + "/data/innname.txt";

bool isKey(const Text& field) {
  return field == "END!" ||
         std::find(localityNames.begin(), localityNames.end(), field) != localityNames.end();
}

TEST(ShippedNames, EverySectionIsCountedExactlyAndTheFileEndsWithEnd) {
  DataFile file;
  file.open(kShippedNames);
  std::set<Text> seen;
  for (Text key = file.readLine(); key != "END!";) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(isKey(key)) << "a section must open with a locality name";
    EXPECT_TRUE(seen.insert(key).second) << "section given twice";
    int count = file.readInteger();
    int names = 0;
    for (key = file.readLine(); !isKey(key); key = file.readLine()) {
      EXPECT_FALSE(key.empty());
      ++names;
    }
    EXPECT_EQ(names, count);
    EXPECT_GE(names, 30);
  }
  EXPECT_EQ(seen.size(), localityNames.size());
  EXPECT_THROW(file.readLine(), ProgramFailure) << "nothing may follow END!";
}

TEST(ShippedNames, EveryLocalitysSectionIsFoundFromTheStart) {
  for (std::string_view locality : localityNames) {
    SCOPED_TRACE(std::string(locality));
    DataFile file;
    file.open(kShippedNames);
    file.seekSection(Text(locality));
    EXPECT_GE(file.readInteger(), 30);
  }
}

TEST(ShippedNames, LinesEndWithCrLf) {
  std::ifstream in(kShippedNames, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_EQ(bytes[i - 1], '\r') << "lone LF at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_EQ(bytes[i + 1], '\n') << "lone CR at byte " << i;
    }
    EXPECT_NE(bytes[i], '\0');
    EXPECT_NE(bytes[i], '\x1a');
  }
}

}  // namespace
}  // namespace hostelry

// The digest of a data file's tables: the same for every way of writing the
// same fields, another for any change to one.
#include "data/data_digest.h"

#include <gtest/gtest.h>

#include "base/sha256.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using hostelry::testing::TempDir;

TEST(DataDigest, TheFieldsCountNotHowTheyAreWritten) {
  TempDir dir;
  const std::string fields = "Kaledia\n2\nThe Goat\nZum Gr\x81nen Baum\nEND!\n";  // as read: code page 437
  // Each field as its length, a colon and its bytes.
  const std::string expected = std::string(kDigestPrefix) + sha256Hex("7:Kaledia1:28:The Goat15:Zum Gr\x81nen Baum4:END!");
  struct Case { const char* name; std::string bytes; };
  for (const Case& c : {
           Case{"lf", fields},
           Case{"crlf", "Kaledia\r\n2\r\nThe Goat\r\nZum Gr\x81nen Baum\r\nEND!\r\n"},
           Case{"cr", "Kaledia\r2\rThe Goat\rZum Gr\x81nen Baum\rEND!\r"},
           Case{"utf8 with a mark", "\xEF\xBB\xBFKaledia\n2\nThe Goat\nZum Gr\xC3\xBCnen Baum\nEND!\n"},
           Case{"text after the end", fields + "notes of the author\n"},
           Case{"a comma ends a field", "Kaledia\n2\nThe Goat,Zum Gr\x81nen Baum\nEND!\n"},
       })
    EXPECT_EQ(dataFileDigest(dir.write(c.name, c.bytes)), expected) << c.name;

  for (const Case& c : {Case{"an entry", "Kaledia\n2\nThe Goat\nZum Gruenen Baum\nEND!\n"},
                        Case{"a count", "Kaledia\n1\nThe Goat\nZum Gr\x81nen Baum\nEND!\n"},
                        Case{"a quoted comma", "Kaledia\n2\n\"The Goat,Zum Gr\x81nen Baum\"\nEND!\n"}})
    EXPECT_NE(dataFileDigest(dir.write(c.name, c.bytes)), expected) << c.name;

  EXPECT_EQ(dataFileDigest(dir.file("missing")), "");
  // The digest of the version before, fields joined by line ends, is still
  // known, to recognise the recipes that name it.
  EXPECT_EQ(legacyDataFileDigest(dir.write("old", fields)), std::string(kDigestPrefix) + sha256Hex(fields));
  EXPECT_TRUE(isDataDigest(expected));
  EXPECT_TRUE(digestMatches(shortDigest(expected), expected));
  EXPECT_FALSE(digestMatches(shortDigest(expected), ""));
}

// A quoted field may hold a line end, so fields joined by line ends can give
// two different files the same bytes to hash.
TEST(DataDigest, FilesWhoseFieldsJoinAlikeStillDiffer) {
  TempDir dir;
  const std::string one = dir.write("one", "Kaledia\n2\n\"The Oak\nand Ivy\"\nThe Crown\nEND!\n");
  const std::string two = dir.write("two", "Kaledia\n2\nThe Oak\n\"and Ivy\nThe Crown\"\nEND!\n");
  EXPECT_EQ(legacyDataFileDigest(one), legacyDataFileDigest(two));
  EXPECT_NE(dataFileDigest(one), dataFileDigest(two));
}

}  // namespace
}  // namespace hostelry

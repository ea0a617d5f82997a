// The field reader: what it tells of each field, how it reads a count, and
// how it decides a file's encoding and where its text ends.
#include "data/field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostelry {
namespace {

using namespace std::string_literals;

TEST(FieldReader, TellsEachFieldsLineLineEndAndLead) {
  const FieldReader reader(" plain\r\n\t tabbed,next\r\"quoted\r\nfield\"  \nlast"s);
  struct Seen {
    std::string text;
    long line;
    LineEnd end;
    bool tab, quote;
  };
  std::vector<Seen> seen;
  reader.forEachField([&](std::string_view text, const FieldInfo& info) {
    seen.push_back({std::string(text), info.line, info.lineEnd, info.ledByTab, info.ledByQuote});
  });
  ASSERT_EQ(seen.size(), 5u);
  const Seen wanted[] = {{"plain", 1, LineEnd::CrLf, false, false},
                         {"tabbed", 2, LineEnd::None, true, false},
                         {"next", 2, LineEnd::Cr, false, false},
                         {"quoted\r\nfield", 3, LineEnd::Lf, false, true},
                         {"last", 5, LineEnd::None, false, false}};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].text, wanted[i].text) << i;
    EXPECT_EQ(seen[i].line, wanted[i].line) << i;
    EXPECT_EQ(seen[i].end, wanted[i].end) << i;
    EXPECT_EQ(seen[i].tab, wanted[i].tab) << i;
    EXPECT_EQ(seen[i].quote, wanted[i].quote) << i;
  }
}

TEST(FieldReader, PassesOverNulsBeforeAFieldAsBlanks) {
  // The quote after the NULs still opens a quoted field, so its comma is
  // part of the text, and a count after NULs is still a count.
  const FieldReader reader("\0\0 \"The Boar, Bristle\"\r\n\0 2\r\n\0\0"s);
  FieldCursor c = reader.start();
  Text scratch;
  std::string_view text;
  FieldInfo info;
  ASSERT_TRUE(reader.readField(c, scratch, text, &info));
  EXPECT_EQ(text, "The Boar, Bristle");
  EXPECT_TRUE(info.ledByQuote);
  const CountField count = reader.readCount(c);
  EXPECT_EQ(count.result, CountRead::Ok);
  EXPECT_EQ(count.value, 2);
  EXPECT_TRUE(reader.atEnd(c)) << "NULs alone at the end are no field";
}

TEST(FieldReader, ReadsACountUpToABlankAndTheRestAsTheNextField) {
  const FieldReader reader("2 3\r\n-0,x\r\n\t4\r\n"s);
  FieldCursor c = reader.start();
  CountField count = reader.readCount(c);
  EXPECT_EQ(count.result, CountRead::Ok);
  EXPECT_EQ(count.value, 2);
  Text scratch;
  std::string_view text;
  ASSERT_TRUE(reader.readField(c, scratch, text));
  EXPECT_EQ(text, "3");
  count = reader.readCount(c);
  EXPECT_EQ(count.result, CountRead::Ok);
  EXPECT_EQ(count.value, 0);
  ASSERT_TRUE(reader.readField(c, scratch, text));
  EXPECT_EQ(text, "x");
  EXPECT_EQ(reader.readCount(c).result, CountRead::NotCount) << "a tab is part of the count";
  EXPECT_EQ(reader.readCount(c).result, CountRead::End);
}

TEST(FieldReader, DecidesTheEncodingOnTheTextBeforeTheFirstCtrlZ) {
  struct Case {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"UTF-8", "Caf\xc3\xa9\r\n"s, TextEncoding::Utf8},
      {"a stray byte", "Caf\xc3\xa9 \xe9\r\n"s, TextEncoding::CodePage437},
      {"a stray byte after the Ctrl-Z", "Caf\xc3\xa9\r\n\x1a\xe9"s, TextEncoding::Utf8},
      {"UTF-8 only after the Ctrl-Z", "Caf\x82\r\n\x1a\xc3\xa9"s, TextEncoding::CodePage437},
      {"ending inside a sequence", "Caf\xc3\xa9 \xe2\x82"s, TextEncoding::CodePage437},
      {"a sequence cut by the Ctrl-Z", "Caf\xc3\xa9 \xe2\x82\x1a\xac"s, TextEncoding::CodePage437},
      {"ASCII only", "Cafe\r\n"s, TextEncoding::CodePage437},
      {"a byte-order mark", "\xef\xbb\xbf" "Caf\xe9"s, TextEncoding::Utf8},
      {"an overlong form", "Caf\xc0\xa9"s, TextEncoding::CodePage437},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldReader(c.bytes).encoding(), c.encoding) << c.what;
}

TEST(FieldReader, FindsACtrlZWhereverItStandsInPlainText) {
  // A long run of plain ASCII, the Ctrl-Z at every place in it.
  const std::string run(70, 'a');
  for (size_t at = 0; at <= run.size(); ++at) {
    std::string bytes = run;
    bytes.insert(at, 1, '\x1a');
    bytes += "\r\nmore\r\n";
    const FieldReader reader(bytes);
    EXPECT_EQ(reader.textEnd(), at);
    std::vector<std::string> fields;
    reader.forEachField([&](std::string_view text, const FieldInfo&) { fields.push_back(std::string(text)); });
    EXPECT_EQ(fields, at == 0 ? std::vector<std::string>{} : std::vector<std::string>{run.substr(0, at)}) << at;
  }
}

}  // namespace
}  // namespace hostelry

// The data-file reader: fields, line ends, counts, sections and counted
// lists, each read from a small byte-exact fixture written to a temp file.
#include "data/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/failure.h"
#include "support/scripted_random.h"
#include "support/temp_files.h"

namespace hostelry {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;
using testing::ScriptedRandom;
using testing::slot;
using testing::TempDir;

// The kind of the failure that f() throws; fails the test when it throws none.
template <typename F>
FailureKind failureOf(F f) {
  try {
    f();
  } catch (const ProgramFailure& failure) {
    return failure.kind();
  }
  ADD_FAILURE() << "no ProgramFailure thrown";
  return FailureKind::IllegalFunctionCall;
}

class DataFileTest : public ::testing::Test {
 protected:
  // Opens a file holding exactly these bytes.
  void openBytes(std::string_view bytes) { file.open(dir.write("data.txt", bytes)); }

  TempDir dir;
  DataFile file;
};

struct FieldCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> fields;  // every field of the file, in order
};

std::string longLine(size_t n) { return std::string(n, 'x'); }

// A CR as the last byte of one buffer fill and its LF as the first of the
// next; then an LF at the end of a fill and a CR after it at the start of
// the next (two line ends).
const std::string kBufferEdgeCrLf = longLine(65535) + "\r\nb\r\n";
const std::string kBufferEdgeLfCr = longLine(65535) + "\n\rb\r\n";
const std::string kLongField = "  " + longLine(1000) + "  \r\nz\r\n";
// A file whose only multi-byte sequence lies beyond the first buffer fill is
// UTF-8 all the same; one whose first fill is UTF-8 but that has a code page
// 437 byte further on is code page 437 throughout.
const std::string kUtf8AfterFirstFill = longLine(70000) + "\n\xc3\xa9\n";
const std::string kCp437AfterFirstFill = "\xc3\xa9\n" + longLine(70000) + "\n\x82\n";

const FieldCase kFieldCases[] = {
    {"CommaEndsAField", "a,b\r\nc\r\n"s, {"a", "b", "c"}},
    {"QuotedFieldKeepsCommaAndBlanks", "\" a, b \"\r\nc\r\n"s, {" a, b ", "c"}},
    {"QuotedFieldKeepsItsLineEndsAsTheyStand", "\"a\r\nb\rc\nd\"\r\ne\r\n"s, {"a\r\nb\rc\nd", "e"}},
    {"BlanksThenCommaAfterQuote", "\"a\"   ,b\r\n"s, {"a", "b"}},
    {"OtherCharacterAfterQuoteStartsNextField", "\"a\"x y\r\n"s, {"a", "x y"}},
    {"BlanksAroundFieldDropped", "   abc def   \r\n"s, {"abc def"}},
    {"LeadingTabsDroppedTrailingTabsKept", "\t \tabc\t\r\n"s, {"abc\t"}},
    {"EmptyLinesAreEmptyFields", "\r\n  \r\nx\r\n"s, {"", "", "x"}},
    {"TrailingCommaGivesEmptyField", "a,\r\nb\r\n"s, {"a", "", "b"}},
    {"CarriageReturnAloneEndsLine", "a\rb\r"s, {"a", "b"}},
    {"LastLineWithoutLineEnd", "a\r\nb"s, {"a", "b"}},
    {"LineFeedAloneEndsLine", "a\nb\nc\n"s, {"a", "b", "c"}},
    {"LineFeedThenCarriageReturnAreTwoLineEnds", "a\n\rb\r\nc\r\n"s, {"a", "", "b", "c"}},
    {"CommaAndCountLinesWithLineFeeds", "x,y\n  z  \n"s, {"x", "y", "z"}},
    {"CtrlZEndsTheFile", "a\r\nb\x1a\r\nc\r\n"s, {"a", "b"}},
    {"CtrlZInsideQuotesEndsTheFile", "\"a\x1a\"\r\nb\r\n"s, {"a"}},
    {"NulBytesDropped", "a\0b\r\n\0\r\n"s, {"ab", ""}},
    {"CodePage437BytesKept", "Caf\x82 \xa4\r\n"s, {"Caf\x82 \xa4"}},
    {"FieldLongerThan255ReadWhole", kLongField, {longLine(1000), "z"}},
    {"CrLfSplitAcrossBufferFills", kBufferEdgeCrLf, {longLine(65535), "b"}},
    {"LfCrSplitAcrossBufferFills", kBufferEdgeLfCr, {longLine(65535), "", "b"}},
    // UTF-8 files: each field converted to code page 437 after the field rules.
    {"Utf8LettersBecomeTheirCodePageBytes", "Caf\xc3\xa9 Noir\n\xe2\x95\x94\xe2\x95\x90\n"s,
     {"Caf\x82 Noir", "\xc9\xcd"}},
    {"Utf8ByteOrderMarkDropped", "\xef\xbb\xbfSPIRITS\r\nx\r\n"s, {"SPIRITS", "x"}},
    {"AfterAByteOrderMarkStrayBytesBecomeQuestionMarks", "\xef\xbb\xbf\xe9t\xe9\n"s, {"?t?"}},
    {"TypographicQuotesDashesAndEllipsisFold",
     "The Wanderer\xe2\x80\x99s Rest\n\xe2\x80\x9c" "A\xe2\x80\x9d \xe2\x80\x93 \xe2\x80\x94 \xe2\x80\xa6\n"s,
     {"The Wanderer's Rest", "\"A\" - - ..."}},
    {"FoldedQuotesNeverQuoteAField", "\xe2\x80\x9c" "a, b\xe2\x80\x9d\n"s, {"\"a", "b\""}},
    {"ArrowGlyphIsCtrlZInsideTheFieldAndEndsNothing", "a\xe2\x86\x92" "b\nc\n"s, {"a\x1a" "b", "c"}},
    {"NoBreakSpaceIsByte255AndNotTrimmed", "\xc2\xa0x\xc2\xa0 \n"s, {"\xffx\xff"}},
    {"CharacterWithoutAGlyphBecomesQuestionMark", "\xe2\x82\xac" "5 \xf0\x9f\x8d\xba\n"s, {"?5 ?"}},
    {"MalformedUtf8IsCodePage437", "Caf\xc3\xa9 \x82\r\n"s, {"Caf\xc3\xa9 \x82"}},
    {"OverlongUtf8IsCodePage437", "\xc0\xafx\r\n"s, {"\xc0\xafx"}},
    {"Utf8AfterTheFirstBufferFill", kUtf8AfterFirstFill, {longLine(70000), "\x82"}},
    {"CodePage437AfterTheFirstBufferFill", kCp437AfterFirstFill, {"\xc3\xa9", longLine(70000), "\x82"}},
};

TEST_F(DataFileTest, ReadsEveryFieldThenInputPastEndOfFile) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    openBytes(c.bytes);
    for (const std::string& expected : c.fields) EXPECT_EQ(file.readLine(), expected);
    EXPECT_EQ(failureOf([&] { file.readLine(); }), FailureKind::InputPastEndOfFile);
    file.close();
  }
}

struct CountCase {
  std::string_view bytes;
  int value;
  std::string next;  // the field read after the count
};

TEST_F(DataFileTest, ReadsCountsAndConsumesTheirLineEnd) {
  const CountCase cases[] = {
      {"3\r\nx\r\n"sv, 3, "x"},       {"  12  \r\nx\r\n"sv, 12, "x"},
      {"0\r\nx\r\n"sv, 0, "x"},       {"-0\r\nx\r\n"sv, 0, "x"},
      {"32767\r\nx\r\n"sv, 32767, "x"}, {"007\r\nx\r\n"sv, 7, "x"},
      {"3,x\r\n"sv, 3, "x"},          {"3 x\r\n"sv, 3, "x"},
      {"4\rx\r"sv, 4, "x"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string(c.bytes));
    openBytes(c.bytes);
    EXPECT_EQ(file.readInteger(), c.value);
    EXPECT_EQ(file.readLine(), c.next);
    file.close();
  }
}

TEST_F(DataFileTest, ACountThatIsNoCountIsADataFileError) {
  for (std::string_view bytes :
       {"abc\r\n"sv, "-3\r\n"sv, "40000\r\n"sv, "32768\r\n"sv, "99999999999999999999\r\n"sv,
        "3x\r\n"sv, "-\r\n"sv, "+3\r\n"sv, "\r\n"sv, "\"3\"\r\n"sv, "3.5\r\n"sv}) {
    SCOPED_TRACE(std::string(bytes));
    openBytes(bytes);
    EXPECT_EQ(failureOf([&] { file.readInteger(); }), FailureKind::DataFileError);
    file.close();
  }
  openBytes("   "sv);
  EXPECT_EQ(failureOf([&] { file.readInteger(); }), FailureKind::InputPastEndOfFile);
}

const std::string_view kSections =
    "No Locale\r\n"
    "2\r\n"
    "The Wanderer's Rest\r\n"
    "Kaledia\r\n"  // a name that looks like a later key still counts as one
    "  Volokon  \r\n"
    "1\r\n"
    "Zum Eisernen Krug\r\n"
    "kaledia\r\n"
    "1\r\n"
    "lower case\r\n"
    "Kaledia\r\n"
    "3\r\n"
    "The Bell\r\n"
    "\"The Rose, and Crown\"\r\n"
    "The Lamb\r\n"
    "END!\r\n"
    "Drekmir\r\n"
    "1\r\n"
    "Beyond the end\r\n"sv;

TEST_F(DataFileTest, SeekSectionFindsTheFirstExactKeyAndConsumesIt) {
  openBytes(kSections);
  file.seekSection("Volokon");  // blanks around the key line do not matter
  EXPECT_EQ(file.readInteger(), 1);
  EXPECT_EQ(file.readLine(), "Zum Eisernen Krug");
  file.seekSection("Kaledia");  // "kaledia" differs in case and is passed over
  EXPECT_EQ(file.readLine(), "3");
}

TEST_F(DataFileTest, SeekSectionIsCaseSensitiveAndForwardOnly) {
  openBytes(kSections);
  file.seekSection("Kaledia");  // the name line inside "No Locale" is met first
  EXPECT_EQ(file.readLine(), "Volokon");
  // "No Locale" lies behind the read position now: the search meets END!.
  EXPECT_EQ(failureOf([&] { file.seekSection("No Locale"); }), FailureKind::DataFileError);
}

TEST_F(DataFileTest, SeekSectionStopsAtEndMarker) {
  for (const char* key : {"Drekmir", "KALEDIA", "Greycloak", "Kaledia "}) {
    SCOPED_TRACE(key);
    openBytes(kSections);
    EXPECT_EQ(failureOf([&] { file.seekSection(key); }), FailureKind::DataFileError);
    file.close();
  }
}

TEST_F(DataFileTest, EndMarkerInsideAPassedListStopsTheSearch) {
  openBytes("A\r\n2\r\nx\r\nEND!\r\nB\r\n1\r\ny\r\nEND!\r\n"sv);
  EXPECT_EQ(failureOf([&] { file.seekSection("B"); }), FailureKind::DataFileError);
}

TEST_F(DataFileTest, MissingKeyWithoutEndMarkerIsInputPastEndOfFile) {
  openBytes("A\r\n1\r\nx\r\n"sv);
  EXPECT_EQ(failureOf([&] { file.seekSection("B"); }), FailureKind::InputPastEndOfFile);
}

TEST_F(DataFileTest, LineFeedFileFindsItsKeysAndCountsLines) {
  openBytes("Volokon\n1\nZum Krug\nKaledia\n1\nThe Bell\nEND!\n"sv);
  file.seekSection("Kaledia");
  EXPECT_EQ(file.lineNumber(), 5);
  ScriptedRandom random({slot(0, 1)});
  EXPECT_EQ(file.pickListItem(random), "The Bell");
}

TEST_F(DataFileTest, Utf8FileSeeksConvertedKeysAndDrawsConvertedEntries) {
  // A field that only matches the key once converted is no key: keys are
  // compared as the program sees the field.
  openBytes("\xef\xbb\xbf" "Kal\xc3\xa9" "dia\n1\nx\nKaledia\n2\nCaf\xc3\xa9\nThe Wanderer\xe2\x80\x99s Rest\nEND!\n"sv);
  EXPECT_EQ(file.encoding(), TextEncoding::Utf8);
  file.seekSection("Kal\x82" "dia");
  EXPECT_EQ(file.readLine(), "1");
  file.seekSection("Kaledia");
  ScriptedRandom random({slot(1, 2)});
  EXPECT_EQ(file.pickListItem(random), "The Wanderer's Rest");
  openBytes("Kaledia\r\n1\r\nCaf\x82\r\nEND!\r\n"sv);
  EXPECT_EQ(file.encoding(), TextEncoding::CodePage437);
}

TEST_F(DataFileTest, PickListItemDrawsOnceAndReturnsTheKthEntry) {
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    openBytes(kSections);
    file.seekSection("Kaledia");
    file.seekSection("Kaledia");
    ScriptedRandom random{slot(k, 3)};
    const char* expected[] = {"The Bell", "The Rose, and Crown", "The Lamb"};
    EXPECT_EQ(file.pickListItem(random), expected[k]);
    EXPECT_EQ(random.drawsLeft(), 0u);
    // The entries after it stay unread and the next search passes over them.
    EXPECT_EQ(failureOf([&] { file.seekSection("Drekmir"); }), FailureKind::DataFileError);
    file.close();
  }
}

TEST_F(DataFileTest, PickListItemWithCountOneOrZero) {
  for (double u : {0.0, 0.5, 0.999999}) {
    openBytes("1\r\nonly\r\nnext\r\n"sv);
    ScriptedRandom one{u};
    EXPECT_EQ(file.pickListItem(one), "only");
    file.close();
    // A count of 0 draws k = 1 all the same and returns the field after it.
    openBytes("0\r\nafter\r\nnext\r\n"sv);
    ScriptedRandom zero{u};
    EXPECT_EQ(file.pickListItem(zero), "after");
    EXPECT_EQ(zero.drawsLeft(), 0u);
    file.close();
  }
}

TEST_F(DataFileTest, ListShorterThanItsCountIsInputPastEndOfFile) {
  openBytes("5\r\na\r\nb\r\n"sv);
  ScriptedRandom random{slot(4, 5)};
  EXPECT_EQ(failureOf([&] { file.pickListItem(random); }), FailureKind::InputPastEndOfFile);
}

TEST_F(DataFileTest, ABadCountFailsBeforeAnyDraw) {
  openBytes("-3\r\na\r\n"sv);
  ScriptedRandom random{};
  EXPECT_EQ(failureOf([&] { file.pickListItem(random); }), FailureKind::DataFileError);
}

TEST_F(DataFileTest, MissingFileOrDirectoryIsFileNotFound) {
  EXPECT_EQ(failureOf([&] { file.open(dir.file("innname.txt")); }), FailureKind::FileNotFound);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(failureOf([&] { file.open(dir.path().string()); }), FailureKind::FileNotFound);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(DataFileTest, ANamedPipeOrADeviceIsFileNotFound) {
  // Neither may hang the program: opening a pipe with no writer would wait
  // for one, and /dev/zero would give NULs (which the reader drops) forever.
  const std::string pipe = dir.file("innname.txt");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(failureOf([&] { file.open(pipe); }), FailureKind::FileNotFound);
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(failureOf([&] { file.open("/dev/zero"); }), FailureKind::FileNotFound);
  EXPECT_FALSE(file.isOpen());
}

TEST_F(DataFileTest, OpeningAgainReadsFromTheStart) {
  openBytes("first\r\nsecond\r\nthird\r\n"sv);
  EXPECT_EQ(file.readLine(), "first");
  EXPECT_EQ(file.readLine(), "second");
  file.close();
  EXPECT_FALSE(file.isOpen());
  openBytes("first\r\nsecond\r\nthird\r\n"sv);
  EXPECT_EQ(file.readLine(), "first");
  // open() on an open file starts it over too.
  file.open(dir.file("data.txt"));
  EXPECT_EQ(file.readLine(), "first");
}

}  // namespace
}  // namespace hostelry

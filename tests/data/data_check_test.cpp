// The data-file checker over small broken files, one problem each, written
// byte for byte into a temporary directory; and over the shipped files.
#include "data/data_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "inn/settings.h"
#include "support/read_replay.h"

namespace hostelry {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string join(const Lines& lines, const std::string& end = "\r\n") {
  std::string out;
  for (const std::string& line : lines) out += line + end;
  return out;
}

// innname.txt with one name per locality: locality i has its key on line
// 3i + 1, its count on 3i + 2 and its name on 3i + 3; "END!" is on line 28.
// The section of `replaced` gets the lines `section` instead.
Lines innNames(const std::string& replaced = "", const Lines& section = {}) {
  Lines lines;
  for (std::string_view key : localityNames) {
    if (key == replaced) {
      lines.insert(lines.end(), section.begin(), section.end());
      continue;
    }
    lines.push_back(std::string(key));
    lines.push_back("1");
    lines.push_back("The " + std::string(key) + " Arms");
  }
  lines.push_back("END!");
  return lines;
}

// Menu.txt with one entry per class: course c (0..5) has its key on line
// 10c + 1, "high class" on 10c + 2, "middle class" on 10c + 5, "low class"
// on 10c + 8; "END!" is on line 61. `edit` may change a course's lines.
Lines courseLines(const std::string& course) {
  return {course, "high class", "1", "Fine " + course, "middle class", "1", "Good " + course,
          "low class", "1", "Plain " + course};
}
Lines menu(const std::vector<Lines>& courses) {
  Lines lines;
  for (const Lines& c : courses) lines.insert(lines.end(), c.begin(), c.end());
  lines.push_back("END!");
  return lines;
}
std::vector<Lines> courses() {
  std::vector<Lines> all;
  for (const char* c : {"SPIRITS", "DRINK", "DESSERT", "MEAT", "BREAD", "SOUP"}) all.push_back(courseLines(c));
  return all;
}

class DataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hostelry-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // A file with errors names the runs of the program's reads that stop
  // it, and each of them does stop the step there; a file without has none.
  void expectErrorsStopTheProgram(const std::string& what, const FileCheck& check) {
    ASSERT_TRUE(check.read) << what;
    EXPECT_EQ(check.hasErrors(), !check.failingReads.empty()) << what;
    for (const FailingRead& read : check.failingReads)
      EXPECT_EQ(testing::replayFailingRead(read, DataFiles(dir_.string())), testing::failureOf(read.stop))
          << what << ": the read stopping on line " << read.line << " does not stop the program";
  }

  fs::path dir_;
};

constexpr Severity E = Severity::Error;
constexpr Severity W = Severity::Warning;

struct Case {
  const char* what;
  bool menuFile;
  std::string bytes;
  long line;             // where the problem is reported
  const char* words;     // part of its message
  Severity severity;     // of that problem
  size_t problems;       // how many the file has in all
};

TEST_F(DataCheck, FindsEachProblemOnItsLine) {
  std::vector<Lines> drinkFirst = courses();
  std::swap(drinkFirst[0], drinkFirst[1]);
  std::vector<Lines> meatSwapped = courses();
  std::rotate(meatSwapped[3].begin() + 1, meatSwapped[3].begin() + 4, meatSwapped[3].begin() + 7);
  std::vector<Lines> breadNoLow = courses();
  breadNoLow[4].resize(7);
  std::vector<Lines> noSoup = courses();
  noSoup.pop_back();
  std::vector<Lines> spiritsCountTwo = courses();
  spiritsCountTwo[0][2] = "2";
  std::vector<Lines> soupLowAsEntry = courses();
  soupLowAsEntry[5][5] = "2";
  soupLowAsEntry[5].insert(soupLowAsEntry[5].begin() + 6, "low class");
  std::vector<Lines> spiritsTwice = courses();
  spiritsTwice.insert(spiritsTwice.begin(), {"SPIRITS", "high class", "1", "Fine", "low class", "1", "Plain"});
  std::vector<Lines> meatLowCountFour = courses();
  meatLowCountFour[3][8] = "4";
  std::vector<Lines> drinkLower = courses();
  drinkLower[1][0] = "Drink";
  const std::string longCodesWords = "\"" + std::string(60, 'x') + "\"... is shown as 6 lines, \"" +
                                     std::string(60, 'x') + "\"..., \"a\", \"b\", \"c\" and 2 more: \"^\" is a display code";
  std::vector<Lines> soupCodes = courses();
  soupCodes[5][3] = "Fine^`~SOUP";
  std::vector<Lines> soupCodeOnly = courses();
  soupCodeOnly[5][3] = "^";
  Lines noEnd = innNames();
  noEnd.pop_back();
  Lines noEndNoTarkhe = innNames("Tarkhe", {});
  noEndNoTarkhe.pop_back();
  Lines runsPastTheEnd = innNames("Drekmir", {"Drekmir", "5", "The Drekmir Arms"});
  runsPastTheEnd.pop_back();
  Lines zeroAtTheEnd = innNames("Drekmir", {"Drekmir", "0"});
  zeroAtTheEnd.pop_back();
  Lines lineAfterEnd = innNames();
  lineAfterEnd.push_back("The Late Arrival");

  const std::vector<Case> cases = {
      {"locality missing", false, join(innNames("Tarkhe", {})), 25, "no section \"Tarkhe\"", E, 1},
      {"locality in the wrong case", false, join(innNames("Kaledia", {"kaledia", "1", "The Lamb"})), 7,
       "did you mean \"Kaledia\"", W, 2},
      {"nine-letter locality in the wrong case", false, join(innNames("Greycloak", {"greycloak", "1", "The Lamb"})),
       10, "did you mean \"Greycloak\"", W, 2},
      {"count not a number", false, join(innNames("Volokon", {"Volokon", "x", "The Boar"})), 5,
       "must be a whole number from 0 to 32767", E, 1},
      {"count beyond 32767", false, join(innNames("Volokon", {"Volokon", "32768", "The Boar"})), 5,
       "must be a whole number from 0 to 32767", E, 1},
      // readInteger skips blanks but not a tab, and takes no quotes.
      {"count after a tab", false, join(innNames("Volokon", {"Volokon", "\t1", "The Boar"})), 5,
       "is \"1\" after a tab or in quotes", E, 1},
      {"count in quotes", false, join(innNames("Volokon", {"Volokon", "\"1\"", "The Boar"})), 5,
       "is \"1\" after a tab or in quotes", E, 1},
      {"count zero", false, join(innNames("Volokon", {"Volokon", "0", "The Boar"})), 5,
       "is 0: the program draws the line after it all the same", W, 1},
      {"count too large", false, join(innNames("Volokon", {"Volokon", "3", "The Boar"})), 5,
       "is 3, but only 1 entry follows before the key \"Kaledia\" on line 7", W, 1},
      {"count too small", false, join(innNames("Volokon", {"Volokon", "1", "The Boar", "The Swan"})), 5,
       "is 1, but 2 entries follow; the entries from line 7 on can never be drawn", W, 1},
      {"list past the end of the file", false, join(runsPastTheEnd), 26, "runs past the end of the file", E, 2},
      // The search for Kaledia stops at the entry and takes "The Swan" for its count.
      // A count of 0 draws one line all the same: here the end of the file.
      {"count of 0 as the file's last line", false, join(zeroAtTheEnd), 26, "runs past the end of the file", E, 3},
      {"entry equal to a later key", false,
       join(innNames("Volokon", {"Volokon", "3", "The Boar", "Kaledia", "The Swan"})), 7,
       "the entry \"Kaledia\" of section \"Volokon\" is the same as a section key: a search for that section "
       "stops here and reads the line after it as its count, which is no whole number",
       E, 1},
      // ... here it finds a count and a list to draw from.
      {"entry equal to a later key, then a count", false,
       join(innNames("Volokon", {"Volokon", "4", "The Boar", "Kaledia", "1", "The Swan"})), 7,
       "a search for that section stops here and reads this list as its own", W, 1},
      // The search for Volokon stops at its own section first.
      {"entry equal to an earlier key", false,
       join(innNames("Kaledia", {"Kaledia", "3", "The Boar", "Volokon", "The Swan"})), 10,
       "the entry \"Volokon\" of section \"Kaledia\" is the same as a section key; change the entry", W, 1},
      {"entry equal to END!", false, join(innNames("Volokon", {"Volokon", "2", "The Boar", "END!"})), 7,
       "\"END!\" stands before the end", W, 9},
      {"one line after END!", false, join(lineAfterEnd), 28,
       "\"END!\" stands before the end: the program stops reading here, so the lines after it (from line 29) are "
       "never read",
       W, 1},
      {"unknown key after a list", false,
       join(innNames("Drekmir", {"Drekmir", "1", "The Drekmir Arms", "Riverbend", "2", "The Ford", "The Mill"})), 28,
       "\"Riverbend\" is not a locality the program knows; its lines are read as entries of \"Drekmir\"", W, 1},
      {"unquoted comma", false, join(innNames("Volokon", {"Volokon", "1", "The Boar, Bristle"})), 6,
       "read as 2 separate fields, \"The Boar\" and \"Bristle\"", W, 2},
      {"colour code without a colour", false, join(innNames("Volokon", {"Volokon", "1", "The #1 Inn"})), 6,
       "\"#1\" is not a colour code", W, 1},
      {"colour code at the end", false, join(innNames("Volokon", {"Volokon", "1", "The Inn #"})), 6,
       "(a \"#\" at the end of the line)", W, 1},
      {"invisible colour", false, join(innNames("Volokon", {"Volokon", "1", "The #PHidden#Z Inn"})), 6,
       "\"#P\" makes the text after it black on the black screen", W, 1},
      // Display codes that change what an entry reads.
      {"grave accent for an apostrophe", false, join(innNames("Volokon", {"Volokon", "1", "The Dragon`s Lair"})), 6,
       "\"The Dragon`s Lair\" reads \"The Dragon Lair\": \"`\" is a display code, a pause in typed text: the "
       "program leaves it out with the character after it; for an apostrophe write \"'\"",
       W, 1},
      {"tilde", false, join(innNames("Volokon", {"Volokon", "1", "The Rest ~ Inn"})), 6,
       "\"The Rest ~ Inn\" reads \"The Rest  Inn\": \"~\" is a display code that the program leaves out", W, 1},
      {"caret", false, join(innNames("Volokon", {"Volokon", "1", "Rest^Inn"})), 6,
       "\"Rest^Inn\" is shown as 2 lines, \"Rest\" and \"Inn\": \"^\" is a display code that breaks the line", W,
       1},
      {"long entry with codes", false,
       join(innNames("Volokon", {"Volokon", "1", std::string(70, 'x') + "^a^b^c^d^e"})), 6,
       longCodesWords.c_str(), W, 1},
      {"name of codes only", false, join(innNames("Volokon", {"Volokon", "1", "~~~"})), 6,
       "\"~~~\" reads \"\": \"~\" is a display code that the program leaves out; on the screen it also keeps the "
       "line from ending after the text, so the text after it runs on; the program cannot show a tilde: write \"-\" "
       "instead, or leave it out; nothing of it is left to show, so an inn given this name has none",
       W, 1},
      // Two kinds of code, one warning each; the pause takes the "~" as its letter.
      {"two kinds of code", true, join(menu(soupCodes)), 54,
       "\"Fine^`~SOUP\" is shown as 2 lines, \"Fine\" and \"SOUP\": \"`\"", W, 2},
      {"dish of codes only", true, join(menu(soupCodeOnly)), 54,
       "nothing of it is left to show, so a dish drawn from it is shown as nothing", W, 1},
      {"character without a glyph", false,
       join(innNames("Volokon", {"Volokon", "1", "Caf\u00e9 \u20ac"}), "\n"), 6,
       "\"Caf\u00e9 ?\": 1 character has no code page 437 glyph and shows as \"?\" (U+20AC)", W, 1},
      {"empty entry", false, join(innNames("Volokon", {"Volokon", "2", "The Boar", ""})), 7,
       "an empty line inside the list of section \"Volokon\"", W, 1},
      {"no END! and nothing missing", false, join(noEnd), 27, "the file has no \"END!\" line", W, 1},
      {"no END! and a section missing", false, join(noEndNoTarkhe), 24,
       "without it, the search for a missing section runs off the end", E, 2},
      {"text after Ctrl-Z", false, join(innNames()) + "\x1a" + "Volokon\r\n", 29, "Ctrl-Z", W, 1},
      // The CR before the Ctrl-Z ends line 28 all the same.
      {"text after a Ctrl-Z after a CR", false, join(innNames(), "\r") + "\x1a" + "Volokon\r\n", 29, "Ctrl-Z", W, 1},
      {"characters listed", false, join(innNames("Volokon", {"Volokon", "1", "\u20ac \u2603 \U0001F600"}), "\n"), 6,
       "3 characters have no code page 437 glyph and show as \"?\" (U+20AC, U+2603 and U+1F600)", W, 1},
      // An editor that took the file for UTF-8 replaced its accents.
      {"replacement characters", false,
       join(innNames("Volokon", {"Volokon", "2", "Zum Gr\ufffdnen Baum", "Der Wei\ufffd\ufffde"}), "\n"), 6,
       "this file was probably code page 437 and an editor saved it as UTF-8, which replaced 3 characters; move it "
       "away and take a fresh copy with `hostelry --init-data`",
       W, 3},
      // One stray Latin-1 byte on line 10 makes the file code page 437.
      {"UTF-8 read as code page 437", false,
       join(innNames("Volokon", {"Volokon", "2", "Caf\u00e9 Cr\u00e8me", "Cr\xe9pe"})), 6,
       "line 7 has a byte that is not UTF-8, so the file is read as code page 437 and its 2 UTF-8 characters show "
       "garbled: save it as UTF-8",
       W, 1},
      // A code page 437 file read as Latin-1 and saved as UTF-8: the sharp s
      // (0xE1) became an a with an acute accent.
      {"code page 437 read as Latin-1", false,
       join(innNames("Volokon", {"Volokon", "2", "Der Wei\u00e1e Schwan", "Le Chapon Dor\u00e9"}), "\n"), 6,
       "read it as Latin-1 and saved it as UTF-8, which changed its 2 characters past ASCII (\"Der Wei\u00e1e "
       "Schwan\" was \"Der Wei\u00dfe Schwan\"); move it away",
       W, 1},
      // ... on a long line, the part about the first sign of it.
      {"code page 437 read as Latin-1 on a long line", false,
       join(innNames("Volokon", {"Volokon", "1", std::string(100, 'x') + " Der Wei\u00e1e Schwan " + std::string(100, 'y')}),
            "\n"),
       6,
       "(\"xxxxxxxxxxxx Der Wei\u00e1e Schwan yyyyyyyyyyyyyyyyyyyyyyyyyyyyy\" was \"xxxxxxxxxxxx Der Wei\u00dfe Schwan "
       "yyyyyyyyyyyyyyyyyyyyyyyyyyyyy\");",
       W, 1},
      // A stray quote takes the lines up to the next quote as one entry.
      {"stray quote closed later", false,
       join(innNames("Volokon", {"Volokon", "1", "\"The Boar", "Kaledia", "1", "The Lamb\""})), 6,
       "a double quote opens a field here and the next double quote closes it only on line 9, so the 4 lines from "
       "here are read as one entry; if the quote is stray, take it out, or close it on this line",
       W, 1},
      {"stray quote never closed", false, join(innNames("Volokon", {"Volokon", "1", "\"The Boar"})), 6,
       "no double quote closes it, so the rest of the file is read as one entry", W, 9},
      {"course missing", true, join(menu(noSoup)), 51, "no course \"SOUP\"", E, 1},
      {"courses out of order", true, join(menu(drinkFirst)), 1, "the course \"DRINK\" stands too early", E, 1},
      {"classes out of order", true, join(menu(meatSwapped)), 32,
       "in the course \"MEAT\", \"middle class\" stands too early", E, 1},
      {"class missing", true, join(menu(breadNoLow)), 41, "the course \"BREAD\" has no \"low class\" list", E, 1},
      // The food step's search for the low-class soup stops inside the middle-class list.
      {"class key as an entry", true, join(menu(soupLowAsEntry)), 57,
       "the entry \"low class\" of section \"middle class\" is the same as a section key: a search for that "
       "section stops here",
       E, 1},
      // A draw of the third or fourth meat takes "BREAD" or what follows it.
      {"menu count into the next course", true, join(menu(meatLowCountFour)), 39,
       "a draw that far takes the key \"BREAD\" on line 41 for a dish", E, 1},
      // A draw of the second spirit takes "middle class": the search for it goes on to DRINK's.
      {"menu count into the next class", true, join(menu(spiritsCountTwo)), 3,
       "only 1 entry follows before the key \"middle class\" on line 5; a draw that far takes the key", E, 1},
      {"course in the wrong case", true, join(menu(drinkLower)), 11, "did you mean \"DRINK\"", W, 2},
      // The search for "middle class" goes on to the full SPIRITS after it,
      // which every later search follows: nothing stops the program.
      {"class missing but found further on", true, join(menu(spiritsTwice)), 1,
       "the course \"SPIRITS\" has no \"middle class\" list: the food step would read the next one in the file "
       "instead; but no setting or draw of the program reads this, so it never stops there",
       W, 1},
  };
  for (const Case& c : cases) {
    const std::string path = write(c.menuFile ? "Menu.txt" : "innname.txt", c.bytes);
    const std::vector<DataProblem> problems = c.menuFile ? checkMenuFile(path) : checkInnNameFile(path);
    std::string all;
    for (const DataProblem& p : problems) all += problemText(p) + "\n";
    EXPECT_EQ(problems.size(), c.problems) << c.what << "\n" << all;
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const DataProblem& p) {
      return p.line == c.line && p.message.find(c.words) != std::string::npos && p.severity == c.severity;
    });
    EXPECT_TRUE(found) << c.what << ": expected line " << c.line << ": " << c.words << "\n" << all;
    expectErrorsStopTheProgram(c.what, c.menuFile ? inspectMenuFile(path) : inspectInnNameFile(path));
  }
}

TEST_F(DataCheck, AgreesWithTheReaderOnHowACountIsRead) {
  // The count is read up to a blank: "2 3" is the count 2, and "3" its first
  // entry. A tab or a quote before a count makes it none.
  struct Agreement {
    const char* what;
    Lines volokon;
    bool error;
  };
  const Agreement cases[] = {
      {"a count and an entry on one line", {"Volokon", "2 3", "The Boar"}, false},
      {"a count followed by a comma", {"Volokon", "1,The Boar"}, false},
      {"a count with blanks around it", {"Volokon", "  1  ", "The Boar"}, false},
      {"a count led by a tab", {"Volokon", "\t1", "The Boar"}, true},
      {"a count in quotes", {"Volokon", "\"1\"", "The Boar"}, true},
      {"a count beyond the largest", {"Volokon", "32768", "The Boar"}, true},
      {"a count that runs past the end", {"Volokon", "9", "The Boar"}, true},
  };
  for (const Agreement& c : cases) {
    Lines lines = innNames("Volokon", c.volokon);
    if (std::string(c.what).find("past the end") != std::string::npos) {
      // The list is the file's last, without "END!": nothing but its one
      // entry follows.
      lines = innNames("Volokon", {});
      lines.pop_back();
      lines.insert(lines.end(), c.volokon.begin(), c.volokon.end());
    }
    const FileCheck check = inspectInnNameFile(write("innname.txt", join(lines)));
    std::string all;
    for (const DataProblem& p : check.problems) all += problemText(p) + "\n";
    EXPECT_EQ(check.hasErrors(), c.error) << c.what << "\n" << all;
    expectErrorsStopTheProgram(c.what, check);
    if (c.error) continue;
    // Every draw of every locality rolls.
    for (int locality = 0; locality < static_cast<int>(localityNames.size()); ++locality)
      for (double u : {0.0, 0.5, 0.999}) {
        FailingRead read;
        read.locality = locality;
        read.choices.push_back({ReadChoice::Kind::Entry, static_cast<int>(u * 2) + 1, 2});
        EXPECT_EQ(testing::replayFailingRead(read, DataFiles(dir_.string())), std::nullopt)
            << c.what << ": locality " << locality << ", draw " << u;
      }
  }
}

TEST_F(DataCheck, TakesLatin1LettersAsWrittenWhenNothingShowsACodePage437File) {
  // Accents as UTF-8 writes them: an "\u00e1" after a consonant, "\u00df"
  // and the other Latin-1 letters stand for themselves.
  const FileCheck check = inspectInnNameFile(write(
      "innname.txt", join(innNames("Volokon", {"Volokon", "3", "M\u00e1s All\u00e1", "An Capall B\u00e1n",
                                                "Zum Wei\u00dfen Caf\u00e9"}),
                          "\n")));
  EXPECT_EQ(check.summary(), check.path + ": ok (UTF-8, LF line ends)");
}

TEST_F(DataCheck, NamesAUtf16FileAndHowToConvertIt) {
  // Each file UTF-16 text of the good name file: with the byte-order mark
  // or without, in either byte order.
  std::string little, big;
  for (char c : join(innNames())) {
    little += {c, '\0'};
    big += {'\0', c};
  }
  const struct {
    const char* what;
    std::string bytes;
    const char* words;
    const char* summary;
  } cases[] = {
      {"with a mark", "\xFF\xFE" + little, "is UTF-16 (little-endian), which the program does not read", "UTF-16LE"},
      {"little-endian", little, "convert it with `iconv -f UTF-16LE -t UTF-8`", "UTF-16LE"},
      {"big-endian", big, "is UTF-16 (big-endian)", "UTF-16BE"},
  };
  for (const auto& c : cases) {
    const FileCheck check = inspectInnNameFile(write("innname.txt", c.bytes));
    ASSERT_FALSE(check.problems.empty()) << c.what;
    EXPECT_EQ(check.problems[0].line, 0) << c.what;
    EXPECT_NE(check.problems[0].message.find(c.words), std::string::npos) << c.what << ": " << check.problems[0].message;
    EXPECT_NE(check.summary().find(std::string("(") + c.summary + ", read as code page 437"), std::string::npos)
        << c.what << ": " << check.summary();
  }
  // Text with a few NULs is no UTF-16.
  const FileCheck plain = inspectInnNameFile(write("innname.txt", "\0\0" + join(innNames())));
  EXPECT_EQ(plain.summary(), plain.path + ": ok (code page 437, CR LF line ends)");
}

TEST_F(DataCheck, NamesTheRightFieldsAndLinesPastLongEntriesAndManyLines) {
  // An entry of 70 000 characters, then a quoted one over 70 000 lines: the
  // fields after them are told apart and on the lines they stand on.
  const std::string longName(70000, 'x');
  std::string quoted = "\"The Long";
  for (int i = 0; i < 70000; ++i) quoted += "\r\n";
  quoted += "Night\"";
  const FileCheck check = inspectInnNameFile(write(
      "innname.txt",
      join(innNames("Volokon", {"Volokon", "4", longName, quoted, "", "The #1 Inn"}))));
  std::vector<std::pair<long, std::string>> seen;
  for (const DataProblem& p : check.problems) seen.emplace_back(p.line, p.message.substr(0, 40));
  ASSERT_EQ(check.problems.size(), 3u) << ::testing::PrintToString(seen);
  EXPECT_EQ(check.problems[0].line, 7);  // the quote that opens there
  EXPECT_EQ(check.problems[1].line, 70008);
  EXPECT_NE(check.problems[1].message.find("an empty line inside the list"), std::string::npos);
  EXPECT_EQ(check.problems[2].line, 70009);
  EXPECT_NE(check.problems[2].message.find("\"#1\" is not a colour code"), std::string::npos);
}

TEST_F(DataCheck, ACrAtTheVeryEndIsALineEnd) {
  std::string bytes = join(innNames());
  bytes.pop_back();  // "END!" then a CR alone
  const FileCheck check = inspectInnNameFile(write("innname.txt", bytes));
  EXPECT_EQ(check.lineEnds, "mixed line ends (27 CR LF, 1 CR)");
}

TEST_F(DataCheck, QuotesTheFilesTextAsGlyphsNeverAsControlBytes) {
  // An entry split at a comma, holding an OSC title sequence, BEL, the 8-bit
  // CSI and a code page 437 letter: the report shows their glyphs.
  const std::string path = write(
      "innname.txt", join(innNames("Kaledia", {"Kaledia", "1", "The \x1b]0;x\x07 Bell, cr\x8Ame\x9B"})));
  const std::vector<DataProblem> problems = checkInnNameFile(path);
  ASSERT_FALSE(problems.empty());
  std::string all;
  for (const DataProblem& p : problems) all += problemText(p) + "\n";
  EXPECT_NE(all.find("\"The \u2190]0;x\u2022 Bell\""), std::string::npos) << all;
  EXPECT_NE(all.find("\"cr\u00e8me\u00a2\""), std::string::npos) << all;
  for (unsigned char c : all) EXPECT_TRUE(c >= 0x20 || c == '\n') << "control byte " << int(c) << " in: " << all;
}

TEST_F(DataCheck, ANamedPipeInTheFilesPlaceIsReportedWithoutWaiting) {
  const std::string pipe = (dir_ / "innname.txt").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<DataProblem> problems = checkInnNameFile(pipe);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problemText(problems[0]), pipe + ": error: is not a regular file");
}

TEST_F(DataCheck, WellFormedFilesPassAndSayHowTheyAreWritten) {
  struct Good { const char* what; bool menuFile; std::string bytes; const char* written; };
  for (const Good& g : {
           Good{"one name per locality", false, join(innNames()), "(code page 437, CR LF line ends)"},
           Good{"a quoted comma and colour codes", false,
                join(innNames("Volokon", {"  Volokon  ", "2", "\"The Boar, Bristle\"", "The #LRed#Z Lion"})),
                "(code page 437, CR LF line ends)"},
           Good{"blank lines between sections", false, join(innNames("Volokon", {"Volokon", "1", "The Boar", ""})),
                "(code page 437, CR LF line ends)"},
           Good{"line feeds and UTF-8", false,
                join(innNames("Volokon", {"Volokon", "2", "Caf\u00e9 Noir", "The Wanderer\u2019s Rest"}), "\n"),
                "(UTF-8, LF line ends)"},
           Good{"a byte-order mark and carriage returns alone", false, "\xef\xbb\xbf" + join(innNames(), "\r"),
                "(UTF-8, CR line ends)"},
           Good{"a full menu", true, join(menu(courses())), "(code page 437, CR LF line ends)"},
       }) {
    const std::string path = write(g.menuFile ? "Menu.txt" : "innname.txt", g.bytes);
    const FileCheck check = g.menuFile ? inspectMenuFile(path) : inspectInnNameFile(path);
    std::string all;
    for (const DataProblem& p : check.problems) all += problemText(p) + "\n";
    EXPECT_TRUE(check.problems.empty()) << g.what << "\n" << all;
    EXPECT_EQ(check.summary(), path + ": ok " + g.written) << g.what;
  }
  const std::string mixed = write("innname.txt", "Volokon\r\n1\nThe Boar\r" + join(innNames("Volokon", {})));
  EXPECT_EQ(inspectInnNameFile(mixed).summary(), mixed + ": ok (code page 437, mixed line ends (26 CR LF, 1 CR, 1 LF))");
}

// "#P" to "#_", the blinking colours, are colour codes like "#@" to "#O".
TEST_F(DataCheck, BlinkingColourCodesAreColourCodes) {
  Lines names;
  for (char letter = 'P'; letter <= '_'; ++letter) names.push_back(std::string("The #") + letter + "Blinking#Z Boar");
  const std::string path =
      write("innname.txt", join(innNames("Volokon", [&] {
                                  Lines section{"Volokon", std::to_string(names.size())};
                                  section.insert(section.end(), names.begin(), names.end());
                                  return section;
                                }())));
  for (const DataProblem& p : checkInnNameFile(path))
    EXPECT_EQ(p.message.find("not a colour code"), std::string::npos) << problemText(p);
}

TEST_F(DataCheck, MissingFilesAreErrorsThatSayWhereTheyWereLookedFor) {
  const std::vector<FileCheck> inOne = checkDataFiles(DataFiles{dir_.string()});
  ASSERT_EQ(inOne.size(), 2u);
  EXPECT_TRUE(hasErrors(inOne));
  EXPECT_EQ(checkReportLines(inOne),
            (std::vector<std::string>{
                (dir_ / "innname.txt").string() + ": error: cannot be opened: No such file or directory",
                (dir_ / "innname.txt").string() + ": 1 error",
                (dir_ / "Menu.txt").string() + ": error: cannot be opened: No such file or directory",
                (dir_ / "Menu.txt").string() + ": 1 error"}));
  // On a search path the files are found file by file; one found nowhere
  // names every place looked in.
  const fs::path other = dir_ / "other";
  fs::create_directories(other);
  std::ofstream(other / "Menu.txt", std::ios::binary) << join(menu(courses()));
  const DataFiles path({{dir_.string(), DataOrigin::CurrentDirectory}, {other.string(), DataOrigin::InstallPrefix}});
  const std::vector<std::string> lines = checkReportLines(checkDataFiles(path));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "innname.txt: error: not found; looked for " + (dir_ / "innname.txt").string() + ", " +
                           (other / "innname.txt").string(),
                       "innname.txt: 1 error",
                       (other / "Menu.txt").string() + ": ok (code page 437, CR LF line ends)"}));
  EXPECT_EQ(problemText(DataProblem{"Menu.txt", 12, "the count is 0", Severity::Warning}),
            "Menu.txt:12: warning: the count is 0");
}

TEST(ShippedData, PassesTheChecker) {
  const DataFiles shipped{std::string(HOSTELRY_SOURCE_DIR) + "/data"};
  if (!fs::exists(shipped.innNames()) || !fs::exists(shipped.menu()))
    GTEST_SKIP() << "the shipped data files are not there yet";
  std::string all;
  for (const DataProblem& p : allProblems(checkDataFiles(shipped))) all += problemText(p) + "\n";
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace hostelry

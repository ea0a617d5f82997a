// The document of an inn against the screen: every field holds what the
// screen's printer shows for the same markup, over many rolled inns of every
// class, size, time and establishment style.
#include <gtest/gtest.h>

#include <set>

#include "app/inn_state.h"
#include "base/cp437.h"
#include "base/part_colours.h"
#include "export/export_document.h"
#include "inn/menu_courses.h"
#include "screen/markup.h"

namespace hostelry {
namespace {

DataFiles shippedData() { return DataFiles{std::string(HOSTELRY_SOURCE_DIR) + "/data"}; }

struct Glyph {
  uint8_t character;
  int colour;
  bool operator==(const Glyph&) const = default;
};

// What the printer draws of a text from the top left of a blank console:
// its rows as they stand, or nothing when the text ran off the screen.
struct Shown {
  std::vector<std::vector<Glyph>> rows;  // every cell, blanks included, of each row written
  bool fits = false;
};

Shown printed(const MarkupText& text, int baseColour) {
  Console console;
  console.setTextMode();
  MarkupState state;
  state.baseColour = static_cast<int16_t>(baseColour);
  MarkupPrinter printer(console, state);
  console.locate(1, 1);
  printer.printMarkup(text);
  Shown shown;
  shown.fits = printer.lowestRowWritten() < Console::kScrollRows - 1;
  for (int r = 1; r <= printer.lowestRowWritten() && r <= Console::kRows; ++r) {
    std::vector<Glyph> row;
    for (int c = 1; c <= Console::kColumns; ++c) {
      const Cell& cell = console.cell(r, c);
      row.push_back(Glyph{cell.character == 0 ? uint8_t{' '} : cell.character, cell.foreground});
    }
    shown.rows.push_back(row);
  }
  return shown;
}

// The glyphs that are not blanks, in reading order, with their colours.
std::vector<Glyph> inked(const std::vector<std::vector<Glyph>>& rows) {
  std::vector<Glyph> out;
  for (const auto& row : rows)
    for (const Glyph& g : row)
      if (g.character != ' ') out.push_back(g);
  return out;
}

std::vector<Glyph> inked(const std::vector<DocumentParagraph>& paragraphs) {
  std::vector<Glyph> out;
  for (const DocumentParagraph& p : paragraphs)
    for (const StyledChar& c : styledLine(p))
      if (c.glyph != U' ') out.push_back(Glyph{static_cast<uint8_t>(unicodeToCp437(c.glyph)), c.colour});
  return out;
}

std::string rowText(const std::vector<Glyph>& row) {
  std::string cp437;
  for (const Glyph& g : row) cp437 += static_cast<char>(g.character);
  const size_t end = cp437.find_last_not_of(' ');
  return cp437ToUtf8(end == std::string::npos ? std::string() : cp437.substr(0, end + 1));
}

TEST(InnDocument, AgreesWithTheScreenOverManyInns) {
  std::set<int> styles;
  std::set<int> grades;
  int comparedSections = 0;
  int namelessInns = 0;
  uint32_t seed = 1;
  for (int innClass = 1; innClass <= 3; ++innClass)
    for (int innSize = 1; innSize <= 4; ++innSize)
      for (int timeOfDay = 1; timeOfDay <= 7; ++timeOfDay)
        for (int n = 0; n < 3; ++n, ++seed) {
          SeededRandom random(seed * 7919u);
          SettingOverrides overrides;
          overrides.innClass = static_cast<int16_t>(innClass);
          overrides.innSize = static_cast<int16_t>(innSize);
          overrides.timeOfDay = static_cast<int16_t>(timeOfDay);
          overrides.locality = static_cast<int16_t>(seed % 9);
          InnState program(random, shippedData(), overrides);
          program.startUp();
          const Inn& inn = program.inn();
          const InnDocument d = innDocument(program.recipe(), 1, program.settings(), inn);
          const std::string where = "seed " + std::to_string(seed * 7919u) + " class " + std::to_string(innClass) +
                                    " size " + std::to_string(innSize) + " time " + std::to_string(timeOfDay);
          styles.insert(inn.establishmentStyle);
          grades.insert(d.menuGrade);

          // The title: what the menu's title row shows; the name appears in
          // the entrance, and only a nameless inn has none.
          EXPECT_EQ(inked(printed(inn.text.innName, kTitleColour).rows), inked(d.titleLines)) << where;
          if (d.name) {
            EXPECT_NE(d.sections[0].paragraphs.at(0).text().find(*d.name), std::string::npos) << where;
          } else {
            ++namelessInns;
            EXPECT_EQ(d.title.rfind("(This ", 0), 0u) << where;
          }

          // The prose sections: the same glyphs in the same colours, and each
          // paragraph starts a row of its own.
          const InnText& t = inn.text;
          const std::array<MarkupText, 5> texts = {t.entranceText + t.patronsText + t.greetingText, t.layoutText,
                                                   t.foodText, t.lodgingText, t.gossipText};
          for (size_t s = 0; s < 5; ++s) {
            const DocumentSection& section = d.sections[s];
            const Shown shown = printed(texts[s], kPaneColour);
            for (const DocumentParagraph& p : section.paragraphs)
              for (const char c : p.text()) ASSERT_EQ(std::string("^~`#").find(c), std::string::npos) << where;
            if (!shown.fits) continue;
            ++comparedSections;
            EXPECT_EQ(inked(shown.rows), inked(section.paragraphs)) << where << " " << section.heading;
            if (section.isPicture) {
              // Line for line: the legend row, then the plan's rows.
              ASSERT_GE(shown.rows.size(), d.plan.rows.size() + 1) << where;
              for (size_t r = d.plan.rows.size() + 1; r < shown.rows.size(); ++r)
                EXPECT_EQ(rowText(shown.rows[r]), "") << where;
              EXPECT_EQ(rowText(shown.rows[0]), d.plan.legend) << where;
              for (size_t r = 0; r < d.plan.rows.size(); ++r)
                EXPECT_EQ(rowText(shown.rows[r + 1]), d.plan.rows[r]) << where << " row " << r;
              continue;
            }
            std::set<std::string> rowStarts;
            for (const auto& row : shown.rows) {
              const std::string text = rowText(row);
              rowStarts.insert(text.substr(0, text.find_first_not_of(' ') == std::string::npos
                                                    ? 0
                                                    : std::min(text.size(), text.find_first_not_of(' ') + 12)));
            }
            for (const DocumentParagraph& p : section.paragraphs) {
              const std::string text = p.text();
              EXPECT_TRUE(rowStarts.count(text.substr(0, std::min(text.size(), text.find_first_not_of(' ') + 12))))
                  << where << ": " << text;
            }
          }

          // The offer: each recorded item stands in the food text in order,
          // in its own colour when it has one; a listed menu has a line per
          // course; no course has more items than the grade.
          std::string food;
          for (const DocumentParagraph& p : d.sections[2].paragraphs) food += p.text() + "\n";
          size_t at = 0;
          int lastCourse = 0;
          for (const DocumentCourse& course : d.food) {
            int number = 0;
            for (int c = 1; c <= kCourseCount; ++c)
              if (courseNames[static_cast<size_t>(c)] == course.course) number = c;
            EXPECT_GT(number, lastCourse) << where;
            lastCourse = number;
            EXPECT_GE(course.items.size(), 1u) << where;
            EXPECT_LE(course.items.size(), static_cast<size_t>(d.menuGrade)) << where;
            for (const DocumentItem& item : course.items) {
              const size_t found = food.find(item.text, at);
              ASSERT_NE(found, std::string::npos) << where << ": " << item.text;
              at = found + item.text.size();
            }
          }
          EXPECT_GE(d.food.size(), 4u) << where;  // Spirits, Meat, Bread and Soup are never left out
          if (d.menuGrade == 3) {
            int listed = 0;
            for (const DocumentParagraph& p : d.sections[2].paragraphs) listed += p.course > 0;
            EXPECT_EQ(listed, static_cast<int>(d.food.size())) << where;
          }
        }
  EXPECT_EQ(styles, (std::set<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(grades, (std::set<int>{1, 2, 3}));
  EXPECT_GT(namelessInns, 0);
  EXPECT_GT(comparedSections, 200 * 5 * 9 / 10);
}

TEST(InnDocument, ItemColoursAreTheirEntriesOwn) {
  Inn inn;
  inn.text.innName = "The Goat";
  inn.namePhrase = "by the name of The Goat ";
  inn.text.foodText =
      "A menu engraved above the bar indicates the food to be had here:#E ^^Spirits: #Lfire brandy#Z, mead"
      "^Meat:    roast boar.^";
  inn.menu = {MenuCourse{1, {"#Lfire brandy#Z", "mead"}, 2}, MenuCourse{4, {"roast boar"}, 3}};
  inn.menuGrade = 3;
  const InnDocument d = innDocument(Recipe{}, 1, InnSettings{3, 1, 2, 5}, inn);
  ASSERT_EQ(d.food.size(), 2u);
  EXPECT_EQ(d.food[0].course, "Spirits");
  EXPECT_EQ(d.food[0].items, (std::vector<DocumentItem>{{"fire brandy", 12}, {"mead", std::nullopt}}));
  EXPECT_EQ(d.food[1].items, (std::vector<DocumentItem>{{"roast boar", std::nullopt}}));
  // The two course lines are the listed menu's; the opening is not.
  ASSERT_EQ(d.sections[2].paragraphs.size(), 3u);
  EXPECT_EQ(d.sections[2].paragraphs[0].course, 0);
  EXPECT_EQ(d.sections[2].paragraphs[1].course, 1);
  EXPECT_EQ(d.sections[2].paragraphs[2].course, 4);
  EXPECT_TRUE(d.sections[2].paragraphs[1].gapBefore);
  EXPECT_EQ(d.name, "The Goat");
}

TEST(InnDocument, RunsRoundTripEveryGlyph) {
  // Every code page 437 character but NUL and the display codes survives
  // the decoding to UTF-8 runs and back.
  MarkupText all;
  for (int b = 1; b < 256; ++b)
    if (std::string("#^~`").find(static_cast<char>(b)) == std::string::npos) all += static_cast<char>(b);
  const std::vector<StyledLine> lines = markupLines(all, kPaneColour);
  ASSERT_EQ(lines.size(), 1u);
  Inn inn;
  inn.text.gossipText = all;
  const InnDocument d = innDocument(Recipe{}, 1, InnSettings{1, 1, 2, 5}, inn);
  ASSERT_EQ(d.sections[4].paragraphs.size(), 1u);
  EXPECT_EQ(styledLine(d.sections[4].paragraphs[0]), trimLineRight(lines[0]));
}

}  // namespace
}  // namespace hostelry

// The readable exports: markup to lines, wrapping, and the text, ANSI and
// Markdown pages of a hand-made inn with the markup the generators write.
#include <gtest/gtest.h>

#include <sstream>

#include "base/part_colours.h"
#include "export/ansi_export.h"
#include "export/export_document.h"
#include "export/export_format.h"
#include "export/html_export.h"
#include "export/json_export.h"
#include "export/markdown_export.h"
#include "export/note_names.h"
#include "export/text_export.h"

namespace hostelry {
namespace {

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// UTF-8 characters in a line (no combining marks in our output).
size_t columns(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

StyledLine plain(const std::string& text, int colour = kPaneColour) {
  StyledLine line;
  for (char c : text) line.push_back({static_cast<char32_t>(static_cast<unsigned char>(c)), static_cast<int8_t>(colour)});
  return line;
}

std::vector<std::string> texts(const std::vector<StyledLine>& lines) {
  std::vector<std::string> out;
  for (const StyledLine& l : lines) out.push_back(lineText(l));
  return out;
}

// A middle-class inn as the generators would leave it.
Inn sampleInn() {
  Inn inn;
  InnText& t = inn.text;
  t.innName = "The #LPrancing#Z Goat";
  t.entranceText =
      "You enter a large, tidy establishment by the name of The Prancing Goat with walls of plain wood "
      "and a hound sleeping beneath a long table at the middle of the room.^";
  t.patronsText = "A few farmers sit by the fire`C and nod to you.~^";
  t.greetingText = "#EThe host, a stout woman with auburn hair, greets you warmly.#Z";
  t.layoutText =
      "#G#F[]=5'#G ^ ^   \xDA\xC4\xC4\xC4\xC4\xBF ^   \xB3 [] \xB3 ^ \xC4\x10     \xB3 ^   \xC0\xC4\xC4\xC4\xC4\xD9 ^ ^#Z";
  t.foodText =
      "A menu engraved above the bar indicates the food to be had here:#E ^^Spirits: Brandy, Mead, Rum"
      "^Drink:   Ale, Cider^Dessert: Honey cake^Meat:    Roast boar, Mutton^Bread:   Rye^Soup:    Leek soup.^";
  t.lodgingText =
      "Inquiring about accomodations, you find that there are 3 rooms available; the rooms here are small "
      "and modestly furnished with a single large bed.^^A night on the common room floor costs 1 Penny.";
  // Each course on the line the food step records for it: the opening and
  // an empty line come first.
  inn.menu = {MenuCourse{1, {"Brandy", "Mead", "Rum"}, 2}, MenuCourse{2, {"Ale", "Cider"}, 3},
              MenuCourse{3, {"Honey cake"}, 4},         MenuCourse{4, {"Roast boar", "Mutton"}, 5},
              MenuCourse{5, {"Rye"}, 6},                MenuCourse{6, {"Leek soup"}, 7}};
  inn.menuGrade = 3;
  t.gossipText = std::string("Rumor has it that *the* miller_s son") + '\0' + "ran off.";
  return inn;
}

InnSettings sampleSettings() { return InnSettings{2, 3, 2, 5}; }

// The recipe of inn `index` of a --count run from the seed with the sample settings.
Recipe recipeOf(uint32_t seed, long index) {
  Recipe recipe;
  recipe.seed = seed;
  recipe.settings = sampleSettings();
  recipe.countIndex = index;
  return recipe;
}

TEST(MarkupLines, TakesTheCodesOutAndKeepsTheColours) {
  const std::vector<StyledLine> lines = markupLines("a#Eb#Zc^d#1e#`x`Cy~f", 7);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (StyledLine{{'a', 7}, {'b', 5}, {'c', 7}}));
  // An invalid colour code ("#1", "#`") goes with its character, as on the
  // screen; so does a pause code; "~" vanishes.
  EXPECT_EQ(lineText(lines[1]), "dexyf");
  const std::vector<StyledLine> nul = markupLines(std::string("f\0g", 3), 7);
  EXPECT_EQ(lineText(nul[0]), "f g");
  EXPECT_EQ(texts(markupLines("^^", 7)), (std::vector<std::string>{"", "", ""}));
}

TEST(WrapLine, BreaksAtBlanksWithinTheWidth) {
  struct Case { const char* line; int width; std::vector<std::string> lines; };
  for (const Case& c : {
           Case{"four fives", 10, {"four fives"}},
           Case{"fives fives", 10, {"fives", "fives"}},
           Case{"averyveryverylongword x", 5, {"averyveryverylongword", "x"}},
           Case{"  lead kept", 20, {"  lead kept"}},
           Case{"aaa    bbb", 5, {"aaa", "bbb"}},  // the blanks at a break go
           Case{"Drink:   Ale, Cider, Perry", 20, {"Drink:   Ale, Cider,", "         Perry"}},
           Case{"Drink:   Ale, Cider, Perry", 16, {"Drink:   Ale,", "Cider, Perry"}},  // too wide to hang
           Case{"", 10, {""}},
       })
    EXPECT_EQ(texts(wrapLine(plain(c.line), c.width)), c.lines) << c.line;
}

TEST(TextExport, NameSettingsAndFiveSections) {
  const InnDocument doc = innDocument(recipeOf(123, 1), 1, sampleSettings(), sampleInn());
  const std::vector<std::string> lines = splitLines(innAsText(doc, 78));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "The Prancing Goat");
  EXPECT_EQ(lines[1],
            "Middle class \u00b7 Large \u00b7 Kaledia \u00b7 Vespers \u00b7 roll again: hostelry --seed 123 "
            "--class middle --size large --locality kaledia --time vespers");
  size_t at = 2;
  for (const char* heading : {"Entrance", "Layout", "Food", "Lodging", "Gossip"}) {
    const auto found = std::find(lines.begin() + static_cast<long>(at), lines.end(), heading);
    ASSERT_NE(found, lines.end()) << heading;
    at = static_cast<size_t>(found - lines.begin());
    EXPECT_EQ(lines[at - 1], "") << heading;
    EXPECT_EQ(columns(lines[at + 1]), std::string(heading).size()) << heading;  // underline
    EXPECT_EQ(lines[at + 1].substr(0, 3), "\u2500") << heading;
  }
  const std::string all = innAsText(doc, 78);
  for (const char* code : {"#", "^", "`", "~"}) EXPECT_EQ(all.find(code), std::string::npos) << code;
  // Entrance, patrons and greeting run on as one section.
  EXPECT_NE(all.find("the room.\nA few farmers sit by the fire and nod to you.\nThe host, a stout"), std::string::npos);
  EXPECT_NE(all.find("Rumor has it that *the* miller_s son ran off."), std::string::npos);
}

TEST(TextExport, ProseWrapsToTheWidthAndThePlanStaysWhole) {
  const InnDocument doc = innDocument(recipeOf(1, 1), 1, sampleSettings(), sampleInn());
  for (int width : {78, 40}) {
    const std::vector<std::string> lines = splitLines(innAsText(doc, width));
    for (size_t i = 2; i < lines.size(); ++i) EXPECT_LE(columns(lines[i]), static_cast<size_t>(width)) << lines[i];
  }
  const std::string text = innAsText(doc, 78);
  const std::string plan =
      "Layout\n\u2500\u2500\u2500\u2500\u2500\u2500\n[]=5'\n\n   \u250c\u2500\u2500\u2500\u2500\u2510\n"
      "   \u2502 [] \u2502\n \u2500\u25ba     \u2502\n   \u2514\u2500\u2500\u2500\u2500\u2518\n\nFood\n";
  EXPECT_NE(text.find(plan), std::string::npos) << text;
  // The menu's course lines stay lines, and the lodging keeps its paragraph break.
  EXPECT_NE(text.find("here:\n\nSpirits: Brandy, Mead, Rum\nDrink:   Ale, Cider\n"), std::string::npos);
  EXPECT_NE(text.find("single large bed.\n\nA night on"), std::string::npos) << text;
}

TEST(TextExport, NoControlByteReachesTheOutput) {
  Inn inn;
  std::string every;
  for (int c = 1; c < 256; ++c)
    if (c != '#' && c != '^' && c != '`' && c != '~') every += static_cast<char>(c);
  inn.text.innName = every;
  inn.text.gossipText = every + std::string(1, '\0');
  inn.text.layoutText = every;
  for (ExportFormat format : {ExportFormat::Text, ExportFormat::Ansi, ExportFormat::Markdown}) {
    const std::string out = exportInn(format, innDocument(recipeOf(1, 1), 1, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 1});
    for (unsigned char c : out) {
      const bool allowed = c == '\n' || (c == 0x1b && format == ExportFormat::Ansi);
      EXPECT_TRUE(c >= 0x20 || allowed) << "byte " << int(c) << " in format " << int(format);
    }
  }
}

TEST(TextExport, LaterInnsOfARunAreSeparatedAndSayHowToGetThemAlone) {
  const Inn inn = sampleInn();
  const std::string second = exportInn(ExportFormat::Text, innDocument(recipeOf(123, 2), 2, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 2});
  const std::vector<std::string> lines = splitLines(second);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1].substr(0, 3), "\u2550");
  EXPECT_EQ(columns(lines[1]), 78u);
  EXPECT_EQ(lines[3], "The Prancing Goat");
  EXPECT_NE(lines[4].find("roll again: hostelry --seed 123 --class middle --size large --locality kaledia "
                          "--time vespers --then new-inn"),
            std::string::npos);
  EXPECT_EQ(exportInn(ExportFormat::Text, innDocument(recipeOf(123, 1), 1, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 1}).rfind("The Prancing Goat\n", 0), 0u);
  // json stays one object per line, with no separator.
  const std::string json = exportInn(ExportFormat::Json, innDocument(recipeOf(123, 2), 2, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 2});
  EXPECT_EQ(json.find('\n'), json.size() - 1);
  EXPECT_EQ(json.rfind("{\"seed\":123,\"inn\":2,", 0), 0u);
  // Markdown inns are parted by a thematic break.
  EXPECT_EQ(exportInn(ExportFormat::Markdown, innDocument(recipeOf(123, 2), 2, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 2}).rfind("\n---\n\n# The", 0), 0u);
}

TEST(MarkdownExport, HeadingsFencedPlanAndTheMenuAsAList) {
  const std::string md = innAsMarkdown(innDocument(recipeOf(123, 1), 1, sampleSettings(), sampleInn()), 78);
  const std::vector<std::string> lines = splitLines(md);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "# The Prancing Goat");
  EXPECT_EQ(lines[2],
            "Middle class \u00b7 Large \u00b7 Kaledia \u00b7 Vespers \u00b7 roll again: `hostelry --seed 123 "
            "--class middle --size large --locality kaledia --time vespers`");
  for (const char* heading : {"## Entrance", "## Layout", "## Food", "## Lodging", "## Gossip"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), heading), lines.end()) << heading;
  EXPECT_NE(md.find("## Layout\n\n```\n[]=5'\n\n   \u250c\u2500\u2500\u2500\u2500\u2510\n"), std::string::npos) << md;
  EXPECT_NE(md.find("\u2518\n```\n\n## Food"), std::string::npos) << md;
  EXPECT_NE(md.find("to be had here:\n\n- **Spirits:** Brandy, Mead, Rum\n- **Drink:** Ale, Cider\n"
                    "- **Dessert:** Honey cake\n- **Meat:** Roast boar, Mutton\n- **Bread:** Rye\n"
                    "- **Soup:** Leek soup.\n\n## Lodging"),
            std::string::npos)
      << md;
  // Each line of the prose is a paragraph; Markdown characters are escaped.
  // What the game master reads out is a quote callout, each paragraph in it.
  EXPECT_NE(md.find("## Entrance\n\n> [!quote] Read aloud\n>\n> You enter a large"), std::string::npos) << md;
  EXPECT_NE(md.find("the room.\n>\n> A few farmers"), std::string::npos) << md;
  EXPECT_EQ(md.find("\n>", md.find("## Layout")), std::string::npos) << md;
  EXPECT_NE(md.find("Rumor has it that \\*the\\* miller\\_s son ran off."), std::string::npos) << md;
}

TEST(MarkdownExport, EscapesWhatMarkdownWouldRead) {
  struct Case { const char* text; const char* escaped; };
  for (const Case& c : {
           Case{"The Rose & Crown", "The Rose & Crown"},
           Case{"Ale &amp; mead", "Ale \\&amp; mead"},
           Case{"a &#60;b&#x3e; c", "a \\&#60;b\\&#x3e; c"},  // numeric references would read as < and >
           Case{"# 1 inn", "\\# 1 inn"},
           Case{"- dash", "\\- dash"},
           Case{"1. first", "1\\. first"},
           Case{"a [link](x) <b> `c` | d", "a \\[link\\](x) \\<b\\> \\`c\\` \\| d"},
           Case{"plain - words 2. x", "plain - words 2. x"},
       })
    EXPECT_EQ(markdownEscape(c.text), c.escaped) << c.text;
}

TEST(AnsiExport, PcColoursMapToAnsiColours) {
  struct Case { int pc; const char* sgr; };
  for (const Case& c : {Case{0, "\x1b[25;30m"}, Case{1, "\x1b[25;34m"}, Case{3, "\x1b[25;36m"},
                        Case{4, "\x1b[25;31m"}, Case{6, "\x1b[25;33m"}, Case{7, "\x1b[25;37m"},
                        Case{8, "\x1b[25;90m"}, Case{9, "\x1b[25;94m"}, Case{12, "\x1b[25;91m"},
                        Case{14, "\x1b[25;93m"}, Case{15, "\x1b[25;97m"}, Case{20, "\x1b[5;31m"}})
    EXPECT_EQ(ansiColour(c.pc), c.sgr) << c.pc;
}

TEST(AnsiExport, ColourCodesAreHonouredAndResetAtEachLineEnd) {
  const std::string ansi = innAsAnsi(innDocument(recipeOf(1, 1), 1, sampleSettings(), sampleInn()), 78);
  // The title in yellow, the light-red word inside it, yellow again after "#Z".
  EXPECT_EQ(ansi.rfind("\x1b[25;93mThe \x1b[25;91mPrancing \x1b[25;93mGoat\x1b[0m\n", 0), 0u) << ansi;
  EXPECT_NE(ansi.find("\x1b[25;35mThe host, a stout"), std::string::npos);
  EXPECT_NE(ansi.find("\x1b[25;33m[]=5'\x1b[0m\n"), std::string::npos);  // the legend in brown
  EXPECT_NE(ansi.find("\x1b[25;33mEntrance\x1b[0m\n"), std::string::npos);
  for (const std::string& line : splitLines(ansi))
    if (!line.empty()) {
      EXPECT_EQ(line.substr(line.size() - 4), "\x1b[0m") << line;
    }
  // Without the escapes it is the text page, character for character.
  std::string stripped;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] == '\x1b') {
      i = ansi.find('m', i);
      continue;
    }
    stripped += ansi[i];
  }
  EXPECT_EQ(stripped, innAsText(innDocument(recipeOf(1, 1), 1, sampleSettings(), sampleInn()), 78));
}

// "#P" to "#_" in an entry come out as the same colours, blinking ("#Z",
// which would be 26, restores the title's yellow).
TEST(AnsiExport, BlinkingColourCodesBlink) {
  Inn inn = sampleInn();
  std::string expected;
  inn.text.innName.clear();
  for (int colour = 16; colour <= 31; ++colour) {
    if (colour == 26) continue;
    inn.text.innName += std::string{'#', static_cast<char>('@' + colour), static_cast<char>('a' + colour - 16)};
    expected += ansiColour(colour) + static_cast<char>('a' + colour - 16);
  }
  const std::string ansi = innAsAnsi(innDocument(recipeOf(1, 1), 1, sampleSettings(), inn), 78);
  EXPECT_EQ(ansi.rfind(expected + "\x1b[0m\n", 0), 0u) << ansi;
  EXPECT_EQ(ansiColour(16), "\x1b[5;30m");
  EXPECT_EQ(ansiColour(31), "\x1b[5;97m");
}

TEST(ExportFormat, AnsiFallsBackToTextWithoutColours) {
  struct Case { ColourChoice colour; bool noColor; bool terminal; ExportFormat result; };
  for (const Case& c : {
           Case{ColourChoice::Auto, false, true, ExportFormat::Ansi},
           Case{ColourChoice::Auto, false, false, ExportFormat::Text},
           Case{ColourChoice::Always, false, false, ExportFormat::Ansi},
           Case{ColourChoice::Always, true, false, ExportFormat::Ansi},  // the flag beats NO_COLOR
           Case{ColourChoice::Auto, true, true, ExportFormat::Text},
           Case{ColourChoice::Never, false, true, ExportFormat::Text},
       })
    EXPECT_EQ(effectiveFormat(ExportFormat::Ansi, c.colour, c.noColor, c.terminal), c.result)
        << int(c.colour) << c.noColor << c.terminal;
  EXPECT_EQ(effectiveFormat(ExportFormat::Markdown, ColourChoice::Always, false, true), ExportFormat::Markdown);
  EXPECT_EQ(parseExportFormat("markdown"), ExportFormat::Markdown);
  EXPECT_EQ(parseExportFormat("html"), ExportFormat::Html);
  EXPECT_EQ(parseExportFormat("pdf"), std::nullopt);
  EXPECT_EQ(parseColourChoice("always"), ColourChoice::Always);
  EXPECT_EQ(parseColourChoice("yes"), std::nullopt);
}

TEST(HtmlExport, APageThatStandsAloneWithTheInnsSections) {
  const std::string page = exportInn(ExportFormat::Html, innDocument(recipeOf(123, 1), 1, sampleSettings(), sampleInn()), ExportOptions{78, kDefaultMapPixels, 1}) +
                           exportEnd(ExportFormat::Html);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_NE(page.find("<title>The Prancing Goat</title>"), std::string::npos);
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 16), "</body>\n</html>\n");
  // The name keeps its colour code's colour (light red) as a paper colour.
  EXPECT_NE(page.find("<h1>The <span style=\"color:#c62828\">Prancing</span> Goat</h1>"), std::string::npos);
  for (const char* heading : {"Entrance", "Layout", "Food", "Lodging", "Gossip"})
    EXPECT_NE(page.find(std::string("<h2>") + heading + "</h2>"), std::string::npos) << heading;
  EXPECT_NE(page.find("roll again: <code>hostelry --seed 123 --class middle --size large"), std::string::npos);
  // Course lines keep their label; prose lines are paragraphs; NUL is a blank.
  EXPECT_NE(page.find("<p class=\"course\"><b><span style=\"color:#8e1f8e\">Drink:</span></b> "
                      "<span style=\"color:#8e1f8e\">Ale, Cider</span></p>"),
            std::string::npos);
  EXPECT_NE(page.find("<p>Rumor has it that *the* miller_s son ran off.</p>"), std::string::npos);
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

TEST(HtmlExport, ThePlanSetsEveryGlyphBeyondAsciiInACellOfItsOwn) {
  const std::string page = innAsHtml(innDocument(recipeOf(1, 1), 1, sampleSettings(), sampleInn()));
  const size_t start = page.find("<pre class=\"plan\">");
  ASSERT_NE(start, std::string::npos);
  const std::string plan = page.substr(start, page.find("</pre>", start) - start);
  const std::string cell = "<span class=\"g\">\u2500</span>";
  EXPECT_NE(plan.find("   <span class=\"g\">\u250c</span>" + cell + cell + cell + cell +
                      "<span class=\"g\">\u2510</span>\n"),
            std::string::npos)
      << plan;
  // ASCII stays plain text, escaped; the legend keeps its colour (6, brown).
  EXPECT_NE(plan.find("<span style=\"color:#8a5200\">[]=5&#39;</span>"), std::string::npos) << plan;
  EXPECT_NE(plan.find("<span class=\"g\">\u25ba</span>"), std::string::npos) << plan;  // the door's arrow
  EXPECT_NE(plan.find(" [] "), std::string::npos);
  EXPECT_EQ(plan.find('\r'), std::string::npos);
}

TEST(HtmlExport, EveryTextIsEscapedAndEveryLaterInnStartsAPage) {
  Inn inn = sampleInn();
  inn.text.innName = "<script>alert(1)</script> &amp; \"Co\"";
  inn.text.foodText = "Drink:   <b>mead</b>";
  inn.menu = {MenuCourse{2, {"<b>mead</b>"}, 0}};
  inn.text.layoutText = "<>&";
  const std::string first = exportInn(ExportFormat::Html, innDocument(recipeOf(5, 1), 1, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 1});
  EXPECT_NE(first.find("<h1>&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; &quot;Co&quot;</h1>"), std::string::npos);
  EXPECT_NE(first.find("<title>&lt;script&gt;"), std::string::npos);
  EXPECT_NE(first.find("<b>Drink:</b> &lt;b&gt;mead&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(first.find("<pre class=\"plan\">&lt;&gt;&amp;</pre>"), std::string::npos);
  EXPECT_EQ(first.find("<script"), std::string::npos);
  const std::string second = exportInn(ExportFormat::Html, innDocument(recipeOf(5, 2), 2, sampleSettings(), inn), ExportOptions{78, kDefaultMapPixels, 2});
  EXPECT_EQ(second.rfind("<article", 0), 0u);
  EXPECT_NE(first.find("article + article { break-before: page"), std::string::npos);
  EXPECT_EQ(htmlEscape("a'b"), "a&#39;b");
  EXPECT_EQ(std::string(paperColour(7)), paperColour(23));  // blinking prints as its colour
}

TEST(MarkdownFrontMatter, QuotesEveryStringAndNamesTheFactsAsVaultsKeepThem) {
  Inn inn = sampleInn();
  inn.text.innName = "The \"Goat\" \\ Co";
  inn.namePhrase = "by the name of " + inn.text.innName + " ";
  Recipe recipe = recipeOf(123, 1);
  recipe.version = "1.2.3";
  recipe.innNamesFile.digest = "sha256:" + std::string(64, 'a');
  recipe.menuFile.digest = "sha256:" + std::string(64, 'b');
  const std::string yaml = markdownFrontMatter(innDocument(recipe, 1, sampleSettings(), inn));
  EXPECT_EQ(yaml,
            "---\n"
            "title: \"The \\\"Goat\\\" \\\\ Co\"\n"
            "type: location\n"
            "class: \"Middle class\"\n"
            "size: \"Large\"\n"
            "locality: \"Kaledia\"\n"
            "time_of_day: \"Vespers\"\n"
            "seed: 123\n"
            "recipe: \"hostelry --seed 123 --class middle --size large --locality kaledia --time vespers\"\n"
            "version: \"1.2.3\"\n"
            "innname_digest: \"sha256:" + std::string(64, 'a') + "\"\nmenu_digest: \"sha256:" + std::string(64, 'b') + "\"\n"
            "tags:\n  - \"inn\"\n  - \"inn/class/middle\"\n  - \"inn/size/large\"\n  - \"place/kaledia\"\n"
            "aliases:\n  - \"The \\\"Goat\\\" \\\\ Co\"\n"
            "---\n\n");
  // An inn of no locale has no place to tag.
  InnSettings nowhere = sampleSettings();
  nowhere.locality = 0;
  EXPECT_NE(markdownFrontMatter(innDocument(recipe, 1, nowhere, inn))
                .find("tags:\n  - \"inn\"\n  - \"inn/class/middle\"\n  - \"inn/size/large\"\naliases:"),
            std::string::npos);
  EXPECT_EQ(yamlString("a\tb"), "\"a\\x09b\"");
  // A path's byte that is no UTF-8, and a C1 control: YAML lets neither stand raw.
  EXPECT_EQ(yamlString("/x\xFFy/\xC2\x85"), "\"/x\\uFFFDy/\\x85\"");
  // A nameless inn has no alias.
  inn.namePhrase.clear();
  EXPECT_NE(markdownFrontMatter(innDocument(recipe, 1, sampleSettings(), inn)).find("aliases: []\n"),
            std::string::npos);
}

TEST(DataSources, FilesFromTwoPlacesAreNamedInTheJsonAndTheFrontMatter) {
  Recipe recipe = recipeOf(7, 1);
  const InnDocument together = innDocument(recipe, 1, sampleSettings(), sampleInn());
  EXPECT_EQ(innAsJson(innDocument(recipe, 1, sampleSettings(), sampleInn()), 1).find("From\""), std::string::npos);
  EXPECT_EQ(markdownFrontMatter(together).find("data_from:"), std::string::npos);

  recipe.innNamesFile.from = "/home/gm/caf\xc3\xa9 \"inns\"";
  recipe.menuFile.from = "the installed data";
  const std::string json = innAsJson(innDocument(recipe, 1, sampleSettings(), sampleInn()), 1);
  EXPECT_NE(json.find("\"innnameFrom\":\"/home/gm/caf\xc3\xa9 \\\"inns\\\"\",\"menuFrom\":\"the installed data\"}"),
            std::string::npos)
      << json;
  EXPECT_NE(markdownFrontMatter(innDocument(recipe, 1, sampleSettings(), sampleInn()))
                .find("innname_from: \"/home/gm/caf\xc3\xa9 \\\"inns\\\"\"\nmenu_from: \"the installed data\"\n"),
            std::string::npos);
}

TEST(MarkdownExport, NoteSyntaxIsEscapedInTextAndCodeSpansCannotBeClosedFromInside) {
  struct Case { const char* text; const char* escaped; };
  for (const Case& c : {Case{"50% off, 100%% sure", "50% off, 100\\%\\% sure"},
                        Case{"a == b = c", "a \\=\\= b = c"},
                        Case{"costs $5", "costs \\$5"},
                        Case{"[[Link]] | x", "\\[\\[Link\\]\\] \\| x"}})
    EXPECT_EQ(markdownEscape(c.text), c.escaped) << c.text;

  // A data directory whose name holds backtick runs stays inside its span.
  Recipe recipe = recipeOf(1, 1);
  recipe.dataDirectory = "bt``<img src=x onerror=alert(1)>``x";
  const std::string md = innAsMarkdown(innDocument(recipe, 1, sampleSettings(), sampleInn()), kNoWrap);
  EXPECT_NE(md.find("``` hostelry --seed 1 --class middle --size large --locality kaledia --time vespers "
                    "--data-dir 'bt``<img src=x onerror=alert(1)>``x' ```\n"),
            std::string::npos)
      << md;
  // The plan's fence is left as it is, escapes and all.
  EXPECT_NE(md.find("\n```\n[]=5'\n"), std::string::npos);
}

TEST(MarkdownExport, EachParagraphOneLineUnlessWrapped) {
  const InnDocument d = innDocument(recipeOf(1, 1), 1, sampleSettings(), sampleInn());
  const std::string whole = innAsMarkdown(d, kNoWrap);
  EXPECT_NE(whole.find("\n> You enter a large, tidy establishment by the name of The Prancing Goat with walls of plain "
                       "wood and a hound sleeping beneath a long table at the middle of the room.\n"),
            std::string::npos);
  const std::string wrapped = innAsMarkdown(d, 40);
  EXPECT_GT(splitLines(wrapped).size(), splitLines(whole).size() + 3);
  for (const std::string& line : splitLines(wrapped)) {
    // Wrapped as the text reads; the escapes come after.
    const size_t escapes = static_cast<size_t>(std::count(line.begin(), line.end(), '\\'));
    if (line.find("roll again") == std::string::npos) {
      EXPECT_LE(columns(line) - escapes, 40u) << line;
    }
  }
}

TEST(NoteNames, TheTitleMadeSafeForEveryFileSystem) {
  struct Case { const char* name; const char* stem; };
  for (const Case& c : {Case{"The Rook's Nest", "The Rook's Nest"},
                        Case{"Zum Gr\u00fcnen Baum", "Zum Gr\u00fcnen Baum"},
                        Case{"  The King's   Arms! ", "The King's Arms!"},
                        Case{"Cat/Dog: the \"Inn\"", "Cat-Dog the 'Inn'"},
                        Case{"A<b>c|d?e*f\\g", "A-b-c-d-e-f-g"},
                        Case{"The [[Link]] #tag ^block", "The Link tag block"},
                        Case{"..hidden.", "hidden"},
                        Case{"Bell\u202e\u200bgnir\x01", "Bell-gnir"},
                        Case{"con", "con_"},
                        Case{"NUL.txt", "NUL_.txt"},
                        Case{"Com3 ", "Com3_"},
                        Case{"Console", "Console"},
                        Case{"<>?", ""}})
    EXPECT_EQ(safeFileName(c.name), c.stem) << c.name;
  Inn nameless = sampleInn();
  nameless.namePhrase.clear();
  const InnDocument third = innDocument(recipeOf(42, 3), 3, sampleSettings(), nameless);
  EXPECT_EQ(noteStem(third), "Nameless inn of " + third.settings.locality + ", seed 42, inn 3");
  InnSettings nowhere = sampleSettings();
  nowhere.locality = 0;
  EXPECT_EQ(noteStem(innDocument(recipeOf(42, 1), 1, nowhere, nameless)), "Nameless inn, seed 42");
  EXPECT_EQ(noteAudience(ExportFormat::PlayersHandout), " (players)");
  EXPECT_EQ(noteAudience(ExportFormat::Html), "");
}

}  // namespace
}  // namespace hostelry

// The inn's name and the entrance sentence.
//
// generateNameAndEstablishment draws the inn's name from the locality's
// section of "innname.txt" and decides whether the inn has a name at all;
// then it does all of generateEstablishment, which rolls the establishment's
// style and the word "inn" or "tavern", writes the sentence a visitor sees on
// entering, and has the floor plan drawn and the greeting composed. A
// re-rolled establishment ("Layout") keeps the name through namePhrase.
//
// The name file is a DataFile: one section per locality, keyed by its name,
// holding a counted list of names, the file closed by "END!". It is opened
// and closed within each naming, so nothing stays open between turns.
#include <array>
#include <string_view>

#include "base/text.h"
#include "data/data_file.h"
#include "data/read_steps.h"
#include "generators/inn_steps.h"

namespace hostelry {

namespace {

// How each style opens the entrance sentence and how it furnishes the room.
// Styles 3 and 6 say "establishment" and never use the word "inn"/"tavern".
struct StyleWords {
  std::string_view opening;  // followed by the word and a blank when namesWord
  bool namesWord;
  std::string_view furnishing;
};

constexpr std::array<StyleWords, 7> kStyleWords = {{
    {"", false, ""},  // styles count from 1
    {"smoke-filled ", true,
     "with dirt floors covered with thick furs, and a central firepit. Stools of rough hewn log "
     "segments form a circle around the fire"},
    {"dirty ", true,
     "with hardwood floors and animal pelts on the walls. A hodgepodge of rickety tables and "
     "chairs are scatterred throughout"},
    {"tidy establishment ", false,
     "with walls of plain wood and a hound sleeping beneath a long table at the middle of the room"},
    {"nondescript ", true,
     "with rows of tables and chairs for dining and glass windows in the walls"},
    {"cozy ", true, "with private booths, each with table-cloths and a pair of lit candles"},
    {"well-run establishment ", false,
     "with a variety of paintings, tapestries, and stained glass windows in the walls"},
}};

constexpr std::string_view kNamePhraseStart = "by the name of ";
constexpr std::string_view kEntranceStart = "You enter a ";
constexpr std::string_view kEntranceEnd = ".^";
constexpr std::string_view kNamelessStart = "#G(This ";
constexpr std::string_view kNamelessMiddle = " has no name; locals simply call it 'The ";
constexpr std::string_view kNamelessEnd = "')#Z";

constexpr int kMediumSize = 2;

// The name the locality's read picks.
struct NameReader : ReadHandler {
  Text name;
  void picked(const ReadPlace&, const Text& item) override { name = item; }
};  // the size that goes without size words

// The title of an inn without a name, built with the word it was rolled with.
MarkupText namelessTitle(const Text& word) {
  return Text(kNamelessStart) + word + Text(kNamelessMiddle) + word + Text(kNamelessEnd);
}

}  // namespace

void generateNameAndEstablishment(GeneratorContext& g) {
  const InnSettings& settings = g.settings;
  Inn& inn = g.inn;

  DataFile names;
  names.open(g.files.innNames());
  NameReader reader;
  runReads(kNameReads, settings.locality, names, g.random, reader);
  inn.text.innName = reader.name;
  inn.namePhrase = Text(kNamePhraseStart) + inn.text.innName + " ";

  // Small and low-class inns are mostly nameless; the name drawn above is
  // dropped then, though the file was read all the same.
  int s = settings.innSize + floorValue(settings.innClass / 2.0);
  double u = g.random.randomUnit();
  bool nameless = s / 3.0 < u + 0.6;
  if (nameless) inn.namePhrase.clear();
  names.close();

  generateEstablishment(g);

  if (nameless) inn.text.innName = namelessTitle(inn.establishmentWord);
}

void generateEstablishment(GeneratorContext& g) {
  const InnSettings& settings = g.settings;
  Inn& inn = g.inn;
  inn.layoutRoll = g.random.state();

  // Each class has two styles, the lower and the upper one, with even chance.
  inn.establishmentStyle =
      static_cast<int16_t>(2 * settings.innClass - floorValue(g.random.randomUnit() * 2));

  inn.establishmentWord = "inn";
  if (inn.establishmentStyle != 1 && settings.innSize == 1) inn.establishmentWord = "tavern";

  // A small high-class inn is always cozy, a very large one always well-run.
  if (settings.innSize == 1 && inn.establishmentStyle == 6) inn.establishmentStyle = 5;
  if (settings.innSize == 4 && inn.establishmentStyle == 5) inn.establishmentStyle = 6;

  Text sizeWords;
  if (settings.innSize != kMediumSize)
    sizeWords = lowerCase(Text(innSizeNames[settings.innSize])) + ", ";
  const StyleWords& style = kStyleWords[inn.establishmentStyle];
  Text opening(style.opening);
  if (style.namesWord) opening += inn.establishmentWord + " ";
  inn.text.entranceText = Text(kEntranceStart) + sizeWords + opening + inn.namePhrase +
                          Text(style.furnishing) + Text(kEntranceEnd);

  drawFloorPlan(g);
  composeGreeting(g);
}

}  // namespace hostelry

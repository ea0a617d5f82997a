// The inn as Foundry documents: a scene's walls, door, windows and lights
// are the battle map's as its Universal VTT file gives them, in pixels;
// the packed puts are the source documents as the packing tool stores
// them; ids are stable and Foundry's shape; the module's packs read back
// with every document.
#include "export/foundry_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <set>
#include <tuple>

#include "export/foundry_module.h"
#include "export/map_uvtt.h"
#include "support/generator_run.h"
#include "support/leveldb_reader.h"
#include "support/plan_draw.h"
#include "support/uvtt_reader.h"

namespace hostelry {
namespace {

using testing::JsonParser;
using testing::JsonValue;

// A document of a named inn with an empty plan, given the recipe's command
// (the ids are made from it).
InnDocument innOfRecipe(const std::string& command) {
  // The run is only filled in by hand, never rolled: settings of class 2 and size 2 plus a name.
  // No step draws a floor plan, so the tests that need a map pass one in separately.
  testing::GeneratorRun run;
  run.settings = testing::innSettings(2, 2);
  run.inn.text.innName = "The Rook's Nest";
  Recipe recipe;
  recipe.settings = run.settings;
  InnDocument d = innDocument(recipe, 1, run.settings, run.inn);
  // Both fields take the same text, so two documents given different commands differ in each, and
  // the tests can look for that text in the exported recipe.
  d.rollCommand = d.placeFreeRecipe = command;
  return d;
}

// A parse error is reported with EXPECT because ASSERT needs a function that returns void. The
// test therefore goes on with whatever was read, and the first 200 characters of the text show
// which document failed.
JsonValue parsed(const std::string& text) {
  JsonValue v;
  const std::string error = JsonParser(text).parse(v);
  EXPECT_EQ(error, "") << text.substr(0, 200);
  return v;
}

const JsonValue& at(const JsonValue& v, std::string_view key) {
  static const JsonValue kMissing;
  const JsonValue* found = v.find(key);
  EXPECT_NE(found, nullptr) << key;
  return found ? *found : kMissing;
}

// A segment as four numbers, its ends in order, rounded to a thousandth.
using Segment = std::tuple<long, long, long, long>;
// Whole thousandths let coordinates reached by different arithmetic compare as equal integers:
// 187.5 gives 187500, and 12.3456 gives 12346.
long milli(double v) { return std::lround(v * 1000); }
Segment segment(double x0, double y0, double x1, double y1) {
  // The ends are ordered by x, then by y, so a wall written from either end gives the same tuple:
  // (300, 100) to (100, 100) becomes (100, 100, 300, 100). The comma keeps both swaps under the
  // one condition.
  if (std::tie(x1, y1) < std::tie(x0, y0)) std::swap(x0, x1), std::swap(y0, y1);
  return {milli(x0), milli(y0), milli(x1), milli(y1)};
}

// Cuts each polyline into its single stretches, so a line of four points gives three segments,
// scaled from squares to pixels. A multiset keeps repeats, so a stretch written twice on one side
// and once on the other is a difference.
std::multiset<Segment> segmentsOf(const std::vector<std::vector<testing::UvttPoint>>& lines, double px) {
  std::multiset<Segment> out;
  for (const auto& line : lines)
    for (size_t i = 0; i + 1 < line.size(); ++i)
      out.insert(segment(line[i].x * px, line[i].y * px, line[i + 1].x * px, line[i + 1].y * px));
  return out;
}

// Foundry's coordinates are whole pixels: a point between two is rounded up.
double wholePixels(double v) { return std::floor(v + 0.5); }

// The cast is needed because isalnum takes an unsigned char value, and a plain char above 127 may
// be negative.
bool isFoundryId(const std::string& id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// One floor map goes through both exporters, and the Universal VTT file read back is the yardstick
// for the scene. Any change to the geometry of one export therefore has to be made in the other as
// well.
TEST(FoundryScene, WallsDoorWindowsAndLightsAreTheBattleMapsInPixels) {
  int scenes = 0;
  for (const int px : {100, 75})
    for (int innClass = 1; innClass <= 3; ++innClass)
      for (int innSize = 1; innSize <= 4; ++innSize)
        for (int style : testing::stylesOf(innClass, innSize))
          for (uint32_t seed = 0; seed < 2; ++seed) {
            const FloorMap map = floorMap(testing::drawPlan(innClass, innSize, style, seed));
            testing::UvttMap uvtt;
            // The reader returns its error as text, and an ASSERT stops here because the
            // comparisons below mean nothing without a map that was read.
            ASSERT_EQ(testing::readUvtt(mapUvtt(map, MapLook{px}), uvtt), "");
            const InnDocument d = innOfRecipe("hostelry --seed " + std::to_string(seed));
            const JsonValue scene = parsed(foundrySource(innScene(d, map, px, "modules/m/maps/a.png"), "scenes"));
            SCOPED_TRACE(std::to_string(px) + " px, class " + std::to_string(innClass) + " size " +
                         std::to_string(innSize) + " style " + std::to_string(style) + " seed " +
                         std::to_string(seed));
            ++scenes;
            EXPECT_EQ(at(scene, "width").number, uvtt.size.x * px);
            EXPECT_EQ(at(scene, "height").number, uvtt.size.y * px);
            EXPECT_EQ(at(scene, "padding").number, 0);
            EXPECT_EQ(at(at(scene, "grid"), "size").number, px);
            EXPECT_EQ(at(at(scene, "background"), "src").string, "modules/m/maps/a.png");

            // The scene keeps its barriers in one list, while the other format has separate lists,
            // so they are sorted into four kinds by their door, sight and sound fields before they
            // are compared.
            std::multiset<Segment> walls, furniture, doors, windows;
            for (const JsonValue& w : at(scene, "walls").items) {
              const std::vector<JsonValue>& c = at(w, "c").items;
              ASSERT_EQ(c.size(), 4u);
              const Segment s = segment(c[0].number, c[1].number, c[2].number, c[3].number);
              // The order of these cases matters. A door is taken out first, whatever its other
              // fields. What stops neither sight nor sound must be tested before what merely lets
              // sight through, or it would be counted as a window. Furniture may stop sight or
              // not, but it lets sound through.
              if (at(w, "door").number == 1) doors.insert(s);
              else if (at(w, "sight").number == 0 && at(w, "sound").number == 0) furniture.insert(s);
              else if (at(w, "sight").number == 0) windows.insert(s);
              else if (at(w, "sound").number == 0) furniture.insert(s);
              else walls.insert(s);
              // Checked for every barrier, whichever kind it was sorted into: windows and
              // furniture stop movement just as walls do.
              EXPECT_EQ(at(w, "move").number, 20);
              EXPECT_EQ(at(w, "_key").string, "!scenes.walls!" + at(scene, "_id").string + "." + at(w, "_id").string);
            }
            // The other format has one list of portals for doors and windows, and the closed flag
            // tells them apart: closed ones are doors.
            std::multiset<Segment> uvttDoors, uvttWindows;
            for (const testing::UvttPortal& p : uvtt.portals)
              (p.closed ? uvttDoors : uvttWindows)
                  .insert(segment(p.bounds[0].x * px, p.bounds[0].y * px, p.bounds[1].x * px, p.bounds[1].y * px));
            EXPECT_EQ(walls, segmentsOf(uvtt.lineOfSight, px));
            EXPECT_EQ(furniture, segmentsOf(uvtt.objectsLineOfSight, px));
            EXPECT_EQ(doors, uvttDoors);
            EXPECT_EQ(windows, uvttWindows);

            // The segment tuple is borrowed for lights: x, y, the dim radius and an unused zero.
            // The radius is five times the range in squares, so a range of 4 must give 20.
            // Positions are rounded as the scene rounds them: 2.5 squares at 75 pixels is 187.5,
            // which becomes 188.
            std::multiset<Segment> lights, uvttLights;
            for (const JsonValue& l : at(scene, "lights").items)
              lights.insert({milli(at(l, "x").number), milli(at(l, "y").number),
                             milli(at(at(l, "config"), "dim").number), 0});
            for (const testing::UvttLight& l : uvtt.lights)
              uvttLights.insert({milli(wholePixels(l.position.x * px)), milli(wholePixels(l.position.y * px)),
                                 milli(l.range * 5), 0});
            EXPECT_EQ(lights, uvttLights);

            // Every coordinate is a whole number of pixels, as Foundry's
            // fields hold them.
            std::vector<double> coordinates = {at(scene, "width").number, at(scene, "height").number};
            // The barrier comparison above applies no rounding to the expected ends. Together with
            // this check it requires the ends to fall on whole pixels at both scales, 100 and 75.
            for (const JsonValue& w : at(scene, "walls").items)
              for (const JsonValue& c : at(w, "c").items) coordinates.push_back(c.number);
            for (const char* placed : {"lights", "notes"})
              for (const JsonValue& p : at(scene, placed).items)
                coordinates.insert(coordinates.end(), {at(p, "x").number, at(p, "y").number});
            for (const double c : coordinates) EXPECT_EQ(c, std::floor(c));
            // The note stands in the door and opens the game master's entry.
            ASSERT_EQ(at(scene, "notes").items.size(), 1u);
            const JsonValue& note = at(scene, "notes").items[0];
            // The first closed portal is the door the note belongs to. Its position is rounded in
            // the same way as the lights'.
            const testing::UvttPortal& door = *std::find_if(uvtt.portals.begin(), uvtt.portals.end(),
                                                            [](const auto& p) { return p.closed; });
            EXPECT_EQ(at(note, "x").number, wholePixels(door.position.x * px));
            EXPECT_EQ(at(note, "y").number, wholePixels(door.position.y * px));
            // The link holds only as long as the scene and the game master's journal derive the id
            // from the same document and the same role name.
            EXPECT_EQ(at(note, "entryId").string, foundryId(d, "journal"));
            EXPECT_EQ(at(scene, "journal").string, foundryId(d, "journal"));
            // An EXPECT does not leave the loops, so without this one mistake would be reported
            // again for each remaining plan.
            if (::testing::Test::HasFailure()) return;
          }
  // Guards against loops that compare too little: with just one style for each class and size
  // there would be 2 x 3 x 4 x 2 = 48 scenes, which is not enough to pass.
  EXPECT_GT(scenes, 50);
}

// The documents back from their puts, as the packing tool's reader
// rebuilds them: each embedded id looked up under its own key.
JsonValue unpacked(const std::map<std::string, std::string>& puts, const std::string& key) {
  // A put that is absent makes at() throw, so an id listed in a parent without a put of its own
  // fails the test.
  JsonValue doc = parsed(puts.at(key));
  EXPECT_EQ(doc.find("_key"), nullptr) << key;
  // For "!journal!A" the sublevel is "journal" and the ids are "A", so the pages are sought under
  // "!journal.pages!A." followed by their own id. One level down, the key "!journal.pages!A.B"
  // splits into "journal.pages" and "A.B" in the same way, so the recursion works at any depth.
  const std::string sublevel = key.substr(1, key.find('!', 1) - 1);
  const std::string ids = key.substr(key.find('!', 1) + 1);
  for (size_t i = 0; i < doc.keys.size(); ++i) {
    if (doc.values[i].kind != JsonValue::Array) continue;
    const std::string embedded = "!" + sublevel + "." + doc.keys[i] + "!" + ids + ".";
    for (JsonValue& item : doc.values[i].items) {
      if (item.kind != JsonValue::String) continue;  // a plain array of values
      // The id in the array gives way to the whole document it names, which has had its own
      // embedded ids replaced by the same call.
      item = unpacked(puts, embedded + item.string);
    }
  }
  // The stored value carries no key, as checked above, but the source document does. It is added
  // here so that the two can be compared; keys and values are parallel lists, so both must grow
  // together.
  doc.keys.push_back("_key");
  JsonValue k;
  k.kind = JsonValue::String;
  k.string = key;
  doc.values.push_back(k);
  return doc;
}

// Two JSON values equal, members in any order.
bool equal(const JsonValue& a, const JsonValue& b) {
  if (a.kind != b.kind || a.boolean != b.boolean || a.number != b.number || a.string != b.string ||
      a.items.size() != b.items.size() || a.keys.size() != b.keys.size())
    return false;
  // Items are compared by position, since the order of an array carries meaning, unlike the order
  // of members.
  for (size_t i = 0; i < a.items.size(); ++i)
    if (!equal(a.items[i], b.items[i])) return false;
  // The member counts are already known to be equal, so finding each key of one in the other is
  // enough, provided no key is repeated. The order has to be free because the rebuilt documents
  // have "_key" at the end.
  for (size_t i = 0; i < a.keys.size(); ++i) {
    const JsonValue* other = b.find(a.keys[i]);
    if (!other || !equal(a.values[i], *other)) return false;
  }
  return true;
}

TEST(FoundryPuts, AreTheSourceDocumentsOnePerKeyWithEmbeddedOnesByTheirIds) {
  const InnDocument d = innOfRecipe("hostelry --seed 5 --class high");
  const FloorMap map = floorMap(testing::drawPlan(3, 3, 5, 5u));
  const struct {
    FoundryDocument document;
    const char* collection;
  } cases[] = {{gameMasterJournal(d), "journal"}, {playersJournal(d), "journal"},
               {innScene(d, map, 100, "modules/m/maps/a.png"), "scenes"}};
  for (const auto& c : cases) {
    std::vector<LevelDbPut> puts;
    appendFoundryPuts(c.document, c.collection, puts);
    std::map<std::string, std::string> byKey;
    // Later puts would silently replace earlier ones in a database, so a repeated key is caught
    // here, while the puts are still a list.
    for (const LevelDbPut& p : puts) EXPECT_TRUE(byKey.emplace(p.key, p.value).second) << "twice: " << p.key;
    const std::string key = "!" + std::string(c.collection) + "!" + c.document.id;
    // The parent document comes before its embedded ones.
    EXPECT_EQ(puts.front().key, key);
    EXPECT_TRUE(equal(unpacked(byKey, key), parsed(foundrySource(c.document, c.collection)))) << key;
  }
  std::vector<LevelDbPut> scenePuts;
  appendFoundryPuts(cases[2].document, "scenes", scenePuts);
  const auto fires = std::count_if(map.objects.begin(), map.objects.end(), [](const MapObject& o) { return o.isFire(); });
  const auto blocking = std::count_if(map.objects.begin(), map.objects.end(),
                                      [](const MapObject& o) { return o.blocksMovement(); });
  // One put for the scene, one for each wall and partition, four for the sides of each object that
  // blocks movement, one for the door, one for each window and fire, and one for the note. With 10
  // walls, 3 partitions, 5 such objects, 2 windows and 4 fires that is 1 + 13 + 20 + 1 + 2 + 4 + 1
  // = 42.
  EXPECT_EQ(scenePuts.size(), 1 + map.walls.size() + map.partitions.size() + 4 * static_cast<size_t>(blocking) + 1 +
                                  static_cast<size_t>(map.count(PlanObject::Window)) + static_cast<size_t>(fires) + 1);
}

TEST(FoundryIds, AreStableFoundryIdsOfTheRecipeAndTheirRole) {
  const InnDocument a = innOfRecipe("hostelry --seed 5");
  InnDocument later = innOfRecipe("hostelry --seed 5");
  // The same command with another place in the run must give other ids, or two inns of one run
  // would overwrite each other in a pack.
  later.runIndex = 2;
  const InnDocument other = innOfRecipe("hostelry --seed 6");
  std::set<std::string> ids;
  // The list needs one element type, and the address of the non-const document has another, hence
  // the cast.
  for (const InnDocument* d : {&a, static_cast<const InnDocument*>(&later), &other})
    for (const char* role : {"journal", "players", "scene", "wall 1", "wall 2"}) {
      const std::string id = foundryId(*d, role);
      EXPECT_TRUE(isFoundryId(id)) << id;
      ids.insert(id);
    }
  // Three documents times five roles: 15 different ids means that neither the command, the run
  // index nor the role is ignored.
  EXPECT_EQ(ids.size(), 15u);
  EXPECT_EQ(foundryId(a, "journal"), foundryId(innOfRecipe("hostelry --seed 5"), "journal"));
  // Nor where its data files lie, but it follows what they hold.
  testing::GeneratorRun run;
  Recipe recipe;
  recipe.seed = 5;
  recipe.dataDirectory = "/home/one/inns";
  // The digest stands for the contents of the names file, so the tests below can change the folder
  // and the contents independently.
  recipe.innNamesFile.digest = "sha256:aa";
  const InnDocument here = innDocument(recipe, 1, run.settings, run.inn);
  recipe.dataDirectory = "/srv/other";
  const InnDocument there = innDocument(recipe, 1, run.settings, run.inn);
  recipe.innNamesFile.digest = "sha256:bb";
  const InnDocument otherData = innDocument(recipe, 1, run.settings, run.inn);
  // Shows that the folder does reach the command, so the equal ids on the next line are not equal
  // merely because nothing changed.
  EXPECT_NE(here.rollCommand, there.rollCommand);
  EXPECT_EQ(foundryId(here, "journal"), foundryId(there, "journal"));
  EXPECT_NE(foundryId(here, "journal"), foundryId(otherData, "journal"));
  // The entry keeps its id whatever its name.
  InnDocument renamed = a;
  renamed.title = "Another name";
  EXPECT_EQ(gameMasterJournal(renamed).id, gameMasterJournal(a).id);
}

TEST(FoundryJournals, TheGameMastersHasTheRecipeAndThePlayersNone) {
  InnDocument d = innOfRecipe("hostelry --seed 5 --class high");
  const JsonValue gm = parsed(innAsFoundryJournal(d));
  EXPECT_EQ(at(gm, "_key").string, "!journal!" + at(gm, "_id").string);
  const JsonValue& page = at(gm, "pages").items.at(0);
  EXPECT_EQ(at(page, "_key").string, "!journal.pages!" + at(gm, "_id").string + "." + at(page, "_id").string);
  EXPECT_EQ(at(at(at(gm, "flags"), "hostelry"), "recipe").string, d.rollCommand);
  const std::string players = foundrySource(playersJournal(d), "journal");
  // The whole source is searched, not just the page, so the recipe may not slip through in a flag
  // or any other field either.
  EXPECT_EQ(players.find(d.rollCommand), std::string::npos);
  EXPECT_EQ(at(parsed(players), "name").string, "The Rook's Nest (players)");
  // Both entries go into the same pack, where equal ids would make one replace the other.
  EXPECT_NE(at(parsed(players), "_id").string, at(gm, "_id").string);
}

// Entries a data file gives are text: nothing in them reaches Foundry's
// enricher as a roll, a document link or a system reference. Foundry looks
// for these within each run of text between tags, as this test does.
TEST(FoundryJournals, DataTextNeverBecomesAFoundryCommand) {
  testing::GeneratorRun run;
  run.settings = testing::innSettings(2, 2);
  run.inn.text.innName = "The [[/roll 1d20]] Inn";
  run.inn.text.entranceText = "You see @UUID[Actor.abc]{a friend}, &Reference[prone] and [[1d6]] ale.^";
  Recipe recipe;
  recipe.settings = run.settings;
  const InnDocument d = innDocument(recipe, 1, run.settings, run.inn);
  // The three openings a command can have: two square brackets, or an at sign or ampersand
  // followed by letters and a bracket. The name and the entrance text above contain all three.
  const std::regex command(R"(\[\[|@[A-Za-z]+\[|&[A-Za-z]+\[)");
  for (const std::string& source : {innAsFoundryJournal(d), foundrySource(playersJournal(d), "journal")}) {
    const std::string content = at(at(at(parsed(source), "pages").items.at(0), "text"), "content").string;
    // The words of the data must still be there; otherwise an export that dropped the text
    // altogether would pass.
    ASSERT_NE(content.find("1d20"), std::string::npos);
    ASSERT_NE(content.find("Actor.abc"), std::string::npos);
    std::string text;  // the runs of text, with entities read as the browser reads them
    for (size_t i = 0; i < content.size(); ++i) {
      if (content[i] == '<') {
        // A tag ends a run, so brackets with a tag between them fall on different lines and do not
        // match. The index is left on the closing bracket and the loop steps past it.
        i = content.find('>', i);
        text += '\n';
      } else if (content.compare(i, 5, "&amp;") == 0) {
        text += '&';
        // Four here and one from the loop pass over the five characters of the entity.
        i += 4;
      } else {
        text += content[i];
      }
    }
    std::istringstream runs(text);
    for (std::string line; std::getline(runs, line);) EXPECT_FALSE(std::regex_search(line, command)) << line;
  }
}

TEST(FoundryModule, PacksEveryInnAndFloorAsItComesAndNamesItsPacksAndImages) {
  FoundryModule module("hostelry-inns-2", "1.1.0");
  const FloorMap map = floorMap(testing::drawPlan(2, 2, 3, 1u));
  const InnDocument first = innOfRecipe("hostelry --seed 1"), second = innOfRecipe("hostelry --seed 2");
  // The files as the module's folder gets them: new ones, and pieces added
  // to the end of the logs.
  std::map<std::string, std::string> folder;
  // Plays the part of the disk: a file marked for appending may come in several pieces, which are
  // joined in the order they arrive, while any other path may be handed over just once.
  auto put = [&folder](const std::vector<ModuleFile>& files) {
    for (const ModuleFile& f : files) {
      EXPECT_TRUE(f.append || !folder.count(f.path)) << f.path << " written twice";
      folder[f.path] += f.bytes;
    }
  };
  // The first inn has a floor above (another plan's map stands in for it).
  const FloorMap upper = floorMap(testing::drawPlan(2, 2, 4, 2u));
  put(module.addInn(first, {map, upper}, MapLook{100}));
  const std::string imagePath = "maps/" + foundryId(first, "scene") + ".png";
  ASSERT_EQ(folder.count(imagePath), 1u);
  // A PNG file begins with one byte outside ASCII, followed by these three letters.
  EXPECT_EQ(folder.at(imagePath).substr(1, 3), "PNG");
  EXPECT_GT(folder.at("packs/inns/000003.log").size(), 0u) << "the first inn's batch is handed over at once";
  put(module.addInn(second, {map}, MapLook{100}));
  put(module.finish());
  // Used only for its path, which the page and scene checks below expect after the module's own
  // prefix.
  const ModuleFile image{imagePath, "", false};

  std::map<std::string, std::map<std::string, std::string>> packs;
  JsonValue manifest;
  // Splits at the last slash, so "packs/inns/000003.log" becomes the file "000003.log" of the pack
  // "packs/inns", the form in which the database reader takes a whole folder.
  for (const auto& [path, bytes] : folder) {
    if (path == "module.json") manifest = parsed(bytes);
    else if (path.starts_with("packs/")) packs[path.substr(0, path.rfind('/'))][path.substr(path.rfind('/') + 1)] = bytes;
  }
  EXPECT_EQ(at(manifest, "id").string, "hostelry-inns-2");
  EXPECT_EQ(at(manifest, "title").string, "Hostelry inns 2");
  EXPECT_NE(at(manifest, "description").string.find("2 inns"), std::string::npos);
  EXPECT_EQ(at(at(manifest, "compatibility"), "minimum").string, "12");
  std::map<std::string, std::string> types;
  for (const JsonValue& p : at(manifest, "packs").items) types[at(p, "path").string] = at(p, "type").string;
  EXPECT_EQ(types, (std::map<std::string, std::string>{{"packs/inns", "JournalEntry"}, {"packs/inn-maps", "Scene"}}));

  std::set<std::string> primary;
  for (const auto& [path, files] : packs) {
    const testing::LevelDbContent db = testing::readLevelDb(files);
    ASSERT_EQ(db.error, "") << path;
    // Embedded documents have a dot in their key, as in "!journal.pages!A.B", and ids are letters
    // and digits only, so a key without a dot is a document of its own.
    for (const auto& [key, value] : db.entries)
      if (key.find('.') == std::string::npos) primary.insert(key);
  }
  // An exact set, so an extra document fails as surely as an absent one: two journals for each
  // inn, and a scene for each floor, which is two for the first inn and one for the second.
  EXPECT_EQ(primary, (std::set<std::string>{"!journal!" + foundryId(first, "journal"),
                                            "!journal!" + foundryId(first, "players"),
                                            "!journal!" + foundryId(second, "journal"),
                                            "!journal!" + foundryId(second, "players"),
                                            "!scenes!" + foundryId(first, "scene"),
                                            "!scenes!" + foundryId(first, "scene of floor 1"),
                                            "!scenes!" + foundryId(second, "scene")}));
  // The players' entry shows the map too.
  const testing::LevelDbContent journals = testing::readLevelDb(packs.at("packs/inns"));
  const std::string playersId = foundryId(first, "players");
  const JsonValue players = parsed(journals.entries.at("!journal!" + playersId));
  // In the pack the pages are a list of ids, not of documents, so the map's page, the second of
  // the three, has to be looked up under its own key.
  ASSERT_EQ(at(players, "pages").items.size(), 3u);
  const JsonValue mapPage =
      parsed(journals.entries.at("!journal.pages!" + playersId + "." + at(players, "pages").items[1].string));
  EXPECT_EQ(at(mapPage, "type").string, "image");
  EXPECT_EQ(at(mapPage, "src").string, "modules/hostelry-inns-2/" + image.path);
  const testing::LevelDbContent scenes = testing::readLevelDb(packs.at("packs/inn-maps"));
  EXPECT_EQ(at(at(parsed(scenes.entries.at("!scenes!" + foundryId(first, "scene"))), "background"), "src").string,
            "modules/hostelry-inns-2/" + image.path);
  // The floor above: its own image and scene, named for the floor, without
  // the door's note.
  const std::string upperImage = "maps/" + foundryId(first, "scene of floor 1") + ".png";
  EXPECT_EQ(folder.count(upperImage), 1u);
  const JsonValue upperScene = parsed(scenes.entries.at("!scenes!" + foundryId(first, "scene of floor 1")));
  EXPECT_EQ(at(upperScene, "name").string, "The Rook's Nest (upper floor 1)");
  EXPECT_EQ(at(at(upperScene, "background"), "src").string, "modules/hostelry-inns-2/" + upperImage);
  EXPECT_TRUE(at(upperScene, "notes").items.empty());
  // Its walls are its own map's.
  EXPECT_EQ(at(upperScene, "walls").items.size(),
            at(parsed(foundrySource(innScene(first, upper, 100, "x.png"), "scenes")), "walls").items.size());
  // Makes the check before it meaningful: the two plans must differ in their number of walls, or a
  // scene built from the wrong floor would pass. Keep that in mind when choosing other plans for
  // this test.
  EXPECT_NE(at(upperScene, "walls").items.size(),
            at(parsed(foundrySource(innScene(first, map, 100, "x.png"), "scenes")), "walls").items.size());
}

}  // namespace
}  // namespace hostelry

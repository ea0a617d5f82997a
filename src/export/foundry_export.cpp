// Foundry documents of an inn, written whole or packed as puts.
#include "export/foundry_export.h"

#include <array>

#include "base/sha256.h"
#include "export/html_export.h"
#include "export/json_export.h"
#include "export/map_uvtt.h"
#include "export/markdown_export.h"

namespace hostelry {

namespace {

// Foundry's constants: CONST.GRID_TYPES.SQUARE, the wall restriction
// levels (CONST.WALL_SENSE_TYPES and WALL_MOVEMENT_TYPES) and
// CONST.WALL_DOOR_TYPES.DOOR.
constexpr int kSquareGrid = 1;
constexpr int kNone = 0;
constexpr int kLimited = 10;
constexpr int kNormal = 20;
constexpr int kDoor = 1;
constexpr int kFeetPerSquare = 5;
constexpr const char* kDoorNoteIcon = "icons/svg/door-closed.svg";

std::string quoted(std::string_view text) { return jsonUtf8String(std::string(text)); }

// Foundry reads some text of a page it shows as commands of its own: "[[...]]"
// rolls dice, "@UUID[...]" and the like link or embed documents, and
// "&Reference[...]" asks the game system. A data file's entry is text, never
// such a command, so each is broken where it starts by a word joiner
// (U+2060), which shows as nothing and adds no element: the page reads and
// is built as before, and Foundry's patterns no longer match.
std::string inertForFoundry(const std::string& html) {
  constexpr std::string_view kBreak = "\u2060";
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::string out;
  out.reserve(html.size());
  bool inTag = false;
  for (size_t i = 0; i < html.size(); ++i) {
    const char c = html[i];
    out += c;
    if (c == '<') inTag = true;
    if (c == '>') inTag = false;
    if (inTag) continue;
    const bool doubleBracket = c == '[' && i + 1 < html.size() && html[i + 1] == '[';
    const bool atWord = c == '@' && i + 1 < html.size() && isLetter(html[i + 1]);
    const bool ampersandWord = c == ';' && i >= 4 && html.compare(i - 4, 5, "&amp;") == 0 && i + 1 < html.size() &&
                               isLetter(html[i + 1]);
    if (doubleBracket || atWord || ampersandWord) out += kBreak;
  }
  return out;
}

// "!journal!ENTRY", "!journal.pages!ENTRY.PAGE": the sublevel and the ids
// of the document's parents joined by dots.
std::string keyOf(std::string_view sublevel, std::string_view ids) {
  return "!" + std::string(sublevel) + "!" + std::string(ids);
}

// "{"_id":..., fields...": the document's own fields, each collection
// written by the caller's function of it, and no closing brace yet.
template <typename WriteCollection>
std::string openValue(const FoundryDocument& d, WriteCollection writeCollection) {
  std::string out = "{\"_id\":" + quoted(d.id);
  for (const FoundryField& f : d.fields) {
    out += "," + quoted(f.name) + ":";
    if (!f.isCollection) {
      out += f.json;
      continue;
    }
    out += "[";
    for (size_t i = 0; i < f.embedded.size(); ++i) out += (i ? "," : "") + writeCollection(f, f.embedded[i]);
    out += "]";
  }
  return out;
}

std::string sourceOf(const FoundryDocument& d, const std::string& sublevel, const std::string& ids) {
  return openValue(d,
                   [&](const FoundryField& f, const FoundryDocument& e) {
                     return sourceOf(e, sublevel + "." + f.name, ids + "." + e.id);
                   }) +
         ",\"_key\":" + quoted(keyOf(sublevel, ids)) + "}";
}

void putsOf(const FoundryDocument& d, const std::string& sublevel, const std::string& ids,
            std::vector<LevelDbPut>& puts) {
  puts.push_back({keyOf(sublevel, ids), openValue(d, [](const FoundryField&, const FoundryDocument& e) {
                                          return quoted(e.id);
                                        }) + "}"});
  for (const FoundryField& f : d.fields)
    for (const FoundryDocument& e : f.embedded) putsOf(e, sublevel + "." + f.name, ids + "." + e.id, puts);
}

// A length in half squares as whole pixels, as Foundry keeps every
// coordinate: a grid line's is exact; a square's middle at an odd number of
// pixels a square is rounded half up.
std::string pixels(int halves, int pixelsPerSquare) {
  const long doubled = static_cast<long>(halves) * pixelsPerSquare;
  return std::to_string((doubled + 1) / 2);
}

FoundryDocument wall(const InnDocument& inn, int number, const GridSegment& line, int pixelsPerSquare, int sight,
                     int sound, int door) {
  FoundryDocument w;
  w.id = foundryId(inn, "wall " + std::to_string(number));
  w.add("c", "[" + pixels(2 * line.a.x, pixelsPerSquare) + "," + pixels(2 * line.a.y, pixelsPerSquare) + "," +
                 pixels(2 * line.b.x, pixelsPerSquare) + "," + pixels(2 * line.b.y, pixelsPerSquare) + "]")
      .add("move", std::to_string(kNormal))
      .add("sight", std::to_string(sight))
      .add("light", std::to_string(sight))
      .add("sound", std::to_string(sound))
      .add("door", std::to_string(door))
      .add("ds", "0");
  return w;
}

// The walls, then the furniture that stops sight (the booths'
// partitions: sound carries over them), the tables, booths and fires,
// which stop only feet, the door across the entrance and the windows,
// which stop feet and muffle sound.
std::vector<FoundryDocument> sceneWalls(const InnDocument& inn, const FloorMap& map, int px) {
  std::vector<FoundryDocument> walls;
  int n = 0;
  for (const GridSegment& s : map.walls) walls.push_back(wall(inn, ++n, s, px, kNormal, kNormal, kNone));
  for (const GridSegment& s : map.partitions) walls.push_back(wall(inn, ++n, s, px, kNormal, kNone, kNone));
  // Furniture that stands in the way: its outline stops feet, not sight.
  for (const MapObject& o : map.objects)
    if (o.blocksMovement()) {
      const GridRect& r = o.squares;
      for (const GridSegment& side : {GridSegment{{r.x0, r.y0}, {r.x1, r.y0}}, GridSegment{{r.x1, r.y0}, {r.x1, r.y1}},
                                      GridSegment{{r.x0, r.y1}, {r.x1, r.y1}}, GridSegment{{r.x0, r.y0}, {r.x0, r.y1}}})
        walls.push_back(wall(inn, ++n, side, px, kNone, kNone, kNone));
    }
  for (const MapObject* door : map.objectsOf(PlanObject::Door))
    walls.push_back(wall(inn, ++n, door->span, px, kNormal, kNormal, kDoor));
  for (const MapObject* w : map.objectsOf(PlanObject::Window))
    walls.push_back(wall(inn, ++n, w->span, px, kNone, kLimited, kNone));
  return walls;
}

std::vector<FoundryDocument> sceneLights(const InnDocument& inn, const FloorMap& map, int px) {
  std::vector<FoundryDocument> lights;
  for (const MapObject& fire : map.objects) {
    if (!fire.isFire()) continue;
    FoundryDocument l;
    l.id = foundryId(inn, "light " + std::to_string(lights.size() + 1));
    // The light's reach in the scene's distance units (feet), bright over
    // the nearer half.
    const int feet = fireLightRange(fire) * kFeetPerSquare;
    // At the middle of the fire's squares.
    l.add("x", pixels(fire.squares.x0 + fire.squares.x1, px))
        .add("y", pixels(fire.squares.y0 + fire.squares.y1, px))
        .add("rotation", "0")
        .add("walls", "true")
        .add("vision", "false")
        .add("config", "{\"dim\":" + std::to_string(feet) + ",\"bright\":" + std::to_string(feet / 2) + (feet % 2 ? ".5" : "") +
                           ",\"color\":\"#" + kFireLightColour +
                           "\",\"alpha\":0.5,\"animation\":{\"type\":\"torch\",\"speed\":5,\"intensity\":5}}")
        .add("hidden", "false");
    lights.push_back(std::move(l));
  }
  return lights;
}

}  // namespace

FoundryDocument& FoundryDocument::add(std::string name, std::string json) {
  fields.push_back(FoundryField{std::move(name), std::move(json), {}, false});
  return *this;
}

FoundryDocument& FoundryDocument::addCollection(std::string name, std::vector<FoundryDocument> documents) {
  fields.push_back(FoundryField{std::move(name), "", std::move(documents), true});
  return *this;
}

std::string foundrySource(const FoundryDocument& document, std::string_view collection) {
  return sourceOf(document, std::string(collection), document.id);
}

void appendFoundryPuts(const FoundryDocument& document, std::string_view collection, std::vector<LevelDbPut>& puts) {
  putsOf(document, std::string(collection), document.id, puts);
}

std::string foundryId(const InnDocument& inn, std::string_view role) {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  Sha256 hash;
  // What makes the inn, and nothing of where its files lie: the same inn
  // on another machine keeps its ids.
  hash.update("hostelry foundry id\n");
  hash.update(inn.placeFreeRecipe);
  hash.update("\n" + std::to_string(inn.runIndex) + "\n" + inn.innNamesFile.digest + "\n" + inn.menuFile.digest + "\n");
  hash.update(role);
  const std::array<uint8_t, 32> digest = hash.digest();
  std::string id;
  for (size_t i = 0; i < 16; ++i) id += kAlphabet[digest[i] % kAlphabet.size()];
  return id;
}

FoundryDocument gameMasterJournal(const InnDocument& d) {
  const std::string name = quoted(d.title);
  FoundryDocument page;
  page.id = foundryId(d, "journal page");
  page.add("name", name)
      .add("type", "\"text\"")
      .add("title", "{\"show\":false,\"level\":1}")
      .add("text", "{\"format\":" + std::to_string(kFoundryMarkdownFormat) +
                       ",\"markdown\":" + quoted(innAsMarkdown(d, kNoWrap)) +
                       ",\"content\":" + quoted(inertForFoundry(innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Left))) + "}")
      .add("sort", "0");
  FoundryDocument entry;
  entry.id = foundryId(d, "journal");
  entry.add("name", name).addCollection("pages", {page}).addCollection("categories", {});
  entry.add("flags", "{\"hostelry\":{\"seed\":" + std::to_string(d.seed) + ",\"recipe\":" + quoted(d.rollCommand) +
                         ",\"version\":" + quoted(d.version) + ",\"data\":{\"innname\":" +
                         quoted(d.innNamesFile.digest) + ",\"menu\":" + quoted(d.menuFile.digest) + "}}}");
  return entry;
}

FoundryDocument playersJournal(const InnDocument& d, const std::vector<std::string>& mapImagePaths) {
  FoundryDocument page;
  page.id = foundryId(d, "players page");
  page.add("name", quoted(d.title))
      .add("type", "\"text\"")
      .add("title", "{\"show\":false,\"level\":1}")
      .add("text", "{\"format\":" + std::to_string(kFoundryHtmlFormat) +
                       ",\"content\":" + quoted(inertForFoundry(innAsHtml(d, HtmlAudience::Players, HtmlMap::Left))) + "}")
      .add("sort", "0");
  std::vector<FoundryDocument> pages = {page};
  for (size_t level = 0; level < mapImagePaths.size(); ++level) {
    FoundryDocument map;
    map.id = foundryId(d, level == 0 ? "players map page" : "players map page of floor " + std::to_string(level));
    map.add("name", level == 0 ? "\"Map\"" : quoted("Map of upper floor " + std::to_string(level)))
        .add("type", "\"image\"")
        .add("title", "{\"show\":true,\"level\":1}")
        .add("src", quoted(mapImagePaths[level]))
        .add("image", "{\"caption\":" + quoted((level == 0 ? "Floor plan of " : "Upper floor " +
                                                   std::to_string(level) + " of ") + d.title) + "}")
        .add("sort", std::to_string(100000 * (level + 1)));
    pages.push_back(std::move(map));
  }
  FoundryDocument entry;
  entry.id = foundryId(d, "players");
  entry.add("name", quoted(d.title + " (players)"))
      .addCollection("pages", std::move(pages))
      .addCollection("categories", {});
  return entry;
}

std::string floorSceneRole(int level) { return level == 0 ? "scene" : "scene of floor " + std::to_string(level); }

std::string floorSceneName(const InnDocument& d, int level) {
  return level == 0 ? d.title : d.title + " (upper floor " + std::to_string(level) + ")";
}

FoundryDocument innScene(const InnDocument& d, const FloorMap& map, int px, const std::string& imagePath,
                         int level) {
  FoundryDocument note;
  note.id = foundryId(d, "door note");
  // At the middle of the door, in half squares.
  GridPoint door;
  for (const MapObject* o : map.objectsOf(PlanObject::Door)) door = {o->span.a.x + o->span.b.x, o->span.a.y + o->span.b.y};
  note.add("entryId", quoted(foundryId(d, "journal")))
      .add("pageId", quoted(foundryId(d, "journal page")))
      .add("x", pixels(door.x, px))
      .add("y", pixels(door.y, px))
      .add("texture", "{\"src\":" + quoted(kDoorNoteIcon) + "}")
      .add("iconSize", "40")
      .add("text", quoted(d.title))
      .add("global", "false");
  FoundryDocument scene;
  scene.id = foundryId(d, floorSceneRole(level));
  scene.add("name", quoted(floorSceneName(d, level)))
      .add("width", pixels(2 * map.width, px))
      .add("height", pixels(2 * map.height, px))
      .add("padding", "0")
      .add("grid", "{\"type\":" + std::to_string(kSquareGrid) + ",\"size\":" + std::to_string(px) +
                       ",\"distance\":" + std::to_string(kFeetPerSquare) + ",\"units\":\"ft\"}")
      .add("background", "{\"src\":" + quoted(imagePath) + "}")
      .add("tokenVision", "true")
      .add("journal", quoted(foundryId(d, "journal")))
      .addCollection("walls", sceneWalls(d, map, px))
      .addCollection("lights", sceneLights(d, map, px))
      .addCollection("notes", level == 0 ? std::vector<FoundryDocument>{note} : std::vector<FoundryDocument>{});
  // The scene's other collections, empty, as the packing tool stores them.
  for (const char* empty : {"drawings", "tokens", "levels", "regions", "sounds", "templates", "tiles"})
    scene.addCollection(empty, {});
  return scene;
}

std::string innAsFoundryJournal(const InnDocument& d) { return foundrySource(gameMasterJournal(d), "journal"); }

}  // namespace hostelry

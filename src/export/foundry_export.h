// The inn as Foundry VTT documents: journal entries and a scene.
//
// A FoundryDocument is a document as Foundry's official command-line tool
// keeps it in a source file: its fields in order, with the documents it
// embeds (an entry's pages, a scene's walls, lights and notes) inline, each
// with its _id and a _key that says where it is stored ("!journal!ENTRY",
// "!journal.pages!ENTRY.PAGE"). Written out whole it is what --format
// foundry prints, one entry a line, and what Import Data reads. Packed, as
// the tool's compilePack stores documents in a compendium's database, each
// document becomes a put of its own under its key, the _key left out of the
// value and every embedded collection replaced by the list of its ids. The
// documents name every collection the tool knows for their kind, empty
// ones too, as the tool itself fills them in.
//
// The game master's entry is one page of type "text" in Markdown (format 2,
// the Markdown in "markdown") with the same page as HTML in "content", which
// Foundry shows until the page is next edited; the recipe, version and data
// digests ride along in the entry's flags under "hostelry", where Foundry
// keeps data of other programs untouched. The players' entry is a separate
// entry holding only the players' handout (and, in a module, the battle
// maps' images), so that nothing the players are shown can take the game
// master's notes along. A scene is the battle map of one floor: its image
// as background, the walls, the doors and the windows in whole pixels (the
// booths' partitions stop sight, the furniture feet), a light at each fire,
// and on the ground floor a map note at the door opening the game master's
// entry.
//
// Every _id is 16 letters and digits derived from the recipe (without the
// directory of its data files, but with their digests) and what the
// document is, so the same inn always gives the same documents, on any
// machine, and packing it again replaces them instead of adding copies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/export_document.h"
#include "export/floor_map.h"
#include "export/leveldb_writer.h"

namespace hostelry {

// Foundry's page formats: CONST.JOURNAL_ENTRY_PAGE_FORMATS.
inline constexpr int kFoundryHtmlFormat = 1;
inline constexpr int kFoundryMarkdownFormat = 2;

struct FoundryDocument;

// One field: a JSON value, or a collection of embedded documents.
struct FoundryField {
  std::string name;
  std::string json;                    // the value, when it is not a collection
  std::vector<FoundryDocument> embedded;
  bool isCollection = false;
};

struct FoundryDocument {
  std::string id;
  std::vector<FoundryField> fields;

  FoundryDocument& add(std::string name, std::string json);
  FoundryDocument& addCollection(std::string name, std::vector<FoundryDocument> documents);
};

// The document as a source file holds it, with its _id, its embedded
// documents and every _key; collection is where it is stored ("journal").
std::string foundrySource(const FoundryDocument& document, std::string_view collection);

// The puts that store the document in a compendium's database, embedded
// documents after their parent.
void appendFoundryPuts(const FoundryDocument& document, std::string_view collection, std::vector<LevelDbPut>& puts);

// A stable id: 16 letters and digits from the inn's recipe and the role of
// the document ("journal", "scene", "wall 3").
std::string foundryId(const InnDocument& inn, std::string_view role);

// The game master's journal entry.
FoundryDocument gameMasterJournal(const InnDocument& inn);
// The players' journal entry: their handout alone, and a page of each
// floor's battle map image, at the paths Foundry finds them (ground floor
// first).
FoundryDocument playersJournal(const InnDocument& inn, const std::vector<std::string>& mapImagePaths = {});

// The scene of the battle map of a floor (0 the ground floor, whose scene
// has the note at the door), whose image Foundry finds at imagePath
// ("modules/ID/maps/NAME.png"), at pixelsPerSquare.
FoundryDocument innScene(const InnDocument& inn, const FloorMap& map, int pixelsPerSquare,
                         const std::string& imagePath, int level = 0);

// The role that names a floor's scene in foundryId ("scene", "scene of
// floor 1"), and the scene's name.
std::string floorSceneRole(int level);
std::string floorSceneName(const InnDocument& inn, int level);

// What --format foundry prints for one inn: the game master's entry as one
// JSON object, without a line end.
std::string innAsFoundryJournal(const InnDocument& inn);

}  // namespace hostelry

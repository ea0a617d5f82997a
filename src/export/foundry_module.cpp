// Gathering an inn's documents into the module's packs.
#include "export/foundry_module.h"

#include "export/foundry_export.h"
#include "export/json_export.h"
#include "export/map_image.h"

namespace hostelry {

namespace {

// "hostelry-inns-2" is titled "Hostelry inns 2", so that two modules side by
// side are told apart in Foundry's list.
std::string titleOf(const std::string& id) {
  std::string title = "Hostelry inns";
  const std::string stem = kFoundryModuleStem;
  if (id.size() > stem.size() + 1 && id.compare(0, stem.size() + 1, stem + "-") == 0)
    title += " " + id.substr(stem.size() + 1);
  return title;
}

std::string packEntry(const char* name, const char* label, const char* type) {
  // Only the game master (and assistants) see the packs: the players get
  // what the game master imports and shares.
  return std::string("{\"name\":\"") + name + "\",\"label\":\"" + label + "\",\"path\":\"packs/" + name +
         "\",\"type\":\"" + type + "\",\"ownership\":{\"PLAYER\":\"NONE\",\"TRUSTED\":\"NONE\",\"ASSISTANT\":\"OWNER\"}}";
}

}  // namespace

FoundryModule::FoundryModule(std::string id, std::string version) : id_(std::move(id)), version_(std::move(version)) {}

std::vector<ModuleFile> FoundryModule::addInn(const InnDocument& inn, const std::vector<FloorMap>& floors,
                                              const MapLook& look) {
  ++innCount_;
  std::vector<ModuleFile> files;
  std::vector<std::string> imagePaths;
  std::vector<LevelDbPut> journalPuts, scenePuts;
  for (size_t level = 0; level < floors.size(); ++level) {
    // The image is named by the scene's id: a name of letters and digits
    // that any file system and any address keep as it is.
    const std::string image = "maps/" + foundryId(inn, floorSceneRole(static_cast<int>(level))) + ".png";
    imagePaths.push_back("modules/" + id_ + "/" + image);
    appendFoundryPuts(innScene(inn, floors[level], look.pixelsPerSquare, imagePaths.back(), static_cast<int>(level)),
                      "scenes", scenePuts);
    files.push_back({image, mapPng(floors[level], look), false});
  }
  appendFoundryPuts(gameMasterJournal(inn), "journal", journalPuts);
  appendFoundryPuts(playersJournal(inn, imagePaths), "journal", journalPuts);
  journals_.addBatch(journalPuts);
  scenes_.addBatch(scenePuts);
  const std::string log = "/" + LevelDbBuilder::logFileName();
  files.push_back({std::string("packs/") + kJournalPackName + log, journals_.takeLogBytes(), true});
  files.push_back({std::string("packs/") + kScenePackName + log, scenes_.takeLogBytes(), true});
  return files;
}

std::vector<ModuleFile> FoundryModule::finish() {
  std::vector<ModuleFile> files = {{"module.json", foundryModuleManifest(id_, version_, innCount_), false}};
  for (auto [pack, builder] : {std::pair{kJournalPackName, &journals_}, std::pair{kScenePackName, &scenes_}}) {
    const std::string folder = std::string("packs/") + pack + "/";
    // The log is there even when no inn wrote to it.
    files.push_back({folder + LevelDbBuilder::logFileName(), builder->takeLogBytes(), true});
    for (LevelDbFile& f : LevelDbBuilder::catalogueFiles()) files.push_back({folder + f.name, std::move(f.bytes), false});
  }
  return files;
}

std::string foundryModuleManifest(const std::string& id, const std::string& version, long innCount) {
  const std::string inns = innCount == 1 ? "1 inn" : std::to_string(innCount) + " inns";
  return "{\n  \"id\": " + jsonUtf8String(id) + ",\n  \"title\": " + jsonUtf8String(titleOf(id)) +
         ",\n  \"description\": " +
         jsonUtf8String(inns + " rolled by hostelry: journal entries for the game master and the players, and "
                               "a scene with the battle map of each.") +
         ",\n  \"version\": " + jsonUtf8String(version.empty() ? "1" : version) +
         ",\n  \"compatibility\": {\"minimum\": \"12\", \"verified\": \"13\"}" +
         ",\n  \"authors\": [{\"name\": \"hostelry\"}]" + ",\n  \"packs\": [\n    " +
         packEntry(kJournalPackName, "Inns", "JournalEntry") + ",\n    " +
         packEntry(kScenePackName, "Inn maps", "Scene") + "\n  ],\n  \"packFolders\": [{\"name\": " +
         jsonUtf8String(titleOf(id)) + ", \"sorting\": \"a\", \"packs\": [\"" + kJournalPackName + "\", \"" +
         kScenePackName + "\"]}]\n}\n";
}

}  // namespace hostelry

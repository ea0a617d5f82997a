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

bool FoundryModule::holds(const InnDocument& inn) const { return journals_.count(foundryId(inn, "journal")) > 0; }

ModuleFile FoundryModule::addInn(const InnDocument& inn, const FloorMap& map, int pixelsPerSquare) {
  const FoundryDocument gm = gameMasterJournal(inn);
  journals_.insert(gm.id);
  // The image is named by the scene's id: a name of letters and digits that
  // any file system and any address keep as it is.
  const std::string image = "maps/" + foundryId(inn, "scene") + ".png";
  const std::string imagePath = "modules/" + id_ + "/" + image;
  appendFoundryPuts(gm, "journal", journalPuts_);
  appendFoundryPuts(playersJournal(inn, imagePath), "journal", journalPuts_);
  appendFoundryPuts(innScene(inn, map, pixelsPerSquare, imagePath), "scenes", scenePuts_);
  return ModuleFile{image, mapPng(map, pixelsPerSquare)};
}

std::vector<ModuleFile> FoundryModule::finish() const {
  std::vector<ModuleFile> files = {{"module.json", foundryModuleManifest(id_, version_, journals_.size())}};
  for (const auto& [pack, puts] : {std::pair{kJournalPackName, &journalPuts_}, std::pair{kScenePackName, &scenePuts_}})
    for (LevelDbFile& f : levelDbFiles(*puts))
      files.push_back(ModuleFile{std::string("packs/") + pack + "/" + f.name, std::move(f.bytes)});
  return files;
}

std::string foundryModuleManifest(const std::string& id, const std::string& version, size_t innCount) {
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

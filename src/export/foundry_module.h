// A Foundry VTT module of inns, for Foundry 12 and 13.
//
// The module is a folder that goes into Foundry's Data/modules, named as
// its id: module.json, which names the module and its two compendium
// packs; packs/inns, the journal entries (the game master's and the
// players' of every inn); packs/inn-maps, a scene per inn; and maps/, the
// scenes' battle map images. Each pack is a LevelDB database holding the
// documents as Foundry's command-line tool packs them (foundry_export.h).
// An inn that is already in the module (the same recipe) is not added
// again: its documents would have the same keys.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "export/export_document.h"
#include "export/floor_map.h"
#include "export/leveldb_writer.h"

namespace hostelry {

// A file of the module: its path inside the module's folder and its bytes.
struct ModuleFile {
  std::string path;  // "module.json", "packs/inns/CURRENT", "maps/ID.png"
  std::string bytes;
};

inline constexpr const char* kFoundryModuleStem = "hostelry-inns";
inline constexpr const char* kJournalPackName = "inns";
inline constexpr const char* kScenePackName = "inn-maps";

class FoundryModule {
 public:
  // id: the module's id, which is also its folder's name; version: the
  // program's version, the module's own.
  FoundryModule(std::string id, std::string version);

  const std::string& id() const { return id_; }
  // Whether the module holds an inn of this recipe already.
  bool holds(const InnDocument& inn) const;
  // Adds the inn's documents; returns the battle map image the scene shows,
  // which the caller writes as soon as it likes.
  ModuleFile addInn(const InnDocument& inn, const FloorMap& map, int pixelsPerSquare);
  // The module.json and the packs' files, once every inn is added.
  std::vector<ModuleFile> finish() const;
  size_t innCount() const { return journals_.size(); }

 private:
  std::string id_;
  std::string version_;
  std::set<std::string> journals_;  // the ids of the game master's entries
  std::vector<LevelDbPut> journalPuts_;
  std::vector<LevelDbPut> scenePuts_;
};

// The module.json of a module with the two packs.
std::string foundryModuleManifest(const std::string& id, const std::string& version, size_t innCount);

}  // namespace hostelry

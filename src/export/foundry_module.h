// A Foundry VTT module of inns, for Foundry 12 and 13.
//
// The module is a folder that goes into Foundry's Data/modules, named as
// its id: module.json, which names the module and its two compendium
// packs; packs/inns, the journal entries (the game master's and the
// players' of every inn); packs/inn-maps, a scene per floor of each inn;
// and maps/, the scenes' battle map images. Each pack is a LevelDB database holding the
// documents as Foundry's command-line tool packs them (foundry_export.h),
// one write batch per inn, so the module is written as the inns are rolled
// and a run of any length holds one inn at a time.
#pragma once

#include <string>
#include <vector>

#include "export/export_document.h"
#include "export/floor_map.h"
#include "export/map_image.h"
#include "export/leveldb_writer.h"

namespace hostelry {

// What goes into a file of the module: its path inside the module's folder,
// and its bytes, or the bytes to add to the end of it.
struct ModuleFile {
  std::string path;  // "module.json", "packs/inns/000003.log", "maps/ID.png"
  std::string bytes;
  bool append = false;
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
  // The inn's documents: the battle map image of each of its floors (the
  // ground floor first) and what its entries and scenes, one a floor, add
  // to the packs' logs. Each inn of a run has a recipe, and so ids, of its
  // own.
  std::vector<ModuleFile> addInn(const InnDocument& inn, const std::vector<FloorMap>& floors, const MapLook& look);
  // The module.json and the rest of the packs' files, once every inn is
  // added.
  std::vector<ModuleFile> finish();
  long innCount() const { return innCount_; }

 private:
  std::string id_;
  std::string version_;
  long innCount_ = 0;
  LevelDbBuilder journals_;
  LevelDbBuilder scenes_;
};

// The module.json of a module with the two packs.
std::string foundryModuleManifest(const std::string& id, const std::string& version, long innCount);

}  // namespace hostelry

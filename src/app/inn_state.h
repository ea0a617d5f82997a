// The inn's state: its settings, the inn, its recipe and the random source,
// with the choices that change them, undo and the next inn of a run.
//
// InnState has no console. Print mode, --out, the save hook and the page's
// exports read it alone; the menu loop (menu_loop.h) drives it from the
// menu screen. Start-up seeds the random source, draws the first settings
// and rolls a first inn; a choice re-rolls one section, steps or sets an
// option (and rolls a new inn), or rolls a new inn.
//
// It keeps the inn's recipe (the seed, the draws before the inn began, its
// settings and the choices made since), so that the inn can be rolled
// again. A whole new inn depends only on its settings and the draw count it
// begins at, so its recipe starts afresh.
//
// Undo keeps the choices, not the inns. A choice is a function of the inn,
// the settings and the random state before it and of the data files, so the
// state before a choice comes back by restoring the nearest full copy of
// the inn and making the choices since it again. A full copy is kept every
// kUndoCopySteps choices, and wherever the data files changed, so that no
// replay spans two versions of them; a replay of choices made on files that
// have changed since reads them as they were (data_versions.h). A choice
// thus costs its number in the list (and a copy's share), however long the
// session. On data files too large to keep a copy of, every choice keeps
// the inn itself.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/data_versions.h"
#include "app/recipe_directory.h"
#include "base/random_source.h"
#include "data/data_files.h"
#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/settings.h"

namespace hostelry {

class InnState {
 public:
  // Choices between two full copies of the inn kept for undo: an undo makes
  // at most this many choices again.
  static constexpr size_t kUndoCopySteps = 256;

  // startDraws: where the random source stands when the first inn begins
  // (--draws); start-up runs on to it after its own draws. None: at once.
  InnState(SeededRandom& random, DataFiles files, SettingOverrides overrides = {},
           std::optional<uint64_t> startDraws = std::nullopt);
  InnState(const InnState&) = delete;
  InnState& operator=(const InnState&) = delete;

  // Seeding (twice, as the screen's start-up has always done), the settings,
  // the random source run on to the start draws, the first inn and its
  // recipe. Whatever undo kept is dropped.
  void startUp();
  // The inn a recipe names: start-up, where the data files came from when
  // the recipe's command names them (recipe_directory.h; the page's recipes
  // never do), then the recipe's choices (--then).
  // progress, when given, hears of each choice made (done, total).
  using Progress = std::function<void(size_t done, size_t total)>;
  void open(const std::vector<int16_t>& then, bool recipeNamesData, const Progress& progress = {});

  // Carries out an inn choice (isInnChoice) and writes it into the recipe;
  // when history is kept, it can be undone. False, changing nothing, for a
  // number that is no inn choice.
  bool choose(int choice);
  // Each choice in turn, as choose makes it (--then).
  void replay(const std::vector<int16_t>& choices, const Progress& progress = {});
  // The next inn of a --count run, rolled as New Inn does; the recipe
  // becomes that inn's own (or, past the draws a recipe can name, counts it).
  // A run keeps no undo history.
  void rollNextOfRun();
  // The same with these settings (a run whose inns each have their own).
  void rollNextOfRun(const InnSettings& settings);

  // Takes back the last choice made with choose: the inn, the settings, the
  // random source and the recipe as they were before it. The choice undone;
  // none, changing nothing, when there is none.
  std::optional<int16_t> undo();
  bool canUndo() const { return !steps_.empty(); }
  // Whether choices keep what undo needs (print mode needs none), and how
  // many choices lie between two full copies of the inn.
  void keepUndoHistory(bool keep, size_t copyEvery = kUndoCopySteps);

  // Rolls every section of a new inn, as New Inn does, leaving the recipe
  // and the undo history as they are (for measuring a whole inn).
  void generateInn();

  // What the recipe says of where its data files came from.
  void setRecipeDataSources(const RecipeDataSources& sources);

  const InnSettings& settings() const { return settings_; }
  const Inn& inn() const { return inn_; }
  const Recipe& recipe() const { return recipe_; }
  const DataFiles& dataFiles() const { return files_; }
  SeededRandom& random() { return random_; }

 private:
  // A choice as undo keeps it: whether it started the recipe afresh.
  struct Step {
    int16_t choice;
    bool afresh;
  };
  // A full copy of the state before steps_[step], and where the recipe
  // stood: its start (draws, settings) and its first choice's step.
  struct Copy {
    size_t step;
    DataVersions::Version dataVersion;  // of the files the choices after it were made on
    Inn inn;
    InnSettings settings;
    RandomState random;
    uint64_t recipeDraws;
    InnSettings recipeSettings;
    size_t recipeFrom;
  };

  // Carries out a choice on the inn and the settings; then, given the
  // choice's step, writes it into the recipe. Whether it started the
  // recipe afresh (or would have).
  bool apply(int choice, std::optional<size_t> recordAt);
  void rollSection(int section);
  void keepCopyIfDue();
  void clearHistory();

  SeededRandom& random_;
  DataFiles files_;
  const DataFiles* readFrom_;  // the files the generators read: files_, or an old version's copy
  SettingOverrides overrides_;
  std::optional<uint64_t> startDraws_;
  InnSettings settings_;
  Inn inn_;
  Recipe recipe_;

  bool keepHistory_ = true;
  size_t copyEvery_ = kUndoCopySteps;
  std::vector<Step> steps_;
  std::vector<Copy> copies_;
  size_t recipeFrom_ = 0;  // the step of the recipe's first choice
  DataVersions dataVersions_;
};

}  // namespace hostelry

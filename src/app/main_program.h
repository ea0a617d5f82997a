// The main program: start-up, the current inn and the main loop.
//
// MainProgram owns the settings, the current inn and the menu; it hands them,
// with the console, the random source and the data files, to the procedures
// that use them. Start-up seeds the random source, draws the first settings
// and generates a first inn; each turn of the main loop fills the menu from
// the inn, runs it, and carries out the user's choice: re-rolling one
// section, stepping an option (and rolling a new inn), rolling a new inn, or
// ending the program.
//
// It also keeps the inn's recipe (the seed, the draws before the inn began,
// its settings and the choices made since), so that the inn can be rolled
// again, and, before every choice that changes the inn, what the choice
// changes, so that the choice can be undone: the inn, the settings, the
// random source's state and, when the choice rolled a whole new inn and so
// started the recipe afresh, the recipe it replaced.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/recipe_directory.h"
#include "base/random_source.h"
#include "generators/generator_context.h"
#include "inn/inn.h"
#include "inn/recipe.h"
#include "inn/settings.h"
#include "screen/menu.h"

namespace hostelry {

class MainProgram : public MenuActions {
 public:
  // What the save key does with the inn on screen; returns the message for row 25.
  using InnSaver = std::function<Text(const MainProgram&)>;

  // startDraws: where the random source stands when the first inn begins
  // (--draws); start-up runs on to it after its own draws. None: at once.
  MainProgram(Console& console, SeededRandom& random, DataFiles files, SettingOverrides overrides = {},
              std::optional<uint64_t> startDraws = std::nullopt);
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;

  // Start-up: pacing and colours, seeding, text mode, settings, the random
  // source run on to the start draws, first inn.
  void startUp();
  // One turn of the main loop; false when the user chose Quit.
  bool runTurn();
  // Clears the screen and generates every section of a new inn.
  void generateInn();
  // Carries out a menu choice; false for Quit.
  bool dispatch(int choice);
  // Fills the twelve menu items from the settings and the inn.
  void fillMenu();
  // The twelve items fillMenu puts in the menu (1-based; [0] unused), for a
  // front end that shows them in a form of its own; the menu is untouched.
  std::array<MenuItem, MenuScreen::kItems + 1> menuItems() const;

  // A choice made as the main loop makes it after a run of the menu: it
  // becomes the previous choice (where the next menu opens), an inn choice
  // goes into the recipe, then it is carried out. False for Quit.
  bool choose(int choice);
  // Each choice in turn, as choose makes it (--then).
  void replay(const std::vector<int16_t>& choices);
  // The next inn of a --count run, rolled as New Inn does; the recipe
  // becomes that inn's own (or, past the draws a recipe can name, counts it).
  void rollNextOfRun();
  // Takes back the last choice that changed the inn: the inn, the settings
  // and the random source as they were before it; the next menu opens on
  // the undone choice's item. False, changing nothing, when there is none.
  bool undo();
  bool canUndo() const override { return !history_.empty(); }
  // The menu's save and recipe keys.
  Text saveInn() override { return saver_ ? saver_(*this) : Text(); }
  Text recipeLine() override { return recipeSummary(recipe_); }
  void setSaver(InnSaver saver) { saver_ = std::move(saver); }

  // The recipe of the inn as it stands.
  const Recipe& recipe() const { return recipe_; }
  // The directory the recipe's command names with --data-dir (empty: none).
  void setRecipeDataSources(const RecipeDataSources& sources) {
    recipe_.dataDirectory = sources.directory;
    recipe_.innNamesFrom = sources.innNamesFrom;
    recipe_.menuFrom = sources.menuFrom;
  }
  // Whether choices keep what undo needs (print mode needs none).
  void keepUndoHistory(bool keep) { keepHistory_ = keep; }

  const InnSettings& settings() const { return settings_; }
  const DataFiles& dataFiles() const { return files_; }
  const Inn& inn() const { return inn_; }
  MenuScreen& menu() { return menu_; }
  MarkupState& markupState() { return markupState_; }
  SeededRandom& random() { return random_; }

 private:
  // Rolls the section of a menu item again, as its choice does.
  void rollSection(int section);
  GeneratorContext context() { return GeneratorContext{settings_, inn_, random_, files_}; }

  Console& console_;
  SeededRandom& random_;
  DataFiles files_;
  SettingOverrides overrides_;
  std::optional<uint64_t> startDraws_;
  InnSettings settings_;
  Inn inn_;
  MarkupState markupState_;
  MarkupPrinter printer_;
  MenuScreen menu_;

  // What an inn choice changes, kept from before it for undo.
  struct Before {
    int16_t choice;
    Inn inn;
    InnSettings settings;
    RandomState random;
    std::optional<Recipe> recipe;  // when the choice started the recipe afresh
  };
  Recipe recipe_;
  std::vector<Before> history_;
  bool keepHistory_ = true;
  InnSaver saver_;
};

}  // namespace hostelry

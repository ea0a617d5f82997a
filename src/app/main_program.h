// The main program: start-up, the current inn and the main loop.
//
// MainProgram owns the settings, the current inn and the menu; it hands them,
// with the console, the random source and the data files, to the procedures
// that use them. Start-up seeds the random source, draws the first settings
// and generates a first inn; each turn of the main loop fills the menu from
// the inn, runs it, and carries out the user's choice: re-rolling one
// section, stepping an option (and rolling a new inn), rolling a new inn, or
// ending the program.
#pragma once

#include <optional>

#include "base/random_source.h"
#include "generators/generator_context.h"
#include "inn/inn.h"
#include "inn/settings.h"
#include "screen/menu.h"

namespace hostelry {

class MainProgram {
 public:
  MainProgram(Console& console, SeededRandom& random, DataFiles files, SettingOverrides overrides = {});

  // Start-up: pacing and colours, seeding, text mode, settings, first inn.
  void startUp();
  // One turn of the main loop; false when the user chose Quit.
  bool runTurn();
  // Clears the screen and generates every section of a new inn.
  void generateInn();
  // Carries out a menu choice; false for Quit.
  bool dispatch(int choice);
  // Fills the twelve menu items from the settings and the inn.
  void fillMenu();

  const InnSettings& settings() const { return settings_; }
  const Inn& inn() const { return inn_; }
  MenuScreen& menu() { return menu_; }
  MarkupState& markupState() { return markupState_; }
  SeededRandom& random() { return random_; }

 private:
  GeneratorContext context() { return GeneratorContext{settings_, inn_, random_, files_}; }

  Console& console_;
  SeededRandom& random_;
  DataFiles files_;
  SettingOverrides overrides_;
  InnSettings settings_;
  Inn inn_;
  MarkupState markupState_;
  MarkupPrinter printer_;
  MenuScreen menu_;
};

}  // namespace hostelry

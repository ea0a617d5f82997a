// Start-up, the choices, and undo by making choices again.
#include "app/inn_state.h"

#include <algorithm>

#include "data/data_digest.h"
#include "generators/generator_context.h"
#include "generators/inn_steps.h"
#include "inn/choices_table.h"
#include "inn/sections.h"
#include "inn/settings_table.h"

namespace hostelry {

InnState::InnState(SeededRandom& random, DataFiles files, SettingOverrides overrides,
                   std::optional<uint64_t> startDraws)
    : random_(random),
      files_(std::move(files)),
      readFrom_(&files_),
      overrides_(overrides),
      startDraws_(startDraws),
      dataVersions_(files_) {}

void InnState::startUp() {
  // Seeded twice, as start-up has always seeded it on both sides of the
  // screen's mode switch; only the second seeding decides the first inn's
  // draws (and the seed its exports name). A --seed run seeds both times
  // with the same seed, so it draws the same either way.
  random_.seedRandomFromClock();
  random_.seedRandomFromClock();

  settings_.locality = kLocalitySetting.startValue;
  settings_.timeOfDay = kTimeSetting.startValue;
  settings_.innSize = static_cast<int16_t>(floorValue(4 * random_.randomUnit()) + 1);
  settings_.innClass = static_cast<int16_t>(floorValue(2 * random_.randomUnit()) + 1);
  for (const SettingRow& row : kSettingsTable)
    if (const std::optional<int16_t>& given = overrides_.*row.override) settings_.*row.field = *given;
  // A recipe's first inn may begin later in the random sequence: where a
  // New Inn of some earlier session began it.
  if (startDraws_ && *startDraws_ > random_.state().draws)
    random_.restore(RandomState{random_.currentSeed(), *startDraws_});
  const uint64_t draws = random_.state().draws;

  generateInn();

  const Recipe before = recipe_;
  recipe_ = Recipe{};
  recipe_.seed = random_.currentSeed();
  recipe_.draws = draws;
  recipe_.settings = settings_;
  recipe_.dataDirectory = before.dataDirectory;
  recipe_.expectData = before.expectData;
  // What rolled the inn, so that its recipe can tell when it is rolled
  // again by another version or on other tables.
  recipe_.version = HOSTELRY_VERSION;
  recipe_.innNamesFile = DataProvenance{dataFileDigest(files_.innNames()), before.innNamesFile.from};
  recipe_.menuFile = DataProvenance{dataFileDigest(files_.menu()), before.menuFile.from};
  clearHistory();
}

void InnState::open(const std::vector<int16_t>& then, bool recipeNamesData, const Progress& progress) {
  startUp();
  if (recipeNamesData) setRecipeDataSources(recipeDataSources(files_));
  replay(then, progress);
}

void InnState::setRecipeDataSources(const RecipeDataSources& sources) {
  recipe_.dataDirectory = sources.directory;
  recipe_.innNamesFile.from = sources.innNamesFrom;
  recipe_.menuFile.from = sources.menuFrom;
  const bool digestsKnown = !recipe_.innNamesFile.digest.empty() && !recipe_.menuFile.digest.empty();
  recipe_.expectData = sources.ownData && digestsKnown
                           ? shortDigest(recipe_.innNamesFile.digest) + "," + shortDigest(recipe_.menuFile.digest)
                           : std::string();
}

void InnState::keepUndoHistory(bool keep, size_t copyEvery) {
  keepHistory_ = keep;
  copyEvery_ = std::max<size_t>(copyEvery, 1);
  if (!keep) clearHistory();
}

void InnState::clearHistory() {
  steps_.clear();
  copies_.clear();
  recipeFrom_ = 0;
}

void InnState::generateInn() {
  GeneratorContext g{settings_, inn_, random_, *readFrom_};
  generateNameAndEstablishment(g);
  generatePatronsAndGossip(g);
  generateFood(g);
  generateLodging(g);
}

bool InnState::choose(int choice) {
  if (!isInnChoice(choice)) return false;
  if (keepHistory_) keepCopyIfDue();
  const bool afresh = apply(choice, steps_.size());
  if (keepHistory_) steps_.push_back(Step{static_cast<int16_t>(choice), afresh});
  return true;
}

void InnState::replay(const std::vector<int16_t>& choices, const Progress& progress) {
  for (size_t i = 0; i < choices.size(); ++i) {
    choose(choices[i]);
    if (progress) progress(i + 1, choices.size());
  }
}

bool InnState::apply(int choice, std::optional<size_t> recordAt) {
  const uint64_t draws = random_.state().draws;
  // A whole new inn depends only on its settings and the draw count it
  // begins at (an option is stepped or set without a draw), so its recipe
  // starts afresh and the choices before it are no longer needed.
  const bool afresh = rollsNewInn(choice) && canStartAfresh(draws);
  const ChoiceRow& row = *findChoice(choice);
  switch (row.action) {
    case ChoiceAction::RollSection: rollSection(row.choice); break;
    case ChoiceAction::StepSetting:
      stepSetting(settings_, *row.setting);
      generateInn();
      break;
    case ChoiceAction::NewInn: generateInn(); break;
    case ChoiceAction::SetSetting:
      // Even to the value it has: the choice rolls a new inn all the same.
      settings_.*row.setting->field = *directSettingValue(choice);
      generateInn();
      break;
  }
  if (!recordAt) return afresh;
  if (afresh) {
    recipe_ = freshRecipe(recipe_, draws, settings_);
    recipeFrom_ = *recordAt + 1;
  } else {
    recipe_.choices.push_back(static_cast<int16_t>(choice));
  }
  return afresh;
}

void InnState::rollSection(int section) {
  GeneratorContext g{settings_, inn_, random_, *readFrom_};
  if (const SectionRow* row = findSection(section)) runInnSteps(row->steps, g);
}

void InnState::rollNextOfRun(const InnSettings& settings) {
  settings_ = settings;
  rollNextOfRun();
}

void InnState::rollNextOfRun() {
  clearHistory();
  const uint64_t draws = random_.state().draws;
  generateInn();
  if (canStartAfresh(draws))
    recipe_ = freshRecipe(recipe_, draws, settings_);
  else
    ++recipe_.countIndex;
}

void InnState::keepCopyIfDue() {
  const size_t step = steps_.size();
  DataVersions::Version version = dataVersions_.current();
  // Files whose bytes are not kept cannot be read again once they change:
  // every choice on them keeps the inn itself.
  if (!copies_.empty() && copies_.back().dataVersion == version && version->kept &&
      step - copies_.back().step < copyEvery_)
    return;
  copies_.push_back(
      Copy{step, std::move(version), inn_, settings_, random_.state(), recipe_.draws, recipe_.settings, recipeFrom_});
}

std::optional<int16_t> InnState::undo() {
  if (steps_.empty()) return std::nullopt;
  const Step undone = steps_.back();
  steps_.pop_back();
  const size_t target = steps_.size();
  while (copies_.back().step > target) copies_.pop_back();
  const Copy& copy = copies_.back();
  inn_ = copy.inn;
  settings_ = copy.settings;
  random_.restore(copy.random);
  // A choice that started the recipe afresh replaced it: the recipe comes
  // back from the copy's start and the choices since it. Any other only
  // added its choice.
  if (undone.afresh) {
    recipe_.draws = copy.recipeDraws;
    recipe_.settings = copy.recipeSettings;
    recipe_.choices.clear();
    for (size_t i = copy.recipeFrom; i < copy.step; ++i) recipe_.choices.push_back(steps_[i].choice);
    recipeFrom_ = copy.recipeFrom;
  } else {
    recipe_.choices.pop_back();
  }
  const DataVersions::Reading reading = dataVersions_.readingOf(copy.dataVersion);
  readFrom_ = &reading.files();
  try {
    for (size_t i = copy.step; i < target; ++i)
      apply(steps_[i].choice, undone.afresh ? std::optional<size_t>(i) : std::nullopt);
  } catch (...) {
    readFrom_ = &files_;
    throw;
  }
  readFrom_ = &files_;
  return undone.choice;
}

}  // namespace hostelry

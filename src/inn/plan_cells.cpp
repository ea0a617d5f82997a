// The letters and names of the plan's features: one row per feature.
#include "inn/plan_cells.h"

#include <stdexcept>

namespace hostelry {

namespace {

struct FeatureRow {
  PlanFeature feature;
  char letter;
  const char* name;
};

constexpr std::array<FeatureRow, kPlanFeatureCount> kFeatures = {{
    {PlanFeature::Outside, ' ', "outside"},
    {PlanFeature::Floor, '.', "floor"},
    {PlanFeature::Legend, 'L', "legend"},
    {PlanFeature::Wall, 'W', "wall"},
    {PlanFeature::Doorway, 'D', "door"},
    {PlanFeature::DoorMark, 'M', "entrance"},
    {PlanFeature::Opening, 'O', "opening"},
    {PlanFeature::Window, 'N', "window"},
    {PlanFeature::Hearth, 'H', "fireplace"},
    {PlanFeature::Fire, 'X', "fire"},
    {PlanFeature::Table, 'T', "table"},
    {PlanFeature::Seat, 'S', "seat"},
    {PlanFeature::Pelt, 'P', "pelt"},
    {PlanFeature::Partition, 'Q', "partition"},
    {PlanFeature::PassageMark, 'A', "passage"},
}};

constexpr std::array<PlanObjectRow, kPlanObjectCount> kObjects = {{
    {PlanObject::None, "", "", false, false},
    {PlanObject::RicketyTable, "rickety table", "rickety tables", true, false},
    {PlanObject::SmallTable, "small table", "small tables", true, false},
    {PlanObject::RoundTable, "round table", "round tables", true, false},
    {PlanObject::LongTable, "long table", "long tables", true, true},
    {PlanObject::Booth, "booth", "booths", true, true},
    {PlanObject::Stool, "stool", "stools", false, false},
    {PlanObject::Firepit, "firepit", "firepits", true, false},
    {PlanObject::CornerFire, "corner fire", "corner fires", true, false},
    {PlanObject::Fireplace, "fireplace", "fireplaces", true, false},
    {PlanObject::Pelt, "pelt", "pelts", false, true},
    {PlanObject::Window, "window", "windows", false, false},
    {PlanObject::Door, "door", "doors", false, true},
    {PlanObject::Passage, "passage", "passages", false, true},
    {PlanObject::Stairs, "stairs", "stairs", false, false},
    {PlanObject::Bed, "bed", "beds", true, false},
    {PlanObject::Rug, "rug", "rugs", false, false},
    {PlanObject::TableAndChairs, "small table with chairs", "small tables with chairs", true, false},
}};

}  // namespace

const PlanObjectRow& planObjectRow(PlanObject object) { return kObjects[static_cast<size_t>(object)]; }

char planFeatureLetter(PlanFeature feature) { return kFeatures[static_cast<size_t>(feature)].letter; }

PlanFeature planFeatureOfLetter(char letter) {
  for (const FeatureRow& row : kFeatures)
    if (row.letter == letter) return row.feature;
  throw std::logic_error(std::string("plan feature letter '") + letter + "' names no feature");
}

const char* planFeatureName(PlanFeature feature) { return kFeatures[static_cast<size_t>(feature)].name; }

}  // namespace hostelry

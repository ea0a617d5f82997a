// The inn's name and the entrance sentence.
// (Placeholder until the name generator lands: leaves the texts empty.)
#include "generators/establishment/establishment.h"

namespace hostelry {

void generateNameAndEstablishment(GeneratorContext& g) { generateEstablishment(g); }

void generateEstablishment(GeneratorContext& g) {
  drawFloorPlan(g);
  composeGreeting(g);
}

}  // namespace hostelry

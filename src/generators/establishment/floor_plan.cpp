// The floor plan. (Placeholder until the floor plan lands.)
#include "generators/establishment/establishment.h"

namespace hostelry {

void drawFloorPlan(GeneratorContext&) {}

}  // namespace hostelry

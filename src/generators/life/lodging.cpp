// Lodging. (Placeholder until the lodging generator lands.)
#include "generators/life/life.h"

namespace hostelry {

void generateLodging(GeneratorContext&) {}

}  // namespace hostelry

// Food and drink. (Placeholder until the food generator lands.)
#include "generators/life/life.h"

namespace hostelry {

void generateFood(GeneratorContext&) {}

}  // namespace hostelry

// The host's greeting. (Placeholder until the greeting lands.)
#include "generators/establishment/establishment.h"

namespace hostelry {

void composeGreeting(GeneratorContext&) {}

}  // namespace hostelry

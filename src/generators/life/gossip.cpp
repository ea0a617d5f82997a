// The gossip. (Placeholder until the gossip generator lands.)
#include "generators/life/life.h"

namespace hostelry {

void generateGossip(GeneratorContext&) {}

}  // namespace hostelry

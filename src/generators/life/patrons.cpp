// The patrons. (Placeholder until the patrons generator lands.)
#include "generators/life/life.h"

namespace hostelry {

void generatePatronsAndGossip(GeneratorContext& g) {
  generatePatrons(g);
  generateGossip(g);
}

void generatePatrons(GeneratorContext&) {}

}  // namespace hostelry

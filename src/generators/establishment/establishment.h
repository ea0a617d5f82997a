// The establishment generator: the inn's name, style and entrance sentence,
// its floor plan with the furnishings of its style, and the host's greeting.
#pragma once

#include "generators/generator_context.h"

namespace hostelry {

// Picks innName (and namePhrase) from "innname.txt", then does all of
// generateEstablishment.
void generateNameAndEstablishment(GeneratorContext& g);

// Chooses establishmentStyle and establishmentWord, writes entranceText, then
// draws the floor plan (layoutText) and composes the greeting (greetingText).
void generateEstablishment(GeneratorContext& g);

// Writes layoutText from innClass, innSize and establishmentStyle.
void drawFloorPlan(GeneratorContext& g);

// Writes greetingText.
void composeGreeting(GeneratorContext& g);

}  // namespace hostelry

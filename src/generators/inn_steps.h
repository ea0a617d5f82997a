// The generator steps that fill an inn.
//
// Each step is a procedure over a GeneratorContext that writes its own
// fields of the inn. The establishment steps (establishment/) give the inn
// its name, style and entrance sentence, its floor plan with the furnishings
// of its style, and the host's greeting; the inn-life steps (life/) give the
// patrons and the gossip, the food and drink, and the rooms to let. A new
// inn runs them in the order they stand here.
#pragma once

#include <span>

#include "generators/generator_context.h"
#include "inn/sections.h"

namespace hostelry {

// The establishment.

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

// The inn's life.

// generatePatrons, then generateGossip.
void generatePatronsAndGossip(GeneratorContext& g);

// Writes crowdModifier, patronLevel and patronsText.
void generatePatrons(GeneratorContext& g);

// Writes gossipText from patronLevel and establishmentWord.
void generateGossip(GeneratorContext& g);

// Writes foodText from the settings, crowdModifier, establishmentWord and "Menu.txt".
void generateFood(GeneratorContext& g);

// Writes lodgingText from the settings, patronLevel and establishmentStyle,
// with freeRooms and lodgingPatronLevel, which the floors above are laid
// out from.
void generateLodging(GeneratorContext& g);

// Runs the steps in order (InnStep::None runs nothing): a section's steps
// roll it again.
void runInnSteps(std::span<const InnStep> steps, GeneratorContext& g);

}  // namespace hostelry

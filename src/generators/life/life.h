// The inn-life generator: the patrons and the gossip, the food and drink,
// and the rooms to let.
#pragma once

#include "generators/generator_context.h"

namespace hostelry {

// generatePatrons, then generateGossip.
void generatePatronsAndGossip(GeneratorContext& g);

// Writes crowdModifier, patronLevel and patronsText.
void generatePatrons(GeneratorContext& g);

// Writes gossipText from patronLevel and establishmentWord.
void generateGossip(GeneratorContext& g);

// Writes foodText from the settings, crowdModifier, establishmentWord and "Menu.txt".
void generateFood(GeneratorContext& g);

// Writes lodgingText from the settings, patronLevel and establishmentStyle.
void generateLodging(GeneratorContext& g);

}  // namespace hostelry

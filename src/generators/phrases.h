// Phrase helpers shared by the generators.
//
// The generators' sentences are constant tables of string views; these turn
// an entry into a Text to build on and fill the "{name}" slots of a phrase
// template. A template either fills one slot of a name or every slot of it,
// and the two helpers say which.
#pragma once

#include <string_view>

#include "base/text.h"

namespace hostelry {

// A table entry as a Text.
inline Text str(std::string_view s) { return Text(s); }

// The phrase with its first "{name}" replaced by the value; later ones stay.
Text fillInFirst(std::string_view phrase, std::string_view name, const Text& value);

// The phrase with every "{name}" replaced by the value (a value that itself
// holds the marker is not filled in again).
Text fillInEvery(std::string_view phrase, std::string_view name, const Text& value);

}  // namespace hostelry

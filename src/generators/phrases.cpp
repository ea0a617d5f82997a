// Filling in the slots of a phrase template.
#include "generators/phrases.h"

namespace hostelry {

namespace {

Text marker(std::string_view name) { return "{" + Text(name) + "}"; }

}  // namespace

Text fillInFirst(std::string_view phrase, std::string_view name, const Text& value) {
  Text result(phrase);
  const Text slot = marker(name);
  const size_t at = result.find(slot);
  if (at != Text::npos) result.replace(at, slot.size(), value);
  return result;
}

Text fillInEvery(std::string_view phrase, std::string_view name, const Text& value) {
  Text result(phrase);
  const Text slot = marker(name);
  for (size_t at = result.find(slot); at != Text::npos; at = result.find(slot, at + value.size()))
    result.replace(at, slot.size(), value);
  return result;
}

}  // namespace hostelry

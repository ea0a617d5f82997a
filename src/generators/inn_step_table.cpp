// The generator steps by name: the row of each step a choice may run.
#include <array>
#include <utility>

#include "generators/inn_steps.h"

namespace hostelry {

namespace {

constexpr auto kStepRows = std::to_array<std::pair<InnStep, void (*)(GeneratorContext&)>>({
    {InnStep::NameAndEstablishment, generateNameAndEstablishment},
    {InnStep::Establishment, generateEstablishment},
    {InnStep::PatronsAndGossip, generatePatronsAndGossip},
    {InnStep::Gossip, generateGossip},
    {InnStep::Food, generateFood},
    {InnStep::Lodging, generateLodging},
});

}  // namespace

void runInnSteps(std::span<const InnStep> steps, GeneratorContext& g) {
  for (InnStep step : steps)
    for (const auto& [named, run] : kStepRows)
      if (named == step) run(g);
}

}  // namespace hostelry

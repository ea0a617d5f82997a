// What reading the page's address costs against the number of its parts.
//
// Each address is a seed and the settings followed by N parts that do not
// fit: "draws=5" given again and again (each replaced by the next) or parts
// the page does not know ("x1=1"), for N from 100 to 6400, the longest
// within the page's bound on an address. The time per part stays the same
// from the shortest to the longest when the reading is linear: the
// Complexity line fits the times to N, and the "ns per part" counter of each
// size shows the curve as a straight line.
#include <benchmark/benchmark.h>

#include <string>

#include "app/page_address.h"

using namespace hostelry;

namespace {

constexpr const char* kRecipe = "seed=42&class=high&size=large&locality=tarkhe&time=vespers";

std::string repeatedDraws(int64_t parts) {
  std::string address = kRecipe;
  for (int64_t i = 0; i < parts; ++i) address += "&draws=5";
  return address;
}

std::string unknownParts(int64_t parts) {
  std::string address = kRecipe;
  for (int64_t i = 0; i < parts; ++i) address += "&x" + std::to_string(i) + "=1";
  return address;
}

template <std::string (*Address)(int64_t)>
void BM_ReadPageAddress(benchmark::State& state) {
  const std::string address = Address(state.range(0));
  if (address.size() > kMostAddressBytes) state.SkipWithError("past the longest address the page reads");
  for (auto _ : state) benchmark::DoNotOptimize(readPageAddress(address));
  state.SetComplexityN(state.range(0));
  state.counters["ns per part"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
  state.counters["bytes"] = static_cast<double>(address.size());
}

}  // namespace

BENCHMARK_TEMPLATE(BM_ReadPageAddress, repeatedDraws)->RangeMultiplier(2)->Range(100, 6400)->Complexity(benchmark::oN);
BENCHMARK_TEMPLATE(BM_ReadPageAddress, unknownParts)->RangeMultiplier(2)->Range(100, 6400)->Complexity(benchmark::oN);

BENCHMARK_MAIN();

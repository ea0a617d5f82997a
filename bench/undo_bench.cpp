// What a session's choices cost as they grow: memory and time against the
// number of choices, in the terminal's own path.
//
// Each run opens the menu loop on a recipe of N choices (--then), as the
// terminal program and the page do, keeping what undo needs, then undoes
// the last choice. The heap is counted by the replaced global operator new
// and delete: "peak_MB" is the most the session held at once, beside
// "bytes/choice"; "us/choice" is the time per choice. Both stay flat from a
// thousand choices to a million when the cost is linear: the curve is
// straight, and a million choices stay well under 64 MB.
//
// The recipes: Food again and again (the case that used to keep a copy of
// the inn per choice), New Inn again and again (each starts the recipe
// afresh), and a mixture of every kind of choice.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/inn_state.h"
#include "app/menu_loop.h"
#include "inn/choices_table.h"
#include "screen/console.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void* counted(size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const size_t now = liveBytes += malloc_usable_size(p);
  size_t peak = peakBytes.load();
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void uncounted(void* p) {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

using namespace hostelry;

namespace {

DataFiles dataFiles() {
  const char* dir = std::getenv("HOSTELRY_DATA_DIR");
  return DataFiles{dir != nullptr && *dir != '\0' ? dir : HOSTELRY_BENCH_DATA_DIR};
}

enum class Kind { Food, NewInn, Mixed };

std::vector<int16_t> choices(Kind recipe, size_t n) {
  std::vector<int16_t> out;
  out.reserve(n);
  const int16_t mixed[] = {kFoodChoice,    kLayoutChoice,   kGossipChoice,    kEntranceChoice,
                           kLodgingChoice, kNewInnChoice,   kInnSizeChoice,   kFoodChoice,
                           kTimeOfDayChoice, kLocalityChoice, kInnClassChoice, kGossipChoice};
  for (size_t i = 0; i < n; ++i)
    out.push_back(recipe == Kind::Food     ? int16_t{kFoodChoice}
                  : recipe == Kind::NewInn ? int16_t{kNewInnChoice}
                                           : mixed[i % std::size(mixed)]);
  return out;
}

template <Kind kRecipe>
void BM_SessionChoices(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::vector<int16_t> then = choices(kRecipe, n);
  size_t peak = 0;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const size_t before = liveBytes.load();
    peakBytes = before;
    {
      Console console;
      SeededRandom random(42);
      InnState inn(random, dataFiles());
      MenuLoop loop(console, inn);
      loop.open(then);
      loop.undo();
      benchmark::DoNotOptimize(inn.inn());
    }
    peak = std::max(peak, peakBytes.load() - before);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const double choicesMade = static_cast<double>(n);
  state.counters["choices"] = choicesMade;
  state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
  state.counters["bytes/choice"] = static_cast<double>(peak) / choicesMade;
  state.counters["us/choice"] = seconds * 1e6 / (choicesMade * static_cast<double>(state.iterations()));
}

void choiceCounts(benchmark::internal::Benchmark* b) {
  for (int64_t n : {1000, 10000, 100000, 1000000}) b->Arg(n);
  b->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_SessionChoices<Kind::Food>)->Name("BM_SessionChoices/food")->Apply(choiceCounts);
BENCHMARK(BM_SessionChoices<Kind::NewInn>)->Name("BM_SessionChoices/new-inn")->Apply(choiceCounts);
BENCHMARK(BM_SessionChoices<Kind::Mixed>)->Name("BM_SessionChoices/mixed")->Apply(choiceCounts);

BENCHMARK_MAIN();

// What a Foundry module costs as the run grows: --format foundry-module for
// N inns, each inn's documents packed as one batch of each pack's log and
// its battle map written as it comes, into a fresh folder. Nothing is kept
// from one inn to the next but the logs' length, so the time per inn stays
// flat and the time against N is a straight line: the fitted complexity is
// reported as O(N) with its RMS. "bytes/inn" is what the module holds on
// disk per inn, its packs and images.
//
// The inns are rolled once, before the timing, as --count rolls them (very
// large high-class inns, the largest texts and maps); what is timed is the
// module from their documents, as print mode makes it, at 100 pixels a
// square.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/inn_state.h"
#include "app/module_folder.h"
#include "export/export_document.h"
#include "export/floor_map.h"
#include "export/foundry_module.h"

using namespace hostelry;

namespace {

constexpr long kMostInns = 256;

const std::vector<InnDocument>& documents() {
  static const std::vector<InnDocument> all = [] {
    std::vector<InnDocument> d;
    const char* dir = std::getenv("HOSTELRY_DATA_DIR");
    SeededRandom random(20270102);
    SettingOverrides settings;
    settings.innClass = 3;
    settings.innSize = 4;
    InnState state(random, DataFiles{dir != nullptr && *dir != '\0' ? dir : HOSTELRY_BENCH_DATA_DIR}, settings);
    state.keepUndoHistory(false);
    state.open({}, true);
    for (long i = 1; i <= kMostInns; ++i) {
      if (i > 1) state.rollNextOfRun();
      d.push_back(innDocument(state.recipe(), i, state.settings(), state.inn()));
    }
    return d;
  }();
  return all;
}

void BM_FoundryModule(benchmark::State& state) {
  const long count = state.range(0);
  const std::vector<InnDocument>& inns = documents();
  const std::string directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "hostelry-module-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
  }();
  size_t bytes = 0;
  for (auto _ : state) {
    Result<ModuleFolder> folder = ModuleFolder::claim(directory, kFoundryModuleStem);
    if (!folder.ok()) {
      state.SkipWithError(folder.status().message().c_str());
      break;
    }
    FoundryModule module(folder->name(), "bench");
    bytes = 0;
    auto put = [&](const std::vector<ModuleFile>& files) {
      for (const ModuleFile& f : files) {
        bytes += f.bytes.size();
        const Status written = f.append ? folder->append(f.path, f.bytes) : folder->write(f.path, f.bytes);
        if (!written.ok()) state.SkipWithError(written.message().c_str());
      }
    };
    for (long i = 0; i < count; ++i) put(module.addInn(inns[i], {floorMap(inns[i].plan.cells)}, MapLook{100}));
    put(module.finish());
    const Result<std::string> path = folder->commit();
    state.PauseTiming();
    if (path.ok()) std::filesystem::remove_all(*path);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(directory);
  state.SetComplexityN(count);
  state.counters["per_inn"] = benchmark::Counter(static_cast<double>(count),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
  state.counters["bytes/inn"] = static_cast<double>(bytes) / static_cast<double>(count);
}
BENCHMARK(BM_FoundryModule)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(kMostInns)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

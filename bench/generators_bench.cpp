// What one inn costs: each generator, a whole inn, and the file-reading floor.
//
// The generators run as the program runs them: every generator that reads a
// data file opens, reads and closes it in each run, through the shipped data
// files. The floor is the least any inn costs: opening, reading and closing
// the two data files once each, with no parsing at all. Every benchmark
// steps through all 756 settings (class, size, locality, hour) in turn, so a
// figure is the average over every kind of inn, not the cost of one.
//
// After the runs the program prints how many floors a whole inn costs. The
// data files are read from the source tree, or from HOSTELRY_DATA_DIR.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/inn_state.h"
#include "base/failure.h"
#include "generators/generator_context.h"
#include "generators/inn_steps.h"

using namespace hostelry;

namespace {

constexpr uint32_t kSeed = 20240601;

DataFiles dataFiles() {
  const char* dir = std::getenv("HOSTELRY_DATA_DIR");
  return DataFiles{dir != nullptr && *dir != '\0' ? dir : HOSTELRY_BENCH_DATA_DIR};
}

// Every combination of the four settings, in stepping order.
std::vector<InnSettings> allSettings() {
  std::vector<InnSettings> all;
  for (int16_t c = 1; c <= 3; ++c)
    for (int16_t s = 1; s <= 4; ++s)
      for (int16_t l = 0; l <= 8; ++l)
        for (int16_t t = 1; t <= 7; ++t) all.push_back(InnSettings{c, s, l, t});
  return all;
}

// Opens, reads to the end and closes one file: the least a reader can do.
size_t readWholeFile(const std::string& path) {
  static char buffer[65536];
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  size_t total = 0;
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<size_t>(got);
  ::close(fd);
  return total;
}

void BM_ReadDataFiles(benchmark::State& state) {
  const DataFiles files = dataFiles();
  size_t bytes = 0;
  try {
    for (auto _ : state) {
      bytes = readWholeFile(files.innNames()) + readWholeFile(files.menu());
      benchmark::DoNotOptimize(bytes);
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ReadDataFiles);

// One InnState per combination of settings, each started up with its
// first inn, so that a whole inn is exactly what the program does for
// "New Inn".
struct Programs {
  SeededRandom random{kSeed};
  std::vector<std::unique_ptr<InnState>> programs;

  Programs() {
    for (const InnSettings& s : allSettings()) {
      SettingOverrides o{s.innClass, s.innSize, s.locality, s.timeOfDay};
      programs.push_back(std::make_unique<InnState>(random, dataFiles(), o));
      programs.back()->startUp();
    }
  }
};

void BM_WholeInn(benchmark::State& state) {
  try {
    Programs p;
    size_t i = 0;
    for (auto _ : state) {
      p.programs[i]->generateInn();
      benchmark::DoNotOptimize(p.programs[i]->inn());
      if (++i == p.programs.size()) i = 0;
    }
  } catch (const ProgramFailure& f) {
    state.SkipWithError(("generator failed: " + f.detail()).c_str());
    return;
  }
  state.counters["inns/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeInn);

// One generator on its own, over the inns the program left: each
// combination of settings keeps its own inn, whose earlier values (style,
// word, crowd, patron level) the generator reads.
template <void (*generator)(GeneratorContext&)>
void BM_Generator(benchmark::State& state) {
  try {
    Programs p;
    const DataFiles files = dataFiles();
    std::vector<InnSettings> settings;
    std::vector<Inn> inns;
    for (const auto& program : p.programs) {
      settings.push_back(program->settings());
      inns.push_back(program->inn());
    }
    size_t i = 0;
    for (auto _ : state) {
      GeneratorContext g{settings[i], inns[i], p.random, files};
      generator(g);
      benchmark::DoNotOptimize(inns[i]);
      if (++i == inns.size()) i = 0;
    }
  } catch (const ProgramFailure& f) {
    state.SkipWithError(("generator failed: " + f.detail()).c_str());
  }
}
BENCHMARK(BM_Generator<generateNameAndEstablishment>)->Name("BM_generateNameAndEstablishment");
BENCHMARK(BM_Generator<generateEstablishment>)->Name("BM_generateEstablishment");
BENCHMARK(BM_Generator<drawFloorPlan>)->Name("BM_drawFloorPlan");
BENCHMARK(BM_Generator<composeGreeting>)->Name("BM_composeGreeting");
BENCHMARK(BM_Generator<generatePatronsAndGossip>)->Name("BM_generatePatronsAndGossip");
BENCHMARK(BM_Generator<generateGossip>)->Name("BM_generateGossip");
BENCHMARK(BM_Generator<generateFood>)->Name("BM_generateFood");
BENCHMARK(BM_Generator<generateLodging>)->Name("BM_generateLodging");

// Keeps the time per iteration of every run, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
        seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto floor = seconds_.find("BM_ReadDataFiles");
    const auto inn = seconds_.find("BM_WholeInn");
    if (floor == seconds_.end() || inn == seconds_.end() || floor->second <= 0) return;
    std::printf("\nwhole inn / file-reading floor: %.2f (target: at most 3)\n", inn->second / floor->second);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  // The console shows the table and the ratio; --benchmark_out writes the
  // library's own JSON or CSV beside it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

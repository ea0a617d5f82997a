// What writing a run of notes costs as the run grows: --out with a name
// that repeats (every inn "The Bell", so the files are "The Bell.md", "The
// Bell-2.md", ...). Each note is written once and linked once whatever its
// number, so the time per note stays flat and the time against the count a
// straight line: the fitted complexity is reported as O(N) with its RMS.
//
// The notes are 4 KB (a very large inn's page) and go to a fresh directory
// under the system's temporary directory for each repetition; making and
// removing it is left out of the timing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/note_files.h"

using namespace hostelry;

namespace {

std::string freshDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hostelry-notes-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

void BM_NotesOfOneName(benchmark::State& state) {
  const long count = state.range(0);
  const std::string note(4096, 'x');
  for (auto _ : state) {
    state.PauseTiming();
    const std::string directory = freshDirectory();
    state.ResumeTiming();
    NoteFolder folder(directory);
    for (long i = 0; i < count; ++i) {
      const Result<std::string> written = folder.write("The Bell", "", "md", note);
      if (!written.ok()) state.SkipWithError(written.status().message().c_str());
    }
    state.PauseTiming();
    std::filesystem::remove_all(directory);
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
  state.counters["per_note"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_NotesOfOneName)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();

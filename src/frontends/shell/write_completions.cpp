// Writes the shells' completion scripts for the build to install:
// write_completions DIR writes DIR/hostelry.bash, DIR/_hostelry and
// DIR/hostelry.fish. Exits 1, saying which, when a file cannot be written.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/shell_completion.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_completions DIR\n");
    return 2;
  }
  const std::string directory = argv[1];
  const std::pair<const char*, std::string> scripts[] = {
      {"hostelry.bash", hostelry::bashCompletion()},
      {"_hostelry", hostelry::zshCompletion()},
      {"hostelry.fish", hostelry::fishCompletion()},
  };
  for (const auto& [name, text] : scripts) {
    const std::string path = directory + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
      std::fprintf(stderr, "write_completions: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

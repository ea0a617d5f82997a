// The source tree's floors: every #include "..." in src/ points down.
//
// The libraries are linked in floor order, but they share one include root,
// so an upward include of a header would still compile. This test reads the
// include lines of every file under src/ and names each one that runs up a
// floor, reaches across between screen and export, points at no file of the
// tree, or closes a loop between files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace hostelry {
namespace {

namespace fs = std::filesystem;

// The floors, lowest first; screen and export stand side by side on one
// floor and do not include each other, and so do the front ends, each a
// folder of its own under frontends/ on the top floor (shell/ writes the
// shells' completion from the program's tables).
const std::map<std::string, int> kFloors = {
    {"base", 0},   {"inn", 1}, {"data", 2},
    {"generators", 3}, {"screen", 4}, {"export", 4},
    {"app", 5},    {"frontends/terminal", 6}, {"frontends/web", 6},
    {"frontends/shell", 6},
};

// Source files by their path below src/ ("screen/menu.h"), with their text.
using SourceTree = std::map<std::string, std::string>;

struct Include {
  int line;
  std::string target;  // as written, from the include root src/
};

// The target of a line `#include "target"` (blanks allowed around "#"), or
// an empty text for any other line.
std::string includeTarget(const std::string& line) {
  size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return "";
  i = line.find_first_not_of(" \t", i + 1);
  const std::string keyword = "include";
  if (i == std::string::npos || line.compare(i, keyword.size(), keyword) != 0) return "";
  i = line.find_first_not_of(" \t", i + keyword.size());
  if (i == std::string::npos || line[i] != '"') return "";
  const size_t end = line.find('"', i + 1);
  return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<Include> includesOf(const std::string& text) {
  std::vector<Include> found;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number)
    if (const std::string target = includeTarget(line); !target.empty()) found.push_back({number, target});
  return found;
}

// The folder that is a floor: the first below src/, or for a front end its
// own folder below frontends/.
std::string folderOf(const std::string& path) {
  const std::string top = path.substr(0, path.find('/'));
  if (top != "frontends" || path.find('/') == std::string::npos) return top;
  const size_t end = path.find('/', top.size() + 1);
  return end == std::string::npos ? top : path.substr(0, end);
}

std::string where(const std::string& file, int line) { return "src/" + file + ":" + std::to_string(line); }

// Every include that breaks the floors, and every loop, one line each.
std::vector<std::string> floorProblems(const SourceTree& tree) {
  std::vector<std::string> problems;
  std::map<std::string, std::vector<Include>> graph;  // within the tree only
  for (const auto& [file, text] : tree) {
    const std::string folder = folderOf(file);
    const auto floor = kFloors.find(folder);
    for (const Include& inc : includesOf(text)) {
      const std::string at = where(file, inc.line) + ": includes \"" + inc.target + "\"";
      if (tree.count(inc.target) == 0) {
        problems.push_back(at + ", which is no file under src/");
        continue;
      }
      graph[file].push_back(inc);
      const std::string targetFolder = folderOf(inc.target);
      if (floor == kFloors.end()) {
        problems.push_back(at + ", but " + folder + " is no floor of the tree");
        continue;
      }
      const auto target = kFloors.find(targetFolder);
      if (target == kFloors.end()) {
        problems.push_back(at + ", but " + targetFolder + " is no floor of the tree");
        continue;
      }
      const int targetFloor = target->second;
      if (targetFloor > floor->second)
        problems.push_back(at + ": " + folder + " may not include " + targetFolder + ", a floor above it");
      else if (targetFloor == floor->second && targetFolder != folder)
        problems.push_back(at + ": " + folder + " and " + targetFolder + " do not include each other");
    }
  }

  // Loops: a depth-first walk; an include back into the files on the walk's
  // path closes a loop, reported once, from the include that closes it.
  enum class Mark { kUnseen, kOnPath, kDone };
  std::map<std::string, Mark> marks;
  std::vector<std::pair<std::string, int>> path;  // file, line of its include on the path
  auto walk = [&](auto& self, const std::string& file) -> void {
    marks[file] = Mark::kOnPath;
    for (const Include& inc : graph[file]) {
      if (marks[inc.target] == Mark::kOnPath) {
        std::string loop = where(file, inc.line) + ": includes \"" + inc.target + "\", which closes a loop: ";
        bool inLoop = false;
        for (const auto& [step, line] : path) {
          inLoop = inLoop || step == inc.target;
          if (inLoop) loop += where(step, line) + " -> ";
        }
        problems.push_back(loop + where(file, inc.line) + " -> src/" + inc.target);
      } else if (marks[inc.target] == Mark::kUnseen) {
        path.emplace_back(file, inc.line);
        self(self, inc.target);
        path.pop_back();
      }
    }
    marks[file] = Mark::kDone;
  };
  for (const auto& entry : tree)
    if (marks[entry.first] == Mark::kUnseen) walk(walk, entry.first);
  return problems;
}

SourceTree readSourceTree(const fs::path& src) {
  SourceTree tree;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string extension = entry.path().extension().string();
    std::string name = fs::relative(entry.path(), src).generic_string();
    // A header the build writes from a template (NAME.h.in) is a file of the tree.
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".h.in") == 0)
      name.resize(name.size() - 3);
    else if (extension != ".h" && extension != ".cpp")
      continue;
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    tree[name] = text.str();
  }
  return tree;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(IncludeFloors, EveryIncludeOfTheSourceTreePointsDown) {
  const SourceTree tree = readSourceTree(fs::path(HOSTELRY_SOURCE_DIR) / "src");
  size_t includes = 0;
  for (const auto& entry : tree) includes += includesOf(entry.second).size();
  ASSERT_GT(tree.size(), 50u) << "the source tree was not found";
  ASSERT_GT(includes, 100u);
  const std::vector<std::string> problems = floorProblems(tree);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(IncludeFloors, NamesTheFileAndLineOfEachBrokenRule) {
  struct Case {
    const char* what;
    SourceTree tree;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"down, across a folder's files and into a subfolder of the same floor",
       {{"base/text.h", ""},
        {"inn/inn.h", "#include <string>\n#include \"base/text.h\"\n"},
        {"screen/curses/backend.cpp", "#include \"screen/menu.h\"\n"},
        {"screen/menu.h", "  #  include \"inn/inn.h\"\n#include <string> // \"app/x.h\"\n"}},
       {}},
      {"a front end on the app, and within its own folder",
       {{"app/session.h", ""}, {"frontends/web/keys.h", ""},
        {"frontends/web/main.cpp", "#include \"app/session.h\"\n#include \"frontends/web/keys.h\"\n"}},
       {}},
      {"one front end on another, and the app on a front end",
       {{"app/session.h", "#include \"frontends/web/keys.h\"\n"}, {"frontends/web/keys.h", ""},
        {"frontends/terminal/main.cpp", "#include \"frontends/web/keys.h\"\n"}},
       {"src/app/session.h:1: includes \"frontends/web/keys.h\": app may not include frontends/web, a floor above it",
        "src/frontends/terminal/main.cpp:1: includes \"frontends/web/keys.h\": frontends/terminal and "
        "frontends/web do not include each other"}},
      {"a file straight under frontends/",
       {{"frontends/main.cpp", ""}, {"frontends/x.cpp", "#include \"frontends/main.cpp\"\n"}},
       {"src/frontends/x.cpp:1: includes \"frontends/main.cpp\", but frontends is no floor of the tree"}},
      {"up a floor",
       {{"base/text.h", ""}, {"data/reader.cpp", "// reader\n\n#include \"base/text.h\"\n#include \"app/main.h\"\n"},
        {"app/main.h", "#include \"data/reader.h\"\n"}, {"data/reader.h", ""}},
       {"src/data/reader.cpp:4: includes \"app/main.h\": data may not include app, a floor above it"}},
      {"between screen and export",
       {{"export/json.cpp", "#include \"screen/menu.h\"\n"}, {"screen/menu.h", ""}},
       {"src/export/json.cpp:1: includes \"screen/menu.h\": export and screen do not include each other"}},
      {"a file that is not in the tree",
       {{"inn/inn.h", "#include \"core/settings.h\"\n"}},
       {"src/inn/inn.h:1: includes \"core/settings.h\", which is no file under src/"}},
      {"a loop inside one folder",
       {{"data/a.h", "#include \"data/b.h\"\n"}, {"data/b.h", "\n#include \"data/c.h\"\n"},
        {"data/c.h", "#include \"base/x.h\"\n#include \"data/a.h\"\n"}, {"base/x.h", ""}},
       {"src/data/c.h:2: includes \"data/a.h\", which closes a loop: src/data/a.h:1 -> src/data/b.h:2 -> "
        "src/data/c.h:2 -> src/data/a.h"}},
      {"a header that includes itself",
       {{"base/a.h", "#include \"base/a.h\"\n"}},
       {"src/base/a.h:1: includes \"base/a.h\", which closes a loop: src/base/a.h:1 -> src/base/a.h"}},
  };
  for (const Case& c : cases) EXPECT_EQ(floorProblems(c.tree), c.problems) << c.what;
}

}  // namespace
}  // namespace hostelry

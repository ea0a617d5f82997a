// Where the data files of a recipe came from.
#include "app/recipe_directory.h"

#include <filesystem>
#include <set>

#include "inn/recipe.h"

namespace hostelry {

namespace {

constexpr const char* kInstalledData = "the installed data";

std::string absoluteDirectoryOf(const std::string& path) {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::absolute(path, error).parent_path();
  if (error) directory = std::filesystem::path(path).parent_path();
  std::string text = directory.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string recipeDataDirectory(const DataFiles& files) { return recipeDataSources(files).directory; }

RecipeDataSources recipeDataSources(const DataFiles& files) {
  std::set<std::string> named;
  bool installed = false;
  std::string from[2];
  int i = 0;
  bool ownData = false;
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const FoundDataFile file = files.locate(name);
    std::string& source = from[i++];
    if (!file.found) continue;
    if (file.origin != DataOrigin::SystemDataDirectory && file.origin != DataOrigin::BesideProgram &&
        file.origin != DataOrigin::InstallPrefix)
      ownData = true;
    if (isInstalledOrUserData(file.origin)) {
      installed = true;
      source = kInstalledData;
    } else {
      source = absoluteDirectoryOf(file.path);
      named.insert(source);
    }
  }
  RecipeDataSources sources;
  sources.ownData = ownData;
  if (named.size() == 1 && !installed) {
    sources.directory = *named.begin();
  } else if (!named.empty() && !from[0].empty() && !from[1].empty()) {
    // Two places, one of them not found again by the search path.
    sources.innNamesFrom = from[0];
    sources.menuFrom = from[1];
  }
  return sources;
}

std::string recipeSourcesComment(const std::string& innNamesFrom, const std::string& menuFrom, int width) {
  if (innNamesFrom.empty() || menuFrom.empty()) return "";
  // A directory is written as a command would name it, so that no byte of
  // its name reaches the terminal raw.
  const auto shown = [](const std::string& from) { return from == kInstalledData ? from : shellQuoted(from); };
  const std::string text = std::string(kInnNameFileName) + " from " + shown(innNamesFrom) + ", " + kMenuFileName +
                           " from " + shown(menuFrom);
  const auto columns = [](const std::string& s) {
    size_t n = 0;
    for (char c : s)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
  };
  std::string out, line = "#";
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    if (line.size() > 1 && width > 0 && columns(line) + 1 + columns(word) > static_cast<size_t>(width)) {
      out += line + "\n";
      line = "#  ";
    }
    line += " " + word;
    at = end + 1;
  }
  return out + line + "\n";
}

}  // namespace hostelry

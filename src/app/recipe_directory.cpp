// Where the data files of a recipe came from.
#include "app/recipe_directory.h"

#include <filesystem>
#include <set>

namespace hostelry {

namespace {

std::string absoluteDirectoryOf(const std::string& path) {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::absolute(path, error).parent_path();
  if (error) directory = std::filesystem::path(path).parent_path();
  std::string text = directory.lexically_normal().string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

std::string recipeDataDirectory(const DataFiles& files) {
  std::set<std::string> named;
  bool installed = false;
  for (const char* name : {kInnNameFileName, kMenuFileName}) {
    const FoundDataFile file = files.locate(name);
    if (!file.found) continue;
    if (isInstalledOrUserData(file.origin))
      installed = true;
    else
      named.insert(absoluteDirectoryOf(file.path));
  }
  if (named.size() != 1 || installed) return "";
  return *named.begin();
}

}  // namespace hostelry

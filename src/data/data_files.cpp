// Data file locations.
#include "data/data_files.h"

namespace hostelry {

std::string DataFiles::path(const std::string& fileName) const {
  if (directory.empty() || directory == ".") return fileName;
  if (directory.back() == '/') return directory + fileName;
  return directory + "/" + fileName;
}

}  // namespace hostelry

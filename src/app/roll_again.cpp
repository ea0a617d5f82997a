// The roll-again lines: the program's name, the command's words, wrapping.
#include "app/roll_again.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "inn/recipe.h"

namespace hostelry {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramName = "hostelry";
constexpr const char* kContinuation = " \\";
constexpr const char* kIndent = "  ";

// The first executable regular file named hostelry on the PATH, as the
// shell would find it; empty when there is none.
std::string onPath(const std::string& pathVariable, const std::string& currentDirectory) {
  size_t start = 0;
  while (start <= pathVariable.size()) {
    size_t end = pathVariable.find(':', start);
    if (end == std::string::npos) end = pathVariable.size();
    std::string directory = pathVariable.substr(start, end - start);
    if (directory.empty()) directory = currentDirectory;  // an empty entry is the current directory
    const std::string candidate = directory + "/" + kProgramName;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    start = end + 1;
  }
  return "";
}

// Columns a word takes on a terminal: one for each character (UTF-8
// continuation bytes take none).
size_t columns(const std::string& word) {
  size_t n = 0;
  for (char c : word)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string programCommandName(const std::string& invokedAs, const std::string& pathVariable,
                               const std::string& currentDirectory) {
  // Without a slash the shell found the program on the PATH itself.
  if (invokedAs.find('/') == std::string::npos) return kProgramName;
  const fs::path absolute =
      (invokedAs[0] == '/' ? fs::path(invokedAs) : fs::path(currentDirectory) / invokedAs).lexically_normal();
  const std::string found = onPath(pathVariable, currentDirectory);
  std::error_code error;
  if (!found.empty() && fs::equivalent(found, absolute, error)) return kProgramName;
  return shellQuoted(absolute.string());
}

std::vector<std::string> shellWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  char quote = 0;       // the quote open: '\'', '"' or '$' for $'...'
  bool escape = false;  // the character after a backslash is taken as it is
  for (size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    word += c;
    if (escape) {
      escape = false;
    } else if (quote == '\'') {
      if (c == '\'') quote = 0;
    } else if (quote != 0) {  // "..." and $'...' know backslash escapes
      if (c == '\\') escape = true;
      else if (c == (quote == '$' ? '\'' : '"')) quote = 0;
    } else if (c == '\\') {
      escape = true;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '$' && i + 1 < command.size() && command[i + 1] == '\'') {
      quote = '$';
      word += command[++i];
    } else if (c == ' ') {
      word.pop_back();
      if (!word.empty()) words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string rollAgainLines(const std::string& command, const std::string& program, int width) {
  std::vector<std::string> words = shellWords(command);
  if (!words.empty()) words[0] = program;
  const size_t room = width > 0 ? static_cast<size_t>(width) : 0;
  const size_t continuation = columns(kContinuation);
  std::string out = "roll again:\n";
  std::string line;
  bool fresh = true;  // the line holds no word yet
  for (size_t i = 0; i < words.size(); ++i) {
    if (fresh) {
      line += words[i];
      fresh = false;
      continue;
    }
    // A word joins the line if the line then still has room for the " \"
    // that a break after the word would need (none after the last word).
    const bool last = i + 1 == words.size();
    if (columns(line) + 1 + columns(words[i]) + (last ? 0 : continuation) > room) {
      out += line + kContinuation + "\n";
      line = std::string(kIndent) + words[i];
    } else {
      line += " " + words[i];
    }
  }
  return out + line + "\n";
}

}  // namespace hostelry

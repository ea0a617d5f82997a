// The terminal program's entry: the curses screen, handed to the program.
#include <string>
#include <vector>

#include "app/run_program.h"
#include "frontends/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  return hostelry::runProgram(std::vector<std::string>(argv + 1, argv + argc),
                              [] { return std::unique_ptr<hostelry::Backend>(hostelry::openTerminal()); });
}

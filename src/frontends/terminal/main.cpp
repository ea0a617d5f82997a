// The terminal program's entry: the curses screen, handed to the program.
#include <memory>

#include "app/run_program.h"
#include "frontends/terminal/terminal_backend.h"

int main(int argc, char** argv) {
  return hostelry::runProgram(argc, argv, [] { return std::unique_ptr<hostelry::Backend>(hostelry::openTerminal()); });
}

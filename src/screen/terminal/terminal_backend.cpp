// The ncurses terminal backend. (Placeholder until the backend lands.)
#include "screen/terminal/terminal_backend.h"

namespace hostelry {

std::unique_ptr<TerminalBackend> openTerminal() { return nullptr; }

}  // namespace hostelry

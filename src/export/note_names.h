// The file name of an inn's note: its title, as a vault shows a note.
//
// A note is named as its inn is titled, so that the name a note app lists
// is the inn's name: "The Rook's Nest" gives "The Rook's Nest.md". A
// nameless inn is titled by where and how it was rolled: "Nameless inn of
// Kaledia, seed 3" (with ", inn 2" for the second inn of a --count run).
//
// The title is made a name that every common file system takes and that a
// vault can link to: control characters, the characters Windows or macOS
// refuse in a name (< > : " / \ | ? *) and those a wiki link reads as its
// own (# ^ [ ]) go: a double quote becomes a single one, any other such run
// a hyphen between two words and nothing beside a blank. Runs of blanks
// become one, and a name neither starts with a dot (a hidden file) nor ends
// with a dot or a blank (which Windows drops); a name Windows keeps for a
// device (CON, NUL, COM1, ...) gets an underscore.
//
// Who a file is for is in its name too: the players' handout is "The Rook's
// Nest (players).html", beside the game master's "The Rook's Nest.html".
#pragma once

#include <string>

#include "export/export_document.h"
#include "export/export_format.h"

namespace hostelry {

// The title a note of the inn is named by (UTF-8).
std::string noteTitle(const InnDocument& document);

// A UTF-8 text as a file name by the rule above; empty when nothing of it
// can stand in a name.
std::string safeFileName(const std::string& utf8);

// The note's name without number, audience or extension: the title made
// safe (the nameless form when the name leaves nothing).
std::string noteStem(const InnDocument& document);

// What follows the stem (and its number) in the name of a file of this
// format, saying whom the file is for: " (players)" or nothing.
std::string noteAudience(ExportFormat format);

}  // namespace hostelry

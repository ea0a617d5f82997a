// What the program tells the web page besides the screen.
//
// The page (web/page.js) shows the recipe of the inn on screen in its
// address and beside the screen, offers the inn for copying, download and
// print, and notes when the program has ended. The program's web entry
// point calls these; each is a call into the page's script and returns at
// once.
#pragma once

#include <string>

namespace hostelry {

// The session the page hands back to the program's exported functions.
void pageAttach(void* session);
// The inn on screen is now the one of this recipe (an address part, see
// app/page_address.h); its title as plain text, for the page's lists, and
// whether the inn has a name (a nameless one's title is a sentence).
void pageInnShown(const std::string& address, const std::string& name, bool named);
// Keeps the inn last shown in the browser's storage, with its link; false
// when the storage is full (the page says so beside the screen).
bool pageSaveInn();
// A message for the user beside the screen ("This link's recipe ...").
void pageNotice(const std::string& text);
// The program has ended: after Quit with no failure (empty), else with the
// failure it reported on the screen.
void pageEnded(const std::string& failure);

}  // namespace hostelry

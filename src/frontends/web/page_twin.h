// The inn on screen as the page's text twin: what a screen reader reads,
// and what a narrow window shows in place of the 80 by 25 grid.
//
// The page builds headings, a list of the menu's items and the sections
// from this, as text (never as markup): the inn's name, its settings in
// words, each item with the lines its pane shows (prose one line per
// paragraph, unwrapped, so the page can reflow it; the floor plan line for
// line), and the floor plan described in words for those who cannot see it.
#pragma once

#include <string>
#include <vector>

#include "app/inn_state.h"
#include "app/menu_loop.h"

namespace hostelry {

// The twin as one JSON object:
//   {"name": TEXT, "settings": TEXT,
//    "items": [{"item": N, "label": TEXT, "lines": [TEXT...], "picture": BOOL, "kind": KIND,
//               "option": TEXT, "values": [{"choice": NAME, "label": TEXT, "current": BOOL}...]}...],
//    "plan": TEXT}
// with every item that has a label, in menu order; KIND is what choosing
// the item does: "section" (rolls it again), "option" (steps it), "new-inn",
// "quit" or "none"; an option's item names
// the option ("inn class") and lists its values, each with the choice that
// sets it at once as --then names it ("class=high"); plan is the floor
// plan's description, the document's (export/plan_description.h).
std::string pageTwinJson(const InnState& state);

}  // namespace hostelry

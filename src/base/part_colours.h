// The PC colours of the parts of the menu screen.
//
// The menu shows its title, its item labels, the highlighted item and the
// description pane each in its own colour; the exports write an inn's name,
// headings and texts in the same colours, so that a coloured export looks
// like the screen.
#pragma once

namespace hostelry {

inline constexpr int kTitleColour = 14;      // the title: yellow on black
inline constexpr int kItemColour = 6;        // the item labels (the exports' headings): brown on black
inline constexpr int kHighlightColour = 14;  // the highlighted item: yellow ...
inline constexpr int kHighlightBack = 6;     // ... on brown
inline constexpr int kPaneColour = 7;        // the description pane (the exports' texts): light grey on black

}  // namespace hostelry

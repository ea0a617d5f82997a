// The inn as a journal entry for Foundry VTT.
//
// Foundry imports a journal entry from JSON (Import Data on the entry's
// menu): an object with the entry's name and its pages. The inn is one page
// of type "text" whose text is in Markdown (format 2, the Markdown in
// "markdown") with the same page as HTML in "content", which Foundry shows
// until the page is next edited. The page's title is the inn's; the recipe,
// version and data digests ride along in the entry's flags under
// "hostelry", where Foundry keeps data of other programs untouched.
#pragma once

#include <string>

#include "export/export_document.h"

namespace hostelry {

// Foundry's page formats: CONST.JOURNAL_ENTRY_PAGE_FORMATS.
inline constexpr int kFoundryHtmlFormat = 1;
inline constexpr int kFoundryMarkdownFormat = 2;

// One journal entry as one JSON object, without a line end.
std::string innAsFoundryJournal(const InnDocument& document);

}  // namespace hostelry

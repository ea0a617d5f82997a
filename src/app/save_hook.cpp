// Saving the inn on screen, once to each place.
#include "app/save_hook.h"

#include "app/note_files.h"
#include "base/cp437.h"
#include "base/sha256.h"
#include "export/export_format.h"
#include "export/markdown_export.h"
#include "export/note_names.h"

namespace hostelry {

Text SaveHook::save(const InnState& p) {
  const InnDocument document = innDocument(p.recipe(), 1, p.settings(), p.inn());
  const std::string markdown = exportInn(ExportFormat::Markdown, document, ExportOptions{});
  if (saveDirectory_.empty()) return saveFile_.save(markdown);
  // One note per inn, as --out writes them.
  const std::string content = markdownFrontMatter(document) + markdown;
  const std::string digest = sha256Hex(content);
  if (const auto note = notes_.find(digest); note != notes_.end() && readBack(note->second) == content)
    return utf8ToCp437WithFolds("Already saved as " + terminalSafe(note->second));
  const Result<std::string> written = writeNewNote(saveDirectory_, noteStem(document), "", "md", content);
  if (!written.ok()) {
    // Row 25 starts a sentence, as the save file's "Cannot write" does.
    std::string message = written.status().message();
    if (!message.empty() && message[0] >= 'a' && message[0] <= 'z') message[0] = static_cast<char>(message[0] - 'a' + 'A');
    return utf8ToCp437WithFolds(message);
  }
  notes_[digest] = *written;
  return utf8ToCp437WithFolds("Saved inn to " + terminalSafe(*written));
}

}  // namespace hostelry

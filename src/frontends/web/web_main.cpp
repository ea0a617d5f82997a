// Program entry in the web page: the menu screen in the browser.
//
// The page starts the program with two arguments: the address part after
// "#", which holds the recipe of the inn to open (app/page_address.h), and
// the directory of the data files (the shipped ones built into the page, or
// the user's own, which the page has put in place). The program then runs
// the session the terminal program runs, through the web backend, and before
// every turn tells the page the recipe of the inn on screen, which the page
// writes into its address. The page reaches the session through the
// exported functions at the end of this file: the inn on screen in an
// export format, its text twin, the highlighted item and the item under a
// cell of the screen, and the check of data files the user picked. The recipe names no data directory: the
// shipped files are the ones an installed program finds by itself, and the
// user's own are not where a command could name them.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/page_address.h"
#include "app/session.h"
#include "base/cp437.h"
#include "base/part_colours.h"
#include "data/data_check.h"
#include "data/data_digest.h"
#include "export/export_document.h"
#include "export/export_format.h"
#include "frontends/web/page_twin.h"
#include "frontends/web/web_backend.h"
#include "frontends/web/web_page.h"

using namespace hostelry;

namespace {

constexpr const char* kShippedData = "/data";
constexpr int kExportWidth = 78;

// The running session as the page's exported functions see it.
struct WebSession {
  const InnState& state;
  const MenuScreen& menu;
  bool ownData = false;
  int saved = 0;          // inns saved with the S key in this session
  std::string exported;   // the last export, until the next one
  std::string twin;       // the last text twin, until the next one
};

std::string plainName(const MarkupText& name) {
  std::string text;
  for (const StyledLine& line : markupLines(name, kTitleColour)) text += lineText(line);
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

void showInn(const WebSession& session) {
  const std::string address = pageAddress(session.state.recipe(), session.ownData);
  // A recipe past what an address carries is never written: the address
  // keeps the last one it held, and the page says so.
  if (address.empty()) {
    pageNotice("This inn's recipe holds more than a link of this page opens (" + std::to_string(kMostPageChoices) +
               " choices, draws up to " + std::to_string(kMostPageDraws) +
               "), so the address was left as it was; New Inn starts a short recipe again while the draws stay "
               "within it.");
    return;
  }
  const Inn& inn = session.state.inn();
  pageInnShown(address, plainName(inn.text.innName), !inn.namePhrase.empty());
}

// A string handed to the page, which frees it.
char* pageString(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string address = argc > 1 ? argv[1] : "";
  const std::string dataDirectory = argc > 2 && argv[2][0] != '\0' ? argv[2] : kShippedData;

  // The parts of the address the program understands are the recipe; the
  // notice names the others.
  const PageStart start = readPageAddress(address);
  if (!start.notice.empty()) pageNotice(start.notice);

  WebBackend backend;
  Console console(&backend);
  Session session(console, start.options, DataFiles{dataDirectory}, false);
  WebSession page{session.state(), session.loop().menu(), dataDirectory != kShippedData, 0, std::string(),
                  std::string()};
  pageAttach(&page);
  Session::Hooks hooks;
  // The S key keeps the inn in the browser's storage, as the Save button does.
  hooks.saver = [&page](const InnState&) {
    if (!pageSaveInn()) return Text("Not saved: the browser's storage for this page is full");
    return Text("Saved inn " + std::to_string(++page.saved) + " in this browser");
  };
  hooks.innShown = [&page](const InnState&) { showInn(page); };
  const std::optional<ProgramFailure> failure = session.run(std::move(hooks));
  console.present();
  pageEnded(failure ? std::string(failure->what()) : std::string());
  return 0;
}

// The inn on screen in the format a --format word names ("markdown",
// "json", "html", "players-handout", "foundry"; plain text for a word that
// names none); the string stays the session's until the next export. Prose
// is wrapped as the format's row says, to the export width; a map shows
// the floor asked for (0 the ground floor; a floor the inn lacks, the
// ground floor).
extern "C" const char* hostelry_page_export(WebSession* session, const char* word, int floor) {
  const ExportFormatRow& row = exportFormatRow(parseExportFormat(word).value_or(ExportFormat::Text));
  const InnState& state = session->state;
  const InnDocument document = innDocument(state.recipe(), 1, state.settings(), state.inn());
  ExportOptions options{proseWidth(row, std::nullopt, kExportWidth)};
  options.floor = floor > 0 && floor < document.floors.floorCount() ? floor : 0;
  session->exported = exportInn(row.format, document, options) + exportEnd(row.format);
  return session->exported.c_str();
}

// How many floors the inn on screen has, the ground floor included: what
// the page's floor chooser offers.
extern "C" int hostelry_page_floors(WebSession* session) {
  const InnState& state = session->state;
  return innDocument(state.recipe(), 1, state.settings(), state.inn()).floors.floorCount();
}

// The inn on screen as the page's text twin (page_twin.h); the string stays
// the session's until the next call.
extern "C" const char* hostelry_page_twin(WebSession* session) {
  session->twin = pageTwinJson(session->state);
  return session->twin.c_str();
}

// The highlighted menu item while the menu is shown, else 0.
extern "C" int hostelry_page_highlighted(WebSession* session) {
  const MenuScreen& menu = session->menu;
  return menu.itemCount > 0 ? menu.highlighted : 0;
}

// The number of the menu item drawn at a cell of the screen (row 1..25,
// column 1..80), or 0 where no item stands or the menu is not shown.
extern "C" int hostelry_page_item_at(WebSession* session, int row, int column) {
  return menuItemAt(session->menu, row, column);
}

// Checks the data files in a directory as --check-data does: "errors" or
// "ok" (whether some inn on these files would end the program), then the
// checker's lines, each after a line end. The page frees the string.
extern "C" char* hostelry_page_check_data(const char* directory) {
  // Read from within the directory, so that the lines name the files as the
  // user knows them ("Menu.txt:12: error: ...").
  if (chdir(directory) != 0) return pageString("errors");
  const std::vector<FileCheck> checks = checkDataFiles(DataFiles{std::string(".")});
  // The digests a recipe names the tables by, as --check-data ends with them.
  const std::vector<std::string> digests = digestReportLines(checks);
  chdir("/");
  std::string out = hasErrors(checks) ? "errors" : "ok";
  for (const std::string& line : checkReportLines(checks)) out += "\n" + line;
  for (const std::string& line : digests) out += "\n" + line;
  return pageString(out);
}

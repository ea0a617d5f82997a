// Fuzz target: the exports over arbitrary markup texts.
//
// The input gives the settings, the values beside the texts, the recipe
// (seed, menu choices, data directory, place in a --count run), the inn's
// number in its run and the wrapping width, then the eight texts of an inn,
// any bytes (code page 437 with display codes, stray "#", NUL and all, as a
// data file entry may carry into a name or a dish). The inn is written in
// every format that --print knows, and as markdown's front matter.
//
// Every output must be UTF-8 without control characters but the line feed
// (ansi: and its SGR colour sequences, which must be well formed); the json
// line must parse as one object whose texts are the inn's texts, byte for
// glyph, and whose recipe is the inn's recipe command. In the html page
// every "&" starts an entity, every tag is one the page is made of, and the
// tags are the same as those of the page of the same inn with each "<" and
// "&" of its texts made a "{" and a "}": no "<" of the input opens a tag. A
// crash, a sanitizer report or an exception is a finding too.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "export/export_document.h"
#include "export/export_format.h"
#include "export/markdown_export.h"
#include "fuzzed_inn.h"
#include "html_checks.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;

namespace {

// Each byte of a code page 437 text as its glyph in UTF-8.
std::string glyphs(const std::string& cp437Text) {
  std::string out;
  for (char c : cp437Text) appendUtf8(out, cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

// The ansi page without its SGR sequences; a stray ESC, or one that starts
// anything but "ESC [ digits and semicolons m", is a finding.
std::string withoutColours(const std::string& ansi) {
  std::string out;
  for (size_t i = 0; i < ansi.size(); ++i) {
    if (ansi[i] != '\x1b') {
      out += ansi[i];
      continue;
    }
    size_t k = i + 1;
    if (k >= ansi.size() || ansi[k] != '[') finding("an ESC that starts no SGR sequence", ansi);
    ++k;
    while (k < ansi.size() && ((ansi[k] >= '0' && ansi[k] <= '9') || ansi[k] == ';')) ++k;
    if (k >= ansi.size() || ansi[k] != 'm') finding("an escape sequence that is not a colour", ansi);
    i = k;
  }
  return out;
}

void checkText(const char* format, const std::string& out) {
  const std::string problem = fuzz::checkUtf8Text(out);
  if (!problem.empty()) finding(std::string(format) + ": " + problem, out);
}

void checkJson(const std::string& out, const Inn& inn, const Recipe& recipe) {
  if (out.empty() || out.back() != '\n' || out.find('\n') != out.size() - 1)
    finding("json: not one line ended by a line end", out);
  fuzz::JsonReader reader(std::string_view(out).substr(0, out.size() - 1));
  const std::string problem = reader.read();
  if (!problem.empty()) finding("json: " + problem, out);
  const InnText& t = inn.text;
  const std::pair<const char*, const Text*> texts[] = {
      {"establishmentWord", &inn.establishmentWord}, {"innName", &t.innName},
      {"entranceText", &t.entranceText},             {"patronsText", &t.patronsText},
      {"greetingText", &t.greetingText},             {"layoutText", &t.layoutText},
      {"foodText", &t.foodText},                     {"lodgingText", &t.lodgingText},
      {"gossipText", &t.gossipText}};
  const auto command = reader.strings().find("recipe");
  if (command == reader.strings().end() || command->second != recipeCommand(recipe))
    finding("json: the recipe is not the inn's recipe command", out);
  for (const auto& [key, text] : texts) {
    const auto found = reader.strings().find(key);
    if (found == reader.strings().end()) finding(std::string("json: no string ") + key, out);
    if (found->second != glyphs(*text)) finding(std::string("json: ") + key + " is not the inn's text", out);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const fuzz::FuzzedInn f = fuzz::fuzzedInn(in, false);
  const InnSettings& settings = f.settings;
  const Inn& inn = f.inn;
  const Recipe& recipe = f.recipe;
  const long index = f.index;
  const int width = f.width;

  try {
    const InnDocument document = innDocument(recipe, index, settings, inn);
    const ExportOptions options{width, kDefaultMapPixels, index};
    checkText("text", exportInn(ExportFormat::Text, document, options));
    checkText("markdown", exportInn(ExportFormat::Markdown, document, options));
    checkText("ansi", withoutColours(exportInn(ExportFormat::Ansi, document, options)));
    checkText("front matter", markdownFrontMatter(innDocument(recipe, 1, settings, inn)));
    const auto page = [&](const Inn& i) {
      return exportInn(ExportFormat::Html, innDocument(recipe, index, settings, i), options) + exportEnd(ExportFormat::Html);
    };
    if (const std::string problem = fuzz::checkHtml(page(inn), page(fuzz::neutralInn(inn))); !problem.empty())
      finding("html: " + problem, page(inn));
    checkJson(exportInn(ExportFormat::Json, document, options), inn, recipe);
  } catch (const std::exception& e) {
    finding(std::string("an exception: ") + e.what());
  }
  return 0;
}

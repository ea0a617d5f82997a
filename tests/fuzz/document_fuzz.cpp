// Fuzz target: the inn's document and the exports that carry it whole, as
// their readers read them, over arbitrary markup texts and dishes.
//
// The input makes an inn as fuzzed_inn.h says, its entrance, food and
// lodging opened by words as the generators open them. Its document is written as
// the json line, as a Foundry journal entry, as Markdown's front matter and
// as the players' handout, and each is read back:
//
// - the json line parses and is valid against doc/inn.schema.json, the
//   schema the project publishes (so no display code, line break or control
//   character of the input stands in the decoded text, which the schema's
//   "plain" strings forbid), and its document names the inn's title and
//   recipe;
// - the journal entry parses as one object with a name, one text page of
//   the Markdown format whose name is the entry's, the page's Markdown and
//   html as text without control characters, the html made only of the
//   page's own tags (no "<" of the input opens one), and the recipe and
//   seed in the entry's flags;
// - the front matter is YAML of the form the program writes (block mapping,
//   double-quoted or plain scalars, block lists), each character one YAML
//   lets stand in a double-quoted scalar, and it reads back as the inn's
//   title, seed, recipe and name;
// - the players' handout is html made only of the page's own tags.
//
// A crash, a sanitizer report or an exception is a finding too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_document.h"
#include "export/export_format.h"
#include "export/foundry_export.h"
#include "export/markdown_export.h"
#include "fuzzed_inn.h"
#include "html_checks.h"
#include "json_schema.h"
#include "output_checks.h"

using namespace hostelry;
using hostelry::fuzz::finding;
using hostelry::fuzz::JsonValue;

namespace {

JsonValue readJson(const char* what, const std::string& text) {
  fuzz::JsonReader reader(text);
  const std::string problem = reader.read();
  if (!problem.empty()) finding(std::string(what) + ": " + problem, text);
  return fuzz::parseJsonTree(text);
}

const fuzz::SchemaValidator& innSchema() {
  static const fuzz::SchemaValidator validator = [] {
    std::ifstream file(HOSTELRY_INN_SCHEMA);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) finding("cannot read " HOSTELRY_INN_SCHEMA);
    return fuzz::SchemaValidator(readJson("the schema", text.str()));
  }();
  return validator;
}

const JsonValue& member(const JsonValue& object, std::string_view key, JsonValue::Kind kind, const char* what,
                        const std::string& text) {
  const JsonValue* found = object.find(key);
  if (!found || found->kind != kind) finding(std::string(what) + ": no member " + std::string(key) + " of its kind", text);
  return *found;
}

void checkJson(const std::string& line, const InnDocument& d) {
  if (line.empty() || line.back() != '\n') finding("json: no line end", line);
  const JsonValue inn = readJson("json", line.substr(0, line.size() - 1));
  const std::string wrong = innSchema().validate(inn);
  if (!wrong.empty()) finding("json against the schema: " + wrong, line);
  const JsonValue& document = member(inn, "document", JsonValue::Object, "json", line);
  if (member(document, "title", JsonValue::String, "json", line).text != d.title)
    finding("json: the document's title is not the inn's", line);
  if (member(document, "recipe", JsonValue::String, "json", line).text != d.rollCommand)
    finding("json: the document's recipe is not the inn's", line);
}

void checkJournal(const std::string& entry, const std::string& neutralEntry, const InnDocument& d) {
  const char* what = "journal entry";
  const JsonValue journal = readJson(what, entry);
  const std::string& name = member(journal, "name", JsonValue::String, what, entry).text;
  if (name.empty() || name != d.title) finding("journal entry: its name is not the inn's title", entry);
  const JsonValue& pages = member(journal, "pages", JsonValue::Array, what, entry);
  if (pages.items.size() != 1) finding("journal entry: not one page", entry);
  const JsonValue& page = pages.items[0];
  if (member(page, "name", JsonValue::String, what, entry).text != name) finding("journal entry: the page's name", entry);
  if (member(page, "type", JsonValue::String, what, entry).text != "text") finding("journal entry: no text page", entry);
  const JsonValue& text = member(page, "text", JsonValue::Object, what, entry);
  if (member(text, "format", JsonValue::Number, what, entry).number != kFoundryMarkdownFormat)
    finding("journal entry: the page's format is not Markdown", entry);
  const std::string& markdown = member(text, "markdown", JsonValue::String, what, entry).text;
  if (const std::string problem = fuzz::checkUtf8Text(markdown); !problem.empty())
    finding("journal entry's markdown: " + problem, entry);
  const JsonValue neutral = fuzz::parseJsonTree(neutralEntry);
  const std::string& neutralHtml = neutral.find("pages")->items[0].find("text")->find("content")->text;
  const std::string problem = fuzz::checkHtml(member(text, "content", JsonValue::String, what, entry).text, neutralHtml);
  if (!problem.empty()) finding("journal entry's html: " + problem, entry);
  const JsonValue& flags = member(member(journal, "flags", JsonValue::Object, what, entry), "hostelry",
                                  JsonValue::Object, what, entry);
  if (member(flags, "recipe", JsonValue::String, what, entry).text != d.rollCommand)
    finding("journal entry: the recipe in its flags", entry);
  const JsonValue& seed = member(flags, "seed", JsonValue::Number, what, entry);
  if (!seed.integral || seed.text != std::to_string(d.seed)) finding("journal entry: the seed in its flags", entry);
}

// --- Front matter ------------------------------------------------------------

// Whether YAML lets a character stand in a double-quoted scalar as it is.
bool yamlPrintable(long cp) {
  return cp == 0x09 || (cp >= 0x20 && cp <= 0x7E) || cp == 0x85 || (cp >= 0xA0 && cp <= 0xD7FF) ||
         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// A scalar at the end of a line as YAML reads it: a double-quoted one
// decoded, or a plain word; "" and ok false for anything else.
struct Scalar {
  std::string text;
  bool quoted = false;
};
Scalar yamlScalar(std::string_view s, const std::string& yaml) {
  Scalar out;
  if (s.empty()) finding("front matter: an empty value", yaml);
  if (s[0] != '"') {
    // A plain scalar: a word YAML reads as the text (or number) it is.
    for (char c : s) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
        finding("front matter: a plain value YAML would read otherwise: " + std::string(s), yaml);
    }
    for (std::string_view special : {"true", "false", "null", "yes", "no", "on", "off", "y", "n"}) {
      if (s == special) finding("front matter: a plain value YAML reads as no text: " + std::string(s), yaml);
    }
    out.text = std::string(s);
    return out;
  }
  out.quoted = true;
  size_t i = 1;
  for (;;) {
    if (i >= s.size()) finding("front matter: a quote not closed on its line", yaml);
    if (s[i] == '"') break;
    if (s[i] != '\\') {
      const size_t at = i;
      const long cp = fuzz::readUtf8(s, i);
      if (cp < 0 || !yamlPrintable(cp)) finding("front matter: a character YAML does not allow raw", yaml);
      out.text.append(s.substr(at, i - at));
      continue;
    }
    if (++i >= s.size()) finding("front matter: a backslash ends the line", yaml);
    const char e = s[i++];
    const std::string_view simple = "0abtnvfre \"/\\";
    const std::string_view meant("\0\a\b\t\n\v\f\r\x1b \"/\\", 13);
    if (const size_t k = simple.find(e); k != std::string_view::npos) {
      out.text += meant[k];
    } else if (e == 'x' || e == 'u' || e == 'U') {
      const size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : 8;
      if (i + digits > s.size()) finding("front matter: a cut escape", yaml);
      long cp = 0;
      for (size_t k = 0; k < digits; ++k) {
        if (!std::isxdigit(static_cast<unsigned char>(s[i + k]))) finding("front matter: a bad escape", yaml);
        cp = cp * 16 + std::stol(std::string(1, s[i + k]), nullptr, 16);
      }
      i += digits;
      appendUtf8(out.text, static_cast<char32_t>(cp));
    } else {
      finding(std::string("front matter: an escape YAML does not know: \\") + e, yaml);
    }
  }
  if (i + 1 != s.size()) finding("front matter: text after a quoted value", yaml);
  return out;
}

void checkFrontMatter(const std::string& yaml, const InnDocument& d) {
  const std::string start = "---\n";
  const std::string end = "---\n\n";
  if (yaml.rfind(start, 0) != 0 || yaml.size() < start.size() + end.size() ||
      yaml.compare(yaml.size() - end.size(), end.size(), end) != 0)
    finding("front matter: not between two --- lines", yaml);
  std::map<std::string, std::vector<Scalar>> values;  // a key's value, or its list's entries
  std::istringstream lines(yaml.substr(start.size(), yaml.size() - start.size() - end.size()));
  std::string key;
  bool block = false;  // the last key opened a block of lines under it
  for (std::string line; std::getline(lines, line);) {
    const bool nested = line.rfind("  ", 0) == 0;
    if (nested) {
      if (!block) finding("front matter: an indented line under no key", yaml);
      if (line.rfind("  - ", 0) == 0) {
        values[key].push_back(yamlScalar(std::string_view(line).substr(4), yaml));
      } else {
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) finding("front matter: an indented line that is no entry", yaml);
        values[key + "." + line.substr(2, colon - 2)].push_back(yamlScalar(std::string_view(line).substr(colon + 2), yaml));
      }
      continue;
    }
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) finding("front matter: a line that is no key", yaml);
    key = line.substr(0, colon);
    for (char c : key) {
      if (!std::islower(static_cast<unsigned char>(c)) && c != '_') finding("front matter: a key YAML would read otherwise", yaml);
    }
    if (values.count(key)) finding("front matter: the key " + key + " twice", yaml);
    values[key];
    const std::string rest = line.substr(colon + 1);
    block = rest.empty();
    if (rest == " []" || block) continue;
    if (rest[0] != ' ') finding("front matter: no blank after a key's colon", yaml);
    values[key].push_back(yamlScalar(std::string_view(rest).substr(1), yaml));
  }
  const auto one = [&](const std::string& k) -> const Scalar& {
    if (values[k].size() != 1) finding("front matter: no single " + k, yaml);
    return values[k][0];
  };
  if (one("title").text != d.title) finding("front matter: the title is not the inn's", yaml);
  if (one("recipe").text != d.rollCommand) finding("front matter: the recipe is not the inn's", yaml);
  if (one("seed").quoted || one("seed").text != std::to_string(d.seed)) finding("front matter: the seed", yaml);
  std::vector<std::string> aliases;
  for (const Scalar& s : values["aliases"]) aliases.push_back(s.text);
  if (aliases != (d.name ? std::vector<std::string>{*d.name} : std::vector<std::string>{}))
    finding("front matter: the aliases are not the inn's name", yaml);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::FuzzedInn f = fuzz::fuzzedInn(in, true);
  // The entrance, the food and the lodging always open with words of the
  // generators' own (the schema asks for at least one paragraph in each).
  InnText& t = f.inn.text;
  t.entranceText = "You enter " + t.entranceText;
  t.foodText = "A menu indicates the food to be had here: " + t.foodText;
  t.lodgingText = "Inquiring about accomodations, " + t.lodgingText;
  // What the program names in every recipe: its version and the digests of
  // the data files it read.
  f.recipe.version = HOSTELRY_VERSION;
  f.recipe.innNamesFile.digest = "sha256:" + std::string(64, "0123456789abcdef"[f.recipe.seed & 15]);
  f.recipe.menuFile.digest = "sha256:" + std::string(64, "0123456789abcdef"[(f.recipe.seed >> 4) & 15]);
  // Files from two places, which the recipe then names one by one.
  if (!f.recipe.dataDirectory.empty() && (f.recipe.seed & 256) != 0) {
    f.recipe.innNamesFile.from = f.recipe.dataDirectory;
    f.recipe.menuFile.from = "the installed data";
  }
  const Inn neutral = fuzz::neutralInn(f.inn);
  try {
    const InnDocument d = innDocument(f.recipe, f.index, f.settings, f.inn);
    const ExportOptions options{f.width, kDefaultMapPixels, f.index};
    checkJson(exportInn(ExportFormat::Json, d, options), d);
    checkJournal(innAsFoundryJournal(d), innAsFoundryJournal(innDocument(f.recipe, f.index, f.settings, neutral)), d);
    checkFrontMatter(markdownFrontMatter(d), d);
    const auto handout = [&](const Inn& inn) {
      return exportInn(ExportFormat::PlayersHandout, innDocument(f.recipe, f.index, f.settings, inn), options) +
             exportEnd(ExportFormat::PlayersHandout);
    };
    if (const std::string problem = fuzz::checkHtml(handout(f.inn), handout(neutral)); !problem.empty())
      finding("players' handout: " + problem, handout(f.inn));
  } catch (const std::exception& e) {
    finding(std::string("an exception: ") + e.what());
  }
  return 0;
}

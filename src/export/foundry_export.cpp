// The journal entry: name, one text page, flags.
#include "export/foundry_export.h"

#include "export/html_export.h"
#include "export/json_export.h"
#include "export/markdown_export.h"

namespace hostelry {

std::string innAsFoundryJournal(const InnDocument& d) {
  const std::string name = jsonUtf8String(d.title);
  std::string out = "{\"name\":" + name + ",\"pages\":[{\"name\":" + name +
                    ",\"type\":\"text\",\"title\":{\"show\":false,\"level\":1}" +
                    ",\"text\":{\"format\":" + std::to_string(kFoundryMarkdownFormat) +
                    ",\"markdown\":" + jsonUtf8String(innAsMarkdown(d, kNoWrap)) +
                    ",\"content\":" + jsonUtf8String(innAsHtml(d, HtmlAudience::GameMaster, HtmlMap::Left)) +
                    "},\"sort\":0}]";
  out += ",\"flags\":{\"hostelry\":{\"seed\":" + std::to_string(d.seed) + ",\"recipe\":" +
         jsonUtf8String(d.rollCommand) + ",\"version\":" + jsonUtf8String(d.version) +
         ",\"data\":{\"innname\":" + jsonUtf8String(d.innNamesFile.digest) + ",\"menu\":" +
         jsonUtf8String(d.menuFile.digest) + "}}}}";
  return out;
}

}  // namespace hostelry

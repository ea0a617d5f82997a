// Calls into the page's script.
#include "frontends/web/web_page.h"

#include <emscripten.h>

namespace hostelry {

namespace {

EM_JS(void, hostelry_page_attach, (void* session), { Module.hostelryPage.attach(session); });
EM_JS(void, hostelry_page_inn_shown, (const char* address, const char* name),
      { Module.hostelryPage.innShown(UTF8ToString(address), UTF8ToString(name)); });
EM_JS(int, hostelry_page_save_inn, (), { return Module.hostelryPage.saveInn() ? 1 : 0; });
EM_JS(void, hostelry_page_notice, (const char* text), { Module.hostelryPage.notice(UTF8ToString(text)); });
EM_JS(void, hostelry_page_ended, (), { Module.hostelryPage.ended(); });

}  // namespace

void pageAttach(void* session) { hostelry_page_attach(session); }
void pageInnShown(const std::string& address, const std::string& name) {
  hostelry_page_inn_shown(address.c_str(), name.c_str());
}
bool pageSaveInn() { return hostelry_page_save_inn() != 0; }
void pageNotice(const std::string& text) { hostelry_page_notice(text.c_str()); }
void pageEnded() { hostelry_page_ended(); }

}  // namespace hostelry

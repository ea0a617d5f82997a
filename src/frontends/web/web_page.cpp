// Calls into the page's script.
#include "frontends/web/web_page.h"

#include <emscripten.h>

namespace hostelry {

namespace {

EM_JS(void, hostelry_page_attach, (void* session), { Module.hostelryPage.attach(session); });
EM_JS(void, hostelry_page_inn_shown, (const char* address, const char* name, int named),
      { Module.hostelryPage.innShown(UTF8ToString(address), UTF8ToString(name), named !== 0); });
EM_JS(int, hostelry_page_save_inn, (), { return Module.hostelryPage.saveInn() ? 1 : 0; });
EM_JS(void, hostelry_page_notice, (const char* text), { Module.hostelryPage.notice(UTF8ToString(text)); });
EM_JS(void, hostelry_page_ended, (const char* failure), { Module.hostelryPage.ended(UTF8ToString(failure)); });

}  // namespace

void pageAttach(void* session) { hostelry_page_attach(session); }
void pageInnShown(const std::string& address, const std::string& name, bool named) {
  hostelry_page_inn_shown(address.c_str(), name.c_str(), named ? 1 : 0);
}
bool pageSaveInn() { return hostelry_page_save_inn() != 0; }
void pageNotice(const std::string& text) { hostelry_page_notice(text.c_str()); }
void pageEnded(const std::string& failure) { hostelry_page_ended(failure.c_str()); }

}  // namespace hostelry

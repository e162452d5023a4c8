#include "3dlib/text/TextLanguage.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

const TextLanguage* g_language = nullptr;

// The language layer's own answers: the language type and the multi-charset
// flag of the client-info settings, the server type as the service type, and
// the user language of the current language object.
class ShellTextLanguage : public TextLanguage {
 public:
  int GetLanguageType() const override { return ::GetLanguageType(); }
  int GetServiceType() const override { return ::GetServerType(); }
  uint16_t GetUserLanguage() const override {
    CLanguage* language = GetLanguage();
    return language ? language->userLanguage : 9;
  }
  bool IsMultiCharset() const override { return g_clientInfo.multiCharset; }
  int CharsetToCodePage(int charset) const override { return ::CharsetToCodePage(charset); }
};

const TextLanguage& Defaults() {
  static const ShellTextLanguage defaults;
  return defaults;
}

}  // namespace

int TextLanguageSettings::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }

const TextLanguage& GetTextLanguage() { return g_language ? *g_language : Defaults(); }

const TextLanguage* SetTextLanguage(const TextLanguage* language) {
  const TextLanguage* previous = g_language;
  g_language = language;
  return previous;
}

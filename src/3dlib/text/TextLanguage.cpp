#include "3dlib/text/TextLanguage.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

const TextLanguage* g_language = nullptr;

const TextLanguage& Defaults() {
  static const ShellTextLanguage defaults;
  return defaults;
}

}  // namespace

int ShellTextLanguage::GetLanguageType() const { return ::GetLanguageType(); }
int ShellTextLanguage::GetServiceType() const { return ::GetServerType(); }
uint16_t ShellTextLanguage::GetUserLanguage() const {
  if (languages_) return languages_->Current()->userLanguage;
  static const uint16_t plain = CLanguage().userLanguage;
  return plain;
}
bool ShellTextLanguage::IsMultiCharset() const { return g_clientInfo.multiCharset; }
int ShellTextLanguage::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }

int TextLanguageSettings::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }

const TextLanguage& GetTextLanguage() { return g_language ? *g_language : Defaults(); }

const TextLanguage* SetTextLanguage(const TextLanguage* language) {
  const TextLanguage* previous = g_language;
  g_language = language;
  return previous;
}

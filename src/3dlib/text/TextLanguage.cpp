#include "3dlib/text/TextLanguage.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

const TextLanguage* g_language = nullptr;

// The answers of the default edition settings (until the client installs its own).
const TextLanguage& Defaults() {
  static const ClientInfoSettings settings;
  static const ClientInfoTextLanguage defaults(settings);
  return defaults;
}

}  // namespace

int ClientInfoTextLanguage::GetLanguageType() const { return info_.languageType; }
int ClientInfoTextLanguage::GetServiceType() const { return info_.serverType; }
uint16_t ClientInfoTextLanguage::GetUserLanguage() const {
  if (languages_) return languages_->Current()->userLanguage;
  static const uint16_t plain = CLanguage().userLanguage;
  return plain;
}
bool ClientInfoTextLanguage::IsMultiCharset() const { return info_.multiCharset; }
int ClientInfoTextLanguage::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }

int TextLanguageSettings::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }

const TextLanguage& GetTextLanguage() { return g_language ? *g_language : Defaults(); }

const TextLanguage* SetTextLanguage(const TextLanguage* language) {
  const TextLanguage* previous = g_language;
  g_language = language;
  return previous;
}

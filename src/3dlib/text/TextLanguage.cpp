#include "3dlib/text/TextLanguage.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

int ClientInfoTextLanguage::GetLanguageType() const { return info_.languageType; }
// The service type is the edition's language type (the client-info file's
// "servicetype"), not its server type.
int ClientInfoTextLanguage::GetServiceType() const { return info_.languageType; }
uint16_t ClientInfoTextLanguage::GetUserLanguage() const {
  if (languages_) return languages_->Current()->userLanguage;
  static const uint16_t plain = CLanguage().userLanguage;
  return plain;
}
bool ClientInfoTextLanguage::IsMultiCharset() const { return info_.multiCharset; }
int ClientInfoTextLanguage::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }


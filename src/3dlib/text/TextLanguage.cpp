#include "3dlib/text/TextLanguage.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

// The text layer's language type is the charset kind the edition's language
// selection derives (Korean 0, Western 1, ... Vietnamese 7, Arabic 11); the
// service type is the edition's own type (the client-info file's
// "servicetype"), not its server type.
int ClientInfoTextLanguage::GetLanguageType() const { return info_.charsetKind; }
int ClientInfoTextLanguage::GetServiceType() const { return info_.languageType; }
uint16_t ClientInfoTextLanguage::GetUserLanguage() const {
  if (languages_) return languages_->Current()->userLanguage;
  static const uint16_t plain = CLanguage().userLanguage;
  return plain;
}
bool ClientInfoTextLanguage::IsMultiCharset() const { return info_.multiCharset; }
int ClientInfoTextLanguage::CharsetToCodePage(int charset) const { return ::CharsetToCodePage(charset); }


#pragma once
// What the text layer needs of the language layer: the language and service
// types, the current language object's user language, the multi-charset flag
// and the code page of a font character set. The font cache holds the answers
// in force (the client hands it those of its edition settings); tests hand it
// TextLanguageSettings.
#include <cstdint>

class TextLanguage {
 public:
  virtual ~TextLanguage() = default;
  virtual int GetLanguageType() const = 0;
  virtual int GetServiceType() const = 0;
  virtual uint16_t GetUserLanguage() const = 0;
  // On when texts may carry charset marks.
  virtual bool IsMultiCharset() const = 0;
  virtual int CharsetToCodePage(int charset) const = 0;
};

// Plain values: language type 0 (Korean), service type 0, user language 9,
// multi-charset off.
class TextLanguageSettings : public TextLanguage {
 public:
  int languageType = 0;
  int serviceType = 0;
  uint16_t userLanguage = 9;
  bool multiCharset = false;

  int GetLanguageType() const override { return languageType; }
  int GetServiceType() const override { return serviceType; }
  uint16_t GetUserLanguage() const override { return userLanguage; }
  bool IsMultiCharset() const override { return multiCharset; }
  int CharsetToCodePage(int charset) const override;
};

struct ClientInfoSettings;
class LanguageObjects;

// The answers of a run's edition settings: their language type and
// multi-charset flag, the server type as the service type, and the user
// language of the current one of the language objects given (without them,
// that of a plain language object).
class ClientInfoTextLanguage : public TextLanguage {
 public:
  explicit ClientInfoTextLanguage(const ClientInfoSettings& info, LanguageObjects* languages = nullptr)
      : info_(info), languages_(languages) {}
  int GetLanguageType() const override;
  int GetServiceType() const override;
  uint16_t GetUserLanguage() const override;
  bool IsMultiCharset() const override;
  int CharsetToCodePage(int charset) const override;

 private:
  const ClientInfoSettings& info_;
  LanguageObjects* languages_;
};

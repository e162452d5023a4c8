#pragma once
// What the text layer needs of the language layer: the language and service
// types, the current language object's user language, the multi-charset flag
// and the code page of a font character set. The font cache holds the answers
// in force (the client hands it those of its edition settings; tests hand it
// plain values of their own).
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

struct ClientInfoSettings;
class LanguageObjects;

// The answers of a run's edition settings: their charset kind as the language
// type, their language type as the service type, their multi-charset flag, and the user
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

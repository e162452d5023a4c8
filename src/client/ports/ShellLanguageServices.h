#pragma once
// The script layer's language services over the run's edition settings and
// language objects.
#include <string>
#include <string_view>

#include "script/ScriptHost.h"

struct ClientInfoSettings;
class LanguageObjects;

// The shell's language settings.
class ShellLanguageServices : public script::LanguageServices {
 public:
  ShellLanguageServices(const ClientInfoSettings& info, LanguageObjects& languages)
      : info_(info), languages_(languages) {}
  int ServiceType() override;
  bool HasLanguageObject() override;
  std::string LocalizedPath(std::string_view name) override;
  bool CharsetMarkOn() override;
  std::string CharsetTag(int selector) override;
  bool UsesUaeFolder() override;

 private:
  const ClientInfoSettings& info_;
  LanguageObjects& languages_;
};

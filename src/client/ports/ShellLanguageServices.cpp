/*
 * Answers the script layer's language questions from the run's settings and from whichever
 * language object is current at the call. Without such an object a path comes back unchanged, a
 * charset tag is empty and the folder test is false.
 */
#include "client/ports/ShellLanguageServices.h"

#include "shell/ClientInfo.h"
#include "shell/Language.h"

int ShellLanguageServices::ServiceType() { return info_.languageType; }

bool ShellLanguageServices::HasLanguageObject() { return languages_.Current() != nullptr; }

std::string ShellLanguageServices::LocalizedPath(std::string_view name) {
  CLanguage* language = languages_.Current();
  return language ? language->GetLocalizedPath(name) : std::string(name);
}

bool ShellLanguageServices::CharsetMarkOn() { return info_.multiCharset; }

std::string ShellLanguageServices::CharsetTag(int selector) {
  CLanguage* language = languages_.Current();
  return language ? language->GetCharsetTag(selector) : std::string();
}

// The trailing backslash is part of the compared name, so a folder stored as "uae" does not match.
bool ShellLanguageServices::UsesUaeFolder() {
  CLanguage* language = languages_.Current();
  return language && language->languageFolder == "uae\\";
}

/*
 * Splits a localised text file into fields ended by '#', and sends each manager either to
 * ShellManagers or to a flag that records whether it exists.
 */
#include "shell/StandIns.h"

#include "shell/Language.h"

std::vector<std::string> StandInDataTables::LoadTextTable(const std::string& name) {
  std::vector<std::string> fields;
  std::optional<std::string> text = files_.ReadGameFile(languages_.Current()->GetLocalizedPath(name));
  if (!text) return fields;
  size_t start = 0;
  for (size_t i = 0; i < text->size(); ++i) {
    char c = (*text)[i];
    if (c == '\n' || c == '\r') {
      start = i + 1;
    } else if (c == '#') {
      // Leaving start in place keeps the whole comment one skipped field: "a#//b#c\nd##" gives
      // "a", "d" and an empty field.
      if (text->compare(start, 2, "//") == 0) continue;
      fields.push_back(text->substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

bool StandInManagerChain::CreateManager(Manager manager) {
  if (ShellManagers::IsShellManager(manager)) return shell_.Create(manager);
  platform::StandIn("managers", "the shell's own managers only; the others are empty stand-ins");
  bool& created = created_[static_cast<int>(manager)];
  // As with the shell's managers, a second creation fails until DestroyManager clears the flag.
  if (created) return false;
  created = true;
  return true;
}

void StandInManagerChain::DestroyManager(Manager manager) {
  if (ShellManagers::IsShellManager(manager))
    shell_.Destroy(manager);
  else
    created_[static_cast<int>(manager)] = false;
}

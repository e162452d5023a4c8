#include "client/skills/SkillScript.h"

bool SkillScript::KnownMissing(script::CLuaBridge& bridge, std::string_view function) {
  const auto known = missing_.find(function);
  if (known == missing_.end()) return false;
  if (!bridge.HasFunction(function)) return true;
  missing_.erase(known);  // defined since
  return false;
}

void SkillScript::NoteFailure(script::CLuaBridge& bridge, std::string_view function) {
  // A function that exists but failed is reported again at its next failure:
  // that is an error of the script, not of the data set.
  if (!bridge.HasFunction(function)) missing_.emplace(function);
}

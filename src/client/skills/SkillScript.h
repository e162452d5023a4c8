#pragma once
// Calls into the skill scripts for the windows that ask them every frame (the
// shortcut bar, the skill tree and lists). A function the loaded scripts lack
// is reported once, by the bridge's own error at the first call; after that
// the adapter only asks the bridge whether the function exists (until scripts
// loaded later define it), so a data set without it never raises a box per
// slot and frame.
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "script/LuaBridge.h"

class SkillScript {
 public:
  template <class... Values>
  bool Call(script::CLuaBridge* bridge, std::string_view function, const char* signature, Values&&... values) {
    if (!bridge || KnownMissing(*bridge, function)) return false;
    if (bridge->Call(function, signature, std::forward<Values>(values)...)) return true;
    NoteFailure(*bridge, function);
    return false;
  }

 private:
  bool KnownMissing(script::CLuaBridge& bridge, std::string_view function);
  void NoteFailure(script::CLuaBridge& bridge, std::string_view function);

  std::set<std::string, std::less<>> missing_;
};

/*
 * Answers questions about pets by calling script functions, with a fixed fallback for each. The
 * queries test in the same order: the bridge exists, the function is defined, the call succeeds.
 * Short-circuit evaluation makes that order necessary, since the later tests use the bridge
 * pointer.
 */
#include "state/companions/PetQueries.h"

#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"

namespace companions {

namespace {

constexpr const char* kNoPicture = "UserInterface\\illust\\PET_NOIMAGE.bmp";
constexpr const char* kDefaultAccessoryAction = "몬스터\\chocho_방독면.act";

script::CLuaBridge* Scripts(CClientState& state) { return state.m_luaBridge.get(); }

// Shared by the two queries that return a number. Only a failure gives -1; whatever a successful
// call answers, 0 included, is passed on.
int32_t NumberOf(CClientState& state, const char* function, int32_t argument) {
  script::CLuaBridge* scripts = Scripts(state);
  int32_t answer = 0;
  if (!scripts || !scripts->HasFunction(function) || !scripts->Call(function, "d>d", argument, &answer)) return -1;
  return answer;
}

}  // namespace

int32_t PetFood(CClientState& state, int32_t petId) { return NumberOf(state, "GetPetFood", petId); }

int32_t PetJobByEgg(CClientState& state, int32_t eggItemId) {
  return NumberOf(state, "GetPetJTID_by_PetEggITID", eggItemId);
}

// An empty text from a successful call is still a text; only failure gives nullopt.
std::optional<std::string> PetString(CClientState& state, int32_t petId) {
  script::CLuaBridge* scripts = Scripts(state);
  std::string text;
  if (!scripts || !scripts->HasFunction("GetPetString") || !scripts->Call("GetPetString", "d>s", petId, &text))
    return std::nullopt;
  return text;
}

std::string PetIllustName(CClientState& state, int32_t petId) {
  script::CLuaBridge* scripts = Scripts(state);
  std::string name;
  if (!scripts || !scripts->HasFunction("GetPetIllustName_V3") ||
      !scripts->Call("GetPetIllustName_V3", "db>s", petId, true, &name))
    return kNoPicture;
  return name;
}

bool IsPetAccessory(CClientState& state, int32_t itemId) {
  script::CLuaBridge* scripts = Scripts(state);
  bool answer = false;
  // The answer counts only after a successful call.
  return scripts && scripts->HasFunction("IsPetAccessory") && scripts->Call("IsPetAccessory", "d>b", itemId, &answer) &&
         answer;
}

std::string PetAccActName(CClientState& state, int32_t accessoryId) {
  script::CLuaBridge* scripts = Scripts(state);
  std::string name;
  // Goes one test further than the other queries: a file the script names but the resources lack
  // also leads to the default action.
  if (scripts && scripts->HasFunction("GetPetAccActName") &&
      scripts->Call("GetPetAccActName", "d>s", accessoryId, &name) && state.Resources() &&
      state.Resources()->IsExistStr(name))
    return name;
  return kDefaultAccessoryAction;
}

}  // namespace companions

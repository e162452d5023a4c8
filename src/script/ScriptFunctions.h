#pragma once
// The C functions that the main script bridge offers to data files.
struct lua_State;

namespace script {

class GameServices;

// Registers every function, in the bridge's fixed order; the functions that
// reach into the game call the receivers given (kept by the state). Without
// receivers (a bridge that reads a data file alone) such a function raises the
// script error "no game services".
void RegisterBridgeFunctions(lua_State* L, GameServices* game);
// Replaces the receivers of a state whose functions are registered.
void SetBridgeGameServices(lua_State* L, GameServices* game);

// The values an effect setter reads for a parameter of a setter kind (974
// emitters, 1073 animated emitters, 1025 magic floors and the other-effect
// setter, 1039 evil's paws, 1412 ".str" effects, 2343 wind): one letter per
// value, 'n' a number and 's' a text; null for a parameter the kind ignores.
const char* EffectSetterArgs(int setterKind, int param);

// Creates every missing level of a '\' or '/' separated folder path; false when
// a level cannot be created or the path leaves the game folder.
bool MakeDirectoryPath(const char* path);

}  // namespace script

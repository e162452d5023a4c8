#pragma once
// The C functions that the main script bridge offers to data files.
struct lua_State;

namespace script {

// Registers every function, in the bridge's fixed order.
void RegisterBridgeFunctions(lua_State* L);

// Creates every missing level of a '\' or '/' separated folder path; false when
// a level cannot be created or the path leaves the game folder.
bool MakeDirectoryPath(const char* path);

}  // namespace script

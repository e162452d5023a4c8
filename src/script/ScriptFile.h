#pragma once
// Loading a script file as a chunk without running it.
struct lua_State;
class CFileMgr;

namespace script {

// Reads the file through CFile (the name as given, no "data\" in front;
// archives, then the disk) and loads it as a chunk named after the file onto
// the script's stack without running it (chunks compiled for 32-bit Windows
// are converted first). With flag 1 a missing "x.lub" is tried as "x.lua".
// True when a file was read and its chunk loaded.
bool LoadScriptFileLubOrLua(CFileMgr* files, lua_State* state, const char* fileName, int flag);

}  // namespace script

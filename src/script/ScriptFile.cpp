/*
 * Opens a script through CFile, with an optional second try under another extension, and leaves
 * the loaded chunk to LoadChunk.
 */
#include "script/ScriptFile.h"

#include <string>
#include <string_view>

#include "resource/File.h"
#include "script/LuaBridge.h"

namespace script {

bool LoadScriptFileLubOrLua(CFileMgr* files, lua_State* state, const char* fileName, int flag) {
  if (!state || !fileName) return false;
  std::string name(fileName);
  CFile file(files);
  if (!file.Open(name, 0, false, false)) {
    // The length test comes first, since size() - 4 would wrap for a shorter name. The comparison
    // is case-sensitive: "a.LUB" gets no second try.
    if (flag != 1 || name.size() < 4 || name.compare(name.size() - 4, 4, ".lub") != 0) return false;
    name.replace(name.size() - 4, 4, ".lua");
    if (!file.Open(name, 0, false, false)) return false;
  }
  return LoadChunk(state, std::string_view(reinterpret_cast<const char*>(file.Data()), file.GetLength()),
                   name.c_str());
}

}  // namespace script

// Precompiled Lua chunks of 32-bit Windows: the converter and the loader behind it.
#include <lua5.1/lua.hpp>

#include <string>

#include "FuzzSupport.h"
#include "script/LuaChunk.h"
#include "script/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  fuzz::Exact bytes(data, size);
  std::string out, error;
  if (!script::ConvertChunkToHost(bytes.text(), out, error)) return 0;
  lua_State* L = script::NewScriptState();
  if (luaL_loadbuffer(L, out.data(), out.size(), "fuzz") == 0) lua_pop(L, 1);
  else lua_pop(L, 1);
  script::CloseScriptState(L);
  return 0;
}

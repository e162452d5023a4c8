// The companion AI's state and its C functions.
#include "script/CompanionScript.h"

#include <lua5.1/lua.hpp>

#include <string_view>

#include "script/LuaBridge.h"
#include "script/Sandbox.h"

namespace script {

namespace {

// Register stores the CompanionScript as upvalue 1 of each closure. The class cannot be copied and
// closes its state on destruction, so the pointer holds as long as the closures can run.
CompanionScript& Self(lua_State* L) {
  return *static_cast<CompanionScript*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Ids cross as unsigned 32-bit integers, coordinates and levels as signed.
uint32_t Id(lua_State* L, int index) {
  const double v = lua_tonumber(L, index);
  // NaN is the only value unequal to itself. The range is settled before the casts, because
  // converting a double that does not fit is undefined: -1 wraps to 4294967295, and 5000000000 is
  // held at that same maximum.
  if (!(v == v)) return 0;
  if (v < 0) return static_cast<uint32_t>(NumberToInt(v));
  return v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(v);
}
int32_t Int(lua_State* L, int index) { return NumberToInt(lua_tonumber(L, index)); }

int GetActors(lua_State* L) {
  const std::vector<uint32_t> ids = Self(L).Host().ActorIds();
  lua_createtable(L, static_cast<int>(ids.size()), 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    lua_pushnumber(L, static_cast<lua_Number>(ids[i]));
    // Lua arrays start at 1, so ids[0] lands at index 1.
    lua_rawseti(L, -2, static_cast<int>(i + 1));
  }
  return 1;
}

int Trace(lua_State* L) {
  // Raises a Lua error unless the argument is a text or a number; the text itself is not used.
  luaL_checkstring(L, 1);
  return 0;
}

int GetTick(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(Self(L).Host().TickCount()));
  return 1;
}

int TraceAI(lua_State* L) {
  if (const char* text = lua_tostring(L, 1)) Self(L).Host().TraceAi(text);
  return 0;
}

int TraceValue(lua_State* L) {
  if (const char* text = lua_tostring(L, 1)) Self(L).Host().TraceValue(text);
  return 0;
}

int GetV(lua_State* L) {
  const int kind = Int(L, 1);
  // Kind 2 pushes nothing: the script gets its own last argument back.
  if (kind == 2) return lua_gettop(L) > 0 ? 1 : 0;
  double out[2] = {0, 0};
  const int n = Self(L).Host().GetV(kind, Id(L, 2), Int(L, 3), Int(L, 4), out);
  for (int i = 0; i < n && i < 2; ++i) lua_pushnumber(L, out[i]);
  // The count returned must match what was pushed: a host answer of 5 gives two results, a
  // negative one gives none.
  return n < 0 ? 0 : (n > 2 ? 2 : n);
}

int IsMonster(lua_State* L) {
  lua_pushnumber(L, Self(L).Host().IsMonster(Id(L, 1)));
  return 1;
}

int Command(lua_State* L, bool reserved) {
  int32_t w[6] = {};
  // With no command the script receives no value, which reads as nil, rather than an empty table.
  if (!Self(L).Host().TakeCommand(Id(L, 1), reserved, w)) return 0;
  lua_newtable(L);
  auto put = [L](int index, int32_t value) {
    lua_pushnumber(L, value);
    lua_rawseti(L, -2, index);
  };
  // Element 1 is the command kind, and the kind decides which words follow and in what order. The
  // words {8, 10, 20, 30, 40, 50} become the table {8, 30, 40, 10, 20}, while {3, 10, 20, 30, 40,
  // 50} becomes {3, 50}.
  put(1, w[0]);
  switch (w[0]) {
    case 1:
    case 4:
    case 5:
      put(2, w[1]);
      put(3, w[2]);
      break;
    case 3: put(2, w[5]); break;
    case 7:
      put(2, w[3]);
      put(3, w[4]);
      put(4, w[5]);
      break;
    case 8:
      put(2, w[3]);
      put(3, w[4]);
      put(4, w[1]);
      put(5, w[2]);
      break;
    default: break;
  }
  return 1;
}
int GetMsg(lua_State* L) { return Command(L, false); }
int GetResMsg(lua_State* L) { return Command(L, true); }

int Attack(lua_State* L) {
  Self(L).Host().Attack(Id(L, 1), Id(L, 2));
  return 0;
}
int Move(lua_State* L) {
  Self(L).Host().Move(Id(L, 1), Int(L, 2), Int(L, 3));
  return 0;
}
int MoveToOwner(lua_State* L) {
  Self(L).Host().MoveToOwner(Id(L, 1));
  return 0;
}
int SkillObject(lua_State* L) {
  if (!Self(L).Host().SkillObject(Id(L, 1), Int(L, 2), Int(L, 3), Id(L, 4))) return 0;
  lua_pushnumber(L, 1);
  return 1;
}
int SkillGround(lua_State* L) {
  Self(L).Host().SkillGround(Id(L, 1), Int(L, 2), Int(L, 3), Int(L, 4), Int(L, 5));
  return 0;
}

std::string ErrorText(lua_State* L) {
  const char* text = lua_tostring(L, -1);
  // Copied before the pop, since Lua may collect the string once it has left the stack.
  std::string out = text ? text : "(error object is not a string)";
  lua_pop(L, 1);
  return out;
}

}  // namespace

void CompanionScript::Register() {
  struct Entry {
    const char* name;
    lua_CFunction function;
  };
  const Entry common[] = {{"GetActors", GetActors}, {"Trace", Trace},     {"GetTick", GetTick},
                          {"SkillGround", SkillGround}, {"IsMonster", IsMonster}, {"TraceAI", TraceAI},
                          {"MoveToOwner", MoveToOwner}, {"Move", Move},    {"GetMsg", GetMsg},
                          {"GetResMsg", GetResMsg}, {"SkillObject", SkillObject}};
  auto add = [this](const char* name, lua_CFunction function) {
    lua_pushlightuserdata(L_, this);
    lua_pushcclosure(L_, function, 1);
    lua_setglobal(L_, name);
  };
  for (const Entry& e : common) add(e.name, e.function);
  // For any other kind these two names stay nil, so a script calling them stops with a run-time
  // error.
  if (kind_ == 0 || kind_ == 1) {
    add("GetV", GetV);
    add("Attack", Attack);
  }
  add("TraceValue", TraceValue);
}

int CompanionScript::Load(const std::vector<uint8_t>& chunk, const std::string& chunkName, std::string* error) {
  // Any earlier state goes first, so the globals of a previous script do not carry over into the
  // new one.
  Close();
  L_ = NewScriptState();
  if (!L_) return 2;
  // Set before the chunk runs, so that the chunk's own top-level code is bound by it too. A budget
  // of 0 means none was chosen, and the state keeps what NewScriptState gave it.
  if (budget_) script::SetInstructionBudget(L_, budget_);
  Register();
  const std::string_view text(reinterpret_cast<const char*>(chunk.data()), chunk.size());
  // The leading @ tells Lua that the chunk name is a file name, which is how error messages then
  // show it.
  if (!LoadAndRunChunk(L_, text, ("@" + chunkName).c_str(), chunkName)) {
    if (error) *error = ErrorText(L_);
    lua_settop(L_, 0);
    return 3;
  }
  return 0;
}

bool CompanionScript::Run(uint32_t id, std::string* error) {
  if (!L_) return false;
  lua_getglobal(L_, "AI");
  lua_pushnumber(L_, static_cast<lua_Number>(id));
  // A script without an AI function fails here as well: calling nil is an ordinary run-time error,
  // so the state is closed and later calls return false until the next Load.
  if (ProtectedCall(L_, 1, 0, "AI") != 0) {
    if (error) *error = ErrorText(L_);
    Close();
    return false;
  }
  lua_settop(L_, 0);
  return true;
}

// Clearing the pointer lets Load, Run and the destructor each call this without closing a state
// twice.
void CompanionScript::Close() {
  if (L_) {
    CloseScriptState(L_);
    L_ = nullptr;
  }
}

void CompanionScript::SetInstructionBudget(uint64_t instructions) {
  // Remembered for states made by later Loads, and applied at once to one already open.
  budget_ = instructions;
  if (L_) script::SetInstructionBudget(L_, instructions);
}

}  // namespace script

/*
 * Builds the enchant table by running Lua scripts that call back into C functions. Prepare sets
 * the constants and registers the functions once per manager; LoadEnchantList then runs two files
 * and the script functions CheckFile and LoadAllData. Each setter checks its arguments, converts
 * the numbers, turns item names into ids and writes through Entry or Slot of the manager held in
 * its upvalue. FindEnchant reads the result by a 64-bit key given in two halves.
 */
#include "script/EnchantTables.h"

#include <lua5.1/lua.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/MessageBox.h"
#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

// Prepare stores the manager as upvalue 1 of every function it registers.
CEnchantMgr& Mgr(lua_State* L) { return *static_cast<CEnchantMgr*>(lua_touserdata(L, lua_upvalueindex(1))); }

// Numbers of the scripts as the tables keep them: truncated toward zero, a
// negative value wrapping as the unsigned conversion of its integer would.
uint64_t ToU64(double d) {
  // The limits come before the casts, which are undefined for values that do not fit. So 3.9
  // becomes 3 and -1 becomes 18446744073709551615, while NaN, 2^64 and above, and -2^63 and below
  // all become 0.
  if (std::isnan(d)) return 0;
  if (d >= 18446744073709551616.0) return 0;
  if (d >= 0) return static_cast<uint64_t>(d);
  if (d <= -9223372036854775808.0) return 0;
  return static_cast<uint64_t>(static_cast<int64_t>(d));
}
// Keeps the low 32 bits: 4294967301 becomes 5 and -1 becomes 4294967295.
uint32_t ToU32(double d) { return static_cast<uint32_t>(ToU64(d)); }
int32_t ToCount(double d) {
  if (std::isnan(d)) return 0;
  // Counts are rounded, halves away from zero, unlike the other numbers: 2.5 becomes 3, where
  // ToU64 would give 2. Values beyond the range stop at its ends.
  const double r = std::round(d);
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// The argument checks of a C function: each reads its own n arguments counted
// from the top of the stack.
struct Args {
  Args(lua_State* state, const char* function, int count) : L(state), name(function), n(count) {}
  lua_State* L;
  const char* name;
  int n;
  const char* error = nullptr;
  std::string text;

  // With five values on the stack and n = 2, argument 1 is at 4 and argument 2 at 5. The answer
  // follows the current top, so an index must be taken before anything is pushed, as the table
  // loops do.
  int At(int i) const { return lua_gettop(L) - n + i; }  // i from 1
  bool Check(int i, int kind, const char* what) {
    // The first failure sticks, and the reply names that argument even if later ones are wrong
    // too.
    if (error) return false;
    const int at = At(i);
    bool ok = false;
    // With too few arguments the index drops to 0 or below, where Lua would read it as counted
    // from the top or as a pseudo-index.
    if (at >= 1) {
      switch (kind) {
        // Numeric texts pass as numbers and numbers pass as texts, while booleans and tables must
        // have exactly that type.
        case 0: ok = lua_isnumber(L, at) != 0; break;
        case 1: ok = lua_isstring(L, at) != 0; break;
        case 2: ok = lua_type(L, at) == LUA_TBOOLEAN; break;
        default: ok = lua_type(L, at) == LUA_TTABLE; break;
      }
    }
    if (!ok) {
      text = std::string(name) + " : " + std::to_string(i) + "th argument must be " + what;
      // Points into text, so text must not change and the object must not be copied after this.
      error = text.c_str();
    }
    return ok;
  }
  bool Number(int i) { return Check(i, 0, "number"); }
  bool String(int i) { return Check(i, 1, "string"); }
  bool Boolean(int i) { return Check(i, 2, "boolean"); }
  bool Table(int i) { return Check(i, 3, "table"); }

  double Num(int i) const { return lua_tonumber(L, At(i)); }
  std::string Str(int i) const {
    size_t size = 0;
    const char* s = lua_tolstring(L, At(i), &size);
    return s ? std::string(s, size) : std::string();
  }
  // A failed check answers (false, text); a passed call answers its own last
  // two arguments.
  int Result() const {
    if (error) {
      lua_pushboolean(L, 0);
      lua_pushstring(L, error);
    }
    // For a passed call these are whatever lies on top, so each setter must leave the stack as it
    // found it.
    return 2;
  }
};

// The (key, value) pairs of a table whose keys are texts and whose values are
// numbers, in byte-wise key order; entries of other shapes are skipped.
std::vector<std::pair<std::string, double>> NamedNumbers(lua_State* L, int at) {
  std::vector<std::pair<std::string, double>> out;
  // A nil key starts the traversal. Each lua_next takes the key and pushes the next pair, so the
  // loop pops only the value. The table index must be absolute, since a negative one would shift
  // with these pushes.
  lua_pushnil(L);
  while (lua_next(L, at) != 0) {
    // The exact type test matters for the key: lua_tolstring changes a number into a text in
    // place, which would confuse the next lua_next.
    if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TNUMBER) {
      size_t size = 0;
      const char* key = lua_tolstring(L, -2, &size);
      out.emplace_back(std::string(key, size), lua_tonumber(L, -1));
    }
    lua_pop(L, 1);
  }
  // The visiting order of lua_next is unspecified; sorting makes it repeatable which of two names
  // with the same id wins.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

// A table item-db name -> count as item id -> count: unresolved names
// dropped, a later name of the same id overwriting the count.
EnchantMaterials ItemIdTable(lua_State* L, int at) {
  EnchantMaterials out;
  for (const auto& [name, count] : NamedNumbers(L, at))
    if (const int32_t id = Mgr(L).Resolve(name)) out[id] = ToCount(count);
  return out;
}

int SetSlotOrder(lua_State* L) {
  Args a{L, "L_SetSlotOrder", 2};
  if (a.Number(1) && a.Table(2)) {
    std::vector<uint32_t> order;
    const int at = a.At(2);
    lua_pushnil(L);
    while (lua_next(L, at) != 0) {
      if (lua_type(L, -1) == LUA_TNUMBER) order.push_back(ToU32(lua_tonumber(L, -1)));
      lua_pop(L, 1);
    }
    // The new list replaces the entry's earlier one, even when no value was a number and it is
    // empty.
    Mgr(L).Entry(ToU64(a.Num(1))).slotOrder = std::move(order);
  }
  return a.Result();
}

int AddTargetItem(lua_State* L) {
  Args a{L, "L_AddTargetItem", 2};
  // An unresolved name adds nothing, yet the script still gets its own arguments back and not a
  // failure. Repeated items are kept.
  if (a.Number(1) && a.String(2))
    if (const int32_t id = Mgr(L).Resolve(a.Str(2))) Mgr(L).Entry(ToU64(a.Num(1))).targetItems.push_back(id);
  return a.Result();
}

int SetCondition(lua_State* L) {
  Args a{L, "L_SetCondition", 3};
  if (a.Number(1) && a.Number(2) && a.Number(3)) {
    ENCHANT_INFO& e = Mgr(L).Entry(ToU64(a.Num(1)));
    e.minRefineLevel = ToU32(a.Num(2));
    e.minGrade = ToU32(a.Num(3));
  }
  return a.Result();
}

int ApproveRandomOption(lua_State* L) {
  Args a{L, "L_ApproveRandomOption", 2};
  if (a.Number(1) && a.Boolean(2)) Mgr(L).Entry(ToU64(a.Num(1))).approveRandomOption = lua_toboolean(L, a.At(2)) != 0;
  return a.Result();
}

int SetReset(lua_State* L) {
  Args a{L, "L_SetReset", 5};
  if (a.Number(1) && a.Boolean(2) && a.Number(3) && a.Number(4) && a.Table(5)) {
    // Filled apart and moved in whole, so materials from an earlier call for the same key do not
    // linger.
    ENCHANT_RESET_INFO reset;
    reset.enabled = lua_toboolean(L, a.At(2)) != 0;
    reset.resetValue = ToU64(a.Num(3));
    reset.cost = ToU64(a.Num(4));
    reset.materials = ItemIdTable(L, a.At(5));
    Mgr(L).Entry(ToU64(a.Num(1))).reset = std::move(reset);
  }
  return a.Result();
}

int SetCaution(lua_State* L) {
  Args a{L, "L_SetCaution", 2};
  if (a.Number(1) && a.String(2)) Mgr(L).Entry(ToU64(a.Num(1))).caution = a.Str(2);
  return a.Result();
}

int SetRequire(lua_State* L) {
  Args a{L, "L_SetRequire", 4};
  if (a.Number(1) && a.Number(2) && a.Number(3) && a.Table(4)) {
    ENCHANT_SLOT_INFO& s = Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2)));
    s.requireCost = ToU64(a.Num(3));
    // Replaces the slot's earlier materials; calls do not add up.
    s.requireMaterials = ItemIdTable(L, a.At(4));
  }
  return a.Result();
}

int SetSuccessRate(lua_State* L) {
  Args a{L, "L_SetSuccessRate", 3};
  if (a.Number(1) && a.Number(2) && a.Number(3)) Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2))).successRate = ToU64(a.Num(3));
  return a.Result();
}

int SetGradeBonus(lua_State* L) {
  Args a{L, "L_SetGradeBonus", 3};
  if (a.Number(1) && a.Number(2) && a.Table(3)) {
    std::map<uint32_t, uint64_t> bonus;
    const int at = a.At(3);
    lua_pushnil(L);
    while (lua_next(L, at) != 0) {
      // Both types are tested exactly, so a numeric text such as "3" is skipped here although the
      // argument checks would accept it.
      if (lua_type(L, -2) == LUA_TNUMBER && lua_type(L, -1) == LUA_TNUMBER)
        bonus[ToU32(lua_tonumber(L, -2))] = ToU64(lua_tonumber(L, -1));
      lua_pop(L, 1);
    }
    Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2))).gradeBonus = std::move(bonus);
  }
  return a.Result();
}

int SetEnchant(lua_State* L) {
  Args a{L, "L_SetEnchant", 4};
  if (a.Number(1) && a.Number(2) && a.Number(3) && a.Table(4)) {
    std::map<int32_t, uint64_t> enchants;
    // Names are visited in sorted order, so if two resolve to one id the later name's value stays.
    // The map then replaces only the given grade's; other grades of the slot are kept.
    for (const auto& [name, value] : NamedNumbers(L, a.At(4)))
      if (const int32_t id = Mgr(L).Resolve(name)) enchants[id] = ToU64(value);
    Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2))).enchantsByGrade[ToU32(a.Num(3))] = std::move(enchants);
  }
  return a.Result();
}

int AddPerfectEnchant(lua_State* L) {
  Args a{L, "L_AddPerfectEnchant", 5};
  // Keyed by the resolved id: a second call for the same slot and enchant replaces the cost and
  // materials.
  if (a.Number(1) && a.Number(2) && a.String(3) && a.Number(4) && a.Table(5))
    if (const int32_t id = Mgr(L).Resolve(a.Str(3)))
      Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2))).perfectEnchants[id] = {ToU64(a.Num(4)), ItemIdTable(L, a.At(5))};
  return a.Result();
}

int AddUpgradeEnchant(lua_State* L) {
  Args a{L, "L_AddUpgradeEnchant", 6};
  if (a.Number(1) && a.Number(2) && a.String(3) && a.String(4) && a.Number(5) && a.Table(6)) {
    const int32_t current = Mgr(L).Resolve(a.Str(3));
    const int32_t result = Mgr(L).Resolve(a.Str(4));
    // Both names must resolve. The entry is stored under the current enchant, so each one has a
    // single upgrade per slot and the last call decides it.
    if (current && result)
      Mgr(L).Slot(ToU64(a.Num(1)), ToU32(a.Num(2))).upgradeEnchants[current] = {result, ToU64(a.Num(5)),
                                                                                 ItemIdTable(L, a.At(6))};
  }
  return a.Result();
}

int GetSlotCount(lua_State* L) {
  // Stays -1 when the argument is missing, is not a text or does not resolve. Unlike the setters,
  // this function gives back one number and no failure text.
  int32_t count = -1;
  if (lua_gettop(L) >= 1 && lua_isstring(L, -1)) {
    size_t size = 0;
    const char* s = lua_tolstring(L, -1, &size);
    if (const int32_t id = Mgr(L).Resolve(std::string(s, size))) count = Mgr(L).SlotCount(id);
  }
  lua_pushnumber(L, count);
  return 1;
}

}  // namespace

CEnchantMgr::CEnchantMgr(CFileMgr* files, NameResolver resolve, SlotCounter slots)
    : resolve_(std::move(resolve)), slots_(std::move(slots)),
      script_(std::make_unique<CLuaInstance>(files)) {}

CEnchantMgr::~CEnchantMgr() = default;

void CEnchantMgr::Prepare() {
  if (prepared_) return;
  // Set before the work, so the setup is tried once; a manager that had no state then gets no
  // functions on later calls either.
  prepared_ = true;
  // These globals must exist before any script text runs, as a chunk may read them at its top
  // level.
  script_->SetGlobalNumber("MAX_REFINE_LEVEL", 20);
  script_->SetGlobalNumber("MAX_GRADE_LEVEL", 7);
  script_->SetGlobalNumber("MAX_SLOT_NUM", 4);
  script_->SetGlobalNumber("MAX_MATERIAL_NUM", 8);
  script_->SetGlobalBool("IS_CLIENT", true);
  lua_State* L = script_->State();
  if (!L) return;
  static constexpr std::pair<const char*, lua_CFunction> kFunctions[] = {
      {"C_SetSlotOrder", SetSlotOrder},     {"C_AddTargetItem", AddTargetItem},
      {"C_SetCondition", SetCondition},     {"C_ApproveRandomOption", ApproveRandomOption},
      {"C_SetReset", SetReset},             {"C_SetCaution", SetCaution},
      {"C_SetRequire", SetRequire},         {"C_SetSuccessRate", SetSuccessRate},
      {"C_SetGradeBonus", SetGradeBonus},   {"C_SetEnchant", SetEnchant},
      {"C_AddPerfectEnchant", AddPerfectEnchant}, {"C_AddUpgradeEnchant", AddUpgradeEnchant},
      {"C_GetSlotCount", GetSlotCount}};
  for (const auto& [name, function] : kFunctions) {
    // A bare pointer to this manager, so the manager must stay at its address while the state can
    // still run scripts.
    lua_pushlightuserdata(L, this);
    lua_pushcclosure(L, function, 1);
    lua_setglobal(L, name);
  }
}

bool CEnchantMgr::RunText(const std::string& text, const char* chunkName) {
  Prepare();
  lua_State* L = script_->State();
  if (!L) return false;
  if (script::LoadAndRunChunk(L, text, chunkName)) return true;
  // Drops the error message, which is not shown, so that repeated failures do not pile up on the
  // stack.
  lua_pop(L, 1);
  return false;
}

bool CEnchantMgr::CallScriptCheck(const char* name) {
  lua_State* L = script_->State();
  if (!L) return false;
  lua_getglobal(L, name);
  // An undefined name is pushed as nil, and calling it fails here, so it reaches the message box
  // like any other script error.
  if (lua_pcall(L, 0, 2, 0) != 0) {
    const char* error = lua_tostring(L, -1);
    platform::ShowMessageBox(error ? error : "", kCaption, platform::kMbOk);
    lua_pop(L, 1);
    return false;
  }
  bool ok = false;
  // Results of any other shape count as failure without a message; only a proper false with a text
  // is shown.
  if (lua_type(L, -2) == LUA_TBOOLEAN && lua_type(L, -1) == LUA_TSTRING) {
    ok = lua_toboolean(L, -2) != 0;
    if (!ok) platform::ShowMessageBox(lua_tostring(L, -1), kCaption, platform::kMbOk);
  }
  lua_pop(L, 2);
  return ok;
}

bool CEnchantMgr::LoadEnchantList() {
  Prepare();
  if (!script_->State()) return false;
  // The order matters, as the chain stops at the first failure: both files run before the two
  // functions are called, which must be globals by then.
  return script_->RunArchiveFile(kListFunctionsFile) && script_->RunArchiveFile(kListFile) &&
         CallScriptCheck("CheckFile") && CallScriptCheck("LoadAllData");
}

const ENCHANT_INFO* CEnchantMgr::FindEnchant(uint32_t low, uint32_t high) const {
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined: high 1 and low 5
  // give 4294967301, the key a script would pass as that number.
  auto it = table_.find(uint64_t{high} << 32 | low);
  return it == table_.end() ? nullptr : &it->second;
}

/*
 * Loads the item kinds by running a script that calls back into five C functions. Each function
 * checks its arguments, stores them in the manager's map through Entry and answers the script with
 * a success flag and a text. After the load, FillItemTable passes the texts on as bare pointers
 * into that map, so the manager has to outlive the table it fills.
 */
#include "script/ItemInfoMgr.h"

#include <lua5.1/lua.hpp>

#include <cstdio>

#include "script/LuaBridge.h"
#include "script/LuaInstance.h"

namespace {

int Answer(lua_State* L, bool ok, const char* text) { return TableFunctionResult(L, ok, text); }

// An error text naming the item id (the first argument as an integer, 0 when no number).
int AnswerWithId(lua_State* L, int first, const char* format) {
  // The format must hold exactly one %d. With too few arguments first falls below 1, and the id is
  // reported as 0.
  char buffer[2048];
  int id = first >= 1 && lua_isnumber(L, first) ? script::NumberToInt(lua_tonumber(L, first)) : 0;
  std::snprintf(buffer, sizeof buffer, format, id);
  return Answer(L, false, buffer);
}

// The length is taken from Lua, so a NUL inside the string is kept. A number is accepted too and
// turned into text.
std::string Text(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return std::string(text ? text : "", text ? length : 0);
}

int32_t Int(lua_State* L, int index) { return script::NumberToInt(lua_tonumber(L, index)); }

// Each function reads its last n arguments.
int AddItem(lua_State* L) {
  int top = lua_gettop(L);
  // With 8 arguments first is 2, so the extra leading one is ignored. With 3 it is -3; the index
  // tests then keep 0 and negative values from reaching Lua, where a negative index counts from
  // the top of the stack.
  int first = top - 6;
  auto isNumber = [L](int i) { return i >= 1 && lua_isnumber(L, i); };
  auto isString = [L](int i) { return i >= 1 && lua_isstring(L, i); };
  // The checks run from the last argument to the first, so the message names the highest-numbered
  // bad argument.
  if (!isNumber(top)) return Answer(L, false, "7th argment is must number");
  if (!isNumber(top - 1)) return AnswerWithId(L, first, "6th argment is must number [itemID:%d]");
  if (!isString(top - 2)) return AnswerWithId(L, first, "5th argment is must string [itemID:%d]");
  if (!isString(top - 3)) return AnswerWithId(L, first, "4th argment is must string [itemID:%d]");
  if (!isString(top - 4)) return AnswerWithId(L, first, "3th argment is must string [itemID:%d]");
  if (!isString(top - 5)) return AnswerWithId(L, first, "2nd argment is must string [itemID:%d]");
  if (!isNumber(first)) return AnswerWithId(L, first, "1st argment is must number [itemID:%d]");
  if (CItemInfoMgr* target = TableTarget<CItemInfoMgr>(L)) {
    // A second call for an id overwrites these six fields and leaves description lines, effect and
    // costume flag as they were.
    CItemInfoMgr::lcData& entry = target->Entry(Int(L, first));
    entry.unidentifiedName = Text(L, first + 1);
    entry.unidentifiedResource = Text(L, first + 2);
    entry.identifiedName = Text(L, first + 3);
    entry.identifiedResource = Text(L, first + 4);
    entry.cardSlots = Int(L, first + 5);
    entry.viewId = Int(L, first + 6);
  }
  return Answer(L, true, "good");
}

// Each call appends one line, so the script's call order is the line order. The entry is made on
// first use, so a description may come before its AddItem.
template <bool Identified>
int AddItemDesc(lua_State* L) {
  int top = lua_gettop(L);
  if (top < 2 || !lua_isstring(L, top)) return Answer(L, false, "2nd argment is must string");
  if (!lua_isnumber(L, top - 1)) return Answer(L, false, "1st argment is must number");
  if (CItemInfoMgr* target = TableTarget<CItemInfoMgr>(L)) {
    CItemInfoMgr::lcData& entry = target->Entry(Int(L, top - 1));
    (Identified ? entry.identifiedLines : entry.unidentifiedLines).push_back(Text(L, top));
  }
  return Answer(L, true, "good");
}

int AddItemEffectInfo(lua_State* L) {
  int top = lua_gettop(L);
  if (top < 2 || !lua_isnumber(L, top)) return Answer(L, false, "2nd argment is must number");
  if (!lua_isnumber(L, top - 1)) return Answer(L, false, "1st argment is must number");
  if (CItemInfoMgr* target = TableTarget<CItemInfoMgr>(L)) target->Entry(Int(L, top - 1)).effectNumber = Int(L, top);
  return Answer(L, true, "good");
}

int AddItemIsCostume(lua_State* L) {
  int top = lua_gettop(L);
  // Only a real boolean passes; 0 and 1 are refused.
  if (top < 2 || !lua_isboolean(L, top)) return Answer(L, false, "2nd argment is must boolean");
  if (!lua_isnumber(L, top - 1)) return Answer(L, false, "1st argment is must number");
  if (CItemInfoMgr* target = TableTarget<CItemInfoMgr>(L))
    target->Entry(Int(L, top - 1)).costumeFlag = lua_toboolean(L, top) ? 1 : 0;
  return Answer(L, true, "good");
}

}  // namespace

bool CItemInfoMgr::Load() {
  static const TableFunction kFunctions[] = {
      {"AddItem", AddItem},
      {"AddItemUnidentifiedDesc", AddItemDesc<false>},
      {"AddItemIdentifiedDesc", AddItemDesc<true>},
      {"AddItemEffectInfo", AddItemEffectInfo},
      {"AddItemIsCostume", AddItemIsCostume},
  };
  // The 5 has to match the number of rows in kFunctions.
  return RunTableManagerScript("CItemInfoMgr", kDataFile, kFunctions, 5, this);
}

// The names and numbers replace what the table's record holds, while the lines are added after
// those already there. The pointers stay good only while the map's strings are unchanged.
void CItemInfoMgr::FillItemTable(ItemTable& table) const {
  for (const auto& [id, entry] : items_) {
    ITEM_DESC& desc = table[id];
    desc.identifiedName = entry.identifiedName.c_str();
    desc.identifiedResource = entry.identifiedResource.c_str();
    desc.unidentifiedName = entry.unidentifiedName.c_str();
    desc.unidentifiedResource = entry.unidentifiedResource.c_str();
    for (const std::string& line : entry.identifiedLines) desc.identifiedLines.push_back(line.c_str());
    for (const std::string& line : entry.unidentifiedLines) desc.unidentifiedLines.push_back(line.c_str());
    desc.cardSlots = entry.cardSlots;
    desc.viewId = entry.viewId;
  }
}

int32_t CItemInfoMgr::IsCostume(int32_t itemId) const {
  auto it = items_.find(itemId);
  return it == items_.end() ? 0 : it->second.costumeFlag;
}

// An unknown id gives -1, which differs from the 0 of a known item with no effect declared.
int32_t CItemInfoMgr::GetEffectId(int32_t itemId) const {
  auto it = items_.find(itemId);
  return it == items_.end() ? -1 : it->second.effectNumber;
}

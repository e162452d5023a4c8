/*
 * Gives data files the C functions they call by global name. RegisterBridgeFunctions stores the
 * game's receivers in the state's registry and then sets the globals. A typical function checks
 * its Lua arguments, copies them into C++ values and passes them to the GameServices that GameOf
 * finds. The effect setters take one more step: EffectSetterArgs tells from kind and parameter how
 * many values follow and of which type. The number a function returns is its count of Lua results,
 * so return 0 gives the script no value.
 */
#include "script/ScriptFunctions.h"

#include <lua5.1/lua.hpp>

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/Rand.h"
#include "script/EntryQueue.h"
#include "script/LuaBridge.h"
#include "script/ScriptHost.h"

namespace script {
namespace {

// The registry key under which a state keeps its game services.
const char kGameServicesKey = 0;

// The key is the address of kGameServicesKey, not its value, so no other registry entry can
// collide with it. The raw read runs no metamethods. luaL_error does not return, so the
// dereference below always has a pointer.
GameServices& GameOf(lua_State* L) {
  lua_pushlightuserdata(L, const_cast<char*>(&kGameServicesKey));
  lua_rawget(L, LUA_REGISTRYINDEX);
  void* game = lua_touserdata(L, -1);
  lua_pop(L, 1);
  // Registration stores them; a state without them is not the bridge's.
  if (!game) luaL_error(L, "no game services");
  return *static_cast<GameServices*>(game);
}

// Checks the arguments before any C++ object exists, since a failed check
// leaves the function by a long jump: 'n' number, 's' text.
void CheckArgs(lua_State* L, const char* kinds) {
  // Lua counts arguments from 1 and the letters from 0: "sn" checks argument 1 as text and
  // argument 2 as a number. Lua's own conversions apply, so the text "12" passes as a number and a
  // number passes as text.
  for (int i = 1; kinds[i - 1]; ++i) {
    if (kinds[i - 1] == 'n') luaL_checknumber(L, i);
    else luaL_checkstring(L, i);
  }
}

// Reads an argument that CheckArgs has accepted (unchecked, a missing or
// non-numeric number reads as 0 and a missing text as an empty one).
int CheckInt(lua_State* L, int index) { return NumberToInt(lua_tonumber(L, index)); }

// Copies by length, so zero bytes inside the text survive, and the copy stays valid after Lua
// collects its string.
std::string CheckText(lua_State* L, int index) {
  size_t length = 0;
  const char* text = lua_tolstring(L, index, &length);
  return std::string(text ? text : "", text ? length : 0);
}

int TraceValue(lua_State* L) {
  CheckArgs(L, "s");
  std::string text = CheckText(L, 1);
  platform::ShowMessageBox(text, "Lua error", platform::kMbOk);
  return 0;
}

int GetMsgStringFn(lua_State* L) {
  CheckArgs(L, "n");
  int number = CheckInt(L, 1);
  // A negative number gets an empty text without asking the services, so this path works in a
  // state that has none.
  if (number < 0) {
    lua_pushstring(L, "");
  } else {
    const std::string text = GameOf(L).MessageText(number);
    lua_pushstring(L, text.c_str());
  }
  return 1;
}

int ReqEmotion(lua_State* L) {
  CheckArgs(L, "n");
  int emotion = CheckInt(L, 1);
  // Two numbers stand for a random pick from a run that starts at them: with Rand() giving 8, 58
  // becomes 58 + 2 = 60 and 81 becomes 81 + 1 = 82. The script gets the picked number back; a
  // negative one is returned but not sent.
  if (emotion == 58) emotion += platform::Rand() % 6;
  else if (emotion == 81) emotion += platform::Rand() % 7;
  if (emotion >= 0) GameOf(L).SendModeMessage(31, emotion, 0, 0, 0);
  lua_pushnumber(L, emotion);
  return 1;
}

int SetSubChatWndList(lua_State* L) {
  CheckArgs(L, "ssnnnn");
  std::string kind = CheckText(L, 1);
  SUB_CHAT_TAB entry;
  entry.name = CheckText(L, 2);
  for (int i = 0; i < 4; ++i) entry.values[i] = CheckInt(L, 3 + i);
  SubChatTabList* first = GameOf(L).ChatTabList(0);
  SubChatTabList* second = GameOf(L).ChatTabList(1);
  if (!first || !second) return 0;
  // The limit of ten counts both lists together. A refused entry returns no value, where an
  // accepted one returns its number.
  if (first->size() + second->size() >= 10) return 0;
  SubChatTabList& list = kind == "On" ? *first : *second;
  // The size serves as the next free key, which holds while the keys run from 0 without gaps: a
  // list with entries 0, 1 and 2 gives the new one number 3. Removing an entry from the middle
  // would make a later one overwrite a neighbour.
  int number = static_cast<int>(list.size());
  list[number] = entry;
  lua_pushnumber(L, number);
  return 1;
}

int SetSubChatWndOption(lua_State* L) {
  CheckArgs(L, "snnn");
  std::string kind = CheckText(L, 1);
  int entryNumber = CheckInt(L, 2);
  int option = CheckInt(L, 3);
  int value = CheckInt(L, 4);
  SubChatTabList* list = GameOf(L).ChatTabList(kind == "On" ? 0 : 1);
  // Scripts count options from 1 to 22 and the array from 0 to 21, so this range must stay in step
  // with the size of SUB_CHAT_TAB::options.
  if (!list || option < 1 || option > 22) return 0;
  auto it = list->find(entryNumber);
  // The entry is looked up with find, since operator[] would create a nameless tab for an unknown
  // number. Any value but 0 is stored as 1.
  if (it != list->end()) it->second.options[option - 1] = value != 0 ? 1 : 0;
  return 0;
}

int SetCmdOnOffList(lua_State* L) {
  CheckArgs(L, "sn");
  std::string name = CheckText(L, 1);
  GameOf(L).SetCmdOnOffValue(name, CheckInt(L, 2));
  return 0;
}

int GetCmdOnOffValue(lua_State* L) {
  CheckArgs(L, "s");
  std::string name = CheckText(L, 1);
  lua_pushnumber(L, GameOf(L).GetCmdOnOffValue(name));
  return 1;
}

int AddSkillList(lua_State* L) {
  CheckArgs(L, "nnsnnn");
  int job = CheckInt(L, 1);
  SkillListEntry entry;
  entry.skillId = CheckInt(L, 2);
  entry.name = CheckText(L, 3);
  entry.treePosition = CheckInt(L, 4);
  entry.maxLevel = CheckInt(L, 5);
  entry.learnable = CheckInt(L, 6);
  // A row with an empty name, or with -1 as position or maximum level, is skipped without an
  // error, so the script goes on to its next row.
  if (!entry.name.empty() && entry.treePosition != -1 && entry.maxLevel != -1) GameOf(L).AddSkill(job, entry);
  return 0;
}

int AddNeedSkillList(lua_State* L) {
  CheckArgs(L, "nnn");
  int skill = CheckInt(L, 1);
  int needed = CheckInt(L, 2);
  int level = CheckInt(L, 3);
  if (skill != -1 && needed != -1 && level != -1) GameOf(L).AddNeedSkill(skill, needed, level);
  return 0;
}

// Packs red into the lowest byte, then green, then blue: (255, 128, 0) gives 255 + 128 * 256 =
// 33023. The masks keep a component from spilling into its neighbour, so 256 counts as 0.
int Rgb(lua_State* L) {
  CheckArgs(L, "nnn");
  int r = CheckInt(L, 1) & 0xFF;
  int g = CheckInt(L, 2) & 0xFF;
  int b = CheckInt(L, 3) & 0xFF;
  lua_pushnumber(L, r + g * 256 + b * 65536);
  return 1;
}

// Moves a data file into a new folder. Both paths must stay under the game
// folder: relative, without a drive and without "..".
int ChangeDirectoryOfDatas(lua_State* L) {
  CheckArgs(L, "sss");
  std::string file = CheckText(L, 1);
  std::string oldFolder = CheckText(L, 2);
  std::string newFolder = CheckText(L, 3);
  std::string oldPath = oldFolder + "\\" + file;
  std::string newPath = newFolder + "\\" + file;
  if (!platform::IsSafeRelativeName(oldPath) || !platform::IsSafeRelativeName(newPath) ||
      !platform::IsSafeRelativeName(newFolder))
    return 0;
  using platform::NameSource;
  // An existing target is left alone. Both tests come before any folder is made, so a call with
  // nothing to move leaves no empty folders behind.
  if (platform::FileExists(newPath, NameSource::Outside) || !platform::FileExists(oldPath, NameSource::Outside))
    return 0;
  // The target folder has to exist before the rename.
  if (!MakeDirectoryPath(newFolder.c_str())) return 0;
  platform::RenameFile(oldPath, newPath, NameSource::Outside);
  return 0;
}

// Reads the values of an effect setter from index first on, checking each
// as the parameter's list says (a wrong or missing value raises the standard
// argument error).
std::vector<ScriptValue> EffectValues(lua_State* L, int first, const char* kinds) {
  // Checks the whole list before the vector exists, because a failed check jumps out without
  // running destructors. With first 3 and kinds "nnn", arguments 3, 4 and 5 are read.
  for (int i = 0; kinds[i]; ++i) {
    if (kinds[i] == 'n') luaL_checknumber(L, first + i);
    else luaL_checkstring(L, first + i);
  }
  std::vector<ScriptValue> values;
  for (int i = 0; kinds[i]; ++i) {
    if (kinds[i] == 'n') values.emplace_back(static_cast<double>(lua_tonumber(L, first + i)));
    else values.emplace_back(CheckText(L, first + i));
  }
  return values;
}

// The setters whose parameter number is read with the index, before the
// effect is looked up.
constexpr bool ParamReadFirst(int kind) { return kind == 1039 || kind == 1025 || kind == 1412 || kind == 2343; }

// The kind is a template argument so that each instance has the plain signature Lua expects and
// can be registered under its own name.
template <int Kind>
int SetEffectInfo(lua_State* L) {
  // For the kinds of ParamReadFirst a missing parameter number is an error even when no such
  // effect runs; for the others the call then returns quietly, and the number is checked only
  // after the lookup.
  CheckArgs(L, ParamReadFirst(Kind) ? "nn" : "n");
  const int index = CheckInt(L, 1);
  if (!GameOf(L).HasIndexedEffect(Kind, index)) return 0;
  CheckArgs(L, "nn");
  const int property = CheckInt(L, 2);
  const char* kinds = EffectSetterArgs(Kind, property);
  // Null means the kind ignores this parameter. An empty list is different: it is a known
  // parameter without values and still reaches SetEffectInfo.
  if (!kinds) return 0;
  std::vector<ScriptValue> values = EffectValues(L, 3, kinds);
  GameOf(L).SetEffectInfo(Kind, Kind, index, property, values);
  return 0;
}

// Here the script names the effect type itself, so the values start at argument 4 instead of 3.
// The value lists are those of 1025 whatever the type, and SetEffectInfo gets 1025 as the setter
// next to the real type.
int SetOtherEffectInfo(lua_State* L) {
  CheckArgs(L, "nn");
  const int kind = CheckInt(L, 1);
  const int index = CheckInt(L, 2);
  if (!GameOf(L).HasIndexedEffect(kind, index)) return 0;
  CheckArgs(L, "nnn");
  const int property = CheckInt(L, 3);
  const char* kinds = EffectSetterArgs(1025, property);
  if (!kinds) return 0;
  std::vector<ScriptValue> values = EffectValues(L, 4, kinds);
  GameOf(L).SetEffectInfo(1025, kind, index, property, values);
  return 0;
}

int AddKafraServiceMap(lua_State* L) {
  CheckArgs(L, "ss");
  std::string map = CheckText(L, 1);
  GameOf(L).AddKafraServiceMap(map, CheckText(L, 2));
  return 0;
}

int AddExceptionMiniMapPos(lua_State* L) {
  CheckArgs(L, "snn");
  std::string map = CheckText(L, 1);
  GameOf(L).SetExceptionMiniMapPos(map, CheckInt(L, 2), CheckInt(L, 3));
  return 0;
}

// A battleground row takes a missing (or non-numeric) number as 0 and a
// missing text as an empty one, so one short row never stops the list.
int AddEntryQueue(lua_State* L) {
  // The arguments run in record order: 1 the id, 2-3 texts, 4-5 numbers, 6-10 the byte numbers,
  // 11-12 numbers, 13-17 the last texts.
  const auto number = [L](int index) { return CheckInt(L, index); };
  const auto text = [L](int index) { return CheckText(L, index); };
  ENTRY_QUEUE_INFO record;
  record.id = number(1);
  CopyBounded(record.text1, sizeof record.text1, text(2));
  CopyBounded(record.text2, sizeof record.text2, text(3));
  record.number1 = number(4);
  record.number2 = number(5);
  // The cast keeps the low eight bits: 300 is stored as 44.
  for (int i = 0; i < 5; ++i) record.byteNumbers[i] = static_cast<uint8_t>(number(6 + i));
  record.number3 = number(11);
  record.number4 = number(12);
  for (int i = 0; i < 5; ++i) CopyBounded(record.texts[i], sizeof record.texts[i], text(13 + i));
  GameOf(L).AddEntryQueue(record);
  return 0;
}

int AddIngredient(lua_State* L) {
  CheckArgs(L, "nn");
  int item = CheckInt(L, 1);
  // The receivers are looked up on every call, so a relay put in with SetBridgeGameServices takes
  // the ingredients from the next call on.
  GameOf(L).AddRezaveIngredient(item, CheckInt(L, 2));
  return 0;
}

int AddIngredientUpgradeBox(lua_State* L) {
  CheckArgs(L, "n");
  GameOf(L).AddRezaveUpgradeIngredient(CheckInt(L, 1));
  return 0;
}

int AddCashShopBanner(lua_State* L) {
  CheckArgs(L, "ss");
  std::string first = CheckText(L, 1);
  GameOf(L).AddCashShopBanner(first, CheckText(L, 2));
  return 0;
}

int AddAttendanceBanner(lua_State* L) {
  CheckArgs(L, "ssnn");
  std::string first = CheckText(L, 1);
  std::string second = CheckText(L, 2);
  int a = CheckInt(L, 3);
  GameOf(L).AddAttendanceBanner(first, second, a, CheckInt(L, 4));
  return 0;
}

}  // namespace

bool MakeDirectoryPath(const char* path) {
  std::string text(path ? path : "");
  if (text.empty()) return false;
  if (!platform::IsSafeRelativeName(text)) return false;
  size_t pos = 0;
  // Each pass takes a longer prefix of the path: "a\b/c" gives "a", then "a\b", then "a\b/c". At
  // the last level end is the text's size, so pos passes it and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\\/", pos);
    if (end == std::string::npos) end = text.size();
    std::string level = text.substr(0, end);
    // An empty level, from a doubled or trailing separator, is skipped. When a level fails, the
    // ones made before it stay.
    if (end > pos && !platform::IsDirectory(level, platform::NameSource::Outside) &&
        !platform::MakeDirectory(level, platform::NameSource::Outside))
      return false;
    pos = end + 1;
  }
  return true;
}

// The state keeps only the pointer and does not own it, so the receivers must outlive their use by
// scripts. Storing null makes GameOf raise its error.
void SetBridgeGameServices(lua_State* L, GameServices* game) {
  lua_pushlightuserdata(L, const_cast<char*>(&kGameServicesKey));
  lua_pushlightuserdata(L, game);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

void RegisterBridgeFunctions(lua_State* L, GameServices* game) {
  SetBridgeGameServices(L, game);
  // The texts are the global names that scripts call, so they must match the data files letter for
  // letter.
  static const luaL_Reg kFunctions[] = {
      {"TraceValue", TraceValue},
      {"c_GetMsgString", GetMsgStringFn},
      {"c_ReqEmotion", ReqEmotion},
      {"SetSubChatWndList", SetSubChatWndList},
      {"SetSubChatWndOption", SetSubChatWndOption},
      {"c_SetCmdOnOffList", SetCmdOnOffList},
      {"c_GetCmdOnOffValue", GetCmdOnOffValue},
      {"c_AddSkillList", AddSkillList},
      {"c_AddNeedSkillList", AddNeedSkillList},
      {"RGB", Rgb},
      {"c_ChangeDirectoryOfDatas", ChangeDirectoryOfDatas},
      {"SetEmitterInfo", SetEffectInfo<974>},
      {"SetMagicFloorInfo", SetEffectInfo<1025>},
      {"SetEvilsPawInfo", SetEffectInfo<1039>},
      {"SetOtherEffectInfo", SetOtherEffectInfo},
      {"SetAnimatedEmitterInfo", SetEffectInfo<1073>},
      {"SetEZ2STRInfo", SetEffectInfo<1412>},
      {"SetWindEffectInfo", SetEffectInfo<2343>},
      {"AddItmeTokafraServiceMapList", AddKafraServiceMap},
      {"AddItmeToExceptionMiniMapPosList", AddExceptionMiniMapPos},
      {"AddEntryQueue", AddEntryQueue},
      {"add_ingredient", AddIngredient},
      {"add_ingredient_rezave_upgrade_box", AddIngredientUpgradeBox},
      {"add_cashshop_banner", AddCashShopBanner},
      {"add_checkAttendance_banner", AddAttendanceBanner},
  };
  for (const luaL_Reg& f : kFunctions) lua_register(L, f.name, f.func);
}

const char* EffectSetterArgs(int kind, int param) {
  switch (kind) {
    // Emitters and animated emitters share the first table. Kind 1073 stops after it; parameters
    // 45, 46, 51 and 52 exist for 974 alone.
    case 974:
    case 1073:
      switch (param) {
        case 0: return "";
        case 1: case 2: case 3: case 4: case 5: return "nnn";
        case 6: return "nnnn";
        case 7: case 8: case 9: return "nn";
        case 10: return "s";
        case 11: case 12: case 13: case 14: case 43: return "n";
        default: break;
      }
      if (kind == 1073) return nullptr;
      switch (param) {
        case 45: case 51: return "n";
        case 46: return "nnn";
        case 52: return "nn";
        default: return nullptr;
      }
    case 1025:
      if (param == 0) return "";
      // Together these tests accept every parameter from 16 to 42.
      if (param == 16 || param == 42 || (param >= 17 && param <= 41)) return "n";
      return nullptr;
    case 1039:
      switch (param) {
        case 0: return "";
        case 8: case 11: return "n";
        case 44: return "nnn";
        default: return nullptr;
      }
    case 1412:
      switch (param) {
        case 47: return "s";
        case 48: case 49: case 50: return "n";
        default: return nullptr;
      }
    case 2343:
      switch (param) {
        case 0: return "";
        case 4: return "nnn";
        case 6: return "nnnn";
        case 8: case 11: case 12: case 13: case 18: case 20: case 21: case 53: return "n";
        // The same parameter can differ by kind: 46 takes two numbers here and three for 974.
        case 46: return "nn";
        case 10: return "s";
        default: return nullptr;
      }
    default: return nullptr;
  }
}

}  // namespace script

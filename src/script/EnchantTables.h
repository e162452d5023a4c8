#pragma once
// The enchant tables: for every enchant id the map server can name, the items
// it accepts, the order its card slots are filled in, what each slot can get
// at each grade and what normal, perfect, upgrade and reset enchants cost.
// Two enchant scripts fill them once through C functions registered in a Lua
// state of the manager's own; the enchant window reads one entry by id.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFileMgr;
class CLuaInstance;
struct lua_State;

// Item id -> count of a material list.
using EnchantMaterials = std::map<int32_t, int32_t>;

struct ENCHANT_RESET_INFO {
  bool enabled = false;
  uint64_t resetValue = 0;
  uint64_t cost = 0;
  EnchantMaterials materials;
};

struct PERFECT_ENCHANT {
  uint64_t cost = 0;
  EnchantMaterials materials;
};

struct UPGRADE_ENCHANT {
  int32_t resultItem = 0;
  uint64_t cost = 0;
  EnchantMaterials materials;
};

struct ENCHANT_SLOT_INFO {
  uint64_t requireCost = 0;
  EnchantMaterials requireMaterials;
  uint64_t successRate = 0;
  std::map<uint32_t, uint64_t> gradeBonus;
  std::map<uint32_t, std::map<int32_t, uint64_t>> enchantsByGrade;
  std::map<int32_t, PERFECT_ENCHANT> perfectEnchants;
  std::map<int32_t, UPGRADE_ENCHANT> upgradeEnchants;
};

struct ENCHANT_INFO {
  std::vector<int32_t> targetItems;
  uint32_t minRefineLevel = 0;
  uint32_t minGrade = 0;
  bool approveRandomOption = false;
  std::vector<uint32_t> slotOrder;
  ENCHANT_RESET_INFO reset;
  std::string caution;
  std::map<uint32_t, ENCHANT_SLOT_INFO> slots;
};

class CEnchantMgr {
 public:
  static constexpr const char* kListFile = "LuaFiles514\\Lua Files\\Enchant\\EnchantList.lub";
  static constexpr const char* kListFunctionsFile = "LuaFiles514\\Lua Files\\Enchant\\EnchantList_f.lub";
  static constexpr const char* kCaption = "CEnchantMgr";
  // Item-db name -> item id (0: unresolved).
  using NameResolver = std::function<int32_t(const std::string&)>;
  // The card slot count of an item kind.
  using SlotCounter = std::function<int32_t(int32_t itemId)>;

  // Scripts are read through the file manager given (loose files only without).
  CEnchantMgr(CFileMgr* files, NameResolver resolve, SlotCounter slots = {});
  ~CEnchantMgr();
  CEnchantMgr(const CEnchantMgr&) = delete;
  CEnchantMgr& operator=(const CEnchantMgr&) = delete;

  // Runs the two scripts and their checks; false at the first failing step
  // (what was stored so far stays).
  bool LoadEnchantList();
  // Runs a script text in the manager's state (the globals and functions set
  // up first); used by LoadEnchantList's steps and by tests.
  bool RunText(const std::string& text, const char* chunkName);
  // Calls a script check function returning (boolean, text).
  bool CallScriptCheck(const char* name);

  const ENCHANT_INFO* FindEnchant(uint32_t low, uint32_t high) const;

  // The record operations, each making the entry (and the slot) on first use.
  ENCHANT_INFO& Entry(uint64_t id) { return table_[id]; }
  ENCHANT_SLOT_INFO& Slot(uint64_t id, uint32_t slot) { return table_[id].slots[slot]; }
  int32_t Resolve(const std::string& name) const { return resolve_ ? resolve_(name) : 0; }
  int32_t SlotCount(int32_t itemId) const { return slots_ ? slots_(itemId) : 0; }

 private:
  void Prepare();

  NameResolver resolve_;
  SlotCounter slots_;
  std::map<uint64_t, ENCHANT_INFO> table_;
  std::unique_ptr<CLuaInstance> script_;
  bool prepared_ = false;
};

#pragma once
// The item-reform tables: which reforms each reform item offers and, for each
// reform, the base item, the result, the materials and what a base item must
// meet. One script fills two global tables once; the manager reads them into
// its own records and afterwards only answers lookups.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CFileMgr;
class CLuaInstance;

struct REFORM_INFO {
  int32_t BaseItem = 0;
  int32_t ResultItem = 0;
  std::map<int32_t, uint64_t> Material;
  int64_t NeedRefineMin = 0;
  int64_t NeedRefineMax = 0;
  int64_t NeedOptionNumMin = 0;
  bool IsEmptySocket = false;
  int64_t ChangeRefineValue = 0;
  std::string RandomOptionCode;
  bool PreserveSocketItem = false;
  bool PreserveGrade = false;
  std::string InformationString;
};

class CItemReformMgr {
 public:
  static constexpr const char* kDataFile = "LuaFiles514\\Lua Files\\ItemReform\\ItemReformSystem.lub";
  // The caption of the boxes that show the data's problems.
  static constexpr const char* kErrorCaption = "Error";
  using NameResolver = std::function<int32_t(const std::string&)>;

  CItemReformMgr(CFileMgr* files, NameResolver resolve);
  ~CItemReformMgr();
  CItemReformMgr(const CItemReformMgr&) = delete;
  CItemReformMgr& operator=(const CItemReformMgr&) = delete;

  // Runs the script file and reads both tables; false when the file did not run.
  bool Load();
  // Runs a script text instead of the file (tests), then reads both tables.
  bool LoadText(const std::string& text);

  std::vector<int32_t> GetBaseItemList(int32_t reformItem) const;
  const REFORM_INFO* FindReformInfo(int32_t reformItem, int32_t baseItem) const;
  bool IsReformItem(int32_t itemId) const { return items_.count(itemId) != 0; }
  uint32_t MaxMaterials() const { return maxMaterials_; }
  // The data problems of the last load, in the order found.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  void ReadReformInfo();
  void ReadReformItemList();
  void ReportProblems();
  void Problem(std::string text) { problems_.push_back(std::move(text)); }

  NameResolver resolve_;
  std::map<uint64_t, REFORM_INFO> reforms_;
  std::map<int32_t, std::vector<uint64_t>> items_;
  std::unique_ptr<CLuaInstance> script_;
  uint32_t maxMaterials_ = 6;
  std::vector<std::string> problems_;
};

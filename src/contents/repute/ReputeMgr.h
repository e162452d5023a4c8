#pragma once
// The player's reputations: names, maxima and visibility of each reputation
// and the named groups that list them, read from two BSON documents
// ("ContentData\Repute\ReputeInfoData.bson", "...\ReputeGroupData.bson");
// the points come from the map server.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class JsonCppLoader;

struct ReputeInfo {
  std::string name;
  int64_t maxPositive = 0;
  int64_t maxNegative = 0;  // a magnitude
  int64_t visibility = 0;   // 0 listed, 1 never, 2 while the point is not 0
  int64_t point = 0;
  bool isNew = false;
  bool Listable() const { return visibility == 0 || (visibility == 2 && point != 0); }
};

struct ReputeGroup {
  std::string name;
  std::vector<uint64_t> reputes;
};

class CReputeMgr {
 public:
  static constexpr const char* kInfoFile = "ContentData\\Repute\\ReputeInfoData.bson";
  static constexpr const char* kGroupFile = "ContentData\\Repute\\ReputeGroupData.bson";

  // UTF-8 to the client's code page (the names of the documents).
  using TextConverter = std::function<std::string(const std::string&)>;
  // The bytes of a file; false when it cannot be read.
  using FileReader = std::function<bool(const std::string& name, std::vector<uint8_t>& bytes)>;

  virtual ~CReputeMgr() = default;

  // Loads both documents; false (after the "Failed : LoadReputeInfoData" box)
  // when either fails; the reputations stay when only the groups fail.
  bool LoadReputeInfoData(const FileReader& read, const TextConverter& convert);
  // One document's bytes; false (the map left as it was) on a decoding or record error.
  bool LoadReputeInfoBytes(const std::vector<uint8_t>& bson, const TextConverter& convert, std::string* error);
  bool LoadReputeGroupBytes(const std::vector<uint8_t>& bson, const TextConverter& convert, std::string* error);

  std::vector<std::string> GetGroupNames() const;
  std::vector<ReputeInfo*> GetAllReputes();
  std::vector<ReputeInfo*> GetGroupReputes(const std::string& groupName);
  std::vector<ReputeInfo*> Search(const std::string& text);
  void SetPoint(uint64_t id, int64_t point);
  // The last part of a point list: loading ends (true: refresh the window).
  bool SetComplete(uint8_t lastPart);
  const ReputeGroup* Group(uint64_t id) const;
  ReputeInfo* Repute(uint64_t id);
  bool Loading() const { return loading_ != 0; }
  size_t Count() const { return reputes_.size(); }

 private:
  std::map<uint64_t, ReputeInfo> reputes_;
  std::map<uint64_t, ReputeGroup> groups_;
  uint8_t loading_ = 1;
};

#pragma once
// The neutral answers of the ports of script/ScriptHost.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "script/ScriptHost.h"

namespace script {

class FakeGameServices : public GameServices {
 public:
  void SendModeMessage(int /*message*/, intptr_t /*a*/, intptr_t /*b*/, intptr_t /*c*/,
                               intptr_t /*d*/) override {}
  void SetCmdOnOffValue(const std::string& /*name*/, int /*value*/) override {}
  int GetCmdOnOffValue(const std::string& /*name*/) override { return -1; }
  SubChatTabList* ChatTabList(int /*which*/) override { return nullptr; }
  void AddSkill(int /*job*/, const SkillListEntry& /*entry*/) override {}
  void AddNeedSkill(int /*skillId*/, int /*neededSkillId*/, int /*neededLevel*/) override {}
  void SetEffectInfo(int /*setterKind*/, int /*type*/, int /*index*/, int /*property*/,
                             const std::vector<ScriptValue>& /*values*/) override {}
  bool HasIndexedEffect(int /*kind*/, int /*index*/) override { return false; }
  void AddKafraServiceMap(const std::string& /*map*/, const std::string& /*service*/) override {}
  void SetExceptionMiniMapPos(const std::string& /*map*/, int /*x*/, int /*y*/) override {}
  void AddEntryQueue(const ENTRY_QUEUE_INFO& /*record*/) override {}
  void AddRezaveIngredient(int /*itemId*/, int /*count*/) override {}
  void AddRezaveUpgradeIngredient(int /*itemId*/) override {}
  void AddCashShopBanner(const std::string& /*first*/, const std::string& /*second*/) override {}
  void AddAttendanceBanner(const std::string& /*first*/, const std::string& /*second*/,
                                   int /*a*/, int /*b*/) override {}
  std::string SelectedSkinFolder() override { return {}; }
  bool ResourceExists(std::string_view /*name*/) override { return false; }
  CPlayerNameDictionary* NameDictionary() override { return nullptr; }
  std::string MessageText(int /*number*/) override { return "NO MSG"; }
};

class FakeLanguageServices : public LanguageServices {
 public:
  int ServiceType() override { return 0; }
  bool HasLanguageObject() override { return false; }
  std::string LocalizedPath(std::string_view name) override { return std::string(name); }
  bool CharsetMarkOn() override { return false; }
  std::string CharsetTag(int /*selector*/) override { return {}; }
  bool UsesUaeFolder() override { return false; }
};

class FakePacketSender : public PacketSender {
 public:
  void Send(const uint8_t* /*data*/, size_t /*length*/) override {}
};

}  // namespace script

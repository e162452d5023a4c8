#pragma once
// The receivers of the scripts' calls in the running client.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptHost.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/SkinMgr.h"

class CClientState;
class CEffectMgr;
class CPlayerNameDictionary;
class CResMgr;
class ClientManagerChain;
class SlashCommandServices;

// The receivers of the scripts' calls: the running mode, the effect manager,
// the client state's chat-tab lists and skill lists, the entry-queue table, and
// the resource manager for the "UI\" fallback. The windows that take script
// data (the map window's tables, the banner lists) set their receivers while
// they ask; the ingredient boxes answer through a receiver of their own.
class ScriptGameServices : public script::GameServices {
 public:
  explicit ScriptGameServices(CResMgr& resources) : resources_(resources) {}
  // The entry-queue table is found through the manager chain once it exists.
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }
  // The client state that holds the chat-tab and skill lists (null: none).
  void SetState(CClientState* state) { state_ = state; }
  // The effect manager that the effect setters tune (null: none runs).
  void SetEffectManager(std::function<CEffectMgr*()> manager) { effectManager_ = std::move(manager); }
  // The chat commands whose switches the options script reads and sets.
  void SetCommands(SlashCommandServices* commands) { commands_ = commands; }
  void SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void SetCmdOnOffValue(const std::string& name, int value) override;
  int GetCmdOnOffValue(const std::string& name) override;
  void SetEffectInfo(int setterKind, int type, int index, int property,
                     const std::vector<script::ScriptValue>& values) override;
  bool HasIndexedEffect(int type, int index) override;
  script::SubChatTabList* ChatTabList(int which) override;
  void AddSkill(int job, const script::SkillListEntry& entry) override;
  void AddNeedSkill(int skillId, int neededSkillId, int neededLevel) override;
  void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override;
  bool ResourceExists(std::string_view name) override;
  CPlayerNameDictionary* NameDictionary() override;
  std::string MessageText(int number) override;
  // The skins GetUIPath consults, and the modes that tell whether the game mode runs.
  void SetSkins(CSkinMgr* skins, ui::ModeAccess* modes) {
    skins_ = skins;
    modes_ = modes;
  }
  std::string SelectedSkinFolder() override;
  // The world map's move-map service lists (set by its window family).
  std::function<void(const std::string&, const std::string&)> serviceMapAdded;
  std::function<void(const std::string&, int, int)> miniMapExceptionSet;
  void AddKafraServiceMap(const std::string& map, const std::string& service) override {
    if (serviceMapAdded) serviceMapAdded(map, service);
  }
  void SetExceptionMiniMapPos(const std::string& map, int x, int y) override {
    if (miniMapExceptionSet) miniMapExceptionSet(map, x, y);
  }
  // The attendance window's banner list while its banner script runs (set by its window family).
  std::function<void(const std::string&, const std::string&, int, int)> attendanceBannerAdded;
  void AddAttendanceBanner(const std::string& image, const std::string& link, int windowId, int parameter) override {
    if (attendanceBannerAdded) attendanceBannerAdded(image, link, windowId, parameter);
  }
  // The cash shop's banner list while its banner script runs (set by its window family).
  std::function<void(const std::string&, const std::string&)> cashShopBannerAdded;
  void AddCashShopBanner(const std::string& image, const std::string& link) override {
    if (cashShopBannerAdded) cashShopBannerAdded(image, link);
  }

 private:
  CResMgr& resources_;
  ClientManagerChain* managers_ = nullptr;
  CSkinMgr* skins_ = nullptr;
  ui::ModeAccess* modes_ = nullptr;
  std::function<CEffectMgr*()> effectManager_;
  SlashCommandServices* commands_ = nullptr;
  CClientState* state_ = nullptr;
};

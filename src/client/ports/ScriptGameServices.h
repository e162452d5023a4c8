#pragma once
// The receivers of the scripts' calls in the running client.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/Later.h"
#include "script/ScriptHost.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/SkinMgr.h"

class CClientState;
class CEffectMgr;
class CPlayerNameDictionary;
class CResMgr;
class ClientEffects;
class ClientManagerChain;
class SlashCommandServices;

// The receivers of the scripts' calls: the running mode, the effect manager,
// the client state's chat-tab lists and skill lists, the entry-queue table, and
// the resource manager for the "UI\" fallback. The windows that take script
// data (the map window's tables, the banner lists) set their receivers while
// they ask; the ingredient boxes answer through a receiver of their own.
class ScriptGameServices : public script::GameServices {
 public:
  // What is made after the scripts' receivers, read while it exists: the
  // client state that holds the chat-tab and skill lists, the manager chain
  // (the entry-queue table), the effects whose manager the effect setters
  // tune, the chat commands whose switches the options script reads and sets,
  // and the skins GetUIPath consults; the modes tell whether the game mode runs.
  struct LateObjects {
    const Later<CClientState>& state;
    const Later<ClientManagerChain>& managers;
    const Later<ClientEffects>& effects;
    const Later<SlashCommandServices>& commands;
    const Later<CSkinMgr>& skins;
  };
  ScriptGameServices(CResMgr& resources, ui::ModeAccess& modes, LateObjects later)
      : resources_(resources),
        managers_(later.managers),
        skins_(later.skins),
        modes_(&modes),
        effects_(later.effects),
        commands_(later.commands),
        state_(later.state) {}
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
  CEffectMgr* EffectManager() const;
  const Later<ClientManagerChain>& managers_;
  const Later<CSkinMgr>& skins_;
  ui::ModeAccess* modes_;
  const Later<ClientEffects>& effects_;
  const Later<SlashCommandServices>& commands_;
  const Later<CClientState>& state_;
 public:
  // The synthesis and upgrade boxes take their ingredients through a receiver
  // of their own while they ask the scripts; outside that no list is open.
  void AddRezaveIngredient(int /*itemId*/, int /*count*/) override {}
  void AddRezaveUpgradeIngredient(int /*itemId*/) override {}
};

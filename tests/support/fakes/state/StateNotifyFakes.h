#pragma once
// The neutral answers of the ports of state/StateNotify.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "script/ItemInfoMgr.h"
#include "state/StateNotify.h"

#include <memory>

#include "script/ItemInfoMgr.h"

namespace state {

class FakeStateActor : public StateActor {
 public:
  bool HasEffect(int /*effectId*/) override { return false; }
  void LaunchEffect(int /*effectId*/) override {}
  void SendMsg(ActorMsg /*message*/, intptr_t /*a*/, intptr_t /*b*/) override {}
};

class FakeStateGame : public StateGame {
 public:
  bool IsGameModeRunning() override { return false; }
  void SendModeMessage(int /*message*/, intptr_t /*a*/ = 0, intptr_t /*b*/ = 0, intptr_t /*c*/ = 0,
                               intptr_t /*d*/ = 0) override {}
  void RefreshStatusDisplays() override {}
  bool HasStatusIcon(int /*iconId*/) override { return false; }
  void AddStatusIcon(int /*iconId*/) override {}
  void RemoveStatusIcon(int /*iconId*/) override {}
  void RedrawStatusIcons() override {}
  bool IsWorldLoaded() override { return false; }
  StateActor* GetActorOrPlayer(uint32_t /*accountId*/) override { return nullptr; }
};

class FakeStateManagers : public StateManagers {
 public:
  bool Create(StateManager manager) override {
  if (manager == StateManager::ItemInfo && !itemInfo_) itemInfo_ = std::make_unique<CItemInfoMgr>();
  return true;
}
  void Destroy(StateManager manager) override {
  if (manager == StateManager::ItemInfo) itemInfo_.reset();
}
  bool Load(StateManager manager) override {
  if (manager == StateManager::ItemInfo) {
    CItemInfoMgr* items = ItemInfo();
    return items && items->Load();
  }
  return true;
}
  void SetEmbedFontServiceUrl(std::string_view /*url*/) override {}
  void AddEmbedFont(std::string_view /*fileName*/) override {}
  CItemInfoMgr* ItemInfo() override { return itemInfo_.get(); }
  void ReadChatBanLog() override {}
  std::unique_ptr<CItemInfoMgr> itemInfo_;
};

class FakeStateNetwork : public StateNetwork {
 public:
  bool Send(uint8_t*, size_t) override { return false; }
  int PacketLength(uint16_t /*id*/) const override { return 0; }
};

class FakeStateReplay : public StateReplay {
 public:
  bool IsPlayingBack() override { return false; }
  bool StorageFlag() override { return true; }
};

class FakeStateSchedules : public StateSchedules {
 public:
  uint32_t NowSeconds() override { return 0; }
  bool IsScheduleRunning(int /*scheduleId*/) override { return false; }
  int StartRankingSchedule(uint32_t /*nowSeconds*/, const uint8_t* /*record88*/) override { return 0; }
  void StopSchedule(int /*scheduleId*/) override {}
};

class FakeStateWindows : public StateWindows {
 public:
  bool SendToWindow(StateWindow /*window*/, WindowMsg /*message*/, intptr_t /*a*/ = 0, intptr_t /*b*/ = 0,
                            intptr_t /*c*/ = 0) override {
    return false;
  }
  void RefreshAndInvalidate(StateWindow /*window*/) override {}
  void SendRefreshToInfoWnds() override {}
  void RefreshEquipSwapPanel() override {}
  void RefreshWindows() override {}
  void SendMsg(int /*type*/, std::string_view /*text*/, uint32_t /*colour*/, int /*filter*/) override {}
  void RebuildMiniPartyWindows() override {}
};

}  // namespace state

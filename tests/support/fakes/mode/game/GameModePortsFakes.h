/*
 * Provides the surroundings of the game mode's frame loop: frame services, session facts, windows,
 * packet handlers and the map server link. The first four do nothing and answer false, null or
 * empty. The link is different, since both of its dispatch methods run DispatchEach over the given
 * handlers and buffer, so a test can feed bytes in and watch its handlers work.
 */
#pragma once
// The neutral answers of the ports of mode/game/GameModePorts.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "mode/game/GameModePorts.h"

class FakeGameFrameServices : public GameFrameServices {
 public:
  void EnterMap(CActorNameCardHolder& nameCards) override { (void)nameCards; }
  void PlayMapMusic(const std::string& mapName) override { (void)mapName; }
  void ShowMapNameBanner() override {}
  bool CashShopTabsEmpty() override { return false; }
  void ProcessNameRequests() override {}
  void ProcessBackgroundWork(int limit) override { (void)limit; }
  bool TakeMusicRestart() override { return false; }
  void PlayWave(const std::string& name, float dx, float dz) override { (void)name, (void)dx, (void)dz; }
  void UpdateMapAmbience() override {}
  void DrawMapNameBanner() override {}
  void StopAllSamples() override {}
  void LeaveMap() override {}
};

class FakeGameSession : public GameSession {
 public:
  bool IsReplayPlaying() const override { return false; }
  bool AccountIdPending() const override { return false; }
  void AccountIdTaken() override {}
  std::string PlayerJobName() const override { return {}; }
  // The comma expression only discards the parameter; its value is the right-hand side, so the
  // answer is false for every map.
  bool IsIndoorMap(const std::string& mapName) const override { return (void)mapName, false; }
  std::vector<std::string> MapCameraRow(const std::string& mapName) const override {
    (void)mapName;
    return {};
  }
};

class FakeGameWindows : public GameWindows {
 public:
  bool HasModalBox() const override { return false; }
  void WriteShortCutList() override {}
  void PrepareLoadingScreen() override {}
  void ClearLoadedMapWindows() override {}
  void InvalidateAllWindows() override {}
  void PostReleasedWindow() override {}
};

class FakeMapPacketHandlers : public MapPacketHandlers {
 public:
  void BeforePackets() override {}
  // With null there is no router to offer, so a test of direct routing has to return its own.
  PacketRouter* DirectRoutes() override { return nullptr; }
};

class FakeMapServerLink : public MapServerLink {
 public:
  // Takes the same path as DispatchTapped, but with a value-initialised PacketTap in place of the
  // caller's. Whatever DispatchEach returns is passed on unchanged.
  size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) override {
    return DispatchEach(handlers, buffer, PacketTap{});
  }
  size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) override {
    return DispatchEach(handlers, buffer, tap);
  }
  void ResetQueues() override {}
  void ClearHeldSends() override {}
  // Refuses every request, including one for 0 bytes, and has no store of its own to take from. It
  // is not connected to the buffer given to the dispatch methods.
  bool TakeBytes(size_t n) override { (void)n; return false; }
};

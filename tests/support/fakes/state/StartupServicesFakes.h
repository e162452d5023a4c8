#pragma once
// The neutral answers of the ports of state/StartupServices.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "platform/SystemInfo.h"
#include "state/StartupServices.h"

#include "platform/SystemInfo.h"

namespace state {

class FakeStartupServices : public StartupServices {
 public:
  void SetMapName(std::string_view /*mapFile*/, std::string_view /*displayName*/, uint8_t /*flag*/) override {}
  std::string GetMapDisplayName(std::string_view /*mapFile*/) override { return {}; }
  void ClearMapProperties() override {}
  void SetSkinNameText(std::string_view /*name*/) override {}
  std::string GetCurSkinName() override { return "<Basic Skin>"; }
  void LoadPartyBookingLists(script::CLuaBridge& /*bridge*/) override {}
  void LoadWorldViewData(script::CLuaBridge& /*bridge*/) override {}
  void LoadNaviData(script::CLuaBridge& /*bridge*/) override {}
  void SetEmblemVersion(int32_t /*guildId*/, int32_t /*version*/) override {}
  void SetLastChatText(std::string_view /*text*/) override {}
  std::string GetCurrentMapName() override { return {}; }
  int32_t GetScreenDistortionFrames() override { return 0; }
  int32_t GetScreenDistortionMode() override { return 0; }
  uint64_t TotalPhysicalMemory() override { return platform::TotalPhysicalMemory(); }
  int OsMajorVersion() override { return 6; }
  int OsMinorVersion() override { return 2; }
  bool GetMainWindowPosition(int32_t& /*left*/, int32_t& /*top*/) override { return false; }
  CSoundMgr* SoundManager() override { return nullptr; }
};

}  // namespace state

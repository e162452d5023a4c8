#pragma once
// The shell as the client state sees it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "client/Later.h"
#include "client/ports/SoundPorts.h"
#include "platform/SystemInfo.h"
#include "state/StartupServices.h"
#include "ui/manager/SkinMgr.h"

class CMainWindow;
class Shell;
class ClientContents;
class ClientMapHandlers;
class NavigationRequests;
class UIWindowMgr;
namespace script {
class CLuaBridge;
}

// The shell as the client state sees it: the main window (its position in
// the options file, the emblem cache's folder) and the sound manager; the
// shell, the window manager and the map handlers (whose navigation service
// reads the start-up's navigation scripts) are made after the client state.
class ShellFacts : public state::StartupServices {
 public:
  ShellFacts(SoundManagerControl& sound, CSkinMgr& skins, ClientContents& mapInfo, const Later<Shell>& shell,
             const Later<UIWindowMgr>& chatLine, const Later<ClientMapHandlers>& map)
      : mapInfo_(&mapInfo), chatLine_(chatLine), skins_(&skins), sound_(sound), shell_(shell), map_(map) {}
  bool GetMainWindowPosition(int32_t& left, int32_t& top) override;
  std::string GetStartFolder() override;
  CSoundMgr* SoundManager() override { return sound_.Manager(); }
  void SetSkinNameText(std::string_view name) override {
    if (skins_) skins_->curSkinName = std::string(name);
  }
  std::string GetCurSkinName() override { return skins_ ? skins_->GetCurSkinName() : CSkinMgr::kBasicSkin; }
  // The window manager's last chat text, which the chat-line parser sets.
  void SetLastChatText(std::string_view text) override;
  // The world map's data, loaded from the start-up scripts (set by its window family).
  std::function<void(script::CLuaBridge&)> worldViewLoader;
  void LoadWorldViewData(script::CLuaBridge& bridge) override {
    if (worldViewLoader) worldViewLoader(bridge);
  }
  // The navigation scripts ran: the service reads its data from them.
  void LoadNaviData(script::CLuaBridge& bridge) override;
  void SetMapName(std::string_view mapFile, std::string_view displayName, uint8_t flag) override;
  std::string GetMapDisplayName(std::string_view mapFile) override;

 private:
  ClientContents* mapInfo_;
  CMainWindow* MainWindow() const;
  const Later<UIWindowMgr>& chatLine_;
  CSkinMgr* skins_;
  SoundManagerControl& sound_;
  const Later<Shell>& shell_;
  const Later<ClientMapHandlers>& map_;
 public:
  void ClearMapProperties() override {}
  std::string GetCurrentMapName() override { return {}; }
  int32_t GetScreenDistortionFrames() override { return 0; }
  int32_t GetScreenDistortionMode() override { return 0; }
  void LoadPartyBookingLists(script::CLuaBridge& /*bridge*/) override {}
  int OsMajorVersion() override { return 6; }
  int OsMinorVersion() override { return 2; }
  void SetEmblemVersion(int32_t /*guildId*/, int32_t /*version*/) override {}
  uint64_t TotalPhysicalMemory() override { return platform::TotalPhysicalMemory(); }
};

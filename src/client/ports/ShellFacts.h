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

class CClientState;
class CMainWindow;
class Shell;
struct RenderObjects;
class ClientContents;
class ClientMapHandlers;
class NavigationRequests;
class UIWindowMgr;
namespace script {
class CLuaBridge;
}

// The shell as the client state sees it: the main window (its position in
// the options file, the emblem cache's folder), the sound manager, the
// running game mode's map and the renderer's screen distortion; the shell, the
// window manager, the client state and the map handlers (whose navigation
// service reads the start-up's navigation scripts) are made after it.
class ShellFacts : public state::StartupServices {
 public:
  // What is made after the facts (none until then).
  struct LateObjects {
    const Later<Shell>& shell;
    const Later<UIWindowMgr>& chatLine;
    const Later<ClientMapHandlers>& map;
    const Later<CClientState>& state;
  };
  ShellFacts(SoundManagerControl& sound, CSkinMgr& skins, ClientContents& mapInfo, RenderObjects& render,
             LateObjects later)
      : mapInfo_(&mapInfo),
        chatLine_(later.chatLine),
        skins_(&skins),
        sound_(sound),
        render_(render),
        shell_(later.shell),
        map_(later.map),
        state_(later.state) {}
  bool GetMainWindowPosition(int32_t& left, int32_t& top) override;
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
  RenderObjects& render_;
  const Later<Shell>& shell_;
  const Later<ClientMapHandlers>& map_;
  const Later<CClientState>& state_;
 public:
  // The map-property table is the client state's (empty before it is bound).
  void ClearMapProperties() override;
  // The running game mode's map name ("prontera.rsw"; empty outside it).
  std::string GetCurrentMapName() override;
  // The renderer's distortion pair (0 and 0 without a renderer).
  int32_t GetScreenDistortionFrames() override;
  int32_t GetScreenDistortionMode() override;
  // The booking list is the client state's own, which reads its map list from
  // the same scripts right after this call: nothing else keeps one.
  void LoadPartyBookingLists(script::CLuaBridge& /*bridge*/) override {}
  // The options loader's 32-bit colour test asks for 6.2 or later; every
  // display this client runs on gives 32-bit colour, so it reports 6.2.
  int OsMajorVersion() override { return 6; }
  int OsMinorVersion() override { return 2; }
  // The guild's emblem versions are the client state's emblem cache, which the
  // state has set itself before this call: no other guild manager keeps them.
  void SetEmblemVersion(int32_t /*guildId*/, int32_t /*version*/) override {}
  uint64_t TotalPhysicalMemory() override { return platform::TotalPhysicalMemory(); }
};

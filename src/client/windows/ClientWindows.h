#pragma once
// What the window factory reads of the running client: the client state,
// the scripts, the message table. A window class the registry does not know
// makes no window and says so once through platform::StandIn.
#include <functional>
#include <set>
#include <string>

#include "client/Later.h"
#include "mode/game/GameModePorts.h"
#include "platform/Rand.h"
#include "state/ClientState.h"
#include "ui/hotkeys/ShortcutPersistence.h"
#include "ui/hotkeys/UIHotKeys.h"
#include "ui/manager/WindowFactory.h"

class CClientState;
class CGameMode;
class RenderSeam;
class UIWindowMgr;
class ClientMapHandlers;

// The game mode's windows over the window manager of the run: message boxes,
// the loading window (7) with its percentage, the waiting window (6), the
// disconnected notice (332) and the windows drawn each frame; the shortcut
// bar's slots are written back at the mode's exit for the server and
// character the login chose. A window whose class the registry does not know
// is not made (the factory names it).
class ClientGameWindows : public GameWindows {
 public:
  // The window manager (null: nothing is shown) and the client state whose
  // settings file keeps the shortcut slots (null: none) are made later; the
  // loading screen presents the frame of the render seam.
  ClientGameWindows(const ShortcutOwner& owner, RenderSeam& render, const Later<UIWindowMgr>& manager,
                    const Later<CClientState>& state)
      : owner_(owner), manager_(manager), render_(&render), state_(state) {}
  int ShowMessageBox(const std::string& text) override;
  void MakeWindow(int id) override;
  void ShowWaitWindow(const std::string& text, int pendingResult) override;
  void RenderWindows() override;
  void SetLoadingPercent(int percent) override;
  bool HasModalBox() const override;
  void WriteShortCutList() override;
  void PrepareLoadingScreen() override;
  void InvalidateAllWindows() override;
  void PostReleasedWindow() override;
  // One step of a map's loading screen: the percentage, the windows drawn and
  // the frame counted.
  void DrawLoadingScreen(int percent);

 private:
  const ShortcutOwner& owner_;
  const Later<UIWindowMgr>& manager_;
  RenderSeam* render_;
  const Later<CClientState>& state_;
};

class ClientFactoryFacts : public WindowFactoryFacts {
 public:
  explicit ClientFactoryFacts(CClientState& state) : state_(state) {}
  bool GetWindowInfo(int id, int32_t* width, int32_t* height, int32_t* x, int32_t* y) override;
  int32_t PartyMemberCount() override;
  int32_t PetId() override;
  int32_t HomunculusId() override;
  int32_t MercenaryId() override;
  // Whether the player tracks an achievement (window 271 then comes back).
  bool HasTracedAchievement() override;
  std::string MsgString(int number) override;
  void ClassMissing(int id, const std::string& windowClass) override;
  // Rebuilds the mini party windows (the party windows install it).
  void RebuildMiniPartyWindows() override;
  std::function<void()> miniPartyRebuild;
  // The booked memorial dungeon's name (the memorial window's family sets it).
  std::string MemorialDungeonName() override { return memorialName ? memorialName() : std::string(); }
  // The game mode's camera-information switch (unset: off).
  bool CameraInfoShown() override;
  // The client state's toggle of the mileage panel.
  bool MileageShown() override;
  std::function<bool()> cameraInfo;
  std::function<std::string()> memorialName;

 private:
  CClientState& state_;
 public:
  bool CashCallButtonShown() override { return false; }
  int32_t CharacterCount() override { return 0; }
  int32_t EquipmentWindowMode() override { return 0; }
  // The interface mode setting: the options' "NewUI_Dakk" (1 the edition's look).
  int32_t InterfaceMode() override { return state_.Options().saved.newUiDakk; }
  bool IsBehaviorOfWindow() override { return false; }
  bool MapOpensMinimap() override { return false; }
  int32_t MapVendingProperty() override { return 1; }
  bool OpenDetailWindowForLowMemory() override { return false; }
  int Rand() override { return platform::Rand(); }
  bool RouletteButtonShown() override { return false; }
  int32_t SecondPasswordState() override { return 0; }
  int32_t SecondPasswordValue() override { return 0; }
};

// What the hot-key behaviours read of the client: the scripts' key tables, the
// client state's values and shortcut bar, the running game mode and the
// world's actors through the map ports; the chat macros come with their window.
class ClientHotKeyFacts : public HotKeyFacts {
 public:
  // The client state of the run, the running game mode (null when none) and
  // the actors of its world through the map-server handlers (made later).
  ClientHotKeyFacts(CClientState& state, std::function<CGameMode*()> game, const Later<ClientMapHandlers>& map)
      : state_(&state), game_(std::move(game)), map_(map) {}
  int ShortcutGroupSize() override;
  uint32_t ShortcutKey(int i) override;
  bool ShortcutSlotUsed(int i) override;
  bool InGuild() override;
  bool HasPartyMembers() override;
  bool HasHomunculus() override;
  bool HasMercenary() override;
  bool ViewFlag() override;
  void DismissCompanion(bool mercenary) override;
  // Hot key 135: the game mode's mouse-cell marker on or off.
  void FlipCursorOption() override;
  std::function<void()> flipMouseCell;
  uint32_t AccountId() override;
  uint8_t KeySetByte(int set) override;
  int32_t MapKind() override;
  bool HideOtherPlayers() override;
  void SetHideOtherPlayers(bool hide) override;
  bool IsGameModeWindow(const UIWindow* window) override;
  void EndInterfaceEffect() override;
  void LaunchInterfaceEffect() override;
  script::CLuaBridge* Scripts() override;
  int32_t InstantVar(int n) override;
  std::string MsgString(int number) override;
  // Chat macros that start with "/" go through the client state's parser.
  bool ParseChatCommand(const std::string& text, int* code, int* argument, std::string* args) override;
  bool IsEmotionCommand(const std::string& text) override;
  // The client state's chat macros (Alt+1 ... Alt+0).
  std::string ChatMacro(int n) override;

 private:
  CClientState* state_;
  std::function<CGameMode*()> game_;
  const Later<ClientMapHandlers>& map_;
 public:
  int32_t ChatChannel() override { return 0; }
  bool ClanFlag() override { return false; }
  bool MapHasMinimap() override { return true; }
};

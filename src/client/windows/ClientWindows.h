#pragma once
// What the window factory reads of the running client: the client state,
// the scripts, the message table. A window class the registry does not know
// makes no window and says so on standard error.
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
class ClientManagerChain;
class CommandToggles;
class RenderSeam;
class Shell;
class SlashCommandServices;
class UIWindowMgr;
class ClientMapHandlers;
struct LoginRunState;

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
  void ClearLoadedMapWindows() override;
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

// What the window factory reads of the running client: the client state, the
// login run (the second password and the character list), the chat commands'
// switches of the shortcut-side buttons, the hot keys' behaviour of the key
// combination, and the running game mode.
class ClientFactoryFacts : public WindowFactoryFacts {
 public:
  // What the facts read besides the client state (the shell, the chat
  // commands and the window manager are made later: none until then).
  struct Sources {
    const LoginRunState& login;
    const Later<Shell>& shell;
    const Later<SlashCommandServices>& commands;
    const Later<UIWindowMgr>& windows;
    UIHotKeys& hotKeys;
    std::function<CGameMode*()> game;
  };
  ClientFactoryFacts(CClientState& state, Sources sources) : state_(state), s_(std::move(sources)) {}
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
  // The "/cashshop" and "/roulette" switches of the chat commands (off while
  // there are none).
  bool CashCallButtonShown() override;
  bool RouletteButtonShown() override;
  // The login mode's count of the last character list (0 outside it).
  int32_t CharacterCount() override;
  // The client state's swap-panel flag: while it is 1 the equipment window's
  // record may hold the height of the window grown by its panel (345).
  int32_t EquipmentWindowMode() override { return state_.Items().swapPanelFlag; }
  // The interface mode setting: the options' "NewUI_Dakk" (1 the edition's look).
  int32_t InterfaceMode() override { return state_.Options().saved.newUiDakk; }
  // The script's answer for the behaviour of the key combination pressed now.
  bool IsBehaviorOfWindow() override;
  // The game mode's map shows a minimap (it is in none of the client state's
  // lists of maps without one).
  bool MapOpensMinimap() override;
  // Property 40 of the current map (the cart is allowed there).
  int32_t MapVendingProperty() override;
  // On a machine low on memory with both detail levels at 2 and the option
  // on, the settings window (305) opens with window 0.
  bool OpenDetailWindowForLowMemory() override;
  int Rand() override { return platform::Rand(); }
  // The login mode's second-password value.
  int32_t SecondPasswordValue() override;

 private:
  CommandToggles* Toggles() const;
  CClientState& state_;
  const Sources s_;
};

// What the hot-key behaviours read of the client: the scripts' key tables, the
// client state's values and shortcut bar, the running game mode and the
// world's actors through the map ports; the chat macros come with their window
// and go out by the chat window's channel and the clan manager's membership.
class ClientHotKeyFacts : public HotKeyFacts {
 public:
  // The window manager (its chat window) and the managers (the clan's), both
  // made later; unset: none.
  struct Chat {
    const Later<UIWindowMgr>* windows = nullptr;
    const Later<ClientManagerChain>* managers = nullptr;
  };
  // The client state of the run, the running game mode (null when none) and
  // the actors of its world through the map-server handlers (made later).
  ClientHotKeyFacts(CClientState& state, std::function<CGameMode*()> game, const Later<ClientMapHandlers>& map,
                    Chat chat)
      : state_(&state), game_(std::move(game)), map_(map), chat_(chat) {}
  ClientHotKeyFacts(CClientState& state, std::function<CGameMode*()> game, const Later<ClientMapHandlers>& map)
      : ClientHotKeyFacts(state, std::move(game), map, Chat{nullptr, nullptr}) {}
  int ShortcutGroupSize() override;
  uint32_t ShortcutKey(int i) override;
  bool ShortcutSlotUsed(int i) override;
  bool InGuild() override;
  bool HasPartyMembers() override;
  bool HasHomunculus() override;
  bool HasMercenary() override;
  bool ViewFlag() override;
  // The replay object's state, from the replay feature (made later).
  int ReplayState() override { return replayState ? replayState() : 1; }
  std::function<int()> replayState;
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
  // The chat window's send group (0 normal, 1 party, 2 guild, 3 clan; 0
  // without the window) and whether the player belongs to a clan.
  int32_t ChatChannel() override;
  bool ClanFlag() override;
  // The current map is not on the client state's list of maps without a minimap.
  bool MapHasMinimap() override;

 private:
  CClientState* state_;
  std::function<CGameMode*()> game_;
  const Later<ClientMapHandlers>& map_;
  const Chat chat_;
};

#pragma once
// What the client state needs of the rest of the client: the window manager,
// the running mode with its world and actors, the time scheduler, the replay
// manager, the connection, the managers it creates, the start-up services
// (StartupServices.h) and what its queries read (QueryServices.h). The client
// state's owner hands every implementation to it; tests hand in fakes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/Wiring.h"
#include "shell/ActorMsg.h"
#include "shell/ErrorBox.h"
#include "shell/WindowMsg.h"
#include "script/ScriptHost.h"
#include "state/StartupServices.h"
#include "state/queries/QueryServices.h"

class CItemInfoMgr;

namespace state {

// The client state's window messages (shell/WindowMsg.h): WindowMsg::Rebuild
// (first parameter: a 1-based list position or 0), WindowMsg::Refresh,
// WindowMsg::UpdateButton with kEquipViewParam (the equipment window rebuilds
// its item slots) and WindowMsg::WhisperNotice (a text for the chat window).
constexpr intptr_t kEquipViewParam = 570;

// UIWindowMgr::SendMsg types.
enum ChatMessageType : int {
  kChatLine = 1,        // a chat line in a colour
  kChatPassText = 154,  // a text handed to the chat window
};

// The windows the client state tells about its changes (the window manager's
// well-known window slots).
enum class StateWindow {
  BasicInfo,               // window 0, UIBasicInfoWnd
  MessengerGroup,          // window 34, UIMessengerGroupWnd
  Cart,                    // UIMerchantItemWnd
  Storage,                 // UIItemStoreWnd
  Exchange,                // UIExchangeWnd
  ShopMakeFirst,           // the first UIMerchantShopMakeWnd
  ShopMakeSecond,          // the second UIMerchantShopMakeWnd
  MirrorFirst,             // the three UIMerchantMirrorItemWnd
  MirrorSecond,
  MirrorThird,
  HomunInfo,               // UIHomunInfoWnd
  MerInfo,                 // UIMerInfoWnd
  NewSkillList,            // UINewSkillListWnd
  Equip,                   // UIEquipWnd
  ItemParamChangeDisplay,  // UIItemParamChangeDisplayWnd
  NewChat,                 // UINewChatWnd
};

// The window manager.
class StateWindows {
 public:
  virtual ~StateWindows() = default;
  // UIWindow::SendMsg to a well-known window; false (nothing sent) when it is closed.
  virtual bool SendToWindow(StateWindow /*window*/, WindowMsg /*message*/, intptr_t /*a*/ = 0, intptr_t /*b*/ = 0,
                            intptr_t /*c*/ = 0) = 0;
  // Asks the window to refresh itself and marks it and its shown children for
  // redrawing (UIWindow::InvalidateAll); nothing when it is closed.
  virtual void RefreshAndInvalidate(StateWindow /*window*/) = 0;
  // UIWindowMgr::SendRefreshToInfoWnds.
  virtual void SendRefreshToInfoWnds() = 0;
  // Draws the equipment window's swap panel again, when the window and its
  // panel exist; the rest of the window is not touched.
  virtual void RefreshEquipSwapPanel() = 0;
  // UIWindowMgr::RefreshWindows: one refresh pass per frame.
  virtual void RefreshWindows() = 0;
  // UIWindowMgr::SendMsg (type, text, colour 0x00BBGGRR, chat filter).
  virtual void SendMsg(int /*type*/, std::string_view /*text*/, uint32_t /*colour*/, int /*filter*/) = 0;
  // UIWindowMgr::RebuildMiniPartyWindows.
  virtual void RebuildMiniPartyWindows() = 0;
};

// An actor of the world, as far as the party code touches it.
class StateActor {
 public:
  virtual ~StateActor() = default;
  // CAbleToMakeEffect::HasEffect.
  virtual bool HasEffect(int /*effectId*/) = 0;
  // CAbleToMakeEffect::LaunchEffect with the offset (0, 0, 0) and parameter 0.
  virtual void LaunchEffect(int /*effectId*/) = 0;
  // CGameObject::SendMsg (message, two values; the other arguments 0).
  virtual void SendMsg(ActorMsg /*message*/, intptr_t /*a*/, intptr_t /*b*/) = 0;
};

// The running mode, the game mode's displays and its world.
class StateGame {
 public:
  virtual ~StateGame() = default;
  // Whether the running mode is the game mode.
  virtual bool IsGameModeRunning() = 0;
  // CMode::SendMsg of the running mode.
  virtual void SendModeMessage(int /*message*/, intptr_t /*a*/ = 0, intptr_t /*b*/ = 0, intptr_t /*c*/ = 0,
                               intptr_t /*d*/ = 0) = 0;
  // CGameMode::RefreshStatusDisplays.
  virtual void RefreshStatusDisplays() = 0;
  // The game mode's status-icon list and its display.
  virtual bool HasStatusIcon(int /*iconId*/) = 0;
  virtual void AddStatusIcon(int /*iconId*/) = 0;
  virtual void RemoveStatusIcon(int /*iconId*/) = 0;
  virtual void RedrawStatusIcons() = 0;
  // Whether the game mode's world holds its player (the world counts as loaded).
  virtual bool IsWorldLoaded() = 0;
  // CWorld::GetActorOrPlayer: null when there is no such actor or no world.
  virtual StateActor* GetActorOrPlayer(uint32_t /*accountId*/) = 0;
};

// The time scheduler of the shell, as the ranking display uses it.
class StateSchedules {
 public:
  virtual ~StateSchedules() = default;
  // The current time in seconds.
  virtual uint32_t NowSeconds() = 0;
  // Whether the schedule with that id is running (CTimeScheduler::FindSchedule).
  virtual bool IsScheduleRunning(int /*scheduleId*/) = 0;
  // Creates a CShowRankingScheduler (start time, 1, 1) with mode value 3 and
  // a copy of the 88-byte record, starts it with the time and adds it; returns
  // its schedule id (0 when none was made).
  virtual int StartRankingSchedule(uint32_t /*nowSeconds*/, const uint8_t* /*record88*/) = 0;
  // Clears the schedule's active value: it stops showing and is dropped.
  virtual void StopSchedule(int /*scheduleId*/) = 0;
};

// The replay manager.
class StateReplay {
 public:
  virtual ~StateReplay() = default;
  // The playback flag: on while a replay file is played.
  virtual bool IsPlayingBack() = 0;
  // The manager's storage flag (storage items of replayed packets are added
  // only while it is set).
  virtual bool StorageFlag() = 0;
};

// The connection, for the packets the client state sends itself.
class StateNetwork {
 public:
  virtual ~StateNetwork() = default;
  // CTovConnection::Send; the default has no connection and sends nothing.
  virtual bool Send(uint8_t* packet, size_t length) = 0;
  // The length a packet of the id is sent with; the default, without a
  // connection, answers 0.
  virtual int PacketLength(uint16_t /*id*/) const = 0;
};

// The managers that the client state creates, loads and destroys.
enum class StateManager {
  ItemInfo,                // CItemInfoMgr
  UserHotkey,              // CUserHotkeyMgr
  BarterMarket,            // CBarterMarketItemMgr
  ExpandedBarterMarket,    // CExpandedBarterMarketItemMgr
  PetEvolution,            // CPetEvolutionMgr
  Achievement,             // CAchievementMgr
  PrivateAirplane,         // CPrivateAirplaneMgr
  CheckAttendance,         // CCheckAttendanceMgr
  MapInfo,                 // CMapInfoMgr
  TipBox,                  // CTipBoxMgr
  EmbedFont,               // CEmbedFont
};

class StateManagers {
 public:
  virtual ~StateManagers() = default;
  // CreateInstance; false when the manager cannot be made. The default makes
  // the item-information manager, which it owns, and answers true for the others.
  virtual bool Create(StateManager manager) = 0;
  // DestroyInstance; nothing when none exists.
  virtual void Destroy(StateManager manager) = 0;
  // The manager's load step (item information, tip box, map information);
  // false when it fails.
  virtual bool Load(StateManager manager) = 0;
  // The embedded-font loader: the service address, then each font file.
  virtual void SetEmbedFontServiceUrl(std::string_view /*url*/) = 0;
  virtual void AddEmbedFont(std::string_view /*fileName*/) = 0;
  // The item-information manager while it exists.
  virtual CItemInfoMgr* ItemInfo() = 0;
  // The log of the chat bans this player gave, read again from its file (a
  // missing file: an empty log).
  virtual void ReadChatBanLog() = 0;

 private:
};

// The implementations a client state is handed. The client hands in every one;
// a state used without one stops the program (tests hand in the fakes).
struct StateServices {
  StateWindows* windows = nullptr;
  StateGame* game = nullptr;
  StateSchedules* schedules = nullptr;
  StateReplay* replay = nullptr;
  StateNetwork* network = nullptr;
  StateManagers* managers = nullptr;
  StartupServices* startup = nullptr;  // state/StartupServices.h
  script::GameServices* scripts = nullptr;  // the receivers of the scripts' calls
  // The service type, localised file names and character-set marks of the edition
  // (none: the home edition's); the client state and its item tables read it.
  script::LanguageServices* language = nullptr;
  // What its queries read of the game mode, world and windows.
  QueryServices* queries = nullptr;
};

// The services in force for one client state: the handed-in ones.
class StatePorts {
 public:
  explicit StatePorts(const StateServices& services = {});
  ~StatePorts();
  StatePorts(const StatePorts&) = delete;
  StatePorts& operator=(const StatePorts&) = delete;

  // Replaces the services.
  void Set(const StateServices& services);

  StateWindows& Windows() const { return platform::Wired(windows_, "the client state's windows services"); }
  StateGame& Game() const { return platform::Wired(game_, "the client state's game services"); }
  StateSchedules& Schedules() const { return platform::Wired(schedules_, "the client state's schedules services"); }
  StateReplay& Replay() const { return platform::Wired(replay_, "the client state's replay services"); }
  StateNetwork& Network() const { return platform::Wired(network_, "the client state's network services"); }
  StateManagers& Managers() const { return platform::Wired(managers_, "the client state's managers services"); }
  StartupServices& Startup() const { return platform::Wired(startup_, "the client state's startup services"); }
  const ErrorBoxRoute& ErrorBoxes() const { return ErrorBoxRoute::Or(errorBoxes_); }
  // Sets the route alone (its owner may be made after the client state).
  void SetErrorBoxes(const ErrorBoxRoute* route) { errorBoxes_ = route; }
  script::GameServices& Scripts() const { return platform::Wired(scripts_, "the client state's scripts services"); }
  script::LanguageServices& Language() const { return platform::Wired(language_, "the client state's language services"); }
  QueryServices& Queries() const { return platform::Wired(queries_, "the client state's queries services"); }

 private:
  StateWindows* windows_ = nullptr;
  StateGame* game_ = nullptr;
  StateSchedules* schedules_ = nullptr;
  StateReplay* replay_ = nullptr;
  StateNetwork* network_ = nullptr;
  StateManagers* managers_ = nullptr;
  StartupServices* startup_ = nullptr;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  script::GameServices* scripts_ = nullptr;
  script::LanguageServices* language_ = nullptr;
  QueryServices* queries_ = nullptr;
};

}  // namespace state

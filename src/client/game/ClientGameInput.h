#pragma once
// The game mode's play facts in the composed client: the modifier keys of the
// desktop, the client state's options, switches, weight, inventory, party,
// companions, map properties, fog table and per-map lists, the window
// manager's windows, the login's first-entry flag and the name-balloon
// placement kept for the server, the connection's held-back sends and the
// map's sky. What the client does not hold yet (alliances, battleground teams,
// the player-target skill set, weather, navigation, replays) answers as
// "none"; the mouse-cell and camera-information options and the name cards
// also say so once in a log line.
#include <functional>
#include <set>
#include <string>

#include "client/macro/ClientMacroPicking.h"
#include "mode/game/GameModeInputPorts.h"

class CActorNameCardHolder;
class CClientState;
class CGameMode;
class CMapSkyMgr;
class CSoundMgr;
class SkyServices;
class CConnection;
class CommandToggles;
class UIWindowMgr;
struct LoginRunState;

class ClientGameInput : public GameInputPorts {
 public:
  // What the input reads of the other features (each unset or null: none, 0,
  // or nothing done).
  struct Sources {
    // The sound manager while it exists (unset: no listener is turned).
    std::function<CSoundMgr*()> sound;
    // The running game mode's actor name cards (null: none).
    std::function<const CActorNameCardHolder*()> nameCards;
    // The map-sky manager (made on first use) and what the sky set-up changes
    // (unset or null: the map keeps the renderer's clear colour).
    std::function<CMapSkyMgr*()> mapSky;
    SkyServices* skyServices = nullptr;
    // The client state's map flags 1-4 as the map-property packet set them
    // (unset: all 0).
    std::function<int32_t(int which)> mapFlag;
    // Whether the registered action of a skill takes another player (unset:
    // none does).
    std::function<bool(int32_t skill)> playerTargetAction;
    // The chat commands' switches (null: all off).
    std::function<const CommandToggles*()> toggles;
    // The map entry's weather step (the map ambience, then what follows it,
    // such as the sign boards), and the map ambience's weather step alone.
    std::function<void(const std::string&)> startMapWeather;
    std::function<void(const std::string&)> restartMapWeather;
    // The running game mode (null: none).
    std::function<CGameMode*()> game;
    // The setup's show-tips-at-start value (unset: off).
    std::function<bool()> tipsAtStartup;
    // The navigation service's step of a map arrival (unset: none).
    std::function<void()> resumeNavigation;
    // The account's settings came from the web service (unset: they did not).
    std::function<bool()> userDataLoaded;
  };
  // The login's run state and the connection outlive this.
  ClientGameInput(UIWindowMgr& windows, CClientState& state, LoginRunState& login, CConnection& connection,
                  Sources sources)
      : windows_(windows), state_(state), login_(&login), connection_(&connection), s_(std::move(sources)) {}

  bool MapHasProperty7() const override;
  bool MapHasProperty8() const override;
  bool MapProperty16() const override;
  bool SpecialDisplayMode() const override;
  bool IsShiftTargetSkill(int32_t skill) const override;
  // The fixed player-target skills, else the skill action's answer.
  bool IsPlayerTargetSkill(int32_t skill) const override;
  std::optional<std::string> EquippedItemIdText(int32_t slot) const override;
  std::string ItemSpriteName(const std::string& itemIdText, bool identified) const override;
  void StatusValues(int32_t out[4]) const override;
  MenuFacts MenuFactsFor(uint32_t accountId, const std::string& name) const override;
  void SetTargetingMode(bool on) override;
  bool IsMyHomunculusId(uint32_t id) const override;
  bool IsMyMercenaryId(uint32_t id) const override;
  uint32_t PetId() const override;
  bool TakeFirstEntry() override;
  void ResetGuild() override;
  void ClearCastles() override;
  std::optional<std::array<int32_t, 4>> PendingMileage() const override;
  int ServiceType() const override;
  void ClearMapLists() override;
  void ClearCompanions() override;
  int64_t InstantVar(int number) const override;
  void SetInstantVar(int number, int64_t value) override;
  int32_t ShortcutSkillAt(int position) const override;
  void SendPendingRequest() override;
  void ClearHeldSends() override;
  std::optional<uint32_t> StoredNameBalloonLayout() const override;
  void StoreNameBalloonLayout(int32_t layout) override;
  bool KeyHeld(InputKey key) const override;
  int32_t Option(InputOption option) const override;
  uint32_t PlayerAccountId() const override;
  bool IsPartyMember(uint32_t accountId) const override;
  int32_t Weight() const override;
  int32_t MaxWeight() const override;
  int32_t InventoryCount(int32_t itemId) const override;
  std::optional<FogRow> FogRowOf(const std::string& mapName) const override;
  void SetupSky(const std::string& mapName, CWorld& world) override;
  void RestartWeather(const std::string& mapName) override;
  void StartWeather(const std::string& mapName) override {
    if (s_.startMapWeather) s_.startMapWeather(mapName);
  }
  bool WindowSize(int id, int& width, int& height) const override;
  void MoveWindow(int id, int x, int y) override;
  bool WindowShown(int id) const override;
  std::optional<std::string> NameCard(uint32_t id) const override;
  void ClearEditFocus() override;
  int ShopCellChoice(int& x, int& y) const override;
  void ChooseShopCell(int x, int y) override;
  MacroReportPicking* MacroReporter() override { return &macroPicking_; }
  bool WindowOpenedBefore(int windowId) const override;
  void TurnListener(float rotation) override;
  // The game mode's display switches of the run: the cell under the mouse is
  // marked (hot key 135) and the camera-information window shows (the map
  // server's switch).
  uint8_t showMouseCell = 0;
  uint8_t cameraInfo = 0;

 private:
  // The settings key of the name-balloon placement for the current server.
  std::string BalloonKey() const;

  UIWindowMgr& windows_;
  CClientState& state_;
  LoginRunState* login_ = nullptr;
  CConnection* connection_ = nullptr;
  const Sources s_;
  ClientMacroPicking macroPicking_{windows_};
 public:
  // The window manager's pending invalidates (a text that was not known yet
  // when the window drew it) run once a second.
  void FlushRefreshList() override;
  // An alliance of the player's guild (the guild record's relations).
  bool IsAlliedGuild(int32_t guildId) const override;
  // The replay manager's playback flag (1 while a replay file plays).
  bool IsReplayPlaying() const override;
  int32_t ReplayPlaybackFlag() const override { return IsReplayPlaying() ? 1 : 0; }
  // A player whose vending-shop title shows over it runs a stall.
  bool IsVending(uint32_t id) const override;
  // The battleground team bytes: no packet of this edition gives one, so the
  // player and every actor are of team 0.
  uint8_t MyTeam() const override { return 0; }
  uint8_t TeamOf(uint32_t) const override { return 0; }
  // A walk by mouse: the navigation window takes its compact view when its
  // check box asks for it (the old interface's click sound is not played).
  void NoteWalkClick() override;
  // The NPC shop flag is the window manager's don't-ask option ("M_ISDRAGALL"),
  // which the count check box of the NPC shop windows sets: while it is on, a
  // replayed drop on the shop or the sell window is not taken as allowed.
  bool NpcShopFlag() const override;
  // A guidance that was running goes on over the map just entered.
  void ResumeNavigation() override {
    if (s_.resumeNavigation) s_.resumeNavigation();
  }
  std::string SkillIconSpriteName(const std::string& skillName) const override { return skillName; }
  // The tip window once a run, when the setup's show-at-start value is on.
  bool TakeTipWindowTurn() override;
  // The account's settings were loaded from the web service; until then the
  // first map asks the player to restart the client.
  bool UserDataLoaded() const override { return s_.userDataLoaded && s_.userDataLoaded(); }

 private:
  bool tipShown_ = false;
};

#pragma once
// The game mode's screen furniture in the composed client: the canvas over
// the renderer, windows and balloons over the window manager, facts from the
// client state and the scripts; the ranking values are the player actor's
// and the battle feature's; the emblem windows over characters, the icon
// order table of the status-icon row and the saved minimap colour.
#include <functional>
#include <memory>

#include "client/map/ClientMap.h"
#include "mode/game/overlay/PlayOverlaysCanvas.h"
#include "mode/game/overlay/PlayOverlaysGame.h"

class CClientState;
class CGameMode;
struct RenderObjects;
class UIBalloonText;
class UINameBalloonText;
class UIWindowMgr;

class ClientGameOverlay : public GameOverlayPorts,
                          public OverlayWindows,
                          public OverlayFacts,
                          public NameBalloonSources,
                          public StateIconSources,
                          public EmblemWindowSources {
 public:
  // What the overlay reads of the other features (each unset: none, off, 0).
  struct Sources {
    // When the player took the first PvP rank (0: not held; the battle feature's).
    std::function<uint32_t()> firstRankTaken;
    // The statuses of the status-icon row in its drawing order.
    std::function<std::vector<int32_t>()> iconOrder;
    // The emblem-frame switch of the chat commands.
    std::function<bool()> emblemFrame;
    // The guild-emblem switch of the chat commands ("/emblem").
    std::function<bool()> emblemsShown;
    // The player's clan number (0: no clan).
    std::function<int32_t()> playerClan;
    // The replay manager's playback clock (ms).
    std::function<uint32_t()> replayClock;
  };
  ClientGameOverlay(UIWindowMgr& windows, CClientState& state, std::function<CGameMode*()> game,
                    std::function<const StatusIconList&()> states, RenderObjects& render, Sources sources);
  ~ClientGameOverlay() override;

  // GameOverlayPorts
  OverlayCanvas& Canvas() override { return canvas_; }
  OverlayWindows& Windows() override { return *this; }
  OverlayFacts& Facts() override { return *this; }
  NameBalloonSources& Balloons() override { return *this; }
  StateIconSources& StateIcons() override { return *this; }
  EmblemWindowSources& Emblems() override { return *this; }
  // The name plates' settings, taken from the service type before the first
  // plate is made; "/showname" sets their bold and short-layout flags on
  // some services.
  const NamePlateSettings& Plates() const { return plates_; }
  void SetNameFontFlags(bool on) {
    plates_.bold = plates_.shortLayout = on;
    fontFlagsChosen_ = true;
  }
  OverlayTimer& Timer() override { return timer_; }
  void Ranking(int32_t& points, int32_t& position, uint32_t& firstRankTime) override;
  void ShopSearchCell(int& x, int& y) override;
  const StatusIconList& ActiveStates() override { return states_(); }
  TipBalloon* SkillBalloon(int which, bool make) override;
  void RemoveSkillBalloons() override;

  // OverlayWindows
  bool HasWindow(int id) override;
  void SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void Invalidate(int id) override;

  // OverlayFacts
  int ScreenWidth() override;
  int ScreenHeight() override;
  float MinimapZoom() override;
  uint32_t MinimapColour() override;
  std::map<uint32_t, MinimapMapMark>* MapMarks() override { return &mapMarks_; }
  bool TownMarksShown() override { return townMarksShown && townMarksShown(); }
  bool TownInfo(const std::string& map, int index, TownInfoEntry& out) override {
    return townInfo && townInfo(map, index, out);
  }
  // The minimap zoom window's zoom and town-marks switch and the town
  // information of a map (set by the world map family).
  std::function<float()> minimapZoom;
  std::function<bool()> townMarksShown;
  std::function<bool(const std::string& map, int index, TownInfoEntry& out)> townInfo;

  // NameBalloonSources
  uint32_t PlayerId() override;
  int16_t PlayerLevel() override;
  bool IsYellowAccount(uint32_t id) override;
  bool IsAdminAccount(uint32_t id) override;
  bool IsNpcActor(uint32_t id, int32_t job) override;
  bool IsMonsterJob(int32_t job) override;
  bool IsNpcJob(int32_t job) override;
  bool IsPcJob(int32_t job) override;
  bool NameCard(uint32_t id, CActorNameCard& card) override;
  std::string ActorName(uint32_t id) override;
  int32_t MapFlag(int which) override;
  std::string GuildEmblemFile(int32_t guildId) override;
  NameBalloon* Balloon(int which, int layout) override;
  NameBalloon* ShownBalloon(int which) override;
  void RemoveBalloon(int which) override;
  std::optional<BalloonActor> Actor(uint32_t id) override;
  bool GroundItem(uint32_t id, std::string& name, BalloonActor& where) override;

  // StateIconSources
  bool TimeLimitInfo(int state, bool& limited, int& timeLine) override;
  bool Descript(int state, int line, std::string& text, int& r, int& g, int& b) override;
  int IconOrder(int index) override;
  bool RowLayout() override;
  std::string Msg(int number) override;
  bool Ammunition(std::string& name, int& count) override;
  int32_t TimedIconValue(uint32_t& setAt) override;
  void ResetTimedIconValue() override;
  TipBalloon* StateBalloon(bool make) override;
  TipBalloon* QuestBalloon(bool make) override;

  // EmblemWindowSources
  bool IsAdmin(uint32_t accountId) override { return IsAdminAccount(accountId); }
  bool HasEmblemWnd(uint32_t gid) override;
  bool MakeEmblemWnd(uint32_t gid, int32_t guildId) override;
  bool MakeWordWnd(uint32_t gid) override { return makeWordWnd && makeWordWnd(gid); }
  // The actor's emblem window goes: out of the game mode's list, deleted.
  void RemoveEmblemWnd(uint32_t gid);
  // The state-icon balloon exists and shows.
  bool StateBalloonShown() const;
  // Makes an actor's word window and hangs it on the actor (the actors'
  // window host makes it; unset: none is made).
  std::function<bool(uint32_t gid)> makeWordWnd;

 private:
  class NameBalloonWnd;
  class TipBalloonWnd;
  class EmblemArt;
  // A kept window the manager still holds (it may have deleted it since,
  // and made another at its address): the window and its serial.
  struct KeptWindow {
    UIWindow* window;
    uint32_t serial;
  };
  bool Alive(const UIWindow* window, uint32_t serial) const;
  TipBalloon* KeptTip(std::unique_ptr<TipBalloonWnd>& slot, bool make, int width, int height, bool bottom);
  // The server's short-lived minimap marks by id (packet 0x09C1); the
  // minimap counts their frames down.
  std::map<uint32_t, MinimapMapMark> mapMarks_;

  UIWindowMgr& windows_;
  CClientState& state_;
  std::function<CGameMode*()> game_;
  std::function<const StatusIconList&()> states_;
  const Sources sources_;
  RendererOverlayCanvas canvas_;
  OverlayTimer timer_;
  // Reads the service type into the plates' settings once.
  void SettlePlates();
  NamePlateSettings plates_;
  bool platesSettled_ = false, fontFlagsChosen_ = false;
  std::unique_ptr<NameBalloonWnd> nameBalloons_[2];
  std::unique_ptr<TipBalloonWnd> stateBalloon_, questBalloon_;
  std::unique_ptr<TipBalloonWnd> skillBalloons_[2];
  // The emblem windows over characters by actor id, and what they draw.
  std::map<uint32_t, KeptWindow> emblemWnds_;
  std::unique_ptr<EmblemArt> emblemArt_;
 public:
  // The "NewUI_Dakk" option picks the minimap's new art.
  bool NewInterface() override;
  // No packet of this edition sets the client state's ranking flag: the
  // world's first map flag alone shows the ranking overlay.
  bool RankingShown() override { return false; }
  int ServiceType() override;
  // The "/emblem" switch (on until the command turns it off).
  bool ShowEmblems() override { return !sources_.emblemsShown || sources_.emblemsShown(); }
  // No packet or option of this edition sets the client state's
  // emblem-display flag: a name balloon's guild emblem is drawn without its frame.
  bool EmblemDisplay() override { return false; }
  // The clan record's clan number while the player is in a clan.
  int32_t PlayerClan() override { return sources_.playerClan ? sources_.playerClan() : 0; }
  // The player's HP/SP gauge window's y while the game mode keeps one.
  std::optional<int> PlayerGaugeY() override;
  // The chat window's name list selects the name.
  void SelectChatName(const std::string& name) override;
  // The replay manager's playback flag and clock.
  bool ReplayPlaying() override;
  uint32_t ReplayClock() override { return sources_.replayClock ? sources_.replayClock() : 0; }
};

/*
 * Extends the game-mode fixture for tests of ProcessInput. EnterMap wires the journal and the fact
 * fakes into a context, enters the map and runs one camera step; the test then sets keys, options
 * and mouse state and calls ProcessInput once per simulated frame. Outcomes are read from the
 * packets on the link, from the orders left on the player's actor and from the fakes' fields.
 * Objects that EnterMap copies pointers from, such as overlays, must be set before it is called.
 */
#pragma once
// A game mode on a flat map with the null renderer, so that the mouse ray
// meets the ground: the player's actor reaches the mode through the actors'
// mode port, the windows and message texts are a recording journal, and the
// client's facts (keys, options, weights, the fog table) are set by the test.
#include <map>
#include <set>

#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "GameModeFixture.h"
#include "journal/MapJournal.h"
#include "journal/handlers/common/RecordingWindowsPort.h"
#include "mode/game/GameModeActorPorts.h"
#include "mode/game/MacroReportPicking.h"
#include "shell/Mouse.h"
#include "world/actors/Npc.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "fakes/mode/game/GameModeInputPortsFakes.h"

namespace modetest {

// The macro reporter as the play input sees it: its mode and range, and what
// it was handed.
class FakeMacroReporter : public MacroReportPicking {
 public:
  Mode PickMode() const override { return mode; }
  int Range() const override { return range; }
  void TakeActor(uint32_t id) override { actors.push_back(id); }
  void ReportCell(int x, int y) override { cells.emplace_back(x, y); }
  Mode mode = Mode::kNone;
  int range = 1;
  std::vector<uint32_t> actors;
  std::vector<std::pair<int, int>> cells;
};

// Facts a test has not set answer neutrally: 0 for options, variables, counts and shortcut skills,
// and no value for fog rows and name cards. Clearing a map therefore puts its facts back to their
// defaults.
class FakeInputFacts : public FakeGameInputPorts {
 public:
  // The reporter is present from the start; a test turns it on through its mode, which begins as
  // kNone.
  MacroReportPicking* MacroReporter() override { return &reporter; }
  FakeMacroReporter reporter;
  bool KeyHeld(InputKey key) const override { return keys.count(key) != 0; }
  int32_t Option(InputOption option) const override {
    // find is used in place of the index operator because the method is const and a question must
    // not add an entry.
    auto it = options.find(option);
    return it == options.end() ? 0 : it->second;
  }
  uint32_t PlayerAccountId() const override { return accountId; }
  int32_t Weight() const override { return weight; }
  int32_t MaxWeight() const override { return maxWeight; }
  int32_t InventoryCount(int32_t itemId) const override {
    auto it = inventory.find(itemId);
    return it == inventory.end() ? 0 : it->second;
  }
  // No value means that the map has no row, which a caller can tell apart from a row of zeros.
  std::optional<FogRow> FogRowOf(const std::string& map) const override {
    auto it = fog.find(map);
    if (it == fog.end()) return std::nullopt;
    return it->second;
  }
  int32_t ReplayPlaybackFlag() const override { return replayFlag; }
  // True once for each time a test raises the flag, since reading it lowers it.
  bool TakeFirstEntry() override { return std::exchange(firstEntry, false); }
  void ResetGuild() override { ++guildResets; }
  void ClearCastles() override { ++castleClears; }
  std::optional<std::array<int32_t, 4>> PendingMileage() const override { return mileage; }
  bool NpcShopFlag() const override { return npcShop; }
  // Every window id exists and measures 100 by 60, so positions worked out from a window's size
  // are predictable.
  bool WindowSize(int, int& w, int& h) const override {
    w = 100, h = 60;
    return true;
  }
  void MoveWindow(int id, int x, int y) override { moves.push_back({id, x, y}); }
  std::optional<std::string> NameCard(uint32_t id) const override {
    auto it = names.find(id);
    if (it == names.end()) return std::nullopt;
    return it->second;
  }
  MenuFacts MenuFactsFor(uint32_t, const std::string&) const override { return menu; }
  std::string ItemSpriteName(const std::string& text, bool identified) const override {
    return (identified ? "item\\" : "unknown\\") + text;
  }
  std::string SkillIconSpriteName(const std::string& name) const override { return "skill\\" + name; }
  std::optional<uint32_t> StoredNameBalloonLayout() const override { return storedLayout; }
  // Written to a field other than the one StoredNameBalloonLayout reads, so a test can tell what
  // was stored from what it supplied. The field stays at -1 until something is stored.
  void StoreNameBalloonLayout(int32_t layout) override { storedAtExit = layout; }
  bool WindowOpenedBefore(int windowId) const override { return openedBefore.count(windowId) != 0; }
  void TurnListener(float rotation) override { listenerTurns.push_back(rotation); }
  int64_t InstantVar(int number) const override {
    auto it = vars.find(number);
    return it == vars.end() ? 0 : it->second;
  }
  void SetInstantVar(int number, int64_t value) override { vars[number] = value; }
  int32_t ShortcutSkillAt(int position) const override {
    auto it = shortcutSkills.find(position);
    return it == shortcutSkills.end() ? 0 : it->second;
  }
  void SendPendingRequest() override { ++pendingRequestsSent; }

  std::set<InputKey> keys;
  uint32_t accountId = 0;
  std::map<int, int64_t> vars;
  std::map<int, int32_t> shortcutSkills;
  int pendingRequestsSent = 0;
  std::set<int> openedBefore;
  std::vector<float> listenerTurns;
  std::map<InputOption, int32_t> options;
  int32_t weight = 0, maxWeight = 1000;
  std::map<int32_t, int32_t> inventory;
  std::map<std::string, FogRow> fog;
  int32_t replayFlag = 0;
  bool firstEntry = false;
  int guildResets = 0, castleClears = 0;
  std::optional<std::array<int32_t, 4>> mileage;
  bool npcShop = false;
  struct Move {
    int id, x, y;
  };
  std::vector<Move> moves;
  std::map<uint32_t, std::string> names;
  MenuFacts menu;
  std::optional<uint32_t> storedLayout;
  int32_t storedAtExit = -1;
};

// Records the menu lines (window 18's message 31 carries a text).
class MenuJournal : public MapJournal {
 public:
  // The port is a member, so it is ready when the constructor's body installs it. Code that asks
  // the journal for its WindowsPort afterwards gets this one, and menuLines is declared before it
  // because the port keeps a reference to that list.
  explicit MenuJournal(const PacketLengthTable& lengths) : MapJournal(lengths) { Ports().Install<WindowsPort>(windows_); }
  std::vector<std::string> menuLines;

 private:
  class MenuWindows : public RecordingWindowsPort {
   public:
    MenuWindows(PortCalls& calls, std::vector<std::string>& lines) : RecordingWindowsPort(calls), lines_(lines) {}
    void SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) override {
      // Only these two messages to window 18 are diverted, and they do not reach the journal's own
      // lines. A row with a null text fails the test on a and is recorded like any other message.
      if (id == 18 && message == WindowMsg::AddRow && a) {
        // The argument carries a pointer to text; it is copied here, so the line outlives the
        // caller's buffer.
        lines_.emplace_back(reinterpret_cast<const char*>(a));
        return;
      }
      if (id == 18 && message == WindowMsg::AddSeparator) {
        lines_.emplace_back("---");
        return;
      }
      RecordingWindowsPort::SendWindowMsg(id, message, a, b, c);
    }

   private:
    std::vector<std::string>& lines_;
  };
  MenuWindows windows_{*this, menuLines};
};

// The account's special accesses and the player's skill levels, as the play
// input reads them.
class InputPlay : public FakeGamePlay {
 public:
  bool HasSpecialAccess(int kind) override { return accesses.count(kind) != 0; }
  int PlayerSkillLevel(int id) override {
    auto it = skillLevels.find(id);
    return it == skillLevels.end() ? 0 : it->second;
  }
  std::set<int> accesses;
  std::map<int, int> skillLevels;
};

// Adds the null renderer, the actor ports and the input facts to the base fixture. They are
// members of this class, so they are destroyed before the base destructor runs.
class InputTest : public GameModeTest {
 protected:
  InputTest() { renderer.renderer = &*null; }
  // The mode must go here and not in the base destructor, which runs when facts, play and journal
  // are already destroyed. With mode reset, the base destructor's own check finds nothing to exit.
  ~InputTest() override {
    if (mode && mode->World()) mode->OnExit();
    mode.reset();
  }

  CGameMode& EnterMap(const char* map = "field.rsw") {
    actorServices.mode = &actorPorts;
    GameModeContext game = Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder,
                                               ObjectContext{&serials, nullptr, nullptr, nullptr, nullptr, &actorServices}},
                                  link,
                                  session,
                                  windows,
                                  packets,
                                  &scheduler,
                                  &journal.Port<WindowsPort>(),
                                  &journal.Port<TextsPort>(),
                                  &facts});
    game.overlays = overlays;
    // Set after Wired, which has put neutralPlay there because the list above names no play
    // service.
    game.play = &play;
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, game, camera);
    mode->OnInit(map);
    // One camera step places the eye for the mouse ray.
    mode->View()->Process();
    return *mode;
  }

  CMouse& Mouse() { return fakes.shell.modeContext.mouse; }
  // The screen point of a cell's centre.
  void PointAtCell(int cx, int cy) {
    float x = 0, z = 0;
    mode->World()->CellToWorld(cx, cy, x, z);
    // Height 0 is right because the map is flat. The projection uses the mode's current view, so a
    // test that moves the camera has to call this again.
    const C3dVector at(x, 0.0f, z);
    float sx = 0, sy = 0, rhw = 0;
    null->ProjectPoint(at, mode->View()->view, &sx, &sy, &rhw);
    Mouse().curX = static_cast<int>(sx);
    Mouse().curY = static_cast<int>(sy);
  }
  // A monster (id 300, job 1002) in the world, its pick box under the mouse.
  void MonsterUnderMouse(CGameMode& m) {
    auto monster = std::make_unique<CNpc>(m.World()->ObjectsContext());
    monster->gid = 300;
    monster->job = 1002;
    monster->objectType = 5;
    m.World()->AddActor(std::move(monster));
    PickBox box;
    box.left = 100, box.right = 140, box.top = 100, box.bottom = 160;
    box.depth1 = box.depth2 = 1;
    // The id equals the actor's gid, which ties the box to the monster. The box is inserted by
    // hand, so no drawing is needed, and the mouse at (120, 130) is its centre.
    box.id = 300;
    box.job = 1002;
    m.input.picks.Insert(box);
    Mouse().curX = 120, Mouse().curY = 130;
  }
  void Left(bool down) { Mouse().curLeft = down ? 1 : 0; }
  void Right(bool down) { Mouse().curRight = down ? 1 : 0; }
  // The move requests sent, as cells.
  std::vector<std::pair<int, int>> Moves() const {
    std::vector<std::pair<int, int>> cells;
    for (const auto& p : link.sent) {
      // Id 0x035F, low byte first, in 5 bytes. The cell is packed as two 10-bit numbers: 06 41 60
      // gives x = 6 * 4 + 1 = 25 and y = 1 * 16 + 6 = 22. The low four bits of the last byte are
      // not read.
      if (p.size() == 5 && p[0] == 0x5F && p[1] == 0x03)
        cells.emplace_back(p[2] << 2 | p[3] >> 6, (p[3] & 0x3F) << 4 | p[4] >> 4);
    }
    return cells;
  }

  ScopedNullRenderer null{640, 480};
  ActorServices actorServices;
  // The lambda looks at mode when it is called, so the actors reach whichever mode is current,
  // also after a test enters a second map.
  GameModeActorPorts actorPorts{[this] { return mode.get(); }};
  MenuJournal journal{link.lengths};
  FakeInputFacts facts;
  InputPlay play;
  // The balloons and tips (none unless a test sets them before EnterMap).
  GameOverlayPorts* overlays = nullptr;
};

}  // namespace modetest

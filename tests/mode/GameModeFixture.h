/*
 * Fakes for the game mode's ports store what they are told in public fields, and a fixture hands
 * them to a real CGameMode. A test sets facts on the fakes, enters a map through Enter, drives the
 * mode and then reads the fields back. The context holds the addresses of the fixture's own
 * members, so the mode works on the very objects the test inspects and must be gone before they
 * are. Time stands still until the test advances the fake clock.
 */
#pragma once
// A game mode over the shell's fakes on the fake clock: a recording map-server
// link, a session with fixed facts, the stand-in windows and packet handlers,
// a scheduler of its own and a small flat map in a game folder.
#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "MapFixture.h"
#include "ShellFakes.h"
#include "mode/game/GameMode.h"
#include "network/Connection.h"
#include "platform/Clock.h"
#include "fakes/StandIn.h"
#include "shell/TimeScheduler.h"
#include "fakes/mode/game/GameModeInputPortsFakes.h"
#include "fakes/mode/game/GameModeOpsFakes.h"
#include "fakes/mode/game/GameModePortsFakes.h"
#include "fakes/mode/game/GameRequestPortsFakes.h"
#include "fakes/mode/game/commands/SlashCommandPortsFakes.h"

namespace modetest {

class FakeLink : public FakeMapServerLink {
 public:
  // The packet is copied and the time stamped even when the link is closed; only the result tells
  // the caller. A test can therefore find in sent a packet that was written after Disconnect.
  bool Send(const uint8_t* packet, size_t length) override {
    sent.emplace_back(packet, packet + length);
    lastSend = platform::GetTickMs();
    return open;
  }
  bool Poll() override {
    ++polls;
    return open;
  }
  // One packet leaves the queue per call, oldest first. An empty queue returns false and leaves
  // both the caller's buffer and lastReceive as they were. The open flag is not looked at, so
  // packets queued before a Disconnect can still be drained.
  bool ReceivePacket(std::vector<uint8_t>& packet) override {
    if (incoming.empty()) return false;
    packet = incoming.front();
    incoming.pop_front();
    lastReceive = platform::GetTickMs();
    return true;
  }
  bool IsOpen() const override { return open; }
  void Disconnect() override {
    open = false;
    ++disconnects;
  }
  // The assignment is also the result: with connectSucceeds false, the call reports failure and
  // leaves the link closed even if it was open before.
  bool Connect(const ServerAddress&) override { return open = connectSucceeds; }
  void ResetPacketKeys() override {}
  void SetHoldSend(bool hold) override { holding = hold; }
  void SetSendNotBefore(uint32_t) override {}
  const PacketLengthTable& Lengths() const override { return lengths; }
  uint32_t LastSendTime() const override { return lastSend; }
  uint32_t LastReceiveTime() const override { return lastReceive; }
  // All or nothing: with 3 bytes waiting, a request for 4 returns false and the 3 stay; with 4
  // waiting it returns true and leaves 0.
  bool TakeBytes(size_t n) override {
    if (unframed < n) return false;
    unframed -= n;
    return true;
  }
  // Packets sent with an id.
  size_t Count(uint16_t id) const {
    size_t n = 0;
    // The id is the first two bytes, low byte first: C9 08 gives 0x08C9. The size test comes first
    // so that a shorter packet counts as 0 instead of being read past its end.
    for (const auto& p : sent) n += p.size() >= 2 && (p[0] | p[1] << 8) == id;
    return n;
  }

  std::vector<std::vector<uint8_t>> sent;
  std::deque<std::vector<uint8_t>> incoming;
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  bool open = true;
  bool connectSucceeds = true;
  bool holding = false;
  int disconnects = 0;
  int polls = 0;
  size_t unframed = 0;  // bytes queued ahead of the packets (the account id)
  uint32_t lastSend = 0, lastReceive = 0;
};

class FakeSession : public FakeGameSession {
 public:
  uint32_t AccountId() const override { return 2000001; }
  uint32_t CharId() const override { return 150000; }
  uint32_t LoginKey() const override { return 0xA1B2C3D4u; }
  uint8_t Sex() const override { return 1; }
  void StartCell(int& x, int& y) const override { x = y = 20; }
  void ResetPerServerState() override { ++resets; }
  void SetInstantVar(int number, int64_t value) override { vars.emplace_back(number, value); }
  void SetCurrentMap(const std::string& name, int32_t, int32_t) override { map = name; }
  // Only the address text is kept, not the port. The parameter hides the field of the same name,
  // hence this->.
  void SetServerAddress(const ServerAddress& address) override { this->address = address.address; }
  bool IsReplayPlaying() const override { return replay; }
  std::string PlayerJobName() const override { return "Knight"; }
  bool IsIndoorMap(const std::string& name) const override { return name == indoorMap; }
  std::vector<std::string> MapCameraRow(const std::string& name) const override {
    return name == cameraRowMap ? cameraRow : std::vector<std::string>{};
  }
  bool AccountIdPending() const override { return accountIdPending; }
  // Lowers the flag that AccountIdPending reports, so the id is pending once for each time a test
  // raises it.
  void AccountIdTaken() override { accountIdPending = false; }

  std::string indoorMap;
  std::string cameraRowMap;
  std::vector<std::string> cameraRow;
  int resets = 0;
  std::vector<std::pair<int, int64_t>> vars;
  std::string map, address;
  bool replay = false;
  bool accountIdPending = false;
};

// Stand-ins for the window manager and the packet handlers.
class StandInGameWindows : public GameWindows {
 public:
  int ShowMessageBox(const std::string& text) override {
    fakes::StandIn("game-mode windows", "message boxes show nothing");
    boxes.push_back(text);
    return 0;
  }
  void MakeWindow(int id) override {
    fakes::StandIn("game-mode windows", "no window is made");
    windowsMade.push_back(id);
  }
  void ShowWaitWindow(const std::string& text, int) override { waitText = text; }
  void RenderWindows() override {}
  void SetLoadingPercent(int percent) override { loadingPercents.push_back(percent); }
  void PrepareLoadingScreen() override { ++loadingScreens; }
  void ClearLoadedMapWindows() override { ++loadedMapClears; }
  void InvalidateAllWindows() override { ++invalidations; }

  std::vector<std::string> boxes;
  int loadingScreens = 0;
  int loadedMapClears = 0;
  int invalidations = 0;
  std::vector<int> windowsMade;
  std::vector<int> loadingPercents;
  std::string waitText;
};

class StandInPacketHandlers : public MapPacketHandlers {
 public:
  // Success is reported for any packet without reading it, so handled tells how many packets were
  // delivered and nothing about their content.
  bool Handle(const uint8_t*, size_t) override {
    fakes::StandIn("map-server packet handlers", "every packet is taken and does nothing");
    ++handled;
    return true;
  }
  int handled = 0;
};

// The stand-in windows, with no modal box open and no shortcut bar or
// released window to keep.
class GameWindowsStandIn : public StandInGameWindows {
 public:
  bool HasModalBox() const override { return false; }
  void WriteShortCutList() override {}
  void PostReleasedWindow() override {}
};

// The stand-in packet handlers, with nothing to do before a poll's packets
// and no direct routes.
class PacketHandlersStandIn : public StandInPacketHandlers {
 public:
  void BeforePackets() override {}
  PacketRouter* DirectRoutes() override { return nullptr; }
};

// Writes each call of the game mode's frame services into one journal.
class GameModeFrameJournal : public FakeGameFrameServices {
 public:
  void EnterMap(CActorNameCardHolder&) override { calls.push_back("enter"); }
  void PlayMapMusic(const std::string& map) override { calls.push_back("music " + map); }
  void ShowMapNameBanner() override { calls.push_back("banner"); }
  bool CashShopTabsEmpty() override { return tabsEmpty; }
  // The per-frame passes are counted or overwritten in plain fields and not written to calls. That
  // keeps calls empty over an ordinary frame, so a test can compare it whole with the expected
  // entry or exit order.
  void ProcessNameRequests() override { ++nameRequestPasses; }
  void ProcessBackgroundWork(int limit) override { lastWorkLimit = limit; }
  // Reading the flag also lowers it: one musicRestart set by a test gives true once and false on
  // the next frame.
  bool TakeMusicRestart() override { return std::exchange(musicRestart, false); }
  void PlayWave(const std::string& name, float dx, float dz) override {
    waves.push_back({name, dx, dz});
  }
  void UpdateMapAmbience() override { ++ambiencePasses; }
  void StopAllSamples() override { calls.push_back("stop samples"); }
  void LeaveMap() override { calls.push_back("leave"); }

  struct Wave {
    std::string name;
    float dx, dz;
  };
  std::vector<std::string> calls;
  std::vector<Wave> waves;
  bool tabsEmpty = false;
  bool musicRestart = false;
  int nameRequestPasses = 0;
  int ambiencePasses = 0;
  int lastWorkLimit = 0;
};

class GameModeTest : public ::testing::Test {
 protected:
  // The map files have to exist before Enter, because OnInit loads the map by name. The shell's
  // window and mode fakes are reset first so that each test starts from the same state.
  GameModeTest() {
    fakes.shell.mainWindow.Reset();
    fakes.shell.modes.Reset();
    folder.WriteFlatMap("field", 20, 20, {});
  }
  // A mode that no longer has a world is not exited here, which lets a test call OnExit itself.
  // The main window is reset after the mode is destroyed.
  ~GameModeTest() override {
    if (mode && mode->World()) mode->OnExit();
    mode.reset();
    fakes.shell.mainWindow.Reset();
  }
  // The values are matched by position with the context's fields. The services left out stay null
  // until Wired fills them.
  GameModeContext Context() {
    return Wired(GameModeContext{
        WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}},
        link, session, windows, packets, &scheduler});
  }
  // The five services the client hands every game mode: the fixture's own
  // wherever the test did not hand one in.
  GameModeContext Wired(GameModeContext context) {
    // Only null pointers are filled, so a service passed in by the test survives. A service
    // assigned after this call replaces the default instead, as InputTest does with play.
    if (!context.inputFacts) context.inputFacts = &inputFacts;
    if (!context.play) context.play = &neutralPlay;
    if (!context.requests) context.requests = &requestFacts;
    if (!context.frame) context.frame = &frame;
    if (!context.slash) context.slash = &slashServices;
    return context;
  }
  // An earlier mode is replaced without a call to OnExit from here, so a test that enters twice
  // exits the first one itself. The returned reference ends with the next Enter or mode.reset.
  CGameMode& Enter(const char* map = "field.rsw") {
    mode = std::make_unique<CGameMode>(fakes.shell.modeContext, Context(), camera);
    mode->OnInit(map);
    return *mode;
  }

  platform::FakeClock clock;
  // Declared right after the clock whose address it takes and before the rest, so the members
  // built below already run on fake time.
  platform::ScopedClock scopedClock{&clock};
  shelltest::ScopedFakes fakes;
  worldtest::MapFolder folder;
  worldtest::FakeWorldRenderer renderer;
  worldtest::RecordingServices services;
  worldtest::BoxModelBuilder builder;
  ObjectSerials serials;
  FakeLink link;
  FakeSession session;
  GameWindowsStandIn windows;
  PacketHandlersStandIn packets;
  GameModeFrameJournal frame;
  FakeGameInputPorts inputFacts;
  FakeGamePlay neutralPlay;
  FakePlayerRequestFacts requestFacts;
  FakeSlashCommandServices slashServices;
  CTimeScheduler scheduler;
  CameraMemory camera;
  // Declared last and so destroyed first, while the link, session and services its context points
  // to still exist.
  std::unique_ptr<CGameMode> mode;
};

}  // namespace modetest

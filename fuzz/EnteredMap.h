#pragma once
// The composed client's real game mode (its packet router and handler
// groups, windows, world, actors, effects and balloons, the real resource
// manager) in the sample world, on the null render back end, for the client
// targets that feed it the map server's packets.
//
// The map is entered once per process, on a link connected to a server end
// on 127.0.0.1; the sample world's entry stream (the player's status, items,
// skills, guild and friends, as the local server sends them) and a player,
// an NPC, a monster and a pet in sight follow. Each input then starts from
// that entered map: after the input the client is put back through its own
// paths, as a move to a cell of the same map does it (the world's objects
// made again, the map state cleared, the map's windows kept), with the
// windows the input opened closed, the camera set as an entry sets it, the
// play lists of the character emptied as a new character's entry empties
// them, the files the input wrote in the user's folder put back (UserFiles.h),
// and the entry stream and the actors delivered again. An input that moved
// the client off the map (a map change, a return to the login) is followed by
// a whole new entry.
//
// An input's packets arrive in pieces and run either as logic steps with at
// most one drawn frame at the end (MapPackets.cpp) or as drawn frames all
// through (MapFrames.cpp). AddressSanitizer's options of these targets are
// set here too.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "3dlib/null/RenderSystemNull.h"
#include "ClientFuzz.h"
#include "CoverageHold.h"
#include "FramedMutator.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModePorts.h"
#include "mode/router/MapDispatcher.h"
#include "state/ClientState.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "world/view/View.h"

namespace fuzz {

// The actors in sight besides those of the entry stream, around the start cell.
inline std::vector<uint8_t> ActorsInSight() {
  std::vector<uint8_t> bytes;
  for (const std::vector<uint8_t>& packet :
       {StandPacket(150002, 0, 4020, 22, 24, "Mira", 7), StandPacket(110001, 6, 86, 26, 24, "Guide"),
        StandPacket(2000003, 5, 1002, 24, 27, "Poring"), StandPacket(2000004, 7, 1002, 25, 25, "Pet"),
        StandPacket(150005, 0, 7, 23, 22, "Sam", 2)})
    bytes.insert(bytes.end(), packet.begin(), packet.end());
  // One of them speaks (0x008D).
  const std::string line = "Mira : hi";
  std::vector<uint8_t> body(4, 0);
  PutU32(body, 0, 150002);
  body.insert(body.end(), line.begin(), line.end());
  body.push_back(0);
  const std::vector<uint8_t> chat = Packet(0x008D, body);
  bytes.insert(bytes.end(), chat.begin(), chat.end());
  return bytes;
}

// How an input's packets are stepped through: a logic step without drawing
// now and then and, with the option's drawing bit, one drawn frame at the end
// (MapPackets); or a drawn frame each time, the screen in front (MapFrames).
enum class InputFrames { kStepsThenOneFrame, kDrawnFrames };

// The most logic steps (or drawn frames) an input runs; the pieces between
// them only have their packets taken.
constexpr size_t kLogicSteps = 16;
constexpr size_t kDrawnFrames = 64;

class EnteredMap {
 public:
  explicit EnteredMap(InputFrames frames = InputFrames::kStepsThenOneFrame)
      : frames_(frames), prelude_(SessionFile("map/entry.bin")) {
    const std::vector<uint8_t> actors = ActorsInSight();
    prelude_.insert(prelude_.end(), actors.begin(), actors.end());
    // The screen is a full screen: while the program is in the background
    // the game mode's frames (the modal boxes' loops) run without drawing.
    auto* system = dynamic_cast<CRenderSystemNull*>(Get().Render().system.Backend());
    if (!system) std::abort();
    system->SetFullScreen(true);
    // The job tables (the jobs' names, sprite folders and shadows), which the
    // program loads once the login screen's first frame is shown: the map is
    // entered here without the program's start and its login mode, and
    // without them every job's name was empty, no player's, NPC's or
    // monster's sprite loaded, and the actors were drawn as their shadows
    // alone, with no pick box of their drawn size.
    Get().State().LoadJobTables();
    if (Get().State().GetJobName(1002, -1).empty()) {
      std::fprintf(stderr, "fuzz: the job tables name no job; the actors would be drawn as their shadows\n");
      std::abort();
    }
    Enter();
    // One way back before the first input: the windows it leaves are the
    // start of every input (KeepOrCloseWindowsBeyondTheStart), and so are
    // the files of the user's folder.
    ReturnToTheEnteredMap();
    run_.Files().Keep();
  }

  Client& Get() { return run_.Get(); }
  CGameMode& Game() { return *game_; }

  // The routing table of the map server's packets, for the mutator.
  const FramedTable& Table() {
    if (table_.ids.empty()) {
      // The ids the game mode's router takes; without them the mutator
      // would frame nothing but the packets already in an input.
      PacketRouter* router = Get().GameContext().packets.DirectRoutes();
      if (router) table_.ids = router->HandledIds();
      if (table_.ids.empty()) {
        std::fprintf(stderr, "fuzz: the game mode's router lists no packet ids\n");
        std::abort();
      }
      table_.lengths = &lengths_;
      // The player, the prelude's actors and the sample world's.
      table_.values = {2000001, 150001, 150002, 110001, 2000003, 2000004, 150005, 110002, 110003, 110004, 120001};
      // A drawn frame costs about what the rest of an input costs: one
      // mutant in sixteen draws, whatever its parent did. (Drawn frames were
      // a sixth of the time at one in four and a fourteenth at one in eight,
      // which reached about the same edges of the drawing code in a
      // minute's run.)
      table_.rareBits = 0x40;
      table_.rareOdds = 16;
      // The packets that take the client off the map (a map or server
      // change, a return to the login, the disconnect reasons, a failed
      // macro check): the input's packets after them are never read, and
      // the whole new entry that follows cost about ten times a way back
      // (one input in twenty had one, and its entries were a third of all
      // the ways back).
      table_.rareIds = {0x0081, 0x0091, 0x0092, 0x00B3, 0x018B, 0x02D5, 0x0A4B, 0x0A4C, 0x0A5D, 0x0AC7};
    }
    return table_;
  }

  void RunInput(const uint8_t* data, size_t size) {
    const size_t piece = size ? 1 + data[0] % 64 : 1;
    const bool everyFrameDrawn = frames_ == InputFrames::kDrawnFrames;
    const bool drawn = everyFrameDrawn || (size && (data[0] & 0x40));
    const size_t first = size ? 1 : 0;
    const size_t pieces = (size - first + piece - 1) / piece;
    const size_t steps = everyFrameDrawn ? kDrawnFrames : kLogicSteps;
    const size_t stepEvery = std::max<size_t>(1, (pieces + steps - 1) / steps);
    size_t count = 0;
    // An input without its drawing bit runs in the background: a modal box
    // runs the mode's frames until it is answered, and those frames were a
    // tenth of the time when drawn. A drawn input draws them too.
    Get().GetShell().mainWindow.appActive = drawn ? 1 : 0;
    if (drawn) hold_.Run([&] { SettleWindows(); });
    for (size_t at = first; at < size; at += piece) {
      const size_t n = std::min(piece, size - at);
      // The client reads the piece from its receive queue, where it is copied.
      run_.Receive(data + at, n);
      // A piece that completes no packet is read at the next poll, with the
      // pieces after it, as if they had come in one read: the inputs are cut
      // into two hundred pieces on average, and a poll for each, most of them
      // in the middle of a packet, was a quarter of the inputs' time (300
      // inputs of a corpus: 6.3 s, and 4.6 s with the polls left out).
      if (++count % stepEvery == 0 || at + n >= size)
        everyFrameDrawn ? DrawnFrame() : Step();
      else if (run_.WholePacketQueued())
        game_->PollNetwork();
      // The game mode's loop ends with the frame that left the map: the
      // pieces after it never reach that mode (nor is it drawn again).
      if (!game_->loopFlag) break;
    }
    if (game_->loopFlag && drawn && !everyFrameDrawn) DrawnFrame();
    // The way back to the entered map is the same for every input: its edges
    // are not the input's (CoverageHold.h).
    hold_.Run([&] {
      run_.Server().Serve();
      // The files the input wrote go before the map is entered again: a
      // whole new entry reads what the leave saved.
      if (!game_->loopFlag) {
        Leave();
        run_.Files().Restore();
        Enter();
      } else {
        run_.Files().Restore();
        ReturnToTheEnteredMap();
      }
      accepted_ = run_.Server().Accepted();
    });
  }

 private:
  // One step of the game mode without its drawing: the packets, the
  // schedules, the windows' step and one logic step.
  void Step() {
    run_.Clock().Advance(16);
    game_->PollNetwork();
    if (GameModeContext context = Get().GameContext(); context.scheduler) context.scheduler->Run();
    Get().WindowManager().OnProcess();
    game_->RunLogicSteps(1);
  }
  // The shown windows drawn into their surfaces, before a drawn input: its
  // frame then draws again the windows the input changed. The windows the
  // way back changed, and those the inputs since the last drawn one changed,
  // were drawn there too, so the same drawn input drew other windows each time.
  void SettleWindows() {
    for (UIWindow* window : Get().WindowManager().Windows())
      if (window->IsShown()) window->Render(false);
  }
  void DrawnFrame() {
    run_.Clock().Advance(40);
    game_->OnUpdate();
  }

  void Enter() {
    run_.Rewind();
    Client& client = Get();
    Shell& shell = client.GetShell();
    shell.modes.running = 1;
    client.State().SetPlayerStartPos(sampleworld::kStartX, sampleworld::kStartY, 0);
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    if (!game_) std::abort();
    shell.modes.modeType = shell.modes.nextModeType = 1;
    if (layout_.empty()) {
      KeepLayout();
      KeepWindowFlags();
    }
    RestoreLayout();
    RestoreWindowFlags();
    game_->OnInit("sample.rsw");
    shell.modes.currentMode = game_;
    Connect();
    accepted_ = run_.Server().Accepted();
    Deliver(true);
    if (!factsKept_) KeepMapFacts();
  }

  // The current map's facts and the map server's address as the first entry
  // left them.
  void KeepMapFacts() {
    const state::MapRecord& map = Get().State().Map();
    name_ = std::string(map.name.View());
    key_ = map.key;
    std::copy(std::begin(map.values), std::end(map.values), std::begin(values_));
    std::copy(std::begin(map.moveValues), std::end(map.moveValues), std::begin(moveValues_));
    mapServer_ = Get().Login().mapServer;
    factsKept_ = true;
  }
  void RestoreMapFacts() {
    state::MapRecord& map = Get().State().Map();
    map.name.Set(name_);
    map.key = key_;
    std::copy(std::begin(values_), std::end(values_), std::begin(map.values));
    std::copy(std::begin(moveValues_), std::end(moveValues_), std::begin(map.moveValues));
    Get().Login().mapServer = mapServer_;
  }

  void Leave() {
    Shell& shell = Get().GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    game_->OnExit();
    mode_.reset();
    game_ = nullptr;
    run_.CloseConnection();
  }

  void Connect() {
    GameModeContext context = Get().GameContext();
    ServerAddress address;
    address.SetAddress("127.0.0.1");
    address.port = run_.Server().Port();
    context.link.Connect(address);
    run_.Server().Serve();
  }

  // The entry stream and the actors in sight, and one step, into a chat
  // history as empty as at the first entry: the lines of the inputs before
  // stayed in it, and once it held its most lines a line of the entry stream
  // wrapped half the history again (an input then started from another
  // state, and the wrapping was a thirtieth of all the time).
  void Deliver(bool wholeEntry) {
    if (auto* chat = dynamic_cast<UINewChatWnd*>(Get().WindowManager().GetWindow(WindowId::Chat)))
      for (UIChatHisBox* box : chat->HistoryBoxes()) box->ClearAll();
    run_.Receive(prelude_.data(), prelude_.size());
    Step();
    KeepOrCloseWindowsBeyondTheStart(wholeEntry);
    entered_ = TopWindows();
  }

  // The top-level windows the first way back left (by id and kind; it runs
  // before the first input) are the start of every input: after each way back
  // and each whole new entry the windows beyond them close. Before, the
  // windows left at the end of a way back became the start of the next one:
  // the fixed windows an input opened (the map change keeps them) piled up,
  // up to five times the windows of the start. (The first entry is no
  // measure: the way back makes some windows again that the entry's first
  // frame had not made.) The kind tells apart the windows without an id (the
  // actors' gauges and titles, the quest display): counted by id alone, an
  // input that left one more of them closed the quest display or the
  // player's gauge of the next input's start.
  using WindowKind = std::pair<int, std::type_index>;
  static WindowKind KindOf(UIWindow* window) { return {window->GetId(), std::type_index(typeid(*window))}; }
  void KeepOrCloseWindowsBeyondTheStart(bool wholeEntry) {
    UIWindowMgr& windows = Get().WindowManager();
    // The windows the mode's end posted for deletion go first.
    if (wholeEntry) windows.ProcessInput(Get().GetShell().mouse);
    if (startKinds_.empty()) {
      if (wholeEntry) return;
      for (UIWindow* window : windows.Windows()) startKinds_.push_back(KindOf(window));
      std::sort(startKinds_.begin(), startKinds_.end());
      return;
    }
    std::vector<WindowKind> allowed = startKinds_;
    bool closed = false;
    for (UIWindow* window : windows.Windows()) {
      const auto it = std::lower_bound(allowed.begin(), allowed.end(), KindOf(window));
      if (it != allowed.end() && *it == KindOf(window)) {
        allowed.erase(it);
      } else {
        windows.PostDeleteWindow(window);
        closed = true;
      }
    }
    if (closed) windows.ProcessInput(Get().GetShell().mouse);
  }

  // The layout values that say whether a window is shown, as they were
  // before the map was first entered: a window the input opened sets its
  // "SHOW", and every map entry after it would open the window again.
  void KeepLayout() {
    const UIWindowMgr& windows = Get().WindowManager();
    for (const LayoutValueSpec& spec : LayoutValueOrder())
      if (spec.field.ends_with("SHOW")) layout_.emplace_back(spec.field, windows.GetLayoutValue(spec.field));
  }
  void RestoreLayout() {
    UIWindowMgr& windows = Get().WindowManager();
    for (const auto& [field, value] : layout_)
      if (windows.GetLayoutValue(field) != value) windows.SetLayoutValue(field, value);
  }

  // The manager's flags of the windows that a map entry opens again (the
  // memorial dungeon, booking and store search windows were opened, the
  // macro reporter is on) and the windows the last map change left to open
  // again, as at the first entry: set by an input, the map's windows and
  // the basic information window made them again at every way back after
  // it, and they were closed again as windows beyond the start.
  struct WindowFlags {
    uint8_t memorialDungeonOpen = 0, bookingWindowOpen = 0, storeSearchOpen = 0, navigationFlag = 0;
    int16_t macroReporterFlag = 0;
  };
  void KeepWindowFlags() {
    const UIWindowMgr& windows = Get().WindowManager();
    flags_ = {windows.memorialDungeonOpen, uint8_t(Get().State().Booking().ownWindowOpen), windows.storeSearchOpen,
              windows.navigationFlag, windows.macroReporterFlag};
  }
  void RestoreWindowFlags() {
    UIWindowMgr& windows = Get().WindowManager();
    windows.memorialDungeonOpen = flags_.memorialDungeonOpen;
    Get().State().Booking().ownWindowOpen = flags_.bookingWindowOpen;
    windows.storeSearchOpen = flags_.storeSearchOpen;
    windows.navigationFlag = flags_.navigationFlag;
    windows.macroReporterFlag = flags_.macroReporterFlag;
    windows.ClearReopenIds();
  }

  // The serials of the top-level windows, sorted.
  std::vector<uint32_t> TopWindows() {
    std::vector<uint32_t> serials;
    for (UIWindow* window : Get().WindowManager().Windows()) serials.push_back(window->GetSerial());
    std::sort(serials.begin(), serials.end());
    return serials;
  }

  // Back to the entered map through the client's own paths: the windows the
  // input opened close as a closed window goes (posted, then swept by the
  // windows' input step), the world's objects are made again and the map
  // state is cleared as a move on the same map does it (which makes again the
  // map's windows the input closed), the character's play lists are emptied;
  // then the entry stream.
  void ReturnToTheEnteredMap() {
    run_.Rewind();
    Client& client = Get();
    // A server change the input's packets asked for connected the link
    // anew, holding its sends until the new server answers: the link is
    // connected again as at the entry, and the map and the map server the
    // change named are forgotten.
    if (run_.Server().Accepted() != accepted_) {
      run_.CloseConnection();
      Connect();
    }
    RestoreMapFacts();
    client.Network().Connection().ResetQueues();
    UIWindowMgr& windows = client.WindowManager();
    windows.SetModalResult(0);
    for (UIWindow* window : windows.Windows())
      if (!std::binary_search(entered_.begin(), entered_.end(), window->GetSerial())) windows.PostDeleteWindow(window);
    CClientState& state = client.State();
    state.ClearCharacterLists();
    state.ClearInventoryAndEquipment();
    state.ClearHomunInfo();
    state.ClearMercInfo();
    state.ClearFriends();
    state.ResetStoreSearch();
    client.Session().ResetPerServerState();
    client.State().SetPlayerStartPos(sampleworld::kStartX, sampleworld::kStartY, 0);
    RestoreLayout();
    RestoreWindowFlags();
    game_->ClearHeldObject();
    game_->ResetWorldObjects();
    // The windows posted for deletion (the input's and the old actors') are
    // swept before the map's windows are made again: a window of an id still
    // there is not made anew, and would then be swept.
    windows.ProcessInput(client.GetShell().mouse);
    // The camera as a map entry sets it: left where the input had turned
    // and zoomed it, the next input's frames eased it on from there.
    if (CView* view = game_->View()) view->ResetCamera();
    game_->SetupCamera();
    game_->InitMapState();
    Deliver(false);
  }

  InputFrames frames_;
  FuzzClient run_;
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  std::vector<uint8_t> prelude_;
  std::vector<uint32_t> entered_;  // the top-level windows once the map was entered
  std::vector<WindowKind> startKinds_;  // the top-level windows the first way back left, sorted
  std::vector<std::pair<std::string, int32_t>> layout_;  // the "SHOW" layout values before the first entry
  WindowFlags flags_;                                     // the manager's window flags before the first entry
  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  FramedTable table_;
  CoverageHold hold_;
  size_t accepted_ = 0;  // the server end's connections when the input began
  bool factsKept_ = false;
  std::string name_;
  int32_t key_ = 0;
  int32_t values_[4] = {};
  int32_t moveValues_[2] = {};
  ServerAddress mapServer_;
};

}  // namespace fuzz

// AddressSanitizer records a call stack with every allocation and every free
// (30 frames unless told): an input makes and frees some thousands of blocks,
// and the stacks were a twentieth of its time. Five frames still name the
// function that made or freed a block and its callers; a use after free is
// found all the same. Its allocator also gives the free pages of its size
// classes back to the system every five seconds, and every input then faults
// them in again as it makes its windows and actors: kept, an input took about
// a tenth less time (the quarantine, which finds the uses after free, keeps
// its size). ASAN_OPTIONS set in the environment still win.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=5:allocator_release_to_os_interval_ms=-1";
}

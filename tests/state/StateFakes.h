/*
 * Replaces the services the client state reaches with fakes that record what the state asks of
 * them, so a test can check the calls afterwards. The fixture owns the fakes, gathers pointers to
 * them in Fakes and builds the client state from that bundle. A test first sets the fakes' public
 * fields, such as the open windows or the game mode, then works on the state through cs and reads
 * the recorded lists and counters. When a fake is exchanged, the bundle has to be built and handed
 * over again, because it holds plain pointers taken at the time of the call.
 */
#pragma once
// Recording fakes of the services the client state reaches (window manager,
// game mode and world, schedules, replay, connection, managers) and a fixture
// that installs them for one test.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "network/PacketLengthTable.h"
#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "state/StateNotify.h"
#include "fakes/script/ScriptHostFakes.h"
#include "fakes/state/StateNotifyFakes.h"
#include "fakes/state/FakeClientState.h"

namespace statetest {

using state::StateWindow;

// Keeps the message as its number and only the first of its three arguments; a check on the other
// two would need new fields.
struct WindowCall {
  StateWindow window;
  int message;
  intptr_t a;
  bool operator==(const WindowCall&) const = default;
};

struct ChatCall {
  int type;
  std::string text;
  uint32_t colour;
  int filter;
};

class RecordingWindows : public state::FakeStateWindows {
 public:
  // Records the message by its number.
  bool SendToWindow(StateWindow window, WindowMsg message, intptr_t a, intptr_t, intptr_t) override {
    // A closed window gets no message and answers false, so a test can take a window out of the
    // open set to see how the state copes without it.
    if (!open.count(window)) return false;
    sent.push_back({window, MsgNumber(message), a});
    return true;
  }
  void RefreshAndInvalidate(StateWindow window) override {
    if (open.count(window)) invalidated.push_back(window);
  }
  void SendRefreshToInfoWnds() override { ++infoRefreshes; }
  void RefreshEquipSwapPanel() override { ++swapPanelRefreshes; }
  void RefreshWindows() override { ++refreshPasses; }
  // Recorded whether or not a chat window is open, unlike the window messages.
  void SendMsg(int type, std::string_view text, uint32_t colour, int filter) override {
    chat.push_back({type, std::string(text), colour, filter});
  }
  void RebuildMiniPartyWindows() override { ++miniPartyRebuilds; }

  // Walks the window values from 0 up to NewChat, so a window added after NewChat would stay
  // closed here and its messages would not be recorded.
  void OpenAll() {
    for (int w = 0; w <= static_cast<int>(StateWindow::NewChat); ++w) open.insert(static_cast<StateWindow>(w));
  }
  // Drops what was recorded during a test's setup but leaves the set of open windows as it is.
  void Clear() {
    sent.clear();
    invalidated.clear();
    chat.clear();
    infoRefreshes = refreshPasses = miniPartyRebuilds = swapPanelRefreshes = 0;
  }

  std::set<StateWindow> open;
  std::vector<WindowCall> sent;
  std::vector<StateWindow> invalidated;
  std::vector<ChatCall> chat;
  int infoRefreshes = 0;
  int refreshPasses = 0;
  int swapPanelRefreshes = 0;
  int miniPartyRebuilds = 0;
};

class FakeActor : public state::FakeStateActor {
 public:
  bool HasEffect(int effectId) override { return effects.count(effectId) != 0; }
  // The launch is logged and the effect then counts as present. A second launch of the same id
  // adds to the list but not to the set.
  void LaunchEffect(int effectId) override {
    launched.push_back(effectId);
    effects.insert(effectId);
  }
  // Only records: a message that ends an effect does not take it out of the effects.
  void SendMsg(ActorMsg message, intptr_t a, intptr_t b) override { messages.push_back({message, a, b}); }

  std::set<int> effects;
  std::vector<int> launched;
  struct Message {
    ActorMsg message;
    intptr_t a, b;
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> messages;
};

class FakeGame : public state::FakeStateGame {
 public:
  bool IsGameModeRunning() override { return gameMode; }
  // Keeps the first two of the four arguments.
  void SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t, intptr_t) override {
    modeMessages.push_back({message, a, b});
  }
  void RefreshStatusDisplays() override { ++statusRefreshes; }
  bool HasStatusIcon(int id) override { return icons.count(id) != 0; }
  // Counts each call, even for an icon already shown, so a test can detect needless adds.
  void AddStatusIcon(int id) override {
    icons.insert(id);
    ++iconAdds;
  }
  void RemoveStatusIcon(int id) override { icons.erase(id); }
  void RedrawStatusIcons() override { ++iconRedraws; }
  bool IsWorldLoaded() override { return worldLoaded; }
  // An unknown account gives null. The actor stays owned by the map, and the answer does not
  // depend on worldLoaded.
  state::StateActor* GetActorOrPlayer(uint32_t accountId) override {
    auto it = actors.find(accountId);
    return it == actors.end() ? nullptr : it->second.get();
  }
  // Adding the same account again replaces its actor and leaves the earlier reference dangling.
  // References to other actors stay valid, as each is held by its own pointer.
  FakeActor& AddActor(uint32_t accountId) {
    auto& slot = actors[accountId];
    slot = std::make_unique<FakeActor>();
    return *slot;
  }

  bool gameMode = false;
  bool worldLoaded = false;
  struct ModeMessage {
    int message;
    intptr_t a, b;
    bool operator==(const ModeMessage&) const = default;
  };
  std::vector<ModeMessage> modeMessages;
  int statusRefreshes = 0;
  std::set<int> icons;
  int iconAdds = 0;
  int iconRedraws = 0;
  std::map<uint32_t, std::unique_ptr<FakeActor>> actors;
};

class FakeSchedules : public state::FakeStateSchedules {
 public:
  uint32_t NowSeconds() override { return now; }
  bool IsScheduleRunning(int id) override { return running.count(id) != 0; }
  // Copies kRankingRecordSize bytes, so the record must be at least that long and the caller may
  // reuse its buffer afterwards. The ids count up from 7: the first start returns 7, the next 8.
  int StartRankingSchedule(uint32_t nowSeconds, const uint8_t* record) override {
    int id = nextId++;
    running.insert(id);
    starts.push_back({nowSeconds, std::vector<uint8_t>(record, record + kRankingRecordSize)});
    return id;
  }
  // Logged even when the id is not running.
  void StopSchedule(int id) override {
    running.erase(id);
    stopped.push_back(id);
  }

  // Time stands still at this value until a test changes it.
  uint32_t now = 1000;
  int nextId = 7;
  std::set<int> running;
  struct Start {
    uint32_t time;
    std::vector<uint8_t> record;
  };
  std::vector<Start> starts;
  std::vector<int> stopped;
};

class FakeReplay : public state::FakeStateReplay {
 public:
  bool IsPlayingBack() override { return playingBack; }
  bool StorageFlag() override { return storageFlag; }
  bool playingBack = false;
  // Starts true, unlike playingBack, so a test of the other case has to clear it.
  bool storageFlag = true;
};

class RecordingNetwork : public state::FakeStateNetwork {
 public:
  // Copies the bytes, as the buffer belongs to the caller and may be gone when the test looks at
  // it. Sending succeeds every time.
  bool Send(uint8_t* packet, size_t length) override {
    packets.emplace_back(packet, packet + length);
    return true;
  }
  int PacketLength(uint16_t id) const override { return lengths.SendLength(id); }
  std::vector<std::vector<uint8_t>> packets;
  // The built-in lengths, so the state builds its packets with the sizes of the program's own
  // table.
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
};

class FakeManagers : public state::FakeStateManagers {
 public:
  // The call is logged before the result is decided, so a manager listed in failCreate still
  // appears in the calls.
  bool Create(state::StateManager manager) override {
    calls.push_back("create " + Name(manager));
    return !failCreate.count(manager);
  }
  void Destroy(state::StateManager manager) override { calls.push_back("destroy " + Name(manager)); }
  bool Load(state::StateManager manager) override {
    calls.push_back("load " + Name(manager));
    return !failLoad.count(manager);
  }
  // Goes into the same list as the manager calls, so a test can check the order between them.
  void SetEmbedFontServiceUrl(std::string_view url) override { calls.push_back("font url " + std::string(url)); }
  void AddEmbedFont(std::string_view name) override { calls.push_back("font " + std::string(name)); }

  static std::string Name(state::StateManager manager) {
    // Indexed by the value of StateManager, so the names must keep the order of that enum, and a
    // new manager needs its name at the matching place.
    static const char* const names[] = {"ItemInfo",        "UserHotkey",      "BarterMarket", "ExpandedBarterMarket",
                                        "PetEvolution",    "Achievement",     "PrivateAirplane",
                                        "CheckAttendance", "MapInfo",         "TipBox",       "EmbedFont"};
    return names[static_cast<int>(manager)];
  }

  std::set<state::StateManager> failCreate;
  std::set<state::StateManager> failLoad;
  std::vector<std::string> calls;
};

// The language of the client state's message texts (the home service unless set).
class StateLanguage : public script::FakeLanguageServices {
 public:
  int ServiceType() override { return serviceType; }
  int serviceType = 0;
};

// Hands every fake to the client state under test.
class StateTest : public ::testing::Test {
 protected:
  StateTest() {
    // Opened before the state is built, so messages sent during its construction are recorded too.
    windows.OpenAll();
    cs = std::make_unique<FakeClientState>(Fakes());
  }
  // Ends the state while the fakes it points to are still alive.
  ~StateTest() override { cs.reset(); }

  // The fakes, for a further client state of the test.
  state::StateServices Fakes() {
    // The initialisers follow the field order of StateServices. The start-up pointer is still null
    // when this constructor runs, so a derived fixture sets it and then calls SetServices.
    state::StateServices services{&windows, &game, &schedules, &replay, &network, &managers, startupFake};
    services.language = languageFake ? languageFake : &language;
    services.queries = queriesFake;
    return services;
  }
  // Hands the client state under test other language services (null: the fixture's own).
  void UseLanguage(script::LanguageServices* language) {
    // Remembered, so later bundles made with Fakes carry the same language.
    languageFake = language;
    cs->SetServices(Fakes());
  }
  // Hands the state under test (and those made with Fakes) a fake of what the
  // queries read.
  void UseQueries(state::QueryServices& fake) {
    queriesFake = &fake;
    cs->SetServices(Fakes());
  }

  platform::RecordingMessageBoxSink boxes;
  StateLanguage language;
  RecordingWindows windows;
  FakeGame game;
  FakeSchedules schedules;
  FakeReplay replay;
  RecordingNetwork network;
  FakeManagers managers;
  // The start-up services' fake of a derived fixture (none: the default).
  state::StartupServices* startupFake = nullptr;
  // The language services of the client state under test (none: the fixture's own).
  script::LanguageServices* languageFake = nullptr;
  state::QueryServices* queriesFake = nullptr;
  // Declared last, so it would also be destroyed before the fakes above.
  std::unique_ptr<FakeClientState> cs;
};

// An item record with an index, an id text and a count.
inline ITEM_INSTANCE Item(int32_t index, const char* idText, int32_t count) {
  // The id is text, as in the client's item records, so "501" is passed rather than a number.
  ITEM_INSTANCE item;
  item.index = index;
  item.itemIdText = idText;
  item.count = count;
  item.identified = 1;
  return item;
}

}  // namespace statetest

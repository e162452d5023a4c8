/*
 * Lets a test drive a CLoginMode without real windows, settings or replay files: fakes take their
 * place and keep what the mode asks of them in public lists. A test first fills in settings, run
 * values and queued box answers, then calls Make, which already enters the initial state. After
 * that it sends packets, mode messages or state changes and reads the lists. The mode works on the
 * fixture's own connection, run values and client state, so a test can also change these between
 * two calls.
 */
#pragma once
// A login mode over recording fakes of its ports and a real connection.
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/ShellFakes.h"
#include "mode/login/LoginMode.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "fakes/mode/login/LoginPortsFakes.h"
#include "fakes/state/FakeClientState.h"

namespace logintest {

class FakeWindows : public FakeLoginWindows {
 public:
  std::vector<int> made;
  std::map<int, bool> open;
  std::vector<std::tuple<int, int, intptr_t>> messages;  // id, message, first argument
  std::vector<std::pair<std::string, int>> boxes;         // text, style
  std::vector<bool> boxAppends;                           // whether an open box takes the text
  std::deque<int> answers;                                // next box answers (default 179)
  std::map<int, std::vector<std::string>> lines;
  std::string wallpaper;
  bool boxOpen = false;

  bool MakeWindow(int id) override {
    made.push_back(id);
    open[id] = true;
    return true;
  }
  // The count is tested first because operator[] on the map would insert an entry for an id that
  // was never made. A deleted window keeps its entry with the value false.
  bool HasWindow(int id) override { return open.count(id) && open[id]; }
  void DeleteWindow(int id) override { open[id] = false; }
  intptr_t SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t) override {
    messages.emplace_back(id, MsgNumber(message), a);
    // The argument is a pointer to the caller's text, so the text is copied during the call; a
    // later check must not depend on that buffer still existing. A null pointer adds no entry.
    if (MsgNumber(message) == 26 && a) dialogTexts.emplace_back(reinterpret_cast<const char*>(a), b);
    // Here the text is the second argument and the id the first, the other way round from message
    // 26.
    if (MsgNumber(message) == 85 && b) buttons.emplace_back(a, reinterpret_cast<const char*>(b));
    return 0;
  }
  std::vector<std::pair<std::string, intptr_t>> dialogTexts;  // window message 26: text, second argument
  std::vector<std::pair<intptr_t, std::string>> buttons;      // window message 85: id, art name
  void PlaceWindow(int id, int width, int height, int x, int y) override { placed.push_back({id, width, height, x, y}); }
  std::vector<std::array<int, 5>> placed;
  void MoveToMouse(int id) override { movedToMouse.push_back(id); }
  std::vector<int> movedToMouse;
  void RemoveAllWindows() override { open.clear(); }
  void InvalidateAllWindows() override { ++invalidations; }
  bool IsMessageBoxOpen() override { return boxOpen; }
  int ShowMessageBox(const std::string& text, int style, bool appendWhenBusy = false) override {
    boxes.emplace_back(text, style);
    boxAppends.push_back(appendWhenBusy);
    // With no queued answer a box of style 2 gives 183 and the other styles give 179. Queued
    // answers are used up one per box, in order, so a test that expects two boxes has to queue
    // two.
    if (answers.empty()) return style == 2 ? 183 : 179;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  int ShowCaptionedBox(const std::string& text, int style, const std::string& caption, uint8_t start) override {
    captions.emplace_back(caption, start);
    // Goes through the plain box, so a captioned box also adds to boxes and boxAppends (as false)
    // and uses up one queued answer.
    return ShowMessageBox(text, style);
  }
  std::vector<std::pair<std::string, int>> captions;  // captioned boxes: caption, start flag
  void SetWallpaper(const std::string& name) override {
    wallpaper = name;
    ++wallpaperSets;
  }
  int wallpaperSets = 0;
  int invalidations = 0;
  std::map<int, std::string> texts;  // message texts a test gives (others "m<number>")
  std::string MsgText(int number) override {
    if (auto it = texts.find(number); it != texts.end()) return it->second;
    // These three carry a %s, so that a text formatted into the message has a place to appear:
    // number 449 gives "m449[%s]", while 940 gives just "m940".
    if (number == 449 || number == 809 || number == 1213) return "m" + std::to_string(number) + "[%s]";
    return "m" + std::to_string(number);
  }
  void AddListLine(int id, const std::string& text) override { lines[id].push_back(text); }
  void AddListToolTip(int id, const std::string& text) override { tips[id].push_back(text); }
  std::map<int, std::vector<std::string>> tips;
};

// Records what the login mode asks of the rest of the client.
class FakeServices : public FakeLoginServices {
 public:
  std::vector<std::string> calls;  // "reset account", "reset character", "load ...", "page ...", "shutdown ...", "locale ..."
  std::vector<std::string> pingLog;
  bool pingLogOn = false;
  void ResetAccountData() override { calls.push_back("reset account"); }
  void ResetCharacterData() override { calls.push_back("reset character"); }
  void LoadUserData(const std::string& server, uint32_t account, uint32_t character) override {
    calls.push_back("load " + server + " " + std::to_string(account) + " " + std::to_string(character));
  }
  void OpenWebPage(const std::string& address) override { calls.push_back("page " + address); }
  void SchedulePartialShutdown(int32_t value, int32_t end) override {
    calls.push_back("shutdown " + std::to_string(value) + " " + std::to_string(end));
  }
  void SetLocale(bool rightToLeft, int code, const std::string& folder) override {
    calls.push_back("locale " + std::to_string(rightToLeft) + " " + std::to_string(code) + " " + folder);
  }
  bool PingLogOn() override { return pingLogOn; }
  void AppendPingLog(const std::string& text) override { pingLog.push_back(text); }
  // The lifecycle's calls go to their own list: "stop music", "music <name>",
  // "guild", "distortion", "release", "display <a> <b>".
  std::vector<std::string> life;
  int32_t volume = 127;
  void StopMusic() override { life.push_back("stop music"); }
  void PlayMusic(const std::string& name) override { life.push_back("music " + name); }
  int32_t MusicVolume() override { return volume; }
  void ResetGuildRecord() override { life.push_back("guild"); }
  void EndScreenDistortion() override { life.push_back("distortion"); }
  void ReleaseOnExit() override { life.push_back("release"); }
  void SetShellDisplayFlags(int32_t a, int32_t b) override {
    life.push_back("display " + std::to_string(a) + " " + std::to_string(b));
  }
};

// A replay file list with one recorded file.
class FakeReplay : public LoginReplay {
 public:
  ReplayStartHeader header;
  bool restored = false;
  std::vector<int> states;
  void SetReplayState(int state) override { states.push_back(state); }
  std::vector<std::string> ScanFiles() override { return {"one.rrf"}; }
  // A header without a map name plays the part of a file that can't be opened, so a default
  // FakeReplay refuses until the test fills the header in.
  bool OpenSelected() override { return !header.mapName.empty(); }
  ReplayStartHeader RecordedHeader() override { return header; }
  void RestoreRecordedState() override { restored = true; }
};

class FakeConfig : public FakeLoginConfig {
 public:
  // Settings() returns a copy of this, so a change made here is seen from the next call on, not in
  // copies taken earlier.
  LoginSettings settings;
  std::vector<AccountListEntry> connections;
  LoginSettings Settings() override { return settings; }
  std::vector<AccountListEntry> Connections() override { return connections; }
  std::vector<int> selected;
  std::vector<AccountListEntry> SubConnections(int) override { return {}; }
  void SelectConnection(int connection, int) override { selected.push_back(connection); }
  std::string agreement = "the terms";
  std::string AgreementText() override { return agreement; }
};

struct LoginFixture {
  LoginFixture() : scopedClock(&clock) {
    config.settings.address = "127.0.0.1";
    config.settings.languageType = 1;
    config.settings.serverType = 0;
    config.settings.clientVersion = 20;
    fakes.shell.modes.Reset();
  }
  ~LoginFixture() { connection.Disconnect(); }

  // OnInit runs in here, so the lists already hold whatever entering the initial state caused. A
  // test that looks only at a later step clears them after this call. Without replayFiles the mode
  // gets the NoLoginReplay member.
  CLoginMode& Make(int initialState = 3, LoginReplay* replayFiles = nullptr) {
    run.initialState = initialState;
    mode = std::make_unique<CLoginMode>(LoginModeContext{fakes.shell.modeContext, connection, nullptr, windows, config,
                                                         replayFiles ? *replayFiles : replay, state,
                                                         &services},
                                        run);
    mode->OnInit("login.rsw");
    return *mode;
  }
  // Runs passes of the run loop until the predicate holds (at most n passes).
  template <class F>
  bool RunUntil(F done, int n = 2000) {
    for (int i = 0; i < n; ++i) {
      if (done()) return true;
      mode->Step();
    }
    // The last pass may be the one that fulfils the predicate: with n = 1 it is tested, one step
    // runs, and it is tested again here.
    return done();
  }

  // Stands before scopedClock because that member takes its address; members are built in this
  // order and destroyed in the reverse one.
  platform::FakeClock clock;
  platform::ScopedClock scopedClock;
  shelltest::ScopedFakes fakes;
  CTovConnection connection;
  FakeWindows windows;
  FakeConfig config;
  NoLoginReplay replay;
  FakeServices services;
  LoginRunState run;
  FakeClientState state;
  // Stands last so that it is destroyed first, while the connection, fakes and states it was built
  // over still exist.
  std::unique_ptr<CLoginMode> mode;
};

}  // namespace logintest

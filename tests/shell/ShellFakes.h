#pragma once
// Recording fakes of the shell's ports: the services of the other subsystems
// and the render system, gathered in an environment with a shell over it.
// Every call is appended to one log, so tests can check orders; any call can
// be made to fail.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/CrashHandler.h"
#include "platform/SettingsStore.h"
#include "shell/Environment.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "shell/RenderSeam.h"
#include "shell/Shell.h"
#include "fakes/shell/StandIns.h"

namespace shelltest {

// An ordered list of text entries. Comparing the IndexOf of two entries shows which came first;
// entries are matched whole, arguments included, and a repeated entry is found at its first place
// only.
class CallLog {
 public:
  void Add(std::string entry) { entries_.push_back(std::move(entry)); }
  const std::vector<std::string>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  // Index of the first entry equal to text, or -1.
  int IndexOf(const std::string& text) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i] == text) return static_cast<int>(i);
    return -1;
  }
  bool Has(const std::string& text) const { return IndexOf(text) >= 0; }
  // Adds up the comparisons, each true counting as 1.
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& e : entries_) n += e == text;
    return n;
  }

 private:
  std::vector<std::string> entries_;
};

// One object serving every port of the shell but the render system.
class FakeServices : public GameFiles,
                     public ResourceStore,
                     public DataTables,
                     public CrashReport,
                     public ClientStateAccess,
                     public ReplayControl,
                     public SoundControl,
                     public NetworkControl,
                     public WindowSystem,
                     public WebServices,
                     public NavigationSettings,
                     public ManagerChain {
 public:
  // Keeps the pointer without owning the log, so the log must outlive this object.
  explicit FakeServices(CallLog* log) : log_(log) {}

  // Files of the game folder and archives, by name as the caller asks.
  std::map<std::string, std::string> files;
  // The names for which ResourceExists answers true; nothing is loaded from them.
  std::set<std::string> resources;
  // Calls that fail ("CreateSoundMgr", "InitWinsock", "InstallCrashReport",
  // "Create:CEffectMgr", "Load:TownInfoInit" ...).
  std::set<std::string> failing;
  // The 320 and 240 match the starting size of FakeRenderSeam; a test that changes one may need to
  // change the other.
  WindowSettings windowSettings{false, 320, 240, 0, 0, false};
  // An option missing here gives the default the caller passed in.
  std::map<std::string, int> options;
  // Falls by one with each ProcessAsyncResponses call while drainRequests is set. When that is off
  // the count stays, as if no answer ever came.
  int pendingRequests = 0;
  bool drainRequests = true;  // ProcessAsyncResponses completes one request
  bool keyTaken = false;
  bool passOn = true;
  int focusEditAnswer = -1;
  bool videoOpen = false;
  bool webBrowserWindow = false;
  bool webBrowserShown = false;
  std::vector<std::string> lastCandidatePage;
  int lastCandidateRecord[4] = {};

  void RunStartupArchiveUpdate() override { Log("RunStartupArchiveUpdate"); }
  // The entry carries the argument, so to make one archive fail the set needs the whole text, such
  // as "AddPak:data.ozm".
  bool AddPak(const std::string& name) override { return Log("AddPak:" + name); }
  // A name missing from the map gives nullopt, while an empty file gives an empty string, so the
  // two stay distinct. No entry is logged.
  std::optional<std::string> ReadGameFile(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  // Program files share the map with the game files, so one entry serves both calls.
  std::optional<std::string> ReadProgramFile(const std::string& name) override { return ReadGameFile(name); }
  bool GameFileExists(const std::string& name) override { return files.count(name) != 0; }
  void SetReadFolderFirst(bool on) override { Log(on ? "ReadFolderFirst:1" : "ReadFolderFirst:0"); }
  bool ResourceExists(const std::string& name) override { return resources.count(name) != 0; }
  void LoadResNameTable(const std::string& name) override { Log("LoadResNameTable:" + name); }
  void UnloadAllResources() override { Log("UnloadAllResources"); }
  void LoadGuildFlagModel(const std::string& name, int kind, int slot) override {
    Log("LoadGuildFlagModel:" + name + ":" + std::to_string(kind) + ":" + std::to_string(slot));
  }
  // Handed on to tables_, which was given this object as its game files.
  std::vector<std::string> LoadTextTable(const std::string& name) override { return tables_.LoadTextTable(name); }
  void AddWeather(const std::string& a, const std::string& b) override { Log("AddWeather:" + a + ":" + b); }
  bool InstallCrashReport() override { return Log("InstallCrashReport"); }
  void RemoveCrashReport() override { Log("RemoveCrashReport"); }
  // The crash report's notes as the modes write them.
  platform::CrashNotes* Notes() override { return &crashNotes; }
  // Notes hands out its address, so whatever the modes write can be read here afterwards.
  platform::CrashNotes crashNotes;
  void SetInstantVar(int number, int64_t value) override {
    Log("SetInstantVar:" + std::to_string(number) + ":" + std::to_string(value));
  }
  void ResetRunState() override { Log("ResetRunState"); }
  void InitClientState() override { Log("InitClientState"); }
  void InitAfterFirstFrame() override { Log("InitAfterFirstFrame"); }
  void SaveOptions() override { Log("SaveOptions"); }
  void SendPendingRequest() override { Log("SendPendingRequest"); }
  // Answers from options without a log entry.
  int GetOptionValue(const std::string& name, int defaultValue) override {
    auto it = options.find(name);
    return it == options.end() ? defaultValue : it->second;
  }
  WindowSettings GetWindowSettings() override { return windowSettings; }
  void SetReplayState(int state) override { Log("SetReplayState:" + std::to_string(state)); }
  bool CreateSoundMgr() override { return Log("CreateSoundMgr"); }
  void DestroySoundMgr() override { Log("DestroySoundMgr"); }
  void FadeInBgm() override { Log("FadeInBgm"); }
  void FadeOutBgm() override { Log("FadeOutBgm"); }
  bool InitWinsock() override { return Log("InitWinsock"); }
  void DisconnectConnection() override { Log("DisconnectConnection"); }
  void ShutdownWinsock() override { Log("ShutdownWinsock"); }
  int ProcessInput(const CMouse&) override {
    Log("ProcessInput");
    return 0;
  }
  void OnProcess() override { Log("OnProcess"); }
  void RenderWallpaper() override { Log("RenderWallpaper"); }
  void DrawGameGradeNotice(const CMouse&) override { Log("DrawGameGradeNotice"); }
  void DrawLoginFooterText() override { Log("DrawLoginFooterText"); }
  void RenderWindows() override { Log("RenderWindows"); }
  void SetScreenSize(int w, int h) override { Log("SetScreenSize:" + std::to_string(w) + "x" + std::to_string(h)); }
  void ReadWindowLayout() override { Log("ReadWindowLayout"); }
  void WriteWindowLayout() override { Log("WriteWindowLayout"); }
  void RemoveAllWindows() override { Log("RemoveAllWindows"); }
  void DeleteHeldObject() override { Log("DeleteHeldObject"); }
  void LoadSkins() override { Log("LoadSkins"); }
  // Key 13 on its first press is logged as "OnKeyInput:13:1", and a repeat as "OnKeyInput:13:0".
  // The return value is keyTaken, whatever the key.
  bool OnKeyInput(uint32_t key, intptr_t, bool firstPress) override {
    Log("OnKeyInput:" + std::to_string(key) + ":" + (firstPress ? "1" : "0"));
    return keyTaken;
  }
  bool KeyPassOn() override { return passOn; }
  void ResetChatInput() override { Log("ResetChatInput"); }
  bool IsVideoWindowOpen() override { return videoOpen; }
  void SendVideoWindowKey(uint32_t key) override { Log("VideoKey:" + std::to_string(key)); }
  // Only the key is logged; the answer is focusEditAnswer, -1 unless a test sets it.
  int SendFocusEditKey(uint32_t key, intptr_t) override {
    Log("FocusEditKey:" + std::to_string(key));
    return focusEditAnswer;
  }
  // Page and record are copied, so a test can look at them after the caller's own data is gone. A
  // later call overwrites them.
  void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) override {
    Log("ShowCandidateWindow");
    lastCandidatePage = page;
    for (int i = 0; i < 4; ++i) lastCandidateRecord[i] = record[i];
  }
  void DeleteCandidateWindow() override { Log("DeleteCandidateWindow"); }
  void ShowKeyStrokeWindow() override { Log("ShowKeyStrokeWindow"); }
  void DeleteKeyStrokeWindow() override { Log("DeleteKeyStrokeWindow"); }
  bool IsFocusOnMacroAnswer() override { return focusOnMacroAnswer; }
  bool IsWebBrowserWindow(intptr_t) override { return webBrowserWindow; }
  bool AnyWebBrowserShown() override { return webBrowserShown; }
  // The last argument is not part of the entry: message 5 with 7 is logged as "WindowMgrMsg:5:7"
  // whatever follows.
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t) override {
    Log("WindowMgrMsg:" + std::to_string(message) + ":" + std::to_string(a));
  }
  // From here to DrawBitmap the answers are fixed and nothing is logged. The balloon makers return
  // null, and GetBitmapSize returns false without touching its outputs.
  bool IsWindowMgrHolding() override { return false; }
  ModeWindow* MakeTextBalloon() override { return nullptr; }
  ModeWindow* MakePictureBalloon(int, int) override { return nullptr; }
  void BringToTop(ModeWindow*) override {}
  void PostDeleteWindow(ModeWindow*) override {}
  std::string GetUIPath(const std::string& name) override { return name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
  void DrawBitmap(int, int, const std::string&) override {}
  void SaveAccountLinkedUserData() override { Log("SaveAccountLinkedUserData"); }
  void SaveCharacterLinkedUserData() override { Log("SaveCharacterLinkedUserData"); }
  void StopRecruiting() override { Log("StopRecruiting"); }
  void PostDisplayLog() override { Log("PostDisplayLog"); }
  void ReadNaviSettings() override { Log("ReadNaviSettings"); }
  void WriteNaviSettings() override { Log("WriteNaviSettings"); }
  void DeleteMapInfoMgr() override { Log("DeleteMapInfoMgr"); }
  void InitTrigTables() override { Log("InitTrigTables"); }
  // The entry is written before anything is made, so it shows an attempt and not a success. When
  // the entry is in failing, the chain is never asked and the manager does not exist; otherwise
  // the chain decides, and it refuses a manager that is already there.
  bool CreateManager(Manager m) override {
    std::string name = std::string("Create:") + ManagerName(m);
    if (!Log(name)) return false;
    return managers_.CreateManager(m);
  }
  // Logged whether or not the manager exists, so the log shows the order of the shell's calls.
  void DestroyManager(Manager m) override {
    Log(std::string("Destroy:") + ManagerName(m));
    managers_.DestroyManager(m);
  }
  // The scheduler of the chain itself, not a fake, so jobs added to it can really run.
  CTimeScheduler* Scheduler() override { return managers_.Scheduler(); }
  // The shell's own managers that the chain made.
  const ShellManagers& ShellOwned() const { return managers_.Shell(); }
  // The entry ends in the number of the enum value. A test that wants a load to fail has to build
  // the same text from the same cast.
  bool RunManagerLoad(ManagerLoad load) override { return Log("Load:" + std::to_string(static_cast<int>(load))); }
  // Each poll leaves an entry, so Count shows how often the shell asked.
  int PendingWebRequests() override {
    Log("PendingWebRequests");
    return pendingRequests;
  }
  // One call completes one request, however large max is, and never takes the count below zero.
  // With pendingRequests at 3, the third call brings it to 0.
  void ProcessAsyncResponses(int max) override {
    Log("ProcessAsyncResponses:" + std::to_string(max));
    if (drainRequests && pendingRequests > 0) --pendingRequests;
  }
  void StopAsyncWork() override { Log("StopAsyncWork"); }

  bool focusOnMacroAnswer = false;
  // The language objects, the start-up state and the hand-over of the fixture's run.
  LanguageObjects languages;
  StartupState startup;
  LauncherHandOver handOver;
  SetupValues setup;

 private:
  // Records the call; false when the test made it fail.
  bool Log(const std::string& entry) {
    // Recorded before the look-up, so a call that is made to fail appears in the log too. Callers
    // that return void drop the answer; listing their entry in failing has no effect.
    log_->Add(entry);
    return failing.count(entry) == 0;
  }
  CallLog* log_;
  // Built from languages, which therefore has to stay declared above it.
  StandInDataTables tables_{*this, languages};
  StandInManagerChain managers_;
};

// Keeps just enough state to answer the shell: a size, a full-screen flag and whether a renderer
// exists. Its methods do not look at the failing set; the result of Init is chosen through
// initResult, and CreateRenderer succeeds each time.
class FakeRenderSeam : public RenderSeam {
 public:
  explicit FakeRenderSeam(CallLog* log) : log_(log) {}

  int32_t initResult = 0;
  bool fullScreen = false;
  int width = 320, height = 240;
  int frames = 0;
  std::vector<uint32_t> rectColors;  // colours of DrawSolidRect calls
  bool hasRenderer = false;

  int ConfiguredKind() override { return 1; }
  int32_t Init(int kind, void* window) override {
    // Tells a null window from a real one: kind 1 with a window gives "Render.Init:1:window".
    log_->Add("Render.Init:" + std::to_string(kind) + (window ? ":window" : ":null"));
    return initResult;
  }
  bool IsFullScreen() override { return fullScreen; }
  // Only logs; fullScreen keeps its value until the test changes it.
  void LeaveFullScreen() override { log_->Add("Render.LeaveFullScreen"); }
  int GetWidth() override { return width; }
  int GetHeight() override { return height; }
  bool CreateRenderer() override {
    log_->Add("Render.CreateRenderer");
    hasRenderer = true;
    return true;
  }
  void DestroyRenderer() override {
    // The entry says whether there was a renderer at this moment. A second call without a new
    // CreateRenderer is logged as "none", so a test can tell the two apart.
    log_->Add(hasRenderer ? "Render.DestroyObject:renderer" : "Render.DestroyObject:none");
    hasRenderer = false;
  }
  int32_t Shutdown() override {
    log_->Add("Render.Shutdown");
    return 0;
  }
  // Leaves the settings untouched; the entry alone shows that it was called.
  void WriteRegistry(platform::SettingsStore&) override { log_->Add("Render.WriteRegistry"); }
  int32_t Present() override {
    log_->Add("Render.Present");
    return 0;
  }
  void ReleaseAllTextures() override { log_->Add("Render.ReleaseAllTextures"); }
  RenderObjects* Objects() override { return objects; }
  // What Objects answers (tests that draw the modes' cursor set it).
  RenderObjects* objects = nullptr;
  void ResetDevice() override { log_->Add("Render.ResetDevice"); }
  // The scene calls down to PresentFrame leave no entry, which keeps the drawing of each frame out
  // of the log.
  bool BeginScene() override { return true; }
  void EndScene() override {}
  void PresentFrame() override {}
  // Adds n, so frames is the sum of the counts and not the number of calls.
  void CountFrame(int n) override { frames += n; }
  // The position and size are dropped; the colours keep the order of drawing.
  void DrawSolidRect(int, int, int, int, uint32_t argb) override { rectColors.push_back(argb); }
  int spareSheetCalls = 0;
  void MakeSpareSheets() override { ++spareSheetCalls; }

 private:
  CallLog* log_;
};

// The fakes gathered in an environment, and a shell over it.
template <class Services>
class ShellFixtureOf {
 public:
  // Both fakes get the same log, which is what makes their calls comparable in order.
  ShellFixtureOf() : services(&log), render(&log) {}
  // Declared first, so it is built before the fakes that keep its address and destroyed after
  // them.
  CallLog log;
  Services services;
  FakeRenderSeam render;
  // Comes before settings, whose file path is made from it.
  testsupport::TempDir settingsDir;
  platform::SettingsStore settings{settingsDir.Join("settings.json")};
  ClientInfoSettings clientInfo;
  // The same object is passed twelve times, once for each port it implements, in the order of the
  // environment's members; then come the render fake, the settings and the state objects. The
  // environment refers to these and does not own them, so they all have to be declared above it.
  ShellEnvironment env{services, services, services, services, services, services, services,
                       services, services, services, services, services, render, settings, clientInfo,
                       services.languages, services.startup, services.handOver, services.setup};
  // Declared last, so it is destroyed first, while the environment, the fakes and the log it may
  // still use are all alive.
  Shell shell{env};
};

using ScopedFakes = ShellFixtureOf<FakeServices>;

}  // namespace shelltest

/*
 * Gives the shell's ports bodies that answer with fixed values, so shell code can run without
 * archives, windows, sound or network. Most classes send their calls through a private Say(),
 * which passes one subsystem name and one sentence to fakes::StandIn. Three classes do more: the
 * data tables parse text obtained from the game files port, the manager chain remembers which
 * managers exist, and the render seam remembers whether it was started. For the render seam, Init
 * has to succeed before CreateRenderer, BeginScene and the size queries give anything but their
 * unstarted answers.
 */
#pragma once
// Stand-ins of the shell's ports for the tests: each succeeds and does
// nothing (files and resources do not exist, keys are not taken, no web
// request is pending), and says the subsystem it stands in for through
// fakes::StandIn when it is used. The shell's tests derive their fakes
// from them; the composed client uses none.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/StandIn.h"
#include "shell/Language.h"
#include "shell/Ports.h"
#include "shell/RenderSeam.h"
#include "shell/ShellManagers.h"

class StandInGameFiles : public GameFiles {
 public:
  void RunStartupArchiveUpdate() override { Say(); }
  bool AddPak(const std::string&) override { Say(); return false; }
  std::optional<std::string> ReadGameFile(const std::string&) override { Say(); return std::nullopt; }
  // Goes through the virtual ReadGameFile, so a derived fake that overrides only that method
  // supplies program files too. Without an override, one call here reports twice.
  std::optional<std::string> ReadProgramFile(const std::string& name) override { Say(); return ReadGameFile(name); }
  bool GameFileExists(const std::string&) override { Say(); return false; }
  void SetReadFolderFirst(bool) override { Say(); }

 private:
  // Private to this class: an override in a derived fake reports nothing unless it calls the base
  // method.
  static void Say() { fakes::StandIn("game files", "no game file exists"); }
};

class StandInResourceStore : public ResourceStore {
 public:
  bool ResourceExists(const std::string&) override { Say(); return false; }
  void LoadResNameTable(const std::string&) override { Say(); }
  void UnloadAllResources() override { Say(); }
  void LoadGuildFlagModel(const std::string&, int, int) override { Say(); }

 private:
  static void Say() { fakes::StandIn("resources", "no resource exists"); }
};

// Reads '#'-separated tables through the game files it is given (the name
// localised by the current language object).
class StandInDataTables : public DataTables {
 public:
  // Keeps references only, so both objects have to outlive this one.
  StandInDataTables(GameFiles& files, LanguageObjects& languages) : files_(files), languages_(languages) {}
  // Fields ended by '#' of the localised file; line ends start a new field; a
  // field beginning with "//" is a comment that runs on through '#' up to the
  // line end.
  std::vector<std::string> LoadTextTable(const std::string& name) override {
    std::vector<std::string> fields;
    // The path is localised on each call, so a change of language object affects the next load.
    // There must be a current language object by then, since the result of Current() is used
    // without a test.
    std::optional<std::string> text = files_.ReadGameFile(languages_.Current()->GetLocalizedPath(name));
    // A missing file gives the same empty list as a file without any '#', so callers cannot tell
    // the two apart from the result.
    if (!text) return fields;
    size_t start = 0;
    for (size_t i = 0; i < text->size(); ++i) {
      char c = (*text)[i];
      // Moving start drops whatever followed the last '#' on the line. "a#b\r\nc#" gives "a" and
      // "c": 'b' has no '#', and the two line end characters just move start twice without adding
      // an empty field.
      if (c == '\n' || c == '\r') {
        start = i + 1;
      } else if (c == '#') {
        // start stays put on continue, so each later '#' of the line sees the same "//" and is
        // skipped as well: "a#//b#c#\nd#" gives "a" and "d". The marker counts only at the start
        // of a field; "a//b#" is kept whole. start never exceeds i here, so compare stays within
        // the text.
        if (text->compare(start, 2, "//") == 0) continue;
        // Two '#' in a row add an empty string, which keeps the positions of the later fields.
        fields.push_back(text->substr(start, i - start));
        start = i + 1;
      }
    }
    // Text after the last '#' is not returned, even at the end of the file.
    return fields;
  }
  void AddWeather(const std::string&, const std::string&) override {
    fakes::StandIn("data tables", "the weather of the maps is not kept");
  }

 private:
  GameFiles& files_;
  LanguageObjects& languages_;
};

class StandInCrashReport : public CrashReport {
 public:
  bool InstallCrashReport() override { Say(); return true; }
  void RemoveCrashReport() override { Say(); }
  // Answers null without a report, unlike the two methods above.
  platform::CrashNotes* Notes() override { return nullptr; }

 private:
  static void Say() { fakes::StandIn("crash report", "no crash report is written"); }
};

class StandInClientStateAccess : public ClientStateAccess {
 public:
  void SetInstantVar(int, int64_t) override { Say(); }
  void ResetRunState() override { Say(); }
  void InitClientState() override { Say(); }
  void InitAfterFirstFrame() override { Say(); }
  void SaveOptions() override { Say(); }
  void SendPendingRequest() override { Say(); }
  // Hands back the caller's own default, so each option reads as if it had never been set.
  int GetOptionValue(const std::string&, int defaultValue) override { Say(); return defaultValue; }
  WindowSettings GetWindowSettings() override {
    Say();
    return {};
  }

 private:
  static void Say() { fakes::StandIn("client state", "no client state keeps the values"); }
};

class StandInReplayControl : public ReplayControl {
 public:
  void SetReplayState(int) override { Say(); }

 private:
  static void Say() { fakes::StandIn("replay", "the shell's replay state is not kept"); }
};

class StandInSoundControl : public SoundControl {
 public:
  bool CreateSoundMgr() override { Say(); return true; }
  void DestroySoundMgr() override { Say(); }
  void FadeInBgm() override { Say(); }
  void FadeOutBgm() override { Say(); }

 private:
  static void Say() { fakes::StandIn("sound", "no sound plays"); }
};

class StandInNetworkControl : public NetworkControl {
 public:
  bool InitWinsock() override { Say(); return true; }
  void DisconnectConnection() override { Say(); }
  void ShutdownWinsock() override { Say(); }

 private:
  static void Say() { fakes::StandIn("network", "no connection is made"); }
};

class StandInWindowSystem : public WindowSystem {
 public:
  int ProcessInput(const CMouse&) override { Say(); return 0; }
  void OnProcess() override { Say(); }
  void RenderWallpaper() override { Say(); }
  void RenderWindows() override { Say(); }
  void DrawGameGradeNotice(const CMouse&) override { Say(); }
  void DrawLoginFooterText() override { Say(); }
  void SetScreenSize(int, int) override { Say(); }
  void ReadWindowLayout() override { Say(); }
  void WriteWindowLayout() override { Say(); }
  void RemoveAllWindows() override { Say(); }
  void DeleteHeldObject() override { Say(); }
  void LoadSkins() override { Say(); }
  bool OnKeyInput(uint32_t, intptr_t, bool) override { Say(); return false; }
  // Pairs with OnKeyInput, which answers false: no key is consumed here, and passing keys on is
  // allowed.
  bool KeyPassOn() override { Say(); return true; }
  void ResetChatInput() override { Say(); }
  bool IsVideoWindowOpen() override { Say(); return false; }
  void SendVideoWindowKey(uint32_t) override { Say(); }
  int SendFocusEditKey(uint32_t, intptr_t) override { Say(); return -1; }
  bool IsFocusOnMacroAnswer() override { Say(); return false; }
  void ShowCandidateWindow(const std::vector<std::string>&, const int[4]) override { Say(); }
  void DeleteCandidateWindow() override { Say(); }
  void ShowKeyStrokeWindow() override { Say(); }
  void DeleteKeyStrokeWindow() override { Say(); }
  bool IsWebBrowserWindow(intptr_t) override { Say(); return false; }
  bool AnyWebBrowserShown() override { Say(); return false; }
  void SendWindowMgrMsg(int, intptr_t, intptr_t) override { Say(); }
  bool IsWindowMgrHolding() override { Say(); return false; }
  // No balloon is made, so a test whose code uses the returned window has to override this.
  ModeWindow* MakeTextBalloon() override { Say(); return nullptr; }
  ModeWindow* MakePictureBalloon(int, int) override { Say(); return nullptr; }
  void BringToTop(ModeWindow*) override { Say(); }
  void PostDeleteWindow(ModeWindow*) override { Say(); }
  std::string GetUIPath(const std::string& name) override { Say(); return name; }
  // On false the two sizes are left unwritten; the caller must not rely on them.
  bool GetBitmapSize(const std::string&, int*, int*) override { Say(); return false; }
  void DrawBitmap(int, int, const std::string&) override { Say(); }

 private:
  static void Say() { fakes::StandIn("window manager", "no window shows"); }
};

class StandInWebServices : public WebServices {
 public:
  void SaveAccountLinkedUserData() override { Say(); }
  void SaveCharacterLinkedUserData() override { Say(); }
  void StopRecruiting() override { Say(); }
  void PostDisplayLog() override { Say(); }
  // Zero lets a caller that waits for pending requests to run out finish at once.
  int PendingWebRequests() override { Say(); return 0; }
  void ProcessAsyncResponses(int) override { Say(); }
  void StopAsyncWork() override { Say(); }

 private:
  static void Say() { fakes::StandIn("web services", "no web request is made"); }
};

class StandInNavigationSettings : public NavigationSettings {
 public:
  void ReadNaviSettings() override { Say(); }
  void WriteNaviSettings() override { Say(); }

 private:
  static void Say() { fakes::StandIn("navigation", "no navigation settings are kept"); }
};

// The shell's own managers are made; every other manager is a stand-in that
// exists once, like the one object it stands for.
class StandInManagerChain : public ManagerChain {
 public:
  CTimeScheduler* Scheduler() override { return shell_.Scheduler(); }
  // For managers outside the shell, the first call answers true, a second one false, and after
  // DestroyManager it is true again. The report is made even when the call is refused.
  bool CreateManager(Manager manager) override {
    if (ShellManagers::IsShellManager(manager)) return shell_.Create(manager);
    fakes::StandIn("managers", "the shell's own managers only; the others are empty stand-ins");
    // The enum value is the index, so manager must be below Manager::Count.
    bool& created = created_[static_cast<int>(manager)];
    if (created) return false;
    created = true;
    return true;
  }
  void DestroyManager(Manager manager) override {
    // Uses the same test as CreateManager, so a manager is released where it was made. Clearing
    // the flag of one that was never created changes nothing.
    if (ShellManagers::IsShellManager(manager))
      shell_.Destroy(manager);
    else
      created_[static_cast<int>(manager)] = false;
  }
  bool RunManagerLoad(ManagerLoad) override { return true; }
  void DeleteMapInfoMgr() override {}
  void InitTrigTables() override {}
  const ShellManagers& Shell() const { return shell_; }

 private:
  ShellManagers shell_;
  // One slot per enum value; those of the shell's own managers stay false, because shell_ tracks
  // them itself.
  bool created_[static_cast<int>(Manager::Count)] = {};
};

// The stand-in of the render system: succeeds, reports the client size it is
// given (the main window's), draws nothing.
class StandInRenderSeam : public RenderSeam {
 public:
  // The client size once started (0 x 0 without a source).
  using SizeSource = std::function<void(int& width, int& height)>;
  // The source may be empty, which is why the size queries test it before calling.
  explicit StandInRenderSeam(SizeSource size = {}) : size_(std::move(size)) {}

  int ConfiguredKind() override { return 0; }
  int32_t Init(int kind, void*) override {
    fakes::StandIn("render system", "nothing is drawn");
    // Checked before the range, so a repeated start gives this code even with a bad kind. Both
    // codes are negative as int32_t, while success is 0. Kinds 0 to 2 are accepted, which includes
    // the 0 from ConfiguredKind.
    if (initialised_) return static_cast<int32_t>(0x8000000E);
    if (kind < 0 || kind > 2) return static_cast<int32_t>(0x80070057);
    initialised_ = true;
    return 0;
  }
  bool IsFullScreen() override { return false; }
  void LeaveFullScreen() override {}
  int GetWidth() override {
    int width = 0, height = 0;
    // The source is asked on every call, so a resized window shows up at the next query. It fills
    // both values, although only one is returned.
    if (initialised_ && size_) size_(width, height);
    return width;
  }
  int GetHeight() override {
    int width = 0, height = 0;
    if (initialised_ && size_) size_(width, height);
    return height;
  }
  bool CreateRenderer() override {
    // Before a successful Init this fails and leaves hasRenderer_ false.
    hasRenderer_ = initialised_;
    return hasRenderer_;
  }
  void DestroyRenderer() override { hasRenderer_ = false; }
  // Only reads the flag, so repeated calls give the same answer.
  int32_t Shutdown() override { return initialised_ ? 0 : static_cast<int32_t>(0x8000000E); }
  void WriteRegistry(platform::SettingsStore&) override {}
  int32_t Present() override { return 0; }
  void ReleaseAllTextures() override {}
  void MakeSpareSheets() override {}
  // Depends on Init alone; no renderer needs to exist.
  bool BeginScene() override { return initialised_; }
  void EndScene() override {}
  void PresentFrame() override {}
  void CountFrame(int) override {}
  void DrawSolidRect(int, int, int, int, uint32_t) override {}

  bool HasRenderer() const { return hasRenderer_; }
  // Takes effect at the next size query; an empty source brings back 0 x 0.
  void SetSizeSource(SizeSource size) { size_ = std::move(size); }

 private:
  SizeSource size_;
  bool initialised_ = false;
  bool hasRenderer_ = false;
};

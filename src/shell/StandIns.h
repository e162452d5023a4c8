#pragma once
// The stand-ins of the shell's ports: each succeeds and does nothing (files
// and resources do not exist, keys are not taken, no web request is pending),
// and names the subsystem it stands in for. The composition root uses one
// where a subsystem is not built yet; tests derive their fakes from them.
#include <string>
#include <vector>

#include "shell/Ports.h"
#include "shell/ShellManagers.h"

class LanguageObjects;

class StandInGameFiles : public GameFiles {
 public:
  std::vector<std::string> StandIns() const override { return {"game files"}; }
  void RunStartupArchiveUpdate() override {}
  bool AddPak(const std::string&) override { return false; }
  std::optional<std::string> ReadGameFile(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ReadProgramFile(const std::string& name) override { return ReadGameFile(name); }
  bool GameFileExists(const std::string&) override { return false; }
  void SetReadFolderFirst(bool) override {}
};

class StandInResourceStore : public ResourceStore {
 public:
  std::vector<std::string> StandIns() const override { return {"resources"}; }
  bool ResourceExists(const std::string&) override { return false; }
  void LoadResNameTable(const std::string&) override {}
  void UnloadAllResources() override {}
  void LoadGuildFlagModel(const std::string&, int, int) override {}
};

// Reads '#'-separated tables through the game files it is given (the name
// localised by the current language object).
class StandInDataTables : public DataTables {
 public:
  StandInDataTables(GameFiles& files, LanguageObjects& languages) : files_(files), languages_(languages) {}
  std::vector<std::string> StandIns() const override { return {"data tables"}; }
  // Fields ended by '#' of the localised file; line ends start a new field; a
  // field beginning with "//" is a comment that runs on through '#' up to the
  // line end.
  std::vector<std::string> LoadTextTable(const std::string& name) override;
  void AddWeather(const std::string&, const std::string&) override {}

 private:
  GameFiles& files_;
  LanguageObjects& languages_;
};

class StandInCrashReport : public CrashReport {
 public:
  std::vector<std::string> StandIns() const override { return {"crash report"}; }
  bool InstallCrashReport() override { return true; }
  void RemoveCrashReport() override {}
};

class StandInClientStateAccess : public ClientStateAccess {
 public:
  std::vector<std::string> StandIns() const override { return {"client state"}; }
  void SetInstantVar(int, int64_t) override {}
  void ResetRunState() override {}
  void InitClientState() override {}
  void SaveOptions() override {}
  void SendPendingRequest() override {}
  int GetOptionValue(const std::string&, int defaultValue) override { return defaultValue; }
  WindowSettings GetWindowSettings() override { return {}; }
};

class StandInReplayControl : public ReplayControl {
 public:
  std::vector<std::string> StandIns() const override { return {"replay"}; }
  void SetReplayState(int) override {}
};

class StandInSoundControl : public SoundControl {
 public:
  std::vector<std::string> StandIns() const override { return {"sound"}; }
  bool CreateSoundMgr() override { return true; }
  void DestroySoundMgr() override {}
  void FadeInBgm() override {}
  void FadeOutBgm() override {}
};

class StandInNetworkControl : public NetworkControl {
 public:
  std::vector<std::string> StandIns() const override { return {"network"}; }
  bool InitWinsock() override { return true; }
  void DisconnectConnection() override {}
  void ShutdownWinsock() override {}
};

class StandInWindowSystem : public WindowSystem {
 public:
  std::vector<std::string> StandIns() const override { return {"window manager"}; }
  int ProcessInput(const CMouse&) override { return 0; }
  void OnProcess() override {}
  void RenderWallpaper() override {}
  void RenderWindows() override {}
  void SetScreenSize(int, int) override {}
  void ReadWindowLayout() override {}
  void WriteWindowLayout() override {}
  void RemoveAllWindows() override {}
  void DeleteHeldObject() override {}
  void LoadSkins() override {}
  bool OnKeyInput(uint32_t, intptr_t, bool) override { return false; }
  bool KeyPassOn() override { return true; }
  void ResetChatInput() override {}
  bool IsVideoWindowOpen() override { return false; }
  void SendVideoWindowKey(uint32_t) override {}
  int SendFocusEditKey(uint32_t, intptr_t) override { return -1; }
  bool IsFocusOnMacroAnswer() override { return false; }
  void ShowCandidateWindow(const std::vector<std::string>&, const int[4]) override {}
  void DeleteCandidateWindow() override {}
  void ShowKeyStrokeWindow() override {}
  void DeleteKeyStrokeWindow() override {}
  bool IsWebBrowserWindow(intptr_t) override { return false; }
  void SendWindowMgrMsg(int, intptr_t, intptr_t) override {}
  bool IsWindowMgrHolding() override { return false; }
  ModeWindow* MakeTextBalloon() override { return nullptr; }
  ModeWindow* MakePictureBalloon(int, int) override { return nullptr; }
  void BringToTop(ModeWindow*) override {}
  void PostDeleteWindow(ModeWindow*) override {}
  std::string GetUIPath(const std::string& name) override { return name; }
  bool GetBitmapSize(const std::string&, int*, int*) override { return false; }
  void DrawBitmap(int, int, const std::string&) override {}
};

class StandInWebServices : public WebServices {
 public:
  std::vector<std::string> StandIns() const override { return {"web services"}; }
  void SaveAccountLinkedUserData() override {}
  void SaveCharacterLinkedUserData() override {}
  void StopRecruiting() override {}
  void PostDisplayLog() override {}
  int PendingWebRequests() override { return 0; }
  void ProcessAsyncResponses(int) override {}
  void StopAsyncWork() override {}
};

class StandInNavigationSettings : public NavigationSettings {
 public:
  std::vector<std::string> StandIns() const override { return {"navigation"}; }
  void ReadNaviSettings() override {}
  void WriteNaviSettings() override {}
};

// The shell's own managers are made; every other manager is a stand-in that
// exists once, like the one object it stands for.
class StandInManagerChain : public ManagerChain {
 public:
  std::vector<std::string> StandIns() const override { return {"managers"}; }
  CTimeScheduler* Scheduler() override { return shell_.Scheduler(); }
  bool CreateManager(Manager manager) override;
  void DestroyManager(Manager manager) override;
  bool RunManagerLoad(ManagerLoad) override { return true; }
  void DeleteMapInfoMgr() override {}
  void InitTrigTables() override {}
  const ShellManagers& Shell() const { return shell_; }

 private:
  ShellManagers shell_;
  bool created_[static_cast<int>(Manager::Count)] = {};
};

#include "shell/Startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/input/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/input/Input.h"
#include "platform/text/Font.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/ErrorBox.h"
#include "shell/FrameTimer.h"
#include "shell/Helpers.h"
#include "shell/MainWindow.h"
#include "shell/Managers.h"
#include "shell/ProgramOptions.h"
#include "shell/Shell.h"

namespace {

// The operator's start page, opened at exit when the graphics settings asked
// for a restart.
constexpr const char* kStartWebPage = "https://www.tirnavel.example/";

// What the font configuration answered, kept for the next start.
constexpr const char* kFontAnswerFile = "fontanswers.cache";

void MakeFolder(const char* name) {
  if (!platform::FileExists(name)) platform::MakeDirectory(name);
}

// A start that cannot go on says why in one box (and so in the log) and stops.
int CannotStart(const std::string& text) {
  platform::ShowMessageBox(text, "Tirnavel", platform::kMbOk | platform::kMbIconError);
  return 1;
}

bool NonEmptyFile(const char* name) {
  if (!platform::FileExists(name) || platform::IsDirectory(name)) return false;
  platform::FileHandle file;
  return file.Open(name, platform::FileHandle::Mode::Read) && file.Size() > 0;
}

}  // namespace

bool RunProgram(const std::string& programFile) {
  std::fprintf(stderr, "tirnavel: %s is not started on this system\n", programFile.c_str());
  return false;
}

bool SwapPatchedAIFolder() {
  if (!platform::IsDirectory("AI_patch") || !platform::IsDirectory("AI")) return false;
  if (platform::FileExists("AI_backup")) DeleteFolderTree("AI_backup", 1, false);
  platform::RenameFile("AI", "AI_backup");
  return platform::RenameFile("AI_patch", "AI");
}

bool ApplyLauncherUpdate(const std::string& launcherFile, const std::string& newLauncherFile) {
  SwapPatchedAIFolder();
  // A new launcher is a program of the other system: it is neither put in place
  // of the old one nor started.
  (void)launcherFile;
  (void)newLauncherFile;
  return false;
}

int ChooseLoginStartSubMode(int languageType, int serverType, bool replay) {
  if (replay) return 29;
  switch (languageType) {
    case 0: return 0;
    case 4:
    case 8:
    case 9:
    case 12: return 1;
    case 6: return serverType == 0 ? 1 : serverType == 5 ? 2 : 0;
    default:
      if (serverType == 0 || serverType == 5 || languageType == 2 || languageType == 3 || languageType == 19)
        return 2;
      return 0;
  }
}

int ProgramMain(Shell& shell, const std::vector<std::string>& args) {
  platform::InstallTerminationHandler();
  // Once the program is shut down (or gave up on its start) a signal no longer
  // asks it to close: the handler and its watch are not left running through
  // the program's teardown, and a later signal ends the process as it would
  // any other.
  struct HandlerScope {
    ~HandlerScope() { platform::RemoveTerminationHandler(); }
  } handlerScope;
  ShellEnvironment& env = shell.env;
  RenderSeam& r = env.render;
  CMainWindow& mainWindow = shell.mainWindow;
  shell.modes.Reset();

  // 1. The start-up archive update.
  env.files.RunStartupArchiveUpdate();
  // The data folder takes every write (settings, saved data, the crash
  // report): without it nothing after this could be kept.
  if (const std::string folder = platform::UserFolder(); !folder.empty()) {
    if (const std::string problem = platform::FolderWriteProblem(folder); !problem.empty())
      return CannotStart("The game cannot start: its data folder " + folder + " cannot be written (" + problem +
                         ").\nThe game keeps its settings, saved data and reports there. Make that folder writable, "
                         "or set XDG_DATA_HOME to a folder of yours, and start the game again.");
  }
  // 2. The crash report.
  if (!env.crashReport.InstallCrashReport()) {
    shell.errorBoxes.Show("minidump install fail");
    return 1;
  }
  // 3-5. The command line.
  CommandLineInfo info = ParseCommandLine(args);
  ApplyCommandLine(info, args, env.startup, env.handOver);
  env.replay.SetReplayState(1);
  env.clientState.SetInstantVar(18, info.qyc ? 1 : 0);
  if (!info.hasEdition) {
    // The box says why, with the launcher's reminder where the edition has one.
    const std::string reason = "no edition token on the command line (for example 1tov1)";
    std::fprintf(stderr, "tirnavel: %s\n", reason.c_str());
    std::string text = "The game cannot start: " + reason + ".\nStart it with one, as in \"tirnavel 1tov1\".";
    if (!env.clientInfo.launcherReminder.empty()) text += "\n" + env.clientInfo.launcherReminder;
    shell.errorBoxes.Show(text.c_str());
    return 1;
  }
  // 6. The main archive and the client-info file.
  // A damaged archive is told once and the start stops: everything read
  // from it would fail one by one further on.
  if (!env.files.AddPak("data.ozm") && NonEmptyFile("data.ozm"))
    return CannotStart("The game cannot start: its archive data.ozm in " + platform::CurrentDirectory() +
                       " is damaged and cannot be read (a copy or download may have been cut short).\n"
                       "Copy the game's data.ozm into the folder again, then start the game again.");
  LoadClientInfo(env, env.startup.clientInfoName);
  // The files the start-up cannot do without are named at once, all in one
  // box, rather than failing one by one further on.
  const std::vector<std::string> missing = MissingStartupFiles(
      [](const std::string& name) { return platform::FileExists(name); },
      env.clientInfo.languageType);
  if (!missing.empty()) {
    platform::ShowMessageBox(MissingStartupFilesMessage(platform::CurrentDirectory(), missing), "Tirnavel",
                             platform::kMbOk | platform::kMbIconError);
    return 1;
  }
  // 7-8. The AI folders and the launcher.
  if (ApplyLauncherUpdate(env.clientInfo.launcherFile, env.clientInfo.newLauncherFile)) return 0;
  // 9. The client state's play values start over.
  env.clientState.ResetRunState();
  // 10. The setup values: a first run stores the setup program's defaults.
  if (!ReadSetupRegistry(env.settings, env.setup)) {
    WriteSetupDefaults(env.settings);
    if (!ReadSetupRegistry(env.settings, env.setup))
      std::fprintf(stderr, "tirnavel: the settings cannot be stored; running with the setup defaults\n");
  }
  // 11. The save-data folder.
  MakeFolder("savedata");
  // 12-14. (The floating-point unit already computes with 53 bits; the timer
  // has a 1 ms period of its own, nothing to set or keep; nothing to start for COM.)
  shell.frameTimer.Reset();
  // 15. The sound manager (the program stops without it).
  if (!env.sound.CreateSoundMgr()) {
    shell.errorBoxes.Show("Audio System Init Failed");
    return 1;
  }
  // The render system's driver loads beside the steps up to the main window
  // (none of them loads a library, which would wait for it).
  r.PreloadDriver();
  // 16-17. The client state's start and the resource name table.
  env.clientState.InitClientState();
  env.resources.LoadResNameTable("resNameTable.txt");
  // The font configuration is read now, beside the driver, rather than by the
  // first window that draws text; a start under the configuration of an
  // earlier one takes that one's answers instead.
  platform::PrepareFonts(kFontAnswerFile);
  // What is left of the wait for the driver readies memory for it.
  r.ReadyMemoryWhileDriverLoads();
  // 18. The main window.
  if (!mainWindow.Create(1)) return 1;
  // 19. The render system.
  if (r.Init(r.ConfiguredKind(), mainWindow.Window()->NativeHandle()) < 0) {
    shell.errorBoxes.Show("Cannot init d3d OR ozm file has problem.");
    mainWindow.Destroy();
    return 1;
  }
  // 20. The managers.
  ManagerCreationResult managers = CreateManagers(env.managers, env.ErrorBoxes());
  if (!managers.ok) {
    platform::ShowMessageBox(managers.text, "ERROR");
    DestroyManagers(env.managers, env.web);
    mainWindow.Destroy();
    return 1;
  }
  // 21. The renderer.
  r.CreateRenderer();
  // 22. The network (not for a replay).
  if (!env.startup.replay && !env.network.InitWinsock()) {
    r.DestroyRenderer();
    DestroyManagers(env.managers, env.web);
    mainWindow.Destroy();
    return 1;
  }
  // 23. The frame timer at 60 frames a second, and the main window in front (the system cursor
  // hidden in full screen).
  shell.frameTimer.Init(60);
  mainWindow.Window()->RaiseAndFocus();
  if (r.IsFullScreen()) platform::ShowSystemCursor(false);
  // 24-26. The screen size and the window layout, the guild-flag model, the skins and the
  // trigonometric tables.
  env.windows.SetScreenSize(r.GetWidth(), r.GetHeight());
  env.windows.ReadWindowLayout();
  env.resources.LoadGuildFlagModel("model\\3dmob\\guildflag90_1.gr2", 5, 0);
  env.windows.LoadSkins();
  env.managers.InitTrigTables();
  // 27. The login mode's first sub-mode.
  env.startup.loginStartSubMode = ChooseLoginStartSubMode(env.clientInfo.languageType, env.clientInfo.serverType,
                                                          env.startup.replay);
  // 28. The memo folder, the navigation settings, and the replay and navigation-data folders.
  MakeFolder("memo");
  env.navigation.ReadNaviSettings();
  MakeFolder("Replay");
  MakeFolder("Navigationdata");
  // 29. The mode runner. While it runs, an error box is a notice shown beside
  // the frames (the connection and the map go on); questions still wait.
  platform::SetNoticeBoxes(true);
  shell.modes.Run(0, "login.rsw");
  // A termination request was taken: the shutdown below runs at its own pace.
  if (platform::TerminationRequested()) platform::TerminationTaken();
  platform::SetNoticeBoxes(false);

  // Shutdown. The settings written on the way are stored in one write at
  // the end of the batch.
  std::optional<platform::SettingsStore::Batch> settingsWrites;
  settingsWrites.emplace(env.settings);
  env.windows.DeleteHeldObject();
  env.network.DisconnectConnection();
  env.network.ShutdownWinsock();
  env.windows.RemoveAllWindows();
  env.windows.WriteWindowLayout();
  env.navigation.WriteNaviSettings();
  env.clientState.SaveOptions();
  env.managers.DeleteMapInfoMgr();
  env.resources.UnloadAllResources();
  r.ReleaseAllTextures();
  r.WriteRegistry(env.settings);
  r.DestroyRenderer();
  r.Shutdown();
  mainWindow.ProcessMessages();
  mainWindow.Destroy();
  DestroyManagers(env.managers, env.web);
  env.sound.DestroySoundMgr();
  env.crashReport.RemoveCrashReport();
  settingsWrites.reset();
  platform::KeepFontAnswers();
  if (env.startup.exitPageFlag) platform::OpenWebPage(kStartWebPage);
  std::fprintf(stderr, "tirnavel: shutdown complete\n");
  return 0;
}

#pragma once
// The login mode's ports in the composed client: its windows are the window
// manager's, its connection settings come from the client-info file.
#include <functional>

#include "mode/login/LoginMode.h"
#include "mode/login/LoginPorts.h"
#include "ui/hotkeys/ShortcutPersistence.h"

class UIWindowMgr;
class CClientState;
class LanguageObjects;
class CTimeScheduler;
class CResMgr;
class CSoundMgr;
class ScheduledJobServices;
struct ShellEnvironment;
namespace ui {
class PageOpener;
class UiResources;
}

class WindowManagerLoginWindows : public LoginWindows {
 public:
  // Whose slots the shortcut list holds, the client state that takes the
  // slots with its settings store (null: none is read) and where the
  // wallpaper pictures come from (null: no wallpaper is shown).
  WindowManagerLoginWindows(UIWindowMgr& manager, ShortcutOwner* owner, CClientState* state, ui::UiResources* art)
      : manager_(manager), owner_(owner), art_(art), state_(state) {}
  bool MakeWindow(int id) override;
  bool HasWindow(int id) override;
  void DeleteWindow(int id) override;
  intptr_t SendWindowMsg(int id, WindowMsg message, intptr_t a, intptr_t b, intptr_t c) override;
  void MoveToMouse(int id) override;
  void PlaceWindow(int id, int width, int height, int x, int y) override;
  void RemoveAllWindows() override;
  void InvalidateAllWindows() override;
  bool IsMessageBoxOpen() override;
  int ShowMessageBox(const std::string& text, int style, bool appendWhenBusy = false) override;
  int ShowCaptionedBox(const std::string& text, int style, const std::string& caption, uint8_t start) override;
  void SetWallpaper(const std::string& name) override;
  std::string MsgText(int number) override;
  void AddListLine(int id, const std::string& text) override;
  void AddListToolTip(int id, const std::string& text) override;
  // Reads the slots from the settings store and remembers whose they are.
  void ReadShortCutList(const std::string& serverName, int32_t charSlot) override;

 private:
  UIWindowMgr& manager_;
  ShortcutOwner* owner_;
  ui::UiResources* art_;
  CClientState* state_;
};

class ClientInfoLoginConfig : public LoginConfig {
 public:
  explicit ClientInfoLoginConfig(ShellEnvironment& env) : env_(env) {}
  LoginSettings Settings() override;
  std::vector<AccountListEntry> Connections() override;
  std::vector<AccountListEntry> SubConnections(int connection) override;
  void SelectConnection(int connection, int subConnection) override;
  std::string AgreementText() override;

 private:
  ShellEnvironment& env_;
};

// The rest of the client as the login mode reaches it: web pages through the
// safe page opener, the partial-shutdown job on the time scheduler, the
// language switch, the ping log file, and the web services' account and
// character data (a new character starts with no achievement progress).
struct RenderObjects;
class ClientWebServices;

class ClientLoginServices : public LoginServices {
 public:
  // What the services reach of the run (each null or unset: not done).
  struct Run {
    // The web services of the run (the account's and the character's data).
    ClientWebServices* web = nullptr;
    std::function<CSoundMgr*()> sound;
    CResMgr* resources = nullptr;
    RenderObjects* render = nullptr;
    // The client state whose text tables follow the language.
    CClientState* state = nullptr;
  };
  ClientLoginServices(ui::PageOpener& pages, ScheduledJobServices& jobs, std::function<CTimeScheduler*()> scheduler,
                      UIWindowMgr& windows, LanguageObjects& languages, Run run)
      : pages_(pages),
        jobs_(jobs),
        scheduler_(std::move(scheduler)),
        windows_(windows),
        languages_(languages),
        run_(std::move(run)) {}
  ClientLoginServices(ui::PageOpener& pages, ScheduledJobServices& jobs, std::function<CTimeScheduler*()> scheduler,
                      UIWindowMgr& windows, LanguageObjects& languages)
      : ClientLoginServices(pages, jobs, std::move(scheduler), windows, languages, Run()) {}
  void ResetAccountData() override;
  void ResetCharacterData() override;
  void LoadUserData(const std::string& server, uint32_t accountId, uint32_t characterId) override;
  void OpenWebPage(const std::string& address) override;
  void SchedulePartialShutdown(int32_t value, int32_t end) override;
  void SetLocale(bool rightToLeft, int code, const std::string& folder) override;
  // No switch of this client turns the game mode's ping log on (nothing sets
  // its flag): no map entry is written into "PingLog.txt".
  bool PingLogOn() override { return false; }
  void AppendPingLog(const std::string& text) override;
  // The music and samples of the sound manager (while it exists), the
  // resource manager's release of unused resources, the renderer's lists and
  // the shell's display flags (the grade notice's movable part follows them).
  void StopMusic() override;
  void PlayMusic(const std::string& name) override;
  int32_t MusicVolume() override;
  void ResetGuildRecord() override;
  void EndScreenDistortion() override;
  void ReleaseOnExit() override;
  void SetShellDisplayFlags(int32_t first, int32_t second) override;

 private:
  ui::PageOpener& pages_;
  ScheduledJobServices& jobs_;
  std::function<CTimeScheduler*()> scheduler_;
  UIWindowMgr& windows_;
  LanguageObjects& languages_;
  const Run run_;
};

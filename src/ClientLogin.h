#pragma once
// The login mode's ports in the composed client: its windows are the window
// manager's, its connection settings come from the client-info file.
#include <functional>

#include "mode/LoginMode.h"
#include "mode/LoginPorts.h"
#include "ui/ShortcutPersistence.h"

class UIWindowMgr;
struct ShellEnvironment;

class WindowManagerLoginWindows : public LoginWindows {
 public:
  explicit WindowManagerLoginWindows(UIWindowMgr& manager) : manager_(manager) {}
  bool MakeWindow(int id) override;
  bool HasWindow(int id) override;
  void DeleteWindow(int id) override;
  intptr_t SendWindowMsg(int id, int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RemoveAllWindows() override;
  void InvalidateAllWindows() override;
  bool IsMessageBoxOpen() override;
  int ShowMessageBox(const std::string& text, int style) override;
  void SetWallpaper(const std::string& name) override;
  std::string MsgText(int number) override;
  void AddListLine(int id, const std::string& text) override;
  // Reads the slots from the settings store and remembers whose they are.
  void ReadShortCutList(const std::string& serverName, int32_t charSlot) override;
  void SetShortcutOwner(ShortcutOwner* owner) { owner_ = owner; }

 private:
  UIWindowMgr& manager_;
  ShortcutOwner* owner_ = nullptr;
};

class ClientInfoLoginConfig : public LoginConfig {
 public:
  explicit ClientInfoLoginConfig(ShellEnvironment& env) : env_(env) {}
  LoginSettings Settings() override;
  std::vector<AccountListEntry> Connections() override;
  std::vector<AccountListEntry> SubConnections(int connection) override;
  void SelectConnection(int connection, int subConnection) override;
  void StartShutdownWarnings(int32_t end, int32_t serverNow) override {
    if (shutdownWarnings) shutdownWarnings(end, serverNow);
  }
  // The time scheduler's shutdown warnings (set by the program's root).
  std::function<void(int32_t end, int32_t serverNow)> shutdownWarnings;

 private:
  ShellEnvironment& env_;
};

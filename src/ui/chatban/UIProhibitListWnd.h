#pragma once
// The chat-ban list (103): the chat bans this client gave to one player on
// the current server (the chat-ban log, under the server's name), and the command menu to give a ban of some minutes, lift one
// completely or shorten it. The window only collects the choice and the
// number; the running mode sends the request (mode messages 151 and 152).
// Who may give or lift bans is read from the client-info file's account
// lists as a hint for the menu; the server decides.
#include <cstdint>
#include <string>
#include <vector>

#include "state/chatban/ChatBanLog.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

namespace ui {

class ChatBanFacts : public WindowPort {
 public:
  virtual const std::vector<state::ChatBanRecord>& Bans() = 0;
  // The server the client is on: the list shows the bans logged there.
  virtual std::string ServerName() = 0;
  // The player's own account on the client-info file's second list (may give
  // bans) and on its admin list (may lift and shorten them).
  virtual bool MayGiveBans() = 0;
  virtual bool MayLiftBans() = 0;
};

}  // namespace ui

class UIProhibitListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::ProhibitList;
  static constexpr int kClose = 196, kCommand = 263;
  static constexpr int kModeLift = 151, kModeGive = 152;
  static constexpr int kLiftAll = 30000;

  explicit UIProhibitListWnd(ui::ChatBanFacts& facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The lines drawn: the header (two lines) and one line per ban of the target.
  std::vector<std::string> Lines() const;

 private:
  void OpenMenu();
  void Choose(int choice);

  ui::ChatBanFacts& facts_;
  size_t shownCount_ = 0;
  int32_t target_ = 0;
};

void RegisterProhibitListWindow(WindowRegistry& registry, ui::ChatBanFacts* facts);

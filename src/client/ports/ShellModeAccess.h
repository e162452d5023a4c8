#pragma once
// The running mode and the program around the windows.
#include <cstdint>
#include <string>
#include <vector>

#include "client/Later.h"
#include "shell/Ports.h"
#include "ui/core/WindowContext.h"

class CClientState;
class CMainWindow;
class CModeRunner;
class ClientMapHandlers;
class SlashCommandServices;
class Shell;
class NavigationRequests;
struct LoginRunState;

// The running mode and the program around the windows: the shell's mode
// runner and main window, the client state's pending request and the connection.
class ShellModeAccess : public ui::ModeAccess {
 public:
  // The client state whose pending request the first key press sends, the
  // shell's runner and main window, and the map handlers' navigation service
  // (all made later; none until then). The run's login state tells whether
  // the login mode showed its own login window; the chat commands' switches
  // hold the flag Escape clears.
  ShellModeAccess(NetworkControl& network, const Later<CClientState>& state, const Later<Shell>& shell,
                  const Later<ClientMapHandlers>& map, const Later<SlashCommandServices>& slash,
                  const LoginRunState& login)
      : network_(network), shell_(shell), state_(state), map_(map), slash_(slash), login_(login) {}
  int CurrentModeType() override;
  intptr_t SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void RunModeFrame() override;
  void SetCursorAction(int action) override;
  bool ProgramClosing() override;
  void OnFirstKeyPress(uint32_t key) override;
  void CloseConnection() override;
  void ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup, bool underscores) override;
  void ShowImageBalloon(const std::string& bitmap, int x, int y) override;
  // A replayed navigation block (the search results) goes back into the
  // navigation service; one it cannot take is named once.
  void RestoreNaviRoute(const std::vector<uint8_t>& route) override;
  int NavigationState() override;
  void StopNavigation() override;
  bool SetNaviMapTarget(const std::string& map, int x, int y) override;
  void StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) override;
  void SetNaviSearchTarget(const std::string& text, int kind, int flag) override;
  // The running game mode's actor of the id (the player's own id gives the
  // player): its screen point and scale factor.
  bool ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) override;
  void RelaunchPlayerStatusAura() override;

 private:
  NetworkControl& network_;
  bool routeNamed_ = false;
  // The navigation service of the windows (null: none).
  NavigationRequests* Navigation() const;
  CModeRunner* Runner() const;
  CMainWindow* MainWindow() const;
  const Later<Shell>& shell_;
  const Later<CClientState>& state_;
  const Later<ClientMapHandlers>& map_;
  const Later<SlashCommandServices>& slash_;
  const LoginRunState& login_;
 public:
  // Escape over the auto-reply window turns the automatic whisper reply off.
  void ClearChatCommandFlag() override;
  // The running game mode's drop-allowed flag becomes 0.
  void ClearReplayDropWait() override;
  // Set once the login mode showed its own login window: Escape over the
  // character selection then offers to go back to it instead of quitting.
  bool LoginReturnFlag() override;
  // This shell keeps no program state table (nothing sets its value 20): a
  // modal loop ends by its answer or the program's close.
  int ProgramStateValue(int key) override { (void)key; return 0; }
};

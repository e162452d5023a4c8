#pragma once
// A whisper window (id 67): a private conversation with one other character.
// The window manager keeps one per partner name. What the player types goes
// to the partner as a whisper; a line starting with '/' runs as a chat
// command, of which "/q" closes the window, "/savechat" saves the
// conversation under "Whisper" and "/report" saves it under "Report" with its
// check line. A double click on the title copies the partner's C-code.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/manager/WindowParts.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIResizer;
class WindowRegistry;
struct WndInfo;

// Where the clipboard text goes (the program's clipboard in the client).
class ClipboardPort : public ui::WindowPort {
 public:
  virtual void SetClipboardText(const std::string& text) = 0;
};

class UIWhisperWnd : public UIFrameWnd, public WhisperWindowParts {
 public:
  static constexpr int kWindowId = 67;
  static constexpr int kInputId = 485, kHistoryId = 179, kCloseId = 196;
  // The menu commands: save the conversation, ask the partner to be a friend.
  static constexpr int kSaveCommand = 11, kFriendCommand = 21;
  // Colour codes of the lines the manager delivers: the player's own whisper.
  static constexpr uint32_t kOwnLineCode = 30720;
  // Chat command ids the window runs itself.
  static constexpr int32_t kQuitCommand = 24, kSaveChatCommand = 51, kReportCommand = 114;

  UIWhisperWnd(ui::ChatLineServices& services, ClipboardPort& clipboard) : services_(services), clipboard_(clipboard) {}

  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  bool GetOverlayRect(WindowRect* out) override;
  void DrawOverlay() override;

  // WhisperWindowParts: the partner, the display name and the C-code.
  void SetPartnerName(const std::string& name) override { partner_ = name; }
  void SetTitle(const std::string& title) override { display_ = title; Invalidate(); }
  void SetSecondText(const std::string& text) override { code_ = text; Invalidate(); }

  const std::string& PartnerName() const { return partner_; }
  // The title line as drawn.
  std::string TitleLine() const;
  UIChatEditCtrl* Input() const { return input_; }
  UIChatHisBox2* History() const { return history_; }
  // The menu entries of the last right-click menu: (message number, command).
  const std::vector<std::pair<int, int>>& MenuEntries() const { return menu_; }
  // The log files written; empty when nothing was saved.
  std::string SaveWhisperLog();
  std::string SaveReportLog();

 private:
  void SendInput();
  void RunCommand(const std::string& line);
  void AddLine(std::string text, uint32_t colour);
  void ResizeTo(int width, int height);
  void TakeLayout(const WndInfo* layout);
  void OpenMenu();
  void RunMenu(int index);
  void Close();

  ui::ChatLineServices& services_;
  ClipboardPort& clipboard_;
  std::string partner_, display_, code_;
  std::vector<std::pair<int, int>> menu_;
  UIResizer* grip_ = nullptr;
  UIChatEditCtrl* input_ = nullptr;
  UIChatHisBox2* history_ = nullptr;
  UIBitmapButton* close_ = nullptr;
};

// Registers the whisper window as the manager's whisper-window constructor.
void RegisterWhisperWindow(WindowRegistry& registry, ui::ChatLineServices* services, ClipboardPort* clipboard);

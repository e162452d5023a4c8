#pragma once
// The shell's window-system port over the window manager, and the chat output
// through it.
#include <cstdint>
#include <string>
#include <vector>

#include "client/Later.h"
#include "shell/Ports.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/SkinMgr.h"
#include "ui/media/WebBrowser.h"

class CClientState;
class CMouse;
class UIWindow;
class UIWindowMgr;

// The chat output through the shell's window-manager port.
class WindowManagerChat : public ui::ChatOutput {
 public:
  explicit WindowManagerChat(WindowSystem& windows) : windows_(windows) {}
  void PrintChatLine(const char* text, uint32_t colour) override;
  void RaiseChatWindow() override;

 private:
  WindowSystem& windows_;
};

// A mode's balloon over the window manager: its text balloon (a translucent
// text balloon window) or its picture balloon (a picture balloon window). The
// manager owns the window; a window it deleted of its own accord (the windows
// go at a map change) is made again when the mode shows its balloon next.
class ModeBalloon : public ModeWindow {
 public:
  enum class Kind { Text, Picture };
  explicit ModeBalloon(Kind kind) : kind_(kind) {}
  // The window, made (created at the size and put on top) when there is none.
  bool Make(UIWindowMgr& manager, int width, int height);
  // Puts the window on top, making it again when it is gone.
  void BringToTop(UIWindowMgr& manager);
  // Queues the window's deletion at the start of the next frame.
  void PostDelete();
  UIWindow* Window() const;
  int Width() override;
  int Height() override;
  int Move(int x, int y) override;
  void SetBalloon(uint8_t style, const std::string& text, int maxLineBytes, uint32_t textColor,
                  uint32_t secondColor, uint32_t fillColor) override;
  void SetBitmapName(const std::string& name) override;

 private:
  Kind kind_;
  UIWindowMgr* manager_ = nullptr;
  UIWindow* window_ = nullptr;
  uint32_t serial_ = 0;
  int width_ = 8, height_ = 8;
};

// The shell's window-system port over the window manager. Saved layouts are
// read at start-up and written at exit through the settings store. The modes'
// balloons are windows of the manager. The held object lives in the game mode
// and goes with it, so none is left at shutdown. A key that must not reach
// text input resets the chat window's input. Pictures (the fade-out's logo)
// go through the manager.
class ClientWindowSystem : public WindowSystem {
 public:
  // The window manager, its web browsers and the client state whose
  // settings file keeps the window layout are made later (null until then).
  ClientWindowSystem(ui::UiResources& art, CSkinMgr& skins, const Later<UIWindowMgr>& manager,
                     const Later<WebBrowserMap>& browsers, const Later<CClientState>& state)
      : skins_(&skins), art_(art), browsers_(browsers), manager_(manager), state_(state) {}
  int ProcessInput(const CMouse& mouse) override;
  void OnProcess() override;
  void RenderWallpaper() override;
  void DrawGameGradeNotice(const CMouse& mouse) override;
  void DrawLoginFooterText() override;
  void RenderWindows() override;
  void SetScreenSize(int width, int height) override;
  void ReadWindowLayout() override;
  void WriteWindowLayout() override;
  // At shutdown: the wallpaper, then every window.
  void RemoveAllWindows() override;
  void DeleteHeldObject() override {}
  void LoadSkins() override {
    if (skins_) skins_->ScanSkins();
  }
  bool OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) override;
  bool KeyPassOn() override;
  // When one of the chat window's two edit fields has the focus: the chat
  // line is emptied, the whisper name's text set again.
  void ResetChatInput() override;
  bool IsVideoWindowOpen() override;
  void SendVideoWindowKey(uint32_t key) override;
  int SendFocusEditKey(uint32_t key, intptr_t lParam) override;
  // Whether the focused edit is the macro detector's answer field (pasting into it is refused).
  bool IsFocusOnMacroAnswer() override;
  void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) override;
  void DeleteCandidateWindow() override;
  void ShowKeyStrokeWindow() override;
  void DeleteKeyStrokeWindow() override;
  bool IsWebBrowserWindow(intptr_t window) override { return browsers_ && browsers_->FindWebBrowser(window); }
  bool AnyWebBrowserShown() override { return browsers_ && browsers_->AnyShown(); }
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) override;
  bool IsWindowMgrHolding() override;
  // The mode's one text balloon (8 x 8 until its text sizes it) and its one
  // picture balloon (at the picture's size).
  ModeWindow* MakeTextBalloon() override;
  ModeWindow* MakePictureBalloon(int width, int height) override;
  void BringToTop(ModeWindow* window) override;
  void PostDeleteWindow(ModeWindow* window) override;
  std::string GetUIPath(const std::string& name) override { return art_.GetUIPath(name); }
  bool GetBitmapSize(const std::string& name, int* width, int* height) override {
    return art_.GetBitmapSize(name, width, height);
  }
  void DrawBitmap(int x, int y, const std::string& name) override;

 private:
  CSkinMgr* skins_;
  ui::UiResources& art_;
  const Later<WebBrowserMap>& browsers_;
  const Later<UIWindowMgr>& manager_;
  const Later<CClientState>& state_;
  ModeBalloon textBalloon_{ModeBalloon::Kind::Text};
  ModeBalloon pictureBalloon_{ModeBalloon::Kind::Picture};
};

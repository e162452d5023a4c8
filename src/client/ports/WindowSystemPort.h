#pragma once
// The shell's window-system port over the window manager, and the chat output
// through it.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/Ports.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/SkinMgr.h"
#include "ui/media/WebBrowser.h"

class CClientState;
class CMouse;
class UIWindowMgr;

// The chat output through the shell's window-manager port.
class WindowManagerChat : public ui::ChatOutput {
 public:
  explicit WindowManagerChat(WindowSystem& windows) : windows_(windows) {}
  std::vector<std::string> StandIns() const override { return windows_.StandIns(); }
  void PrintChatLine(const char* text, uint32_t colour) override;

 private:
  WindowSystem& windows_;
};

// The shell's window-system port over the window manager. Saved layouts are
// read at start-up and written at exit through the settings store. Skins, the
// held object, the chat input, the modes' balloons and the macro
// answer belong to parts of the window system not built yet: those calls do
// nothing. Pictures (the fade-out's logo) go through the manager.
class ClientWindowSystem : public WindowSystem {
 public:
  explicit ClientWindowSystem(ui::UiResources& art) : art_(art) {}
  void SetManager(UIWindowMgr* manager) { manager_ = manager; }
  void SetSkins(CSkinMgr* skins) { skins_ = skins; }
  void SetWebBrowsers(WebBrowserMap* browsers) { browsers_ = browsers; }
  // The client state whose settings file keeps the window layout (null: none).
  void SetState(CClientState* state) { state_ = state; }
  std::vector<std::string> StandIns() const override { return {"window classes"}; }
  int ProcessInput(const CMouse& mouse) override;
  void OnProcess() override;
  void RenderWallpaper() override;
  void DrawGameGradeNotice(const CMouse& mouse) override;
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
  void ResetChatInput() override {}
  bool IsVideoWindowOpen() override;
  void SendVideoWindowKey(uint32_t key) override;
  int SendFocusEditKey(uint32_t key, intptr_t lParam) override;
  bool IsFocusOnMacroAnswer() override { return false; }
  void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) override;
  void DeleteCandidateWindow() override;
  void ShowKeyStrokeWindow() override;
  void DeleteKeyStrokeWindow() override;
  bool IsWebBrowserWindow(intptr_t window) override { return browsers_ && browsers_->FindWebBrowser(window); }
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) override;
  bool IsWindowMgrHolding() override;
  ModeWindow* MakeTextBalloon() override { return nullptr; }
  ModeWindow* MakePictureBalloon(int, int) override { return nullptr; }
  void BringToTop(ModeWindow*) override {}
  void PostDeleteWindow(ModeWindow*) override {}
  std::string GetUIPath(const std::string& name) override { return art_.GetUIPath(name); }
  bool GetBitmapSize(const std::string& name, int* width, int* height) override {
    return art_.GetBitmapSize(name, width, height);
  }
  void DrawBitmap(int x, int y, const std::string& name) override;

 private:
  CSkinMgr* skins_ = nullptr;
  ui::UiResources& art_;
  WebBrowserMap* browsers_ = nullptr;
  UIWindowMgr* manager_ = nullptr;
  CClientState* state_ = nullptr;
};

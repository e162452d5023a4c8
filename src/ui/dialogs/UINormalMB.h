#pragma once
// The plain question box a window opens for its user: a caption, a text with
// an optional picture beside it and OK, OK and Cancel, or Cancel. It belongs
// to the window that asked: a pressed button runs the callback kept for it,
// or else tells the owner (message 6, control 483, the pressed button), and
// then the box goes away.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "ui/core/UIFrameWnd.h"

class UITextViewer;

struct UINormalMBParams {
  UIWindow* owner = nullptr;
  std::string text;
  int style = 0;  // 0 OK, 2 OK and Cancel, 4 Cancel; others no button
  bool enterIsOk = false;
  std::string caption;  // empty: the default caption
  int width = 280;
  int height = 120;
  const char* picture = nullptr;
};

class UINormalMB : public UIFrameWnd {
 public:
  static constexpr int kAnswered = 483;

  // Creates the box in the middle of the screen; call after the manager
  // adopted it.
  void Init(const UINormalMBParams& params);
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The callback a button runs in place of telling the owner.
  void OnButton(int buttonId, std::function<void()> callback) { callbacks_[buttonId] = std::move(callback); }
  UITextViewer* Viewer() const { return viewer_; }
  const std::string& Caption() const { return caption_; }

 private:
  UIWindow* owner_ = nullptr;
  UITextViewer* viewer_ = nullptr;
  std::string text_, caption_;
  std::map<int, std::function<void()>> callbacks_;
  bool answered_ = false;
};

// Opens a box for its owner and adds it on top; null without a manager.
UINormalMB* OpenNormalMB(UIWindowMgr& manager, const UINormalMBParams& params);

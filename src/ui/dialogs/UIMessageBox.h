#pragma once
// Message boxes: UIMessageBox shows a caption, a wrapped text, an optional
// icon and one of six button sets, and may count down the seconds left of a
// time limit in its text (then it answers yes/OK by itself). A modal box hands
// the pressed button to the window manager's modal loop; a box pushed on the
// manager's stack closes itself on OK, yes or no. UIMessageBoxAutoreturn is
// the fixed-size modal box that answers by itself when its time is up, shows
// the elapsed time as a bar and offers only cancel.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"

class UIBarGraph2;
class UITextViewer;
class WindowRegistry;

class UIMessageBox : public UIFrameWnd {
 public:
  // Button kinds: 0 OK; 1, 3 none; 2 yes and no; 4 cancel; 5 OK and a web link.
  void Init(const std::string& text, int kind, bool enterIsOk, int timeLimitMs, const std::string& caption, int width,
            int height, bool modal, const char* iconName);
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  UITextViewer* Viewer() const { return viewer_; }
  const std::string& DisplayText() const { return displayText_; }
  const std::string& Caption() const { return caption_; }

 private:
  void ShowText(int rowBytes);

  UITextViewer* viewer_ = nullptr;
  int32_t autoClose_ = 0;
  uint32_t start_ = 0, end_ = 0;
  int32_t secondsLeft_ = 0;
  std::string formatText_, displayText_, caption_;
  int32_t modal_ = 0;
  bool keepText_ = false;
};

class UIMessageBoxAutoreturn : public UIFrameWnd {
 public:
  void Init(const std::string& format, int timeLimitMs);
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UIBarGraph2* Bar() const { return bar_; }

 private:
  UITextViewer* viewer_ = nullptr;
  UIBarGraph2* bar_ = nullptr;
  int32_t autoClose_ = 0;
  uint32_t start_ = 0, end_ = 0;
  int32_t totalSeconds_ = 0, secondsLeft_ = 0;
  std::string formatText_, displayText_;
};

// The whole seconds left, rounded up (0 once the end has passed).
int32_t SecondsLeftUntil(uint32_t now, uint32_t end);
// The countdown text: the format with its one integer conversion filled
// (any other conversion stays plain text), at most 511 bytes.
std::string FormatCountdown(const std::string& format, int32_t seconds);

// The body every message box shares: the optional picture at (10, 22), the
// text view beside it (the first text wrapped at width / 7.5 bytes a row) and
// the buttons of kinds 0 (OK), 2 (OK and Cancel) and 4 (Cancel) with the
// default answers of Enter and Escape; other kinds make no button.
UITextViewer* BuildMessageBoxBody(UIFrameWnd& box, const std::string& text, int kind, bool enterIsOk, int width,
                                  int height, const char* iconName);

// The manager's constructors of both boxes.
void RegisterMessageBoxes(WindowRegistry& registry);

#pragma once
// The note window (333): one text of the message table, word-wrapped in a
// light scroll box, with a close button (the street-stall set-up opens it
// with the help text on the stall fees).
#include <string>

#include "ui/controls/UIScrollWnd.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"

class WindowRegistry;

// A text wrapped to the control's width, the control as high as its lines.
class UIStaticTextLF : public UIWindow {
 public:
  void SetText(const std::string& text);
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;

  const std::string& Text() const { return text_; }
  int lineGap = 0;
  const uint32_t colour = 0;
  int size = 12;
  const int face = 0;

 private:
  std::string text_;
};

class UINoteScroll : public UIScrollWnd {
 public:
  UINoteScroll(int width, int height) : UIScrollWnd(width, height) {}
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  void SetNoteText(const std::string& text);
  const UIStaticTextLF* TextControl() const { return text_; }

 private:
  UIStaticTextLF* text_ = nullptr;
};

class UINoteWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Note;
  static constexpr int kClose = 196;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  UINoteScroll* Scroll() const { return scroll_; }

 private:
  UINoteScroll* scroll_ = nullptr;
};

void RegisterNoteWindow(WindowRegistry& registry);

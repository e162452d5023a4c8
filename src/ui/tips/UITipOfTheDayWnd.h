#pragma once
// The tip of the day (window 38): one plain-text tip at a time, picked at
// random, stepped back and forth with wrapping, and the start-up check box
// that the tip box shares ("SHOWTIPSATSTARTUP").
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UICheckBox;
class UITextViewer;
class WindowRegistry;

namespace ui {

// The tips of the day and the client's show-at-start flag.
class TipFacts : public WindowPort {
 public:
  // The tips, each a list of lines (read on first use).
  virtual const std::vector<std::vector<std::string>>& TipsOfTheDay() = 0;
  virtual bool ShowAtStartup() = 0;
  // The flag in memory; the window writes the stored value itself.
  virtual void SetShowAtStartup(bool show) = 0;
  // The C library's rand() (0..32767).
  virtual int Rand() = 0;
};

}  // namespace ui

class UITipOfTheDayWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::TipOfTheDay;
  static constexpr int kBack = 241, kNext = 213, kClose = 196, kCheck = 208, kWrap = 38;

  explicit UITipOfTheDayWnd(ui::TipFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  int Index() const { return index_; }
  const UITextViewer* Viewer() const { return viewer_; }

 private:
  void Show(int index);
  ui::TipFacts* facts_;
  UITextViewer* viewer_ = nullptr;
  UICheckBox* check_ = nullptr;
  int index_ = 0;
  int32_t showAtStart_ = 1;
};

// Writes the show-at-start value ("SHOWTIPSATSTARTUP", REG_DWORD) under the
// program's key; false when the key cannot be opened.
bool StoreShowTipsAtStartup(const UIWindow& window, bool show);

void RegisterTipOfTheDayWindow(WindowRegistry& registry, ui::TipFacts* facts);

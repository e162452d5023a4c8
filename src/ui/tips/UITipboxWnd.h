#pragma once
// The tip box (window 315): the illustrated tips with their title, pages and
// animated marks over the picture (moving, blinking icons and dotted paths
// that draw themselves), a search over the titles, and the start-up box it
// shares with the tip of the day.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl4;
class UIListBoxID;
class UIStaticText;
class UITextViewer;
class WindowRegistry;

namespace ui {

// A mark record of a tip: kind (6 a dotted path, else an icon), blink flag,
// from and to, and the dot count or the move's duration in seconds.
struct TipMark {
  int32_t kind = 0, blink = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  float value = 0;
};

// The current tip as the tip-box manager prepared it.
struct TipView {
  std::string title;  // the part after the first "#" serves the search only
  std::vector<std::string> pages;
  int32_t imageKind = 2;  // 0 bitmap, 1 sprite, 2 none
  std::string imagePath;  // the picture's resource path
  int32_t imageCell = 0, imageScalePercent = 0;
  float x = 0, y = 0, width = 0, height = 0, scale = 0;
  std::vector<TipMark> marks;
};

class TipBoxFacts : public WindowPort {
 public:
  virtual void PickRandomTip() = 0;
  virtual void SelectTip(int32_t id) = 0;
  virtual TipView Current() = 0;
  virtual int Page() = 0;
  virtual void SetPage(int page) = 0;
  // The listed tips whose full title holds the text: id and full title.
  virtual std::vector<std::pair<int32_t, std::string>> Search(const std::string& text) = 0;
  virtual bool ShowAtStartup() = 0;
  virtual void SetShowAtStartup(bool show) = 0;
};

}  // namespace ui

class UITipboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Tipbox;
  static constexpr int kResult = 179, kNext = 213, kPrevious = 241, kSearch = 360, kCheck = 208, kClose = 196,
                       kShowCurrent = 538, kTitleBytes = 30;

  struct Mark {
    uint32_t moveStart = 0, blinkTime = 0;
    int32_t kind = 0, blink = 0;
    float x = 0, y = 0;
    int32_t startX = 0, startY = 0, endX = 0, endY = 0;
    float duration = 0;
    bool visible = true;
  };
  struct Dot {
    float x = 0, y = 0;
    bool shown = false;
  };

  explicit UITipboxWnd(ui::TipBoxFacts* facts) : facts_(facts) {}
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void ShowTip(int32_t id);
  void Refresh() override;
  void BuildMarks();
  void AnimateMarks();
  void Search(const std::string& text);
  // The title before its first "#".
  static std::string CutAtHash(const std::string& title);

  // ---- read by tests and scenes ----
  const std::vector<Mark>& Marks() const { return marks_; }
  const std::vector<Dot>& Dots() const { return dots_; }
  const UIBitmapButton* NextArrow() const { return next_; }
  const UIBitmapButton* PreviousArrow() const { return previous_; }
  const UITextViewer* Viewer() const { return viewer_; }
  const UIListBoxID* Results() const { return results_; }
  UIEditCtrl4* SearchField() const { return search_; }
  const UIStaticText* TitleLabel(int n) const { return titles_[n & 1]; }

 private:
  void UpdatePageLabels();
  void SetArrow(UIBitmapButton* arrow, bool enabled);

  ui::TipBoxFacts* facts_;
  UIEditCtrl4* search_ = nullptr;
  UIListBoxID* results_ = nullptr;
  UITextViewer* viewer_ = nullptr;
  UIStaticText* titles_[2] = {};
  UIStaticText* pageNumber_ = nullptr;
  UIStaticText* pageCount_ = nullptr;
  UIBitmapButton* previous_ = nullptr;
  UIBitmapButton* next_ = nullptr;
  UICheckBox* check_ = nullptr;
  std::vector<Mark> marks_;
  std::vector<Dot> dots_;
  uint32_t lastDotStep_ = 0, lastFrame_ = 0;
  bool pageTextPending_ = false;
  bool found_ = false;
  int32_t showAtStart_ = 1;
};

void RegisterTipboxWindow(WindowRegistry& registry, ui::TipBoxFacts* facts);

#pragma once
// The reputation window (346): the player's reputations eight to a page in
// two columns, each with its name, one light per full 1,000 points up to its
// maximum and a bar for the points inside the current 1,000; a group selector
// (all groups, or one group with its point total) and a name search. A
// reputation the server named is drawn highlighted until the player leaves
// its page. While the point list is loading, a notice stands in its place.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIComboBoxDefWnd;
class UIEditCtrl;
class WindowRegistry;

namespace ui {

struct ReputeRow {
  std::string name;
  int64_t maxPositive = 0;
  int64_t maxNegative = 0;  // a magnitude
  int64_t point = 0;
  bool isNew = false;
};

// The reputation table as the window reads it: the facts keep the list shown
// (all, a group's or a search's) and the window reads its rows by index.
class ReputeFacts : public WindowPort {
 public:
  virtual bool Loading() = 0;
  virtual std::vector<std::string> GroupNames() = 0;
  // Makes the shown list; gives its length.
  virtual size_t ShowAll() = 0;
  virtual size_t ShowGroup(const std::string& group) = 0;
  virtual size_t ShowSearch(const std::string& text) = 0;
  virtual ReputeRow Row(size_t index) = 0;
  virtual void ClearNew(size_t index) = 0;
};

}  // namespace ui

class UIReputeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::Repute;
  static constexpr int kClose = 196, kPrevious = 311, kNext = 312, kSearch = 316;
  static constexpr int kRowsPerPage = 8;
  // The lights of a slot start 12 pixels in and are 14 apart.
  static constexpr int kLightLeft = 12, kLightStep = 14;

  explicit UIReputeWnd(ui::ReputeFacts& facts) : facts_(facts) {}
  bool IsRaisedOnClick() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void SetPage(int page);
  void ShowGroup(const std::string& name);
  void ClearPageMarks();
  int Page() const { return page_; }
  int PageCount() const { return pageCount_; }
  size_t ShownCount() const { return shown_; }
  bool GroupView() const { return groupView_; }
  int64_t GroupTotal() const { return groupTotal_; }
  const UIBitmapButton* PreviousButton() const { return previous_; }
  const UIBitmapButton* NextButton() const { return next_; }
  UIEditCtrl* SearchBox() const { return search_; }

  // What a slot draws for a reputation: empty lights, full lights, the bar's
  // width and the points inside the current 1,000.
  struct Gauge {
    int64_t emptyLights = 0, fullLights = 0;
    int barWidth = 0;
    int64_t rest = 0;
    bool negative = false;
  };
  static Gauge GaugeOf(const ui::ReputeRow& row);

 private:
  void Search();

  ui::ReputeFacts& facts_;
  UIComboBoxDefWnd* groups_ = nullptr;
  UIEditCtrl* search_ = nullptr;
  UIBitmapButton* previous_ = nullptr;
  UIBitmapButton* next_ = nullptr;
  int page_ = 1;
  int pageCount_ = 1;
  bool groupView_ = false;
  int64_t groupTotal_ = 0;
  size_t shown_ = 0;
};

void RegisterReputeWindow(WindowRegistry& registry, ui::ReputeFacts* facts);

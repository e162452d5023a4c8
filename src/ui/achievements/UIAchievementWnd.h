#pragma once
// The achievement window (270): the player's totals and a filter on top, a
// two-level tab tree on the left, and either the overview (tab 0: gauges per
// tab and the two latest completions) or the list of the selected tab (five
// rows) with the detail of the selected achievement, whose reward button
// claims the reward (0x0A25). The tracking window (271) lists up to three
// tracked achievements with their objective lines.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/achievements/AchievementWindowPorts.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/UIFrameWnd.h"

class UIBitmapButton;
class UITextButton;
class WindowRegistry;

// The gauge of the achievement windows: nothing when a value is negative or
// the current value passes the maximum; a fill of current / maximum.
void DrawAchievementGauge(UIWindow& window, int x, int y, int width, int height, int32_t current, int32_t maximum,
                          uint32_t fill, uint32_t inside, uint32_t outer, uint32_t inner);

// The gauge's hover text: "%s( %d / %d )" with its label and values.
std::string AchievementGaugeText(const std::string& label, int32_t current, int32_t maximum);

// The achievement windows' gauge control: a frame, the inside and a fill of
// current / maximum; its values as a balloon while the mouse rests on it.
class UICustomGageBar : public UIWindow {
 public:
  void OnDraw() override;
  void OnMouseHover(int x, int y) override;
  void SetValues(int32_t current, int32_t maximum);
  int32_t current = -1, maximum = -1;
  std::string label;
  uint32_t fill = 0xCE7B52, outer = 0xEFE7E7, inner = 0xADADAD;
  const uint32_t inside = 0xFFFFFF;
};

// The achievement windows' bar: arrows and thickness 11, drawn from art.
class UIRadioBtn;

class UIAchScrollBar : public UIScrollBar {
 public:
  UIAchScrollBar() {
    arrowSize = 11;
    thickness = 11;
  }
  void OnDraw() override;
};

// A text viewer of the detail pane: its rows in one colour (outlined when an
// outline colour is set), struck through when done; a click reports its
// control id (a linked achievement) to the parent as message 145.
class UIAchTV : public UITextViewer {
 public:
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void ClearItems() override;
  const uint8_t noClick = 0;
  uint32_t colour = 0;
  uint32_t outlineColour = 0;  // 0: no outline
  uint8_t strike = 0;
};

class UIAchListWnd : public UIWindow {
 public:
  static constexpr int kRows = 5;
  static constexpr int kRowHeight = 81;
  explicit UIAchListWnd(AchievementWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void OnLBtnDown(int x, int y) override;
  void OnWheel(int delta) override;
  // Fills the id list from the map: filter 0 all (completed first, by time),
  // 1 not completed (completed with an unclaimed reward first).
  void SetItems(const std::map<int32_t, ACHIEVEMENT_INFO>* items, int filter);
  // Selects an index of the list (the parent hears message 135).
  void Select(int index);
  // Selects the id's row (past the end when it is not listed) and scrolls it
  // into view.
  void ShowId(int32_t id);
  const std::vector<int32_t>& Ids() const { return ids_; }
  int Selected() const { return selected_; }
  int FirstRow() const { return first_; }
  UIAchScrollBar* Bar() const { return bar_; }

 private:
  // Moves the first row by rows (clamped); the rows really moved.
  int Scroll(int rows);
  void UpdateScroll();
  int Excess() const;
  AchievementWindowData& data_;
  UIAchScrollBar* bar_ = nullptr;
  const std::map<int32_t, ACHIEVEMENT_INFO>* items_ = nullptr;
  std::vector<int32_t> ids_;
  int selected_ = 0;
  int first_ = 0;
};

class UIAchViewWnd : public UIWindow {
 public:
  static constexpr int kRewardButtonId = 469;
  static constexpr int kShownConditions = 10;
  explicit UIAchViewWnd(AchievementWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // Over a reward picture with a text: the text as a balloon 20 pixels above
  // the picture.
  void OnMouseHover(int x, int y) override;
  // On the item reward's icon: the item's description (window 12).
  void OnRBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void SetAchievement(int32_t id, const ACHIEVEMENT_INFO* row);
  void Refresh() override;
  int32_t Current() const { return id_; }
  UIBitmapButton* RewardButton() const { return reward_; }
  UIAchTV* DetailViewer() const { return detail_; }
  UIAchTV* ConditionViewer(int n) const { return conditions_[n]; }
  UICustomGageBar* ConditionGauge(int n) const { return gauges_[n]; }
  // The place of condition line n for the current display type.
  int ConditionY(int n) const;
  static constexpr int kRewardTop = 304;

  // A drawn reward picture: its place in the pane and its tool-tip text
  // (the title's name, the buff's description; none for the item).
  struct RewardPicture {
    int x = 0, y = 0, width = 0, height = 0;
    std::string tip;
    int32_t item = 0;        // the item reward's id
    int iconX = 0, iconY = 0;  // its icon's place: 20 right of and 15 below the picture's
  };
  const std::vector<RewardPicture>& RewardPictures() const { return rewardPictures_; }

 private:
  // The reward pictures, centred side by side, the item's icon on its own.
  void DrawRewards(bool plain);
  AchievementWindowData& data_;
  UIBitmapButton* reward_ = nullptr;
  UIAchTV* detail_ = nullptr;
  UIAchTV* conditions_[kShownConditions] = {};
  UICustomGageBar* gauges_[kShownConditions] = {};
  int32_t id_ = -1;
  const ACHIEVEMENT_INFO* row_ = nullptr;
  std::vector<RewardPicture> rewardPictures_;
};

// The left edges of the reward pictures of the given widths: the row is
// centred with 8 pixels between pictures and the pictures stand 70 apart.
std::vector<int> RewardPictureXs(int paneWidth, const std::vector<int>& widths);

class UIAchievementWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 270;
  static constexpr int kCloseId = 196;
  static constexpr int kTabWidth = 102, kHeaderHeight = 40, kSubRowHeight = 26, kVisibleSubRows = 3;

  explicit UIAchievementWnd(AchievementWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  void SelectTab(int32_t tab, int32_t subTab);
  void ShowAchievement(int32_t id);
  void Refresh() override;

  int32_t Tab() const { return tab_; }
  int32_t SubTab() const { return subTab_; }
  int Filter() const { return filter_; }
  void SetFilter(int filter);
  UIAchListWnd* List() const { return list_; }
  UIAchViewWnd* Detail() const { return view_; }
  // The header or sub-tab row under a point of the tab tree (window
  // coordinates); false on a miss.
  bool HitTab(int x, int y, int32_t& tab, int32_t& subTab) const;
  // The labels of the tab tree.
  std::string TabLabel(int32_t tab, int32_t subTab) const;
  int SubTabCount(int32_t tab) const;
  // The tab tree's first visible sub-tab row and its bar.
  int FirstSubRow() const { return subFirst_; }
  UIAchScrollBar* TabBar() const { return tabBar_; }
  // The overview's two recent-achievement buttons (left: the latest).
  UITextButton* RecentButton(int n) const { return recent_[n]; }
  // The grade gauge, the tab gauge, and the overview's gauges (0 overall,
  // 1-6 the tabs).
  UICustomGageBar* GradeGauge() const { return grade_; }
  UICustomGageBar* TabGauge() const { return tabGauge_; }
  UICustomGageBar* SummaryGauge(int n) const { return summary_[n]; }

 private:
  void DrawUpper();
  void DrawTabs();
  void DrawSummary();
  void UpdateTabScroll();
  // The filter's buttons: hidden on the overview, the filter's one checked.
  void ShowFilter();
  int ScrollSubRows(int rows);
  void RefreshRecent();

  AchievementWindowData& data_;
  UIAchListWnd* list_ = nullptr;
  UIAchViewWnd* view_ = nullptr;
  UIAchScrollBar* tabBar_ = nullptr;
  UITextButton* recent_[2] = {};
  UICustomGageBar* grade_ = nullptr;
  UICustomGageBar* tabGauge_ = nullptr;
  UICustomGageBar* summary_[7] = {};
  // The filter's radio buttons: all (0) and not completed (1).
  UIRadioBtn* filterButtons_[2] = {};
  std::vector<std::pair<int32_t, ACHIEVEMENT_INFO>> recentRows_;
  int subFirst_ = 0;
  int32_t hoverTab_ = 0, hoverSub_ = 0;
  int mouseX_ = -1, mouseY_ = -1;
  std::map<int32_t, ACHIEVEMENT_INFO> items_;
  int32_t tab_ = 0, subTab_ = -1;
  int filter_ = 0;
};

class UIAchTracingWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = 271;
  static constexpr int kNameId = 473, kOpenId = 474;
  explicit UIAchTracingWnd(AchievementWindowData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  bool IsClickThrough() override { return true; }
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  void StoreLayout() override;
  UITextButton* NameButton(int n) const { return names_[n]; }

 private:
  AchievementWindowData& data_;
  UITextButton* names_[3] = {};
  UITextButton* opens_[3] = {};
  int32_t* saved_ = nullptr;
};

void RegisterAchievementWindows(WindowRegistry& registry, AchievementWindowData* data);

#pragma once
// The quest window's detail pane: the selected quest's title over a scrolling
// view of one of two panes, the ongoing pane (content lines, the monsters to
// hunt with their counts, EXP/JEXP and item rewards) or the recommended pane
// (three story blocks over background art). Both carry the NPC picture
// button that starts the navigation towards the quest's NPC. The pane reads
// the quest book only; it sends nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIWindow.h"
#include "ui/quests/QuestWindowPorts.h"

class UIScrollBar;
class UIStaticText3;
class UITagTextViewer;

namespace state {
struct QuestTarget;
}

// The objective line of a hunting target: the condition text for a
// condition target, else the name with its level limits ("%s Lv.%d▼",
// "%s Lv.%d▲", "%s Lv.%d~Lv.%d"), then with a goal "( done )" (message 2030)
// or "( current / goal )".
std::string QuestObjectiveLine(const state::QuestTarget& target, ui::QuestData& data);

// The NPC picture: the first layer of the NPC's first sprite frame, drawn
// once into the surface when it loads; a click with a target starts the
// navigation (kind 0, flags 5, id 1002).
class UINaviBtnWnd : public UIWindow {
 public:
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  // Loads the NPC's picture; false (and nothing to show) when its files are missing.
  bool SetNpcSprite(const std::string& name);
  void SetNaviTarget(const std::string& target, int x, int y) {
    target_ = target;
    x_target_ = x;
    y_target_ = y;
  }
  const std::string& Target() const { return target_; }

 private:
  std::string target_;
  int32_t x_target_ = 0, y_target_ = 0;
};

// A reward row: the item's icon, name and count; a click shows the item in
// the item window (12), or closes it when it already shows that item.
class UIDakkQuest_RewarditemWnd : public UIWindow {
 public:
  explicit UIDakkQuest_RewarditemWnd(ui::QuestData& data) : data_(data) {}
  void OnDraw() override;
  void OnSetCursor(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  // Fills the row for an item (an id below 1 keeps the old texts).
  void SetItem(int32_t itemId, const std::string& countText);
  int32_t ItemId() const { return itemId_; }
  const std::string& Icon() const { return icon_; }
  const std::string& Name() const { return name_; }
  const std::string& Count() const { return count_; }

 private:
  ui::QuestData& data_;
  std::string icon_, name_, count_;
  int32_t itemId_ = 0;
};

class DakkQuest_OnWnd : public UIWindow {
 public:
  explicit DakkQuest_OnWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void SetQuest(uint32_t quest);
  int ObjectivesTop() const { return objectivesTop_; }
  int RewardsTop() const { return rewardsTop_; }
  int ContentHeight() const { return contentHeight_; }
  const std::vector<std::string>& ObjectiveLines() const { return objectives_; }
  // The reward rows made so far (they grow to the most rewards seen; the
  // ones past the current rewards are hidden).
  const std::vector<UIDakkQuest_RewarditemWnd*>& RewardRows() const { return rows_; }
  UITagTextViewer* Content() const { return content_; }
  UINaviBtnWnd* NpcButton() const { return npc_; }

 private:
  ui::QuestData& data_;
  int objectivesTop_ = 0, rewardsTop_ = 0, contentHeight_ = 0;
  UITagTextViewer* content_ = nullptr;
  std::vector<std::string> objectives_;
  UINaviBtnWnd* npc_ = nullptr;
  std::string expText_, jobExpText_;
  std::vector<UIDakkQuest_RewarditemWnd*> rows_;
};

class DakkQuest_NewsCWnd : public UIWindow {
 public:
  explicit DakkQuest_NewsCWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void SetQuest(uint32_t id);
  const std::string& Background() const { return background_; }
  UITagTextViewer* Block(int k) const { return blocks_[k]; }

 private:
  ui::QuestData& data_;
  std::string background_;
  UITagTextViewer* blocks_[3] = {};
  UINaviBtnWnd* npc_ = nullptr;
};

class DakkQuest_View : public UIWindow {
 public:
  static constexpr int kRowHeight = 25;
  explicit DakkQuest_View(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void Resize(int width, int height) override;
  void UpdateRows();
  void ApplyScroll();
  UIWindow* ShownPane() const;
  // The frames behind the news pane's first and third text blocks.
  void DrawNewsFrames();

  int totalRows = 0, visibleRows = 0, scrollPos = 0;
  uint8_t kind = 0;
  DakkQuest_OnWnd* ongoing = nullptr;
  DakkQuest_NewsCWnd* news = nullptr;

 private:
  ui::QuestData& data_;
};

class DakkQuest_ViewWnd : public UIWindow {
 public:
  explicit DakkQuest_ViewWnd(ui::QuestData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  void Resize(int width, int height) override;
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  void ShowQuest(uint32_t quest, bool recommended, bool force);
  bool ScrollBy(int rows);
  void UpdateScrollBar();
  uint32_t Current() const { return current_; }
  DakkQuest_View* View() const { return view_; }
  UIScrollBar* Bar() const { return bar_; }

 private:
  ui::QuestData& data_;
  uint32_t current_ = 0;
  UIStaticText3* title_ = nullptr;
  UIScrollBar* bar_ = nullptr;
  DakkQuest_View* view_ = nullptr;
};

#pragma once
// The skill tree window (37): one tab per skill-tree page of the player's
// job and a last tab for the skills outside the tree, in a tree layout
// (7 columns of cells, planned level-ups with their required skills, Apply
// and Reset) or a list layout (one row per skill with a raise button), both
// with use-level arrows for level-selectable skills, drags to the shortcut
// bar, use by double click and the description window on hover.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/skills/SkillListRecord.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/SkillWindowPorts.h"

class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;
class WindowRegistry;

// The key of the script's tab names for a base job (the job itself when
// the table has no row for it).
int32_t JobSkillTabKey(int32_t baseJob);

// The list layout's height for a wanted height: at least the tab strip's
// height + 12, at most 400, and 400 less whole rows of 32.
int ListLayoutHeight(int wanted, int tabStripHeight);

class UINewSkillListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::NewSkillList;
  static constexpr int kApply = 266, kReset = 358, kDescription = 208, kRaise = 234, kClose = 196, kMinimise = 197,
                       kNextTab = 211;
  static constexpr int kTreeColumns = 7, kTreeRows = 6, kCellWidth = 68, kCellHeight = 56, kRowHeight = 32;

  explicit UINewSkillListWnd(ui::SkillTreeData& data) : data_(data) {}

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void StoreLayout() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

  // The cell under a window point (-1 none).
  int HitTestCell(int x, int y) const;
  bool IsInCellArea(int x, int y) const;
  // The skill of a cell of the current tab (an empty record when none).
  state::SkillEntry CellSkill(int index) const;
  bool PlanLevelUp(int32_t skillId);
  void ApplyLevelUps();
  void ResetPlan();
  void BuildRequirementList(int cell);

  bool TreeLayout() const { return !data_.ListLayout(); }
  int CurrentTab() const { return tab_; }
  int TabCount() const;
  bool IsExtraTab(int tab) const { return tab >= 0 && tab == TabCount() - 1; }
  int FirstRow() const { return firstRow_; }
  int VisibleRows() const { return rows_; }
  int RemainingPoints() const { return points_; }
  bool Planning() const { return planning_; }
  bool Pinned() const { return pinned_; }
  int32_t PlannedLevel(int32_t skillId) const;
  const std::vector<std::pair<int32_t, int32_t>>& Requirements() const { return requirements_; }
  const std::vector<std::pair<int32_t, int32_t>>& Plan() const { return plan_; }
  UITabControl* Tabs() const { return tabs_; }
  UIBitmapButton* RaiseButton(int row) const { return raise_[size_t(row)]; }
  // The point text of the tree layout, as drawn.
  std::string PointText() const;

 private:
  void LoadTabs();
  void UpdateScroll();
  void PlaceControls();
  void ChooseTab(int tab);
  void SwitchLayout();
  void ResizeTo(int width, int height);
  void OnControl(int id);
  void ChooseUseLevel(int id);
  void DrawFrame();
  void DrawTreeCells();
  void DrawListCells();
  void DrawSkillIcon(int tint, int x, int y, const state::SkillEntry& skill);
  void DrawCharacter();
  void ShowDescription(int x, int y);
  // The skills of a tab as drawn (the page copy) and as checked (the bundle's page).
  std::vector<state::SkillEntry> ShownList(int tab) const;
  std::vector<state::SkillEntry> CheckList(int tab) const;
  state::SkillEntry TreeSkill(int32_t skillId) const;
  int PageOfTab(int tab) const;
  int RowSkillCount() const;

  ui::SkillTreeData& data_;
  UITabControl* tabs_ = nullptr;
  UIScrollBar* scroll_ = nullptr;
  UIBitmapButton *base_ = nullptr, *minimise_ = nullptr, *close_ = nullptr;
  std::array<UIBitmapButton*, 10> raise_{};
  std::array<UIBitmapButton*, 42> left_{}, right_{};
  UIBitmapButton *apply_ = nullptr, *reset_ = nullptr;
  UICheckBox* description_ = nullptr;
  UIResizer* grip_ = nullptr;
  LayoutRecord* layout_ = nullptr;
  int hovered_ = -1;
  int tab_ = 0;
  int firstRow_ = 0;
  int columns_ = 1, rows_ = 1;
  int points_ = 0;
  bool scrollable_ = false;
  bool planning_ = false;
  std::array<std::vector<state::SkillEntry>, state::SkillListRecord::kPages> copies_;
  std::vector<int> tabPages_;  // the page of each tab; -1 the extra tab
  std::vector<std::pair<int32_t, int32_t>> requirements_;
  std::vector<std::pair<int32_t, int32_t>> plan_;
  bool pinned_ = false;
  int pinnedCell_ = -1;
  uint32_t animationStart_ = 0;
};

void RegisterSkillWindows(WindowRegistry& registry, ui::SkillTreeData* data);

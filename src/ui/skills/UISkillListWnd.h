#pragma once
// The skill list of the homunculus (114) or the mercenary (126): one skill a
// row with its icon, level and cost, a raise button per row while the
// companion has skill points, use-level arrows for level-selectable skills,
// the use button, drags to the shortcut bar and a row menu that opens the
// skill's description.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/skills/SkillListRecord.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowFactory.h"
#include "ui/skills/SkillWindowPorts.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;
class LayoutRecord;
class WindowRegistry;

// The companion list's height for a wanted height: 120 plus whole rows of
// 32, at most 280.
int CompanionListHeight(int wanted);

class UISkillListWnd : public UIFrameWnd, public FactoryWindowParts {
 public:
  static constexpr int kUse = 179, kClose = 196, kRaise = 234, kLower = 248, kHigher = 255;
  static constexpr uint32_t kHighlightMs = 1000;

  explicit UISkillListWnd(ui::SkillTreeData& data) : data_(data) {}

  bool WantsRefresh() override { return true; }
  void StoreLayout() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // FactoryWindowParts: 0 the homunculus, 1 the mercenary.
  void SetModeField(int32_t mode) override;

  state::SkillOwner Owner() const { return kind_ == 0 ? state::SkillOwner::Homunculus : state::SkillOwner::Mercenary; }
  int OwnId() const;
  const std::vector<state::SkillEntry>& Skills() const { return skills_; }
  int Rows() const { return rows_; }
  int Selected() const { return selected_; }
  UIBitmapButton* RaiseButton(int row) const { return raise_[size_t(row)]; }
  int IndexAtPoint(int x, int y) const;

 private:
  void Rebuild();
  void UpdateScroll();
  void UpdateRowButtons();
  void ResizeTo(int width, int height);
  void AgeHighlight();
  void Use(const state::SkillEntry& skill);
  void OpenMenu();
  const state::SkillEntry* SkillAt(int position) const;

  ui::SkillTreeData& data_;
  UIResizer* grip_ = nullptr;
  UIScrollBar* scroll_ = nullptr;
  UIBitmapButton *use_ = nullptr, *close_ = nullptr;
  std::array<UIBitmapButton*, 7> raise_{}, lower_{}, higher_{};
  int selected_ = -1;
  int firstRow_ = 0;
  int rows_ = 2;
  bool scrollable_ = false;
  std::vector<state::SkillEntry> skills_;
  LayoutRecord* layout_ = nullptr;
  int kind_ = 0;
};

void RegisterCompanionSkillWindows(WindowRegistry& registry, ui::SkillTreeData* data);

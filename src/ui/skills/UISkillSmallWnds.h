#pragma once
// The small skill windows: the description of one skill (46), sized to its
// text; the skill rename (55), which hands the edited name to the running
// mode; and the spell choice (99), a list of skills of which the player
// picks one.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/SkillWindowPorts.h"

class UIBitmapButton;
class UIEditCtrl;
class UIScrollBar;
class UITextViewer;
class WindowRegistry;

class UISkillDescribeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SkillDescribe;
  explicit UISkillDescribeWnd(ui::SkillTreeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 61 (skill id, a, b, hide the close button): shows the skill (-1 when it
  // is already shown); 6 with 196 closes.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  int32_t SkillId() const { return skillId_; }
  UITextViewer* Viewer() const { return viewer_; }

 private:
  ui::SkillTreeData& data_;
  UITextViewer* viewer_ = nullptr;
  UIBitmapButton* close_ = nullptr;
  int32_t skillId_ = -1;
};

class UISkillNameChangeWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SkillNameChange;
  explicit UISkillNameChangeWnd(ui::SkillTreeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 68 (skill id): the skill's name into the edit; 6 with 179: the name to
  // the running mode (message 98), then the window closes.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  UIEditCtrl* Edit() const { return edit_; }

 private:
  ui::SkillTreeData& data_;
  UIEditCtrl* edit_ = nullptr;
  int32_t skillId_ = -1;
  std::string name_;
};

class UISpellListWnd : public UIFrameWnd {
 public:
  static constexpr int kWindowId = WindowId::SpellList;
  static constexpr int kOk = 179, kCancel = 180;
  explicit UISpellListWnd(ui::SkillTreeData& data) : data_(data) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnWheel(int delta) override;
  // 75 empties, 31 (skill id) appends, 27 (reason) stores the reason, 60
  // updates the scroll, 7/9/10 scroll, 6 with 179/180 answers and closes.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                   intptr_t a4 = 0) override;
  const std::vector<int32_t>& Skills() const { return skills_; }
  int Selected() const { return selected_; }
  int FirstRow() const { return firstRow_; }

 private:
  void UpdateScroll();
  int RowAt(int x, int y) const;

  ui::SkillTreeData& data_;
  UIScrollBar* scroll_ = nullptr;
  std::vector<int32_t> skills_;
  int firstRow_ = 0;
  int selected_ = -1;
  int rows_ = 4;
  bool scrollable_ = false;
  uint16_t reason_ = 0;
};

void RegisterSkillSmallWindows(WindowRegistry& registry, ui::SkillTreeData* data);

#pragma once
// The small skill windows: the description of one skill (46), sized to its
// text; and the skill rename (55), which hands the edited name to the running
// mode. The spell choice (99) is one of the list-pick windows.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/SkillWindowPorts.h"
#include "ui/skills/UIListPickWnds.h"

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
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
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
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;

 private:
  ui::SkillTreeData& data_;
  UIEditCtrl* edit_ = nullptr;
  int32_t skillId_ = -1;
  std::string name_;
};

void RegisterSkillSmallWindows(WindowRegistry& registry, ui::SkillTreeData* data);

/*
 * Two small windows driven by messages: one shows the description of a skill and fits its height
 * to the text, the other edits a skill's name and passes it on. Both are created without a skill
 * (id -1) and wait for a message that carries the id; only then do they ask the shared skill data
 * for text. Each closes itself through the window manager by its own window id. The registration
 * at the end ties both classes to their names, so that the manager can build them.
 */
#include "ui/skills/UISkillSmallWnds.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kCloseId = 196;

}  // namespace

// ---- the description ----

void UISkillDescribeWnd::OnCreate(int width, int height) {
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 6, height - 6);
  viewer_->Move(3, 3);
  viewer_->textColour = ui_art::ColorChip(*this, 2, 2);
  AddChild(viewer_);
  close_ = MakeCloseButton("ESC");
}

void UISkillDescribeWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawRoundBox(0, 0, width_, height_, 0xFFC3C3C3);
  DrawRoundBox(2, 2, width_ - 4, height_ - 4, 0xFFFFFFFF);
}

// The close button is placed before the check for a repeated skill, so a message for the skill
// already shown can still hide or show it. Only a new id reloads the text and resizes the window.
intptr_t UISkillDescribeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kCloseId) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  if (message != WindowMsg::DescribeSkill) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const bool hide = a4 != 0;
  // Hiding means moving the button to (-100, -100), outside the window; the other branch puts it
  // back at the top right corner.
  if (close_) close_->Move(hide ? -100 : width_ - 14, hide ? -100 : 3);
  if (int32_t(a1) == skillId_) return -1;
  skillId_ = int32_t(a1);
  if (!viewer_) return 0;
  viewer_->ClearItems();
  // The flag is true only when a2 and a3 are both 0 and a4 is set.
  const std::optional<std::string> text = data_.SkillDescription(skillId_, a2 == 0 && a3 == 0 && hide);
  if (text) viewer_->AddText(*text, 0, true, false);
  else viewer_->AddText("Unknown Skill", 33, false, false);
  // The height follows the row count at 18 pixels a row: 3 rows give a viewer of 58 and a window
  // of 64, which keeps the 3 pixel margin above and below the viewer.
  const int rows = viewer_->RowCount();
  viewer_->Resize(viewer_->GetWidth(), 18 * rows + 4);
  Resize(width_, 18 * rows + 10);
  Invalidate();
  if (UIWindowMgr* m = Manager()) m->BringToTop(this);
  return 0;
}

// ---- the rename ----

void UISkillNameChangeWnd::OnCreate(int width, int height) {
  edit_ = NewChild<UIEditCtrl>();
  edit_->Create(width - 77, 16);
  edit_->Move(15, 22);
  edit_->maxLength = 29;
  edit_->SetBackColor(232, 232, 232);
  edit_->SetText("");
  AddChild(edit_);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edit_);
  edit_->SelectAll();
  StemButton(*this, 179, width - 55, height - 32, "btn_ok");
  firstDefaultId = 179;
}

void UISkillNameChangeWnd::OnDraw() {
  DrawSysBox(0, 0, 0, 0);
  DrawText(15, 6, name_, -1, 0, 12, 0, false, false);
}

intptr_t UISkillNameChangeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::InputSubject) {
    skillId_ = int32_t(a1);
    name_ = data_.SkillName(skillId_);
    if (edit_) {
      edit_->SetText(name_);
      if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edit_);
      edit_->SelectAll();
    }
    Invalidate();
    return 0;
  }
  if (message == WindowMsg::Command && a1 == 179) {
    // The text is copied out of the edit first, because the message carries a bare pointer. That
    // pointer is good only during the call, so a receiver that keeps the name must copy it.
    const std::string text = edit_ ? std::string(edit_->GetText()) : std::string();
    if (skillId_ != -1 && !text.empty())
      if (const ui::WindowContext* context = Context())
        context->mode.SendModeMsg(98, skillId_, reinterpret_cast<intptr_t>(text.c_str()));
    // The window closes even when nothing was sent, as with an empty name or no skill.
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// The factories keep the pointer and dereference it when a window is made, so the data must exist
// by then and outlive the windows, which hold a reference to it.
void RegisterSkillSmallWindows(WindowRegistry& registry, ui::SkillTreeData* data) {
  registry.RegisterClass("UISkillDescribeWnd", [data](int) -> UIWindow* { return new UISkillDescribeWnd(*data); });
  registry.RegisterClass("UISkillNameChangeWnd", [data](int) -> UIWindow* { return new UISkillNameChangeWnd(*data); });
  RegisterListPickWindows(registry, data);
}

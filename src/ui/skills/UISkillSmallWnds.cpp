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
constexpr int kRowHeight = 32, kListTop = 34;

using ui_art::Ui;

UIBitmapButton* StemButton(UIFrameWnd& frame, int id, int x, int y, const std::string& stem) {
  UIBitmapButton* button = AddStemButton(frame, id, stem);
  button->Move(x, y);
  return button;
}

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

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == 6 && a1 == kCloseId) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  if (message != 61) return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
  const bool hide = a4 != 0;
  if (close_) close_->Move(hide ? -100 : width_ - 14, hide ? -100 : 3);
  if (int32_t(a1) == skillId_) return -1;
  skillId_ = int32_t(a1);
  if (!viewer_) return 0;
  viewer_->ClearItems();
  const std::optional<std::string> text = data_.SkillDescription(skillId_, a2 == 0 && a3 == 0 && hide);
  if (text) viewer_->AddText(*text, 0, true, false);
  else viewer_->AddText("Unknown Skill", 33, false, false);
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

intptr_t UISkillNameChangeWnd::SendMsg(UIWindow* sender, int message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == 68) {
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
  if (message == 6 && a1 == 179) {
    const std::string text = edit_ ? std::string(edit_->GetText()) : std::string();
    if (skillId_ != -1 && !text.empty())
      if (const ui::WindowContext* context = Context())
        context->mode.SendModeMsg(98, skillId_, reinterpret_cast<intptr_t>(text.c_str()));
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- the spell choice ----

void UISpellListWnd::OnCreate(int width, int height) {
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, kListTop, 1, height - 55);
  AddChild(scroll_);
  StemButton(*this, kOk, width - 92, height - 24, "btn_ok");
  StemButton(*this, kCancel, width - 46, height - 24, "btn_cancel");
  firstDefaultId = kOk;
  UpdateScroll();
}

void UISpellListWnd::UpdateScroll() {
  const int total = int(skills_.size());
  const int range = std::max(total - rows_, 0);
  scrollable_ = range != 0;
  if (scroll_) scroll_->SetRange(range, rows_, total);
  firstRow_ = range ? std::clamp(firstRow_, 0, range) : 0;
  if (scroll_) scroll_->SetPos(firstRow_);
  Invalidate();
}

int UISpellListWnd::RowAt(int x, int y) const {
  if (x < 4 || x > width_ - 14 || y < kListTop || y >= kListTop + kRowHeight * rows_) return -2;
  const int index = firstRow_ + (y - kListTop) / kRowHeight;
  return index < int(skills_.size()) ? index : -1;
}

void UISpellListWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (Context() && Context()->replay.IsPlayingBack()) return;
  const int row = RowAt(x, y);
  if (row != -2 && row != selected_) {
    selected_ = row;
    Invalidate();
  }
}

void UISpellListWnd::OnLBtnDblClk(int x, int y) {
  OnLBtnDown(x, y);
  if (y > 16) SendMsg(this, 6, kOk);
}

void UISpellListWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  const int step = std::min(rows_ - 1, 3);
  SendMsg(this, 7, delta < 0 ? step : -step);
}

void UISpellListWnd::OnDraw() {
  DrawTitleBar(false, MsgText(697));
  DrawBodyBack(17);
  DrawButtonBar(2);
  for (int k = 0; k < rows_; ++k) {
    const int at = firstRow_ + k;
    if (at >= int(skills_.size())) break;
    const int32_t id = skills_[size_t(at)];
    if (at == selected_)
      FillRect(5, kRowHeight * k + 31, width_ - 24, 30, 0xFF000000 | ui_art::ColorChip(*this, 6, 2));
    if (const CBitmapRes* icon = ui_art::Bitmap(*this, Ui("item\\" + data_.SkillIdName(id) + ".bmp")))
      DrawBitmap(8, kRowHeight * k + 34, icon, true);
    DrawText(40, kRowHeight * k + 38, data_.SkillName(id), -1, 0, 12, 0, false, false);
  }
}

intptr_t UISpellListWnd::SendMsg(UIWindow* sender, int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case 75:
      skills_.clear();
      selected_ = -1;
      UpdateScroll();
      return 0;
    case 31:
      skills_.push_back(int32_t(a1));
      UpdateScroll();
      return 0;
    case 27:
      reason_ = uint16_t(a1);
      return 0;
    case 60:
      UpdateScroll();
      return 0;
    case 7:
    case 9:
    case 10: {
      const int before = firstRow_;
      firstRow_ += message == 7 ? int(a1) : message == 9 ? -(rows_ - 1) : rows_ - 1;
      UpdateScroll();
      return firstRow_ - before;
    }
    case 6: {
      RecordReplayEvent(int32_t(a1), int32_t(a2), selected_, 0);
      if (a1 != kOk && a1 != kCancel) return 0;
      const ui::WindowContext* context = Context();
      if (a1 == kOk) {
        if (selected_ < 0 || selected_ >= int(skills_.size())) return 0;
        const int32_t id = skills_[size_t(selected_)];
        if (context) {
          if (reason_) context->mode.SendModeMsg(256, id, reason_);
          else context->mode.SendModeMsg(163, id);
        }
      } else if (context) {
        if (reason_) context->mode.SendModeMsg(256, 0, reason_);
        else context->mode.SendModeMsg(163, 0);
      }
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    }
    default: return UIFrameWnd::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void RegisterSkillSmallWindows(WindowRegistry& registry, ui::SkillTreeData* data) {
  registry.RegisterClass("UISkillDescribeWnd", [data](int) -> UIWindow* { return new UISkillDescribeWnd(*data); });
  registry.RegisterClass("UISkillNameChangeWnd", [data](int) -> UIWindow* { return new UISkillNameChangeWnd(*data); });
  registry.RegisterClass("UISpellListWnd", [data](int) -> UIWindow* { return new UISpellListWnd(*data); });
}

/*
 * Offers emotes in a paged icon grid and edits the chat macros in ten text rows. In the grid the
 * mouse position picks a cell, hovered_, and clicks act on that cell rather than on the icon
 * buttons. A clicked emote's text goes to the macro window if the manager has one open, otherwise
 * to the chat input. Both windows keep the layout record handed to them by the Layout message and
 * write their place back in StoreLayout, which for the macro window also saves the texts.
 */
#include "ui/emotions/UIEmotionWnds.h"

#include <algorithm>
#include <cstdio>

#include "platform/SettingsStore.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr const char* kEmotionSprite = "이팩트\\emotion.spr";
constexpr const char* kEmotionAction = "이팩트\\emotion.act";

// Message 34: the manager's layout record of the window (a record its rule
// rejects gets the window's default) and the window moves to its place.
LayoutRecord* TakeLayout(UIWindow& window, intptr_t record) {
  // The record arrives as a pointer packed in the message argument. For a null one the window
  // stays where it is, and StoreRect later has nothing to write to.
  auto* layout = reinterpret_cast<LayoutRecord*>(record);
  if (!layout) return nullptr;
  // Validation may replace the stored rectangle, so it has to run before Rect() is read.
  layout->Validate();
  const WndInfo rect = layout->Rect();
  window.Move(rect.x, rect.y);
  return layout;
}

void StoreRect(LayoutRecord* layout, int x, int y, int width, int height) {
  if (layout) layout->SetRect(x, y, width, height);
}

std::string PageText(int page, int count) {
  // Two ints of at most 11 characters, the separator and the terminator need 26 bytes, so the text
  // fits.
  char text[32];
  std::snprintf(text, sizeof text, "%d / %d", page, count);
  return text;
}

}  // namespace

// ---- the emotion list ----

void UIEmotionListWnd::OnCreate(int width, int height) {
  (void)height;
  MakeCloseButton("Alt+L", width);
  // Without facts_ the count is 0, so the loop below does not run and its unchecked use of facts_
  // is not reached.
  count_ = std::clamp(facts_ ? facts_->EmotionCount() : 0, 0, kMaxEmotes);
  hovered_ = -1;
  for (int i = 0; i < count_; ++i) {
    auto* b = NewChild<UISpriteButton>();
    b->SetSpriteName(kEmotionSprite);
    b->SetActName(kEmotionAction);
    b->Create(40, 40);
    // New buttons are parked outside the window; Layout brings in those of the current page.
    b->Move(-100, -100);
    const int action = facts_->EmotionAction(i);
    if (action >= 0) b->currentAction = action;
    b->currentFrame = 5;
    b->SetId(kEmote);
    AddChild(b);
    emotes_.push_back(b);
  }
  auto text = [&](int id, int message) {
    auto* b = NewChild<UITextButton>();
    b->SetText(MsgText(message), 0x9FB3E1, 0, 12, false, false);
    b->overColour = 0x9A9AFF;  // pointed at
    b->SetToolTip(MsgText(message));
    b->SetId(id);
    b->Move(-100, -100);
    AddChild(b);
    return b;
  };
  previous_ = text(kPrevious, 1053);
  next_ = text(kNext, 1054);
  // Layout uses emotes_ and both page buttons, so it runs once they all exist.
  Layout();
}

// Places the current page's icons from left to right and parks the rest. A row continues while
// another 40 pixel icon fits after the 47 pixel step, hence the 87. In a window 300 wide the icons
// stand at x = 11, 58, 105, 152, 199 and 246, then the row wraps because 246 + 87 is past 300.
void UIEmotionListWnd::Layout() {
  int x = kLeft, y = kTop;
  for (int i = 0; i < count_; ++i) {
    UISpriteButton* b = emotes_[size_t(i)];
    // page_ counts from 1, i / kPerPage from 0: emote 30 is the first one of page 2.
    if (i / kPerPage != page_ - 1) {
      b->Move(-100, -100);
      continue;
    }
    b->Move(x, y);
    if (x + 87 < GetWidth()) {
      x += kCell;
    } else {
      x = kLeft;
      y += kCell;
    }
  }
  const std::string text = PageText(page_, PageCount());
  const int width = GetTextWidth(text, 0, 0, 12, false, false);
  // The page buttons flank the centred page text with a gap of 10. With a window 300 wide and a
  // text of 40, the text starts at 130, the previous button ends at 120 and the next one starts at
  // 180.
  const int left = (GetWidth() - width) / 2;
  if (previous_) {
    if (page_ >= 2) previous_->Move(left - 10 - previous_->GetWidth(), GetHeight() - 22);
    else previous_->Move(-100, -100);
  }
  if (next_) {
    if (page_ < PageCount()) next_->Move(left + width + 10, GetHeight() - 22);
    else next_->Move(-100, -100);
  }
  // The same cell now stands for another emote, so the highlight waits for the next mouse move.
  hovered_ = -1;
  Invalidate();
}

void UIEmotionListWnd::OnProcess() {
  for (UISpriteButton* b : emotes_)
    if (b->animate) b->Invalidate();
}

void UIEmotionListWnd::OnDraw() {
  DrawTitleBar(true, MsgText(542));
  DrawBodyBack(17);
  if (hovered_ >= 0 && hovered_ < count_ && hovered_ < kPerPage) {
    // Turns the cell number back into a grid place: with six columns, cell 8 is row 1, column 2,
    // and its box is drawn at (105, 75).
    const int row = hovered_ / Columns(), column = hovered_ - row * Columns();
    DrawRoundBox(column * kCell + kLeft, row * kCell + kTop, 40, 40, ui_art::ColorChip(*this, 14, 6));
  }
  DrawTextCentered(0, GetHeight() - 20, PageText(page_, PageCount()), GetWidth(), 0, 12, 0x000000, false);
}

void UIEmotionListWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  // Positions above or left of the grid are ruled out before dividing, since integer division
  // rounds towards zero and would count y = 10 as the first row.
  int cell = y < 20 || x < kLeft ? -1 : Columns() * ((y - 20) / kCell) + (x - kLeft) / kCell;
  // Only the cells of the page's emotes count.
  if (cell >= kPerPage || (page_ - 1) * kPerPage + cell >= count_) cell = -1;
  if (cell != hovered_) {
    hovered_ = cell;
    Invalidate();
  }
}

void UIEmotionListWnd::OnLBtnDown(int x, int y) {
  // Presses in the top strip go to the frame window; those below it are used up here.
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (!HoveredEmote() || !facts_) return;
  const std::string text = facts_->EmotionMsg(EmoteIndex());
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (auto* macros = dynamic_cast<UIEmotionWnd*>(m->GetWindow(WindowId::Emotion))) {
    // An open macro window takes precedence even when none of its edits has the focus; the text is
    // then dropped and does not go to the chat.
    macros->InsertMacroText(text, -1);
    return;
  }
  if (auto* chat = dynamic_cast<ChatWindowParts*>(m->GetWindow(WindowId::Chat)))
    if (UIWindow* input = chat->InputEdit()) {
      if (auto* edit = dynamic_cast<EditTextParts*>(input)) edit->SetText(text);
      input->Invalidate();
    }
}

void UIEmotionListWnd::OnLBtnDblClk(int, int) {
  // Acts on the cell found by the last OnMouseMove, not on the click's own coordinates.
  if (HoveredEmote() && facts_) facts_->RequestEmotion(EmoteIndex());
}

intptr_t UIEmotionListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::Layout) {
    layout_ = TakeLayout(*this, a1);
    return 0;
  }
  if (message == WindowMsg::Command || message == WindowMsg::LinkClicked) {
    switch (a1) {
      case kClose:
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
        return 0;
      case kPrevious:
        if (page_ > 1) --page_, Layout();
        return 0;
      case kNext:
        // Here and for kPrevious the page changes only within its bounds, and Layout must follow
        // because it alone moves the icons.
        if (page_ < PageCount()) ++page_, Layout();
        return 0;
      // The icon's own command is swallowed, as OnLBtnDown and OnLBtnDblClk do the work.
      case kEmote: return 0;
      default: break;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIEmotionListWnd::StoreLayout() { StoreRect(layout_, x_, y_, width_, height_); }

// ---- the chat macros ----

void UIEmotionWnd::StoreLayout() {
  StoreRect(layout_, x_, y_, width_, height_);
  SaveMacros();
}

void UIEmotionWnd::OnCreate(int width, int height) {
  for (int i = 0; i < kMacros; ++i) {
    const int y = 23 + 21 * i;
    auto* edit = NewChild<UIEditCtrl2>();
    edit->Create(270, 16);
    edit->Move(83, y - 3);
    edit->maxLength = kMaxLength;
    edit->SetBackColor(232, 232, 232);
    edit->SetText(facts_ ? facts_->Macro(i) : std::string());
    AddChild(edit);
    edits_[size_t(i)] = edit;
    auto* label = NewChild<UIStaticText>();
    label->Create(70, 16);
    label->Move(20, y);
    const std::string key = facts_ ? facts_->MacroKeyLabel(i) : std::string();
    // Without a configured label, rows 0 to 8 read Alt + 1 to Alt + 9, and row 9 wraps to Alt + 0.
    label->SetText(key.empty() ? "Alt + " + std::to_string((i + 1) % 10) : key, false);
    AddChild(label);
    labels_[size_t(i)] = label;
  }
  MakeCloseButton("Alt+M", width);
  UIBitmapButton* view = AddStemButton(*this, kView, "btn_view");
  view->Move(width - 50, height - 25);
  // Needs the loop above to have created the edits.
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edits_[0]);
  edits_[0]->MoveCaretToEnd();
}

void UIEmotionWnd::OnDraw() {
  DrawTitleBar(true, MsgText(574));
  DrawBodyBack(17);
  DrawButtonBar(2);
}

void UIEmotionWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

void UIEmotionWnd::InsertMacroText(const std::string& text, int row) {
  UIEditCtrl2* edit = nullptr;
  if (row >= 0) {
    edit = Edit(row);
  } else if (UIWindowMgr* m = Manager()) {
    // Only this window's own edits are compared, so a focus elsewhere, for example in the chat,
    // leaves edit null and nothing is written.
    for (UIEditCtrl2* e : edits_)
      if (e && m->GetFocusEdit() == e) edit = e;
  }
  if (!edit) return;
  edit->SetText(text);
  edit->Invalidate();
}

// Every edit goes into the settings store; a written text also becomes the
// macro its key sends this session, while an emptied edit leaves the session's
// macro as it was. Without the store's key nothing is saved at all.
void UIEmotionWnd::SaveMacros() {
  const ui::WindowContext* c = Context();
  platform::SettingsStore* store = c ? c->state.Settings() : nullptr;
  if (!store) return;
  CRegistryKey key(*store);
  if (!key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\ShortCutList\\")) return;
  for (int i = 0; i < kMacros; ++i) {
    if (!edits_[size_t(i)]) continue;
    const std::string text = edits_[size_t(i)]->GetText();
    // The value name is the row number, \"0\" to \"9\". The size includes the terminating zero,
    // which belongs to REG_SZ data.
    key.SetValue(std::to_string(i), REG_SZ, text.c_str(), static_cast<uint32_t>(text.size() + 1));
    if (!text.empty() && facts_) facts_->SetMacro(i, text);
  }
}

intptr_t UIEmotionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message == WindowMsg::DefaultCommand) {
    // Saves at once and leaves the window open.
    SaveMacros();
    return 0;
  }
  if (message == WindowMsg::Layout) {
    layout_ = TakeLayout(*this, a1);
    return 0;
  }
  if (message == WindowMsg::Command) {
    UIWindowMgr* m = Manager();
    if (a1 == kClose && m) {
      m->DeleteWindow(kWindowId);
    } else if (a1 == kView && m) {
      // The view button is a toggle: it closes an open emotion list and opens a closed one.
      if (m->GetWindow(WindowId::EmotionList)) m->DeleteWindow(WindowId::EmotionList);
      else m->MakeWindow(WindowId::EmotionList);
    }
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// Both windows share facts, which must outlive them. Null is accepted: the list is then empty and
// the macro edits start blank.
void RegisterEmotionWindows(WindowRegistry& registry, ui::EmotionFacts* facts) {
  registry.RegisterClass("UIEmotionListWnd", [facts](int) { return new UIEmotionListWnd(facts); });
  registry.RegisterClass("UIEmotionWnd", [facts](int) { return new UIEmotionWnd(facts); });
}

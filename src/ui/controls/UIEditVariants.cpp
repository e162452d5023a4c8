/*
 * Each variant overrides a few handlers of the base edit control and passes the rest on to it.
 * Enter arrives as DefaultCommand, while Up, Down and, in the recall list, the wheel arrive as
 * LineUp and LineDown; the variants catch these in SendMsg before the base sees them. While a
 * field has focus, the text being typed lives in the input object, so code that needs it reads
 * that object or calls SyncInput first. The recall lists each pair a vector with an index, and
 * both must change together.
 */
#include "ui/controls/UIEditVariants.h"

#include "resource/BitmapRes.h"
#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Enter of the focus-moving variants: on to the next field, from the last back to the first.
void MoveFocusOn(UIWindowMgr* m) {
  if (!m) return;
  // With fields A, B and C, Enter on A focuses B, and Enter on C returns to A.
  if (m->IsLastEdit(m->GetFocusEdit()))
    m->FocusFirstEdit();
  else
    m->FocusNextEdit();
}

}  // namespace

// --- UIEditCtrl2 and UIEditCtrl5 ---

intptr_t UIEditCtrl2::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // After the focus moves, the message goes straight to UIWindow, which skips the edit control's
  // own handling of Enter.
  if (message != WindowMsg::DefaultCommand) return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
  MoveFocusOn(Manager());
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

intptr_t UIEditCtrl5::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::DefaultCommand) return UIEditCtrl4::SendMsg(sender, message, a1, a2, a3, a4);
  MoveFocusOn(Manager());
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- UIEditCtrl4 ---

void UIEditCtrl4::OnSetFocus() {
  // Cleared before the base call, so that the base takes focus with an empty text.
  text_.clear();
  UIEditCtrl::OnSetFocus();
}

void UIEditCtrl4::SetPlaceholderText(const std::string& text) {
  placeholderText = text;
  TrimToMaxLength();
  CLanguage* language = Language();
  // With focus, the placeholder is inserted into the live input as ordinary text; without it, only
  // the stored string changes.
  if (HasFocus() && language) {
    language->ResetInput();
    language->ResetInput();
    language->InsertText(placeholderText);
  }
  SelectAll();
  if (parent_) parent_->Invalidate();
}

void UIEditCtrl4::DrawTextAndCaret() {
  // The placeholder colour applies only without focus, with no second text colour and in mode 1.
  // It then also colours a text that is not empty.
  if (HasFocus() || secondTextColour != -1 || placeholderMode != 1) {
    UIEditCtrl::DrawTextAndCaret();
    return;
  }
  const uint32_t saved = textColour;
  textColour = uint32_t(placeholderColour);
  if (text_.empty()) {
    DrawLine(3, placeholderText);
  } else {
    UIEditCtrl::DrawTextAndCaret();
  }
  // The colour was swapped in the member itself, so it must be put back before returning or later
  // draws would keep the placeholder colour.
  textColour = saved;
}

// --- UIEditCtrl_OldList ---

void UIEditCtrl_OldList::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (!bitmapName.empty()) DrawBitmap(0, 0, ui_art::Bitmap(*this, bitmapName, false), false);
  DrawTextAndCaret();
}

void UIEditCtrl_OldList::OnWheel(int delta) { SendMsg(this, delta < 0 ? WindowMsg::LineDown : WindowMsg::LineUp); }

intptr_t UIEditCtrl_OldList::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::LineUp) {
    Recall(-1);
    return 0;
  }
  if (message == WindowMsg::LineDown) {
    Recall(+1);
    return 0;
  }
  return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIEditCtrl_OldList::PushOldText() {
  const std::string text = GetText();
  if (text.empty()) return;
  // The list holds at most five entries; the oldest, at the front, makes room.
  if (entries_.size() >= 5) entries_.erase(entries_.begin());
  entries_.push_back(text);
  // From 0, the first LineUp steps to -1 and Recall wraps it to the newest entry: with 3 entries,
  // index 2. The initial -1 makes Recall do nothing until something has been pushed.
  recallIndex_ = 0;
}

void UIEditCtrl_OldList::Recall(int delta) {
  if (recallIndex_ == -1 || entries_.empty()) return;
  const int count = static_cast<int>(entries_.size());
  recallIndex_ += delta;
  if (recallIndex_ < 0) recallIndex_ = count - 1;
  if (recallIndex_ >= count) recallIndex_ = 0;
  SetText(entries_[size_t(recallIndex_)]);
  OnSetFocus();
  Invalidate();
}

// --- UIWhisperEditCtrl ---

void UIWhisperEditCtrl::SetText(const std::string& text) {
  UIEditCtrl::SetText(text);
  // An emptied field puts the position one past the last name, so the next LineUp shows the
  // newest.
  if (text.empty()) nameIndex_ = static_cast<int32_t>(names_.size());
}

void UIWhisperEditCtrl::Show(const std::string& text) {
  SetText(text);
  OnSetFocus();
}

void UIWhisperEditCtrl::RememberName() {
  CLanguage* language = Language();
  const std::string text = HasFocus() && language ? language->text : text_;
  const int32_t count = static_cast<int32_t>(names_.size());
  if (text.empty()) {
    nameIndex_ = count;
    return;
  }
  // A name already in the list is not added again, and the position and the text stay as they are.
  for (const std::string& name : names_)
    if (name == text) return;
  if (nameIndex_ == count) {
    if (count >= 30) {
      // When the list is full, the position drops from 30 to 29 and the oldest name goes; after
      // the push, index 29 is the new name.
      --nameIndex_;
      names_.erase(names_.begin());
    }
    names_.push_back(text);
    nameIndex_ = static_cast<int32_t>(names_.size()) - 1;
  } else {
    names_.push_back(text);
    nameIndex_ = static_cast<int32_t>(names_.size()) - 1;
  }
  UIEditCtrl::SetText(size_t(nameIndex_) < names_.size() ? names_[size_t(nameIndex_)] : std::string());
}

void UIWhisperEditCtrl::OnKillFocus() {
  RememberName();
  SyncInput();
  Invalidate();
}

intptr_t UIWhisperEditCtrl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  const int32_t count = static_cast<int32_t>(names_.size());
  if (message == WindowMsg::LineUp) {
    if (count == 0) return 0;
    // LineUp stops at the oldest name instead of wrapping. The std::min below matters because
    // NameList and NamePosition let other code change the list and the position separately.
    if (nameIndex_ > 0) --nameIndex_;
    Show(names_[size_t(std::min(nameIndex_, count - 1))]);
    return 0;
  }
  if (message == WindowMsg::LineDown) {
    if (count == 0 || nameIndex_ >= count) return 0;
    ++nameIndex_;
    // Stepping past the newest name shows an empty field, and SetText then leaves the position at
    // count.
    Show(nameIndex_ < count ? names_[size_t(nameIndex_)] : std::string());
    return 0;
  }
  return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- UIEditCtrlVarId ---

void UIEditCtrlVarId::OnKillFocus() {
  // The text is synchronised before the command goes out, so a parent that reads it in response
  // gets what was typed. Losing focus thus reports to the parent just as Enter does.
  SyncInput();
  Invalidate();
  SendMsg(this, WindowMsg::DefaultCommand);
}

void UIEditCtrlVarId::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

intptr_t UIEditCtrlVarId::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::DefaultCommand) {
    if (parent_) parent_->SendMsg(this, WindowMsg::Command, id_, 0, 0, 0);
    return 0;
  }
  return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIEditCtrlVarId::SetText(const std::string& text) {
  UIEditCtrl::SetText(text);
  Invalidate();
}

// --- UIBitmapEditCtrl ---

void UIBitmapEditCtrl::SetBitmap(const std::string& name) {
  bitmapName = name;
  // If the bitmap does not load, the name is kept and the control keeps its size.
  if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, name)) Resize(bitmap->GetWidth(), bitmap->GetHeight());
}

void UIBitmapEditCtrl::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, bitmapName, false), false);
  textTop_ = 3;
  DrawTextAndCaret();
}

// --- UIChatEditCtrl ---

namespace {
constexpr uint32_t kChatTagColour = 0x12B8A4;
}

UIChatEditCtrl::~UIChatEditCtrl() { itemTags_.reset(); }

void UIChatEditCtrl::OnDraw() {
  UIEditCtrl::OnDraw();
  if (!itemTags_) return;
  // The tags are matched against text_, so the typed text must be brought over first. The send
  // form is rebuilt from the same text at each draw.
  if (HasFocus()) SyncInput();
  itemTags_->SetTagText(text_, width_);
  itemTags_->BuildSendText();
  // A control that holds no tags any more goes; the next link makes a new one.
  if (itemTags_->seenTagCount == 0) itemTags_.reset();
}

bool UIChatEditCtrl::InsertItemLink(const ITEM_INSTANCE& item) {
  if (!itemTags_) itemTags_.reset(NewChild<UIItemTagOnChat>());
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  // A refusal changes no text; a tag control made just above is dropped by OnDraw if it has seen
  // no tags.
  if (!itemTags_->CanAddItemTag(name, width_)) return false;
  if (HasFocus()) SyncInput();
  itemTags_->SetTagText(text_, width_);
  const std::string text = itemTags_->AppendItemTag(name);
  SetText(text);
  if (CLanguage* language = Language(); language && HasFocus()) {
    const int end = static_cast<int>(text.size());
    // Equal ends mean a caret without a selection, here behind the appended link.
    language->SetSelection(end, end);
  }
  itemTags_->AddItemLink(item, kChatTagColour);
  Invalidate();
  return true;
}

std::string UIChatEditCtrl::ItemLinkSendText() const {
  return itemTags_ && !itemTags_->tags.empty() ? itemTags_->sendText : std::string();
}

std::string UIChatEditCtrl::CurrentLine() {
  CLanguage* language = Language();
  return HasFocus() && language ? language->text : text_;
}

void UIChatEditCtrl::PushHistory() {
  const std::string line = CurrentLine();
  if (line.empty()) return;
  const int32_t count = static_cast<int32_t>(history_.size());
  // A position past the end means a new line, which is appended; with 30 lines stored, the oldest
  // goes first. Otherwise a recalled line was sent: its entry is overwritten in place and the
  // field shows the entry after it, or nothing after the last.
  if (historyIndex_ >= count) {
    if (count >= 30) {
      --historyIndex_;
      history_.erase(history_.begin());
    }
    if (HasFocus()) SyncInput();
    history_.push_back(HasFocus() ? text_ : line);
  } else {
    history_[size_t(historyIndex_)] = line;
  }
  ++historyIndex_;
  SetText(size_t(historyIndex_) < history_.size() ? history_[size_t(historyIndex_)] : std::string());
}

void UIChatEditCtrl::OnLBtnDown(int x, int y) {
  if (!disabled)
    if (UIWindowMgr* m = Manager()) m->SetFocusEdit(this);
  // The click is passed on even when the field is disabled, shifted into the parent's coordinates.
  if (parent_) parent_->OnLBtnDown(x + x_, y + y_);
}

intptr_t UIChatEditCtrl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  const int32_t count = static_cast<int32_t>(history_.size());
  if (message == WindowMsg::LineUp) {
    if (count == 0) return 0;
    // The draft is saved only when leaving the position past the newest line, so further LineUp
    // steps don't overwrite it; LineDown past the newest line brings it back.
    if (historyIndex_ >= count) unsent_ = GetText();
    if (historyIndex_ > 0) --historyIndex_;
    SetText(history_[size_t(std::min(historyIndex_, count - 1))]);
    OnSetFocus();
    return 0;
  }
  if (message == WindowMsg::LineDown) {
    if (count == 0 || historyIndex_ >= count) return 0;
    ++historyIndex_;
    SetText(historyIndex_ < count ? history_[size_t(historyIndex_)] : unsent_);
    OnSetFocus();
    return 0;
  }
  return UIEditCtrl::SendMsg(sender, message, a1, a2, a3, a4);
}

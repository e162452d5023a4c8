// Item links in text inputs.
#include "ui/controls/UIItemTag.h"

#include <algorithm>

#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

// --- UIItemTagButton, UIItemMoveInfo ---

void UIItemTagButton::OnDraw() {
  // The key colour marks the pixels that are not painted, so the parent is redrawn as well to
  // supply what shows between the letters.
  ClearDC(ui_art::kKeyColour);
  if (parent_) parent_->Invalidate();
  if (bold)
    DrawTextOutlined(1, textTop, shownText, 0, textColour, outlineColour, Face(), fontSize, true, false);
  else
    DrawText(1, textTop, shownText, 0, Face(), fontSize, textColour, false, false);
  if (underline) FillRect(0, height_ - 1, width_, 1, textColour);
}

// Invalidation comes before the message, and nothing of the button is touched after it. The
// pointer sent is the address of this button's own item, so it is good only while the button
// lives.
void UIItemTagButton::OnLBtnDown(int x, int y) {
  if (disabled) return;
  if (Inside(x, y)) {
    state_ = 1;
    Invalidate();
    if (parent_) parent_->SendMsg(this, WindowMsg::LinkClicked, id_, linkValue, reinterpret_cast<intptr_t>(&item), 0);
    return;
  }
  state_ = 0;
  Invalidate();
}

void UIItemTagButton::OnMouseHover(int x, int y) {
  if (caption == "<" + toolTip + ">") return;
  UIButton::OnMouseHover(x, y);
}

void UIItemMoveInfo::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (parent_) parent_->Invalidate();
  DrawText(1, 1, shownText, 0, Face(), fontSize, textColour, false, false);
  if (underline) FillRect(0, height_ - 1, width_, 1, textColour);
}

// The round-box window belongs to the manager and is shared through its id. The hover fills it by
// message, and OnMouseLeave hides it again without deleting it.
void UIItemMoveInfo::OnMouseHover(int, int) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (UIWindow* tip = m->MakeWindow(WindowId::RoundBoxTooltip))
    tip->SendMsg(nullptr, WindowMsg::ShowMoveRestrictions, toolTipKey, 0, 0, 0);
}

void UIItemMoveInfo::OnMouseLeave() {
  if (UIWindowMgr* m = Manager()) m->SetWindowShow(WindowId::RoundBoxTooltip, false);
  Invalidate();
}

// --- UIItemTagCtrl ---

UIItemTagCtrl::~UIItemTagCtrl() { ClearItemTags(); }

std::string UIItemTagCtrl::ToBase62(uint32_t value) { return CTagMgr::EncodeBase62U(value); }

// Tags are found in the text by cutting the stored full name again, not by a stored cut form.
// tagWidth must therefore be the same as when the text was appended, or the search misses. A width
// of 200 gives a limit of 100.
std::string UIItemTagCtrl::CutName(const std::string& name) { return MakeEllipsisString(name, tagWidth / 2); }

UIEditCtrl* UIItemTagCtrl::FocusEdit() const {
  UIWindowMgr* m = Manager();
  return m ? dynamic_cast<UIEditCtrl*>(m->GetFocusEdit()) : nullptr;
}

// Returns the second end of the selection as an offset into the input text. The -1 for a missing
// input buffer matches no offset in CheckTag and lies in front of every tag in BuildSendText, so
// the caret rules then do nothing.
int UIItemTagCtrl::Caret() const {
  const ui::WindowContext* context = Context();
  CLanguage* language = context ? context->keyboard.TextInput() : nullptr;
  if (!language) return -1;
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  return caret;
}

bool UIItemTagCtrl::CanAddItemTag(const std::string&, int) { return true; }

bool UIItemTagCtrl::CaretTestApplies() const {
  UIWindowMgr* m = Manager();
  ItemTagHost* mail = m ? m->mailCompose : nullptr;
  return !mail || mail->TagEditor().focused;
}

// Without a focused edit control the button is left with no parent, which is how AddItemLink
// learns that it has to delete it.
void UIItemTagCtrl::AttachTagButton(UIItemTagButton* button) {
  if (UIEditCtrl* edit = FocusEdit()) edit->AddChild(button);
}

// ClearItemTags also reaches this from the destructor, where the virtual call resolves to this
// version whatever the derived class is.
void UIItemTagCtrl::DetachTagButton(UIItemTagButton* button) {
  // The button goes from whichever window holds it (none: it was never shown).
  if (!button) return;
  if (UIWindow* holder = button->GetParent())
    holder->RemoveChild(button, true);
  else
    delete button;
}

void UIItemTagCtrl::PlaceTagButton(UIItemTagButton*, const std::string&, int) {}

// Only the text and width change here. The tag records are brought into line with the new text by
// the next BuildSendText.
void UIItemTagCtrl::SetTagText(const std::string& text, int inputWidth) {
  displayText = text;
  tagWidth = inputWidth;
}

std::string UIItemTagCtrl::AppendItemTag(const std::string& name) {
  displayText += "<" + CutName(name) + ">";
  return displayText;
}

// The new tag goes to the end with order 0. The changed tag count makes the next BuildSendText
// call SyncTagOrder, which gives it its real place. The button carries the cut name as caption and
// the full one as tool tip.
void UIItemTagCtrl::AddItemLink(const ITEM_INSTANCE& item, uint32_t colour) {
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  auto* button = NewChild<UIItemTagButton>();
  button->SetText("<" + CutName(name) + ">", colour, 0, 12, false, false);
  // SetText guesses the width from the byte count (half the font size a
  // byte); a Latin name is wider: the button takes the name's measured width.
  button->FitToCaption();
  button->SetToolTip(("<" + name + ">").c_str());
  button->SetId(kLinkItem);
  button->Move(0, 0);
  button->item.Assign(item);
  ITEM_TAG_INFO tag;
  tag.button = button;
  tag.name = name;
  // The code is taken from the item as it is now; later changes to the item do not reach the tag.
  tag.linkCode = EncodeItemLinkCode(ItemKinds(), item);
  AttachTagButton(button);
  if (!button->GetParent()) {
    // Nowhere to show it: the tag stays without a button.
    delete button;
    tag.button = nullptr;
  }
  tags.push_back(std::move(tag));
}

void UIItemTagCtrl::ClearItemTags() {
  for (ITEM_TAG_INFO& tag : tags) DetachTagButton(tag.button);
  tags.clear();
}

// The button goes first, because erasing the record loses the only pointer to it here. Later tags
// move down one index, so a loop over tags must stop or adjust after this call.
void UIItemTagCtrl::RemoveTag(size_t index) {
  DetachTagButton(tags[index].button);
  tags.erase(tags.begin() + static_cast<ptrdiff_t>(index));
}

// Reads the bracketed parts from left to right and gives each one the first unused tag whose cut
// name it contains. With tags A, B and the text "<B> and <A>", B gets order 0, A gets order 1, and
// the list becomes B, A.
void UIItemTagCtrl::SyncTagOrder() {
  std::vector<ITEM_TAG_INFO> old = std::move(tags), kept;
  tags.clear();
  size_t at = 0;
  while ((at = displayText.find('<', at)) != std::string::npos) {
    const size_t close = displayText.find('>', at);
    if (close == std::string::npos) {
      ++at;
      continue;
    }
    const std::string part = displayText.substr(at, close - at + 1);
    for (size_t i = 0; i < old.size(); ++i) {
      // A containment test is used because a part starts at the first '<': in "<a <Sword>" the
      // part is the whole string, and the name still has to be found in it.
      if (part.find(CutName(old[i].name)) == std::string::npos) continue;
      old[i].order = static_cast<int32_t>(kept.size());
      kept.push_back(std::move(old[i]));
      old.erase(old.begin() + static_cast<ptrdiff_t>(i));
      // One part uses up one tag, so two links to items of the same name are matched to two
      // separate parts.
      break;
    }
    at = close + 1;
  }
  // The leftovers are put back into tags for a moment so that ClearItemTags can remove their
  // buttons.
  tags = std::move(old);
  ClearItemTags();  // the tags whose text is gone
  tags = std::move(kept);
}

// Returns true when the tag was removed and false when it stays. It goes if its name is nowhere in
// the text, or if the caret stands where one of its brackets has just been deleted.
bool UIItemTagCtrl::CheckTag(size_t index) {
  ITEM_TAG_INFO& tag = tags[index];
  const std::string cut = CutName(tag.name);
  if (cut.empty()) return false;
  size_t p = displayText.find(cut);
  if (p == std::string::npos) {
    RemoveTag(index);
    return true;
  }
  int count = 0;
  const bool caretTest = CaretTestApplies();
  const int caret = Caret();
  // For "<Sword" the name is found at 1 and the caret must be at 6, where '>' was. For "Sword>"
  // the name is at 0 and so must the caret be. A half-bracketed name with the caret elsewhere is
  // left alone.
  while (p != std::string::npos) {
    const bool before = p > 0 && displayText[p - 1] == '<';
    const bool after = p + cut.size() < displayText.size() && displayText[p + cut.size()] == '>';
    bool broken = false;
    if (before && !after) {
      broken = caretTest && caret == static_cast<int>(p + cut.size());
    } else if (!before && after) {
      broken = caretTest && caret == static_cast<int>(p);
    } else if (before && after) {
      // Links with equal names are told apart by order: the tag with order 1 passes over the first
      // whole copy and stops at the second. If there are fewer copies, the search just runs out.
      if (++count > tag.order) return false;
    } else {
      p = displayText.find(cut, p + 1);
      continue;
    }
    if (broken) {
      // The rest of a tag whose bracket was deleted goes as a whole.
      const size_t from = before ? p - 1 : p;
      const size_t to = p + cut.size() + (after ? 1 : 0);
      displayText.erase(from, to - from);
      const ui::WindowContext* context = Context();
      if (CLanguage* language = context ? context->keyboard.TextInput() : nullptr) {
        language->ResetInput();
        language->InsertText(displayText);  // the caret ends after the text
      }
      // The record that tag refers to is destroyed here, so it must not be used below.
      RemoveTag(index);
      return true;
    }
    if (tag.order == 0) return false;
    p = displayText.find(cut, p + 1);
  }
  return false;
}

// At the top of each round, done plus rest is the text as it was on entry. Searching only in rest
// requires the tags to be in text order, which SyncTagOrder sets up, and lets a second link of the
// same name find the second copy.
void UIItemTagCtrl::BuildSendText() {
  sendText.clear();
  if (static_cast<int32_t>(tags.size()) != seenTagCount) {
    SyncTagOrder();
    seenTagCount = static_cast<int32_t>(tags.size());
  }
  std::string rest = displayText, done;
  UIEditCtrl* focus = FocusEdit();
  for (size_t i = 0; i < tags.size(); ++i) {
    // A removal shifts the list under the loop, so the pass ends and the remaining text is added
    // unchanged. The count now differs from seenTagCount, so the next call sorts the tags again.
    if (CheckTag(i)) break;
    ITEM_TAG_INFO& tag = tags[i];
    const std::string cut = CutName(tag.name);
    const std::string bracketed = "<" + cut + ">";
    const size_t pos = rest.find(bracketed);
    if (pos == std::string::npos) continue;
    const std::string before = rest.substr(0, pos);
    done += before;
    size_t scrolled = 0;
    if (focus) {
      const int id = focus->GetId();
      if (id == 485 || id == 487 || id == 488 || id == 489) scrolled = focus->ScrollOffset();
    }
    // Only the text right of the scroll position counts for placing: with "hello " before the tag
    // and a scroll of 2, "llo " is measured. The size test keeps substr from throwing when the tag
    // starts left of that position.
    const std::string shown = done.size() >= scrolled ? done.substr(scrolled) : before;
    const int xOverride = scrolled > 0 && done.size() <= scrolled ? 1000 : 0;
    if (tag.button) PlaceTagButton(tag.button, shown, xOverride);
    if (CaretTestApplies()) {
      const int s = static_cast<int>(done.size()), n = static_cast<int>(cut.size()), e = s + n + 2;
      const int c = Caret();
      if (c > s && c < e) {
        // The caret leaves on the side it was heading for. With s 6 and n 5, e is 13 and the
        // middle is 9: a caret entering from the left at 7 jumps to 13, one entering from the
        // right at 12 jumps to 6.
        const int to = c < s + n / 2 + 1 ? e : s;
        const ui::WindowContext* context = Context();
        if (CLanguage* language = context ? context->keyboard.TextInput() : nullptr) language->SetSelection(to, to);
      }
    }
    sendText += before + kTagItemLink + tag.linkCode + kTagItemLinkEnd;
    rest = rest.substr(pos + bracketed.size());
    done += bracketed;
  }
  sendText += rest;
}

// --- UIItemTagOnChat ---

bool UIItemTagOnChat::CanAddItemTag(const std::string& name, int inputWidth) {
  UIWindowMgr* m = Manager();
  UIEditCtrl* focus = FocusEdit();
  const bool suitable = focus && (focus->GetId() == 485 || focus->GetId() == 489 || (m && m->chatInput != 0));
  // With no fitting input in focus, the existing tags and their buttons are dropped too.
  if (!suitable) {
    ClearItemTags();
    return false;
  }
  if (tags.size() >= size_t(kMaxTags)) return false;
  tagWidth = inputWidth;
  // The text is built with the new tag before its length is tested, so displayText has changed
  // even when the answer is false. tagWidth must be set first because CutName reads it.
  displayText = std::string(focus->GetText()) + "<" + CutName(name) + ">";
  return focus->maxLength >= displayText.size();
}

void UIItemTagOnChat::DetachTagButton(UIItemTagButton* button) { UIItemTagCtrl::DetachTagButton(button); }

void UIItemTagOnChat::PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {
  UIEditCtrl* focus = FocusEdit();
  if (!focus || !button) return;
  const int top = focus->TextTop();
  if (xOverride == 1000) {
    button->Move(1000, top - 1);
    return;
  }
  // The text is measured at size 12, the size AddItemLink gives the button, so the button lands on
  // the name.
  const int width = before.empty() ? 0 : GetTextWidth(before, 0, 0, 12, false, false);
  button->Move(width + 2, top - 1);
}

// --- UIItemTagOnMail, UIItemTagOnMegaPhone ---

namespace {

ItemTagHost* MailHost(const UIWindow& control) {
  UIWindowMgr* m = control.Manager();
  return m ? m->mailCompose : nullptr;
}

ItemTagHost* DialogHost(const UIWindow& control) {
  UIWindowMgr* m = control.Manager();
  return m ? m->npcTextDialog : nullptr;
}

// With no host the button stays without a parent, and AddItemLink deletes it.
void AttachTo(ItemTagHost* host, UIItemTagButton* button) {
  if (host && button) host->HostWindow().AddChild(button);
}

int SmallTextWidth(UIWindow& window, const std::string& text) {
  return text.empty() ? 0 : window.GetTextWidth(text, 0, 0, 12, false, false);
}

}  // namespace

bool UIItemTagOnMail::CanAddItemTag(const std::string& name, int inputWidth) {
  if (tags.size() >= size_t(kMaxTags)) return false;
  ItemTagHost* host = MailHost(*this);
  if (!host) return false;
  tagWidth = inputWidth;
  const ItemTagEditorView editor = host->TagEditor();
  displayText = editor.text + "<" + CutName(name) + ">";
  return editor.maxLength >= displayText.size();
}

void UIItemTagOnMail::AttachTagButton(UIItemTagButton* button) { AttachTo(MailHost(*this), button); }

void UIItemTagOnMail::PlaceTagButton(UIItemTagButton* button, const std::string& before, int) {
  ItemTagHost* host = MailHost(*this);
  if (!host || !button) return;
  UIWindow& window = host->HostWindow();
  const ItemTagEditorView editor = host->TagEditor();
  // Walk the wrapped lines the text before the tag fills whole.
  std::string rest = before;
  int sum = 0, line = 0;
  for (const std::string& text : lines) {
    // Lines are matched by length alone. Text that exactly fills a line puts the tag at the start
    // of the next one.
    if (rest.size() < text.size()) break;
    rest.erase(0, text.size());
    sum += SmallTextWidth(window, text);
    ++line;
  }
  // The width of the full lines is subtracted to get the offset in the tag's own line: if the text
  // before measures 240 and the first line took 200, the button goes to 40 + 2 from the editor's
  // left edge.
  const int w = SmallTextWidth(window, before);
  // A line height of 0 gives no visible lines, so the button is parked at 1000, 1000 like one
  // scrolled out of view.
  const int visibleLines = editor.lineHeight > 0 ? editor.height / editor.lineHeight : 0;
  if (line < editor.firstVisibleLine || line >= editor.firstVisibleLine + visibleLines) {
    button->Move(1000, 1000);
    return;
  }
  button->Move(editor.x + w - sum + 2, (line - editor.firstVisibleLine) * editor.lineHeight + editor.y);
}

bool UIItemTagOnMegaPhone::CanAddItemTag(const std::string& name, int inputWidth) {
  if (tags.size() >= size_t(kMaxTags)) return false;
  ItemTagHost* host = DialogHost(*this);
  if (!host) return false;
  tagWidth = inputWidth;
  const std::string bracketed = "<" + CutName(name) + ">";
  tagPixelWidth = SmallTextWidth(host->HostWindow(), bracketed);
  const ItemTagEditorView editor = host->TagEditor();
  displayText = editor.text + bracketed;
  return editor.maxLength >= displayText.size();
}

void UIItemTagOnMegaPhone::AttachTagButton(UIItemTagButton* button) { AttachTo(DialogHost(*this), button); }

void UIItemTagOnMegaPhone::PlaceTagButton(UIItemTagButton* button, const std::string& before, int xOverride) {
  ItemTagHost* host = DialogHost(*this);
  if (!host || !button) return;
  const ItemTagEditorView editor = host->TagEditor();
  if (editor.id != kEditorId) return;
  const int tw = SmallTextWidth(host->HostWindow(), before);
  // A tag that would not fit whole is parked at x 1000: with an editor 200 wide, a tag of 60 after
  // 150 of text makes 210.
  if (tagPixelWidth + tw > editor.width)
    button->Move(1000, editor.y + 1);
  else if (xOverride != 0)
    button->Move(xOverride, editor.y + 1);
  else
    button->Move(editor.x + tw + 2, editor.y + 1);
}

/*
 * Lays out, draws and runs a strip of tabs that have no child windows of their own. Five parallel
 * lists hold one entry per tab, so adding, removing and clearing must change them together. The
 * sizes along the strip feed the offsets, the hit test and the control's own size, so a change of
 * sizes has to end in Relayout. A press goes through TabAt to ChooseTab, which tells the parent,
 * and then takes the mouse capture that drag reports depend on. A double click in a row strip lays
 * the shared edit over the selected tab, and the edit's answer comes back through SendMsg.
 */
#include "ui/controls/UITabControl.h"

#include <algorithm>

#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/UIWindowMgr.h"

using ui_art::kKeyColour;

namespace {

// Both coordinates of the hidden edit. At 100 pixels wide, the edit starting at -100 ends just
// left of the strip; EditShown compares x with this value to tell whether a rename is open.
constexpr int kParked = -100;

}  // namespace

void UITabControl::Create(int newKind, int newDepth, int newMargin, int newEqualSize, bool newNoFill, bool rename,
                          uint32_t selFill, uint32_t normFill, uint32_t selBorder, uint32_t normBorder,
                          uint32_t selText, uint32_t normText) {
  kind = newKind;
  depth = newDepth;
  margin = newMargin;
  equalSize = newEqualSize;
  noFill = newNoFill ? 1 : 0;
  renameFlag = rename ? 1 : 0;
  selectedFill = selFill ? selFill : 0xFFFFFF;
  normalFill = normFill ? normFill : 0xFFFFFF;
  selectedBorder = selBorder ? selBorder : 0xC3C3C3;
  normalBorder = normBorder ? normBorder : 0xC3C3C3;
  // Text colours are taken as given, so 0 stays 0 here, while a fill or border of 0 is replaced
  // above.
  selectedText = selText;
  normalText = normText;
  captions_.clear();
  colours_.clear();
  sizes_.clear();
  toolTips_.clear();
  newFlags_.clear();
  selected_ = 0;
  Relayout();
  // A repeated Create keeps the edit built the first time.
  if (!edit_) {
    edit_ = NewChild<UIEditCtrl2>();
    edit_->Create(100, 19);
    edit_->Move(kParked, kParked);
    AddChild(edit_);
  }
}

int UITabControl::CaptionExtent(const std::string& caption) const {
  if (IsRowKind()) return GetTextWidth(caption, 0, 0, fontSize, false, false);
  return GetVerticalTextHeight(caption, 0, 0, fontSize, false);
}

// Cuts all captions again, since one more tab leaves less room for the others. With a parent 300
// wide, a margin of 10 and three tabs, a caption may take 300 / 3 - 10 = 90 pixels. Without a
// parent nothing is cut.
void UITabControl::AddTab(const std::string& caption, const std::string& toolTip) {
  captions_.push_back(caption);
  toolTips_.push_back(std::string());
  if (parent_) {
    const int avail = parent_->GetWidth() / int(captions_.size()) - margin;
    for (size_t i = 0; i < captions_.size(); ++i) {
      if (GetTextWidth(captions_[i], 0, 0, fontSize, false, false) <= avail) continue;
      const bool justAdded = i + 1 == captions_.size();
      // Only an empty tip is filled, so a caption cut a second time keeps the tip from its first,
      // full form. A new tab with a tip of its own is left out because that tip is stored further
      // down.
      if (toolTips_[i].empty() && (!justAdded || toolTip.empty())) toolTips_[i] = captions_[i];
      captions_[i] = MakeEllipsisString(captions_[i], avail);
    }
  }
  // Adding goes back to the first tab without TabChanged; the parent hears of a selection only
  // through ChooseTab.
  selected_ = 0;
  // -1 means no colour of its own, so FillTab uses the colour of the tab's state.
  colours_.push_back(-1);
  sizes_.push_back(CaptionExtent(caption) + margin);
  if (!toolTip.empty()) toolTips_.back() = toolTip;
  newFlags_.push_back(false);
  UpdateTabSizes();
}

// An open rename is dropped first, even when the index turns out to be invalid.
void UITabControl::RemoveTab(int index) {
  HideRenameEdit();
  if (index < 0 || index >= GetTabCount()) return;
  const auto at = size_t(index);
  captions_.erase(captions_.begin() + long(at));
  colours_.erase(colours_.begin() + long(at));
  sizes_.erase(sizes_.begin() + long(at));
  newFlags_.erase(newFlags_.begin() + long(at));
  toolTips_.erase(toolTips_.begin() + long(at));
  // Stays 0 even when the last tab goes, so code that indexes with selected_ must check it against
  // the tab count.
  selected_ = 0;
  Relayout();
}

void UITabControl::ClearTabs() {
  captions_.clear();
  colours_.clear();
  sizes_.clear();
  newFlags_.clear();
  toolTips_.clear();
  selected_ = 0;
  Relayout();
}

// An invalid index or the current tab leaves the selection alone, but the parent still gets
// TabChanged with the selected index.
void UITabControl::ChooseTab(int index) {
  if (index >= 0 && index < GetTabCount() && index != selected_) selected_ = index;
  if (edit_) {
    edit_->SetText("");
    edit_->Move(kParked, kParked);
  }
  if (parent_) {
    parent_->SendMsg(this, WindowMsg::TabChanged, selected_);
    parent_->Invalidate();
  }
  Invalidate();
}

void UITabControl::SelectTab(int index) { ChooseTab(index); }

// Neighbours overlap by one pixel, so a tab advances the offset by its size less 1. Sizes 50 and
// 60 give offsets 0 and 49, and Relayout makes the strip 1 + 49 + 59 = 109 long.
int UITabControl::GetTabOffset(int index) const {
  int offset = 0;
  for (int j = 0; j < index && j < GetTabCount(); ++j) offset += sizes_[size_t(j)] - 1;
  return offset;
}

int UITabControl::TabAt(int x, int y) const {
  int c = IsRowKind() ? x : y;
  for (int i = 0; i < GetTabCount(); ++i) {
    c -= sizes_[size_t(i)];
    if (c < 0) return i;
  }
  return -1;
}

void UITabControl::SetTabNew(int index, bool flag) {
  if (index >= 0 && size_t(index) < newFlags_.size()) newFlags_[size_t(index)] = flag;
}

void UITabControl::SetTabColour(int index, int32_t colour) {
  if (index < 0 || size_t(index) >= colours_.size()) return;
  colours_[size_t(index)] = colour;
  Invalidate();
}

// With equalSize set, the longest caption plus margin sets the size of all tabs.
void UITabControl::UpdateTabSizes() {
  if (equalSize) {
    int largest = 0;
    for (const std::string& caption : captions_) largest = std::max(largest, CaptionExtent(caption) + margin);
    std::fill(sizes_.begin(), sizes_.end(), largest);
  }
  Relayout();
}

// An empty strip still has length 1. The extra pixel of depth makes room for setting unselected
// tabs back by one.
void UITabControl::Relayout() {
  int length = 1;
  for (int32_t size : sizes_) length += size - 1;
  if (IsRowKind())
    Resize(length, depth + 1);
  else
    Resize(depth + 1, length);
  Invalidate();
}

bool UITabControl::EditShown() const { return edit_ && edit_->GetX() != kParked; }

void UITabControl::HideRenameEdit() {
  if (!edit_) return;
  edit_->SetText("");
  edit_->Move(kParked, kParked);
  UIWindowMgr* m = Manager();
  // The focus is given up only if the edit holds it, so another edit's focus is not disturbed.
  if (m && m->GetFocusEdit() == edit_) m->NotifyFocusLost();
}

// --- drawing ---

void UITabControl::FillTab(int x, int y, int w, int h, int index, uint32_t stateColour) {
  if (noFill) return;
  const int32_t own = colours_[size_t(index)];
  const uint32_t colour = own != -1 ? uint32_t(own) : stateColour;
  switch (kind) {
    case 0: FillRect(x + 1, y + 1, w - 1, h - 2, colour); break;
    case 1: FillRect(x + 1, y + 1, w - 2, h - 1, colour); break;
    case 2: FillRect(x, y + 1, w - 1, h - 2, colour); break;
    case 3: FillRect(x + 1, y, w - 2, h - 1, colour); break;
    default: break;
  }
}

// A single pixel set diagonally joins two shortened sides at a cut corner. The open side gets no
// line.
void UITabControl::DrawTabBorder(int x, int y, int w, int h, uint32_t c) {
  switch (kind) {
    case 0:
      FillRect(x + 2, y, w - 2, 1, c), FillRect(x + 1, y + 1, 1, 1, c), FillRect(x, y + 2, 1, h - 4, c);
      FillRect(x + 1, y + h - 2, 1, 1, c), FillRect(x + 2, y + h - 1, w - 2, 1, c);
      break;
    case 1:
      FillRect(x + 2, y, w - 4, 1, c), FillRect(x + 1, y + 1, 1, 1, c), FillRect(x, y + 2, 1, h - 2, c);
      FillRect(x + w - 2, y + 1, 1, 1, c), FillRect(x + w - 1, y + 2, 1, h - 2, c);
      break;
    case 2:
      FillRect(x, y, w - 2, 1, c), FillRect(x + w - 2, y + 1, 1, 1, c), FillRect(x + w - 1, y + 2, 1, h - 4, c);
      FillRect(x, y + h - 1, w - 2, 1, c), FillRect(x + w - 2, y + h - 2, 1, 1, c);
      break;
    case 3:
      FillRect(x, y, 1, h - 2, c), FillRect(x + 1, y + h - 2, 1, 1, c), FillRect(x + w - 1, y, 1, h - 2, c);
      FillRect(x + 2, y + h - 1, w - 4, 1, c), FillRect(x + w - 2, y + h - 2, 1, 1, c);
      break;
    default: break;
  }
}

// The selected tab takes the full depth, while the others sit one pixel back from the outer edge.
void UITabControl::DrawRowTab(int i) {
  const int s = sizes_[size_t(i)], o = GetTabOffset(i), h = height_;
  const std::string& caption = captions_[size_t(i)];
  const int t = GetTextWidth(caption, 0, 0, fontSize, false, false);
  int ty = (h - 12) / 2;
  uint32_t colour = selectedText;
  if (i == selected_) {
    FillTab(o, 0, s, h, i, selectedFill);
    DrawTabBorder(o, 0, s, h, selectedBorder);
  } else {
    if (kind == 1) {
      FillTab(o, 1, s, h, i, normalFill);
      DrawTabBorder(o, 1, s, h, normalBorder);
      // Must follow the fill, which covers this row. The line runs along the unselected tabs and
      // breaks at the selected one, which so looks joined to the area below.
      FillRect(o, h - 1, s, 1, selectedBorder);
    } else {
      FillTab(o, 0, s, h - 1, i, normalFill);
      DrawTabBorder(o, 0, s, h - 1, normalBorder);
      FillRect(o, 0, s, 1, selectedBorder);
    }
    colour = normalText;
    ty += 1;
  }
  // Centres the caption and rounds an odd remainder up: 7 spare pixels give 3 + 1 = 4 on the left.
  DrawText((s - t) / 2 + (s - t) % 2 + o, ty, caption, 0, 0, fontSize, colour, false, false);
}

// The same scheme as DrawRowTab with the axes swapped: the line lies on the right edge for kind 0
// and on the left for kind 2.
void UITabControl::DrawColumnTab(int i) {
  const int s = sizes_[size_t(i)], o = GetTabOffset(i), w = width_;
  const std::string& caption = captions_[size_t(i)];
  const int v = GetVerticalTextHeight(caption, 0, 0, fontSize, false);
  int tx = (w - 12) / 2;
  uint32_t colour = selectedText;
  if (i == selected_) {
    FillTab(0, o, w, s, i, selectedFill);
    DrawTabBorder(0, o, w, s, selectedBorder);
  } else {
    if (kind == 0) {
      FillTab(1, o, w, s, i, normalFill);
      DrawTabBorder(1, o, w, s, normalBorder);
      FillRect(w - 1, o, 1, s, selectedBorder);
    } else {
      FillTab(0, o, w - 1, s, i, normalFill);
      DrawTabBorder(0, o, w - 1, s, normalBorder);
      FillRect(0, o, 1, s, selectedBorder);
    }
    colour = normalText;
    tx += 1;
  }
  DrawVerticalText(tx, (s - v) / 2 + (s - v) % 2 + o, caption, 0, 0, fontSize, colour);
}

void UITabControl::OnDraw() {
  ClearDC(kKeyColour);
  // The zero text pointer tells this redraw notice from the one sent after a rename.
  if (parent_) parent_->SendMsg(this, WindowMsg::ChatHistoryResized, 0, 0, 0, 0);
  for (int i = 0; i < GetTabCount(); ++i) {
    if (kind == 0 || kind == 2) DrawColumnTab(i);
    if (kind == 1 || kind == 3) DrawRowTab(i);
  }
  if (newFlags_.size() != captions_.size()) return;
  // A second pass, so that no tab's fill can cover an icon.
  for (int i = 0; i < GetTabCount(); ++i)
    if (newFlags_[size_t(i)])
      DrawBitmap(1, GetTabOffset(i) + 2,
                 ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + "basic_interface\\icon_new.bmp"), false);
}

// --- input ---

void UITabControl::OnDropObject(int x, int y, intptr_t object) {
  if (parent_) parent_->OnDropObject(x, y, object);
}

void UITabControl::OnLBtnDown(int x, int y) {
  const int t = TabAt(x, y);
  if (t == -1) return;
  ChooseTab(t);
  if (UIWindowMgr* m = Manager()) m->SetCapture(this);
}

void UITabControl::OnMouseMove(int x, int y) {
  UIWindowMgr* m = Manager();
  // Without the capture taken by a press on a tab, the mouse is merely passing over and nothing is
  // reported.
  if (!m || m->GetCapture() != this) return;
  if ((lastDragX != 0 || lastDragY != 0) && lastDragX - x <= 5 && lastDragY - y <= 5) return;
  if (parent_) parent_->SendMsg(this, WindowMsg::SplitOffTab, selected_);
  lastDragX = x;
  lastDragY = y;
}

void UITabControl::OnLBtnUp(int, int) {
  UIWindowMgr* m = Manager();
  if (m && m->GetCapture() == this) m->ReleaseCapture();
}

void UITabControl::OnLBtnDblClk(int, int) {
  // With no tab there is no caption to rename.
  if (!IsRowKind() || !renameFlag || !edit_ || selected_ < 0 || selected_ >= GetTabCount()) return;
  edit_->SetText(captions_[size_t(selected_)]);
  edit_->Resize(sizes_[size_t(selected_)] - 4, height_ - 2);
  // Leaving the parked place makes EditShown true, which SendMsg requires before it accepts the
  // typed text.
  edit_->Move(GetTabOffset(selected_) + 2, 2);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edit_);
}

void UITabControl::OnMouseHover(int x, int y) {
  const int t = TabAt(x, y);
  if (t < 0) return;
  const std::string& tip = toolTips_[size_t(t)];
  // A tip equal to the visible caption would add nothing.
  if (tip.empty() || tip == captions_[size_t(t)]) return;
  UIWindowMgr* m = Manager();
  if (!m) return;
  int sx = GetTabOffset(t), sy = -20;
  GetAbsolutePos(&sx, &sy);
  m->Context().mode.ShowBalloonText(m->filterWords ? m->filterWords(tip) : tip, sx, sy, -1, false, false);
}

// A DefaultCommand that is not from the open edit is handed on to the parent. From the edit, a1 of
// 1 closes it without renaming.
intptr_t UITabControl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) {
  if (message != WindowMsg::DefaultCommand) return 0;
  if (sender != edit_ || !EditShown()) {
    if (parent_) parent_->SendMsg(this, WindowMsg::DefaultCommand, 0, 0, 0, 0);
    return 0;
  }
  if (a1 != 1 && selected_ >= 0 && selected_ < GetTabCount()) {
    const char* typed = edit_->GetText();
    const std::string text = typed ? typed : "";
    // Empty text is not accepted and the edit stays open.
    if (text.empty()) return 0;
    const int room = parent_ ? parent_->GetWidth() - 90 : 0;
    // Assumes all tabs as wide as the new text. With a parent 490 wide, room is 400; four tabs
    // with margin 10 accept a text of 80 (360) but not one of 90 (400). Without a parent, room is
    // 0 and the message box branch is taken.
    if ((GetTextWidth(text, 0, 0, fontSize, false, false) + margin) * GetTabCount() < room) {
      const int former = width_;
      captions_[size_t(selected_)] = text;
      UpdateTabSizes();
      // The pointer is to a local string, so it is valid only during the call. The former width is
      // passed only if the strip shrank: 200 to 180 sends 200, growth sends 0.
      if (parent_)
        parent_->SendMsg(this, WindowMsg::ChatHistoryResized, reinterpret_cast<intptr_t>(text.c_str()), selected_,
                         width_ < former ? former : 0, 0);
    } else if (UIWindowMgr* m = Manager()) {
      m->ShowMessageBox(MsgText(1577), 0, true, false, 0, "메시지", 280, 120, 0);
    }
  }
  // Reached after a rename, a refusal for lack of room and a cancel alike.
  HideRenameEdit();
  Invalidate();
  return 0;
}

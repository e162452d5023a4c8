/*
 * Builds modal-like pick lists on one shared list class and a separate grid of cart buttons.
 * Messages fill the entries through Append, UpdateScroll keeps the scroll position in range, mouse
 * clicks move the selection, and a Command message ends in the subclass's Answer, which passes the
 * choice to the game mode. The lists that can be replayed write their state as tagged blocks, and
 * the playback branches turn such blocks back into the same messages that fill a live list. Entry
 * lists can change under a standing selection, so Answer checks the selection before it indexes an
 * entry.
 */
#include "ui/skills/UIListPickWnds.h"

#include <algorithm>
#include <cstdio>

#include "platform/ByteWriter.h"
#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/UINpcTalkWnds.h"

namespace {

using ui_art::Ui;

// One block is a 16-bit tag, a 32-bit data length and the data. An empty block is therefore six
// bytes, which is how the begin and end marks are written.
void Block(std::vector<uint8_t>& out, uint16_t tag, const std::vector<uint8_t>& data) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(data.size()));
  if (!data.empty()) w.Bytes(data.data(), data.size());
}

// A list pseudo packet: id, total length, one 16-bit index per entry.
std::vector<uint8_t> IndexListPacket(uint16_t id, const std::vector<int32_t>& indexes) {
  // The length field counts its own four-byte header: two indexes give 4 + 2 * 2 = 8. Both the
  // length and each index are cut to 16 bits.
  std::vector<uint8_t> packet;
  platform::ByteWriter w(packet);
  w.U16(id);
  w.U16(uint16_t(4 + 2 * indexes.size()));
  for (int32_t index : indexes) w.U16(uint16_t(index));
  return packet;
}

}  // namespace

UIBitmapButton* StemButton(UIFrameWnd& frame, int id, int x, int y, const std::string& stem) {
  UIBitmapButton* button = AddStemButton(frame, id, stem);
  button->Move(x, y);
  return button;
}

// ---- the shared list ----

void UIListPickWnd::OnCreate(int width, int height) {
  // The scroll bar has to exist before UpdateScroll runs at the end, or its range would not be set
  // until the next list change.
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, kListTop, 1, height - 55);
  AddChild(scroll_);
  StemButton(*this, kOk, width - 92, height - 24, "btn_ok");
  StemButton(*this, kCancel, width - 46, height - 24, "btn_cancel");
  firstDefaultId = kOk;
  UpdateScroll();
}

// Must run after each change of the entries or of firstRow_. With 6 entries and 4 visible rows the
// range is 2, so firstRow_ is held within 0 to 2; with 4 entries or fewer it returns to 0 and the
// wheel is turned off. The null checks let it run before OnCreate has made the scroll bar.
void UIListPickWnd::UpdateScroll() {
  const int total = Count();
  const int range = std::max(total - rows_, 0);
  scrollable_ = range != 0;
  if (scroll_) scroll_->SetRange(range, rows_, total);
  firstRow_ = range ? std::clamp(firstRow_, 0, range) : 0;
  if (scroll_) scroll_->SetPos(firstRow_);
  Invalidate();
}

// -2 outside the list, -1 below its last entry.
int UIListPickWnd::RowAt(int x, int y) const {
  // The list area covers rows_ * kRowHeight = 128 pixels, from y 34 up to but not including 162.
  // With firstRow_ at 1, a click at y 70 gives 1 + (70 - 34) / 32 = entry 2.
  if (x < 4 || x > width_ - 14 || y < kListTop || y >= kListTop + kRowHeight * rows_) return -2;
  const int index = firstRow_ + (y - kListTop) / kRowHeight;
  return index < Count() ? index : -1;
}

void UIListPickWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  // During playback the recorded commands carry the choice, so clicks on the list must not alter
  // it.
  if (Context() && Context()->replay.IsPlayingBack()) return;
  const int row = RowAt(x, y);
  // A click on the blank space below the last entry (-1) clears the selection, while a click
  // outside the list (-2) leaves it as it was.
  if (row != -2 && row != selected_) {
    selected_ = row;
    Invalidate();
  }
}

void UIListPickWnd::OnLBtnDblClk(int x, int y) {
  // The press is handled first so that OK answers for the entry under the pointer.
  OnLBtnDown(x, y);
  SendMsg(this, WindowMsg::Command, kOk);
}

void UIListPickWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  // With four rows a wheel notch moves three, so one row of the old view stays visible. A negative
  // delta moves towards the end of the list.
  const int step = std::min(rows_ - 1, 3);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

void UIListPickWnd::OnDraw() {
  DrawTitleBar(false, Title());
  DrawBodyBack(17);
  DrawButtonBar(2);
  for (int k = 0; k < rows_; ++k) {
    const int at = firstRow_ + k;
    if (at >= Count()) break;
    // The highlight is filled before the entry is drawn, so that icon and text lie on top of it.
    // It starts three pixels above the entry's own y.
    if (at == selected_)
      FillRect(5, kRowHeight * k + 31, width_ - 24, 30, 0xFF000000 | ui_art::ColorChip(*this, 6, 2));
    DrawEntry(at, kRowHeight * k + kListTop);
  }
}

void UIListPickWnd::DrawItem(const ITEM_INSTANCE& item, int y) {
  DrawItemIcon(8, y, item, item.identified != 0);
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  // The text starts at x 40, right of the icon, and the name is shortened to width_ - 56 to leave
  // room at the right edge.
  DrawText(40, y, MakeEllipsisString(name, width_ - 56), -1, 0, 12, ItemNameColour(item), false, false);
  if (item.grade > 0) {
    const std::string grade = Ui("grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp");
    if (const CBitmapRes* icon = ui_art::Bitmap(*this, grade)) DrawBitmap(8, y + 12, icon, true);
  }
}

void UIListPickWnd::Close() {
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(windowId_);
}

intptr_t UIListPickWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::Clear:
      Clear();
      // Only the entries and the scroll position are brought up to date here; selected_ keeps its
      // value, which is why the answers test it against the current Count().
      UpdateScroll();
      return 0;
    case WindowMsg::AddRow:
      Append(a1, a2);
      UpdateScroll();
      return 0;
    case WindowMsg::Refresh:
      UpdateScroll();
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      // The result is the distance really moved, taken after clamping. With 6 entries and
      // firstRow_ at 1, ScrollDown asks for row 4, is held at 2 and returns 1.
      const int before = firstRow_;
      firstRow_ += message == WindowMsg::ScrollBy ? int(a1) : message == WindowMsg::ScrollUp ? -(rows_ - 1) : rows_ - 1;
      UpdateScroll();
      return firstRow_ - before;
    }
    case WindowMsg::Command:
      // The event is recorded before the id is tested and before Answer, which may close the
      // window. The selection goes along as the value that playback later hands back in a2.
      RecordReplayEvent(int32_t(a1), int32_t(a2), selected_, 0);
      if (a1 != kOk && a1 != kCancel) return 0;
      // The recorded entry replaces the local selection just before Answer, which still checks
      // that it names an entry.
      if (SelectionFromReplay() && Context() && Context()->replay.IsPlayingBack()) selected_ = int(a2);
      Answer(a1 == kOk);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ---- identify (73), and the card and pet egg lists built on it ----

void UIItemIdentifyWnd::Append(intptr_t, intptr_t a2) {
  const ITEM_INSTANCE item = data_.InventoryItem(int32_t(a2));
  // A record with index 0 and no count stands for an item the inventory does not hold, so it gets
  // no row.
  if (item.index != 0 || item.count > 0) items_.push_back(item);
}

std::string UIItemIdentifyWnd::Title() { return MsgText(521); }

void UIItemIdentifyWnd::DrawEntry(int at, int y) { DrawItem(items_[size_t(at)], y); }

void UIItemIdentifyWnd::Answer(bool ok) {
  // OK without a valid entry sends nothing and leaves the window open. Cancel needs no selection
  // and sends -1 in place of an index.
  if (ok && !SelectionNamesEntry()) return;
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::IdentifyItem, ok ? items_[size_t(selected_)].index : -1);
  Close();
}

void UIItemIdentifyWnd::StoreLayout() {
  // There is no record until a Layout message brings one, and a Layout message with a null pointer
  // takes it away again.
  if (!layout_) return;
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
  layout_->Set("W", width_);
  layout_->Set("H", height_);
}

intptr_t UIItemIdentifyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  // A played-back record rebuilds the list from its list packet, as the
  // packet itself does: emptied, told its card (the card-insertion list),
  // each index the inventory holds, redrawn.
  if (message == WindowMsg::PlayReplayState && windowId_ != WindowId::PetEggList) {
    if (!a1 || a2 <= 0) return 0;
    const ReplayTags tags = Tags();
    WalkReplayBlocks(reinterpret_cast<const uint8_t*>(a1), size_t(a2), tags.begin, tags.end,
                     [this, &tags](uint16_t tag, const uint8_t* data, size_t length) {
                       // Blocks of other kinds, or with another packet id in their first two
                       // bytes, are passed over. The four-byte minimum covers the id and length
                       // fields read here, low byte first.
                       if (tag != tags.list || length < 4 || (data[0] | data[1] << 8) != tags.packet) return;
                       // The smaller of the block's size and the packet's stated length bounds the
                       // loop, so neither can lead it past the data. A stated length of 8 yields
                       // the indexes at offsets 4 and 6; an odd last byte is ignored.
                       const size_t end = std::min<size_t>(length, size_t(data[2] | data[3] << 8));
                       SendMsg(this, WindowMsg::Clear);
                       if (windowId_ == WindowId::ItemComposition)
                         SendMsg(this, WindowMsg::SetCard, data_.CardInsertSource());
                       for (size_t at = 4; at + 2 <= end; at += 2)
                         SendMsg(this, WindowMsg::AddRow, 0, int32_t(data[at] | data[at + 1] << 8));
                       SendMsg(this, WindowMsg::Refresh);
                     });
    return 0;
  }
  if (message != WindowMsg::Layout || windowId_ == WindowId::PetEggList)
    return UIListPickWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // The pointer is kept, not the contents, and StoreLayout writes through it later, so the record
  // must outlive its use by this window. Only the position is applied; the size is left alone.
  layout_ = reinterpret_cast<LayoutRecord*>(a1);
  if (layout_) {
    layout_->Validate();
    const WndInfo rect = layout_->Rect();
    Move(rect.x, rect.y);
  }
  return 0;
}

// The list as the identify list packet (the pet egg list shares the form).
std::vector<uint8_t> UIItemIdentifyWnd::GetReplayStateBytes() {
  // Tags() is virtual, so a subclass changes the tags and packet id without its own writer, and
  // the playback branch above reads with the same set.
  const ReplayTags tags = Tags();
  std::vector<int32_t> indexes;
  for (const ITEM_INSTANCE& item : items_) indexes.push_back(item.index);
  std::vector<uint8_t> out;
  Block(out, tags.begin, {});
  Block(out, tags.list, IndexListPacket(tags.packet, indexes));
  Block(out, tags.end, {});
  return out;
}

intptr_t UIItemCompositionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message != WindowMsg::SetCard) return UIItemIdentifyWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // The card index is stored even when the lookup below finds nothing; in that case only the title
  // stays as it was.
  card_ = int32_t(a1);
  const ITEM_INSTANCE card = data_.InventoryItem(card_);
  if (card.index == 0 && card.count <= 0) return 0;
  std::string name;
  card.GetDisplayName(ItemKinds(), name);
  char text[256];
  // snprintf cuts a long card name to fit the buffer and still ends the text.
  std::snprintf(text, sizeof text, "%s (%s)", MsgText(522), name.c_str());
  title_ = text;
  Invalidate();
  return 0;
}

std::string UIItemCompositionWnd::Title() { return title_.empty() ? std::string(MsgText(522)) : title_; }

void UIItemCompositionWnd::Answer(bool ok) {
  if (ok && selected_ < 0) return;
  int32_t item = -1, card = -1;
  // A selection past the end of the list sends -1 for both values, just as Cancel does, and the
  // window closes.
  if (ok && SelectionNamesEntry()) item = items_[size_t(selected_)].index, card = card_;
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::InsertCard, item, card);
  Close();
}

std::string UIPetEggListWnd::Title() { return MsgText(599); }

void UIPetEggListWnd::Answer(bool ok) {
  // Unlike the other lists, Cancel closes without telling the game mode anything, and OK sends the
  // egg's index but leaves the window open.
  if (!ok) return Close();
  if (!SelectionNamesEntry()) return;
  if (const ui::WindowContext* context = Context())
    context->mode.SendModeMsg(GameModeMsg::SelectPetEgg, items_[size_t(selected_)].index);
}

// ---- making (94) ----

void UIMakingArrowListWnd::Append(intptr_t a1, intptr_t) {
  // a1 is a pointer to the id, not the id itself. It is read at once and not kept, so the caller's
  // variable need only live through the call.
  const auto* id = reinterpret_cast<const uint32_t*>(a1);
  if (!id) return;
  // A bare id is wrapped in an item record marked identified, with a count of one, so that
  // DrawItem can show it like an inventory item.
  ITEM_INSTANCE item;
  item.SetItemId(int32_t(*id));
  item.identified = 1;
  item.count = 1;
  items_.push_back(item);
}

void UIMakingArrowListWnd::Answer(bool ok) {
  if (ok && !SelectionNamesEntry()) return;
  const int32_t id = ok ? items_[size_t(selected_)].GetItemId() : -1;
  if (const ui::WindowContext* context = Context()) {
    // Kind 2 has a message of its own without the kind; each other kind is sent along with the id.
    // Cancel takes the same path with -1.
    if (kind_ == 2) context->mode.SendModeMsg(GameModeMsg::ChooseMadeItem, id);
    else context->mode.SendModeMsg(GameModeMsg::ChooseMadeItemOfKind, id, kind_);
  }
  Close();
}

namespace {
constexpr uint16_t kMakeBegin = 22100, kMakeEnd = 22101, kMakeKind = 22102, kMakeItem = 22103;
}

intptr_t UIMakingArrowListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    kind_ = int32_t(a1);
    return 0;
  }
  if (message != WindowMsg::PlayReplayState) return UIListPickWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (!a1 || a2 <= 0) return 0;
  WalkReplayBlocks(reinterpret_cast<const uint8_t*>(a1), size_t(a2), kMakeBegin, kMakeEnd,
                   [this](uint16_t tag, const uint8_t* data, size_t length) {
                     if (tag == kMakeItem && length >= 4) {
                       const uint32_t id = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
                                           uint32_t(data[3]) << 24;
                       SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(&id));
                     } else if (tag == kMakeKind && length >= 2) {
                       // The kind may follow the items in the record, because it is not read until
                       // the answer.
                       SendMsg(this, WindowMsg::SetupRecord, int32_t(data[0] | data[1] << 8));
                     }
                   });
  return 0;
}

std::vector<uint8_t> UIMakingArrowListWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  Block(out, kMakeBegin, {});
  for (const ITEM_INSTANCE& item : items_) {
    const uint32_t id = uint32_t(item.GetItemId());
    // The id is written low byte first, matching the playback above: 1750 (0x06D6) becomes D6 06
    // 00 00.
    Block(out, kMakeItem, {uint8_t(id), uint8_t(id >> 8), uint8_t(id >> 16), uint8_t(id >> 24)});
  }
  Block(out, kMakeKind, {uint8_t(kind_), uint8_t(kind_ >> 8)});
  Block(out, kMakeEnd, {});
  return out;
}

// ---- the spell choice (99) ----

std::string UISpellListWnd::Title() { return MsgText(697); }

void UISpellListWnd::DrawEntry(int at, int y) {
  const int32_t id = skills_[size_t(at)];
  if (const CBitmapRes* icon = ui_art::Bitmap(*this, Ui("item\\" + data_.SkillIdName(id) + ".bmp")))
    DrawBitmap(8, y, icon, true);
  DrawText(40, y + 4, data_.SkillName(id), -1, 0, 12, 0, false, false);
}

void UISpellListWnd::Answer(bool ok) {
  if (ok && !SelectionNamesEntry()) return;
  // Cancel sends skill id 0 here, not the -1 of the item lists.
  const int32_t id = ok ? skills_[size_t(selected_)] : 0;
  if (const ui::WindowContext* context = Context()) {
    // A nonzero reason, set by the AddChoice message, selects the message that carries it back.
    if (reason_) context->mode.SendModeMsg(GameModeMsg::ChooseSpellWithReason, id, reason_);
    else context->mode.SendModeMsg(GameModeMsg::ChooseSpell, id);
  }
  Close();
}

intptr_t UISpellListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message == WindowMsg::AddChoice) {
    reason_ = uint16_t(a1);
    return 0;
  }
  return UIListPickWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// The spell list is recorded as the identify list; its entries have no item.
std::vector<uint8_t> UISpellListWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  Block(out, 22300, {});
  // Each skill is written as a zero index, so the record keeps the number of entries but not which
  // skills they were.
  Block(out, 22303, IndexListPacket(0x0177, std::vector<int32_t>(skills_.size(), 0)));
  Block(out, 22301, {});
  return out;
}

// ---- the cart choice (95) ----

int CartStyleCount(int32_t baseLevel) {
  // Each limit is the last level of its step: level 0 gives 0 styles, 1 to 40 gives 1, 41 to 65
  // gives 2, and anything above 130 gives all 9.
  static constexpr int32_t kLimits[] = {0, 40, 65, 80, 90, 100, 110, 120, 130};
  int n = 0;
  for (int32_t limit : kLimits) {
    if (baseLevel <= limit) return n;
    ++n;
  }
  return n;
}

std::string CartSpriteName(int type) {
  if (type == 0) return "손수레";
  if (type >= 1 && type <= 8) return "손수레" + std::to_string(type);
  if (type == 9) return "선물상자카트";
  if (type == 10) return "포링싣은카트";
  if (type == 11) return "포링카트";
  return {};
}

namespace {

// Where a cart picture sits in its cell.
std::pair<int, int> CartOffset(int type) {
  switch (type) {
    case 0:
    case 1:
    case 9: return {0, 15};
    case 3: return {18, 18};
    case 4: return {15, 23};
    case 5:
    case 6:
    case 7:
    case 8: return {13, 28};
    case 10: return {16, 15};
    case 11: return {0, 5};
    default: return {0, 28};
  }
}

// Rounds up to rows of five: 5 carts take one row, 6 take two. An empty list still gets one row of
// height.
int CartRows(int count) { return std::max((count + 4) / 5, 1); }

}  // namespace

void UISelectCartWnd::OnCreate(int, int) {
  std::vector<int> types;
  for (int t = 0; t < CartStyleCount(data_.BaseLevel()); ++t) types.push_back(t);
  Rebuild(types);
}

void UISelectCartWnd::Rebuild(const std::vector<int>& types) {
  while (!GetChildren().empty()) RemoveChild(GetChildren().back(), true);
  // All children have just been removed, so the close button is made anew before the carts.
  MakeCloseButton("");
  buttons_ = 0;
  // buttons_ serves as the next free cell and grows only when a button is really added, so a type
  // without a sprite leaves no gap in the grid.
  for (int type : types) AddCartButton(buttons_, type);
  Resize(width_, 98 * CartRows(int(types.size())));
  Invalidate();
}

void UISelectCartWnd::AddCartButton(int index, int type) {
  const std::string name = CartSpriteName(type);
  if (name.empty()) return;
  auto* button = NewChild<UISpriteButton>();
  const std::string effect = "이팩트\\";
  button->SetSpriteName(effect + name + ".spr");
  button->SetActName(effect + name + ".act");
  button->Create(100, 100);
  const auto [dx, dy] = CartOffset(type);
  // Cells are 70 wide and 82 high, five to a row. Type 6 in cell 6 lands at 70 * 1 + 13 = 83 and
  // 82 * 1 + 28 = 110.
  button->Move(70 * (index % 5) + dx, 82 * (index / 5) + dy);
  // The id holds the cart type, not the cell, so the answer does not depend on where the button
  // sits.
  button->SetId(kFirstCart + type);
  AddChild(button);
  ++buttons_;
}

void UISelectCartWnd::OnDraw() {
  DrawTitleBar(true, MsgText(659));
  DrawBodyBack(17);
  if (const CBitmapRes* left = ui_art::Bitmap(*this, Ui("sysboxs_ld.bmp")))
    DrawBitmap(0, height_ - left->GetHeight(), left, true);
  if (const CBitmapRes* right = ui_art::Bitmap(*this, Ui("sysboxs_rd.bmp")))
    DrawBitmap(width_ - right->GetWidth(), height_ - right->GetHeight(), right, true);
}

void UISelectCartWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UISelectCartWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(a1);
    std::vector<int> types;
    // The bytes count styles from 1 while types count from 0. A byte of 0 becomes -1, which has no
    // sprite name and so adds no button. A null list leaves just the close button.
    for (intptr_t i = 0; bytes && i < a2; ++i) types.push_back(int(bytes[i]) - 1);
    value_ = int32_t(a3);
    Rebuild(types);
    return 0;
  }
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  const ui::WindowContext* context = Context();
  if (a1 == kClose) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
    return 0;
  }
  // With value_ at 0 the type must be below the button count, which fits the unbroken run from 0
  // that OnCreate builds. A nonzero value_ lifts that upper limit, as a supplied list may skip
  // types.
  if (a1 < kFirstCart || (a1 - kFirstCart >= buttons_ && value_ == 0)) return 0;
  // Subtracting kFirstCart - 1 restores the count from 1: byte 10 became type 9 and button 9009,
  // and is sent as 10 again.
  if (context) context->mode.SendModeMsg(GameModeMsg::ChangeAttackKind, a1 - (kFirstCart - 1), value_);
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
  return 0;
}

// The factories dereference data when a window is made, and the windows keep a reference to it, so
// it must not be null by then and must outlive them.
void RegisterListPickWindows(WindowRegistry& registry, ui::SkillTreeData* data) {
  registry.RegisterClass("UIItemIdentifyWnd", [data](int) -> UIWindow* { return new UIItemIdentifyWnd(*data); });
  registry.RegisterClass("UIItemCompositionWnd", [data](int) -> UIWindow* { return new UIItemCompositionWnd(*data); });
  registry.RegisterClass("UIPetEggListWnd", [data](int) -> UIWindow* { return new UIPetEggListWnd(*data); });
  registry.RegisterClass("UIMakingArrowListWnd", [data](int) -> UIWindow* { return new UIMakingArrowListWnd(*data); });
  registry.RegisterClass("UISpellListWnd", [data](int) -> UIWindow* { return new UISpellListWnd(*data); });
  registry.RegisterClass("UISelectCartWnd", [data](int) -> UIWindow* { return new UISelectCartWnd(*data); });
}

/*
 * Shows an item's description in one window class that serves four window ids: the item window,
 * the card window and the comparison window docked beside each. ShowItem is the centre: it stores
 * the item, wraps its option texts, sets the height, fills the text viewer, opens or closes the
 * comparison and adds the preview button. The height, the boxes OnDraw paints and the card strip
 * HitCardSlot tests all rest on the same pixel sums built from item_, gear_ and optionHeight_, so
 * a change to one has to be carried to the others. Behaviour that differs between the windows is
 * chosen by ownId_. Buttons out of use are parked at negative coordinates instead of being
 * removed.
 */
#include "ui/itemdesc/UIItemCollectionWnd.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/Clock.h"
#include "state/queries/IdPredicates.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace ui::itemdesc {

// Checks the script's text before it reaches snprintf as a format. At most two conversions are let
// through, each taking an int; a text with a third, with %s, with a length modifier or with a lone
// % at its end comes back unfilled. So "ATK +%d%%" with value 5 gives "ATK +5%".
std::string FillOptionText(const std::string& format, int16_t value, uint8_t parameter) {
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    // Steps past the %, and past the second one of a "%%", which takes no argument and so does not
    // count as a conversion.
    if (++i < format.size() && format[i] == '%') continue;
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) ++i;
    while (i < format.size() && ((format[i] >= '0' && format[i] <= '9') || format[i] == '.')) ++i;
    if (i >= format.size() || std::string_view("diuxXc").find(format[i]) == std::string_view::npos) return format;
    if (++conversions > 2) return format;
  }
  // Every conversion takes an int, so the two values fill whichever are present;
  // a text with none still has its "%%" shown as "%".
  char out[512];
  // Both values are passed even if the text uses one or none, since surplus arguments are ignored.
  // The result is cut at 511 characters.
  std::snprintf(out, sizeof out, format.c_str(), int(value), int(parameter));
  return out;
}

// Puts the values in place of %s and %d in order, as plain text without number formatting. The
// count has to match exactly: with too few or too many placeholders, or any other use of %, the
// text is returned unfilled. "%d d %d h" with "2" and "3" gives "2 d 3 h".
std::string FillTableText(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  size_t used = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if ((next != 's' && next != 'd') || used >= values.size()) return text;
    out += values[used++];
    ++i;
  }
  return used == values.size() ? out : text;
}

// Turns an intimacy grade into a message number. The numbers do not rise with the grade (3 gives
// 669), so they can't be computed; a value outside 1 to 5 gets 2866.
int IntimacyMessage(int32_t value) {
  switch (value) {
    case 1: return 672;
    case 2: return 673;
    case 3: return 669;
    case 4: return 674;
    case 5: return 675;
    default: return 2866;
  }
}

}  // namespace ui::itemdesc

namespace {

using namespace ui::itemdesc;

constexpr uint32_t kRed = 0x0000FF;
constexpr int kExtraOption = 9999;
constexpr int kParamChangeWindow = 50, kCardIllustration = 47, kEquipPreview = 294;
// The direction given to the resize grip; the Resize case in HandleMsg acts on the same number,
// written there as 7.
constexpr int kGripCorner = 7;
constexpr uint32_t kAutoReadStepMs = 100;
const std::string kUi = ui_art::kUiFolder;
const std::string kBasic = kUi + "basic_interface\\";

// The equip locations whose items show an equipment look.
bool HasEquipLook(int32_t location) {
  static constexpr int32_t kLocations[] = {0x0001, 0x0004, 0x0100, 0x0101, 0x0200, 0x0201, 0x0300, 0x0301,
                                           0x0400, 0x0800, 0x0C00, 0x1000, 0x1400, 0x1800, 0x1C00, 0x2000};
  // The whole location value must match an entry, not just share a bit with one: 0x0300 is listed,
  // 0x0002 is not.
  return std::find(std::begin(kLocations), std::end(kLocations), location) != std::end(kLocations);
}

// Options, expiry time and grade are not compared, so two items that differ only in those count as
// the same one.
bool SameItem(const ITEM_INSTANCE& a, const ITEM_INSTANCE& b) {
  return a.itemIdText == b.itemIdText && a.refine == b.refine && std::equal(a.cards, a.cards + 4, b.cards);
}

}  // namespace

// Builds the child controls once for the window's life; later calls move, fill or hide them. The
// equip look button is the exception, as ShowItem makes it per item.
void UIItemCollectionWnd::OnCreate(int w, int h) {
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(w - 98, h - 40);
  viewer_->Move(91, 31);
  AddChild(viewer_);
  UIBitmapButton* close = MakeCloseButton("ESC");
  view_ = NewChild<UIBitmapButton>();
  view_->SetBitmapName(kUi + "btn_view.bmp", 0);
  view_->SetBitmapName(kUi + "btn_view_a.bmp", 1);
  view_->SetBitmapName(kUi + "btn_view_b.bmp", 2);
  view_->Create(view_->bitmapWidth, view_->bitmapHeight);
  view_->Move(6, 6);
  view_->SetId(kView);
  AddChild(view_);
  // The book buttons wait out of sight until a carried book is shown.
  for (int i = 0; i < 2; ++i) {
    auto* book = NewChild<UISpriteButton>();
    book->SetSpriteName("book\\책읽기.spr");
    book->SetActName("book\\책읽기.act");
    const int bw = book->GetFrameWidth(0, 0), bh = book->GetFrameHeight(0, 0);
    // A sprite that gives no frame size still yields a 16 by 16 button.
    book->Create(bw > 0 ? bw : 16, bh > 0 ? bh : 16);
    book->Move(-100, -100);
    book->SetId(i == 0 ? kRead : kAutoRead);
    book->SetToolTip(MsgText(i == 0 ? 1294 : 1295));
    AddChild(book);
    books_[i] = book;
  }
  grip_ = NewChild<UIResizer>();
  grip_->Create(16, 16);
  grip_->SetDirection(kGripCorner);
  grip_->SetBitmap(ownId_ == WindowId::ItemCollectionComparison ? kBasic + "btn_comparison_resize.bmp"
                                                                : kUi + "btn_resize.bmp");
  grip_->SetColors(0xFFFF00FF, 0xFFFF00FF);
  grip_->Move(w - 17, h - 17);
  AddChild(grip_);
  autoReadTime_ = 0;
  if (!moveInfo_) {
    moveInfo_ = NewChild<UIItemMoveInfo>();
    moveInfo_->Create(16, 14);
    // The label is sized from its own text, and that height later decides how much room
    // MoveInfoExtra asks for.
    moveInfo_->SetText(MsgText(2796), 0, 0, 12, false, true);
    moveInfo_->Resize(moveInfo_->TextWidth() + 1, moveInfo_->fontSize + 2);
    moveInfo_->SetId(kMoveInfo);
    moveInfo_->Move(-1000, -1000);
    AddChild(moveInfo_);
  }
  if (IsComparison() && close) close->SetEnable(false);
}

// Names the window that has to follow when this one moves or fades; -1 means none follows. The
// item comparison is in the -1 group, which ends the chain.
int UIItemCollectionWnd::DockedPartner() const {
  switch (ownId_) {
    case WindowId::ItemCollection:
    case WindowId::CombinedCardItemCollectionComparison: return WindowId::ItemCollectionComparison;
    case WindowId::CombinedCardItemCollection: return WindowId::CombinedCardItemCollectionComparison;
    default: return -1;
  }
}

void UIItemCollectionWnd::Move(int x, int y) {
  // The item comparison ignores moves from outside. Dock calls UIFrameWnd::Move directly, which is
  // how it still gets its place.
  if (ownId_ == WindowId::ItemCollectionComparison) return;
  UIFrameWnd::Move(x, y);
  const int partner = DockedPartner();
  UIWindowMgr* m = Manager();
  if (partner < 0 || !m) return;
  // The partner may be closed, in which case the cast gives null and nothing follows.
  if (auto* docked = dynamic_cast<UIItemCollectionWnd*>(m->GetWindow(partner))) docked->Dock();
}

// Windows 234 and 250 sit at the left of their partner (12 and 82).
void UIItemCollectionWnd::Dock() {
  UIWindowMgr* m = Manager();
  const int partner = ownId_ == WindowId::ItemCollectionComparison ? WindowId::ItemCollection
                                                                   : WindowId::CombinedCardItemCollection;
  UIWindow* to = m ? m->GetWindow(partner) : nullptr;
  // The offset is the partner's width: beside a partner at x 400 that is 280 wide, this window
  // lands at x 120.
  if (to) UIFrameWnd::Move(to->GetX() - to->GetWidth(), to->GetY());
}

void UIItemCollectionWnd::StoreLayout() {
  // No record is held until the Layout message brings one, and comparison windows never take
  // theirs from it, so they save nothing.
  if (!layout_) return;
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
  layout_->Set("W", width_);
  layout_->Set("H", height_);
}

void UIItemCollectionWnd::OnLBtnDown(int x, int y) {
  // Dragging starts only in the title strip right of x 60 and down to y 16; other presses are
  // dropped here. Comparison windows follow their partner and can't be dragged.
  if (IsComparison() || x <= 60 || y > 16) return;
  UIFrameWnd::OnLBtnDown(x, y);
  FadeDockedPartner();
}

void UIItemCollectionWnd::OnLBtnUp(int x, int y) {
  if (IsComparison()) return;
  UIFrameWnd::OnLBtnUp(x, y);
  FadeDockedPartner();
}

// The docked comparison turns translucent with the window it sits beside: it
// takes the alpha, its target and the start of its fade.
void UIItemCollectionWnd::FadeDockedPartner() {
  UIWindowMgr* m = Manager();
  const int partner = DockedPartner();
  auto* docked = dynamic_cast<UIItemCollectionWnd*>(m && partner >= 0 ? m->GetWindow(partner) : nullptr);
  if (!docked) return;
  docked->alpha_ = alpha_;
  docked->targetAlpha_ = targetAlpha_;
  docked->fadeStart_ = fadeStart_;
}

// Position stands for visibility: a hidden button sits at a negative y. Code that hides one of
// these controls must keep to that or the three queries here go wrong.
bool UIItemCollectionWnd::ViewButtonShown() const { return view_ && view_->GetY() >= 0; }

bool UIItemCollectionWnd::BookButtonsShown() const { return books_[0] && books_[0]->GetY() >= 0; }

bool UIItemCollectionWnd::MoveInfoShown() const { return moveInfo_ && moveInfo_->GetY() >= 0; }

// Height of the restriction label plus a gap of 3. SetHeight adds it and FitHeightToViewer takes
// it off again, so both must use this one sum.
int UIItemCollectionWnd::MoveInfoExtra() const { return (moveInfo_ ? moveInfo_->GetHeight() : 0) + 3; }

// The view button for a card, the book buttons for a carried book (the
// auto-read button then animates); the book buttons keep their places while
// the inventory lacks the item.
void UIItemCollectionWnd::PlaceButtons(bool animate) {
  const int32_t id = item_.GetItemId();
  if (!data_.HasItemInInventory(id)) return;
  const bool book = data_.IsBook(id);
  for (int i = 0; i < 2; ++i)
    if (books_[i]) books_[i]->Move(6 + i * books_[i]->GetWidth(), book ? 6 : -94);
  if (!animate) return;
  if (books_[1]) books_[1]->animate = book ? 1 : 0;
  const ui::WindowContext* context = Context();
  const uint32_t now = context ? context->clock.TickMs() : 1;
  // Zero means that no animation runs, so a clock reading of 0 is stored as 1.
  autoReadTime_ = book ? std::max<uint32_t>(now, 1) : 0;
}

void UIItemCollectionWnd::OnProcess() {
  const ui::WindowContext* context = Context();
  if (autoReadTime_ == 0 || !context) return;
  const uint32_t now = context->clock.TickMs();
  // The unsigned difference stays right when the millisecond counter wraps round to 0.
  if (now - autoReadTime_ <= kAutoReadStepMs) return;
  if (books_[1]) books_[1]->Invalidate();
  autoReadTime_ = std::max<uint32_t>(now, 1);
}

// A book's file opens the book window on it; without one the chat says so.
void UIItemCollectionWnd::OpenBook(int control) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (!data_.HasBookFile(item_.itemIdText)) {
    m->RaiseChat();
    m->ChatLine(kNoBook, kRed);
    return;
  }
  if (UIWindow* book = m->MakeWindow(WindowId::Book))
    book->SendMsg(this, WindowMsg::OpenBook, reinterpret_cast<intptr_t>(item_.itemIdText.c_str()), control);
}

// Keeps a copy of each line beside the viewer. The two lists stay in step only if ClearItems and
// viewerTexts_.clear() are called together, as ShowItem and ShowPet do.
void UIItemCollectionWnd::AddViewerText(const std::string& text, int rowBytes) {
  viewerTexts_.push_back(text);
  if (viewer_) viewer_->AddText(text, rowBytes, false, false);
}

// Asking for the item already on show closes the window, so the same click opens and closes it.
// With refresh set the item is shown anew instead, and the view button stays hidden. noComparison
// suppresses the worn item's window.
void UIItemCollectionWnd::ShowItem(const ITEM_INSTANCE& item, bool refresh, bool noComparison) {
  UIWindowMgr* m = Manager();
  // This test has to come before item_ is overwritten. The return follows the delete at once, so
  // no member is touched afterwards.
  if (!refresh && shown_ && SameItem(item, item_)) {
    if (m) m->DeleteWindow(ownId_);
    return;
  }
  shown_ = true;
  item_ = item;
  optionLines_.clear();
  optionHeight_ = 0;
  if (item_.identified == 1) {
    // The count comes with the item, so it is clamped to the five options read here.
    for (int i = 0; i < std::clamp<int>(item_.optionCount, 0, 5); ++i) {
      const ITEM_OPTION& option = item_.options[i];
      if (option.index == 0) continue;
      std::vector<std::string> lines;
      if (option.index == kExtraOption) {
        lines.push_back(MsgText(3886));
      } else if (std::optional<std::string> name = data_.OptionName(option.index)) {
        SplitTextByWidth(FillOptionText(*name, int16_t(option.value), uint8_t(option.parameter)), lines, 254, 0, 12,
                         false);
      }
      if (lines.empty()) continue;
      // Each box takes 15 per line plus 14, so two lines need 44. OnDraw's steps give the same: 8
      // + 11 + 4 + 11 + 10.
      optionHeight_ += int(lines.size()) * 15 + 14;
      optionLines_[i] = std::move(lines);
    }
  }
  // gear_ and optionHeight_ must be set before SetHeight runs, because its lower limit and the
  // viewer's size are worked out from both.
  gear_ = item_.identified == 1 && !item_.IsPetItem() && item_.IsGearType();
  if (gear_ ? height_ != 144 : height_ != 120) {
    SetHeight(optionHeight_ + (gear_ ? 149 : 120));
    SnapToEdges();
  }
  const std::string kind = data_.KindName(item_);
  picture_ = kind.empty() ? std::string() : kUi + "collection\\" + kind + ".bmp";
  if (view_) view_->Move(6, refresh ? -100 : data_.IsCard(item_.GetItemId()) ? 6 : -94);
  PlaceButtons(true);

  if (viewer_) viewer_->ClearItems();
  viewerTexts_.clear();
  const int service = data_.ServiceType();
  const std::string tag = data_.CharsetTag();
  // The row width handed to the viewer: 24 for service type 6 without a charset tag, otherwise 26.
  const int narrow = !tag.empty() || service != 6 ? 26 : 24;
  if (item_.expireTime != 0) {
    std::string line;
    if (item_.expireInHours) {
      // The expiry value is a number of hours here, split into days and hours: 50 gives "2" and
      // "2". In the other branch it is a calendar time.
      line = FillTableText(MsgText(3974), {std::to_string(item_.expireTime / 24), std::to_string(item_.expireTime % 24)});
    } else {
      const std::time_t when = item_.expireTime;
      char date[64] = {};
      // If the time can't be converted, date stays empty and the line is shown without one.
      if (const std::tm* local = std::localtime(&when)) std::strftime(date, sizeof date, MsgText(1260), local);
      line = FillTableText(MsgText(1255), {tag + date});
    }
    AddViewerText(line, !tag.empty() || service != 6 ? 32 : 24);
  }
  for (const std::string& line : data_.DescLines(item_)) AddViewerText(tag + line, narrow);
  // For a pet egg the third card field holds the intimacy grade, not a card id.
  if (IsPetEggId(item_.GetItemId())) {
    AddViewerText(tag + FillTableText(MsgText(2865), {MsgText(IntimacyMessage(item_.cards[2]))}), narrow);
  }
  Invalidate();
  if (!m) return;
  m->BringToTop(this);
  if (refresh && m->GetWindow(kParamChangeWindow))
    m->GetWindow(kParamChangeWindow)
        ->SendMsg(this, WindowMsg::CompareItem, reinterpret_cast<intptr_t>(item_.itemIdText.c_str()), item_.identified);
  // Only the main item window drives the comparison, and each call either fills it or closes it,
  // so it can't keep an item that belongs to an earlier one. The comparison is sent refresh as 1,
  // so the same worn item twice in a row does not toggle it shut.
  if (ownId_ == WindowId::ItemCollection) {
    std::optional<ITEM_INSTANCE> worn = data_.WornItemToCompare(item_);
    UIWindow* compare = worn && !noComparison ? m->MakeWindow(WindowId::ItemCollectionComparison) : nullptr;
    if (compare)
      compare->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&*worn), 1);
    else
      m->DeleteWindow(WindowId::ItemCollectionComparison);
    // The comparison box may close this one in the manager's pairing: stop when it has.
    if (m->GetWindow(ownId_) != this) return;
  }
  FitHeightToViewer();
  // The button depends on the item, so the last one is destroyed before the new item is judged.
  // The pointer is cleared so that it never refers to a deleted child.
  if (equipLook_) {
    RemoveChild(equipLook_, true);
    equipLook_ = nullptr;
  }
  if (HasEquipLook(item_.location) && item_.identified == 1 && !data_.IsEffectHatItem(item_.GetItemId())) {
    auto* look = NewChild<UIBasicButton>();
    look->Create(77, 20);
    look->SetText(77, MsgText(2922));
    look->Move(9, 117);
    look->SetId(kEquipLook);
    AddChild(look);
    equipLook_ = look;
    // The button ends at y 137. A height of 172 less the 29 of the card strip leaves a body of 143
    // that holds it.
    if (height_ < 172) SetHeight(172);
    Invalidate();
  }
}

// The height follows the viewer's rows; a restricted item's button takes
// room of its own under the text.
void UIItemCollectionWnd::FitHeightToViewer() {
  const int rows = viewer_ ? viewer_->RowCount() : 0;
  const int extra = MoveInfoExtra();
  const bool restricted = Restricted();
  if (rows > 4) {
    // The starting height has room for four rows of 18, which is the 72. Six rows therefore add
    // 36. A restricted window's height already includes the label's room, which is taken off
    // because SetHeight adds it again.
    SetHeight(height_ + 18 * rows - 72 - (restricted && height_ != kMinHeight ? extra : 0));
  } else if (restricted) {
    if (height_ == kMinHeight) {
      // Resized directly, because SetHeight returns early when the height asked for equals the
      // present one, and the label would get no room.
      Resize(width_, kMinHeight + extra);
      if (moveInfo_) moveInfo_->toolTipKey = item_.GetItemId();
      if (grip_) grip_->Move(grip_->GetX(), grip_->GetY() + extra);
    } else {
      SetHeight(height_ + 18 * rows - 72);
    }
  }
}

// Takes the height without the restriction label and clamps it between the item's minimum, option
// boxes included, and kMaxHeight. The viewer, the grip and the label are then placed again from
// the result.
void UIItemCollectionWnd::SetHeight(int h) {
  const int low = (gear_ ? kMinGearHeight : kMinHeight) + optionHeight_;
  h = std::min(std::max(h, low), kMaxHeight);
  if (h == height_) return;
  const bool restricted = Restricted();
  Resize(width_, restricted ? h + MoveInfoExtra() : h);
  if (restricted && moveInfo_) moveInfo_->toolTipKey = item_.GetItemId();
  if (!viewer_) return;
  // The viewer gets what the frame and option boxes leave, and at least one row of 18. The gear
  // figure 69 is 40 plus the 29 of the card strip: a height of 200 with one option box of 29
  // leaves 102.
  viewer_->Resize(width_ - 98, std::max(h - optionHeight_ - (gear_ ? 69 : 40), 18));
  // The grip stays at the corner of the text body, above the option boxes and the card strip: 46
  // is 17 plus 29.
  if (grip_) grip_->Move(width_ - 17, height_ - optionHeight_ - (gear_ ? 46 : 17));
  if (moveInfo_) {
    if (restricted)
      moveInfo_->Move(viewer_->GetX(), viewer_->GetY() + viewer_->GetHeight() - (gear_ ? 29 : 0));
    else
      moveInfo_->Move(-1000, -1000);
  }
  viewer_->SendMsg(this, WindowMsg::ScrollBy);
}

// Lists the pet's state above the description of the item already held; item_ is not changed, so
// ShowItem has to come first. A level of -1 means there is no state to list, and the description
// stands alone.
void UIItemCollectionWnd::ShowPet(const PetInfo& pet) {
  std::vector<std::string> lines;
  if (pet.level != -1) {
    lines.push_back(pet.name);
    lines.push_back(pet.renamed ? "이름 변경됨" : "이름 변경되지않음");
    lines.push_back("레벨 : " + std::to_string(pet.level));
    lines.push_back("만복도 : " + pet.hungerText);
    lines.push_back("친밀도 : " + pet.intimacyText);
    lines.push_back(pet.accessory ? "악세사리 : 장착됨" : "악세사리 : 장착안됨");
  }
  for (const std::string& line : data_.DescLines(item_)) lines.push_back(line);
  if (view_) view_->Move(6, data_.IsCard(item_.GetItemId()) ? 6 : -94);
  // Places the book buttons without starting or stopping the auto-read animation.
  PlaceButtons(false);
  if (viewer_) viewer_->ClearItems();
  viewerTexts_.clear();
  for (const std::string& line : lines) AddViewerText(line, 26);
  Invalidate();
  if (UIWindowMgr* m = Manager()) m->BringToTop(this);
}

void UIItemCollectionWnd::OnDraw() {
  const bool comparison = IsComparison();
  // The viewer takes the skin's body colour (the comparison windows their own)
  // once the skin can be read.
  const uint32_t back = ownId_ == WindowId::ItemCollectionComparison ? ui_art::ColorChip(*this, 30, 6)
                        : ownId_ == WindowId::CombinedCardItemCollectionComparison ? 0xF7DFC6
                                                                                 : ui_art::ColorChip(*this, 2, 2);
  if (viewer_) viewer_->background = back | 0xFF000000u;
  // Splits the height from the top into body, option boxes and card strip. A gear item 207 high
  // with one option line of 29 has its body down to 149, the option from 149 to 178 and the strip
  // from 178 to 207.
  const int h = height_ - (item_.identified != 0 && item_.optionCount > 0 ? optionHeight_ : 0);
  const int body = gear_ ? h - 29 : h;
  const std::string boxPrefix = comparison ? kBasic + "sysbox_comparison_" : kUi + "sysbox_";
  char name[128];
  if (comparison) {
    DrawSysBoxEx(boxPrefix.c_str(), 0, 0, width_, body, true);
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + "collection_Comparison_bg.bmp"), true);
  } else if (item_.grade > 0) {
    std::snprintf(name, sizeof name, "sysbox_g%d_", int(item_.grade));
    DrawSysBoxEx((kUi + name).c_str(), 0, 0, width_, body, false);
    std::snprintf(name, sizeof name, "collection_bg_g%d.bmp", int(item_.grade));
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + name), true);
  } else {
    DrawSysBoxEx(boxPrefix.c_str(), 0, 0, width_, body, true);
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + "collection_bg.bmp"), true);
  }
  if (moveInfo_ && viewer_) {
    if (Restricted())
      moveInfo_->Move(viewer_->GetX(), viewer_->GetY() + viewer_->GetHeight());
    else
      moveInfo_->Move(-1000, -1000);
  }
  // The collection picture is the art of its own name, never a skin's copy.
  if (!picture_.empty()) DrawBitmap(10, 11, ui_art::Bitmap(*this, picture_, false), true);
  DrawItemText(90, 10, item_, item_.identified ? 0 : 0x808080, false);
  if (!gear_) return;
  int y = 0;
  const std::string extra = MsgText(3886);
  if (item_.identified != 0) {
    // Options are drawn by slot number; a slot without text has no entry and leaves no gap. y
    // carries the running offset below the body on to the card strip.
    for (const auto& [slot, lines] : optionLines_) {
      (void)slot;
      DrawSysBoxEx(boxPrefix.c_str(), 0, body + y, width_, int(lines.size()) * 15 + 14, true);
      y += 8;
      for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == extra) {
          DrawTextCentered(0, body + y, lines[i], width_, 0, 12, kRed, false);
          y += 11;
          break;
        }
        DrawText(12, body + y, lines[i], -1, 0, 12, 0, false, false);
        y += 11;
        if (i + 1 < lines.size()) y += 4;
      }
      y += 10;
    }
  }
  if (item_.IsMakerNamed()) return;
  DrawSysBoxEx(boxPrefix.c_str(), 0, body + y, width_, 29, true);
  const int slots = data_.SlotCount(item_);
  for (int i = 0; i < 4; ++i) {
    const int x = 4 + 25 * i, cy = body + y + 2;
    // A card is drawn even in a place beyond the item's slot count. The count only decides whether
    // a place without a card looks empty or disabled.
    if (item_.cards[i] > 0) {
      DrawItemIconByName(x, cy, std::to_string(item_.cards[i]), false);
    } else {
      const std::string art = i < slots ? (comparison ? kBasic + "comparison_empty_card_slot.bmp"
                                                       : kUi + "empty_card_slot.bmp")
                                        : (comparison ? kBasic + "comparison_disable_card_slot.bmp"
                                                      : kUi + "disable_card_slot.bmp");
      DrawBitmap(x, cy, ui_art::Bitmap(*this, art), true);
    }
  }
}

int UIItemCollectionWnd::HitCardSlot(int x, int y) const {
  if (y <= height_ - 26 || x < 0) return -1;
  // The strip's first three columns belong to the first slot: the division
  // truncates toward zero.
  const int column = (x - 3) / 25;
  const int slots =
      item_.identified == 1 && item_.IsGearType() && !item_.IsPetItem() && !item_.IsMakerNamed()
          ? 4
          : data_.SlotCount(item_);
  // The range test comes first and keeps the column below 4 before it indexes cards. An identified
  // gear item offers all four places, so cards beyond its slot count can be hit too.
  if (column >= std::min(slots, 4) || item_.cards[column] == 0) return -1;
  return column;
}

// Makes a stand-alone item from a card id so that the name and description lookups work on it. The
// slot must be 0 to 3, which HitCardSlot ensures for the callers here.
ITEM_INSTANCE UIItemCollectionWnd::CardRecord(int slot) const {
  ITEM_INSTANCE card;
  card.type = 6;
  card.identified = 1;
  card.SetItemId(item_.cards[slot]);
  return card;
}

void UIItemCollectionWnd::OnMouseHover(int x, int y) {
  const int slot = gear_ ? HitCardSlot(x, y) : -1;
  const ui::WindowContext* context = Context();
  if (slot < 0 || !context) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  const int32_t colour = slot < data_.SlotCount(item_) ? -1 : data_.ItemNameColour(item_);
  // Dividing and multiplying by 25 snaps the balloon to the slot's left edge, wherever in the slot
  // the pointer is: x 60 gives 54, the third icon's own x.
  context->mode.ShowBalloonText(data_.DisplayName(CardRecord(slot)), ax + (x - 3) / 25 * 25 + 4, ay + height_ - 50,
                                colour, false, false);
}

// Opens the clicked card in the card window and, if a worn item is being compared, the card in
// that item's same slot beside it.
void UIItemCollectionWnd::OnRBtnDown(int x, int y) {
  const int slot = HitCardSlot(x, y);
  UIWindowMgr* m = Manager();
  if (slot < 0 || !m) return;
  ITEM_INSTANCE card = CardRecord(slot);
  const bool beyond = slot >= data_.SlotCount(item_);
  if (UIWindow* cards = m->MakeWindow(WindowId::CombinedCardItemCollection))
    cards->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&card), beyond ? 1 : 0);
  if (ownId_ == WindowId::ItemCollectionComparison) return;
  auto* compared = dynamic_cast<UIItemCollectionWnd*>(m->GetWindow(WindowId::ItemCollectionComparison));
  if (!compared) return;
  const int32_t other = compared->Item().cards[slot];
  // These values in the card field open no window for the other item.
  if (other == 0 || other == 254 || other == 255) return;
  ITEM_INSTANCE otherCard = compared->CardRecord(slot);
  if (UIWindow* pair = m->MakeWindow(WindowId::CombinedCardItemCollectionComparison))
    pair->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&otherCard), 1);
}

intptr_t UIItemCollectionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  UIWindowMgr* m = Manager();
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kClose:
          if (m) m->DeleteWindow(ownId_);
          return 0;
        case kView:
          if (UIWindow* illustration = m ? m->MakeWindow(kCardIllustration) : nullptr)
            illustration->SendMsg(this, WindowMsg::ShowIllustration,
                                  reinterpret_cast<intptr_t>(item_.itemIdText.c_str()), item_.identified);
          return 0;
        case kRead:
        case kAutoRead:
          OpenBook(int(a1));
          return 0;
        case kEquipLook:
          if (UIWindow* preview = m ? m->MakeWindow(kEquipPreview) : nullptr)
            preview->SendMsg(this, WindowMsg::Rebuild, reinterpret_cast<intptr_t>(&item_));
          return 0;
        default: return 0;
      }
    case WindowMsg::Resize:
      if (a1 == 7) SetHeight(int(a3));
      return 0;
    case WindowMsg::ShowItem:
      // The item is passed by address and copied into item_ by ShowItem, so senders may hand in a
      // local one.
      if (a1) ShowItem(*reinterpret_cast<const ITEM_INSTANCE*>(a1), a2 != 0, a4 != 0);
      return 0;
    case WindowMsg::Layout:
      if (IsComparison()) {
        Dock();
        return 0;
      }
      // The record itself is kept, not a copy, since StoreLayout writes the closing position back
      // into it.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      if (layout_->Validate()) {
        Move(layout_->Get("X"), layout_->Get("Y"));
      } else if (const ui::WindowContext* context = Context()) {
        // A rejected record starts over from its default, scaled by the screen width alone.
        const int sw = context->screen.Width();
        // X is shifted to the centre of a 640-wide layout and Y is scaled: on a screen 1280 wide,
        // a record of 100, 60 gives 420, 120. Multiplying before dividing keeps the fraction from
        // being lost.
        Move((sw - 640) / 2 + layout_->Get("X"), layout_->Get("Y") * sw / 640);
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Registers the same class under four names; the id captured with each is what makes the windows
// differ. The windows keep a reference to data, so it must not be null and must outlive them.
void RegisterItemDescriptionWindows(WindowRegistry& registry, ui::ItemDescriptionData* data) {
  struct Class {
    const char* name;
    int id;
  };
  static constexpr Class kClasses[] = {
      {"UIItemCollectionWnd", WindowId::ItemCollection},
      {"UIItemCollection_ComparisonWnd", WindowId::ItemCollectionComparison},
      {"UICombinedCardItemCollectionWnd", WindowId::CombinedCardItemCollection},
      {"UICombinedCardItemCollection_ComparisonWnd", WindowId::CombinedCardItemCollectionComparison},
  };
  for (const Class& c : kClasses) {
    const int id = c.id;
    registry.RegisterClass(c.name, [data, id](int) -> UIWindow* { return new UIItemCollectionWnd(*data, id); });
  }
}

// Compares the same fields as SameItem, for callers outside this class. It does not look at
// shown_, so before the first ShowItem it compares with the initial item_.
bool UIItemCollectionWnd::IsShowingItem(const ITEM_INSTANCE& item) const {
  return item_.itemIdText == item.itemIdText && item_.refine == item.refine &&
         std::equal(std::begin(item_.cards), std::end(item_.cards), std::begin(item.cards));
}

/*
 * Shows the friends or the party as a scrolling list in one of two window sizes and turns clicks
 * on rows, buttons and the popup menu into actions. Refresh copies the current tab's entries into
 * members_, and drawing, hit tests and actions work on that copy. A row's place follows from
 * firstLine_, visibleLines_ and rowHeight_, which ResizeTo and UpdateScroll keep in step with the
 * tab and size mode. HitTestRow leaves the chosen row in selected_, where the menu and the member
 * actions pick it up. Many steps travel as messages to the window itself and come back through
 * HandleMsg.
 */
#include "ui/messenger/UIMessengerGroupWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/CornerGrip.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGauges.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/MenuPlacement.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/party/PartyMemberActions.h"
#include "ui/party/UIDragMiniPartyWnd.h"
#include "ui/party/UIMiniPartyWnd.h"

namespace {

// Per size mode: the icon x, the icon's y offset and the party row height.
struct RowLayout {
  int iconX, iconY, rowHeight;
};
// sizeMode_ indexes this table, 0 for the normal and 1 for the small window, so it must hold no
// other value.
constexpr RowLayout kRowLayouts[2] = {{2, 4, 34}, {1, 0, 27}};
// kBar is the height the window needs besides its rows: the 17 pixels of title above the list and
// 41 below it.
constexpr int kFriendRowHeight = 23, kTop = 17, kBar = 58, kMaxFriends = 40, kMaxParty = 12;
constexpr int kNormalWidth = 273, kNormalHeight = 326, kSmallWidth = 243, kSmallHeight = 179;
// The slots a party tab hides (the mail, the information, the two limit buttons stay).
constexpr bool kPartyHides[UIMessengerGroupWnd::kSlots] = {false, true, true, false, true, false,
                                                           false, false, false, false, false};
// Slot numbers index this table, the tips, the hiding table and slots_ alike, so their order must
// match. Slots 5 and 6 share id 372 and are told apart by the sender.
constexpr int kSlotIds[UIMessengerGroupWnd::kSlots] = {539, 227, 228, 229, 230, 372, 372, 440, 441, 442, 359};
constexpr int kSlotTips[UIMessengerGroupWnd::kSlots] = {3514, 99, 100, 101, 97, 1626, 1627, 2054, 2055, 2056, 3983};
constexpr const char* kNameless = "<NAMELESS>";
const std::string kPartyArt = "renewalparty\\";

// Moves a control out of sight without hiding it. The negative x also serves as a mark:
// DrawPartyRow takes a gauge with x below 0 as not placed.
void Park(UIWindow* window) {
  if (window) window->Move(-100, -100);
}

// The 0 is part of the name and no padding: slot 4 gives "mesbtn_05" and slot 9 gives
// "mesbtn_010".
std::string SlotStem(int slot) { return "basic_interface\\mesbtn_0" + std::to_string(slot + 1); }

void SetLooks(UIBitmapButton* button, const std::string& normal, const std::string& over, const std::string& pressed) {
  if (!button) return;
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(pressed, 2);
}

// A button that refuses clicks but stays in sight with its disabled look.
void ShowDisabled(UIBitmapButton* button) {
  button->SetEnable(false);
  button->SetShow(true);
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and layout

void UIMessengerGroupWnd::OnCreate(int width, int height) {
  // This button and the maximise button share one spot; ResizeTo shows the one that fits the size
  // mode.
  minimise_ = MakeMiniButton(nullptr, width);
  maximise_ = AddLookButton(*this, kMaximise,
                            {ui_art::Ui(kPartyArt + "btn_titlebar_maximum_out.bmp"),
                             ui_art::Ui(kPartyArt + "btn_titlebar_maximum_over.bmp"),
                             ui_art::Ui(kPartyArt + "btn_titlebar_maximum_press.bmp")});
  maximise_->Move(width - 28, 3);
  // The gauges are a fixed pool in which gauge n belongs to member n of the list. They start
  // parked, and LayoutGauges brings in those that are needed.
  for (UIPcGage*& gauge : gauges_) {
    gauge = NewChild<UIPcGage>();
    gauge->Create(62, 5);
    Park(gauge);
    AddChild(gauge);
  }
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, kTop, 1, height - kBar);
  AddChild(scroll_);
  // Set before the Rebuild at the end, which fills the list of whichever tab is chosen here.
  tab_ = kPartyTab;
  for (int i = 0; i < 2; ++i) {
    radios_[i] = NewChild<UIRadioBtn>();
    // The friends tab is 48 wide unless its text needs more.
    const int textWidth = GetTextWidth(MsgText(i == 0 ? 102 : 103), 0, 0, 12, false, false) + 13;
    radios_[i]->Create(i == 0 ? std::max(48, textWidth) : textWidth, 12);
    // The second radio's place depends on the first one's width, so the friends radio has to be
    // created first.
    radios_[i]->Move(RadioX(i), height - 16);
    radios_[i]->SetText(MsgText(i == 0 ? 102 : 103));
    AddChild(radios_[i]);
    // Sends 0 to the friends radio and 1 to the party radio, which matches the tab chosen above.
    radios_[i]->SendMsg(this, WindowMsg::Select, i);
  }
  close_ = MakeCloseButton("Alt+Z", width);
  for (int i = 0; i < kSlots; ++i) {
    UIBitmapButton* button = AddStemButton(*this, kSlotIds[i], SlotStem(i));
    button->SetToolTip(MsgText(kSlotTips[i]));
    // Slots 0 and 2 start out disabled. SetBoardButton enables slot 0 again on the party tab; slot
    // 2 keeps this look.
    if (i == 0 || i == 2) {
      const std::string disabled = ui_art::Ui(SlotStem(i) + "_disable.bmp");
      SetLooks(button, disabled, disabled, disabled);
      button->SetBitmapName(disabled, 3);
      ShowDisabled(button);
    }
    button->Move(5 + 26 * i, height - 40);
    slots_[size_t(i)] = button;
  }
  grip_ = AddCornerGrip(*this, width, height, 7);
  // Comes last because Refresh moves or updates the gauges, the scroll bar and the slot buttons
  // made above.
  SendMsg(this, WindowMsg::Rebuild);
}

int UIMessengerGroupWnd::RadioX(int index) const {
  if (index == 0) return 4;
  // The party tab at 64, or after a friends tab its text made wider.
  return radios_[0] ? std::max(64, 4 + radios_[0]->GetWidth() + 12) : 64;
}

// Adopts a layout record, or lets go of it when given null. The size mode is set before the Resize
// message, because ResizeTo takes the width and the least height from it. Any stored mode other
// than 1 becomes 0.
void UIMessengerGroupWnd::TakeLayout(LayoutRecord* record) {
  layout_ = record;
  if (!record) return;
  record->Validate();
  sizeMode_ = record->Get("SIZEMODE") == 1 ? 1 : 0;
  SendMsg(this, WindowMsg::Resize, 7, record->Get("W"), record->Get("H"));
  Move(record->Get("X"), record->Get("Y"));
}

void UIMessengerGroupWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
  layout_->Set("RADIO", tab_);
  layout_->Set("SIZEMODE", sizeMode_);
}

// Fits the window to whole rows; the width comes from the size mode, so the requested one is
// ignored. A normal party window asked for 326 has 268 pixels for rows, which hold 7 rows of 34,
// so it ends up 238 + 58 = 296 high. kMaxRows caps the list before the rounding.
void UIMessengerGroupWnd::ResizeTo(int width, int height) {
  (void)width;
  const int w = sizeMode_ == 0 ? kNormalWidth : kSmallWidth;
  const int h = std::max(height, sizeMode_ == 0 ? kNormalHeight : kSmallHeight);
  rowHeight_ = tab_ == kPartyTab ? kRowLayouts[sizeMode_].rowHeight : kFriendRowHeight;
  const int listHeight = std::min(h - kBar, kMaxRows * rowHeight_) / rowHeight_ * rowHeight_;
  // A real change of size scrolls the list back to the top; a repeated request for the same size
  // leaves the scroll position alone.
  if (w != width_ || listHeight + kBar != height_) {
    firstLine_ = 0;
    Resize(w, listHeight + kBar);
  }
  if (scroll_) {
    scroll_->Resize(scroll_->GetWidth(), height_ - kBar);
    scroll_->Move(width_ - 15, kTop);
  }
  // The party counts whole rows. The friends tab has its own formula: a height of 311 gives 131 /
  // 23 + 5 = 10 lines, and the small 173 gives 5.
  visibleLines_ = tab_ == kPartyTab ? listHeight / rowHeight_ : (height_ - 180) / kFriendRowHeight + 5;
  if (close_) close_->Move(width_ - 14, 3);
  if (grip_) grip_->Move(width_ - 15, height_ - 15);
  for (UIBitmapButton* button : {minimise_, maximise_})
    if (button) button->Move(width_ - 28, 3);
  if (minimise_) minimise_->SetShow(sizeMode_ == 0);
  if (maximise_) maximise_->SetShow(sizeMode_ == 1);
  for (int i = 0; i < 2; ++i)
    if (radios_[i]) radios_[i]->Move(RadioX(i), height_ - 16);
  LayoutButtons();
  const int language = LanguageType();
  // For these language values the lines are counted from the scroll bar's height instead, which is
  // why the bar is resized earlier.
  if ((language == 10 || language == 12 || language == 15 || language == 18) && scroll_)
    visibleLines_ = scroll_->GetHeight() / rowHeight_;
  BuildTitle();
  // Needs the final visibleLines_, since the scroll range and the gauge places are worked out from
  // it.
  UpdateScroll();
  PlaceAttached();
  if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
}

// Places the buttons in two passes: the first closes the gaps left by hidden slots, the second
// overrides slots 5 to 10. The party tab hides slots 1, 2 and 4, so slot 3 moves to 5 + 26 * (3 -
// 2) = 31 and the fixed places shift left by 78.
void UIMessengerGroupWnd::LayoutButtons() {
  int hidden = 0;
  const int y = height_ - 40;
  for (int i = 0; i < kSlots; ++i) {
    UIBitmapButton* button = slots_[size_t(i)];
    if (!button) continue;
    if (tab_ == kPartyTab && kPartyHides[i]) {
      Park(button);
      ++hidden;
    } else {
      button->Move(5 + 26 * (i - hidden), y);
    }
  }
  const int shift = 26 * hidden;
  auto place = [&](int slot, int x) {
    if (UIBitmapButton* button = slots_[size_t(slot)]) button->Move(x, y);
  };
  auto hide = [&](int slot) { Park(slots_[size_t(slot)]); };
  int limitX = 135;
  if (tab_ == kPartyTab) {
    if (HasParty()) {
      // With the shift of 78 these land at 83, 109 and 135, following the limit button at 57.
      // Without a party, slot 7 alone takes the place at 83.
      place(9, 161 - shift), place(8, 187 - shift), place(10, 213 - shift), hide(7);
    } else {
      place(7, 161 - shift), hide(8), hide(9), hide(10);
    }
    limitX = 135 - shift;
  } else {
    for (int slot = 7; slot <= 10; ++slot) hide(slot);
  }
  // One limit button shows at a time: slot 5, which clears the limit, while it is on, and slot 6,
  // which sets it, while it is off.
  const int shown = Limited() ? 5 : 6;
  place(shown, limitX);
  hide(shown == 5 ? 6 : 5);
}

// The board button works on the party tab only; the friends tab shows it disabled with another
// tip. Slot 0 therefore has to be updated whenever the tab changes, which Refresh does.
void UIMessengerGroupWnd::SetBoardButton() {
  UIBitmapButton* board = slots_[0];
  if (!board) return;
  if (tab_ == kPartyTab) {
    const std::string stem = ui_art::Basic("mesbtn_partymaster_01");
    SetLooks(board, stem + ".bmp", stem + "_a.bmp", stem + "_b.bmp");
    board->SetEnable(true);
    board->SetToolTip(MsgText(3514));
  } else {
    const std::string disabled = ui_art::Basic("mesbtn_01_disable.bmp");
    SetLooks(board, disabled, disabled, disabled);
    board->SetBitmapName(disabled, 3);
    ShowDisabled(board);
    board->SetToolTip(MsgText(98));
  }
}

// ---------------------------------------------------------------------------
// The lists

bool UIMessengerGroupWnd::InGame() const {
  const ui::WindowContext* context = Context();
  return context && context->mode.CurrentModeType() == 1;
}

bool UIMessengerGroupWnd::HasParty() const {
  const ui::WindowContext* context = Context();
  return context && context->state.GetPartyMemberCount() > 0;
}

// The player is recognised by character name, not by account id.
bool UIMessengerGroupWnd::IsSelf(const MemberInfo& member) const {
  const ui::WindowContext* context = Context();
  return context && member.charName == context->state.GetCharName();
}

// An index outside the list, such as the -1 of no selection, gives the empty entry, so callers
// test present. The result is a copy and stays usable if the list is rebuilt while a question is
// open.
MemberInfo UIMessengerGroupWnd::GetMemberAt(int n) const {
  return n >= 0 && size_t(n) < members_.size() ? members_[size_t(n)] : MemberInfo::Empty();
}

// Rebuilds the list and what depends on it. The gauges are all parked first, and those still
// wanted come back through UpdateScroll. Without a context the list is left empty.
void UIMessengerGroupWnd::Refresh() {
  members_.clear();
  for (UIPcGage* gauge : gauges_) Park(gauge);
  const ui::WindowContext* context = Context();
  if (!context) return;
  const CClientState& state = context->state;
  if (tab_ == kFriendsTab) {
    // Entries that aren't present are skipped, so a row number is a place in members_ and not an
    // index into the client state.
    for (int i = 0; i < state.GetFriendCount(); ++i)
      if (MemberInfo friendEntry = state.GetFriendAt(i); friendEntry.present) members_.push_back(friendEntry);
    rowHeight_ = kFriendRowHeight;
  } else {
    for (int i = 0; i < state.GetPartyMemberCount(); ++i)
      if (MemberInfo member = state.GetPartyMemberAt(i); member.present) members_.push_back(member);
    rowHeight_ = kRowLayouts[sizeMode_].rowHeight;
    if (InGame()) {
      for (size_t n = 0; n < members_.size() && n < gauges_.size(); ++n) {
        const MemberInfo& member = members_[n];
        if (member.offline) continue;
        ui::MessengerFacts::Gauge g;
        // The player's own gauge is always available; for others MemberGauge fills in the values
        // and tells whether there are any.
        const bool seen = IsSelf(member) ? (g = facts_.PlayerGauge(), true) : facts_.MemberGauge(member.accountId, &g);
        if (!seen) continue;
        gauges_[n]->SetHp(g.hp, g.maxHp);
        gauges_[n]->SetSp(g.sp, g.maxSp);
      }
    }
  }
  // Runs after the list and the row height are set, because it clamps the scroll position to the
  // list's length and then places the gauges.
  UpdateScroll();
  BuildTitle();
  // An open world map is told to refresh as well, whenever this list is rebuilt.
  if (UIWindowMgr* manager = Manager())
    if (UIWindow* worldMap = manager->GetWindow(WindowId::WorldMap)) worldMap->SendMsg(this, WindowMsg::Refresh);
  SetBoardButton();
  LayoutButtons();
  Invalidate();
}

// Party titles carry the party's name when there is one; friends titles carry the count, such as
// (12/40). The count comes from members_, so the list must be filled first. A long party name is
// cut to fit the buffer.
void UIMessengerGroupWnd::BuildTitle() {
  const ui::WindowContext* context = Context();
  char text[128];
  if (tab_ == kPartyTab) {
    const std::string party = context ? context->state.Party().name : std::string();
    if (party.empty())
      std::snprintf(text, sizeof text, "%s", MsgText(103));
    else
      std::snprintf(text, sizeof text, "%s(%s)", MsgText(103), party.c_str());
  } else {
    std::snprintf(text, sizeof text, "%s(%d/%d)", MsgText(102), int(members_.size()), kMaxFriends);
  }
  title_ = text;
}

void UIMessengerGroupWnd::UpdateScroll() {
  const int lines = int(members_.size());
  const int maximum = std::max(lines - visibleLines_, 0);
  scrollActive_ = maximum != 0;
  if (scrollActive_) {
    firstLine_ = std::clamp(firstLine_, 0, maximum);
    if (scroll_) {
      scroll_->SetRange(maximum, visibleLines_, lines);
      scroll_->SetPos(firstLine_);
    }
  } else {
    firstLine_ = 0;
    if (scroll_) scroll_->SetRange(0, visibleLines_, lines);
  }
  LayoutGauges();
}

// Puts each party gauge beside its member's row or parks it, so it has to run after scrolling,
// resizing and changes to the list.
void UIMessengerGroupWnd::LayoutGauges() {
  if (tab_ != kPartyTab || !InGame()) return;
  for (int n = 0; n < kGauges; ++n) {
    UIPcGage* gauge = gauges_[size_t(n)];
    // The gauge number is the member's place in the whole list, so the scroll offset is taken off
    // to get the line on screen.
    const int visible = n - firstLine_;
    const MemberInfo member = GetMemberAt(n);
    // Only a member whose actor is in sight (the player always is) shows one.
    ui::MessengerFacts::Gauge seen;
    if (visible < 0 || visible >= visibleLines_ || !member.present || member.offline ||
        !(IsSelf(member) || facts_.MemberGauge(member.accountId, &seen))) {
      Park(gauge);
      continue;
    }
    const int top = kTop + rowHeight_ * visible;
    // In the normal size the first row starts at 17, and 17 + 34 * 0.76 - 4 puts the gauge at y
    // 38; in the small size it is 33.
    gauge->Move(34, int(top + rowHeight_ * 0.76f - 4));
    gauge->SetEmptyColour(0x444444);
  }
}

// Applies a change of hit points or, for any other control value, of spell points to the member's
// gauge. The passed numbers are used for other members; for the player they are ignored and the
// current values are read from the facts.
void UIMessengerGroupWnd::UpdateGauge(int control, uint32_t accountId, int32_t value, int32_t maximum) {
  if (tab_ != kPartyTab || !InGame()) return;
  for (size_t n = 0; n < members_.size() && n < gauges_.size(); ++n) {
    const MemberInfo& member = members_[n];
    if (member.accountId != accountId || !member.present || member.offline) continue;
    ui::MessengerFacts::Gauge g;
    const bool self = IsSelf(member);
    if (self) g = facts_.PlayerGauge();
    // For other members the call serves only as a test that a gauge can be shown; what it fills in
    // is not used.
    if (!self && !facts_.MemberGauge(accountId, &g)) continue;
    if (control == kHpUpdate)
      gauges_[n]->SetHp(self ? g.hp : value, self ? g.maxHp : maximum);
    else
      gauges_[n]->SetSp(self ? g.sp : value, self ? g.maxSp : maximum);
  }
  LayoutGauges();
  Invalidate();
}

// Finds the row under a point and records it in selected_, or -1 on a miss, so callers that must
// redraw compare the value before and after. In a normal party window scrolled down by 2, y 60
// gives (60 - 17) / 34 + 2 = row 3.
MemberInfo UIMessengerGroupWnd::HitTestRow(int x, int y) {
  selected_ = -1;
  if (x < 2 || x > width_ - 2 || y <= 16 || y >= kTop + visibleLines_ * rowHeight_) return MemberInfo::Empty();
  const int row = (y - kTop) / rowHeight_ + firstLine_;
  // The lower lines of a short list are inside the area but have no member.
  if (size_t(row) >= members_.size()) return MemberInfo::Empty();
  selected_ = row;
  return members_[size_t(row)];
}

// ---------------------------------------------------------------------------
// Drawing

// A party row whose name is cut shows it whole in a balloon beside the level.
void UIMessengerGroupWnd::OnMouseHover(int x, int y) {
  if (tab_ != kPartyTab) return;
  // A row's job icon names the job in its tool tip.
  if (const int row = JobIconAt(x, y); row >= 0) {
    const int job = members_[size_t(row)].job;
    const RowLayout& layout = kRowLayouts[sizeMode_];
    ui_art::ShowTip(*this, facts_.JobName(job), layout.iconX,
                    layout.iconY + kTop + rowHeight_ * (row - firstLine_) - 20);
    return;
  }
  if (!InGame()) return;
  // Hovering moves the selection too; the window is redrawn only when the row really changes.
  const int before = selected_;
  const MemberInfo member = HitTestRow(x, y);
  if (selected_ != before) Invalidate();
  const ui::WindowContext* context = Context();
  if (!member.present || !context || selected_ < 0) return;
  const std::string whole = RowText(member);
  // Shortens the text with the same width and font size as DrawPartyRow, 138 pixels in the normal
  // window. If nothing is cut, the row already shows it all and no balloon is needed.
  if (MakeShortDisplayText(int(width_ * 0.8f) - 80, whole, 0, 11, false) == whole) return;
  const int textWidth = GetTextWidth("Lv." + std::to_string(member.level), 0, 0, 12, false, false);
  const int top = kTop + rowHeight_ * (selected_ - firstLine_);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(whole, ax + textWidth + kRowLayouts[sizeMode_].iconX + 33, ay + top + 5, -1, false,
                                false);
}

int UIMessengerGroupWnd::JobIconAt(int x, int y) const {
  // The icon buttons are 50 x 50 from each row's icon place; a later row's
  // lies over the one before.
  const RowLayout& layout = kRowLayouts[sizeMode_];
  if (x < layout.iconX || x >= layout.iconX + kJobIconSize) return -1;
  for (int line = visibleLines_ - 1; line >= 0; --line) {
    const int n = firstLine_ + line;
    if (n < 0 || size_t(n) >= members_.size()) continue;
    const int top = layout.iconY + kTop + rowHeight_ * line;
    if (y >= top && y < top + kJobIconSize) return n;
  }
  return -1;
}

// The name alone, or with the map in brackets for a member who is online and whose map is known.
// Hovering and drawing both use it, which keeps their comparison of cut and whole text valid.
std::string UIMessengerGroupWnd::RowText(const MemberInfo& member) const {
  const ui::WindowContext* context = Context();
  if (member.mapName.empty() || member.offline || !context) return member.charName;
  return member.charName + "(" + party::MapText(context->state, member.mapName) + ")";
}

void UIMessengerGroupWnd::OnDraw() {
  DrawTitleBar(false, "");
  FillRect(0, kTop, width_, height_ - 21 - kTop, ui_art::ColorChip(*this, 2, 2));
  DrawBox(0, kTop, width_, height_ - 21 - kTop, 0xC0C0C0);
  DrawButtonBar(0);
  const int barY = height_ - 40;
  DrawBitmap(0, barY, ui_art::Bitmap(*this, ui_art::Basic("mesbtn_left.bmp")), true);
  // The number of middle tiles is rounded up: 243 wide leaves 229 pixels, which take 33 tiles of
  // 7. The last one runs 2 pixels into the right end piece, so that piece is drawn afterwards.
  for (int x = 7, tiles = (width_ - 14 + 6) / 7; tiles > 0; --tiles, x += 7)
    DrawBitmap(x, barY, ui_art::Bitmap(*this, ui_art::Basic("mesbtn_mid.bmp")), true);
  DrawBitmap(width_ - 7, barY, ui_art::Bitmap(*this, ui_art::Basic("mesbtn_right.bmp")), true);
  DrawText(16, 3, title_, 0, 0, 12, 0, false, false);
  if (tab_ == kFriendsTab && sizeMode_ == 0) {
    DrawBitmap(147, 36, ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "img_friend1.bmp")), true);
    DrawBitmap(99, 193, ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "img_friend2.bmp")), true);
  }
  // Set by DrawPartyRow, so the member count at the bottom appears only when at least one party
  // row was drawn.
  int footer = 0;
  for (int line = 0; line < visibleLines_; ++line) {
    const int n = firstLine_ + line;
    if (size_t(n) >= members_.size()) break;
    const int top = kTop + line * rowHeight_;
    if (tab_ == kPartyTab)
      DrawPartyRow(members_[size_t(n)], n, top, footer);
    else
      DrawFriendRow(members_[size_t(n)], n, top);
  }
  if (footer) {
    const ui::WindowContext* context = Context();
    DrawBitmap(width_ - 58, height_ - 18, ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "bg_partymember.bmp")), true);
    DrawText(width_ - 96, height_ - 16, MsgText(3231), 0, 0, 12, 0xFFFFFF, false, false);
    char count[32];
    std::snprintf(count, sizeof count, "%d/%d", context ? context->state.GetPartyMemberCount() : 0, kMaxParty);
    DrawText(width_ - 51, height_ - 16, count, 0, 0, 12, 0xFFFFFF, false, false);
  }
}

void UIMessengerGroupWnd::DrawPartyRow(const MemberInfo& member, int n, int top, int& footer) {
  footer = 1;
  const ui::WindowContext* context = Context();
  const RowLayout& layout = kRowLayouts[sizeMode_];
  if (context && context->state.GetMiniPartyEntry(int32_t(member.accountId)).present)
    FillRect(0, top + 2, width_, rowHeight_, 0xFFFFE8DD);
  // Drawn over the tint of a member with a mini party entry, so the selection stays visible on
  // such rows.
  if (n == selected_) FillRect(0, top + 2, width_, rowHeight_, ui_art::ColorChip(*this, 6, 2));
  const int job = member.job, level = member.level;
  // The player's own death is also taken from the facts, so it shows even when the member entry
  // doesn't carry it.
  const bool dead = member.dead == 1 || (IsSelf(member) && facts_.PlayerDead());
  char icon[80];
  if (dead)
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini2\\icon_job_death.bmp");
  else
    std::snprintf(icon, sizeof icon, "UIRenewal\\JobIcon\\mini2\\icon_job_%d.bmp", job);
  const CBitmapRes* iconArt = ui_art::Bitmap(*this, ui_art::Ui(icon));
  if (member.offline)
    DrawBitmapTinted(0, layout.iconX, layout.iconY + top, iconArt, true, false);
  else
    DrawBitmap(layout.iconX, layout.iconY + top, iconArt, true);
  if (member.state == 0)
    DrawBitmap(layout.iconX + 5, sizeMode_ == 0 ? top + 1 : top - 3,
               ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + "ico_partyCrown.bmp")), true);
  const std::string levelText = "Lv." + std::to_string(level);
  const int textY = layout.iconY + top + 1;
  const uint32_t offColour = 0xA38A86;
  DrawText(layout.iconX + 31, textY, levelText, 0, 0, 11, member.offline ? offColour : 0x493A37, false, false);
  const uint32_t colour = member.color;
  // Swaps the first and third colour bytes for DrawText: 0x112233 becomes 0x332211.
  const uint32_t swapped = (colour & 0xFF00) | (colour >> 16 & 0xFF) | (colour & 0xFF) << 16;
  const std::string name = MakeShortDisplayText(int(width_ * 0.8f) - 80, RowText(member), 0, 11, false);
  DrawText(layout.iconX + 36 + GetTextWidth(levelText, 0, 0, 11, false, false), textY, name, 0, 0, 11,
           member.offline ? offColour : swapped, false, false);
  // A parked gauge has a negative x, so the numbers are left out wherever the gauge itself is out
  // of sight.
  if (size_t(n) < gauges_.size() && !member.offline && gauges_[size_t(n)]->GetX() >= 0) {
    const UIPcGage* gauge = gauges_[size_t(n)];
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", gauge->hp, gauge->hpMax);
    DrawText(gauge->GetX() + 68, gauge->GetY() - 5, text, 0, 0, 9, 0, false, false);
    std::snprintf(text, sizeof text, "%d/%d", gauge->sp, gauge->spMax);
    DrawText(gauge->GetX() + 68, gauge->GetY() + 3, text, 0, 0, 9, 0, false, false);
  }
  const char* mark = IsSelf(member) ? "icon_party_me.bmp" : member.offline ? "icon_party_off.bmp" : "icon_party_on.bmp";
  DrawBitmap(int(width_ * 0.8f), int(top + rowHeight_ * 0.65f), ui_art::Bitmap(*this, ui_art::Ui(kPartyArt + mark)),
             true);
}

// Takes the entry by reference because a name found while drawing is stored in it. It is also
// handed to the facts, so later draws need no lookup.
void UIMessengerGroupWnd::DrawFriendRow(MemberInfo& member, int n, int top) {
  std::string name = member.charName;
  if (InGame() && member.charName.empty()) {
    const std::string known = facts_.CharacterName(member.charId);
    if (known.empty()) {
      name = std::string(MsgText(581)) + kNameless;
    } else {
      name = known;
      member.charName = known;
      facts_.SetFriendName(member.charId, known);
    }
  }
  // Cuts the marker off again, so an unknown friend shows just the text of message 581. A name
  // without the marker is kept whole, since find then returns npos.
  name = name.substr(0, name.find(kNameless));
  const int x = kRowLayouts[0].iconX;
  if (n == selected_)
    FillRect(x + 17, top + 4, GetTextWidth(name, 0, 0, 12, false, false) + 3, 16, ui_art::ColorChip(*this, 6, 2));
  const uint32_t colour = member.color;
  DrawText(x + 19, top + 6, name, 0, 0, 12, (colour & 0xFF00) | (colour >> 16 & 0xFF) | (colour & 0xFF) << 16,
           false, false);
  if (!member.offline) DrawBitmap(x + 2, top + 4, ui_art::Bitmap(*this, ui_art::Basic("grp_online.bmp")), true);
}

// ---------------------------------------------------------------------------
// Mouse

UIWindow* UIMessengerGroupWnd::Attached() const {
  UIWindowMgr* manager = Manager();
  if (!manager) return nullptr;
  if (tab_ == kFriendsTab) return manager->GetWindow(WindowId::FriendOption);
  // The party tab has two possible side windows, and the settings window takes precedence over the
  // invitation.
  if (UIWindow* settings = manager->GetWindow(WindowId::PartySetting)) return settings;
  return manager->GetWindow(WindowId::PartyInvitationTo);
}

void UIMessengerGroupWnd::PlaceAttached() {
  // Sits 2 pixels to the right of this window, so it must be placed again after each move or
  // change of width.
  if (UIWindow* attached = Attached()) attached->Move(x_ + width_ + 2, y_);
}

void UIMessengerGroupWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    // The side window turns half transparent while the title bar is held; OnLBtnUp restores it.
    if (UIWindow* attached = Attached()) attached->SetTargetAlpha(128);
    return;
  }
  const int before = selected_;
  const MemberInfo member = HitTestRow(x, y);
  if (before != selected_) Invalidate();
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  if (!context || !manager || !member.present) return;
  const bool inGame = context->mode.CurrentModeType() == 1;
  // Comes before the tab test below, so a click on an online friend is reported as well.
  if (inGame && !member.offline) facts_.PartyMemberClick(member.accountId);
  // No drag starts on the friends tab, while the function limit is on, or for a member who already
  // has a mini window.
  if (tab_ != kPartyTab || facts_.FunctionLimit() != 0 || manager->FindMiniPartyWndById(member.accountId)) return;
  if (manager->IsMiniPartyDragActive()) return;
  // The row's ghost follows the mouse until the button is released.
  auto* ghost = new UIDragMiniPartyWnd(facts_, member, selected_, sizeMode_);
  ghost->Create(width_, rowHeight_);
  // Kept off screen at first, so the ghost isn't seen at a wrong place before it follows the
  // mouse.
  ghost->Move(-1000, -1000);
  manager->SetDragMiniPartyWnd(ghost);
  ghost->MoveGauge(34, int(float(rowHeight_) * 0.65f));
  // The grab point is relative to the row: y 60 on the second visible row of 34 pixels, whose top
  // is 51, gives 9.
  ghost->SetGrabPoint(x, y - ((selected_ - firstLine_) * rowHeight_ + kTop));
  const size_t n = size_t(selected_ - firstLine_);
  ui::MessengerFacts::Gauge g;
  const bool self = member.charName == context->state.GetCharName();
  const bool seen = !member.offline && (self ? (g = facts_.PlayerGauge(), true) : facts_.MemberGauge(member.accountId, &g));
  if (seen && n < gauges_.size() && gauges_[n]) {
    ghost->SetHp(gauges_[n]->hp, gauges_[n]->hpMax);
    ghost->SetSp(gauges_[n]->sp, gauges_[n]->spMax);
  } else {
    // With no values to show, the ghost goes without a gauge instead of showing an empty one.
    ghost->RemoveGauge();
  }
}

void UIMessengerGroupWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  if (UIWindow* attached = Attached()) attached->SetTargetAlpha(255);
  if (UIWindowMgr* manager = Manager(); manager && manager->IsMiniPartyDragActive()) manager->CloseDragMiniPartyWnd();
}

// Ends a drag at a screen position. The ghost is closed in any case; a drop inside this window
// counts as cancelled, and one outside opens a mini window there unless the member already has
// one.
void UIMessengerGroupWnd::DropMember(int screenX, int screenY, int row) {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  if (manager->IsMiniPartyDragActive()) manager->CloseDragMiniPartyWnd();
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  if (screenX > ax && screenX < ax + width_ && screenY > ay && screenY < ay + height_) return;
  const MemberInfo member = GetMemberAt(row);
  if (!member.present || manager->FindMiniPartyWndById(member.accountId)) return;
  party::AddMiniPartyWindowAt(*manager, facts_, member.accountId, screenX, screenY);
}

void UIMessengerGroupWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);
  // Dragging the title bar moves this window, and the side window has to follow.
  PlaceAttached();
}

void UIMessengerGroupWnd::OnLBtnDblClk(int x, int y) {
  (void)x;
  (void)y;
  // Acts on selected_, which the press before the double click has set.
  if (!Limited()) SendMsg(this, WindowMsg::Command, kChat);
}

void UIMessengerGroupWnd::OnRBtnUp(int x, int y) {
  if (Limited()) return;
  const int before = selected_;
  HitTestRow(x, y);
  if (before != selected_) Invalidate();
  if (selected_ >= 0) SendMsg(this, WindowMsg::OpenMenu);
}

void UIMessengerGroupWnd::OnWheel(int delta) {
  if (!scrollActive_) return;
  // Moves at most 3 lines and one less than are visible, so a line stays in sight.
  const int step = std::min(visibleLines_ - 1, 3);
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

// ---------------------------------------------------------------------------
// Messages and actions

void UIMessengerGroupWnd::SwitchTab(UIWindow* sender, int index) {
  // An index of 1 or 2 names the tab directly; otherwise the radio that sent the message decides.
  // With neither, the current tab stays.
  int chosen = tab_;
  if (index == 1 || index == 2)
    chosen = index == 1 ? kFriendsTab : kPartyTab;
  else if (sender == radios_[0] || sender == radios_[1])
    chosen = sender == radios_[0] ? kFriendsTab : kPartyTab;
  for (int i = 0; i < 2; ++i)
    if (radios_[i]) radios_[i]->SendMsg(this, WindowMsg::Select, i == chosen ? 1 : 0);
  const bool changed = chosen != tab_;
  tab_ = chosen;
  if (slots_[3]) slots_[3]->SetToolTip(MsgText(tab_ == kPartyTab ? 101 : 355));
  if (slots_[4]) slots_[4]->SetToolTip(MsgText(tab_ == kPartyTab ? 97 : 351));
  // The list is rebuilt for the new tab first; the resize after it then fits the window to that
  // tab's row height, 34 or 27 for the party and 23 for friends.
  if (changed) SendMsg(this, WindowMsg::Rebuild);
  SendMsg(this, WindowMsg::Resize, 7, width_, height_);
}

// Toggles the settings window of the current tab: DeleteWindow reports whether one was open, and
// only if not is a new one made. The other side windows are closed because they would take the
// same place. Party settings open only for someone in a party.
void UIMessengerGroupWnd::ToggleSettings() {
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  manager->DeleteWindow(WindowId::PartyInvitationTo);
  if (tab_ == kFriendsTab) {
    if (!manager->DeleteWindow(WindowId::FriendOption)) manager->MakeWindow(WindowId::FriendOption);
    manager->DeleteWindow(WindowId::PartySetting);
  } else {
    if (!manager->DeleteWindow(WindowId::PartySetting) && HasParty()) manager->MakeWindow(WindowId::PartySetting);
    manager->DeleteWindow(WindowId::FriendOption);
  }
  PlaceAttached();
}

// Carries out a command on the selected row. It works on a copy of the member, so the ids sent
// after the question are those the player was asked about, even if the list changed meanwhile.
void UIMessengerGroupWnd::MemberAction(int id) {
  const MemberInfo member = GetMemberAt(selected_);
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!member.present || !manager || !context) return;
  if (id == kChat) {
    // Chat and expulsion skip the player's own row, while leaving works only on it.
    if (!IsSelf(member)) party::WhisperTo(*this, facts_, member);
  } else if (id == kRemove && tab_ == kFriendsTab) {
    if (manager->AskYesNo(MsgText(356)) == kAnswerYes)
      context->mode.SendModeMsg(GameModeMsg::DeleteFriend, member.accountId, member.charId);
  } else if (id == kRemove) {
    if (!IsSelf(member)) party::AskExpel(*this, member);
  } else if (id == kLeave && tab_ == kPartyTab && IsSelf(member)) {
    party::AskLeave(*this);
  }
}

void UIMessengerGroupWnd::PartyButton(int id) {
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context) return;
  switch (id) {
    case kForm:
      manager->DeleteWindow(WindowId::FriendOption);
      // Closes open party settings, or else offers to form a party if the player has none and the
      // party tab is shown.
      if (!manager->DeleteWindow(WindowId::PartySetting) && !HasParty() && tab_ == kPartyTab)
        manager->MakeWindow(WindowId::PartySetting2);
      PlaceAttached();
      return;
    case kQuit:
      if (manager->AskYesNo(MsgText(357)) == kAnswerYes) {
        context->mode.SendModeMsg(GameModeMsg::LeaveParty);
        manager->DeleteWindow(WindowId::PartyInvitationTo);
      }
      return;
    case kInvite:
      manager->DeleteWindow(WindowId::FriendOption);
      manager->DeleteWindow(WindowId::PartySetting);
      if (!manager->DeleteWindow(WindowId::PartyInvitationTo)) {
        // Only the leader gets the invitation window; others see a message instead.
        if (context->state.Party().leader)
          manager->MakeWindow(WindowId::PartyInvitationTo);
        else
          manager->ShowMessageBox(MsgText(2070), 4, true, false, 0, "메시지", 280, 120, 0);
      }
      PlaceAttached();
      return;
    case kSort: manager->SortMiniPartyWnds(); return;
    default: return;
  }
}

// Handles button commands in two groups. Closing, resizing and the board work at any time; the
// rest stop at the limit check, which lets the limit button itself through so that it can be
// switched off again.
void UIMessengerGroupWnd::OnControl(UIWindow* sender, int id) {
  UIWindowMgr* manager = Manager();
  switch (id) {
    case kClose:
      if (manager) manager->DeleteWindow(WindowId::MessengerTab);
      return;
    case kMinimise:
    case kMaximise:
      // Set before the message, as ResizeTo reads the mode to choose the width and row height.
      sizeMode_ = id == kMinimise ? 1 : 0;
      SendMsg(this, WindowMsg::Resize, 7, sizeMode_ ? kSmallWidth : kNormalWidth,
              sizeMode_ ? kSmallHeight : kNormalHeight);
      return;
    case kBoard:
      if (manager && !manager->DeleteWindow(WindowId::AdventurerPartyBoard))
        manager->MakeWindow(WindowId::AdventurerPartyBoard);
      return;
    default: break;
  }
  if (Limited() && id != kLimit) return;
  switch (id) {
    case kChat:
    case kRemove:
    case kLeave: MemberAction(id); return;
    case kSettings: ToggleSettings(); return;
    case kForm:
    case kQuit:
    case kInvite:
    case kSort: PartyButton(id); return;
    case kLimit: {
      // Both limit buttons send the same id: slot 5 clears the limit and any other sender sets it.
      // LayoutButtons then swaps the two.
      const bool clearing = sender == slots_[5];
      facts_.FunctionLimit() = clearing ? 0 : 1;
      LayoutButtons();
      return;
    }
    default: return;
  }
}

// Builds the popup for the selected row. menu_ holds message number and command in the order of
// the popup's rows, because RunMenu gets back only a row index. It is cleared first, so a menu
// that couldn't be opened leaves nothing to run.
void UIMessengerGroupWnd::OpenMenu() {
  menu_.clear();
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context) return;
  manager->DeleteWindow(WindowId::Menu);
  const MemberInfo member = GetMemberAt(selected_);
  if (selected_ < 0 || !member.present) return;
  const CClientState& state = context->state;
  const bool leader = state.Party().leader;
  if (tab_ == kPartyTab) {
    menu_.push_back({2808, kCmdMail});
    if (IsSelf(member)) {
      menu_.push_back({96, kCmdLeave});
    } else {
      menu_.push_back({360, kCmdChat});
      if (leader) menu_.push_back({97, kCmdExpel}), menu_.push_back({1532, kCmdLeader});
    }
    if (!member.offline) menu_.push_back({3101, kCmdAddMini}), menu_.push_back({3102, kCmdRemoveMini});
  } else {
    menu_ = {{360, kCmdChat}, {2808, kCmdMail}, {351, kCmdDelete}};
    // A leader can invite a friend who is online and not yet in the party.
    if (leader && !member.offline && !state.FindPartyMemberByName(member.charName).present)
      menu_.push_back({1330, kCmdJoinRequest});
  }
  UIWindow* popup = manager->MakeWindow(WindowId::Menu);
  if (!popup) return;
  for (const auto& [text, command] : menu_) {
    std::string line = MsgText(text);
    if (command == kCmdJoinRequest) {
      char formatted[160];
      std::snprintf(formatted, sizeof formatted, "%s %s", member.charName.c_str(), line.c_str());
      line = formatted;
    }
    // The text belongs to a string that lives for one pass of the loop, so the pointer is good
    // only during this call.
    popup->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(line.c_str()));
  }
  popup->SendMsg(this, WindowMsg::SetTarget, kWindowId);
  // Fitted once all rows are in, and moved to the mouse after that, when its size is known.
  popup->SendMsg(this, WindowMsg::FitMenu);
  MoveToMousePoint(*manager, *popup);
}

// Runs the chosen menu row on the member now at selected_; a row that has no member any more ends
// it quietly.
void UIMessengerGroupWnd::RunMenu(int index) {
  if (menu_.empty() || index < 0 || size_t(index) >= menu_.size()) return;
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  const MemberInfo member = GetMemberAt(selected_);
  if (!manager || !context || !member.present) return;
  // A placeholder name can't be used to address anybody, so the player is told and no command
  // runs.
  if (member.charName.find(kNameless) != std::string::npos) {
    manager->ShowMessageBox(MsgText(3041), 0, true, false, 0, "메시지", 280, 120, 0);
    return;
  }
  // Points into the local copy of the member and is valid until this function returns.
  const intptr_t name = reinterpret_cast<intptr_t>(member.charName.c_str());
  switch (menu_[size_t(index)].second) {
    case kCmdExpel:
    case kCmdDelete:
      // Sent as a button command, so the limit check in OnControl applies here too.
      SendMsg(this, WindowMsg::Command, kRemove);
      return;
    case kCmdChat:
      SendMsg(this, WindowMsg::Command, kChat);
      return;
    case kCmdLeave:
      SendMsg(this, WindowMsg::Command, kLeave);
      return;
    case kCmdJoinRequest: context->mode.SendModeMsg(GameModeMsg::InviteToParty, name); return;
    case kCmdMail: context->mode.SendModeMsg(GameModeMsg::MailToName, name); return;
    case kCmdLeader: party::AskLeaderChange(*this, member); return;
    case kCmdAddMini: party::AddMiniPartyWindow(*manager, facts_, member.accountId); return;
    case kCmdRemoveMini: party::RemoveMiniPartyWindow(*manager, facts_, member.accountId); return;
    default: return;
  }
}

intptr_t UIMessengerGroupWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kHpUpdate || a1 == kSpUpdate) {
        const uint32_t account = uint32_t(a2);
        UpdateGauge(int(a1), account, int32_t(a3), int32_t(a4));
        // Tells the sender whether the account belongs to an online member of the current list,
        // whether or not a gauge was changed.
        return std::any_of(members_.begin(), members_.end(),
                           [&](const MemberInfo& m) { return m.accountId == account && !m.offline; });
      }
      if (a1 == kTabRadio) {
        SwitchTab(sender, int(a2));
        return 0;
      }
      OnControl(sender, int(a1));
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      const int before = firstLine_;
      if (message == WindowMsg::ScrollBy) firstLine_ += int(a1);
      // A page is one line less than what is visible, so one line of the old page stays in view.
      if (message == WindowMsg::ScrollUp) firstLine_ -= visibleLines_ - 1;
      if (message == WindowMsg::ScrollDown) firstLine_ += visibleLines_ - 1;
      UpdateScroll();
      Invalidate();
      return std::abs(firstLine_ - before);
    }
    case WindowMsg::Resize:
      if (a1 == 7) ResizeTo(int(a2), int(a3));
      return 0;
    case WindowMsg::Rebuild:
      Refresh();
      return 0;
    case WindowMsg::Layout:
      TakeLayout(reinterpret_cast<LayoutRecord*>(a1));
      return 0;
    case WindowMsg::MenuCommand:
      RunMenu(int(a1));
      return 0;
    case WindowMsg::OpenMenu:
      if (!Limited()) OpenMenu();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

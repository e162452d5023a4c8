// The own shop while it is open, its trade log, and another player's shop
// with the picks and the purchase confirmation.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/vending/UIVendingWnds.h"
#include "ui/vending/VendingRules.h"
#include "ui/vending/VendingWndKit.h"

namespace vr = ui::vending;
using namespace ui::vending_kit;

namespace {

// One grid step in pixels. It is both the height of a goods row and the step by which a dragged
// window grows, so a height that changes by one step changes by exactly one row.
constexpr int kCell = 32;

// The replay states' tags, vending then buying store.
constexpr uint16_t kMyShopBegin[2] = {21000, 21050}, kMyShopEnd[2] = {21001, 21051}, kMyShopLimit = 21052;
// Each pair is indexed by form_ == 1, so the vending tag has to stay first and the buying store's
// second.
constexpr uint16_t kShopBegin[2] = {21200, 21250}, kShopEnd[2] = {21201, 21251}, kShopLimit = 21253;
// Here the buying store has the lower number. The place in the pair decides, not the size of the
// tag.
constexpr uint16_t kPicksBegin[2] = {21150, 21100}, kPicksEnd[2] = {21151, 21101};
constexpr uint32_t kRed = 0x0000FF;

// Clamps the height, then cuts it down to 120 plus whole cells. With a most of 336, a height of
// 200 gives 120 + 32 * 2 = 184, and 336 itself gives 312, since the last 24 pixels do not fill a
// cell.
int StepHeight(int height, int most) { return 120 + kCell * ((std::clamp(height, 120, most) - 120) / kCell); }

// Copies out the entries in use; an index of 0 marks an empty one. The result is a snapshot, so a
// window that shows it must be rebuilt after the record changes.
std::vector<ITEM_INSTANCE> Listed(const state::ItemListRecord& list) {
  std::vector<ITEM_INSTANCE> out;
  for (const ITEM_INSTANCE& item : list)
    if (item.index != 0) out.push_back(item);
  return out;
}

// OnDropObject of the picks takes goods of these types without asking for a count, and refuses one
// that is among the picks already.
bool IsGearType(int32_t type) {
  return type == 4 || type == 5 || type == 8 || type == 9 || (type >= 11 && type <= 15);
}

// The price to pay, after the list price when the two differ.
std::string PriceLine(const ITEM_INSTANCE& item) {
  // secondPrice is what is paid and price is the list price. With equal prices one number appears;
  // a price of 1000 and a secondPrice of 900 read "1000 -> 900".
  const std::string pay = vr::Comma(item.secondPrice);
  return item.price == item.secondPrice ? pay : std::to_string(item.price) + " -> " + pay;
}

// Grades of 0 or less have no mark; grade 2 loads grade_icon2.bmp. The callers draw the item icon
// first, so that the mark lies on top of it.
void DrawGradeMark(UIFrameWnd& window, int x, int y, const ITEM_INSTANCE& item) {
  if (item.grade <= 0) return;
  const std::string name =
      std::string(ui_art::kUiFolder) + "grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp";
  window.DrawBitmap(x, y, ui_art::Bitmap(window, name), true);
}

}  // namespace

// ---- the own shop ----

void UIMerchantItemMyShopWnd::OnCreate(int width, int height) {
  (void)width;
  // A limit line is made for a buying store alone. In a vending shop limitLabel_ stays unset,
  // which is why the later code tests it before use.
  if (mode_ == 1) {
    limitLabel_ = Caption(*this, 160, "");
    limitLabel_->Move(12, height - 26);
  }
  caption_ = Caption(*this, 240, MsgText(mode_ == 1 ? 1734 : 3237));
  MakeGripAndBar();
  sound_ = MakeCheckBox(kSound, 240, 12, MsgText(mode_ == 1 ? 2698 : 2642), 12, height - (mode_ == 1 ? 12 : 18),
                        data_.State().Vending().saleSound, nullptr);
  AddStemButton(*this, kClose, "btn_close")->Move(width_ - 61, height - 24);
  // The grid is what remains beside the 40 pixels kept at the sides, and between the 17 pixel
  // title strip and the bottom area. A width of 280 gives 240 / 32 = 7 columns.
  columns_ = (width_ - 40) / kCell;
  rows_ = (height - bottom_ - 17) / kCell;
  PlaceGripAndBar(height - bottom_ - 17);
  // Goes through the window's own message, which fills entries_ and updates the scroll bar, so the
  // rows and columns have to be set before it.
  SendMsg(this, WindowMsg::Rebuild);
}

// The check box, the close and withdraw buttons and the limit line keep to the bottom edge.
void UIMerchantItemMyShopWnd::PlaceBottom() {
  // No pointer to the close button is kept, so it is found among the children by its id.
  for (UIWindow* child : GetChildren())
    if (child->GetId() == kClose) child->Move(width_ - 61, height_ - 24);
  if (sound_) sound_->Move(12, height_ - (mode_ == 1 ? 12 : 18));
  if (withdraw_) withdraw_->Move(width_ - withdraw_->GetWidth() - 66, height_ - 24);
  if (limitLabel_) limitLabel_->Move(12, height_ - 26);
}

// Widths 248, 280 or 312; heights 120 + 32k up to 216, the goods above the bottom area.
void UIMerchantItemMyShopWnd::ResizeByGrip(int width, int height) {
  // The division drops the fraction toward zero, so widths near 280 fall back to it from both
  // sides: 250 and 300 both give 280, while 248 gives exactly one step less and 312 one step more.
  const int w = 280 + (std::clamp(width, 232, 320) - 280) / kCell * kCell;
  const int h = StepHeight(height, 240);
  if (w != width_ || h != height_) {
    Resize(w, h);
    // The rows depend on the bottom area too. At a height of 120 with a bottom area of 57 there
    // are 46 pixels left, which is one row.
    rows_ = std::max(0, (h - bottom_ - 17) / kCell);
    columns_ = (w - 40) / kCell;
    PlaceGripAndBar(h - bottom_ - 17);
    PlaceBottom();
    UpdateScroll();
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

// The entry's description window opens on a right press.
static bool AltHeld(const UIWindow& window) {
  // Key code 18 is the Alt key. A window without a context counts as one where Alt is not held.
  const ui::WindowContext* context = window.Context();
  return context && context->keyboard.IsKeyDown(18);
}

// Callers pass on whatever ItemAtPoint gave them. An index of 0 means there was no entry at the
// point, and then no description opens.
static void Describe(UIWindow& window, const ITEM_INSTANCE& item) {
  if (item.index != 0) ShowItemDescription(window, item);
}

// Presses in the title strip go to the base class. A press on the goods does nothing, so the goods
// of an open shop cannot be dragged out of it.
void UIMerchantItemMyShopWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) UIItemBaseWnd::OnLBtnDown(x, y);
}

void UIMerchantItemMyShopWnd::OnRBtnDown(int x, int y) { Describe(*this, ItemAtPoint(x, y)); }

// The balloon names the entry with its price (and, in a buying store, the count wanted).
void UIMerchantItemMyShopWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  // The name and the price are kept in locals because the string views handed to FillText only
  // point into them; they must live until the text is built.
  const std::string name = data_.DisplayName(item);
  const std::string price = vr::Comma(item.secondPrice);
  std::string text;
  // There are three wordings: a buying store's has the name, price and count; an identified item
  // with options adds the number of options; other goods get the name and price alone.
  if (mode_ == 1)
    text = vr::FillText(MsgText(1736), {std::string_view(name), std::string_view(price), int64_t{item.count}});
  else if (item.identified != 0 && item.optionCount > 0)
    text = vr::FillText(MsgText(2757), {std::string_view(name), int64_t{item.optionCount}, std::string_view(price)});
  else
    text = name + " " + price + " Reze";
  ui::vending_kit::CellBalloon(*this, x, y, text, data_.ItemNameColour(item));
}

void UIMerchantItemMyShopWnd::StartCountdown(uint32_t milliseconds) {
  // Stores the start time and the length, not the time left. CountdownLine works out the rest from
  // the current time at each call, so no timer value has to be kept up to date.
  countdown_ = {data_.Now(), milliseconds};
  Invalidate();
}

std::string UIMerchantItemMyShopWnd::CountdownLine(bool* red) const {
  // The text and its colour come from the same reading of the clock. The red pointer may be null
  // when the caller needs the text alone.
  const vr::Countdown c = countdown_.At(data_.Now(), MsgText(2927));
  if (red) *red = c.red;
  return c.text;
}

void UIMerchantItemMyShopWnd::OnDraw() {
  UIItemBaseWnd::OnDraw();
  // A cell shop's taller bottom area takes one more bar row, in style 3.
  if (bottom_ == 57 && height_ != 17) {
    DrawButtonBar(3, 0, 2);
    DrawButtonBar(2);
  }
  bool red = false;
  const std::string line = CountdownLine(&red);
  // An empty line means there is no countdown to show. Otherwise the line stands 42 pixels above
  // the bottom edge in a buying store and 50 above it in a vending shop.
  if (!line.empty())
    DrawText(mode_ == 1 ? 12 : 20, height_ - (mode_ == 1 ? 42 : 50), line, -1, 0, mode_ == 1 ? 11 : 12,
             red ? kRed : 0, false, false);
}

// The shop closes: the server is told, the log opens where this window was,
// the set-up is kept for the next time.
void UIMerchantItemMyShopWnd::Close() {
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  // The position is read now, because the log takes this place only after the window has been
  // deleted.
  const int x = GetX(), y = GetY();
  if (CellShop()) {
    // A shop on a cell closes without a close request, a log or a saved set-up.
    ui::VendingData& data = data_;
    // From here on this object is gone. The clear below goes through the local reference, since
    // data_ was a member of the deleted window.
    if (m) m->DeleteWindow(Id());
    if (context) context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
    data.State().Shops().myShopItems.Clear();
    return;
  }
  // The mode of play is told first, while the window still exists. The close message depends on
  // the kind of shop; EndNpcTalk follows for both.
  if (context) {
    context->mode.SendModeMsg(mode_ == 1 ? GameModeMsg::CloseBuyingStore : GameModeMsg::CloseVending);
    context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
  }
  ui::VendingData& data = data_;
  const int mode = mode_;
  // Deleting the window ends this object: nothing of it is touched after.
  if (m) {
    m->DeleteWindow(Id());
    if (UIWindow* log = m->MakeWindow(mode == 1 ? WindowId::BuyingStoreItemLog : WindowId::MerchantItemLog)) {
      log->SetShow(true);
      log->Move(x, y);
    }
  }
  // Saving and clearing run even when there is no manager. The goods are cleared last, after the
  // log window has been made and the set-up saved, so both steps still find the list filled.
  data.SaveShop(mode);
  data.State().Shops().myShopItems.Clear();
}

void UIMerchantItemMyShopWnd::AddWithdrawButton() {
  // A second call must do nothing, or there would be two buttons and the layout would run again.
  if (withdraw_) return;
  constexpr int kWidth = 42;
  withdraw_ = CaptionButton(*this, kWithdraw, kWidth, MsgText(2925));
  withdraw_->Move(width_ - kWidth - 66, height_ - 24);
  // No sale sound for a shop on a cell; the bottom area grows to 57 pixels.
  data_.State().Vending().saleSound = false;
  if (sound_) {
    // The mark has to match the setting just turned off. It is cleared quietly, as a kSound
    // command reaching HandleMsg would flip the setting back on.
    sound_->SetCheckQuiet(0);
    sound_->SetShow(false);
  }
  // Keeping the old value lets the window grow by just the difference, so the rows lose no space
  // at this step. From a bottom area of 21, for example, the height would grow by 36.
  const int oldBottom = bottom_;
  bottom_ = 57;
  // The grown height is never a whole step of the resize rule, so the relayout always runs.
  Resize(width_, height_ - oldBottom + bottom_);
  // The same path as a drag of the grip: it snaps the new height to a whole step, counts the rows
  // anew with the taller bottom area, and moves the bottom controls, the new button among them.
  SendMsg(this, WindowMsg::Resize, 7, width_, height_);
  Invalidate();
}

// Withdrawing takes the shop off its cell; the goods list stays as it is.
void UIMerchantItemMyShopWnd::Withdraw() {
  UIWindowMgr* m = Manager();
  const int answer = m ? m->ShowMessageBox(MsgText(2926), 2, true, false, 0, "메시지", 280, 120, 0) : 0;
  if (!m || m->GetWindow(Id()) != this || answer != vr::kYes) return;
  // Both messages go out before the window is deleted, because shopId_, which SetOwnerId brought,
  // is a member of it.
  if (const ui::WindowContext* context = Context()) {
    context->mode.SendModeMsg(GameModeMsg::WithdrawCellShop, static_cast<intptr_t>(shopId_));
    context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
  }
  m->DeleteWindow(Id());
}

intptr_t UIMerchantItemMyShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                            intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // Recorded before the command is carried out, as closing or withdrawing can delete this
      // window.
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      if (a1 == kSound) data_.State().Vending().saleSound = !data_.State().Vending().saleSound;
      // Close may end this object. After it, only the argument a1 is looked at, and no member is
      // read on the way out.
      if (a1 == kClose) Close();
      if (a1 == kWithdraw) Withdraw();
      return 0;
    case WindowMsg::Resize:
      // In this window 7 is the grip code that changes width and height together; other codes are
      // ignored.
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::Layout:
      // The saved size, by the grip's rule, then the saved place.
      if (!TakeLayout(a1)) return 0;
      SendMsg(this, WindowMsg::Resize, 7, layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    case WindowMsg::SetOwnerId:
      // The id is kept for Withdraw, and the message still goes on to the base class.
      shopId_ = static_cast<uint32_t>(a1);
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    case WindowMsg::Rebuild:
      // entries_ is a copy of the shop's goods, so a sale shows here only after this message is
      // sent again.
      entries_ = Listed(data_.State().Shops().myShopItems);
      Invalidate();
      UpdateScroll();
      return 0;
    case WindowMsg::ShopMode:
      // The shop's own title joins the caption through this message alone; until it arrives the
      // bare text from OnCreate stands there.
      if (caption_)
        caption_->SetFitText(std::string(MsgText(mode_ == 1 ? 1734 : 226)) + " : " + data_.OwnShopTitle());
      return 0;
    case WindowMsg::ShopLimit:
      // The number is kept besides the label, because the label exists only in a buying store
      // while the message can reach either kind.
      limit_ = static_cast<int32_t>(a1);
      if (limitLabel_) {
        limitLabel_->SetTextResize(vr::FillText(MsgText(1735), {std::string_view(vr::Comma(limit_))}), false);
        limitLabel_->Move(12, height_ - 26);
      }
      return 0;
    case WindowMsg::PlayReplayState:
      // Reads either kind of shop's state, whatever mode this window has. The callback answers
      // true for ordinary entries; at an end tag it refreshes the goods and the title from the
      // state and answers false.
      PlayReplayState(a1, a2, {kMyShopBegin[0], kMyShopBegin[1]},
                      [this](uint16_t tag, const uint8_t* data, size_t size) {
                        // The limit goes through the window's own message, so that the number and
                        // its label change together.
                        if (tag == kMyShopLimit)
                          SendMsg(this, WindowMsg::ShopLimit, static_cast<int32_t>(ReplayWord(data, size)));
                        if (tag != kMyShopEnd[0] && tag != kMyShopEnd[1]) return true;
                        SendMsg(this, WindowMsg::Rebuild);
                        SendMsg(this, WindowMsg::ShopMode);
                        return false;
                      });
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UIMerchantItemMyShopWnd::GetReplayStateBytes() {
  // The comparison serves as the index: false is 0, the vending tags, and true is 1, the buying
  // store's.
  return ReplayState(kMyShopBegin[mode_ == 1], kMyShopEnd[mode_ == 1]);
}

// ---- the trade log ----

void UIMerchantItemLogWnd::OnCreate(int width, int height) {
  (void)width;
  Caption(*this, 160, MsgText(mode_ == 1 ? 2560 : 2559));
  scrollBarTop_ = 14;  // the log's bar stands a little higher than an item list's
  MakeGripAndBar();
  if (grip_) grip_->SetDirection(3);  // the log grows in height only
  AddStemButton(*this, kClose, "btn_close")->Move(width_ - 61, height - 24);
  // One trade to a line. The 38 pixels outside the rows are the 17 of the title strip and 21 at
  // the bottom, so a height of 120 leaves 82 pixels, or two rows.
  columns_ = 1;
  rows_ = (height - 38) / kCell;
}

// The item and its line go in together, so entries_[n] and lines_[n] describe the same trade;
// anything that adds or removes one must do the same to the other. The name begins as a
// placeholder, and the OnProcess call replaces it at once when the player's name is known already.
void UIMerchantItemLogWnd::AddLine(const ITEM_INSTANCE& item, int64_t value, int32_t charId, uint32_t time) {
  ShopLogLine line;
  line.value = value;
  line.charId = charId;
  line.time = time;
  line.name = MsgText(581);
  entries_.push_back(item);
  lines_.push_back(line);
  OnProcess();
  Invalidate();
  UpdateScroll();
}

// Names still unknown are asked of the dictionary until it has them (a line
// without a counterpart, id 0, too: it keeps the placeholder until then).
void UIMerchantItemLogWnd::OnProcess() {
  bool changed = false;
  for (ShopLogLine& line : lines_) {
    // A line is settled once its name has been found. The others are asked about again on each
    // pass, so a name that arrives late still replaces the placeholder.
    if (line.named) continue;
    if (std::optional<std::string> name = data_.PlayerName(line.charId)) {
      line.name = *name;
      line.named = true;
      changed = true;
    }
  }
  // Redraws only when a name came in, as this may run many times while names are still open.
  if (changed) Invalidate();
}

std::vector<std::string> UIMerchantItemLogWnd::LineTexts(size_t n) const {
  // A line number past the end gives an empty vector. OnDraw reads three texts without a test,
  // which holds as long as lines_ is as long as entries_.
  if (n >= lines_.size()) return {};
  const ShopLogLine& line = lines_[n];
  char value[64], when[64];
  // The amount is padded on the left to ten characters, so shorter amounts take up as many
  // characters as longer ones. 1,234 gets five more spaces in front; an amount of more than ten
  // characters is not cut by the padding.
  std::snprintf(value, sizeof value, " %10s Reze", vr::Comma(line.value).c_str());
  const std::time_t t = static_cast<std::time_t>(line.time);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_mon counts from 0, hence the added 1. A trade on 5 March at 09:07:03 local time reads
  // "03/05 - 09:07:03".
  std::snprintf(when, sizeof when, "%02d/%02d - %02d:%02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
  // The order is fixed, as OnDraw places the texts by position: name, amount, time. At most 25
  // bytes of the name are used, to stay within its column of 150 pixels.
  return {line.name.substr(0, 25), value, when};
}

void UIMerchantItemLogWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, "");
  // At 17 pixels or less there is only the title strip, so nothing below it is drawn.
  if (height_ <= 17) return;
  FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
  const std::string basic = std::string(ui_art::kUiFolder) + "basic_interface\\";
  const CBitmapRes* left = ui_art::Bitmap(*this, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, basic + "itemwin_right.bmp");
  // The side art is 8 pixels high and the count is rounded up, so no gap stays at the lower end.
  // For a height of 120 the 82 pixels take 11 pieces, 88 pixels in all; the button bar is drawn
  // after them.
  for (int i = 0; i < (height_ - 38 + 7) / 8; ++i) {
    DrawBitmap(0, 17 + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), 17 + 8 * i, right, false);
  }
  // The slot backs are drawn for each row that fits, filled or not, before the icons that go on
  // them.
  for (int r = 0; r < (height_ - 38) / kCell; ++r) DrawItemSlotBack(40, 17 + kCell * r);
  int t = 0;
  // p runs through the entries from the first row scrolled to, while t counts the rows drawn. A
  // hidden entry moves p on but uses up no row.
  for (size_t p = static_cast<size_t>(firstRow_); p < entries_.size() && t < rows_; ++p) {
    const ITEM_INSTANCE& item = entries_[p];
    if (IsHidden(item)) continue;
    DrawItemIconWithCount(44, 21 + kCell * t, item, item.identified != 0, false);
    DrawGradeMark(*this, 44, 33 + kCell * t, item);
    const std::vector<std::string> texts = LineTexts(p);
    const int y = 29 + kCell * t;
    DrawText(width_ - 370, y, texts[0], -1, 0, 12, 0, false, false);
    DrawText(width_ - 220, y, texts[1], -1, 0, 12, 0, false, false);
    DrawText(width_ - 110, y, texts[2], -1, 0, 12, 0, false, false);
    ++t;
  }
  DrawButtonBar(2);
}

void UIMerchantItemLogWnd::OnRBtnDown(int x, int y) { Describe(*this, ItemAtPoint(x, y)); }

// The balloon names the entry with the count traded.
void UIMerchantItemLogWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  const std::string name = data_.DisplayName(item);
  const std::string text =
      item.identified != 0 && item.optionCount > 0
          ? vr::FillText(MsgText(2551), {std::string_view(name), int64_t{item.optionCount}, int64_t{item.count}})
          : vr::FillText(MsgText(183), {std::string_view(name), int64_t{item.count}});
  CellBalloon(*this, x, y, text, data_.ItemNameColour(item));
}

intptr_t UIMerchantItemLogWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::Command) {
    if (a1 == kClose)
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(mode_ == 1 ? WindowId::BuyingStoreItemLog : WindowId::MerchantItemLog);
    return 0;
  }
  if (message == WindowMsg::Resize) {
    // The log answers the height grip alone; the width sent along in a2 is not used.
    if (a1 != 3) return 0;
    // The tallest log is 312 pixels, which leaves 274 for the rows, or eight of them.
    const int h = StepHeight(static_cast<int>(a3), 336);
    if (h != height_) {
      Resize(width_, h);
      rows_ = (h - 38) / kCell;
      PlaceGripAndBar(h - 38);
      UpdateScroll();
    }
    // Runs even when the height did not change, so the close button ends up in its place after
    // each such message.
    for (UIWindow* child : GetChildren())
      if (child->GetId() == kClose) child->Move(width_ - 61, height_ - 24);
    if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
    return 0;
  }
  return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// ---- another player's shop ----

void UIMerchantItemShopWnd::OnCreate(int width, int height) {
  (void)width;
  if (form_ == 1) {
    // Shows 0 until a ShopLimit message brings the real amount.
    limitLabel_ = Caption(*this, 160, vr::FillText(MsgText(1735), {std::string_view("0")}).c_str());
    limitLabel_->Move(12, height - 21);
  }
  MakeGripAndBar();
  if (grip_) grip_->SetDirection(3);
  columns_ = 1;
  rows_ = (height - bottom_ - 17) / kCell;
  // The part of the height that is not rows, together with any pixels left over from the division.
  // With a height of 200 and a bottom area of 21 there are five rows, so 40 pixels are kept.
  // Refill adds this to the new rows, so it must be set before the Rebuild message below.
  nonRowHeight_ = height - rows_ * kCell;
  SendMsg(this, WindowMsg::Rebuild);
}

// The limit stands at the bottom left, beside the countdown once the shop
// counts a time down (a list's time of 0 counts nothing down).
void UIMerchantItemShopWnd::PlaceLimit() {
  const bool beside = countdown_.length != 0;
  if (limitLabel_) limitLabel_->Move(beside ? 170 : 12, height_ - (beside ? 20 : 21));
}

// The bottom area grows to hold the line, then the height snaps to the grip's
// steps; later refills keep the snapped height.
void UIMerchantItemShopWnd::StartCountdown(uint32_t milliseconds) {
  countdown_ = {data_.Now(), milliseconds};
  // Counts the growth before bottom_ is overwritten. On a second call bottom_ is 57 already, so
  // nothing is added and the window does not grow again.
  nonRowHeight_ += 57 - bottom_;
  bottom_ = 57;
  Refill();
  SendMsg(this, WindowMsg::Resize, 3, width_, height_);
  // Measured anew after the snap, so that refilled heights stay on the grip's steps. A snapped
  // height of 184 holds three rows and leaves 88; a refill with four rows then gives 216, again
  // 120 plus whole cells.
  nonRowHeight_ = height_ - rows_ * kCell;
}

std::string UIMerchantItemShopWnd::CountdownLine(bool* red) const {
  const vr::Countdown c = countdown_.At(data_.Now(), MsgText(2927));
  if (red) *red = c.red;
  return c.text;
}

// Widths 248 to 312 (a buying store's to 408) by 32 from 280; heights 120 +
// 32k up to 312.
void UIMerchantItemShopWnd::ResizeByGrip(int width, int height) {
  const int w = 280 + (std::clamp(width, 232, form_ == 1 ? 426 : 320) - 280) / kCell * kCell;
  const int h = StepHeight(height, 336);
  if (w != width_ || h != height_) {
    Resize(w, h);
    rows_ = (h - bottom_ - 17) / kCell;
    PlaceGripAndBar(h - bottom_ - 17);
    PlaceLimit();
    UpdateScroll();
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

// The window fits itself to the goods: at least four rows, and one for each entry beyond that.
// This sets the height anew from the list, so a height dragged with the grip lasts only until the
// next refill.
void UIMerchantItemShopWnd::Refill() {
  entries_ = Listed(data_.State().Shops().otherShopItems);
  rows_ = std::max(4, static_cast<int>(entries_.size()));
  Resize(width_, rows_ * kCell + nonRowHeight_);
  PlaceGripAndBar(height_ - bottom_ - 17);
  PlaceLimit();
  Invalidate();
  UpdateScroll();
}

// Without an owner, or while the owner's name is unknown, the kind of shop stands alone. OnDraw
// compares the result with that bare text to tell whether the name has arrived.
std::string UIMerchantItemShopWnd::Title() const {
  const std::string kind = MsgText(form_ == 1 ? 1737 : 227);
  const std::string name = owner_ != 0 ? data_.ActorName(owner_) : std::string();
  return name.empty() ? kind : kind + " - " + name;
}

void UIMerchantItemShopWnd::OnDraw() {
  // The third bar style frames a running countdown only.
  bool red = false;
  const std::string line = CountdownLine(&red);
  DrawOneColumnFrame(bottom_ + 17, bottom_ + 17, bottom_ == 57 && !line.empty() ? 3 : 2, true);
  const std::string caption = Title();
  // True when there is no owner to name or when the name is in the caption; false while a name is
  // still awaited.
  ownerNamed_ = owner_ == 0 || caption != MsgText(form_ == 1 ? 1737 : 227);
  // The caption is drawn twice: in white one pixel to the right and below, then in black on top,
  // which gives it a light edge.
  DrawText(17, 3, caption, -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 2, caption, -1, 0, 12, 0, false, false);
  // Prices stand right-aligned before a "Z"; a buying store's wanted count
  // stands in red before a price column as wide as the widest price.
  const int zWidth = TextWidth(*this, "Z", 12);
  const int priceColumn = TextWidth(*this, "  100,000,000Z", 12);
  int t = 0;
  for (size_t p = 0; p < entries_.size(); ++p) {
    const ITEM_INSTANCE& item = entries_[p];
    if (t >= rows_) break;
    if (IsHidden(item)) continue;
    const int y = kCell * t++;
    // selected_ is compared with the entry's place in the list, not with the row drawn, so hidden
    // entries do not shift the mark to another item.
    if (int(p) == selected_) FillRect(72, 19 + y, 191, 28, ui_art::ColorChip(*this, 6, 2));
    if (form_ == 1) {
      DrawItemIcon(44, 21 + y, item, item.identified != 0);
      const std::string wanted = vr::FillText(MsgText(182), {int64_t{item.count}});
      DrawText(width_ - priceColumn - TextWidth(*this, wanted, 12) - 18, 29 + y, wanted, -1, 0, 12, kRed, false,
               false);
    } else {
      DrawItemIconWithCount(44, 21 + y, item, item.identified != 0, false);
    }
    DrawGradeMark(*this, 44, 33 + y, item);
    DrawText(width_ - 18 - zWidth, 29 + y, "Z", -1, 0, 12, 0, false, false);
    const std::string price = " " + PriceLine(item) + " ";
    const int priceWidth = TextWidth(*this, price, 12);
    DrawMoneyText(item.secondPrice, price, width_ - 18 - zWidth - priceWidth, 29 + y);
    // The name gets at most 130 pixels, less when the price is long. The 106 is the name's start
    // at 76, the right margin of 18 and a gap of 12. In a window of 280 with a "Z" of 8 and a
    // price of 60 the name has 106 pixels and ends 12 before the price.
    DrawItemTextColored(76, 29 + y, std::min(130, width_ - zWidth - priceWidth - 106), item, 0, 12);
  }
  if (!line.empty()) DrawText(20, height_ - 50, line, -1, 0, 12, red ? kRed : 0, false, false);
}

void UIMerchantItemShopWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  // In a buying store the list shows what is wanted, so its entries can be neither selected nor
  // dragged.
  if (form_ == 1) return;
  if (const int row = IndexAtPoint(x, y); row != selected_) {
    selected_ = row;
    Invalidate();
  }
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  // A drag needs an item at the point, while the selection above goes by row. Kind 12 marks goods
  // from this shop, the kind the picks accept when it is dropped there. It starts with a count of
  // 1; the drop may ask for another.
  if (item.index != 0) data_.BeginDrag(12, item, 1);
}

// Without Alt the entry's description; with Alt a vending entry goes whole
// to the picked items.
void UIMerchantItemShopWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) item = ItemAt(IndexAtPoint(x, y));
  if (item.index == 0) return;
  if (!AltHeld(*this)) return Describe(*this, item);
  UIWindowMgr* m = Manager();
  // Looked up before anything is lifted, so without the picks window, or in a buying store, no
  // drag is begun that nobody would end.
  UIWindow* picks = m && form_ == 0 ? m->GetWindow(WindowId::MerchantItemPurchase) : nullptr;
  if (!picks) return;
  // The message takes its goods from the drag, so the entry is first lifted with its full count.
  // Sending TakeHeld directly skips the drop, and with it the question for a count.
  data_.BeginDrag(12, item, item.count);
  picks->SendMsg(this, WindowMsg::TakeHeld);
}

// The entry under the icon, else the one of the row, by its name (and options).
void UIMerchantItemShopWnd::OnMouseHover(int x, int y) {
  ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) item = ItemAt(IndexAtPoint(x, y));
  if (item.index == 0) return;
  const std::string name = data_.DisplayName(item);
  const std::string text = item.identified != 0 && item.optionCount > 0
                               ? vr::FillText(MsgText(2600), {std::string_view(name), int64_t{item.optionCount}})
                               : name;
  CellBalloon(*this, x, y, text, data_.ItemNameColour(item));
}

void UIMerchantItemShopWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x, (void)y, (void)object;
  if (TradeOpen(*this)) return EndDrag(*this);
  const ui::HeldItemFacts held = data_.Held();
  // Kind 13 is a pick on its way back. A single one is taken at once; for more, AskCount is tried
  // first, and a false answer from it means the goods are taken without a question.
  if (held.kind == 13 && (held.count == 1 || !data_.AskCount(11))) {
    SendMsg(this, WindowMsg::TakeHeld);
    return;
  }
  // A pick whose count is being asked for must stay held, because TakeHeld reads it from the drag
  // later. Other kinds do not belong here and are let go.
  if (held.kind != 13) EndDrag(*this);
}

intptr_t UIMerchantItemShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  switch (message) {
    case WindowMsg::Rebuild:
      Refill();
      return 0;
    case WindowMsg::SetOwnerId:
      owner_ = static_cast<uint32_t>(a1);
      return 0;
    case WindowMsg::Resize:
      if (a1 == 3) ResizeByGrip(static_cast<int>(a2), static_cast<int>(a3));
      return 0;
    case WindowMsg::Layout:
      // The saved size (a buying store's is wider), then the saved place.
      if (!TakeLayout(a1)) return 0;
      SendMsg(this, WindowMsg::Resize, 3, layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    case WindowMsg::TakeHeld:
      // Giving back only lowers the picks. The shop's own list was not reduced when the goods were
      // picked, so nothing is added to it; both windows are then filled anew.
      if (form_ == 0) {
        const ui::HeldItemFacts held = data_.Held();
        data_.State().Shops().shopPurchaseItems.RemoveCount(held.index, held.count);
        RefreshWindow(*this, WindowId::MerchantItemPurchase);
        Refill();
      }
      EndDrag(*this);
      return 0;
    case WindowMsg::ShopLimit:
      // The purchase window reads this number through Limit() before a sale is sent, so it matters
      // beyond the label.
      limit_ = static_cast<int32_t>(a1);
      if (limitLabel_) {
        limitLabel_->SetText(vr::FillText(MsgText(1735), {std::string_view(vr::Comma(limit_))}), false);
        PlaceLimit();
      }
      return 0;
    case WindowMsg::PlayReplayState:
      PlayReplayState(a1, a2, {kShopBegin[0], kShopBegin[1]}, [this](uint16_t tag, const uint8_t* data, size_t size) {
        if (tag == kShopLimit) limit_ = static_cast<int32_t>(ReplayWord(data, size));
        return true;
      });
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// A buying store's state also carries the limit, as a 32-bit word that the replay handler reads
// back under the same tag.
std::vector<uint8_t> UIMerchantItemShopWnd::GetReplayStateBytes() {
  if (form_ == 1) return ReplayState(kShopBegin[1], kShopEnd[1], {{kShopLimit, static_cast<uint32_t>(limit_)}});
  return ReplayState(kShopBegin[0], kShopEnd[0]);
}

// ---- the visitor's picks ----

void UIMerchantItemPurchaseWnd::OnCreate(int width, int height) {
  (void)width;
  // Picks left in the shared record from an earlier visit must not show up, or be paid for, in
  // this one.
  data_.State().Shops().shopPurchaseItems.Clear();
  totalLabel_ = Caption(*this, 160, "Total : 0 Reze");
  totalLabel_->Move(12, height - 21);
  Caption(*this, 160, MsgText(form_ == 1 ? 168 : 228));
  MakeGripAndBar();
  if (grip_) grip_->SetDirection(3);
  AddStemButton(*this, kOk, form_ == 1 ? "btn_sell" : "btn_buy")->Move(width_ - 106, height - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width_ - 61, height - 24);
  columns_ = 1;
  rows_ = (height - 38) / kCell;
  // Set before the Rebuild message, since Refill works out the window's height from it.
  nonRowHeight_ = height - rows_ * kCell;
  SendMsg(this, WindowMsg::Rebuild);
}

void UIMerchantItemPurchaseWnd::Refill() {
  entries_ = Listed(data_.State().Shops().shopPurchaseItems);
  // The total is taken from the very copy that is shown, so the line at the bottom agrees with the
  // rows.
  total_ = vr::Charged(entries_);
  if (totalLabel_) totalLabel_->SetText("Total : " + vr::Comma(total_) + " Reze", false);
  rows_ = std::max(4, static_cast<int>(entries_.size()));
  Resize(width_, rows_ * kCell + nonRowHeight_);
  PlaceGripAndBar(height_ - 38);
  // Only the height changes here, so each button keeps its x and follows the bottom edge.
  for (UIWindow* child : GetChildren())
    if (child->GetId() == kOk || child->GetId() == kCancel) child->Move(child->GetX(), height_ - 24);
  if (totalLabel_) totalLabel_->Move(12, height_ - 21);
  Invalidate();
  UpdateScroll();
}

void UIMerchantItemPurchaseWnd::OnDraw() {
  DrawOneColumnFrame(38, 38, 2, true);
  int t = 0;
  for (size_t p = 0; p < entries_.size(); ++p) {
    const ITEM_INSTANCE& item = entries_[p];
    if (t >= rows_) break;
    if (IsHidden(item)) continue;
    const int y = kCell * t++;
    if (int(p) == selected_) FillRect(72, 19 + y, 191, 28, ui_art::ColorChip(*this, 6, 2));
    DrawItemIconWithCount(44, 21 + y, item, item.identified != 0, false);
    DrawGradeMark(*this, 44, 33 + y, item);
    DrawItemTextColored(76, 29 + y, 90, item, 0, 12);
    const std::string price = " " + PriceLine(item) + " Reze";
    // The price ends 18 pixels from the right edge whatever its length, because its width is
    // measured and taken off the starting point.
    DrawText(width_ - 18 - TextWidth(*this, price, 12), 29 + y, price, -1, 0, 12, 0, false, false);
  }
}

void UIMerchantItemPurchaseWnd::ResizeByGrip(int width, int height) {
  const int w = 280 + (std::clamp(width, 232, 320) - 280) / kCell * kCell;
  const int h = StepHeight(height, 336);
  if (w != width_ || h != height_) {
    Resize(w, h);
    rows_ = (h - 38) / kCell;
    PlaceGripAndBar(h - 38);
    UpdateScroll();
  }
  if (totalLabel_) totalLabel_->Move(12, height_ - 20);
  // After a grip change the width may differ too, so the buttons are placed from both edges,
  // unlike in Refill.
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kOk) child->Move(width_ - 106, height_ - 24);
    if (child->GetId() == kCancel) child->Move(width_ - 61, height_ - 24);
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UIMerchantItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  const int row = IndexAtPoint(x, y);
  // The selection changes even during a replay's playback; what playback stops is the lifting of
  // goods below.
  if (row != selected_) {
    selected_ = row;
    Invalidate();
  }
  // A replay being played back moves nothing out of the picks.
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const ITEM_INSTANCE shown = ItemAtPoint(x, y);
  if (shown.index == 0) return;
  // The first pick of the row's item is lifted, with that pick's own count.
  const ITEM_INSTANCE first = data_.State().Shops().shopPurchaseItems.FindByIdText(shown.itemIdText);
  // Kind 13 is the one the vending shop takes back on a drop. A pick for a buying store is lifted
  // as 21, which that window does not accept.
  if (first.index != 0) data_.BeginDrag(form_ == 1 ? 21 : 13, first, first.count);
}

// Without Alt the entry's description; with Alt a vending pick goes whole
// back to the shop.
void UIMerchantItemPurchaseWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  if (!AltHeld(*this)) return Describe(*this, item);
  UIWindowMgr* m = Manager();
  UIWindow* shop = m && form_ == 0 ? m->GetWindow(WindowId::MerchantItemShop) : nullptr;
  if (!shop) return;
  // The way back works like the way in: the whole pick is lifted, and the shop's TakeHeld removes
  // that count from the picks and refills both windows.
  data_.BeginDrag(13, item, item.count);
  shop->SendMsg(this, WindowMsg::TakeHeld);
}

void UIMerchantItemPurchaseWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  const std::string text = data_.DisplayName(item) + " " + std::to_string(item.count) + " " + MsgText(588) + " " +
                           vr::Comma(item.secondPrice) + " Reze";
  CellBalloon(*this, x, y, text, data_.ItemNameColour(item));
}

void UIMerchantItemPurchaseWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x, (void)y, (void)object;
  // While a trade is open, nothing can be dropped into the picks; the drag is simply ended.
  if (TradeOpen(*this)) return EndDrag(*this);
  const ui::HeldItemFacts held = data_.Held();
  const state::ShopsRecord& shops = data_.State().Shops();
  if (form_ == 0 && held.kind == 12) {
    // Gear is taken without a question for the count, and just once: when the picks hold that
    // index already, the drag ends with a chat line instead.
    if (IsGearType(held.type)) {
      if (shops.shopPurchaseItems.Amount(held.index) != 0) {
        EndDrag(*this);
        return ChatLine(*this, MsgText(119), 0xFF);
      }
      return TakeHeld();
    }
    // When AskCount returns true the goods stay held until a TakeHeld message arrives; when it
    // returns false they are taken here and now.
    if (!data_.AskCount(12)) TakeHeld();
    return;
  }
  // Kind 22 is what a buying store's picks accept. A single item goes in directly; for more, the
  // count is asked for if AskCount can do so.
  if (form_ == 1 && held.kind == 22) {
    if (held.count > 1 && data_.AskCount(17)) return;
    return TakeHeld();
  }
  // Reached by goods of another kind, or of the kind that belongs to the other form; they are not
  // taken.
  EndDrag(*this);
}

// A pick comes in: at most what the shop has left beyond what is picked
// already, at most 30000, and only what the money allows.
void UIMerchantItemPurchaseWnd::TakeHeld() {
  const ui::HeldItemFacts held = data_.Held();
  CClientState& state = data_.State();
  state::ShopsRecord& shops = state.Shops();
  const bool store = form_ == 1;
  // The item is read from the record again rather than from the drag. For a buying store it comes
  // from the visitor's own goods, otherwise from the shop's. If it is no longer there, the drag
  // ends and nothing is picked.
  ITEM_INSTANCE item = store ? shops.shopSetupItems.Get(held.index) : shops.otherShopItems.Get(held.index);
  if (item.index == 0) return EndDrag(*this);
  const std::vector<ITEM_INSTANCE> picks = Listed(shops.shopPurchaseItems);
  const int32_t already = vr::AlreadyPicked(picks, item);
  int32_t available = 0;
  // A visitor's goods and a buying store's wanted list number their entries separately, so there
  // the item id is compared; in a vending shop both sides share the index. Without a match
  // available stays 0.
  for (const ITEM_INSTANCE& goods : shops.otherShopItems)
    if (store ? goods.GetItemId() == item.GetItemId() : goods.index == item.index) {
      available = goods.count;
      break;
    }
  const vr::PickLimit limit = vr::LimitPick(store, held.count, already, available);
  // Two of the messages name the amount the shop has; the others name the cap for one item.
  for (int message : limit.messages)
    ChatLine(*this, vr::FillText(MsgText(message), {int64_t{message == 1706 || message == 1739 ? available : vr::kSameItemCap}}),
             kRed);
  item.count = limit.count;
  if (item.count > 0) {
    const int64_t total = vr::Charged(picks);
    // Widened before multiplying, since 30000 pieces at 1,000,000 make 30,000,000,000, far beyond
    // 32 bits.
    const int64_t adding = int64_t{item.count} * item.secondPrice;
    const int64_t money = state.Status().money;
    // Buying needs the money for the picks so far plus this one; having exactly enough passes.
    // Selling is checked from the other side: what the visitor has and will earn must not exceed
    // 2,147,483,647, so with 2,000,000,000 in hand a sale of 200,000,000 is refused.
    if (!store && money < total + adding) {
      ChatLine(*this, MsgText(55), kRed);
    } else if (store && money + total + adding > INT32_MAX) {
      ChatLine(*this, MsgText(694), kRed);
    } else {
      shops.shopPurchaseItems.Add(item);
      // Goods picked for a buying store leave the visitor's list, so the window that shows that
      // list has to be refreshed. A vending shop's list is left alone; the count already picked is
      // taken into account on the next pick instead.
      if (store) {
        shops.RemoveShopSetupItem(item, 2, 1);
        RefreshWindow(*this, WindowId::BuyingStoreMirrorSellList);
      }
      Refill();
    }
  }
  // The drag ends whether or not the goods were taken, so a refused pick is not left hanging on
  // the cursor.
  EndDrag(*this);
}

// This window is among those deleted, so a caller may use nothing but its own locals afterwards,
// as Press does with its reference to the data.
void UIMerchantItemPurchaseWnd::CloseShop() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  if (form_ == 0) {
    m->DeleteWindow(WindowId::MerchantItemShop);
    m->DeleteWindow(WindowId::MerchantItemPurchase);
  } else {
    m->DeleteWindow(WindowId::BuyingStoreItemShop);
    m->DeleteWindow(WindowId::BuyingStoreItemSell);
    m->DeleteWindow(WindowId::BuyingStoreMirrorSellList);
  }
}

void UIMerchantItemPurchaseWnd::Press(int id) {
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  // Taken while the object exists, because the cancel path clears the shop's record after
  // CloseShop has deleted the window.
  ui::VendingData& data = data_;
  if (id == kCancel) {
    if (context) context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
    CloseShop();
    data.State().Shops().ClearOtherShop();
    return;
  }
  if (id != kOk) return;
  // Buying sends nothing yet. The confirmation box gets the two ids and totals the picks itself,
  // so the record must not be cleared here; the box does that when it is answered.
  if (form_ == 0) {
    // A box left from an earlier press is removed first, so that one showing the present picks
    // takes its place.
    if (m) m->DeleteWindow(WindowId::MerchantPurchaseMessage);
    if (auto* box = dynamic_cast<UIMerchantItemPurchaseMSGWnd*>(m ? m->MakeWindow(WindowId::MerchantPurchaseMessage) : nullptr))
      box->SetPurchase(owner_, store_);
  } else {
    const int64_t sum = vr::Charged(entries_);
    auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(m ? m->GetWindow(WindowId::BuyingStoreItemShop) : nullptr);
    // A sum equal to the limit may be sold. Above it the player gets a message and the windows
    // stay open, so the picks can be changed.
    if (shop && sum > shop->Limit()) {
      m->ShowMessageBox(MsgText(1740), 1, true, false, 0, "메시지", 280, 120, 0);
      return;
    }
    if (context) context->mode.SendModeMsg(GameModeMsg::SellToBuyingStore, owner_, store_);
  }
  if (context) context->mode.SendModeMsg(GameModeMsg::EndNpcTalk);
  CloseShop();
}

intptr_t UIMerchantItemPurchaseWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // A recorded replay keeps the press.
      RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      // The press may delete this window, so the handler returns straight after it.
      Press(static_cast<int>(a1));
      return 0;
    case WindowMsg::Rebuild:
      Refill();
      return 0;
    case WindowMsg::SetOwnerId:
      // The two ids are only stored here; Press passes them to the confirmation or sends them with
      // the sale.
      owner_ = static_cast<uint32_t>(a1);
      store_ = static_cast<uint32_t>(a2);
      return 0;
    case WindowMsg::Resize:
      if (a1 == 3) ResizeByGrip(static_cast<int>(a2), static_cast<int>(a3));
      return 0;
    case WindowMsg::Layout:
      if (!TakeLayout(a1)) return 0;
      SendMsg(this, WindowMsg::Resize, 3, layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    case WindowMsg::TakeHeld:
      TakeHeld();
      return 0;
    case WindowMsg::PlayReplayState:
      // The end tag of either kind refills the list and stops the reading. After a buying store's
      // picks the two ids are set to 0 as well.
      PlayReplayState(a1, a2, {kPicksBegin[0], kPicksBegin[1]}, [this](uint16_t tag, const uint8_t*, size_t) {
        if (tag != kPicksEnd[0] && tag != kPicksEnd[1]) return true;
        if (tag == kPicksEnd[1]) SendMsg(this, WindowMsg::SetOwnerId, 0, 0);
        SendMsg(this, WindowMsg::Rebuild);
        return false;
      });
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UIMerchantItemPurchaseWnd::GetReplayStateBytes() {
  return ReplayState(kPicksBegin[form_ == 1], kPicksEnd[form_ == 1]);
}

// ---- the purchase confirmation ----

void UIMerchantItemPurchaseMSGWnd::OnCreate(int width, int height) {
  Caption(*this, 100, MsgText(2326));
  AddStemButton(*this, kBuy, "btn_buy")->Move(width - 106, height - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width - 61, height - 24);
}

// The line totals the picks at their list prices, summed in 64 bits.
void UIMerchantItemPurchaseMSGWnd::SetPurchase(uint32_t owner, uint32_t store) {
  owner_ = owner;
  store_ = store;
  int64_t total = 0;
  for (const ITEM_INSTANCE& pick : Listed(data_.State().Shops().shopPurchaseItems)) {
    if (pick.index != 0) total += int64_t{pick.count} * pick.price;
  }
  // The line is built once, here. OnDraw merely shows it, so a change to the picks would need
  // another call to reach the text.
  totalLine_ = vr::Comma(total) + MsgText(2328);
  Invalidate();
}

void UIMerchantItemPurchaseMSGWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, "");
  DrawButtonBar(2);
  DrawText(10, 20, MsgText(2327), -1, 0, 12, 0, false, false);
  DrawText(10, 40, totalLine_, -1, 0, 12, 0, false, false);
  DrawText(10, 60, MsgText(2329), -1, 0, 12, 0, false, false);
}

intptr_t UIMerchantItemPurchaseMSGWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                                 intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // Other commands leave the box open and the picks as they are.
  if (a1 != kBuy && a1 != kCancel) return 0;
  const ui::WindowContext* context = Context();
  // The message carries only the two ids, not the goods, and goes out while the picks are still in
  // the shared record; the clear below has to come after it.
  if (a1 == kBuy && context) context->mode.SendModeMsg(GameModeMsg::BuyFromVending, owner_, store_);
  ui::VendingData& data = data_;
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::MerchantPurchaseMessage);
  // Both answers end the visit, so the other shop's record is cleared after buying and after
  // cancelling. The box is gone by now, hence the local reference.
  data.State().Shops().ClearOtherShop();
  return 0;
}

// Ties each class name to a function that builds the window, so windows can be made by name. The
// functions keep the data pointer and use it when a window is created, so it must not be null and
// has to outlive the registry's use of it. The number passed in becomes the window's mode or form;
// the confirmation box has neither and ignores it.
void RegisterVendingWindows(WindowRegistry& registry, ui::VendingData* data) {
  registry.RegisterClass("UIMerchantShopMakeWnd", [data](int mode) -> UIWindow* { return new UIMerchantShopMakeWnd(*data, mode); });
  registry.RegisterClass("UIMerchantMirrorItemWnd", [data](int mode) -> UIWindow* { return new UIMerchantMirrorItemWnd(*data, mode); });
  registry.RegisterClass("UIMerchantItemMyShopWnd", [data](int mode) -> UIWindow* { return new UIMerchantItemMyShopWnd(*data, mode); });
  registry.RegisterClass("UIMerchantItemLogWnd", [data](int mode) -> UIWindow* { return new UIMerchantItemLogWnd(*data, mode); });
  registry.RegisterClass("UIMerchantItemShopWnd", [data](int form) -> UIWindow* { return new UIMerchantItemShopWnd(*data, form); });
  registry.RegisterClass("UIMerchantItemPurchaseWnd", [data](int form) -> UIWindow* { return new UIMerchantItemPurchaseWnd(*data, form); });
  registry.RegisterClass("UIMerchantItemPurchaseMSGWnd", [data](int) -> UIWindow* { return new UIMerchantItemPurchaseMSGWnd(*data); });
}

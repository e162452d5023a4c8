/*
 * Shows the event's days as a grid of five slots to a row, with a status panel, a close button and
 * an optional banner strip. A SetupRecord message fills the window: it collects the banners again,
 * resizes the window for them and splits its value into the days attended and the claimable flag.
 * Drawing, hit tests and clicks all work from that state, and a non-empty banner list moves the
 * grid, the panel and the button down by Top(). Pressing today's slot changes its look, and
 * releasing over it posts the command that sends the claim. The data port is held by reference and
 * must outlive the window.
 */
#include "ui/attendance/UICheckAttendanceWnd.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "requests/attendance/AttendanceRequests.h"
#include "platform/Clock.h"
#include "script/ItemInstance.h"
#include "script/SafeFormat.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// Fills and frames in an opaque colour (the surface keeps the alpha byte).
void Fill(UIWindow& w, int x, int y, int width, int height, uint32_t colour) {
  w.FillRect(x, y, width, height, colour | 0xFF000000u);
}
void Box(UIWindow& w, int x, int y, int width, int height, uint32_t colour) {
  w.DrawBox(x, y, width, height, colour | 0xFF000000u);
}

constexpr int kMsgTitle = 3465, kMsgPeriod = 3466, kMsgDay = 3467, kMsgClaimable = 3468, kMsgClaimed = 3469,
              kMsgDDay = 3470, kMsgUnit = 3471, kMsgClose = 3045;
// In a window 488 wide the strip starts at x (488 - 441) / 2 = 23 and covers y 85 to 125. The
// select dots begin right below it at 126.
constexpr int kBannerY = 85, kBannerWidth = 441, kBannerStripHeight = 41;

std::string Art(const std::string& name) { return ui_art::Ui("check_attendance\\" + name); }

bool DrawArt(UIWindow& w, int x, int y, const std::string& name, bool keyed) {
  return w.DrawBitmap(x, y, ui_art::Bitmap(w, Art(name)), keyed);
}

constexpr int kCloseWidth = 148, kCloseHeight = 26;  // the button's place without its art

}  // namespace

bool IsWebAddress(const std::string& link) {
  std::string lower;
  for (char c : link.substr(0, 8)) lower += char(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// The day count and the days left are read once here and kept, so the reward table has to be
// loaded before the window is made. Without a table both stay 0: no slot is drawn and SetupRecord
// can never mark a day as claimable.
void UICheckAttendanceWnd::OnCreate(int, int) {
  dayCount_ = data_.HasTable() ? data_.DayCount() : 0;
  daysLeft_ = data_.HasTable() ? data_.DaysLeft() : 0;
  close_ = NewChild<UIBmpTextButton>();
  close_->SetBitmapName(Art("bt_ok_normal.bmp"), 0);
  close_->SetBitmapName(Art("bt_ok_normal.bmp"), 1);
  close_->SetBitmapName(Art("bt_ok_press.bmp"), 2);
  // A button without art still needs a size to be clicked, so it takes the fixed one. OnDraw then
  // paints a plain field in the same place.
  close_->Create(close_->bitmapWidth > 0 ? close_->bitmapWidth : kCloseWidth,
                 close_->bitmapHeight > 0 ? close_->bitmapHeight : kCloseHeight);
  close_->text = MsgText(kMsgClose);
  for (int look = 0; look < 3; ++look) close_->AddCaptionLayout(look, 14, 0x313131, true, true, -1000, -1000);
  close_->Move(170, 376);
  close_->SetId(kCloseId);
  AddChild(close_);
}

bool UICheckAttendanceWnd::OnBanner(int x, int y) const {
  const int bx = (width_ - kBannerWidth) / 2;
  return !banners_.empty() && x >= bx && x < bx + kBannerWidth && y >= kBannerY && y < kBannerY + kBannerStripHeight;
}

// Slots count from 0 and days from 1, so slot 0 asks for the reward of day 1. The range check also
// refuses the -1 of HitTestSlot, which lets callers pass its result straight in.
bool UICheckAttendanceWnd::SlotItem(int slot, ITEM_INSTANCE& item) {
  if (slot < 0 || slot >= dayCount_) return false;
  int32_t id = 0, count = 0;
  data_.Reward(slot + 1, id, count);
  item = ITEM_INSTANCE{};
  item.SetItemId(uint32_t(id));
  item.identified = 1;
  return true;
}

void UICheckAttendanceWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseHover(x, y);
  ITEM_INSTANCE item;
  if (!SlotItem(HitTestSlot(x, y), item)) return;
  const std::string name = data_.ItemName(int32_t(item.GetItemId()));
  const ui::WindowContext* context = Context();
  if (name.empty() || !context) return;
  // The mouse point is relative to the window, while the balloon is placed with the window's
  // absolute position added.
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(name, x + ax, y + ay - 20, -1, false, true);
}

void UICheckAttendanceWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE item;
  if (SlotItem(HitTestSlot(x, y), item)) ShowItemDescription(*this, item);
}

void UICheckAttendanceWnd::OnSetCursor(int x, int y) {
  if (OnBanner(x, y)) return ui_art::SetCursor(*this, 2);
  UIFrameWnd::OnSetCursor(x, y);
}

// Cells are 59 x 61 pixels at steps of 62 and 64, and a point in the gap between two cells misses.
// Without banners, point (100, 170) gives dx 74 and dy 75, so column 1 of row 1: slot 6, which is
// day 7. The result can lie past the event's last day, so callers must compare it with the day
// count or with attended_. These numbers must match the cell positions in OnDraw.
int UICheckAttendanceWnd::HitTestSlot(int x, int y) const {
  const int dx = x - 26, dy = y - (95 + Top());
  if (dx < 0 || dx > 306 || dy < 0 || dy > 252 || dx % 62 > 58 || dy % 64 > 60) return -1;
  return (dy / 64) * 5 + dx / 62;
}

// Today's slot swaps between looks 0 and 1 every 100 ms, and the window is redrawn only when the
// look changes. Look 2, the pressed one, stops the blinking until the next SetupRecord sets it
// back to 0.
void UICheckAttendanceWnd::OnProcess() {
  if (!claimable_ || todayLook_ == 2) return;
  const int look = int(platform::GetTickMs() / 100 % 2);
  if (look != todayLook_) {
    todayLook_ = look;
    Invalidate();
  }
}

void UICheckAttendanceWnd::OnLBtnDown(int x, int y) {
  // The select dots just under the banner's right end.
  const int n = int(banners_.size());
  for (int i = 0; n >= 2 && i < n; ++i) {
    // Dots stand 12 pixels apart and are counted back from the strip's right end. With three
    // banners in a 488 wide window they start at x 416, 428 and 440. OnDraw uses the same formula,
    // so change both together.
    const int bx = (width_ - kBannerWidth) / 2 + kBannerWidth - 12 * (n - i) - 12;
    if (x >= bx && x < bx + 10 && y >= kBannerY + kBannerStripHeight && y < kBannerY + kBannerStripHeight + 10)
      return SelectBanner(size_t(i));
  }
  // The press gives the pressed look and nothing more; the claim goes out from OnLBtnUp.
  if (HitTestSlot(x, y) == attended_ && claimable_) {
    todayLook_ = 2;
    Invalidate();
  }
}

void UICheckAttendanceWnd::OnLBtnUp(int x, int y) {
  if (OnBanner(x, y)) return ClickBanner();
  // Sent without looking at claimable_, because HandleMsg checks it before it sends a request.
  if (HitTestSlot(x, y) == attended_) SendMsg(nullptr, WindowMsg::Command, kTodaySlot, attended_);
}

// Refusing an index past the end keeps selectedBanner_ valid, which OnDraw relies on when it
// indexes the list unchecked.
void UICheckAttendanceWnd::SelectBanner(size_t index) {
  if (index >= banners_.size()) return;
  selectedBanner_ = index;
  Invalidate();
}

// A link takes precedence over the window id: a banner with a link never opens a window, even when
// the link is refused.
void UICheckAttendanceWnd::ClickBanner() {
  if (selectedBanner_ >= banners_.size()) return;
  const CheckAttendanceBannerInfo& banner = banners_[selectedBanner_];
  if (!banner.link.empty()) {
    // Only web addresses are opened, by the desktop's browser.
    if (!IsWebAddress(banner.link) || !data_.OpenLink(banner.link))
      std::fprintf(stderr, "attendance banner: the link \"%s\" is not a web address; not opened\n", banner.link.c_str());
    return;
  }
  UIWindowMgr* manager = Manager();
  // A window that is already open is left alone, and this test comes before the shop case as well.
  if (!manager || manager->GetWindow(banner.windowId)) return;
  // The cash-point shop is asked of the server through the game mode.
  if (banner.windowId == kCashShopId) {
    if (const ui::WindowContext* context = Context())
      context->mode.SendModeMsg(GameModeMsg::OpenCashShop, banner.parameter);
    return;
  }
  manager->MakeWindow(banner.windowId);
}

intptr_t UICheckAttendanceWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    // The banners are asked again each time: the list starts empty so that
    // a script adding them on every call does not repeat them.
    banners_.clear();
    selectedBanner_ = 0;
    data_.FillBanners([this](const CheckAttendanceBannerInfo& b) { banners_.push_back(b); });
    // The size and the button's place depend on Top(), so both are set after the banners have been
    // collected. The button ends up at y 376, or at 418 with banners.
    Resize(kWidth, banners_.empty() ? kHeight : kHeight + kBannerHeight);
    if (close_) close_->Move(170, 376 + Top());
    // The last digit is the flag and the rest the days attended. 70 means 7 days attended with
    // slot 7 (day 8) open to claim; 71 means 7 days and nothing to claim. With 20 days, 200 is not
    // claimable either, since no day is left.
    const int32_t value = int32_t(a1);
    attended_ = value / 10;
    claimable_ = value == attended_ * 10 && attended_ < dayCount_;
    todayLook_ = 0;
    Invalidate();
  } else if (message == WindowMsg::Command && a1 == kTodaySlot) {
    if (claimable_) {
      const requests::Packet packet = requests::RequestAttendanceReward();
      if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
    }
    return 0;
  } else if (message == WindowMsg::Command && a1 == kCloseId) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UICheckAttendanceWnd::OnDraw() {
  const int t = Top();
  ClearDC(0xFFFFFFFF);
  // The background carries the grid of the days; without it the window
  // draws a plain one.
  const bool plain = !DrawArt(*this, 0, 0, banners_.empty() ? "attendance_bg.bmp" : "attendance_bg_ad.bmp", false);
  if (plain) {
    Fill(*this, 0, 0, width_, height_, 0xF7F3EF);
    Fill(*this, 0, 0, width_, 30, 0x66503F);
    Box(*this, 0, 0, width_, height_, 0x8C7B6B);
  }
  DrawTextCentered(0, 41, FormatDataText(MsgText(kMsgTitle), "s", data_.ServerName().c_str()), width_, 0, 13,
                   0x203F66, true);
  // The dates are decimal numbers whose last four digits are shown as two pairs: 20240315 gives 3
  // and 15.
  const int32_t start = data_.StartDate(), end = data_.EndDate();
  if (data_.HasTable())
    DrawTextCentered(0, 70,
                     FormatDataText(MsgText(kMsgPeriod), "dddd", start / 100 % 100, start % 100, end / 100 % 100,
                                    end % 100),
                     width_, 0, 12, 0x3950A4, true);
  if (!banners_.empty()) {
    const int bx = (width_ - kBannerWidth) / 2;
    const CheckAttendanceBannerInfo& banner = banners_[selectedBanner_];
    // If the image cannot be drawn, the strip is a plain field that shows the image's name.
    if (!DrawArt(*this, bx, kBannerY, banner.image, false)) {
      Fill(*this, bx, kBannerY, kBannerWidth, kBannerStripHeight, 0xD6B58C);
      DrawTextCentered(bx, kBannerY + 14, banner.image, kBannerWidth, 0, 12, 0x203F66, true);
    }
    const int n = int(banners_.size());
    for (int i = 0; n >= 2 && i < n; ++i) {
      const int dx = bx + kBannerWidth - 12 * (n - i) - 12;
      // Drawn where they are clicked, just under the banner strip.
      if (!DrawArt(*this, dx, kBannerY + kBannerStripHeight, size_t(i) == selectedBanner_ ? "btn_ad_on.bmp" : "btn_ad_off.bmp", true))
        Fill(*this, dx + 1, kBannerY + kBannerStripHeight + 1, 8, 8, size_t(i) == selectedBanner_ ? 0x3950A4 : 0xFFFFFF);
    }
  }
  DrawTextCentered(345, 289 + t, MsgText(kMsgDDay), 109, 0, 14, 0x595939, true);
  if (daysLeft_ > 0) DrawTextCentered(368, 309 + t, std::to_string(daysLeft_), 54, 0, 22, 0xFFFFFF, true);
  DrawText(425, 318 + t, MsgText(kMsgUnit), 0, 0, 12, 0x595939, true, false);
  const std::vector<std::string> lines = StatusLines();
  const int n = int(lines.size());
  // Centres the lines in the 77 pixels from y 95 down. One line starts at 126 and two at 118;
  // three start at 111 and fall at 111, 123 and 138, because the gap widens by 3 from the third
  // line on.
  const int top = int(95 + (77 - 15.0 * n) / 2);
  for (int j = 0; j < n; ++j) {
    const int y = t + top + 12 * j + 3 * std::max(j - 1, 0);
    DrawTextCentered(343, y, lines[size_t(j)], 112, 0, 12, 0x613CA5, true);
  }
  for (int k = 1; k <= dayCount_; ++k) {
    const int i = k - 1, cx = 26 + 62 * (i % 5), cy = 95 + t + 64 * (i / 5);
    const bool today = claimable_ && i == attended_;
    if (today) {
      static const char* kLooks[] = {"bt_slot_a.bmp", "bt_slot_b.bmp", "bt_slot_press.bmp"};
      if (!DrawArt(*this, cx, cy, kLooks[todayLook_], true))
        Fill(*this, cx, cy, 59, 61, todayLook_ == 1 ? 0x8CD6FF : 0x6BB5F7);
    } else if (plain) {
      Box(*this, cx, cy, 59, 61, 0xC6B5A5);
    }
    int32_t item = 0, count = 0;
    data_.Reward(k, item, count);
    // A day whose reward id is 0 gets no icon but still shows its number.
    if (item != 0) {
      ITEM_INSTANCE reward;
      reward.SetItemId(uint32_t(item));
      reward.count = int16_t(count);
      DrawItemIconWithCount(cx + 17, cy + 14, reward, true, false);
    }
    DrawTextCentered(cx, cy + 45, FormatDataText(MsgText(kMsgDay), "d", k), 58, 0, 12, 0xA44F3B, true);
    // The stamps of the days attended (the last one claimed today is complete).
    if (i < attended_) {
      // With 7 days attended and nothing to claim, slot 6 gets the complete stamp and slots 0 to 5
      // the plain one. While a day can be claimed, all attended slots get the plain one.
      const bool last = i == attended_ - 1 && !claimable_;
      if (!DrawArt(*this, cx, cy, last ? "bt_slot_complete.tga" : "bt_slot_off.tga", true)) {
        Box(*this, cx + 4, cy + 4, 51, 53, last ? 0x3939E7 : 0x8C8C8C);
        Box(*this, cx + 5, cy + 5, 49, 51, last ? 0x3939E7 : 0x8C8C8C);
      }
    }
  }
  // The close button without its art: a plain field under its caption.
  if (close_ && close_->bitmapWidth == 0) Fill(*this, close_->GetX(), close_->GetY(), kCloseWidth, kCloseHeight, 0xDED6CE);
}

// While claimable the text names the next day, attended_ + 1; otherwise it names the days already
// attended. The split uses the same width and text size as OnDraw, so each line fits the panel.
std::vector<std::string> UICheckAttendanceWnd::StatusLines() const {
  const std::string status = claimable_ ? FormatDataText(MsgText(kMsgClaimable), "d", attended_ + 1)
                                        : FormatDataText(MsgText(kMsgClaimed), "d", attended_);
  std::vector<std::string> lines;
  if (!status.empty()) SplitTextByWidth(status, lines, 112, 0, 12, true);
  return lines;
}

// The pointer is kept by the factory and dereferenced for each window made, so it must not be null
// and must outlive the registry's use of it.
void RegisterAttendanceWindows(WindowRegistry& registry, AttendanceWindowData* data) {
  registry.RegisterClass("UICheckAttendanceWnd", [data](int) -> UIWindow* { return new UICheckAttendanceWnd(*data); });
}

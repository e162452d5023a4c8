/*
 * Draws and runs the achievement window with its tab tree, list pane, detail pane and overview,
 * and the small tracking window. Choosing a tab refills the window's map of rows and hands it to
 * the list pane, which orders the ids and reports its selection to the window by message; the
 * window then looks the row up and gives it to the detail pane. Both panes point into that one map
 * instead of copying it, so a refill has to be followed by a new selection. Progress is read from
 * the shared data object at each draw or refresh.
 */
#include "ui/achievements/UIAchievementWnd.h"

#include <algorithm>
#include <cstdio>

#include "requests/achievements/AchievementRequests.h"
#include "resource/BitmapRes.h"
#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/WindowParts.h"

namespace {

// Fills and frames in an opaque colour (the surface keeps the alpha byte).
void Fill(UIWindow& w, int x, int y, int width, int height, uint32_t colour) {
  // The OR makes the colour opaque: 0xF7EFE7 becomes 0xFFF7EFE7.
  w.FillRect(x, y, width, height, colour | 0xFF000000u);
}
void Box(UIWindow& w, int x, int y, int width, int height, uint32_t colour) {
  w.DrawBox(x, y, width, height, colour | 0xFF000000u);
}

// The bullet before a tracked achievement's name in the code page the texts
// are drawn in: the double-byte circle of 949 would read as two accented
// letters ("\xA1\xDC", a tall U with dots) in the single-byte Windows code
// pages, which have a bullet of their own at 0x95.
const char* TrackedBullet(int codePage) {
  // 874 and 1250 to 1258 are the single-byte Windows code pages: 1252 gets the one-byte bullet,
  // 949 and any other page the two-byte one.
  const bool singleByte = codePage == 874 || (codePage >= 1250 && codePage <= 1258);
  return singleByte ? "\x95" : "\xA1\xDC";
}

constexpr uint32_t kBrown = 0xA55239, kDate = 0x635AA5, kWhite = 0xFFFFFF, kColourKey = 0xFF00FF;
constexpr int kMsgTitle = 2646, kMsgOverview = 2679, kMsgRecent = 2651, kMsgGrade = 3105, kMsgAll = 3106,
              kMsgNotDone = 3107;

std::string Art(const std::string& name) { return ui_art::Ui("achievement_re\\" + name); }

// Draws art when it loads; else a box of the fallback colour (none: nothing).
bool DrawArt(UIWindow& w, int x, int y, const std::string& name, bool keyed, int width = 0, int height = 0,
             uint32_t fallback = 0) {
  // True means that the picture itself was drawn. The fallback box still returns false, which lets
  // a caller tell that the art is absent and switch to its plain look. A fallback of 0 stands for
  // none, so black cannot be asked for.
  if (w.DrawBitmap(x, y, ui_art::Bitmap(w, Art(name)), keyed)) return true;
  if (fallback && width > 0 && height > 0) Fill(w, x, y, width, height, fallback);
  return false;
}

// The labels of the tab tree: (tab, -1) is a header.
struct TabLabelRow {
  int32_t tab, subTab;
  int message;
};
// The shape of the tree comes from this table: TabLabel searches it and SubTabCount counts its
// rows with a subTab of 0 or more. Tab 2 has six such rows, tabs 0 and 6 have none. Sub-tabs must
// be numbered from 0 without gaps, because drawing and hit testing derive the number from the row
// position.
constexpr TabLabelRow kTabLabels[] = {
    {0, -1, 2656}, {1, -1, 2657}, {1, 0, 2658}, {1, 1, 2659}, {1, 2, 2660}, {2, -1, 2661}, {2, 0, 2662},
    {2, 1, 2663},  {2, 2, 2664},  {2, 3, 2665}, {2, 4, 2666}, {2, 5, 2667}, {3, -1, 2668}, {3, 0, 2669},
    {3, 1, 2670},  {4, -1, 2671}, {4, 0, 2672}, {4, 1, 2673}, {5, -1, 2674}, {5, 0, 2675}, {5, 1, 2676},
    {5, 2, 2677},  {6, -1, 2678},
};
// Has to equal the number of header rows (subTab -1) in kTabLabels, tabs 0 to 6.
constexpr int kTabCount = 7;

std::string Date(const state::ACHIEVEMENT_PROGRESS& p) {
  char text[32];
  // The fields are padded with blanks, not zeros: 7 March 2024 reads "2024. 3. 7".
  std::snprintf(text, sizeof text, "%4d.%2d.%2d", p.year, p.month, p.day);
  return text;
}

state::ACHIEVEMENT_PROGRESS StateOf(AchievementWindowData& data, int32_t id) {
  const state::AchievementsRecord* r = data.Progress();
  // Without a progress record the caller gets a default state, so the drawing code needs no null
  // check of its own.
  return r ? r->GetAchievementState(id) : state::ACHIEVEMENT_PROGRESS{};
}

}  // namespace

void DrawAchievementGauge(UIWindow& w, int x, int y, int width, int height, int32_t current, int32_t maximum,
                          uint32_t fill, uint32_t inside, uint32_t outer, uint32_t inner) {
  // Values that make no sense as a share leave the area untouched, without even a frame; callers
  // that need a background clear it first.
  if (current < 0 || maximum < 0 || maximum < current) return;
  Box(w, x, y, width, height, outer);
  Box(w, x + 1, y + 1, width - 2, height - 2, inner);
  Fill(w, x + 2, y + 2, width - 4, height - 4, inside);
  // A maximum of 0 leaves an empty framed gauge and keeps the division below from running on 0.
  if (maximum == 0) return;
  const double percent = double(current) * 100.0 / double(maximum);
  // The fill reaches the frame's right edge at 100 % (the window clips it).
  const int filled = int(percent * width / 100.0);
  // With a width of 254, 1 of 3 is 33.3 % and gives 84 pixels; 1 of 1000 rounds down to 0 pixels
  // and draws no fill.
  if (percent > 0 && filled > 0) Fill(w, x + 2, y + 2, filled, height - 4, fill);
}

std::string AchievementGaugeText(const std::string& label, int32_t current, int32_t maximum) {
  char text[64];
  std::snprintf(text, sizeof text, "( %d / %d )", current, maximum);
  return label + text;
}

void UIAchScrollBar::OnDraw() {
  // Nothing may be drawn when there is no surface to draw on.
  if (!ClearForDraw(ui_art::kKeyColour)) return;
  if (!Art(::Art("scroll_v_bg_mid.bmp"))) {
    // Without its art: a plain track and thumb.
    Fill(*this, 0, 0, width_, height_, 0xEFE7DE);
    // Start and length come from the same scroll state as the art thumb, so the bar stays usable
    // without pictures.
    Fill(*this, 1, ThumbStart(), width_ - 2, GetThumbLength(), 0xC6B5A5);
    return;
  }
  // Only whole tiles are drawn: with an arrowSize of 11 and a height of 405 the loop stops after
  // 36 tiles at 396. The bottom piece is therefore placed from the end, at 394. The inner Art is
  // qualified because the class has an Art of its own that hides the path helper.
  for (int y = 0; y + arrowSize <= height_; y += arrowSize) DrawBitmap(0, y, Art(::Art("scroll_v_bg_mid.bmp")), false);
  DrawBitmap(0, height_ - arrowSize, Art(::Art("scroll_v_bg_down.bmp")), false);
  // The arrows come after the track and the thumb last, so that each lies on top of what was drawn
  // before it.
  DrawBitmap(0, 0, Art(::Art("scroll_v_arrow_up.bmp")), true);
  DrawBitmap(0, height_ - arrowSize, Art(::Art("scroll_v_arrow_down.bmp")), true);
  DrawVerticalThumb(Art(::Art("scroll_v_thumb_up.bmp")), Art(::Art("scroll_v_thumb_mid.bmp")),
                    Art(::Art("scroll_v_thumb_down.bmp")));
}

void UIAchTV::OnDraw() {
  if (transparent) {
    // Pixels in the key colour let the parent show through, so the parent is asked to redraw as
    // well.
    ClearDC(ui_art::kKeyColour);
    if (parent_) parent_->Invalidate();
  } else {
    ClearDC(background);
  }
  // Only rows that fit completely are drawn: a height of 40 with a rowHeight of 16 gives two. The
  // test on rowHeight avoids a division by zero and then shows no row.
  const int end = std::min(RowCount(), firstRow + (rowHeight > 0 ? height_ / rowHeight : 0));
  for (int r = std::max(firstRow, 0); r < end; ++r) {
    const int k = r - firstRow;
    const std::string& row = Rows()[size_t(r)];
    // An outlineColour of 0 means no outline, not a black one.
    if (outlineColour)
      DrawTextOutlined(3, k * rowHeight + 4, row, 0, colour, outlineColour, 0, 12, false, false);
    else
      DrawText(3, k * rowHeight + 4, row, 0, 0, 12, colour, false, false);
    // The strike line starts one pixel left of the text, which begins at x 3, and ends with it. It
    // lies 6 pixels below the text's top.
    if (strike) Fill(*this, 2, k * rowHeight + 10, GetTextWidth(row, 0, 0, 12, false, false) + 1, 1, colour);
  }
}

void UIAchTV::OnLBtnDown(int, int) {
  // The id is the achievement that the row links to and -1 means no link. The parent gets the id
  // by message, so the viewer needs to know nothing about the window.
  if (!noClick && id_ != -1 && parent_) parent_->SendMsg(this, WindowMsg::AchievementLink, id_);
}

void UIAchTV::ClearItems() {
  UITextViewer::ClearItems();
  // The strike belongs to the rows just removed. The viewers are reused for the next achievement,
  // which would otherwise inherit the line.
  strike = 0;
}

void UICustomGageBar::OnDraw() {
  // Clearing comes first because the gauge draws nothing for values out of range; the bar is then
  // see-through rather than showing its former state.
  ClearDC(ui_art::kKeyColour);
  if (parent_) parent_->Invalidate();
  DrawAchievementGauge(*this, 0, 0, width_, height_, current, maximum, fill, inside, outer, inner);
}

void UICustomGageBar::OnMouseHover(int x, int y) {
  UIWindow::OnMouseHover(x, y);
  const ui::WindowContext* context = Context();
  if (!context) return;
  int ax = 0, ay = 0;
  // The balloon is placed from the absolute position, not from the mouse, so it stays 20 pixels
  // above the bar while the pointer moves along it.
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(AchievementGaugeText(label, current, maximum), ax, ay - 20, -1, false, false);
}

void UICustomGageBar::SetValues(int32_t newCurrent, int32_t newMaximum) {
  current = newCurrent;
  maximum = newMaximum;
  Invalidate();
}

namespace {

UICustomGageBar* MakeGauge(UIWindow& parent, int x, int y, int width, int height, bool paneLook) {
  auto* gauge = parent.NewChild<UICustomGageBar>();
  gauge->Create(width, height);
  gauge->Move(x, y);
  // Starts as an empty bar; the owner sets real values when it refreshes.
  gauge->SetValues(0, 100);
  // The pane look replaces three colours. Without it the gauge keeps the defaults of its class, as
  // the two gauges in the upper strip do.
  if (paneLook) {
    gauge->fill = 0xC78A71;
    gauge->outer = 0xFFFFFF;
    gauge->inner = 0xDAA896;
  }
  parent.AddChild(gauge);
  return gauge;
}

}  // namespace

// --- the list pane ---

void UIAchListWnd::OnCreate(int width, int height) {
  bar_ = NewChild<UIAchScrollBar>();
  // The bar takes the rightmost 11 pixels over the full height; OnLBtnDown leaves out the same
  // strip.
  bar_->CreateEx(width - 11, 0, height, 1, 11, 11);
  AddChild(bar_);
}

// The number of rows that do not fit into the pane. Zero or less means that no scrolling is
// needed, and a null items_ counts as an empty list.
int UIAchListWnd::Excess() const { return (items_ ? int(items_->size()) : 0) - kRows; }

void UIAchListWnd::UpdateScroll() {
  const int n = items_ ? int(items_->size()) : 0;
  const int excess = Excess();
  if (excess <= 0) {
    first_ = 0;
    if (bar_) bar_->SetRange(0, kRows, n);
  } else {
    if (bar_) bar_->SetRange(excess, kRows, n);
    // A first row past the end is pulled back: with an excess of 5, a first_ of 9 becomes 5. The
    // range is set before the position so that the bar never gets a position for an old range.
    first_ = std::clamp(first_, 0, excess);
  }
  if (bar_) {
    bar_->SetPos(first_);
    bar_->Invalidate();
  }
}

// Rebuilds the display order. Completed achievements come first, oldest completion first, then the
// open ones in id order, as the map yields them. If id 1 was completed at time 50, id 3 at time 20
// and id 2 is open, the list reads 3, 1, 2. Filter 1 keeps the open ones and those completed ones
// whose reward is still to be collected.
void UIAchListWnd::SetItems(const std::map<int32_t, ACHIEVEMENT_INFO>* items, int filter) {
  ids_.clear();
  // Only the pointer is kept. The map stays with the caller and has to outlive its use here.
  items_ = items;
  if (items && (filter == 0 || filter == 1)) {
    std::vector<std::pair<int32_t, int32_t>> done;  // (time, id)
    std::vector<int32_t> open;
    for (const auto& [id, row] : *items) {
      const state::ACHIEVEMENT_PROGRESS p = StateOf(data_, id);
      if (p.completed == 1) {
        if (filter == 0 || (data_.HasReward(id) && p.rewardReceived == 0)) done.push_back({p.completedTime, id});
      } else {
        open.push_back(id);
      }
    }
    // The stable sort leaves achievements completed at the same time in id order, so that the list
    // does not change from one refill to the next.
    std::stable_sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [time, id] : done) ids_.push_back(id);
    ids_.insert(ids_.end(), open.begin(), open.end());
  }
  first_ = 0;
  UpdateScroll();
  // Selecting the first row also tells the window which row the detail pane shall show. An empty
  // list reports -1, which empties that pane.
  Select(0);
}

// Scrolls the list to an achievement and selects it. An id that is not in ids_ gives an index
// equal to its size, for which Select reports -1.
void UIAchListWnd::ShowId(int32_t id) {
  const auto at = std::find(ids_.begin(), ids_.end(), id);
  const int index = int(at - ids_.begin());
  const int n = items_ ? int(items_->size()) : 0;
  // A row of the first page leaves the list at the top; otherwise the row goes to the top as far
  // as the end allows. If kRows were 5, index 18 of 20 rows would give a first_ of 15, the last
  // full page.
  first_ = index < kRows ? 0 : std::min(n - kRows, index);
  UpdateScroll();
  Select(index);
}

void UIAchListWnd::Select(int index) {
  selected_ = index;
  // An index outside ids_ turns into -1, the value for no achievement, and is never used to read
  // the vector.
  const int32_t id = index >= 0 && index < int(ids_.size()) ? ids_[size_t(index)] : -1;
  if (parent_) parent_->SendMsg(this, WindowMsg::ShowAchievement, id);
  Invalidate();
}

int UIAchListWnd::Scroll(int rows) {
  const int old = first_;
  // Excess is negative for a short list. The max keeps the upper bound from falling below the
  // lower one, for which std::clamp is undefined.
  first_ = std::clamp(first_ + rows, 0, std::max(0, Excess()));
  if (bar_) {
    bar_->SetPos(first_);
    bar_->Invalidate();
  }
  Invalidate();
  // Reports the rows really moved, so a request for 3 with one row left returns 1.
  return first_ - old;
}

void UIAchListWnd::OnWheel(int delta) {
  // A negative delta moves down the list, three rows a step.
  if (Excess() > 0) Scroll(delta < 0 ? 3 : -3);
}

intptr_t UIAchListWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::ScrollBy: return Scroll(int(a1));
    // A page is one row less than the pane shows, so that one row stays in view as a landmark.
    case WindowMsg::ScrollUp: return Scroll(-(kRows - 1));
    case WindowMsg::ScrollDown: return Scroll(kRows - 1);
    default: break;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIAchListWnd::OnLBtnUp(int, int) {
  // Releases only a capture that this pane holds, the one taken when a row was pressed.
  if (UIWindowMgr* manager = Manager(); manager && manager->GetCapture() == this) manager->ReleaseCapture();
}

void UIAchListWnd::OnLBtnDown(int x, int y) {
  // Negative y has to be refused here: integer division rounds towards zero, so -5 would count as
  // row 0.
  if (x < 0 || x > width_ - 11 || y < 0) return;
  const int row = y / kRowHeight;
  const int index = row + first_;
  // The icon of a row starts or stops tracking its achievement.
  if (x >= 5 && x < 35 && y - row * kRowHeight >= 5 && y - row * kRowHeight < 35) {
    // Rows without an achievement have no icon to press. The return below ends the click in either
    // case, so pressing an icon does not change the selection.
    if (index < int(ids_.size())) {
      // The result tells whether anything is still tracked, so the tracking window is asked for
      // only when it has something to show. It is then redrawn to take up the change.
      if (data_.ToggleTracked(ids_[size_t(index)]))
        if (UIWindowMgr* manager = Manager())
          if (UIWindow* tracking = manager->MakeWindow(WindowId::AchievementTracing)) tracking->Invalidate();
      Invalidate();
    }
    return;
  }
  if (items_ && row < int(items_->size())) {
    // The scroll offset is already part of index, and Select copes with one past the end of ids_.
    Select(index);
    if (UIWindowMgr* manager = Manager()) manager->SetCapture(this);
  }
}

void UIAchListWnd::OnDraw() {
  // Without the pane's art (no art installed) the rows get a plain look; with
  // it, a picture or icon that does not load is not drawn.
  const bool plain = !DrawArt(*this, 0, 0, "bg_list.bmp", false, width_, height_, 0xF7EFE7);
  for (int i = 0; i < kRows; ++i) {
    const int index = i + first_;
    if (!items_ || index >= int(ids_.size())) continue;
    const int32_t id = ids_[size_t(index)];
    auto row = items_->find(id);
    // The ids and the map are looked up separately; an id without a row is left out, and its place
    // stays empty.
    if (row == items_->end()) continue;
    const int y0 = i * kRowHeight;
    const state::ACHIEVEMENT_PROGRESS p = StateOf(data_, id);
    const bool done = p.completed == 1;
    // Two conditions, selected and completed, choose among four backgrounds.
    const char* back = index == selected_ ? (done ? "list_complete_press.bmp" : "list_press.bmp")
                                          : (done ? "list_complete_out.bmp" : "list_out.bmp");
    // The picture is always tried first. The drawn replacement appears only when the whole pane
    // has no art, so one absent picture does not mix both looks.
    if (!DrawArt(*this, 0, y0, back, false) && plain) {
      Fill(*this, 1, y0 + 1, width_ - 13, kRowHeight - 2, index == selected_ ? 0xD6E7F7 : (done ? 0xE7F7E7 : 0xFFFFFF));
      Box(*this, 1, y0 + 1, width_ - 13, kRowHeight - 2, 0xC6B5A5);
    }
    if (!DrawArt(*this, 8, y0 + 3, "icon_" + row->second.iconName + ".bmp", true) && plain)
      Box(*this, 8, y0 + 3, 36, 36, 0xA5948C);
    const state::AchievementsRecord* r = data_.Progress();
    // The order of the tests matters: the pin is attempted only for a tracked achievement, and the
    // small square only if the pin failed in the plain look.
    if (r && r->IsTracked(id) && !DrawArt(*this, 8, y0 + 3, "list_pin.bmp", true) && plain)
      Fill(*this, 10, y0 + 5, 8, 8, 0x3939E7);
    DrawText(53, y0 + 14, row->second.name, 0, 0, 12, kBrown, true, false);
    char points[16];
    std::snprintf(points, sizeof points, "%3d", row->second.points);
    DrawTextCentered(258, y0 + 14, points, 40, 0, 12, kBrown, true);
    DrawText(10, y0 + 54, row->second.description, 0, 0, 12, kBrown, false, false);
    if (done) DrawArt(*this, 250, y0 + 5, "badge_complete.bmp", true);
    // The reward box stays until the reward is collected. Before completion it has the default
    // look, afterwards the one for a reward that waits.
    if (data_.HasReward(id) && p.rewardReceived == 0)
      DrawArt(*this, 263, y0 + 49, done ? "list_rewardbox_not_receive.bmp" : "list_rewardbox_default.bmp", true);
    if (done) {
      const std::string date = Date(p);
      // Half the text width is subtracted to centre the date on x 276: a date 50 pixels wide
      // starts at 251.
      DrawTextOutlined(276 - GetTextWidth(date, 0, 0, 10, false, false) / 2, y0 + 55, date, 0, kDate, kWhite, 0, 10,
                       false, false);
    }
  }
}

// --- the detail pane ---

void UIAchViewWnd::OnCreate(int, int) {
  const std::string stem = Art("btn_receive");
  // The four pictures are the button's normal, hovered, pressed and disabled looks.
  reward_ = AddLookButton(*this, kRewardButtonId, {stem + "_out.bmp", stem + "_over.bmp", stem + "_press.bmp",
                                                   stem + "_disable.bmp"});
  if (reward_->bitmapWidth == 0) reward_->Resize(147, 27);  // no art: a plain click area
  reward_->Move(90, 372);
  // Stays off until Refresh finds a reward that has not been collected.
  reward_->SetEnable(false);
  detail_ = NewChild<UIAchTV>();
  detail_->CreateList(12, 34, 300, 60, 1);
  detail_->colour = 0xC9977D;
  detail_->outlineColour = 0xFFFFFF;
  // The description is no link, so a click on it is ignored by the viewer.
  detail_->SetId(-1);
  AddChild(detail_);
  for (int n = 0; n < kShownConditions; ++n) {
    conditions_[n] = NewChild<UIAchTV>();
    // These are starting places only. Refresh moves each viewer to ConditionY, because the spacing
    // depends on the achievement shown.
    conditions_[n]->CreateList(28, 99 + 19 * n, 280, 40, 1);
    conditions_[n]->SetId(-1);
    conditions_[n]->SetShow(false);
    AddChild(conditions_[n]);
  }
  for (int n = 0; n < kShownConditions; ++n) {
    // Gauges are used with display type 1 only and can keep fixed places: 123 is 18 pixels below
    // the first condition's text at 105, and both advance by 36.
    gauges_[n] = MakeGauge(*this, 28, 123 + 36 * n, 254, 10, true);
    gauges_[n]->SetShow(false);
  }
}

// Display type 1 needs room for a gauge under each text, the others only for the text. The third
// condition (n = 2) lies at 177 in the first case and at 135 in the second.
int UIAchViewWnd::ConditionY(int n) const { return row_ && row_->displayType == 1 ? 105 + 36 * n : 97 + 19 * n; }

void UIAchViewWnd::SetAchievement(int32_t id, const ACHIEVEMENT_INFO* row) {
  id_ = id;
  // Not owned: the row lives in the window's map, and a new pointer or null has to arrive here
  // before a refilled map is read through the old one. Null means that nothing is selected.
  row_ = row;
  Refresh();
}

// Rebuilds the pane from the row and the current progress. Everything is emptied and hidden first,
// so that an achievement with fewer conditions leaves nothing behind and a null row gives an empty
// pane.
void UIAchViewWnd::Refresh() {
  rewardPictures_.clear();  // placed again when drawn
  if (detail_) {
    detail_->ClearItems();
    detail_->Invalidate();
  }
  for (int n = 0; n < kShownConditions; ++n) {
    if (conditions_[n]) {
      conditions_[n]->ClearItems();
      conditions_[n]->SetShow(false);
    }
    if (gauges_[n]) gauges_[n]->SetShow(false);
  }
  if (reward_) reward_->SetEnable(false);
  if (!row_) {
    Invalidate();
    return;
  }
  const state::ACHIEVEMENT_PROGRESS p = StateOf(data_, id_);
  if (detail_) detail_->AddText(row_->detail, 50, false, false);
  // The button has three states. It is off when there is no reward or it was collected, visible
  // but disabled while the achievement is open, and pressable once it is completed.
  if (reward_ && data_.HasReward(id_) && p.rewardReceived == 0) {
    reward_->SetEnable(true);
    if (p.completed != 1) reward_->disabled = 1;  // shown, but not pressable
  }
  // The viewers, gauges and progress values are read with the same index, so further conditions of
  // a longer list are not shown.
  const int shown = std::min<int>(int(row_->conditions.size()), kShownConditions);
  for (int n = 0; n < shown && conditions_[n]; ++n) {
    const ACHIEVEMENT_CONDITION& c = row_->conditions[size_t(n)];
    const int32_t value = p.values[n];
    UIAchTV* viewer = conditions_[n];
    viewer->SetShow(true);
    // A click on the text then opens the linked achievement; a linkedId of -1 makes it plain text.
    viewer->SetId(c.linkedId);
    if (row_->displayType == 1) {
      // The counter becomes part of the text and is broken with it: 3 of 10 adds " ( 3 / 10 )".
      char count[64];
      std::snprintf(count, sizeof count, " ( %d / %d )", value, c.target);
      viewer->AddText(c.text + count, 56, false, false);
      gauges_[n]->SetShow(true);
      gauges_[n]->SetValues(value, c.target);
      viewer->strike = value == c.target;
      // Three colours tell a reached target, a begun one and one still at 0 apart.
      viewer->colour = viewer->strike ? 0xC9977D : value != 0 ? 0x4189E6 : 0x995736;
    } else {
      viewer->AddText(c.text, 56, false, false);
      if (row_->displayType == 0) {
        // With display type 0 the value is a plain yes or no: 1 or more means fulfilled, and there
        // is no gauge.
        viewer->strike = value >= 1;
        viewer->colour = viewer->strike ? 0xC9977D : 0x995736;
      }
    }
    viewer->Move(28, ConditionY(n) );
    viewer->Invalidate();
  }
  Invalidate();
}

intptr_t UIAchViewWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kRewardButtonId) {
    // A command from a disabled button is used up here without sending anything.
    if (reward_ && reward_->IsDisabled()) return 0;
    const requests::Packet packet = requests::RequestAchievementReward(id_);
    // Only the request goes out. The pane keeps its state, and the button changes when a later
    // Refresh reads rewardReceived as set.
    if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
    return 0;
  }
  if (message == WindowMsg::AchievementLink && a1 != -1) {
    // The link goes from the text viewer through this pane to the window, which finds the right
    // tab and comes back with SetAchievement. Under another kind of parent the cast yields null
    // and nothing happens.
    if (auto* window = dynamic_cast<UIAchievementWnd*>(parent_)) window->ShowAchievement(int32_t(a1));
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UIAchViewWnd::OnDraw() {
  // Without the pane's art the pieces get a plain look; with it, a picture
  // that does not load is not drawn.
  const bool plain = !DrawArt(*this, 0, 0, "bg_detail.bmp", false, width_, height_, 0xF7EFE7);
  // The background is already drawn at this point, so an empty pane still looks like a pane.
  if (!row_ || id_ == -1) return;
  const state::ACHIEVEMENT_PROGRESS p = StateOf(data_, id_);
  if (p.completed == 1) DrawArt(*this, 264, 3, "detail_stamp.bmp", true);
  DrawText(15, 14, row_->name, 0, 0, 12, kBrown, true, false);
  const int shown = std::min<int>(int(row_->conditions.size()), kShownConditions);
  for (int n = 0; n < shown; ++n) {
    // The bullet lies 6 pixels below ConditionY in both layouts: 111 against 105 and 103 against
    // 97. The three formulas have to be changed together.
    if (!DrawArt(*this, 20, row_->displayType == 1 ? 111 + 36 * n : 103 + 19 * n, "detail_bullet.bmp", true) && plain)
      Fill(*this, 21, ConditionY(n) + 5, 4, 4, conditions_[n] ? conditions_[n]->colour : 0x995736);
  }
  DrawRewards(plain);
  if (plain && reward_ && reward_->IsShown() && reward_->bitmapWidth == 0) {
    const bool off = reward_->IsDisabled();
    // Without art the button has no picture, so the pane draws its face. The rectangle must match
    // the place and size set in OnCreate, or the visible area and the click area drift apart.
    Fill(*this, 90, 372, 147, 27, off ? 0xBDBDBD : 0x4A9CD6);
    DrawTextCentered(90, 379, MsgText(2647), 147, 0, 12, off ? 0x7B7B7B : 0xFFFFFF, true);
  }
}

// Centres the row as if the pictures had gaps of 8 pixels, then sets them 70 apart whatever their
// width. For a pane of 328 and two widths of 62 the start is (328 - 16 - 124 + 8) / 2 = 98, so the
// places are 98 and 168. An empty list gives no places.
std::vector<int> RewardPictureXs(int paneWidth, const std::vector<int>& widths) {
  const int d = int(widths.size());
  int w = 0;
  for (int width : widths) w += width;
  int x = (paneWidth - 8 * d - w + 8) / 2;
  std::vector<int> xs;
  for (int i = 0; i < d; ++i, x += 70) xs.push_back(x);
  return xs;
}

void UIAchViewWnd::DrawRewards(bool plain) {
  // Title, buff and item, in this order, each only when the achievement
  // grants it. A picture that does not load is not drawn and takes no room;
  // in the plain look (no art installed) the reward's name stands in its
  // place.
  struct Picture {
    std::string label, tip;
    int32_t item;
    const CBitmapRes* bitmap;
    int width;
  };
  std::vector<Picture> pictures;
  const auto add = [&](const std::string& art, const std::string& label, const std::string& tip, int32_t item) {
    const CBitmapRes* bitmap = ui_art::Bitmap(*this, Art(art));
    // The width decides both the centring and the mouse area: that of the picture, else that of
    // the written name in the plain look, else 0.
    const int width = bitmap ? int(bitmap->GetWidth()) : plain ? GetTextWidth(label, 0, 0, 12, true, false) : 0;
    pictures.push_back({label, tip, item, bitmap, width});
  };
  if (row_->titleReward > 0) {
    const std::string title = data_.TitleText(row_->titleReward);
    add("reward_title.bmp", "[" + title + "]", title, 0);
  }
  if (row_->buffReward > 0)
    add("reward_buff.bmp", "buff " + std::to_string(row_->buffReward), data_.BuffText(row_->buffReward), 0);
  // The item gets no tip. Its description opens with the right mouse button instead.
  if (row_->itemReward > 0)
    add("reward_item.bmp", "item " + std::to_string(row_->itemReward), std::string(), row_->itemReward);
  std::vector<int> widths;
  for (const Picture& p : pictures) widths.push_back(p.width);
  const std::vector<int> xs = RewardPictureXs(width_, widths);
  // The mouse areas are rebuilt with each draw, so they match what is on the screen. Without this
  // clear each redraw would add the same areas once more.
  rewardPictures_.clear();
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    const int height = p.bitmap ? int(p.bitmap->GetHeight()) : 0;
    // A null bitmap is caught before the draw call; a failed draw takes the same way.
    if (!p.bitmap || !DrawBitmap(xs[i], kRewardTop, p.bitmap, true)) {
      if (plain) DrawText(xs[i], kRewardTop + 16, p.label, 0, 0, 12, kBrown, true, false);
      // The name in the picture's place answers the mouse where it is written.
      rewardPictures_.push_back({xs[i], kRewardTop + 16, p.width, 14, p.tip, p.item, xs[i] + 20, kRewardTop + 15});
    } else {
      rewardPictures_.push_back({xs[i], kRewardTop, p.width, height, p.tip, p.item, xs[i] + 20, kRewardTop + 15});
    }
    // Only the item has an icon of its own on top of the picture. It uses the offset of 20 and 15
    // that was stored above for the right click.
    if (p.item <= 0) continue;
    const ui::WindowContext* context = Context();
    if (!context) continue;
    ITEM_INSTANCE item;
    // The path is looked up by the id as text, so a temporary instance is filled to get it.
    item.SetItemId(p.item);
    std::string path;
    context->state.GetItemBmpPath(item.itemIdText, path, true);
    DrawBitmap(xs[i] + 20, kRewardTop + 15, ui_art::Bitmap(*this, path, false), true);
  }
}

void UIAchViewWnd::OnRBtnDown(int x, int y) {
  // Only the item reward's icon, its bounds included.
  for (const RewardPicture& p : rewardPictures_) {
    // Both ends count: an icon at x 120 answers from 120 to 144. Pictures without an item are
    // passed over.
    if (p.item <= 0 || x < p.iconX || x > p.iconX + 24 || y < p.iconY || y > p.iconY + 24) continue;
    ITEM_INSTANCE item;
    item.SetItemId(p.item);
    // Set before the description is opened, so that the item is passed on as identified.
    item.identified = 1;
    ShowItemDescription(*this, item);
    return;
  }
  UIWindow::OnRBtnDown(x, y);
}

void UIAchViewWnd::OnMouseHover(int x, int y) {
  UIWindow::OnMouseHover(x, y);
  const ui::WindowContext* context = Context();
  if (!context || id_ == -1 || !row_) return;
  // The pictures stand 70 apart whatever their widths: where two overlap, the
  // one drawn later lies on top.
  for (auto it = rewardPictures_.rbegin(); it != rewardPictures_.rend(); ++it) {
    const RewardPicture& p = *it;
    if (x < p.x || x >= p.x + p.width || y < p.y || y >= p.y + p.height) continue;
    // The topmost picture under the mouse decides. Returning here, not going on, keeps the tip of
    // a covered picture from appearing.
    if (p.tip.empty()) return;  // the item's picture tells nothing
    int ax = 0, ay = 0;
    GetAbsolutePos(&ax, &ay);
    context->mode.ShowBalloonText(p.tip, ax + p.x, ay + p.y - 20, -1, false, false);
    return;
  }
}

// --- the window ---

void UIAchievementWnd::OnCreate(int, int) {
  MakeCloseButton(nullptr);
  // The upper pane's gauges (the pane lies at (0, 17)).
  grade_ = MakeGauge(*this, 47, 17 + 24, 84, 10, false);
  // The label precedes the numbers in the balloon that the gauge shows under the mouse.
  grade_->label = MsgText(kMsgGrade);
  tabGauge_ = MakeGauge(*this, 613, 17 + 29, 124, 8, false);
  // The filter's radio buttons in the upper pane; their value is the filter.
  for (int i = 0; i < 2; ++i) {
    UIRadioBtn* button = NewChild<UIRadioBtn>();
    button->Create(12, 12);
    button->Move(150, 17 + 10 + 15 * i);
    button->value = i;
    AddChild(button);
    filterButtons_[i] = button;
  }
  // The tab tree's bar (the tree lies at (0, 63)).
  tabBar_ = NewChild<UIAchScrollBar>();
  tabBar_->CreateEx(13, 63, kVisibleSubRows * kSubRowHeight, 1, 11, 11);
  AddChild(tabBar_);
  list_ = NewChild<UIAchListWnd>(data_);
  // The panes lie side by side: the list starts at 102 and ends at 422, where the detail pane
  // begins, which in turn ends at 750.
  list_->Create(320, 405);
  list_->Move(102, 63);
  AddChild(list_);
  view_ = NewChild<UIAchViewWnd>(data_);
  view_->Create(328, 405);
  view_->Move(422, 63);
  AddChild(view_);
  // The overview pane (at (102, 63)): its gauges and the two recent
  // achievements' buttons.
  summary_[0] = MakeGauge(*this, 102 + 43, 63 + 49, 558, 10, true);
  // Gauges 1 to 6 belong to the tabs of the same number, in two columns and three rows. Gauge 4
  // falls into the right column of the second row, at x 449 and y 236.
  for (int i = 1; i < 7; ++i)
    summary_[i] = MakeGauge(*this, 102 + 43 + ((i - 1) % 2) * 304, 63 + 123 + ((i - 1) / 2) * 50, 254, 10, true);
  for (int n = 0; n < 2; ++n) {
    recent_[n] = NewChild<UITextButton>();
    recent_[n]->SetText("", 0x997836, 0, 12, true, false);
    recent_[n]->overColour = 0x635AA5;
    recent_[n]->SetId(-1);
    recent_[n]->Move(102 + (n == 0 ? 62 : 378), 63 + 325);
    AddChild(recent_[n]);
  }
  // Runs last because it shows, hides and fills the children made above; one that did not exist
  // yet would be skipped by its null checks.
  SelectTab(tab_, subTab_);
}

std::string UIAchievementWnd::TabLabel(int32_t tab, int32_t subTab) const {
  for (const TabLabelRow& row : kTabLabels)
    if (row.tab == tab && row.subTab == subTab) return MsgText(row.message);
  // A pair that is not in the table has an empty label.
  return {};
}

int UIAchievementWnd::SubTabCount(int32_t tab) const {
  int n = 0;
  for (const TabLabelRow& row : kTabLabels) n += row.tab == tab && row.subTab >= 0 ? 1 : 0;
  return n;
}

// The inverse of DrawTabs: turns a window position into a header (subTab -1) or a sub-tab. The
// outputs are written only on success.
bool UIAchievementWnd::HitTab(int x, int y, int32_t& tab, int32_t& subTab) const {
  y -= 63;
  if (x < 0 || x > kTabWidth || y < 0) return false;
  const int e = (tab_ + 1) * kHeaderHeight;
  const int f = std::min(kVisibleSubRows, SubTabCount(tab_)) * kSubRowHeight;
  // The sub-rows lie directly under the selected header. The scroll offset is added because the
  // first visible row need not be sub-tab 0.
  if (y >= e && y < e + f) {
    tab = tab_;
    subTab = (y - e) / kSubRowHeight + subFirst_;
    return true;
  }
  // Taking out the height of the sub-rows leaves an even stack of headers. If headers were 40 high
  // and sub-rows 20, with tab 1 open and its three rows showing, y 145 would become 85 and hit
  // header 2.
  if (y >= e + f) y -= f;
  const int header = y / kHeaderHeight;
  if (header >= kTabCount) return false;
  tab = header;
  subTab = -1;
  return true;
}

void UIAchievementWnd::SetFilter(int filter) {
  filter_ = filter;
  // Selecting the same tab again refills the list under the new filter.
  SelectTab(tab_, subTab_);
}

void UIAchievementWnd::ShowFilter() {
  for (int i = 0; i < 2; ++i) {
    if (!filterButtons_[i]) continue;
    filterButtons_[i]->SetShow(tab_ != 0);
    // The buttons are set from filter_ each time, so they are right even when the filter was not
    // changed by a click.
    filterButtons_[i]->SendMsg(this, WindowMsg::Select, filter_ == i ? 1 : 0);
  }
}

void UIAchievementWnd::SelectTab(int32_t tab, int32_t subTab) {
  // Stored before anything else, because the helpers called below read the selection from these
  // members.
  tab_ = tab;
  subTab_ = subTab;
  const bool overview = tab == 0;
  if (list_) list_->SetShow(!overview);
  if (view_) view_->SetShow(!overview);
  for (UICustomGageBar* gauge : summary_)
    if (gauge) gauge->SetShow(overview);
  for (UITextButton* button : recent_) {
    if (!button) continue;
    button->SetShow(overview);
    button->OnMouseMove(-1, -1);  // forgets the hover
  }
  if (tabGauge_) tabGauge_->SetShow(!overview);
  ShowFilter();
  // The bar follows the selected tab, wherever the selection came from.
  UpdateTabScroll();
  Invalidate();
  // The map is refilled in place while the detail pane still holds a pointer into it. SetItems
  // selects the first row, which replaces that pointer before the Refresh below reads through it.
  if (data_.TabAchievements(items_, tab, subTab) && list_) list_->SetItems(&items_, filter_);
  Refresh();
}

void UIAchievementWnd::UpdateTabScroll() {
  const int n = SubTabCount(tab_);
  const int excess = n - kVisibleSubRows;
  if (excess <= 0) {
    subFirst_ = 0;
    if (tabBar_) tabBar_->SetRange(0, kVisibleSubRows, n);
  } else {
    if (tabBar_) tabBar_->SetRange(excess, kVisibleSubRows, n);
    subFirst_ = std::clamp(subFirst_, 0, excess);
  }
  if (!tabBar_) return;
  tabBar_->SetPos(subFirst_);
  // The bar begins under the selected header, beside the sub-rows, and so changes its place with
  // the tab.
  tabBar_->Move(0, 63 + (tab_ + 1) * kHeaderHeight);
  tabBar_->Invalidate();
}

int UIAchievementWnd::ScrollSubRows(int rows) {
  const int old = subFirst_;
  subFirst_ = std::clamp(subFirst_ + rows, 0, std::max(0, SubTabCount(tab_) - kVisibleSubRows));
  if (tabBar_) {
    tabBar_->SetPos(subFirst_);
    tabBar_->Invalidate();
  }
  Invalidate();
  // HandleMsg passes this on to the bar as the number of rows really moved.
  return subFirst_ - old;
}

void UIAchievementWnd::ShowAchievement(int32_t id) {
  int32_t tab = 0, subTab = -1;
  // An achievement that belongs to no tab leaves the window as it is.
  if (!data_.FindTab(id, tab, subTab)) return;
  // The tab has to be selected first: only then does the list hold the ids in which ShowId
  // searches.
  SelectTab(tab, subTab);
  if (list_) list_->ShowId(id);
}

void UIAchievementWnd::RefreshRecent() {
  recentRows_.clear();
  int32_t second = 0, latest = 0;
  // Without a record both ids stay 0 and are looked up like any other id.
  if (const state::AchievementsRecord* r = data_.Progress()) r->GetLatestAchievements(second, latest);
  // The right button names the second latest, the left one the latest.
  const std::pair<int32_t, UITextButton*> entries[] = {{second, recent_[1]}, {latest, recent_[0]}};
  for (const auto& [id, button] : entries) {
    ACHIEVEMENT_INFO info;
    const bool found = data_.AchievementInfo(id, info);
    // The second latest is stored before the latest, an order on which DrawSummary relies.
    if (found) recentRows_.push_back({id, info});
    if (!button) continue;
    button->caption = button->shownText = found ? info.name : std::string();
    // The achievement id serves as the button's id and comes back as a1 when the name is clicked.
    button->SetId(id);
    // The button is fitted to its text so that only the name itself answers the mouse.
    button->Resize(button->TextWidth() + 2, button->fontSize + 2);
    button->Invalidate();
  }
}

// Reads progress and counts again without touching the order of the list; that changes only when a
// tab is selected.
void UIAchievementWnd::Refresh() {
  if (view_) view_->Refresh();
  RefreshRecent();
  for (int i = 0; i < 7; ++i)
    if (summary_[i]) summary_[i]->SetValues(data_.CountCompleted(i, -1), data_.CountAchievements(i, -1));
  if (tabGauge_) tabGauge_->SetValues(data_.CountCompleted(tab_, subTab_), data_.CountAchievements(tab_, subTab_));
  const state::AchievementsRecord* r = data_.Progress();
  // Without a record the gauge shows 0 of 100, an empty bar.
  if (grade_) grade_->SetValues(r ? r->gaugeValue : 0, r ? r->gaugeMax : 100);
  Invalidate();
}

intptr_t UIAchievementWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        // This asks the manager to delete the very window that is running, so no member is used
        // after it.
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
        return 0;
      }
      if (sender && (sender == filterButtons_[0] || sender == filterButtons_[1])) {
        // a2 carries the value of the pressed button, which OnCreate set to the filter number.
        SetFilter(int(a2));
        return 0;
      }
      break;
    case WindowMsg::TabChanged:
      // Two times -1 means the current tab, which is filled again with fresh progress.
      if (a1 == -1 && a2 == -1) SelectTab(tab_, subTab_);
      else SelectTab(int32_t(a1), int32_t(a2));
      return 0;
    case WindowMsg::Refresh:
      Refresh();
      return 0;
    case WindowMsg::ScrollBy:
      // Only the tab tree's bar is served here; the list pane handles the messages of its own bar.
      if (sender == tabBar_) return ScrollSubRows(int(a1));
      break;
    case WindowMsg::ScrollUp:
      if (sender == tabBar_) return ScrollSubRows(-2);
      break;
    case WindowMsg::ScrollDown:
      if (sender == tabBar_) return ScrollSubRows(2);
      break;
    case WindowMsg::LinkClicked:
      if ((sender == recent_[0] || sender == recent_[1]) && a1 != -1) {
        ShowAchievement(int32_t(a1));
        return 0;
      }
      break;
    case WindowMsg::ShowAchievement: {
      auto row = items_.find(int32_t(a1));
      // An id that is not in the map, -1 included, empties the detail pane. Otherwise the pane
      // gets the address of the map's own row, which stays valid until that row is removed.
      if (view_) view_->SetAchievement(row == items_.end() ? -1 : row->first, row == items_.end() ? nullptr : &row->second);
      return 0;
    }
    default:
      break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIAchievementWnd::OnLBtnDown(int x, int y) {
  int32_t tab = 0, subTab = -1;
  if (HitTab(x, y, tab, subTab)) {
    SelectTab(tab, subTab);
    // The capture marks the press as one on the tree. OnLBtnUp then swallows the matching release,
    // and the frame sees neither of the two.
    if (UIWindowMgr* manager = Manager()) manager->SetCapture(this);
    return;
  }
  UIFrameWnd::OnLBtnDown(x, y);
}

void UIAchievementWnd::OnLBtnUp(int x, int y) {
  if (UIWindowMgr* manager = Manager(); manager && manager->GetCapture() == this) {
    manager->ReleaseCapture();
    return;
  }
  UIFrameWnd::OnLBtnUp(x, y);
}

void UIAchievementWnd::OnMouseMove(int x, int y) {
  // Kept for OnWheel, which is told no position.
  mouseX_ = x, mouseY_ = y;
  int32_t tab = 0, subTab = 0;
  if (!HitTab(x, y, tab, subTab)) tab = 0, subTab = 0;
  // Redraws only when another row is under the mouse, not with every movement.
  if (tab != hoverTab_ || subTab != hoverSub_) {
    hoverTab_ = tab, hoverSub_ = subTab;
    Invalidate();
  }
  UIFrameWnd::OnMouseMove(x, y);
}

void UIAchievementWnd::OnWheel(int delta) {
  // Over the tab tree: its sub-tab rows, while they scroll.
  if (mouseX_ >= 0 && mouseX_ <= kTabWidth && mouseY_ >= 63 && SubTabCount(tab_) > kVisibleSubRows) {
    // One row a step here, against three in the list.
    ScrollSubRows(delta < 0 ? 1 : -1);
    return;
  }
  UIFrameWnd::OnWheel(delta);
}

void UIAchievementWnd::DrawUpper() {
  const int top = 17;
  DrawArt(*this, 0, top, "bg_upper.bmp", false, width_, 46, 0xE7D6C6);
  const state::AchievementsRecord* r = data_.Progress();
  char text[64];
  // Without a record the strip shows zeros instead of staying blank.
  std::snprintf(text, sizeof text, "%d/%d", r ? r->gaugeValue : 0, r ? r->gaugeMax : 0);
  DrawTextRightAligned(130, top + 13, text, 0, 0, 11, 0, false);
  std::snprintf(text, sizeof text, "%d", r ? r->points : 0);
  DrawTextCentered(353, top + 6, text, 46, 0, 12, 0x582708, true);
  std::snprintf(text, sizeof text, "%d", r ? r->level : 0);
  DrawTextCentered(16, top + 19, text, 15, 0, 12, 0x044C58, true);
  if (tab_ == 0) return;  // the overview: no filter, caption or tab count
  DrawText(169, top + 11, MsgText(kMsgAll), 0, 0, 12, 0, false, false);
  DrawText(169, top + 26, MsgText(kMsgNotDone), 0, 0, 12, 0, false, false);
  DrawArt(*this, 575, top + 3, "upper_trophy.bmp", true);
  DrawText(614, top + 15, TabLabel(tab_, subTab_), 0, 0, 11, 0x582708, false, false);
  const int32_t done = data_.CountCompleted(tab_, subTab_), all = data_.CountAchievements(tab_, subTab_);
  std::snprintf(text, sizeof text, "(%d/%d)", done, all);
  DrawTextRightAligned(737, top + 15, text, 0, 0, 11, 0x582708, false);
}

void UIAchievementWnd::DrawTabs() {
  const int top = 63;
  DrawArt(*this, 0, top, "bg_tab.bmp", false, kTabWidth, height_ - top, 0xEFE7DE);
  const int rows = std::min(kVisibleSubRows, SubTabCount(tab_));
  for (int k = 0; k < kTabCount; ++k) {
    // Headers after the selected one move down by the height of the visible sub-rows. HitTab
    // undoes the same shift, so both must use the same row count.
    const int y = top + kHeaderHeight * k + (k > tab_ ? rows * kSubRowHeight : 0);
    const bool selected = k == tab_;
    const char* art = selected ? "tab_press.bmp" : k == hoverTab_ ? "tab_over.bmp" : "tab_out.bmp";
    if (!DrawArt(*this, 0, y, art, false)) {
      Fill(*this, 0, y, kTabWidth, kHeaderHeight - 1, selected ? 0xD6C6B5 : 0xF7EFE7);
      Box(*this, 0, y, kTabWidth, kHeaderHeight, 0xC6B5A5);
    }
    DrawText(11, y + 13, TabLabel(k, -1), 0, 0, 12, selected ? 0x9C1810 : 0x9C6B5A, true, false);
    // Only the selected tab is unfolded.
    if (!selected) continue;
    for (int i = 0; i < rows; ++i) {
      // The row on the screen plus the scroll offset gives the sub-tab.
      const int sub = i + subFirst_;
      const int sy = top + (k + 1) * kHeaderHeight + i * kSubRowHeight;
      const bool chosen = sub == subTab_;
      // The hovered sub-tab row (row 0 when the mouse is off the tree).
      const char* subArt = chosen ? "tab_sub_press.bmp" : sub == hoverSub_ ? "tab_sub_over.bmp" : "tab_sub_out.bmp";
      if (!DrawArt(*this, 0, sy, subArt, false))
        Fill(*this, 0, sy, kTabWidth, kSubRowHeight - 1, chosen ? 0xE7D6C6 : 0xFFF7EF);
      if (chosen) DrawArt(*this, 12, sy + 7, "tab_subarrow.bmp", true);
      DrawText(26, sy + 6, TabLabel(k, sub), 0, 0, 12, 0x9B6A59, false, false);
    }
  }
}

void UIAchievementWnd::DrawSummary() {
  const int left = 102, top = 63;
  DrawArt(*this, left, top, "bg_summary.bmp", false, 648, 404, 0xF7EFE7);
  char text[32];
  DrawText(left + 82, top + 27, MsgText(kMsgOverview), 0, 0, 12, kBrown, true, false);
  const int32_t all = data_.CountAchievements(0, -1), done = data_.CountCompleted(0, -1);
  std::snprintf(text, sizeof text, "%d/%d", done, all);
  DrawTextRightAligned(left + 600, top + 28, text, 0, 0, 11, kDate, false);
  for (int i = 0; i < 6; ++i) {
    const int tab = i + 1;
    // The same two-column grid as the gauges of OnCreate, 16 pixels above them: tab 4 (i = 3) has
    // its label at y 220 and its gauge at 236.
    DrawText(left + 82 + (i % 2) * 302, top + 107 + (i / 2) * 50, TabLabel(tab, -1), 0, 0, 12, kBrown, true, false);
    const int32_t n = data_.CountAchievements(tab, -1), d = data_.CountCompleted(tab, -1);
    std::snprintf(text, sizeof text, "%d/%d", d, n);
    DrawTextRightAligned(left + 296 + (i % 2) * 304, top + 108 + (i / 2) * 50, text, 0, 0, 11, kDate, false);
  }
  DrawText(left + 9, top + 292, MsgText(kMsgRecent), 0, 0, 12, 0x9C6B5A, true, false);
  // The latest first (the list holds the second latest before it); the
  // names are the buttons'.
  int x = 260;
  // The first entry drawn stands at x 260 and the next at 576, set by the loop's step; there are
  // at most two. The offsets put each icon 44 pixels left of its name button, at 120 for the name
  // at 164.
  for (auto it = recentRows_.rbegin(); it != recentRows_.rend(); ++it, x = 576) {
    const auto& [id, info] = *it;
    const state::ACHIEVEMENT_PROGRESS p = StateOf(data_, id);
    DrawArt(*this, left + x - 242, top + 314, "icon_" + info.iconName + ".bmp", true);
    DrawArt(*this, left + x, top + 316, "badge_complete.bmp", true);
    std::snprintf(text, sizeof text, "%d", info.points);
    DrawText(left + x + 23, top + 325, text, 0, 0, 12, kBrown, true, false);
    DrawText(left + x - 241, top + 365, info.description, 0, 0, 12, 0xC9977D, false, false);
    if (data_.HasReward(id) && p.rewardReceived == 0)
      DrawArt(*this, left + x + 12, top + 360, "list_rewardbox_not_receive.bmp", true);
    DrawTextOutlined(left + x - 3, top + 366, Date(p), 0, kDate, kWhite, 0, 10, false, false);
  }
}

void UIAchievementWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  Fill(*this, 0, 0, width_, 17, 0x8C6B52);
  DrawText(8, 2, MsgText(kMsgTitle), 0, 0, 12, 0xFFFFFF, true, false);
  DrawUpper();
  DrawTabs();
  // On the other tabs the list and detail panes are children that draw themselves.
  if (tab_ == 0) DrawSummary();
}

// --- the tracking window ---

void UIAchTracingWnd::OnCreate(int, int) {
  for (int n = 0; n < 3; ++n) {
    names_[n] = NewChild<UITextButton>();
    names_[n]->SetText("", 0, 0, 12, true, false);
    // All names share one id and all arrows another. The id tells what was clicked, and linkValue
    // tells for which achievement.
    names_[n]->SetId(kNameId);
    AddChild(names_[n]);
    opens_[n] = NewChild<UITextButton>();
    opens_[n]->SetText("\xA2\xBA", 0, 0, 12, true, false);  // "▶"
    opens_[n]->SetId(kOpenId);
    AddChild(opens_[n]);
  }
}

void UIAchTracingWnd::OnDraw() {
  ClearDC(kColourKey);
  for (int n = 0; n < 3; ++n) {
    // The buttons are placed while drawing. All of them are switched off first and the needed ones
    // on again, so an achievement no longer tracked leaves no button behind.
    names_[n]->SetEnable(false);
    opens_[n]->SetEnable(false);
  }
  const state::AchievementsRecord* r = data_.Progress();
  if (!r) return;
  const auto& tracked = r->Tracked();
  int y = 10, pair = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (const state::TRACKED_ACHIEVEMENT& entry : tracked) {
      // The first pass takes the open achievements and the second the completed ones, so completed
      // ones come last. Three button pairs exist, and entries beyond them are not shown.
      if ((entry.completed == 1) != (pass == 1) || pair >= 3) continue;
      UITextButton* name = names_[pair];
      UITextButton* open = opens_[pair];
      ++pair;
      name->SetEnable(true);
      open->SetEnable(true);
      name->SetText(std::string(TrackedBullet(TextCodePage())) + " [" + entry.title + "]", 0, 0, 12, true, false);
      // Has to come before the count is drawn, whose place depends on the width of the button.
      name->FitToCaption();
      name->Move(10, y);
      name->linkValue = entry.id;
      open->Move(width_ - 20, y);
      open->linkValue = entry.id;
      // A folded entry shows only the number of its hidden lines, as in "(+2)", drawn twice for a
      // shadow.
      if (!entry.expanded) {
        const std::string count = "(+" + std::to_string(entry.lines.size()) + ")";
        DrawText(name->GetWidth() + 16, y + 1, count, 0, 0, 12, 0xFFFFFF, true, false);
        DrawText(name->GetWidth() + 15, y, count, 0, 0, 12, 0, true, false);
      }
      y += 15;
      if (entry.expanded) {
        for (const state::TrackedLine& line : entry.lines) {
          DrawText(21, y + 1, line.text, 0, 0, 12, 0, false, false);
          DrawText(20, y, line.text, 0, 0, 12, line.done ? 0x0DFF6F : 0xFFFFFF, false, false);
          y += 15;
        }
      }
      // A folded entry takes 15 + 5 = 20 pixels; unfolded with two lines it takes 15 + 30 + 5 =
      // 50.
      y += 5;
    }
  }
}

intptr_t UIAchTracingWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message == WindowMsg::Layout) {
    // a1 points to two numbers, x and y, that belong to the sender. The address is kept for
    // StoreLayout, so they have to live as long as this window may store its place.
    saved_ = reinterpret_cast<int32_t*>(a1);
    UIWindowMgr* manager = Manager();
    const int sw = manager ? manager->ScreenWidth() : 800, sh = manager ? manager->ScreenHeight() : 600;
    if (saved_) {
      // A place that was never set (0, 0) or lies too far out for the present screen is replaced:
      // at 800 x 600 the window goes to 450, 225. The correction is also written back to the
      // stored numbers.
      if (saved_[0] < 1 || saved_[0] > sw - 300 || saved_[1] < 1 || saved_[1] > sh - 150) {
        saved_[0] = sw - 350;
        saved_[1] = (sh - 150) / 2;
      }
      Move(saved_[0], saved_[1]);
    }
    Invalidate();
    return 0;
  }
  if (message == WindowMsg::LinkClicked) {
    if (a1 == kNameId) {
      // Folds or unfolds the lines; the Invalidate below makes OnDraw set the buttons anew.
      if (state::AchievementsRecord* r = data_.Progress()) r->ToggleExpanded(int32_t(a2));
    } else if (a1 == kOpenId) {
      // The achievement window is requested first, and only then told which achievement to show.
      if (UIWindowMgr* manager = Manager())
        if (auto* window = dynamic_cast<UIAchievementWnd*>(manager->MakeWindow(WindowId::Achievement)))
          window->ShowAchievement(int32_t(a2));
    }
    Invalidate();
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIAchTracingWnd::StoreLayout() {
  // Without a Layout message there is no place to store to.
  if (!saved_) return;
  saved_[0] = GetX();
  saved_[1] = GetY();
}

void RegisterAchievementWindows(WindowRegistry& registry, AchievementWindowData* data) {
  // The factories keep the bare pointer and dereference it when a window is made. data must
  // therefore not be null by then and must outlive the windows, which hold a reference to it.
  registry.RegisterClass("UIAchievementWnd", [data](int) -> UIWindow* { return new UIAchievementWnd(*data); });
  registry.RegisterClass("UIAchTracingWnd", [data](int) -> UIWindow* { return new UIAchTracingWnd(*data); });
}

/*
 * Builds, lays out and paints a player status panel whose look follows a saved option. OnCreate
 * makes the children of both looks at once; Layout sizes the panel, shows the set the current look
 * needs and then sends Refresh. RefreshTexts turns the client state into ready strings and
 * positions in texts_, which the draw methods and the EditionNumbers layer paint, so a changed
 * value reaches the text with the next Refresh. HandleMsg ties these together and passes commands
 * other than the toggle on to the menu bar window, which the classic look keeps right below the
 * panel.
 */
#include "ui/status/UIBasicInfoWnd.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "shell/Helpers.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/status/StatusTexts.h"

namespace {

const std::string kInfo = std::string(ui_art::kUiFolder) + "UIRenewal\\BasicInfo\\";
// Colours keep red in the low byte and blue in the high one, so 0x0000FF is red.
constexpr uint32_t kBlack = 0, kRed = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kNameOutline = 0x2B2B2B, kNumberOutline = 0x624B3F;
constexpr int kMenuBar = WindowId::MenuIcon;

// Truncates rather than rounds: a ratio of 0.999 gives 99, so 100 is not shown before the gauge is
// really full.
int64_t Percent(double ratio) { return static_cast<int64_t>(ratio * 100); }

}  // namespace

// The edition look's name line, decoration and numbers, over the job icon
// and the gauge (a child made after them, as the labels are); clicks go
// through to the panel.
class UIBasicInfoWnd::EditionNumbers : public UIWindow {
 public:
  // Holds a reference to the panel and reads its texts_ at each draw, so a refresh has to
  // invalidate this layer but copies nothing into it.
  explicit EditionNumbers(const UIBasicInfoWnd& owner) : owner_(owner) {}
  bool AcceptsMouse() override { return false; }
  void OnDraw() override {
    // Cleared before the look is tested, so in the classic look the layer holds nothing but the
    // key colour.
    ClearDC(ui_art::kKeyColour);
    const Texts& t = owner_.texts_;
    if (!owner_.EditionLook()) return;
    // Face 0, size 13, bold.
    DrawTextOutlined(47, 5, MakeShortDisplayText(190, t.editionName, 0, 13, true), -1, kWhite, kNameOutline, 0, 13,
                     true, false);
    DrawBitmap(88, 35, ui_art::Bitmap(*this, kInfo + "gze_hp_deco.bmp"), true);
    // Each entry is x, y and text, HP on row 25 and SP on row 42. The maximum starts at the fixed
    // x 135; the current value and the percentage use the right-aligned positions RefreshTexts
    // measured with this same face and size (0, 11), so a font change has to be made in both
    // places.
    for (auto [x, y, text] : {std::tuple{t.hpX, 25, t.hp}, std::tuple{135, 25, t.hpMax},
                              std::tuple{t.hpPercentX, 25, t.hpEditionPercent}, std::tuple{t.spX, 42, t.sp},
                              std::tuple{135, 42, t.spMax}, std::tuple{t.spPercentX, 42, t.spEditionPercent}})
      DrawTextOutlined(x, y, text, -1, kWhite, kNumberOutline, 0, 11, false, false);
  }

 private:
  const UIBasicInfoWnd& owner_;
};

bool UIBasicInfoWnd::EditionLook() const {
  // Without a window context the answer is false, so the classic look is the fallback.
  const ui::WindowContext* context = Context();
  return context && context->state.Options().saved.newUiDakk != 0;
}

void UIBasicInfoWnd::OnCreate(int width, int height) {
  (void)width, (void)height;
  // A status value, read when drawn.
  const auto value = [this](int32_t state::StatusRecord::*member) -> GaugeValueSource {
    // The member pointer is captured by copy because the gauge calls this long after OnCreate has
    // returned. Without a context the value reads as 0.
    return [this, member]() -> int64_t {
      const ui::WindowContext* context = Context();
      return context ? context->state.Status().*member : 0;
    };
  };
  const auto playerBar = [&](int y, int32_t state::StatusRecord::*current, int32_t state::StatusRecord::*maximum) {
    auto* bar = NewChild<UIBarGraphPlayer>();
    bar->Create(135, 9);
    bar->Move(35, y);
    bar->SetValueSources(value(current), value(maximum));
    AddChild(bar);
    return bar;
  };
  // The classic look's bars: HP and SP read the status when drawn, the
  // experience bars take their values at each refresh (no red look).
  hpBar_ = playerBar(53, &state::StatusRecord::hp, &state::StatusRecord::hpMax);
  spBar_ = playerBar(68, &state::StatusRecord::sp, &state::StatusRecord::spMax);
  const auto expBar = [&](int y) {
    auto* bar = NewChild<UIINT64BarGraph>();
    bar->Create(112, 6);
    bar->Move(85, y);
    bar->noWarning = 1;
    AddChild(bar);
    return bar;
  };
  baseExpBar_ = expBar(89);
  jobExpBar_ = expBar(101);
  // Placed at x 43 with width 194, the gauge ends at 237, the right edge of the edition panel. Its
  // SP bar at y 21 lands on panel row 42, the row the SP numbers are drawn on.
  gauge_ = NewChild<UIHpSpGage>();
  gauge_->Create(194, 36);
  gauge_->Move(43, 21);
  gauge_->SetBackgroundArt(kInfo + "gze_bg.bmp");
  gauge_->SetHpArt(kInfo + "gze_hp_normal.bmp", kInfo + "gze_hp_damage.bmp", kInfo + "gze_hp_damage_deco.bmp");
  gauge_->SetSpArt(kInfo + "gze_sp_normal.bmp", kInfo + "gze_sp_highlight.bmp");
  gauge_->hpX = 3, gauge_->hpY = 0, gauge_->spX = 3, gauge_->spY = 21;
  gauge_->hp = value(&state::StatusRecord::hp);
  gauge_->hpMax = value(&state::StatusRecord::hpMax);
  gauge_->sp = value(&state::StatusRecord::sp);
  gauge_->spMax = value(&state::StatusRecord::spMax);
  AddChild(gauge_);
  jobIcon_ = NewChild<UIJobIcon>();
  jobIcon_->Create(52, 52);
  jobIcon_->Move(0, 11);
  jobIcon_->dead = [this] { return data_.PlayerDead(); };
  // The icon goes by the character's own job, while the name below goes by GetDisplayJob, so the
  // two can come from different job ids.
  jobIcon_->job = [this]() -> int32_t {
    const ui::WindowContext* context = Context();
    return context ? context->state.Character().job : 0;
  };
  jobIcon_->jobName = [this]() -> std::string {
    const ui::WindowContext* context = Context();
    return context ? data_.JobName(context->state.GetDisplayJob()) : std::string();
  };
  AddChild(jobIcon_);
  numbers_ = NewChild<EditionNumbers>(*this);
  numbers_->Create(237, 63);
  AddChild(numbers_);
  mini_ = MakeMiniButton("Alt+V, Ctrl+V", 234);
  // Comes last because RefreshTexts takes ratios and number texts from the gauge and fills the
  // experience bars; with those pointers still null it would store zeros and skip the bars.
  SendMsg(this, WindowMsg::Refresh);
}

// Runs on the Resize message. The size is set first, since both the text positions and the menu
// bar's place are worked out from it.
void UIBasicInfoWnd::Layout() {
  const bool edition = EditionLook();
  if (edition) {
    Resize(237, 63);
    if (mini_) mini_->SetEnable(false);
  } else {
    if (mini_) mini_->SetEnable(true);
    Resize(220, full_ ? 134 : 55);
    const ui::WindowContext* context = Context();
    if (context) {
      const auto& s = context->state.Status();
      // A bar is dropped once its level reaches the maximum: at level 99 of 99 the test 99 > 99
      // fails and the bar is hidden. Without a context the earlier flags stay.
      texts_.baseBar = data_.MaxBaseLevel() > s.baseLevel;
      texts_.jobBar = s.jobLevel < data_.MaxJobLevel();
    }
  }
  const bool fullClassic = !edition && full_;
  // The casts give both pointers one common type, which the braced list needs.
  for (UIWindow* bar : {static_cast<UIWindow*>(hpBar_), static_cast<UIWindow*>(spBar_)})
    if (bar) bar->SetShow(fullClassic);
  if (baseExpBar_) baseExpBar_->SetShow(fullClassic && texts_.baseBar);
  if (jobExpBar_) jobExpBar_->SetShow(fullClassic && texts_.jobBar);
  if (gauge_) gauge_->SetShow(edition);
  if (jobIcon_) jobIcon_->SetShow(edition);
  if (numbers_) numbers_->SetShow(edition);
  // Has to follow Resize: RefreshTexts right-aligns the money and weight against width_.
  SendMsg(this, WindowMsg::Refresh);
  // On Refresh the menu bar lays itself out again, and in the classic look it reads this window's
  // position and height, so it is told after the new size is in place.
  if (UIWindowMgr* manager = Manager())
    if (UIWindow* bar = manager->GetWindow(kMenuBar)) bar->SendMsg(this, WindowMsg::Refresh);
}

void UIBasicInfoWnd::RefreshTexts() {
  const ui::WindowContext* context = Context();
  // With no context the last texts stay as they are.
  if (!context) return;
  const CClientState& state = context->state;
  const auto& s = state.Status();
  Texts& t = texts_;
  const std::string jobName = data_.JobName(state.GetDisplayJob());
  // Cuts the percentage down to one decimal instead of letting the format round it up: 12345 of
  // 100000 gives 123.45, cut to 123, shown as 12.3. A next-level value of 0 or less gives 0.0 and
  // avoids the division.
  const double expPct = s.baseExpNext > 0
                            ? static_cast<double>(static_cast<int64_t>(static_cast<double>(s.baseExp) /
                                                                       static_cast<double>(s.baseExpNext) * 1000)) * 0.1
                            : 0.0;
  char line[512];
  std::snprintf(line, sizeof line, "%s.%2d / %s / %s.%2d / %s. %.1f %%", MsgText(3070), s.baseLevel, jobName.c_str(),
                MsgText(3071), s.jobLevel, MsgText(3072), expPct);
  t.line1 = line;
  std::snprintf(line, sizeof line, "%s. %d / %d | %s. %d / %d", MsgText(3068), s.hp, s.hpMax, MsgText(3069), s.sp,
                s.spMax);
  t.line2 = line;
  for (UIWindow* bar : {static_cast<UIWindow*>(hpBar_), static_cast<UIWindow*>(spBar_)})
    if (bar) bar->Invalidate();
  if (baseExpBar_) {
    baseExpBar_->SetValue(s.baseExp, s.baseExpNext);
    baseExpBar_->Invalidate();
  }
  if (jobExpBar_) {
    jobExpBar_->SetValue(s.jobExp, s.jobExpNext);
    jobExpBar_->Invalidate();
  }
  t.name = state.GetCharName();
  t.jobName = jobName;
  t.baseLevel = std::to_string(s.baseLevel);
  t.jobLevel = std::to_string(s.jobLevel);
  // The percentages come from the gauge's own ratios, so text and gauge agree. They are needed in
  // the classic look too, where the gauge is hidden but still exists.
  const double hpRatio = gauge_ ? gauge_->HpRatio() : 0.0, spRatio = gauge_ ? gauge_->SpRatio() : 0.0;
  t.hpPercent = std::to_string(Percent(hpRatio)) + "%";
  t.spPercent = std::to_string(Percent(spRatio)) + "%";
  char money[64];
  t.money = "Reze: " + std::string(FormatInt64Comma(s.money, money, sizeof money));
  std::snprintf(line, sizeof line, "Weight: %3d / %3d", s.weight, s.weightMax);
  t.weight = line;
  // Right-aligned money, the weight 4 pixels to its left; when the two do not
  // fit the panel in the window font they take the smaller one.
  for (int size : {14, 12}) {
    // Stored so that DrawClassic paints with the size that was measured here. With a 220-wide
    // panel, money 60 wide and weight 90 wide, moneyX is 220 - 60 - 5 = 155 and weightX is 155 -
    // 90 - 4 = 61; 61 is at least 5, so size 14 stays.
    t.textSize = size;
    t.moneyX = width_ - GetTextWidth(t.money, -1, 1, size, false, false) - 5;
    t.weightX = t.moneyX - GetTextWidth(t.weight, -1, 1, size, false, false) - 4;
    if (t.weightX >= 5) break;
  }
  // If even size 12 is too wide, the weight still starts inside the left edge, at the price of
  // running into the money.
  t.weightX = std::max(5, t.weightX);
  // The product is taken in 64 bits so a large weight can't overflow, and a maximum of 0 is raised
  // to 1 to avoid dividing by zero. A weight of 1500 of 3000 gives 50, which turns red when the
  // threshold is 50 or lower.
  t.weightRed = int64_t{s.weight} * 100 / std::max(s.weightMax, 1) >= s.overweightThreshold;
  // Passes a view of t.name, so the name must have been stored above first.
  t.editionName = status_text::Fill(MsgText(3877), {int64_t{s.baseLevel}, std::string_view(t.name)});
  t.hp = gauge_ ? gauge_->HpText() : "0";
  t.hpMax = " / " + (gauge_ ? gauge_->MaxHpText() : std::string("0"));
  t.hpEditionPercent = t.hpPercent;
  t.sp = gauge_ ? gauge_->SpText() : "0";
  t.spMax = " / " + (gauge_ ? gauge_->MaxSpText() : std::string("0"));
  t.spEditionPercent = t.spPercent;
  // Right-aligns the current value to x 134, just before the maximum at 135: a text 20 wide starts
  // at 114. The percentages end at 230 in the same way.
  t.hpX = 134 - GetTextWidth(t.hp, -1, 0, 11, false, false);
  t.spX = 134 - GetTextWidth(t.sp, -1, 0, 11, false, false);
  t.hpPercentX = 230 - GetTextWidth(t.hpEditionPercent, -1, 0, 11, false, false);
  t.spPercentX = 230 - GetTextWidth(t.spEditionPercent, -1, 0, 11, false, false);
  if (gauge_) gauge_->Invalidate();
  if (jobIcon_) jobIcon_->Invalidate();
  if (numbers_) numbers_->Invalidate();
  Invalidate();
}

void UIBasicInfoWnd::DrawClassic() {
  const Texts& t = texts_;
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kInfo + (full_ ? "basic_bg.bmp" : "basic_bg_mini.bmp")), false);
  // The compact panel has no room for separate fields, so it paints the two lines joined in
  // RefreshTexts, each shortened to 210 pixels.
  if (!full_) {
    DrawText(17, 1, MakeShortDisplayText(184, t.name, 0, 12, false), -1, 0, 12, kBlack, false, false);
    DrawText(7, 20, MakeShortDisplayText(210, t.line1, 1, 14, false), -1, 1, 14, kBlack, false, false);
    DrawText(7, 36, MakeShortDisplayText(210, t.line2, 1, 14, false), -1, 1, 14, kBlack, false, false);
    return;
  }
  DrawTextShadowed(17, 2, MsgText(238), -1, kBlack, kWhite, 0, 12, false);
  DrawText(9, 21, MakeShortDisplayText(184, t.name, 0, 12, false), -1, 0, 12, kBlack, false, false);
  DrawText(9, 36, t.jobName, -1, 0, 12, kBlack, false, false);
  DrawText(173, 50, t.hpPercent, -1, 1, 14, kBlack, false, false);
  DrawText(173, 65, t.spPercent, -1, 1, 14, kBlack, false, false);
  DrawText(62, 84, t.baseLevel, -1, 1, 14, kBlack, false, false);
  DrawText(54, 96, t.jobLevel, -1, 1, 14, kBlack, false, false);
  DrawText(t.weightX, 115, t.weight, -1, 1, t.textSize, t.weightRed ? kRed : kBlack, false, false);
  DrawText(t.moneyX, 115, t.money, -1, 1, t.textSize, kBlack, false, false);
}

void UIBasicInfoWnd::DrawEdition() {
  // The name line is drawn by the numbers' layer, over the job icon.
  ClearDC(ui_art::kKeyColour);
}

void UIBasicInfoWnd::OnDraw() {
  if (EditionLook())
    DrawEdition();
  else
    DrawClassic();
}

// Puts the menu bar directly under the classic panel: with the panel at (100, 50) and 134 high,
// the bar goes to (100, 184). This must match the place UIMenuIconWnd::Layout picks, or the bar
// would jump at its next refresh. In the edition look the bar places itself from the screen size,
// so it is left alone.
void UIBasicInfoWnd::FollowMenuBar() {
  if (EditionLook()) return;
  if (UIWindowMgr* manager = Manager())
    if (UIWindow* bar = manager->GetWindow(kMenuBar)) bar->Move(x_, y_ + height_);
}

void UIBasicInfoWnd::OnMouseMove(int x, int y) {
  // The base class goes first, so that the bar is placed from the position it leaves behind.
  UIFrameWnd::OnMouseMove(x, y);
  FollowMenuBar();
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
  UIFrameWnd::OnMouseHover(x, y);
  // The weight label: 120 x 15 where the refresh put it, on line 114.
  if (EditionLook() || !full_) return;
  // The far edges are excluded: with weightX at 61 the label covers x 61 to 180 and y 114 to 128,
  // and the tip appears at y 96.
  if (x >= texts_.weightX && x < texts_.weightX + 120 && y >= kWeightLineY && y < kWeightLineY + 15)
    ui_art::ShowTip(*this, WeightTipText(*this), texts_.weightX, kWeightLineY - 18);
}

void UIBasicInfoWnd::OnLBtnDblClk(int x, int y) {
  (void)x;
  // The top 17 rows act as the title strip. The toggle goes through HandleMsg, so it stores the
  // state and lays out again as any other toggle command does.
  if (!EditionLook() && y < 17) SendMsg(this, WindowMsg::Command, kToggle);
}

void UIBasicInfoWnd::StoreLayout() {
  // No record has been handed over yet, so there is nowhere to store the layout.
  if (!record_) return;
  record_->Set("X", x_);
  record_->Set("Y", y_);
  record_->Set("W", width_);
  record_->Set("H", height_);
  record_->Set("ISFULL", full_);
  // ISSHOW keeps whether the menu bar is open, not whether this window is shown; the Layout
  // message reads it back the same way.
  record_->Set("ISSHOW", data_.MenuBarOpen() ? 1 : 0);
}

intptr_t UIBasicInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::Layout:
      // The pointer is kept for StoreLayout and the toggle, so the record has to stay valid until
      // another Layout message replaces it. Null is accepted and turns storing off.
      record_ = reinterpret_cast<LayoutRecord*>(a1);
      if (record_) {
        record_->Validate();
        // Takes over the fold state and position but doesn't resize; the size follows from full_
        // when a Resize message runs Layout.
        full_ = record_->Get("ISFULL") != 0 ? 1 : 0;
        Move(record_->Get("X"), record_->Get("Y"));
        data_.SetMenuBarOpen(record_->Get("ISSHOW") != 0);
      }
      return 0;
    case WindowMsg::Resize:
      Layout();
      break;
    case WindowMsg::Refresh:
      RefreshTexts();
      break;
    case WindowMsg::Command:
      if (a1 == kToggle) {
        // The new state goes to the record at once, then Resize gives the panel its new height
        // before the manager takes the snap information, which would otherwise be asked for at the
        // old size.
        full_ = full_ ? 0 : 1;
        if (record_) record_->Set("ISFULL", full_);
        SendMsg(this, WindowMsg::Resize);
        if (UIWindowMgr* manager = Manager()) {
          manager->GetWindowSnapInfo(this);
          manager->BringToTop(this);
        }
      } else if (UIWindowMgr* manager = Manager()) {
        // Other commands belong to the menu bar, which treats an id it has no special case for as
        // that of one of its icons. Without an open bar nothing is forwarded.
        if (UIWindow* bar = manager->GetWindow(kMenuBar)) bar->SendMsg(this, WindowMsg::Command, a1, a2, a3, a4);
      }
      break;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

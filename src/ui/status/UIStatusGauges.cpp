/*
 * Draws the HP and SP gauges, the experience bar, the job icon and the weight tip. The HP/SP gauge
 * reads its values through callbacks at each draw: Plan turns them into a list of pictures with
 * places and sizes, and OnDraw stretches each picture to fit. The experience bar instead reads the
 * client state through its window context, and a Refresh message renews its level labels. Values
 * are not stored here, so a change shows once the window is invalidated.
 */
#include "ui/status/UIStatusGauges.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/status/StatusTexts.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
const std::string kGage = kUi + "UIRenewal\\PlayerGage\\";
const std::string kExp = kUi + "UIRenewal\\ExpBar\\";
const std::string kJob = kUi + "UIRenewal\\JobIcon\\big\\";

// Returns false and leaves the sizes untouched when the picture or its pixels are missing, so
// callers may use them only after a true result.
bool ArtSize(const UIWindow& window, const std::string& name, int* width, int* height) {
  const CBitmapRes* bitmap = ui_art::Bitmap(window, name);
  if (!bitmap || !bitmap->GetPixels()) return false;
  *width = bitmap->GetWidth(), *height = bitmap->GetHeight();
  return true;
}

// The exact product's integer part (ratio at most 1, widths small).
int Part(int width, double ratio) { return static_cast<int>(width * ratio); }

// A level label of the experience bar: its outline (left, right and below
// the glyphs) and a glyph reaching left of its pen position ("J") stay
// inside the label, the text kInset pixels in from its left edge.
class UIExpLevelLabel : public UIStaticText {
 public:
  // The left outline is drawn one pixel before the text, at 1, which leaves one more pixel for a
  // glyph that reaches further left.
  static constexpr int kInset = 2;
  void OnDraw() override {
    ClearDC(background);
    // The outline passes come first so that the text covers them where they overlap.
    if (outline) {
      DrawText(kInset - 1, 0, text_, 0, fontFace, fontSize, outlineColour, false, false);
      DrawText(kInset + 1, 0, text_, 0, fontFace, fontSize, outlineColour, false, false);
      DrawText(kInset, 1, text_, 0, fontFace, fontSize, outlineColour, false, false);
    }
    DrawText(kInset, 0, text_, 0, fontFace, fontSize, TextColour(), bold, italic);
  }
};

constexpr int kLevelTop = 3, kLevelSize = 11;

}  // namespace

// --- the HP/SP bar pair ---

double UIHpSpGage::Ratio(const StatusValueSource& value, const StatusValueSource& max) {
  // A missing source or a maximum of 0 or less counts as an empty bar, which also avoids a
  // division by zero. Values over the maximum are held at 1.0, so 150 of 100 draws a full bar.
  if (!value || !max) return 0.0;
  const int64_t m = max();
  if (m <= 0) return 0.0;
  return std::clamp(static_cast<double>(value()) / static_cast<double>(m), 0.0, 1.0);
}

// Works out the pictures in paint order, back to front, without drawing. Sizes come through the
// callback, and a picture it knows no size for is left out. Nothing at all is planned until the
// four sources are set.
std::vector<GaugeDraw> UIHpSpGage::Plan(const std::function<bool(const std::string&, int*, int*)>& size) const {
  std::vector<GaugeDraw> draws;
  if (!hp || !hpMax || !sp || !spMax) return draws;
  int w = 0, h = 0;
  if (size(background_, &w, &h)) draws.push_back({background_, 0, 0, w, h});
  const double hpRatio = HpRatio();
  int lowW = 0, lowH = 0;
  // The low picture is looked up first for either state, so without it the normal HP bar is not
  // planned either.
  if (size(hpLow_, &lowW, &lowH)) {
    // Exactly a quarter still counts as low.
    if (hpRatio <= 0.25) {
      const int bar = Part(lowW, hpRatio);
      if (bar > 0) draws.push_back({hpLow_, hpX, hpY, bar, lowH});
      int capW = 0, capH = 0;
      // Above 4 percent a bar is at least as wide as its cap when both pictures have the same
      // width, so the cap does not start left of the bar.
      if (hpRatio > 0.04 && size(hpCap_, &capW, &capH)) {
        const int cap = Part(capW, 0.04);
        // The cap covers the bar's right end. With both pictures 60 wide and a ratio of 0.25, the
        // bar is 15 and the cap 2 wide, starting at hpX - 2 + 15 = hpX + 13.
        draws.push_back({hpCap_, hpX - cap + bar, hpY, cap, capH});
      }
    } else if (size(hpNormal_, &w, &h)) {
      draws.push_back({hpNormal_, hpX, hpY, Part(w, hpRatio), h});
    }
  }
  const double spRatio = SpRatio();
  int spW = 0, spH = 0;
  // Returns what is planned so far, so missing SP art does not hide the HP bar.
  if (!size(spNormal_, &spW, &spH)) return draws;
  const int bar = Part(spW, spRatio);
  // Without SP this entry is 0 wide; OnDraw passes over it.
  draws.push_back({spNormal_, spX, spY, bar, spH});
  int capW = 0, capH = 0;
  if (spRatio > 0.04 && size(spCap_, &capW, &capH)) {
    const int cap = Part(capW, 0.04);
    draws.push_back({spCap_, spX - cap + bar, spY, cap, capH});
  }
  return draws;
}

void UIHpSpGage::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const auto size = [this](const std::string& name, int* w, int* h) { return ArtSize(*this, name, w, h); };
  for (const GaugeDraw& d : Plan(size)) {
    const CBitmapRes* bitmap = ui_art::Bitmap(*this, d.art);
    if (!bitmap || d.width <= 0) continue;
    // The whole picture is squeezed into the planned width rather than cut off at it.
    DrawBitmapStretched(d.x, d.y, d.width, d.height, bitmap->GetWidth(), bitmap->GetHeight(), bitmap->GetPixels(),
                        true);
  }
}

// --- the gauge under the player ---

void UIPlayerHpSpGage::OnCreate(int width, int height) {
  gauge_ = NewChild<UIHpSpGage>();
  gauge_->Create(width, height);
  gauge_->Move(0, 7);
  gauge_->SetBackgroundArt(kGage + "gze_bg_char.bmp");
  gauge_->SetHpArt(kGage + "gze_hp_normal_char.bmp", kGage + "gze_hp_damage_char.bmp",
                   kGage + "gze_hp_damage_deco_char.bmp");
  gauge_->SetSpArt(kGage + "gze_sp_normal_char.bmp", kGage + "gze_sp_highlight_char.bmp");
  gauge_->hpX = 1, gauge_->hpY = 1, gauge_->spX = 1, gauge_->spY = 10;
  AddChild(gauge_);
}

void UIPlayerHpSpGage::OnDraw() { ClearDC(ui_art::kKeyColour); }

intptr_t UIPlayerHpSpGage::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  // The child gauge is invalidated as well, because the values are read in its OnDraw, not in this
  // window's.
  if (message == WindowMsg::Refresh) {
    if (gauge_) gauge_->Invalidate();
    Invalidate();
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// Has an effect only once OnCreate has made the gauge; sources given earlier are dropped, not
// remembered.
void UIPlayerHpSpGage::SetHpSource(StatusValueSource value, StatusValueSource max) {
  if (!gauge_) return;
  gauge_->hp = std::move(value), gauge_->hpMax = std::move(max);
  gauge_->Invalidate();
}

void UIPlayerHpSpGage::SetSpSource(StatusValueSource value, StatusValueSource max) {
  if (!gauge_) return;
  gauge_->sp = std::move(value), gauge_->spMax = std::move(max);
  gauge_->Invalidate();
}

// --- the experience bar ---

void UIExpBar::OnCreate(int width, int height) {
  (void)height;
  // The texts start where they always have (70 left of the middle, 10
  // right of it); the labels reach kInset further left for the outline.
  constexpr int inset = UIExpLevelLabel::kInset;
  baseLevel_ = NewChild<UIExpLevelLabel>();
  baseLevel_->Create(70 + inset, 12);
  // In a bar 400 wide the label starts at 200 - 70 - 2 = 128 and its text at 130. The job label
  // starts at 208 with its text at 210.
  baseLevel_->Move(width / 2 - 70 - inset, kLevelTop);
  baseLevel_->SetFont(0, kLevelSize, false, false);
  baseLevel_->SetTextColor(255, 255, 255);
  baseLevel_->outlineColour = 0x3C1910;
  AddChild(baseLevel_);
  jobLevel_ = NewChild<UIExpLevelLabel>();
  jobLevel_->Create(60 + inset, 12);
  jobLevel_->Move(width / 2 + 10 - inset, kLevelTop);
  jobLevel_->SetFont(0, kLevelSize, false, false);
  jobLevel_->SetTextColor(0, 240, 255);
  jobLevel_->outlineColour = 0x3C1910;
  AddChild(jobLevel_);
  // Other windows snap to the bar's edges.
  if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
  // Comes after both labels are made, since the refresh fills in their texts only when both exist.
  SendMsg(this, WindowMsg::Refresh);
}

// The maximum level shows a full bar whatever the points are, but the test for baseExpNext comes
// first: with 0 or less there, the result is 0 even at that level.
double UIExpBar::BaseExpRatio() const {
  const ui::WindowContext* context = Context();
  if (!context) return 0.0;
  const auto& s = context->state.Status();
  if (s.baseExpNext <= 0) return 0.0;
  if (s.baseLevel == data_.MaxBaseLevel()) return 1.0;
  return std::clamp(static_cast<double>(s.baseExp) / static_cast<double>(s.baseExpNext), 0.0, 1.0);
}

double UIExpBar::JobExpRatio() const {
  const ui::WindowContext* context = Context();
  if (!context) return 0.0;
  const auto& s = context->state.Status();
  if (s.jobExpNext <= 0) return 0.0;
  if (s.jobLevel == data_.MaxJobLevel()) return 1.0;
  return std::clamp(static_cast<double>(s.jobExp) / static_cast<double>(s.jobExpNext), 0.0, 1.0);
}

void UIExpBar::FitLevelLabel(UIStaticText& label) {
  // As high as the text's line and its outline's row below it, and moved up
  // from its place as far as the bar needs to show that line whole.
  const int h = std::max(12, GetTextHeight(label.Text(), 0, 0, kLevelSize, false, false) + 1);
  label.Resize(label.GetWidth(), h);
  // The height is counted from the fixed top, not from the label's present place, so repeated
  // refreshes do not creep upwards. In a bar 16 high with a text line of 14, the label is 15 high
  // and moves from 3 to 1.
  label.Move(label.GetX(), std::clamp(height_ - h, 0, kLevelTop));
}

std::string UIExpBar::PercentText(double ratio) { return status_text::Tenths(ratio) + "%"; }

void UIExpBar::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kExp + "bg_exp_base.tga"), true);
  DrawBitmap(width_ / 2, 0, ui_art::Bitmap(*this, kExp + "bg_exp_job.tga"), true);
  if (const CBitmapRes* base = ui_art::Bitmap(*this, kExp + "gze_exp_base.bmp")) {
    const int w = base->GetWidth();
    const int f = Part(w, BaseExpRatio());
    // The base part grows leftwards from the picture's right edge: with 200 pixels and a ratio of
    // 0.25, columns 150 to 199 are shown.
    if (f != 0) DrawBitmapPart(w - f, 8, base, true, false, w - f, 0, f, base->GetHeight());
  }
  if (const CBitmapRes* job = ui_art::Bitmap(*this, kExp + "gze_exp_job.bmp")) {
    const int f = Part(job->GetWidth(), JobExpRatio());
    // The job part grows the other way, rightwards from the picture's left edge, with the picture
    // set against the bar's right end.
    if (f != 0) DrawBitmapPart(width_ - job->GetWidth(), 8, job, true, false, 0, 0, f, job->GetHeight());
  }
}

void UIExpBar::OnMouseHover(int x, int y) {
  // The half under the mouse decides which ratio is shown, whether or not the pointer is over the
  // filled part.
  const double ratio = x < width_ * 0.5 ? BaseExpRatio() : JobExpRatio();
  ui_art::ShowTip(*this, PercentText(ratio), x + 5, y - 5);
}

intptr_t UIExpBar::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::Refresh) {
    const ui::WindowContext* context = Context();
    if (context && baseLevel_ && jobLevel_) {
      const auto& s = context->state.Status();
      baseLevel_->SetText(status_text::Fill(MsgText(3875), {int64_t{s.baseLevel}}), true);
      jobLevel_->SetText(status_text::Fill(MsgText(3876), {int64_t{s.jobLevel}}), true);
      // Done after both texts are set, because the height is measured from the text.
      for (UIStaticText* label : {baseLevel_, jobLevel_}) FitLevelLabel(*label);
    }
    Invalidate();
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- the job icon and the weight label ---

void UIJobIcon::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  // Both callbacks are needed before anything is drawn; until then the icon is just the key
  // colour.
  if (!dead || !job) return;
  // The death picture is the same for all jobs. Otherwise the job number is part of the name, so 7
  // gives "icon_job_7.bmp".
  const std::string name = dead() ? kJob + "icon_job_death.bmp" : kJob + "icon_job_" + std::to_string(job()) + ".bmp";
  DrawBitmap(0, 0, ui_art::Bitmap(*this, name), true);
}

void UIJobIcon::OnLBtnDown(int x, int y) {
  // Adding the icon's own position turns its coordinates into the parent's, so the parent acts as
  // if it had been pressed directly. With the icon at (10, 5), a press at (3, 4) arrives as (13,
  // 9). Release and movement are passed on likewise, so a drag begun on the icon reaches the
  // parent whole.
  if (parent_) parent_->OnLBtnDown(x + x_, y + y_);
}
void UIJobIcon::OnLBtnUp(int x, int y) {
  if (parent_) parent_->OnLBtnUp(x + x_, y + y_);
}
void UIJobIcon::OnMouseMove(int x, int y) {
  if (parent_) parent_->OnMouseMove(x + x_, y + y_);
}
void UIJobIcon::OnMouseHover(int x, int y) {
  const std::string name = jobName ? jobName() : std::string();
  if (!name.empty()) ui_art::ShowTip(*this, name, x - 10, y - 16);
}

// Gives an empty text when the window has no context to read the weight from.
std::string WeightTipText(const UIWindow& window) {
  const ui::WindowContext* context = window.Context();
  return context ? "Weight " + std::to_string(context->state.GetWeightPercent()) + "%" : std::string();
}

void UIWeightText::OnMouseHover(int x, int y) {
  (void)x, (void)y;
  // The tip has a fixed place above the label and does not follow the mouse.
  ui_art::ShowTip(*this, WeightTipText(*this), 0, -18);
}

/*
 * Two windows that draw a character through the CharacterFigureFacts they are given. The
 * render-target window launches its effect at creation, collects the effect's quads at each draw
 * and removes the effects when destroyed. The preview keeps the drawn look and the headgear places
 * apart: a try-on changes the places first and then copies their views into the look, while a
 * reset reloads both from the player. Its position lives in a layout record that arrives by
 * message and is written back by StoreLayout.
 */
#include "ui/character/UICharacterWindows.h"

#include <string>

#include "script/ItemInstance.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

const std::string kArt = std::string(ui_art::kUiFolder) + "equip_preview\\";
// The title's message and the reset button's caption.
constexpr int kMsgTitle = 2960, kMsgReset = 2975;

}  // namespace

// --- the render-target window (293)

ui::FigureLook UIRenderTargetWnd::SampleLook() {
  // Fields not set here keep their zero defaults.
  ui::FigureLook look;
  look.job = look.race = 4073;
  look.sex = 1;
  look.head = 1;
  look.headgearLower = 1267;
  look.headgearUpper = 495;
  look.headgearMiddle = 873;
  look.garment = 17;
  return look;
}

void UIRenderTargetWnd::OnCreate(int width, int height) {
  UIFrameWnd::OnCreate(width, height);
  look_ = SampleLook();
  // The result is kept because the destructor removes effects only after a successful launch.
  effect_ = facts_.LaunchWindowEffect(kSampleEffect);
}

UIRenderTargetWnd::~UIRenderTargetWnd() {
  if (effect_) facts_.RemoveWindowEffects();
}

void UIRenderTargetWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0x000000);
  facts_.DrawTargetFigure(*this, look_, action_, motion_);
  // The effect's quads since the last draw, over the figure: their point is
  // the figure's feet, the middle of the window moved 40 pixels down.
  ui::ScreenRenderer* screen = Screen();
  // The window's own position is added because the quads are placed on the screen: a window at y
  // 100 with height 200 puts the feet at 100 + 280 / 2 = 240.
  const float fx = float(x_) + float(width_) / 2.0f, fy = float(y_) + float(height_ + 80) / 2.0f;
  effectQuads_ = 0;
  // The quads are fetched even without a renderer, so they do not pile up for a later draw; those
  // that get no renderer quad are dropped and not counted.
  for (const RenderPrimQuad& q : facts_.WindowEffectQuads()) {
    RenderPrimQuad* quad = screen ? screen->NewQuad() : nullptr;
    if (!quad) continue;
    *quad = q;
    for (TLVertex& v : quad->quad) {
      v.x += fx;
      v.y += fy;
      // Depth and rhw are replaced by the window values, so the effect is layered with the
      // window's own quads and not by its former depth.
      v.z = kWindowQuadZ;
      v.rhw = kWindowQuadRhw;
    }
    spriteQuads_.push_back(quad);
    ++effectQuads_;
  }
}

// --- the equipment preview (294)

void UIPreviewEquipWnd::OnCreate(int width, int height) {
  UIFrameWnd::OnCreate(width, height);
  MakeBaseButton();
  MakeCloseButton("");
  // The title twice: a white copy one pixel right and down under the label.
  for (int i = 0; i < 2; ++i) {
    auto* title = NewChild<UIStaticText>();
    title->Create(60, 14);
    title->SetFont(0, 12, false, false);
    title->SetTextAutoSize(MsgText(kMsgTitle), false);
    if (i == 0) title->SetTextColor(255, 255, 255);
    title->Move(19 - i, 4 - i);
    AddChild(title);
  }
  // Without a world there is no figure: the three button pointers stay null and OnDraw paints just
  // the background.
  if (!facts_.GameWorld()) return;
  figure_ = true;
  ResetToPlayer();
  turnLeft_ = AddLookButton(*this, kTurnLeft,
                            {kArt + "chr_arrow_rotate_l_out.bmp", kArt + "chr_arrow_rotate_l_over.bmp",
                             kArt + "chr_arrow_rotate_l_press.bmp"});
  turnLeft_->Move(13, 151);
  turnRight_ = AddLookButton(*this, kTurnRight,
                             {kArt + "chr_arrow_rotate_r_out.bmp", kArt + "chr_arrow_rotate_r_over.bmp",
                              kArt + "chr_arrow_rotate_r_press.bmp"});
  // Mirrors the left arrow's 13 pixel margin; the button must exist first, as its width is part of
  // the sum.
  turnRight_->Move(width_ - turnRight_->GetWidth() - 13, 151);
  reset_ = NewChild<UIBasicButton>();
  reset_->Create(80, 20);
  reset_->SetText(80, MsgText(kMsgReset));
  reset_->Move((width_ - reset_->GetWidth()) / 2, height_ - 30);
  reset_->SetId(kReset);
  reset_->invalidateParent = 1;
  AddChild(reset_);
}

void UIPreviewEquipWnd::ResetToPlayer() {
  ui::FigureLook look;
  // Without a player the present look and places stay untouched.
  if (!facts_.PlayerLook(&look)) return;
  look_ = look;
  // Emptied first so that masks from earlier try-ons do not survive; a view that matches no worn
  // record keeps mask 0.
  places_ = {};
  places_.lowerView = look.headgearLower;
  places_.upperView = look.headgearUpper;
  places_.middleView = look.headgearMiddle;
  const std::vector<ui::WornHeadgear> worn = facts_.WornHeadgears();
  ui::SyncHeadgearMasks(places_, worn);
  Invalidate();
}

void UIPreviewEquipWnd::ApplyPlaces() {
  look_.headgearLower = places_.lowerView;
  look_.headgearUpper = places_.upperView;
  look_.headgearMiddle = places_.middleView;
}

void UIPreviewEquipWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  // The background art carries the window's top; the title is its two labels.
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kArt + "bg_mounting2.bmp"), false);
  if (figure_) facts_.DrawWindowFigure(*this, look_, FigureX(), FigureY(), direction_, 0);
}

void UIPreviewEquipWnd::StoreLayout() {
  // The record is null until a Layout message has brought one.
  if (!layout_) return;
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
}

intptr_t UIPreviewEquipWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::Command) {
    switch (static_cast<int>(a1)) {
      case kClose:
        if (UIWindowMgr* manager = Manager()) {
          manager->DeleteWindow(kWindowId);
          // Returns at once, so nothing of this window is used after its deletion.
          return 0;
        }
        break;
      case kReset: ResetToPlayer(); break;
      case kTurnLeft:
        // Eight directions in a ring: 7 turns to 0 here, and 0 turns to 7 the other way.
        direction_ = direction_ + 1 > 7 ? 0 : direction_ + 1;
        Invalidate();
        break;
      case kTurnRight:
        direction_ = direction_ - 1 < 0 ? 7 : direction_ - 1;
        Invalidate();
        break;
      default: break;
    }
  } else if (message == WindowMsg::PreviewItem) {
    // The message carries the item as a pointer in an integer; a null one changes nothing.
    const auto* item = reinterpret_cast<const ITEM_INSTANCE*>(a1);
    if (item) {
      const int32_t view = item->lookId != 0 ? item->lookId : facts_.ItemView(item->GetItemId());
      switch (ui::TryOnHeadgear(places_, item->location, view)) {
        case ui::PreviewTry::kHeadgear: ApplyPlaces(); break;
        // A robe has no headgear place, so its view goes directly into the look.
        case ui::PreviewTry::kRobe: look_.garment = view; break;
        case ui::PreviewTry::kNothing: break;
      }
      Invalidate();
    }
  } else if (message == WindowMsg::Layout) {
    // The pointer is kept for StoreLayout, so the record must outlive its use by this window or be
    // replaced by another Layout message.
    layout_ = reinterpret_cast<LayoutRecord*>(a1);
    if (layout_) {
      const int sw = facts_.ScreenWidth(), sh = facts_.ScreenHeight();
      int x = layout_->Get("X"), y = layout_->Get("Y");
      // The whole window must fit: on an 800 by 600 screen x may be 0 to 520 and y 0 to 340. A
      // position outside is replaced by the centre, (260, 170), and the record is corrected too.
      if (x < 0 || x > sw - kWidth || y < 0 || y > sh - kHeight) {
        x = static_cast<int>((sw - kWidth) * 0.5);
        y = static_cast<int>((sh - kHeight) * 0.5);
        layout_->Set("X", x);
        layout_->Set("Y", y);
      }
      Move(x, y);
    }
    return 0;  // placed here: the frame's own placement must not run again
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// The creators keep the pointer and dereference it whenever a window is made, so facts must be
// non-null and outlive the registered classes.
void RegisterCharacterWindows(WindowRegistry& registry, ui::CharacterFigureFacts* facts) {
  registry.RegisterClass("UIRenderTargetWnd", [facts](int) -> UIWindow* { return new UIRenderTargetWnd(*facts); });
  registry.RegisterClass("UIPreviewEquipWnd", [facts](int) -> UIWindow* { return new UIPreviewEquipWnd(*facts); });
}

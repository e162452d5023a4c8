/*
 * Draws a named monster's first motion as textured quads inside a small window. ShowIllustration
 * stores the name, and OnProcess then keeps invalidating the window while a name is set. OnDraw
 * loads the sprite and action, collects one layer for each clip that has an image, lets
 * PlaceLayers position and cut them, and adds a quad for each visible layer.
 */
#include "ui/pets/UIMonsterDisplayWnd.h"

#include <algorithm>

#include "3dlib/RenderPrim.h"
#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIRPData.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

void UIMonsterDisplayWnd::OnCreate(int, int) { MakeCloseButton(""); }

// Returns one entry per layer in the same order, which OnDraw relies on. A 40 x 60 layer at (-20,
// -50) gives left 20, up 50 and shifts 17 and 32, so it lands at (17, 32) uncut. A second 40 wide
// layer at x offset 10 lands at 47 and keeps only 75 - 47 = 28 pixels of its width.
std::vector<UIMonsterDisplayWnd::Placed> UIMonsterDisplayWnd::PlaceLayers(const std::vector<Layer>& layers) {
  std::vector<Placed> placed;
  if (layers.empty()) return placed;
  const Layer* leftmost = &layers[0];
  const Layer* topmost = &layers[0];
  for (const Layer& layer : layers) {
    if (-layer.offsetX > -leftmost->offsetX) leftmost = &layer;
    if (-layer.offsetY > -topmost->offsetY) topmost = &layer;
  }
  const int left = -leftmost->offsetX, up = -topmost->offsetY;
  // Negative for an image wider than the box: 95 pixels give -10, and the clamp to 0 below starts
  // it at the left edge.
  const int shiftX = (kBoxWidth - leftmost->imageWidth) / 2;
  const int shiftY = (kBoxHeight - topmost->imageHeight) / 2;
  for (const Layer& layer : layers) {
    Placed p;
    p.x = std::max(0, left + layer.offsetX + shiftX);
    p.y = std::max(0, layer.offsetY + shiftY + up);
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires. A layer
    // wholly beyond the edge gets width 0.
    p.width = std::clamp(kBoxWidth - p.x, 0, std::max(0, layer.imageWidth));
    p.height = std::clamp(kBoxHeight - p.y, 0, std::max(0, layer.imageHeight));
    placed.push_back(p);
  }
  return placed;
}

void UIMonsterDisplayWnd::OnProcess() {
  if (!name_.empty()) Invalidate();
}

void UIMonsterDisplayWnd::OnDraw() {
  // The title bar carries the base icon and no caption.
  DrawTitleBar(true, "");
  FillRect(0, 17, width_, std::max(0, height_ - 38), ui_art::ColorChip(*this, 2, 2));
  const ui::WindowContext* context = Context();
  if (name_.empty() || !context) return;
  const std::string stem = "npc\\" + name_;
  const CActRes* act = context->resources.GetAction(stem + ".act");
  const CSprRes* spr = context->resources.GetSprite(stem + ".spr");
  // The first motion of the first action is read next, so both must exist.
  if (!act || !spr || act->GetActionCount() == 0 || act->GetMotionCount(0) <= 0) return;
  const ActMotion& motion = act->GetMotion(0, 0);
  std::vector<Layer> layers;
  std::vector<std::pair<const ActClip*, const SprImage*>> drawn;
  for (const ActClip& clip : motion.clips) {
    if (clip.spriteIndex == -1) continue;
    const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
    if (!image) continue;
    // A set halved flag doubles the stored size: 30 becomes 60. This list and drawn grow together,
    // so one index serves both.
    layers.push_back({clip.x, clip.y, image->width * (image->halvedWidth + 1), image->height * (image->halvedHeight + 1)});
    drawn.emplace_back(&clip, image);
  }
  ui::ScreenRenderer* screen = Screen();
  if (!screen) return;
  const std::vector<Placed> placed = PlaceLayers(layers);
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const Layer& layer = layers[i];
    // Skips layers cut away entirely, and also ensures that the image sizes divided by below are
    // not zero.
    if (p.width <= 0 || p.height <= 0) continue;
    ui::SpriteTexel texel;
    if (!screen->GetSpriteTexel(*drawn[i].second, spr->GetPalette(), &texel) || !texel.texture) continue;
    RenderPrimQuad* quad = screen->NewQuad();
    if (!quad) continue;
    // The texture part of the cut image (a mirrored layer is cut from its other side).
    float ua = texel.u0, ub = texel.u1;
    // Swapping before the cut makes it start from the mirrored side: with 28 of 40 pixels, u runs
    // from 0 to 0.7, or mirrored from 1 to 0.3.
    if (drawn[i].first->flags & 1) std::swap(ua, ub);
    ub = ua + (ub - ua) * float(p.width) / float(layer.imageWidth);
    const float va = texel.v0, vb = texel.v0 + (texel.v1 - texel.v0) * float(p.height) / float(layer.imageHeight);
    const float x0 = float(x_ + p.x), y0 = float(y_ + p.y);
    // The corners run top left, top right, bottom left, bottom right; all four arrays must keep
    // this order.
    const float xs[4] = {x0, x0 + float(p.width), x0, x0 + float(p.width)};
    const float ys[4] = {y0, y0, y0 + float(p.height), y0 + float(p.height)};
    const float us[4] = {ua, ub, ua, ub}, vs[4] = {va, va, vb, vb};
    quad->texture = texel.texture;
    for (int k = 0; k < 4; ++k) {
      TLVertex& v = quad->quad[k];
      v.x = xs[k] + 0.5f;
      v.y = ys[k] + 0.5f;
      v.z = kWindowQuadZ;
      v.rhw = kWindowQuadRhw;
      v.diffuse = drawn[i].first->GetColour();
      v.u = us[k];
      v.v = vs[k];
    }
    spriteQuads_.push_back(quad);
  }
}

intptr_t UIMonsterDisplayWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                        intptr_t a4) {
  UIWindowMgr* manager = Manager();
  if (message == WindowMsg::ShowIllustration) {
    const char* name = reinterpret_cast<const char*>(a1);
    // A null name clears the picture, and OnProcess then stops asking for redraws.
    name_ = name ? name : "";
    Invalidate();
    if (manager) manager->BringToTop(this);
    return 0;
  }
  if (message == WindowMsg::Command) {
    if (a1 == kClose && manager) manager->DeleteWindow(kWindowId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterMonsterDisplayWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIMonsterDisplayWnd", [](int) -> UIWindow* { return new UIMonsterDisplayWnd(); });
}

/*
 * Draws buttons from a sprite and an action file that are looked up by name through the window
 * context at each use, so a changed name or palette shows at the next paint. The current action
 * and frame pick a motion, whose first clip decides where the whole motion is placed. Mouse events
 * go on to the top-level window, which lets it react to a press on the button as on itself. The
 * head button shares the lookups but paints a single image.
 */
#include "ui/controls/UISpriteButton.h"

#include <algorithm>

#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/core/ControlArt.h"

namespace {

constexpr size_t kExtensionLength = 3;

}  // namespace

void UISpriteButton::SetSpriteName(const std::string& name) {
  // Only the three letters go and the dot stays: "ok.bmp" leaves "ok.", giving "ok.spr" and
  // "ok.act". The minimum keeps a shorter name from wrapping the unsigned subtraction; its base is
  // then empty.
  const std::string base = name.substr(0, name.size() - std::min(name.size(), kExtensionLength));
  spriteName = base + "spr";
  actName = base + "act";
}

const CActRes* UISpriteButton::Action() {
  const ui::WindowContext* context = Context();
  return context && !actName.empty() ? context->resources.GetAction(actName) : nullptr;
}

const CSprRes* UISpriteButton::Sprite() {
  const ui::WindowContext* context = Context();
  return context && !spriteName.empty() ? context->resources.GetSprite(spriteName) : nullptr;
}

const uint32_t* UISpriteButton::Palette() {
  const ui::WindowContext* context = Context();
  if (!context || paletteName.empty()) return nullptr;
  const CPaletteRes* palette = context->resources.GetPalette(paletteName);
  return palette ? palette->GetColours() : nullptr;
}

// Negative indices are refused before the casts to unsigned would turn them into huge ones. Width
// and height are written only on success.
bool UISpriteButton::FirstImageSize(int action, int frame, int* width, int* height) {
  const CActRes* act = Action();
  const CSprRes* spr = Sprite();
  if (!act || !spr || action < 0 || frame < 0) return false;
  const ActMotion& motion = act->GetMotion(uint32_t(action), uint32_t(frame));
  if (motion.clips.empty()) return false;
  const ActClip& clip = motion.clips.front();
  const SprImage* image = spr->GetImage(clip.spriteType, clip.spriteIndex);
  if (!image) return false;
  *width = image->width;
  *height = image->height;
  return true;
}

int UISpriteButton::GetFrameWidth(int action, int frame) {
  int width = 0, height = 0;
  return FirstImageSize(action, frame, &width, &height) ? width : 0;
}

int UISpriteButton::GetFrameHeight(int action, int frame) {
  int width = 0, height = 0;
  return FirstImageSize(action, frame, &width, &height) ? height : 0;
}

void UISpriteButton::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const CActRes* act = Action();
  const CSprRes* spr = Sprite();
  if (!act || !spr || !surface_) return;
  // An action or frame beyond the file starts the animation over.
  if (currentAction < 0 || size_t(currentAction) >= act->GetActionCount()) currentAction = currentFrame = 0;
  // Also brings the animation round: the increment after the last frame leaves an index one too
  // high, which is reset here at the next paint.
  if (currentFrame < 0 || currentFrame >= act->GetMotionCount(uint32_t(currentAction))) currentFrame = 0;
  const ActMotion& motion = act->GetMotion(uint32_t(currentAction), uint32_t(currentFrame));
  if (!motion.clips.empty()) {
    // The first clip's image is centred; the others keep their places to it.
    const ActClip& first = motion.clips.front();
    const SprImage* image = spr->GetImage(first.spriteType, first.spriteIndex);
    if (image) {
      // The clip's own scaled offset is taken off so that it does not push the image from the
      // centre. With a button 40 wide, an image 20 wide, x = 3 and zoom 1.5, the origin is 20 - 10
      // - 4 = 6.
      const int ox = width_ / 2 - image->width / 2 - int(float(first.x) * first.zoomX);
      const int oy = height_ / 2 - image->height / 2 - int(float(first.y) * first.zoomY);
      surface_->DrawActMotion(0, 0, width_, height_, spr, &motion, ox, oy, 1.0f, Palette());
    }
  }
  // The animation advances once per paint and not by time, so its speed follows how often the
  // button is redrawn.
  if (animate) ++currentFrame;
}

void UISpriteButton::OnLBtnDown(int x, int y) {
  UIButton::OnLBtnDown(x, y);
  PassToRoot(x, y, [](UIWindow* root, int px, int py) { root->OnLBtnDown(px, py); });
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
  // The second press of a quick pair counts as an ordinary press for the button, while the
  // top-level window is told of a double click.
  UIButton::OnLBtnDown(x, y);
  PassToRoot(x, y, [](UIWindow* root, int px, int py) { root->OnLBtnDblClk(px, py); });
}

void UISpriteButton::OnMouseMove(int x, int y) {
  PassToRoot(x, y, [](UIWindow* root, int px, int py) { root->OnMouseMove(px, py); });
}

void UISpriteButton::OnMouseHover(int x, int y) {
  UIButton::OnMouseHover(x, y);
  PassToRoot(x, y, [](UIWindow* root, int px, int py) { root->OnMouseHover(px, py); });
}

void UIHeadsprButton::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  const CActRes* act = Action();
  const CSprRes* spr = Sprite();
  if (!act || !spr || !surface_ || currentAction < 0) return;
  const ActMotion& motion = act->GetMotion(uint32_t(currentAction), 0);
  // Clip 1 is read below, so the motion needs at least two clips.
  if (motion.clips.size() < 2) return;
  // The head image alone, at the button's corner.
  ActMotion head;
  // Only the image reference is copied. The source clip's offset and zoom stay behind, which keeps
  // the head at the corner.
  ActClip clip;
  clip.spriteType = motion.clips[1].spriteType;
  clip.spriteIndex = motion.clips[1].spriteIndex;
  head.clips.push_back(clip);
  surface_->DrawActMotion(0, 0, width_, height_, spr, &head, 0, 0, 1.0f, Palette());
}

// The player's row of status icons on the screen: one screen icon per active
// status that has an image, in six passes over the image kinds, laid out in
// a row along the top or a column down the right side.
#include <algorithm>
#include <string>
#include <vector>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

constexpr int32_t kLastingMark = 99999998;
constexpr int32_t kLasting = 99999999;

// The layout of the icons on a screen of w x h pixels.
struct IconLayout {
  int half;     // half the icon's size
  int step;     // the distance between icons
  int x0, y0;   // where the first icon's offsets start
  int fit;      // icons in one row (or column)
  bool row;     // a row along the top (else a column on the right)
};

IconLayout LayoutOf(int option, int w, int h) {
  if (option == 1) {
    const bool narrow = w <= 1400;
    const int half = narrow ? 14 : 16, step = narrow ? 29 : 34;
    return {half, step, w + step - half - 150, half + 16, (w - step - 390) / step, true};
  }
  return {16, 35, w - 32, 149, (h - 268) / 35, false};
}

// Places icons one after another: a full row starts the next row one step
// lower at the first column, a full column the next column one step left.
class IconPlacer {
 public:
  explicit IconPlacer(const IconLayout& layout) : l_(layout) {}
  C3dVector Next() {
    if (l_.row) {
      if (n_ < l_.fit) u_ += l_.step;
      else u_ = l_.step, v_ += l_.step, n_ = 0;
    } else {
      if (n_ < l_.fit) v_ += l_.step;
      else u_ += l_.step, v_ = l_.step, n_ = 0;
    }
    return C3dVector(static_cast<float>(l_.x0 - u_), static_cast<float>(l_.y0 + v_), 0.0f);
  }
  void Count() { ++n_; }

 private:
  IconLayout l_;
  int u_ = 0, v_ = 0, n_ = 0;
};

void LaunchIcon(CTovEffect& e, int32_t status, const std::string& image, const IconLayout& layout,
                const C3dVector& at) {
  CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
  if (!p) return;
  p->drawFlags = 0x201;
  p->useRenderFlags = 1;
  p->flags = 4;
  p->curMotion = 0;
  p->life = kLasting;
  p->width = p->height = static_cast<float>(layout.half);
  p->ring[0].active = 98;
  p->ring[0].startAngle = static_cast<int16_t>(status);
  p->AllocTextures(2);
  p->SetTexture(0, image.c_str());
  p->SetTexture(1, "effect\\white02.bmp");
  p->posAdjust = at;
}

bool ShowStatusIcon(CTovEffect& e, const TovArgs&) {
  EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  CRenderer* renderer = fx && fx->scene ? fx->scene->Renderer() : nullptr;
  if (!renderer) return true;
  if (e.frameCount == kLastingMark) e.frameCount = 0;
  if (e.level != 0) {
    e.level = 0;
    e.frameCount = 0;
    e.SendEffectMsg(&e, 25, 100, 0);
  }
  if (e.frameCount != 0) return true;
  const SkillStatusIcons* icons = e.Env()->statusIcons;
  if (!icons) {
    if (SkillNotes* notes = e.Env()->notes)
      notes->Once("status-row", "effects: the player's statuses are not handed to the effects yet; the status "
                                "icon row stays empty");
    return true;
  }
  const IconLayout layout = LayoutOf(icons->IconLayout(), renderer->Width(), renderer->Height());
  IconPlacer placer(layout);
  const std::vector<int32_t> statuses = icons->ActiveStatuses();
  // The row holds at most this many icons, however many statuses the server
  // reports.
  constexpr size_t kRowRoom = 99;
  std::vector<int32_t> shown;
  for (int kind = 0; kind < 6 && shown.size() < kRowRoom; ++kind)
    for (int32_t status : statuses) {
      if (shown.size() >= kRowRoom) break;
      const int32_t kept = status == 42 ? 12 : status;
      if (std::find(shown.begin(), shown.end(), kept) != shown.end()) continue;
      const std::string image = icons->IconImage(status, kind);
      if (image.empty()) continue;
      LaunchIcon(e, kept, image, layout, placer.Next());
      shown.push_back(kept);
      placer.Count();
    }
  return true;
}

}  // namespace

void RegisterStatusRowRoutines(SkillRoutines& r) { r.Register("ShowStatusIcon", ShowStatusIcon); }

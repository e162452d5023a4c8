// The row of the player's status icons on screen: rebuilt on its first frame
// and whenever a level is handed to it, one screen icon per status and image
// kind, laid out along the top or down the right side as the graphics
// settings choose.
#include <algorithm>
#include <vector>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/SkillEnv.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;

namespace {

constexpr int32_t kLastingMark = 99999998;
constexpr int32_t kLasting = 99999999;
// The statuses recorded as shown, and the most icons the row holds.
constexpr size_t kRecordedIcons = 99;
constexpr int kImageKinds = 6;

struct IconGrid {
  int half;      // half the icon's size
  int step;      // the distance between icons
  int x0, y0;    // the first icon's place
  int perLine;   // icons that fit in a row (layout 1) or a column (layout 0)
  bool rows;     // layout 1
};

IconGrid GridFor(int layout, int width, int height) {
  if (layout == 1) {
    const bool narrow = width <= 1400;
    const int half = narrow ? 14 : 16, step = narrow ? 29 : 34;
    return {half, step, width + step - half - 150, half + 16, (width - step - 390) / step, true};
  }
  return {16, 35, width - 32, 149, (height - 268) / 35, false};
}

void LaunchIcon(CTovEffect& e, const IconGrid& g, int32_t status, const std::string& image, float x, float y) {
  CEffectPrim* p = Launch(e, PRIM_SCREEN_SPRITE);
  if (!p) return;
  p->drawFlags = 0x201;
  p->useRenderFlags = 1;
  p->flags = 4;
  p->curMotion = 0;
  p->life = kLasting;
  p->width = p->height = static_cast<float>(g.half);
  p->ring[0].active = 98;
  p->ring[0].startAngle = static_cast<int16_t>(status);
  p->texCount = 2;
  p->AllocTextures(2);
  p->SetTexture(0, image.c_str());
  p->SetTexture(1, "effect\\white02.bmp");
  p->posAdjust = C3dVector(x, y, 0.0f);
}

void BuildRow(CTovEffect& e, const SkillStatusIcons& icons, int width, int height) {
  const IconGrid g = GridFor(icons.IconLayout(), width, height);
  const std::vector<int32_t> statuses = icons.ActiveStatuses();
  std::vector<int32_t> shown;
  shown.reserve(kRecordedIcons);
  int u = 0, v = 0, n = 0;
  for (int kind = 0; kind < kImageKinds && shown.size() < kRecordedIcons; ++kind) {
    for (int32_t status : statuses) {
      const std::string image = icons.IconImage(status, kind);
      if (image.empty()) continue;
      // Status 42 shows the image of 42 but counts as 12.
      const int32_t id = status == 42 ? 12 : status;
      if (std::find(shown.begin(), shown.end(), id) != shown.end()) continue;
      if (g.rows) {
        if (n < g.perLine) {
          u += g.step;
        } else {
          u = g.step, v += g.step, n = 0;
        }
      } else if (n < g.perLine) {
        v += g.step;
      } else {
        u += g.step, v = g.step, n = 0;
      }
      LaunchIcon(e, g, id, image, static_cast<float>(g.x0 - u), static_cast<float>(g.y0 + v));
      shown.push_back(id);
      ++n;
      // The row holds as many icons as it records: a longer status list
      // from the server makes no more (they would pile on one spot).
      if (shown.size() >= kRecordedIcons) break;
    }
  }
  icons.SetShownIcons(shown);
}

bool ShowStatusIcon(CTovEffect& e, const TovArgs&) {
  EffectContext* fx = e.Env() ? e.Env()->effects : nullptr;
  CRenderer* renderer = fx && fx->scene ? fx->scene->Renderer() : nullptr;
  if (!renderer) return true;
  if (e.frameCount == kLastingMark) e.frameCount = 0;
  // The row is rebuilt when a level asks for it (the player's status changes
  // send one); between levels it keeps the icons it has.
  if (e.level != 0) {
    e.level = 0;
    e.frameCount = 0;
    e.SendEffectMsg(nullptr, EffectMsg::PrimitiveGone, 100, 0);
  }
  if (e.frameCount != 0) return true;
  // Without the player's statuses (skill effects made outside a client) the
  // row stays empty.
  const SkillStatusIcons* icons = e.Env()->statusIcons;
  if (!icons) return true;
  BuildRow(e, *icons, renderer->Width(), renderer->Height());
  return true;
}

}  // namespace

void RegisterIconRowRoutines(SkillRoutines& r) { r.Register("ShowStatusIcon", ShowStatusIcon); }

// The pet windows: the pet evolution window of a poring egg turning into a
// drops egg for three materials, with both pictures, the arrow, the counts
// and the OK and Cancel buttons.
#include <cstdlib>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/pets/UIPetEvolutionWnd.h"
#include "fakes/ui/pets/PetWindowPortsFakes.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneEvolution : public ui::FakePetEvolutionFacts {
 public:
  bool Materials(int32_t, int32_t, std::vector<ui::EvolutionMaterial>* out) override {
    *out = {{909, 10}, {938, 3}, {7053, 1}};
    return true;
  }
  std::string PetName(int32_t egg) override { return egg == 9001 ? "Poring" : "Drops"; }
  std::string PetPicture(int32_t egg) override { return egg == 9001 ? "pet_poring.bmp" : "pet_drops.bmp"; }
};

// A round pet face of the colour on a pale ground, 80 x 80.
std::shared_ptr<CBitmapRes> PetFace(uint32_t colour) {
  return Art(80, 80, [=](int x, int y) -> uint32_t {
    const int dx = x - 40, dy = y - 46;
    if (dx * dx + dy * dy > 900) return 0xFFF4F0E8;
    if ((x == 30 || x == 50) && y >= 38 && y <= 44) return 0xFF202020;
    return dx * dx + dy * dy > 840 ? 0xFF404040 : colour;
  });
}

}  // namespace

void PetWindowsScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& items = h.State().m_itemTables.Items();
  auto& b = h.Resources().bitmaps;
  NameItem(items, b, 909, "Jellopy", "jelly_drop", 0xFF80C0F0);
  NameItem(items, b, 938, "Sticky Mucus", "sticky_mucus", 0xFF60A060);
  NameItem(items, b, 7053, "Cyfar", "cyfar", 0xFF3060C0);
  b["pet_poring.bmp"] = PetFace(0xFFB090F8);
  b["pet_drops.bmp"] = PetFace(0xFF40A0F0);
  b[kUi + "img_next.bmp"] = Art(24, 24, [](int x, int y) -> uint32_t {
    return x >= 4 && x <= 20 && std::abs(y - 12) <= (20 - x) ? 0xFF3070C0 : 0xFFFF00FF;
  });
  const struct {
    const char* stem;
    uint32_t fill;
  } buttons[] = {{"btn_big_ok", 0xFFD8E8F8}, {"btn_big_cancel", 0xFFF0E0D8}};
  for (const auto& button : buttons)
    for (const char* look : {"", "_a", "_b"})
      b[kUi + button.stem + look + ".bmp"] = Block(52, 22, button.fill, 0xFF505050);

  static SceneEvolution evolution;
  RegisterPetWindows(m.Registry(), &evolution);
  if (UIWindow* w = m.MakeWindow(UIPetEvolutionWnd::kWindowId)) {
    w->SendMsg(nullptr, WindowMsg::ShowEvolution, 9001, 9002);
    w->Move(10, 10);
  }
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

// The styling shop: the frame on its hair tab with the tab buttons, the buy
// button and the zeny held.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/styling/UIStylingShopWnd.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

class SceneShopFacts : public ui::StylingShopFacts {
 public:
  int64_t Zeny() override { return 1234567; }
  bool ThirdJob() override { return true; }
};

void AddStylingArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  const std::string art = kUi + "styleshop\\";
  b[art + "bg_styling.bmp"] = Art(400, 250, [](int x, int y) -> uint32_t {
    if (y < 17) return 0xFFFF00FF;  // the title bar shows through
    if (x < 38) return 0xFFE6EAF2;
    if (y > 221) return 0xFFF0EEE8;
    return 0xFFFF00FF;  // the tab page shows through
  });
  const struct {
    const char* stem;
    uint32_t fill;
  } tabs[] = {{"tab_hair", 0xFFD8E4F4}, {"tab_accessories", 0xFFE4F0D8},
              {"tab_2ndcostume", 0xFFF4E4D8}, {"tab_favorite", 0xFFF4D8E8}};
  for (const auto& t : tabs) {
    b[art + t.stem + "_off.bmp"] = Block(34, 40, t.fill, 0xFF8090A0);
    b[art + t.stem + "_off_over.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF8090A0);
    b[art + t.stem + "_on.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF203060);
    b[art + t.stem + "_on_over.bmp"] = Block(34, 40, 0xFFFFFFFF, 0xFF203060);
  }
  b[art + "btn_buy_out.bmp"] = Block(76, 20, 0xFFE8D8B0, 0xFF806020);
  b[art + "btn_buy_over.bmp"] = Block(76, 20, 0xFFF4E8C8, 0xFF806020);
  b[art + "btn_buy_down.bmp"] = Block(76, 20, 0xFFD0C090, 0xFF806020);
}

}  // namespace

void StylingWindows(UiHarness& h) {
  h.State().MsgStrings().Load(nullptr);
  AddFrameArt(h.Resources());
  AddStylingArt(h);
  static SceneShopFacts facts;
  UIWindowMgr& m = h.Mgr();
  auto* w = new UIStylingShopWnd(facts);
  m.Adopt(w);
  w->Create(UIStylingShopWnd::kWidth, UIStylingShopWnd::kHeight);
  w->Move(10, 10);
  m.AddWindow(w);
  w->ShowTab(UIStylingShopWnd::kHeadgearTab);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

// The character windows: the render-target window (293) with its sample
// character over black, and the equipment preview (294) with the player
// trying a hat on, turned to the side.
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/FigureArt.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "ui/character/UICharacterWindows.h"
#include "ui/manager/UIWindowMgr.h"

namespace uiharness {

void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

FigureBlocks Blocks(const ui::FigureLook& l, int direction) {
  FigureBlocks f;
  f.headPalette = l.headPalette;
  f.bodyPalette = l.bodyPalette;
  f.bodyStyle = l.bodyStyle;
  f.lower = l.headgearLower;
  f.upper = l.headgearUpper;
  f.middle = l.headgearMiddle;
  f.garment = l.garment;
  f.direction = direction;
  return f;
}

class SceneFigures : public ui::CharacterFigureFacts {
 public:
  void DrawTargetFigure(UIWindow& w, const ui::FigureLook& l, int action, int) override {
    DrawFigureBlocks(w, Blocks(l, action % 8), w.GetWidth() / 2, (w.GetHeight() + 80) / 2);
  }
  void DrawWindowFigure(UIWindow& w, const ui::FigureLook& l, int x, int y, int action, int) override {
    DrawFigureBlocks(w, Blocks(l, action % 8), x, y);
  }
  bool GameWorld() override { return true; }
  bool PlayerLook(ui::FigureLook* out) override {
    out->job = 4001;
    out->head = 3;
    out->headPalette = 2;
    out->bodyPalette = 1;
    out->headgearMiddle = 6;
    out->garment = 0;
    return true;
  }
  std::vector<ui::WornHeadgear> WornHeadgears() override { return {{9, false, 6, 512}}; }
};

void AddPreviewArt(UiHarness& h) {
  auto& b = h.Resources().bitmaps;
  const std::string art = kUi + "equip_preview\\";
  b[art + "bg_mounting2.bmp"] = Art(280, 260, [](int x, int y) -> uint32_t {
    if (y < 17) return 0xFFFF00FF;
    const int dx = x - 137, dy = y - 198;
    if (dx * dx * 4 + dy * dy * 25 < 60 * 60 * 4) return 0xFFC8CDD8;  // the stand
    return y > 228 ? 0xFFE8ECF2 : 0xFFF6F8FC;
  });
  for (const char* side : {"l", "r"}) {
    const std::string stem = art + "chr_arrow_rotate_" + side;
    b[stem + "_out.bmp"] = Block(22, 22, 0xFFDCE4F0, 0xFF6078A0);
    b[stem + "_over.bmp"] = Block(22, 22, 0xFFFFFFFF, 0xFF6078A0);
    b[stem + "_press.bmp"] = Block(22, 22, 0xFFB8C8E0, 0xFF304060);
  }
}

}  // namespace

void CharacterWindows(UiHarness& h) {
  h.State().MsgStrings().Load(nullptr);
  AddFrameArt(h.Resources());
  AddPreviewArt(h);
  static SceneFigures facts;
  UIWindowMgr& m = h.Mgr();
  auto* target = new UIRenderTargetWnd(facts);
  m.Adopt(target);
  target->Create(200, 150);
  target->Move(10, 10);
  m.AddWindow(target);
  auto* preview = new UIPreviewEquipWnd(facts);
  m.Adopt(preview);
  preview->Create(UIPreviewEquipWnd::kWidth, UIPreviewEquipWnd::kHeight);
  preview->Move(230, 10);
  m.AddWindow(preview);
  // A hat tried on (upper place), then the figure turned once.
  ITEM_INSTANCE hat;
  hat.location = 256;
  hat.lookId = 17;
  preview->SendMsg(nullptr, UIPreviewEquipWnd::kPreviewItem, reinterpret_cast<intptr_t>(&hat));
  preview->SendMsg(nullptr, 6, UIPreviewEquipWnd::kTurnRight);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

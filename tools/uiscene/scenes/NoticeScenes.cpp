// The notices of play: an item notice sized to its text, a zeny notice, and
// the level-up, job level-up and quest buttons at the screen's foot and edge.
#include <memory>
#include <string>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/notice/UINoticeWnds.h"

namespace uiharness {

// Builds one still picture of the notice windows. Bitmaps and the item table entry go into the
// harness first; then the windows are placed, the item and zeny notices are told by message what
// to show, and two frames are run.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Coordinates are doubled so the centre needs no fractions, and the radius comes from the width
// alone. At 63 by 57 the limit is 3969 and the ring starts above 2381, so the circle is cut flat
// at top and bottom.
std::shared_ptr<CBitmapRes> Badge(int width, int height, uint32_t fill, uint32_t ring) {
  return Art(width, height, [=](int x, int y) -> uint32_t {
    const int dx = 2 * x - (width - 1), dy = 2 * y - (height - 1);
    const int d = dx * dx + dy * dy, r = width * width;
    if (d > r) return 0xFFFF00FF;
    return d > r * 3 / 5 ? ring : fill;
  });
}

}  // namespace

void NoticeScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  b[kUi + "UIRenewal\\lv_up_off.bmp"] = Badge(63, 57, 0xFFF0C040, 0xFF805010);
  b[kUi + "UIRenewal\\lv_up_on.bmp"] = Badge(63, 57, 0xFFFFE080, 0xFF805010);
  b[kBasic + "quest_off.bmp"] = Badge(43, 43, 0xFF60A0E0, 0xFF203060);
  b[kBasic + "quest_on.bmp"] = Badge(43, 43, 0xFF90C8FF, 0xFF203060);

  // The apple is named and drawn by the item tables.
  auto& apples = h.State().m_itemTables.Items()[512];
  apples.identifiedName = apples.unidentifiedName = h.Say("사과", "Apple");
  apples.identifiedResource = apples.unidentifiedResource = "사과";
  // The file name has to match the resource name set just above.
  b[kUi + "item\\사과.bmp"] = item_art::Icon(0xFFD03030);

  auto* item = Place(m, new UINotifyItemObtainWnd(), 20, 20, 180, 32);
  ITEM_INSTANCE apple;
  apple.itemIdText = "512";
  apple.name = h.Say("사과", "Apple");
  apple.identified = 1;
  apple.count = 3;
  // The message carries these strings as bare addresses, so both must be named objects that
  // outlive the call.
  const std::string id = "512", name = h.Say("사과", "Apple");
  item->SendMsg(nullptr, WindowMsg::ItemIdentified, 1);
  item->SendMsg(nullptr, WindowMsg::ShopMode, 0, 3, reinterpret_cast<intptr_t>(&id), reinterpret_cast<intptr_t>(&name));
  item->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&apple));

  auto* zeny = Place(m, new UINotifyItemObtainWnd(), 20, 70, 180, 32);
  // The leading 1 selects the zeny form, where the item notice passed 0, and the amount stands
  // where the count 3 stood.
  zeny->SendMsg(nullptr, WindowMsg::ShopMode, 1, 1234567);

  Place(m, new UINotifyLevelUpWnd(), 20, 120, 63, 57);
  Place(m, new UINotifyJobLevelUpWnd(), 100, 120, 63, 57);
  // At y 127 the 43-pixel button shares its middle line, 148.5, with the 57-pixel ones at 120.
  Place(m, new UINotifyQuestWnd(), 180, 127, 43, 43);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

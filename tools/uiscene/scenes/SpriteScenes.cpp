// The scene of the sprite buttons: a panel holding sprite buttons (a still
// one, one whose second clip stands beside the first, one in another
// palette), a head-sprite button, the movie window's skip button in both
// looks, and a colour-coded viewer whose text names an item.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/text/ItemNames.h"
#include "ui/controls/UIRoundBoxTooltipWnd.h"
#include "ui/controls/UISpriteButton.h"
#include "ui/media/UIVideoWnd.h"

namespace uiharness {

namespace {

// Appends a binary record byte by byte, low byte first, with no padding or alignment. Each call
// returns the object itself, so a chain of calls reads in the order of the fields in the stream,
// and moving one call moves every byte after it.
struct Bytes {
  std::vector<uint8_t> data;
  Bytes& Raw(const char* text) {
    data.insert(data.end(), text, text + std::strlen(text));
    return *this;
  }
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  // The value passes through uint32_t so that the shift works on an unsigned number; -8 comes out
  // as F8 FF FF FF.
  Bytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  // Copies the bits of the float instead of converting the number, so 1.0f becomes 0x3F800000 and
  // not 1.
  Bytes& F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return I32(int32_t(bits));
  }
};

struct Clip {
  int32_t x, y, index;
};

// Builds an action in memory and hands it to the loader. The outer list has one entry per motion
// and the inner one a motion's clips; both counts are written from the lists' sizes, so they can't
// drift from the data that follows.
std::shared_ptr<CActRes> Action(const std::vector<std::vector<Clip>>& motions) {
  Bytes b;
  b.Raw("AC").U16(0x200).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(int32_t(motions.size()));
  for (const auto& clips : motions) {
    for (int i = 0; i < 8; ++i) b.I32(0);
    b.I32(int32_t(clips.size()));
    // Each clip takes 32 bytes: four int32, four single bytes, one float and two more int32. A
    // clip's index picks an image of the sprite, 0 for the gem and 1 for the spark.
    for (const Clip& c : clips) b.I32(c.x).I32(c.y).I32(c.index).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
    b.I32(-1);
  }
  auto act = std::make_shared<CActRes>();
  act->LoadFromMemory("scene.act", b.data.data(), b.data.size());
  return act;
}

// A 16 x 16 gem (index 1 rim, 2 body, 3 shine) and an 8 x 8 spark (index 3).
std::shared_ptr<CSprRes> Sprite(const uint8_t (&colours)[4][3]) {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(2);
  b.U16(16).U16(16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Doubling the coordinates puts the centre between pixels 7 and 8, which gives a symmetric
      // disc without fractions. Pixel (1, 7) has d = 169 + 1 = 170 and is rim; (4, 4) has d = 98
      // and is shine; column 0 has d of at least 226 and stays background.
      const int dx = x * 2 - 15, dy = y * 2 - 15, d = dx * dx + dy * dy;
      b.U8(d > 225 ? 0 : d > 150 ? 1 : (x < 7 && y < 7) ? 3 : 2);
    }
  b.U16(8).U16(8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) b.U8((x == 3 || x == 4 || y == 3 || y == 4) ? 3 : 0);
  // The palette needs all 256 entries of four bytes; those past the four colours in use repeat
  // colour 0.
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = i < 4 ? colours[i] : colours[0];
    b.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto spr = std::make_shared<CSprRes>();
  spr->LoadFromMemory("scene.spr", b.data.data(), b.data.size());
  return spr;
}

class SceneItemNames : public ui::ItemNames {
 public:
  std::string DescName(int32_t itemId) override { return itemId == 501 ? "Red Potion" : "Unknown"; }
};

}  // namespace

void SpriteButtons(UiHarness& h) {
  // Static, because the manager is given only its address.
  static SceneItemNames names;
  UIWindowMgr& m = h.Mgr();
  m.itemNames = &names;
  HarnessResources& r = h.Resources();
  const uint8_t warm[4][3] = {{255, 0, 255}, {120, 30, 20}, {220, 60, 40}, {255, 230, 120}};
  const uint8_t cool[4][3] = {{255, 0, 255}, {20, 40, 120}, {60, 110, 220}, {200, 240, 255}};
  r.sprites["gem.spr"] = Sprite(warm);
  r.actions["gem.act"] = Action({{{-8, -8, 0}}, {{-8, -8, 0}, {4, -10, 1}}});
  r.actions["spark.act"] = Action({{{-8, -8, 0}, {4, -10, 1}}});
  r.sprites["spark.spr"] = r.sprites["gem.spr"];
  auto palette = std::make_shared<CPaletteRes>();
  // 256 entries of four bytes. Only the first four get colours, at the same indices as in the
  // sprite: entry 2, the gem's body, starts at byte 8 with 60, 110, 220.
  std::vector<uint8_t> entries(1024, 0);
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) entries[size_t(i) * 4 + size_t(c)] = cool[i][c];
  palette->LoadFromMemory(entries.data(), entries.size());
  r.palettes["cool.pal"] = palette;

  auto* panel = new PanelWindow("Sprite buttons", 0x00E8E0D8);
  m.Adopt(panel);
  panel->Create(300, 150);
  panel->Move(10, 10);
  m.AddWindow(panel);
  // Takes the base class pointer, so it serves the head-sprite button too, and returns it so that
  // a caller can still set a palette after the button is placed.
  auto add = [&](UISpriteButton* button, const char* sprite, const char* act, int x, int y, int w, int hgt) {
    button->SetSpriteName(sprite);
    button->SetActName(act);
    button->Create(w, hgt);
    button->Move(x, y);
    panel->AddChild(button);
    return button;
  };
  add(panel->NewChild<UISpriteButton>(), "gem.bmp", "gem.act", 10, 24, 40, 40);
  add(panel->NewChild<UISpriteButton>(), "gem.bmp", "spark.act", 60, 24, 40, 40);
  add(panel->NewChild<UISpriteButton>(), "gem.bmp", "gem.act", 110, 24, 40, 40)->SetPaletteName("cool.pal");
  add(panel->NewChild<UIHeadsprButton>(), "gem.bmp", "spark.act", 160, 24, 40, 40);

  for (int i = 0; i < 2; ++i) {
    auto* skip = panel->NewChild<UISkipButton>();
    skip->Create(127, 43);
    skip->Move(10 + 140 * i, 80);
    skip->SetLook(i);
    panel->AddChild(skip);
  }

  // The class has to be registered before the manager is asked for window 276.
  RegisterRoundBoxTooltip(m.Registry());
  auto* viewer = m.MakeWindow(276);
  // The cast yields null both for no window and for one of another type; the scene then goes on
  // without the viewer.
  if (auto* tip = dynamic_cast<UIRoundBoxTooltipWnd*>(viewer)) {
    tip->Resize(180, 60);
    tip->Viewer()->Resize(174, 54);
    tip->Viewer()->fixedRowCount = 0;
    tip->Viewer()->SendMsg(nullptr, WindowMsg::AddText,
                           reinterpret_cast<intptr_t>("^0000c0Take ^nItemID^501 to the [Old Well] before night."), 0,
                           0);
    tip->Move(10, 170);
  }
  h.Frame();
  // Detached only after the frame, so a name looked up while drawing is still found.
  m.itemNames = nullptr;
}

}  // namespace uiharness

#pragma once
// Synthetic dressed characters for the window tests: a body, heads, headgears
// and a garment as tiny sprite and action files (version 0x203, with anchor
// points), named through a CharacterLooks of the test, and served from the
// harness's resources.
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/UiHarness.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "world/sprites/WindowCharacter.h"
#include "fakes/world/sprites/CharacterLooksFakes.h"
#include "fakes/world/sprites/WindowCharacterFakes.h"

namespace uitest {

struct ActBytes {
  std::vector<uint8_t> data;
  ActBytes& Raw(const char* text) {
    data.insert(data.end(), text, text + std::strlen(text));
    return *this;
  }
  ActBytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  ActBytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  ActBytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  ActBytes& F32(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return I32(int32_t(b));
  }
};

struct FixtureClip {
  int32_t x, y, index;
};

// One action of one motion: the clips (top-left corners from the feet) and
// one anchor point.
inline std::shared_ptr<CActRes> FixtureAction(const std::vector<FixtureClip>& clips, int anchorX, int anchorY) {
  ActBytes b;
  b.Raw("AC").U16(0x203).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(1);
  for (int i = 0; i < 8; ++i) b.I32(0);
  b.I32(int32_t(clips.size()));
  for (const FixtureClip& c : clips) b.I32(c.x).I32(c.y).I32(c.index).I32(0).U8(255).U8(255).U8(255).U8(255).F32(1.0f).I32(0).I32(0);
  b.I32(-1);  // event
  b.I32(1);   // one anchor
  b.I32(0).I32(anchorX).I32(anchorY).I32(0);
  auto act = std::make_shared<CActRes>();
  act->LoadFromMemory("fixture.act", b.data.data(), b.data.size());
  return act;
}

// One indexed image drawn by a function of (x, y) giving palette indexes;
// index 0 is the key colour, the palette entries are given.
template <class F>
std::shared_ptr<CSprRes> FixtureSprite(int width, int height, F index,
                                       const std::vector<std::array<uint8_t, 3>>& colours) {
  ActBytes b;
  b.Raw("SP").U16(0x101).U16(1);
  b.U16(uint16_t(width)).U16(uint16_t(height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.U8(uint8_t(index(x, y)));
  for (int i = 0; i < 256; ++i) {
    std::array<uint8_t, 3> c = i < int(colours.size()) ? colours[size_t(i)] : std::array<uint8_t, 3>{255, 0, 255};
    b.U8(c[0]).U8(c[1]).U8(c[2]).U8(0);
  }
  auto spr = std::make_shared<CSprRes>();
  spr->LoadFromMemory("fixture.spr", b.data.data(), b.data.size());
  return spr;
}

inline std::shared_ptr<CPaletteRes> FixturePalette(const std::vector<std::array<uint8_t, 3>>& colours) {
  std::vector<uint8_t> entries(1024, 0);
  for (size_t i = 0; i < colours.size(); ++i)
    for (size_t c = 0; c < 3; ++c) entries[i * 4 + c] = colours[i][c];
  auto palette = std::make_shared<CPaletteRes>();
  palette->LoadFromMemory(entries.data(), entries.size());
  return palette;
}

// Names by number; headgear priorities of the test's layer table.
class FixtureLooks : public FakeCharacterLooks {
 public:
  static std::string Ext(Ext e) { return e == kAct ? ".act" : ".spr"; }
  std::string BodyPath(enum Ext e, int32_t job, int32_t sex, int32_t, int32_t) const override {
    return "body_" + std::to_string(job) + "_" + std::to_string(sex) + Ext(e);
  }
  std::string HeadPath(enum Ext e, int32_t, int32_t, int32_t head) const override {
    return "head_" + std::to_string(head) + Ext(e);
  }
  std::string AccessoryPath(enum Ext e, int32_t, int32_t, int32_t, int32_t number) const override {
    return "acc_" + std::to_string(number) + Ext(e);
  }
  std::string ShieldPath(enum Ext, int32_t, int32_t, int32_t) const override { return {}; }
  std::string WeaponPath(enum Ext, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
  std::string WeaponLightPath(enum Ext, int32_t, int32_t, int32_t, int32_t, int32_t) const override { return {}; }
  std::string RobePath(enum Ext e, int32_t, int32_t, int32_t robe) const override {
    return "robe_" + std::to_string(robe) + Ext(e);
  }
  std::string HeadPalettePath(int32_t, int32_t, int32_t, int32_t palette) const override {
    return "hair_" + std::to_string(palette) + ".pal";
  }
  std::string BodyPalettePath(int32_t, int32_t, int32_t colour, int32_t, int32_t) const override {
    return "cloth_" + std::to_string(colour) + ".pal";
  }
  int LayerPriority(int32_t, int32_t view) const override {
    auto it = priorities.find(view);
    return it == priorities.end() ? -1 : it->second;
  }
  bool RobeOnTop(int32_t, int32_t, int32_t, int32_t, int32_t) const override { return robeOnTop; }
  bool IsTopLayer(int32_t) const override { return topLayer; }
  std::map<int32_t, int> priorities{{10, 20}, {11, 21}};
  bool robeOnTop = false;
  bool topLayer = false;
};

class HarnessLayerFiles : public FakeLayerFiles {
 public:
  explicit HarnessLayerFiles(uiharness::HarnessResources& r) : r_(r) {}
  const CActRes* Action(const std::string& name) override { return r_.GetAction(name); }
  const CSprRes* Sprite(const std::string& name) override { return r_.GetSprite(name); }
  const CPaletteRes* Palette(const std::string& name) override { return r_.GetPalette(name); }

 private:
  uiharness::HarnessResources& r_;
};

// Puts the fixture's files into the resources: body of job 0 for both sexes
// (a tunic over legs), heads 1 and 2 (round, hair on top), headgear 10 (a
// brim hat) and 11 (a ribbon), garment 5 (a cape), two hair and two cloth
// palettes.
inline void AddCharacterFiles(uiharness::HarnessResources& r) {
  using C = std::array<uint8_t, 3>;
  const std::vector<C> skinAndCloth = {{255, 0, 255}, {60, 40, 30}, {70, 110, 200}, {240, 200, 170}, {50, 50, 60}};
  for (int sex = 0; sex < 2; ++sex) {
    r.sprites["body_0_" + std::to_string(sex) + ".spr"] = FixtureSprite(
        20, 34,
        [sex](int x, int y) {
          if (y < 4) return (x >= 7 && x < 13) ? 3 : 0;  // neck
          if (y < 22) {                                   // tunic and arms
            if (x < 2 || x >= 18) return y < 16 ? 3 : 0;
            if (x < 4 || x >= 16) return y < 18 ? 2 : 0;
            return (y == 21 || x == 4 || x == 15) ? 1 : 2;
          }
          if (sex == 0 && y < 28) return (x >= 3 && x < 17) ? 2 : 0;  // skirt
          return ((x >= 5 && x < 9) || (x >= 11 && x < 15)) ? (y >= 31 ? 4 : 1) : 0;  // legs, shoes
        },
        skinAndCloth);
    r.actions["body_0_" + std::to_string(sex) + ".act"] = FixtureAction({{-10, -34, 0}}, 0, -33);
  }
  const std::vector<C> head = {{255, 0, 255}, {90, 60, 30}, {240, 200, 170}, {20, 20, 20}};
  for (int h = 1; h <= 2; ++h) {
    r.sprites["head_" + std::to_string(h) + ".spr"] = FixtureSprite(
        16, 16,
        [h](int x, int y) {
          const int dx = x * 2 - 15, dy = y * 2 - 15;
          if (dx * dx + dy * dy > 225) return 0;
          if (y < (h == 1 ? 6 : 8) || (h == 2 && (x < 3 || x > 12) && y < 14)) return 1;  // hair
          if (y == 9 && (x == 5 || x == 10)) return 3;  // eyes
          return 2;
        },
        head);
    // Clip 0 is the head's shadow place holder; the head is the second clip.
    r.actions["head_" + std::to_string(h) + ".act"] = FixtureAction({{0, 0, -1}, {-8, -14, 0}}, 0, 0);
  }
  r.sprites["acc_10.spr"] = FixtureSprite(
      22, 8, [](int x, int y) { return y >= 5 ? 1 : (x >= 5 && x < 17) ? (y == 4 ? 2 : 1) : 0; },
      {{255, 0, 255}, {150, 60, 40}, {240, 210, 60}});
  r.actions["acc_10.act"] = FixtureAction({{-11, -17, 0}}, 0, 0);
  r.sprites["acc_11.spr"] = FixtureSprite(
      8, 5, [](int x, int y) { return (x + y) % 7 == 0 ? 0 : 1; }, {{255, 0, 255}, {230, 50, 120}});
  r.actions["acc_11.act"] = FixtureAction({{3, -14, 0}}, 0, 0);
  r.sprites["robe_5.spr"] = FixtureSprite(
      24, 28, [](int x, int y) { return (x < 2 + y / 6 || x >= 22 - y / 6) ? 0 : (y > 25 ? 2 : 1); },
      {{255, 0, 255}, {140, 20, 30}, {240, 200, 60}});
  r.actions["robe_5.act"] = FixtureAction({{-12, -31, 0}}, 0, 0);
  r.palettes["hair_1.pal"] = FixturePalette({{255, 0, 255}, {200, 170, 60}, {240, 200, 170}, {20, 20, 20}});
  r.palettes["hair_2.pal"] = FixturePalette({{255, 0, 255}, {40, 40, 160}, {240, 200, 170}, {20, 20, 20}});
  r.palettes["cloth_1.pal"] = FixturePalette(skinAndCloth);
  r.palettes["cloth_2.pal"] =
      FixturePalette({{255, 0, 255}, {30, 70, 30}, {60, 160, 80}, {240, 200, 170}, {50, 50, 60}});
}

}  // namespace uitest

// Dressed characters drawn in windows and by the character renderer, with
// the layer answers of a Lua fixture: the window layer order, the renderer's
// own differences (a failed priority leaves a headgear out, equal priorities
// all draw), the garment behind and in front, the garment's alpha on a copy
// of its clip, the head alignment kept per renderer, and the quad maths.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "MapFixture.h"
#include "resource/ActRes.h"
#include "resource/ImfRes.h"
#include "resource/SprRes.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "world/sprites/CharacterRender.h"
#include "world/sprites/ClientCharacterLooks.h"
#include "world/sprites/WindowCharacter.h"
#include "fakes/world/sprites/WindowCharacterFakes.h"
#include "fakes/state/FakeClientState.h"

namespace {

struct Bytes {
  std::vector<uint8_t> data;
  Bytes& Raw(const char* t) {
    data.insert(data.end(), t, t + std::strlen(t));
    return *this;
  }
  Bytes& U8(uint8_t v) {
    data.push_back(v);
    return *this;
  }
  Bytes& U16(uint16_t v) { return U8(uint8_t(v)).U8(uint8_t(v >> 8)); }
  Bytes& I32(int32_t v) { return U16(uint16_t(uint32_t(v))).U16(uint16_t(uint32_t(v) >> 16)); }
  Bytes& F32(float v) {
    uint32_t b;
    std::memcpy(&b, &v, 4);
    return I32(int32_t(b));
  }
};

struct Clip {
  int32_t x, y, index;
  bool mirror = false;
};

// An action of one motion with the clips and one anchor point.
std::shared_ptr<CActRes> Action(const std::vector<Clip>& clips, int anchorX, int anchorY, float zoom = 1.0f) {
  Bytes b;
  b.Raw("AC").U16(0x203).U16(1);
  for (int i = 0; i < 10; ++i) b.U8(0);
  b.I32(1);
  for (int i = 0; i < 8; ++i) b.I32(0);
  b.I32(int32_t(clips.size()));
  for (const Clip& c : clips)
    b.I32(c.x).I32(c.y).I32(c.index).I32(c.mirror ? 1 : 0).U8(255).U8(255).U8(255).U8(255).F32(zoom).I32(0).I32(0);
  b.I32(-1);
  b.I32(1);
  b.I32(0).I32(anchorX).I32(anchorY).I32(0);
  auto act = std::make_shared<CActRes>();
  EXPECT_TRUE(act->LoadFromMemory("fixture.act", b.data.data(), b.data.size()));
  return act;
}

// A sprite of one indexed image filled with index 1.
std::shared_ptr<CSprRes> Sprite(int w, int h) {
  Bytes b;
  b.Raw("SP").U16(0x101).U16(1);
  b.U16(uint16_t(w)).U16(uint16_t(h));
  for (int i = 0; i < w * h; ++i) b.U8(1);
  for (int i = 0; i < 256; ++i) b.U8(uint8_t(i)).U8(0).U8(0).U8(0);
  auto spr = std::make_shared<CSprRes>();
  EXPECT_TRUE(spr->LoadFromMemory("fixture.spr", b.data.data(), b.data.size()));
  return spr;
}

class MemoryFiles : public FakeLayerFiles {
 public:
  const CActRes* Action(const std::string& n) override { return Find(acts, n); }
  const CSprRes* Sprite(const std::string& n) override { return Find(sprs, n); }
  const CPaletteRes* Palette(const std::string&) override { return nullptr; }
  const CImfRes* LayerOrder(const std::string& n) override { return n == "body.imf" && imf ? imf.get() : nullptr; }
  std::shared_ptr<CImfRes> imf;
  void Add(const std::string& stem, std::shared_ptr<CSprRes> spr, std::shared_ptr<CActRes> act) {
    sprs[stem + ".spr"] = std::move(spr);
    acts[stem + ".act"] = std::move(act);
  }
  std::map<std::string, std::shared_ptr<CActRes>> acts;
  std::map<std::string, std::shared_ptr<CSprRes>> sprs;

 private:
  template <class T>
  static const T* Find(const std::map<std::string, std::shared_ptr<T>>& m, const std::string& n) {
    auto it = m.find(n);
    return it == m.end() ? nullptr : it->second.get();
  }
};

// A layer-order file of one action and frame: the body (layer 1's answer 0)
// walked before the head (layer 0's answer 1).
std::shared_ptr<CImfRes> BodyFirstOrder() {
  Bytes b;
  b.F32(1.01f).I32(0).I32(1);
  b.I32(1).I32(1).I32(1).I32(0).I32(0);
  b.I32(1).I32(1).I32(0).I32(0).I32(0);
  auto imf = std::make_shared<CImfRes>();
  EXPECT_TRUE(imf->LoadFromMemory(b.data.data(), b.data.size()));
  return imf;
}

// The client state's script answers with file names of the test.
class ScriptLooks : public ClientStateCharacterLooks {
 public:
  using ClientStateCharacterLooks::ClientStateCharacterLooks;
  static std::string E(Ext e) { return e == kAct ? ".act" : ".spr"; }
  std::string BodyPath(Ext e, int32_t, int32_t, int32_t, int32_t) const override { return "body" + E(e); }
  std::string HeadPath(Ext e, int32_t, int32_t, int32_t head) const override {
    return "head_" + std::to_string(head) + E(e);
  }
  std::string AccessoryPath(Ext e, int32_t, int32_t, int32_t, int32_t view) const override {
    return "acc_" + std::to_string(view) + E(e);
  }
  std::string RobePath(Ext e, int32_t job, int32_t, int32_t robe) const override {
    robePathJobs.push_back(job);
    return "robe_" + std::to_string(robe) + E(e);
  }
  std::string ImfPath(int32_t, int32_t, int32_t) const override { return "body.imf"; }
  float JobBodyScale(int32_t) const override { return 1.0f; }
  std::string RaceBodyPath(Ext e, int32_t race, int32_t job, int32_t, int32_t) const override {
    return "race_" + std::to_string(race) + "_" + std::to_string(job) + E(e);
  }
  // Hair style 7 is drawn as style 1.
  int32_t CorrectedHead(int32_t, int32_t, int32_t head) const override { return head == 7 ? 1 : head; }
  std::string HeadPalettePath(int32_t head, int32_t, int32_t, int32_t palette) const override {
    paletteHeads.push_back(head);
    return "hair_" + std::to_string(palette) + ".pal";
  }
  int32_t AlternateJobId(int32_t job) const override { return job + 100; }
  bool NewLayerTable() const override { return newTable; }
  bool RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action, int32_t frame) const override {
    robeJobs.push_back(job);
    return ClientStateCharacterLooks::RobeOnTop(robe, sex, job, action, frame);
  }
  bool newTable = false;
  mutable std::vector<int32_t> paletteHeads, robeJobs, robePathJobs;
};

// Headgear views: 10 and 11 share priority 20, 12 lies at 5, 13 at 500, 14
// has none (the function errs), 15 none (nil). Garment 20 is drawn in front,
// 21 behind, 22 in front and above everything, 30 is worn as a headgear.
constexpr const char* kLayerScript = R"(
  TB_Layer_Priority = { IsHelmRobe = function(r) return r == 30 end,
                        IsIgnoredRidingState = function(v) return v == 12 end }
  function DrawOnTop(robe, sex, job, action, frame) return robe ~= 21 end
  function GetLayerPriority(dir, layer, view)
    if view == 14 then error('no priority for this view') end
    local t = { [10] = 20, [11] = 20, [12] = 5, [13] = 500, [30] = 30 }
    return t[view]
  end
  function IsTopLayer(v) return v == 22 end
)";

class CharacterLayers : public ::testing::Test {
 protected:
  void SetUp() override {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
    ASSERT_TRUE(state.m_luaBridge->LoadBuffer(kLayerScript, std::strlen(kLayerScript)));
    // Body 20 x 40 with the neck anchor at (0, -40); head 1 anchored at its
    // own (0, 0) and drawn by its clip 1.
    files.imf = BodyFirstOrder();
    files.Add("body", Sprite(20, 40), Action({{-10, -40, 0}}, 0, -40));
    files.Add("head_1", Sprite(12, 12), Action({{0, 0, -1}, {-6, -12, 0}}, 0, 0));
    for (int view : {10, 11, 12, 13, 14, 15, 30}) files.Add("acc_" + std::to_string(view), Sprite(8, 4), Action({{-4, -4, 0}}, 0, 0));
    for (int robe : {20, 21, 22}) files.Add("robe_" + std::to_string(robe), Sprite(24, 30), Action({{-12, -36, 0}}, 0, 0));
  }
  WindowCharacter Plain() const {
    WindowCharacter c;
    c.sex = 1;
    c.head = 1;
    return c;
  }
  std::vector<int> Kinds(const CharacterRenderQuad* begin, size_t n) const {
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) out.push_back(begin[i].slot);
    return out;
  }
  std::vector<int> Slots(CCharacterRender& r) {
    const auto quads = r.RenderToTarget(looks, files, scene);
    return Kinds(quads.data(), quads.size());
  }
  worldtest::MapFolder folder;
  FakeClientState state;
  ScriptLooks looks{state, folder.Resources()};
  MemoryFiles files;
  CharacterRenderScene scene;
};

TEST_F(CharacterLayers, WindowLayerOrderFollowsTheScripts) {
  // Kinds: 0 garment behind, 1 body, 2 head, 3-5 headgears 3, 2, 1, 6 garment as headgear, 7 garment in front.
  struct Case {
    const char* what;
    int lower, upper, middle, garment;
    std::vector<int> order;
  } cases[] = {
      {"no garment or headgear: body, head", 0, 0, 0, 0, {1, 2}},
      {"failed priority query: beneath everything", 14, 0, 0, 0, {5, 1, 2}},
      {"nil priority counts as 0: beneath the body", 15, 0, 0, 0, {5, 1, 2}},
      {"equal priorities: the higher kind alone", 10, 11, 0, 0, {1, 2, 5}},
      {"ordered by priority", 12, 13, 0, 0, {1, 2, 5, 4}},
      {"garment behind the body", 0, 0, 0, 21, {0, 1, 2}},
      {"garment in front, priority 2", 0, 10, 0, 20, {1, 7, 2, 4}},
      {"top-layer garment above the layers below 400", 0, 12, 0, 22, {1, 2, 4, 7}},
      {"a layer above 400 stays over a top-layer garment", 0, 13, 0, 22, {1, 2, 7, 4}},
      {"garment worn as a headgear", 0, 0, 0, 30, {1, 7, 2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowCharacter w = Plain();
    w.headgear1 = c.lower;
    w.headgear2 = c.upper;
    w.headgear3 = c.middle;
    w.garment = c.garment;
    EXPECT_EQ(PlanWindowCharacter(looks, files, w).order, c.order);
  }
}

TEST_F(CharacterLayers, RendererDrawsHeadgearsByPriorityAndLeavesOutFailedOnes) {
  CCharacterRender r(200, 200);
  r.sex = 1;
  r.head = 1;
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 1})) << "body, then head";
  // A failed priority leaves the headgear out (the window drawing puts it beneath).
  r.headgear1 = 14;
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 1}));
  // Equal priorities both draw, nearest of the group, one millionth apart.
  r.headgear1 = 10;
  r.headgear2 = 11;
  const auto quads = r.RenderToTarget(looks, files, scene);
  ASSERT_EQ(quads.size(), 4u);
  EXPECT_EQ(quads[2].slot + quads[3].slot, 2 + 3);
  EXPECT_NEAR(quads[3].bottomDepth - quads[2].bottomDepth, 0.000001, 1e-8);
  // Ordered by priority whatever the walk's order.
  r.headgear1 = 13;
  r.headgear2 = 12;
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 1, 3, 2}));
  // Without the layer-order file the head is walked first; the body then
  // takes the place of the position that gives headgear 1.
  files.imf.reset();
  r.headgear1 = r.headgear2 = 0;
  EXPECT_EQ(Slots(r), (std::vector<int>{1, 0}));
}

TEST_F(CharacterLayers, RendererGarmentBehindInFrontAndFromTheSecondFrame) {
  CCharacterRender r(200, 200);
  r.sex = 1;
  r.head = 1;
  r.SetRobe(looks, 21);
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 1})) << "no body drawn yet: no garment behind it";
  EXPECT_EQ(Slots(r), (std::vector<int>{9, 0, 1}));
  r.SetRobe(looks, 20);
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 9, 1})) << "in front: right after the body";
  r.SetRobe(looks, 22);
  r.headgear1 = 13;
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 9, 1, 2, 9})) << "a top-layer garment once more after the headgears";
  r.action = 64;
  EXPECT_EQ(Slots(r), (std::vector<int>{})) << "action 64 has no motions here; nothing at all";
  r.action = 0;
  r.headgear1 = 0;
  r.SetRobe(looks, 30);
  EXPECT_TRUE(r.helmGarment);
  EXPECT_EQ(Slots(r), (std::vector<int>{0, 1, 8}));
  // The garment's files are those of the job, or of the alternate job for a
  // riding body (the drawing-on-top question keeps the job).
  r.SetRobe(looks, 20);
  r.job = 7;
  for (const int32_t riding : {0, 1}) {
    r.alternateBody = riding;
    looks.robePathJobs.clear();
    looks.robeJobs.clear();
    Slots(r);
    ASSERT_FALSE(looks.robePathJobs.empty()) << riding;
    for (int32_t job : looks.robePathJobs) EXPECT_EQ(job, riding ? 107 : 7) << riding;
    for (int32_t job : looks.robeJobs) EXPECT_EQ(job, 7) << riding;
  }
}

TEST_F(CharacterLayers, GarmentAlphaGoesOnACopyOfTheClip) {
  state.Items().transparency[20] = {128, 128, 0};
  CCharacterRender r(200, 200);
  r.sex = 1;
  r.head = 1;
  r.SetRobe(looks, 20);
  r.RenderToTarget(looks, files, scene);
  const auto quads = r.RenderToTarget(looks, files, scene);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[1].slot, 9);
  EXPECT_EQ(quads[1].clip.colour[3], 128);
  EXPECT_EQ(quads[1].colour >> 24, 128u);
  // The cached action keeps its own alpha for every other user.
  EXPECT_EQ(files.acts["robe_20.act"]->GetMotion(0, 0).GetClip(0).colour[3], 255);
  EXPECT_EQ(r.RenderToTarget(looks, files, scene)[1].clip.colour[3], 128);
}

TEST_F(CharacterLayers, HeadAlignmentBelongsToEachRenderer) {
  CCharacterRender first(200, 200), second(200, 200);
  first.sex = second.sex = 1;
  first.head = 1;
  first.headgear1 = second.headgear1 = 13;
  second.head = 9;  // no head files: no alignment of its own
  const auto a = first.RenderToTarget(looks, files, scene);
  EXPECT_EQ(first.headAlignY, -40);
  const auto b = second.RenderToTarget(looks, files, scene);
  EXPECT_EQ(second.headAlignY, 0);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[1].slot, 2);
  // The headgear of the second renderer stands on its own feet, not on the
  // first renderer's head.
  EXPECT_FLOAT_EQ(b[1].drawY, second.screenY);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_FLOAT_EQ(a[2].drawY, first.screenY - 40.0f);
}

TEST_F(CharacterLayers, SpecialHeadgearHidesTheHeadButKeepsItsAlignment) {
  files.Add("acc_331", Sprite(8, 4), Action({{0, 0, -1}, {-4, -4, 0}}, 0, 0));
  CCharacterRender r(200, 200);
  r.sex = 1;
  r.head = 1;
  r.headgear2 = 331;
  WindowCharacter w = Plain();
  w.headgear2 = 331;
  const WindowCharacterPlan plan = PlanWindowCharacter(looks, files, w);
  for (const WindowLayerDraw& d : plan.layers) EXPECT_NE(d.kind, 2);
  const auto quads = r.RenderToTarget(looks, files, scene);
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].slot, 3);
  EXPECT_EQ(quads[1].clip.x, -4) << "a special headgear draws its clip 1";
  EXPECT_EQ(r.headAlignY, -40);
  EXPECT_FLOAT_EQ(quads[1].drawY, r.screenY - 40.0f);
}

TEST(CharacterRenderQuad, EdgesDepthsAndCulling) {
  auto spr = Sprite(10, 20);
  const SprImage& image = *spr->GetImage(0, 0);
  ActClip clip;
  clip.x = -5;
  clip.y = -20;
  clip.spriteIndex = 0;
  CharacterRenderQuad q, later;
  ASSERT_TRUE(CCharacterRender::ComputeQuad(0, 1.0f, clip, 100, 100, 400, image, 0, 0, 200, 200, &q));
  EXPECT_FLOAT_EQ(q.left, 95);
  EXPECT_FLOAT_EQ(q.right, 106);
  EXPECT_FLOAT_EQ(q.top, 80);
  EXPECT_FLOAT_EQ(q.bottom, 101);
  // The next quad at the same height lies nearer by one step.
  ASSERT_TRUE(CCharacterRender::ComputeQuad(1, 1.0f, clip, 100, 100, 400, image, 0, 0, 200, 200, &later));
  EXPECT_NEAR(later.bottomDepth - q.bottomDepth, 0.000009, 1e-9);
  // Mirrored: left greater than right, culled by the swapped edges.
  clip.flags = 1;
  ASSERT_TRUE(CCharacterRender::ComputeQuad(0, 1.0f, clip, 100, 100, 400, image, 0, 0, 200, 200, &q));
  EXPECT_GT(q.left, q.right);
  EXPECT_FALSE(CCharacterRender::ComputeQuad(0, 1.0f, clip, 210, 100, 400, image, 0, 0, 200, 200, &q));
  EXPECT_FALSE(CCharacterRender::ComputeQuad(0, 1.0f, clip, -6, 100, 400, image, 0, 0, 200, 200, &q));
  clip.flags = 0;
  EXPECT_FALSE(CCharacterRender::ComputeQuad(0, 1.0f, clip, 100, 221, 400, image, 0, 0, 200, 200, &q));
  EXPECT_FALSE(CCharacterRender::ComputeQuad(0, 1.0f, clip, 100, -1, 400, image, 0, 0, 200, 200, &q));
}

}  // namespace

namespace {

TEST_F(CharacterLayers, WindowHeadStyleAndRidingGarment) {
  WindowCharacter w = Plain();
  w.head = 7;
  w.headPalette = 2;
  const WindowCharacterPlan plan = PlanWindowCharacter(looks, files, w);
  EXPECT_EQ(plan.order, (std::vector<int>{1, 2}));
  ASSERT_EQ(plan.layers.size(), 2u) << "the head of the corrected style is drawn";
  EXPECT_EQ(looks.paletteHeads, (std::vector<int32_t>{1})) << "and its palette is the corrected style's";
  // The alternate body's job goes to the newer layer table only.
  w = Plain();
  w.job = 4;
  w.garment = 20;
  w.alternateBody = 1;
  for (bool newer : {false, true}) {
    looks.newTable = newer;
    looks.robeJobs.clear();
    PlanWindowCharacter(looks, files, w);
    EXPECT_EQ(looks.robeJobs, (std::vector<int32_t>{newer ? 104 : 4})) << newer;
  }
  // The garment's files are those of the riding body's job, as the body's.
  for (const int32_t riding : {0, 1}) {
    w.alternateBody = riding;
    looks.robePathJobs.clear();
    PlanWindowCharacter(looks, files, w);
    ASSERT_FALSE(looks.robePathJobs.empty()) << riding;
    for (int32_t job : looks.robePathJobs) EXPECT_EQ(job, riding ? 104 : 4) << riding;
  }
}

TEST_F(CharacterLayers, WindowGearHeadAlignsByTheBodyZoomAndRidingHeadgearsKeepTheirAnchor) {
  // A gear body drawn at zoom 2 with the neck at (0, -40).
  files.Add("body", Sprite(20, 40), Action({{-10, -40, 0}}, 0, -40, 2.0f));
  WindowCharacter w = Plain();
  w.gearVariant = 1;
  w.alternateBody = 1;  // riding
  w.headgear1 = 12;     // keeps its place when riding
  w.headgear2 = 10;
  auto offsetY = [&](const WindowCharacterPlan& plan, int kind) {
    for (const WindowLayerDraw& d : plan.layers)
      if (d.kind == kind) return d.offsetY;
    ADD_FAILURE() << "no layer of kind " << kind;
    return 0;
  };
  const WindowCharacterPlan quads = PlanWindowCharacter(looks, files, w);
  EXPECT_EQ(offsetY(quads, 2), -40) << "as sprite quads: the anchor as it stands";
  EXPECT_EQ(offsetY(quads, 4), -40);
  w.bitmapMode = true;
  const WindowCharacterPlan bitmap = PlanWindowCharacter(looks, files, w);
  EXPECT_EQ(offsetY(bitmap, 2), -20) << "in a bitmap the body's anchor comes back to scale 1";
  EXPECT_EQ(offsetY(bitmap, 4), -20) << "a headgear follows the head";
  EXPECT_EQ(offsetY(bitmap, 5), -40) << "a headgear that ignores riding sits on the base body's anchor";
}

TEST_F(CharacterLayers, RendererBuildsJob22FromTheRaceInWindowsOnly) {
  files.Add("race_4218_22", Sprite(30, 50), Action({{-15, -50, 0}}, 0, -50));
  CCharacterRender r(200, 200);
  r.sex = 1;
  r.head = 1;
  r.job = 22;
  r.race = 4218;
  const auto quads = r.RenderToTarget(looks, files, scene);
  ASSERT_EQ(quads.size(), 2u);
  ASSERT_NE(quads[0].image, nullptr);
  EXPECT_EQ(quads[0].image->width, 30) << "the race's body";
  EXPECT_EQ(r.headAlignY, -50) << "the head aligns on the race's body";
}

}  // namespace

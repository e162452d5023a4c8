// One Direct3D 9 frame on a recording device: the order in which the lists are
// drawn, the states in force at each draw, the state blocks putting back what
// their pass changed, the two-pass sprites, the forced blending of near
// list-18 primitives, primitive counts, the fog set-up and dropped frames. The
// same frame is drawn in the same order by the DirectDraw 7 renderer, and filed
// in the same order, each primitive in its pass, by the null back end.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "3dlib/dx7/DeviceDX7.h"
#include "3dlib/dx7/RendererDX7.h"
#include "3dlib/dx9/DeviceDX9.h"
#include "3dlib/DisplaySettings.h"
#include "3dlib/dx9/RendererDX9.h"
#include "3dlib/RendererHooks.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "FakeDevices.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GlHostWindow.h"

namespace g = platform::gfx;

namespace {

// A quad whose first vertex x is the marker, at 1/w 'rhw'.
RenderPrimQuad* MarkedQuad(CRenderer& r, int marker, float rhw = 0.5f) {
  RenderPrimQuad* q = r.NewQuad();
  for (TLVertex& v : q->quad) {
    v.x = float(marker);
    v.rhw = rhw;
  }
  return q;
}

RenderPrim2* MarkedQuad2(CRenderer& r, int marker) {
  RenderPrim2Quad* q = r.NewQuad2();
  for (TLVertex2& v : q->quad) {
    v.x = float(marker);
    v.rhw = 0.5f;
  }
  return q;
}

// One primitive for every list, marked with its list's number and blending
// one / one; the record of each marker.
std::map<int, RenderPrim*> QueueEveryList(CRenderer& r) {
  struct Entry {
    int list;
    int32_t flags;
  } entries[] = {{1, 0}, {8, 0x20}, {15, 0x1 | 0x4 | 0x8}, {16, 0x1 | 0x200 | 0x8}, {4, 0x1 | 0x100},
                 {10, 0x3 | 0x100}, {5, 0x1}, {9, 0x21}, {17, 0x11}, {11, 0x3}, {13, 0x5}, {12, 0x3 | 0x200},
                 {6, 0x201}, {18, 0x205}};
  std::map<int, RenderPrim*> records;
  for (const Entry& e : entries) {
    RenderPrimQuad* q = MarkedQuad(r, e.list, e.list == 18 ? 0.5f : 0.9f);
    q->srcBlend = g::kBlendOne;
    q->destBlend = g::kBlendOne;
    r.AddPrim(q, e.flags);
    records[e.list] = q;
  }
  r.AddGroundPrim(MarkedQuad2(r, 14));
  r.AddMultiTexPrim(MarkedQuad2(r, 19));
  // Lists 2 and 3 are drawn only without the one-pass ground.
  r.AddPrim(MarkedQuad(r, 2), 0x800);
  r.AddPrim(MarkedQuad(r, 3), 0x1000);
  return records;
}

// The frame's order; the darkening quad (marker 0) comes before the 2D overlay.
const std::vector<int> kEveryListOrder = {1, 8, 14, 19, 15, 16, 4, 10, 5, 9, 17, 11, 13, 12, 0, 6, 18};

// The states of a draw.
struct Snapshot {
  int marker = 0;  // the x of the first vertex: the list the test put it in
  uint32_t primCount = 0;
  std::map<std::string, uint32_t> s;
};

class RecordingDevice9 : public fakes::Device9 {
 public:
  using fakes::Device9::Device9;
  HResult DrawPrimitiveUP(uint32_t, uint32_t primCount, const void* vertices, uint32_t) override {
    Record(primCount, static_cast<const float*>(vertices)[0]);
    return kOk;
  }
  HResult DrawIndexedPrimitiveUP(uint32_t, uint32_t, uint32_t, uint32_t primCount, const uint16_t*,
                                 const void* vertices, uint32_t) override {
    Record(primCount, static_cast<const float*>(vertices)[0]);
    return kOk;
  }
  HResult Clear(uint32_t, const DevRect*, uint32_t flags, uint32_t color, float, uint32_t) override {
    log_->Add("clear " + std::to_string(flags) + " " + std::to_string(color));
    return kOk;
  }
  void Record(uint32_t primCount, float x) {
    log_->Add("draw " + std::to_string(int(x)));
    Snapshot snap;
    snap.marker = int(x);
    snap.primCount = primCount;
    snap.s["zenable"] = rs[g::kRsZEnable];
    snap.s["zwrite"] = rs[g::kRsZWriteEnable];
    snap.s["alphatest"] = rs[g::kRsAlphaTestEnable];
    snap.s["alpharef"] = rs[g::kRsAlphaRef];
    snap.s["alphafunc"] = rs[g::kRsAlphaFunc];
    snap.s["blend"] = rs[g::kRsAlphaBlendEnable];
    snap.s["src"] = rs[g::kRsSrcBlend];
    snap.s["dest"] = rs[g::kRsDestBlend];
    snap.s["fog"] = rs[g::kRsFogEnable];
    snap.s["cull"] = rs[g::kRsCullMode];
    snap.s["address0"] = samp[0 * 100 + g::kSampAddressU];
    snap.s["colorop0"] = tss[0 * 100 + g::kTssColorOp];
    snap.s["colorop1"] = tss[1 * 100 + g::kTssColorOp];
    draws.push_back(snap);
  }
  std::vector<Snapshot> draws;
};

class RecordingSystem9 : public gfx9::System {
 public:
  RecordingSystem9(fakes::Log9* log, RecordingDevice9** made, uint32_t rasterCaps)
      : log_(log), made_(made), rasterCaps_(rasterCaps) {}
  uint32_t GetAdapterCount() override { return 1; }
  HResult CreateDeviceEx(uint32_t, uint32_t, void*, uint32_t, gfx9::PresentParams*, gfx9::DisplayModeEx*,
                         gfx9::Device** device) override {
    auto* d = new RecordingDevice9(log_);
    d->caps.rasterCaps = rasterCaps_;
    *made_ = d;
    *device = d;
    return kOk;
  }

 private:
  fakes::Log9* log_;
  RecordingDevice9** made_;
  uint32_t rasterCaps_;
};

class RendererDX9FrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = platform::GlHostWindow::Create(64, 32).release(); }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void Start(uint32_t rasterCaps = gfx9::kRasterCapsFogVertex) {
    ASSERT_NE(window_, nullptr);
    rasterCaps_ = rasterCaps;
    ASSERT_EQ(dx9_.Create(window_->Handle(), 0), kOk);
    renderer_ = std::make_unique<CRendererDX9>(dx9_);
    renderer_->SetSize(64, 32);
    renderer_->SetQueries(&queries_);
    log_.Clear();
  }
  void TearDown() override {
    renderer_.reset();
    dx9_.Release();
  }
  RenderPrimQuad* Quad(int marker, float rhw = 0.5f) { return MarkedQuad(*renderer_, marker, rhw); }
  std::vector<int> DrawOrder() const {
    std::vector<int> order;
    for (const Snapshot& s : device_->draws) order.push_back(s.marker);
    return order;
  }
  const Snapshot& DrawOf(int marker, int nth = 0) const {
    for (const Snapshot& s : device_->draws) {
      if (s.marker == marker && nth-- == 0) return s;
    }
    static Snapshot none;
    ADD_FAILURE() << "no draw of " << marker;
    return none;
  }

  static platform::GlHostWindow* window_;
  fakes::Log9 log_;
  RecordingDevice9* device_ = nullptr;
  RendererQueries queries_;
  uint32_t rasterCaps_ = gfx9::kRasterCapsFogVertex;
  DeviceDX9 dx9_{[this](uint32_t, gfx9::System** out) -> HResult {
    *out = new RecordingSystem9(&log_, &device_, rasterCaps_);
    return kOk;
  }};
  std::unique_ptr<CRendererDX9> renderer_;
};

platform::GlHostWindow* RendererDX9FrameTest::window_ = nullptr;

TEST_F(RendererDX9FrameTest, ListsAreDrawnInTheirOrderWithTheirStates) {
  Start();
  renderer_->SetCanModulateAlphaAddColor(true);
  queries_ = {[] { return true; }, {}, {}, {}};  // the darkening quad is drawn
  renderer_->SetFog(1);
  QueueEveryList(*renderer_);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), kEveryListOrder);
  struct Expect {
    int list;
    std::map<std::string, uint32_t> s;
  } expects[] = {
      {1, {{"zenable", 1}, {"zwrite", 1}, {"alphatest", 1}, {"alpharef", 207}, {"blend", 0}, {"fog", 1},
           {"address0", g::kAddrClamp}}},
      {8, {{"alpharef", 207}, {"blend", 0}, {"address0", g::kAddrWrap}}},
      {14, {{"alpharef", 207}, {"cull", g::kCullCw}, {"colorop1", g::kTopModulateAlphaAddColor},
            {"address0", g::kAddrClamp}}},
      {19, {{"alpharef", 1}, {"blend", 1}, {"colorop0", g::kTopSelectArg1}, {"colorop1", g::kTopModulate},
            {"address0", g::kAddrWrap}, {"cull", g::kCullNone}}},
      {15, {{"fog", 0}, {"zwrite", 0}, {"src", g::kBlendOne}, {"dest", g::kBlendOne}, {"colorop1", g::kTopDisable}}},
      {16, {{"zenable", 0}, {"zwrite", 1}, {"fog", 1}, {"src", g::kBlendSrcAlpha}}},
      {4, {{"zenable", 1}, {"zwrite", 1}, {"alpharef", 1}, {"blend", 1}}},
      {10, {{"src", g::kBlendOne}, {"dest", g::kBlendOne}, {"zwrite", 1}}},
      {5, {{"zwrite", 0}, {"alpharef", 1}, {"alphafunc", g::kCmpGreaterEqual}, {"src", g::kBlendSrcAlpha},
           {"dest", g::kBlendInvSrcAlpha}, {"address0", g::kAddrClamp}, {"fog", 1}}},
      {9, {{"address0", g::kAddrWrap}, {"zwrite", 0}}},
      {17, {{"alpharef", 207}, {"zwrite", 0}, {"address0", g::kAddrClamp}}},
      {11, {{"fog", 0}, {"src", g::kBlendOne}, {"zenable", 1}}},
      {13, {{"src", g::kBlendOne}, {"dest", g::kBlendOne}, {"address0", g::kAddrWrap}}},
      {12, {{"zenable", 0}, {"src", g::kBlendOne}, {"address0", g::kAddrClamp}}},
      {6, {{"zenable", 0}, {"zwrite", 0}, {"fog", 0}, {"src", g::kBlendSrcAlpha}, {"dest", g::kBlendInvSrcAlpha},
           {"alpharef", 1}, {"blend", 1}}},
      {18, {{"src", g::kBlendOne}, {"dest", g::kBlendOne}}},  // far: its own blends
  };
  for (const Expect& e : expects) {
    const Snapshot& snap = DrawOf(e.list);
    for (const auto& [name, value] : e.s) EXPECT_EQ(snap.s.at(name), value) << "list " << e.list << " " << name;
  }
  EXPECT_EQ(DrawOf(0).s.at("src"), uint32_t(g::kBlendSrcAlpha));
  // The lists are empty for the next frame and the states stay as the frame ends them.
  for (int n = 1; n <= CRenderer::kListCount; ++n) EXPECT_EQ(renderer_->List(static_cast<RenderList>(n)).Size(), 0u);
  EXPECT_EQ(device_->rs[g::kRsZEnable], 0u);
  EXPECT_EQ(device_->rs[g::kRsZWriteEnable], 0u);
  EXPECT_EQ(device_->rs[g::kRsFogEnable], 0u);
  EXPECT_EQ(device_->rs[g::kRsAlphaRef], 1u);
  EXPECT_EQ(device_->samp[g::kSampAddressU], uint32_t(g::kAddrClamp));
  EXPECT_EQ(log_.Count("begin"), 1);
  EXPECT_EQ(log_.Count("end"), 1);
}

TEST_F(RendererDX9FrameTest, GroundInTwoPassesAndNoMultiTextureStatesWithoutParticles) {
  Start();
  renderer_->SetCanModulateAlphaAddColor(false);
  renderer_->AddPrim(Quad(2), 0x800);
  renderer_->AddPrim(Quad(3), 0x1000);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), (std::vector<int>{2, 3}));
  EXPECT_EQ(DrawOf(2).s.at("blend"), 0u);
  EXPECT_EQ(DrawOf(3).s.at("blend"), 1u);
  EXPECT_EQ(DrawOf(3).s.at("src"), uint32_t(g::kBlendOne));
  EXPECT_EQ(DrawOf(3).s.at("dest"), uint32_t(g::kBlendSrcAlpha));
  EXPECT_EQ(DrawOf(3).s.at("colorop0"), uint32_t(g::kTopSelectArg1));
  // With an empty list 19 nothing touches the second sampler.
  EXPECT_EQ(log_.Count("samp 1."), 0);
  // Without the lightmap option only the tiles are drawn.
  log_.Clear();
  device_->draws.clear();
  renderer_->SetLightmapOption(0);
  renderer_->AddPrim(Quad(2), 0x800);
  renderer_->AddPrim(Quad(3), 0x1000);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), std::vector<int>{2});
}

TEST_F(RendererDX9FrameTest, TwoPassSpritesAndTheSolidFlag) {
  Start();
  renderer_->SetTwoPass(1);
  RenderPrimQuad* solid = Quad(5);
  solid->solidFlag = 1;
  renderer_->AddPrim(solid, 0x1);
  RenderPrimQuad* sprite = Quad(7);
  sprite->listFlag = 0;
  renderer_->AddPrim(sprite, 0x1);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), (std::vector<int>{5, 5, 7}));
  EXPECT_EQ(DrawOf(5, 0).s.at("zwrite"), 1u);
  EXPECT_EQ(DrawOf(5, 0).s.at("alpharef"), 1u);
  EXPECT_EQ(DrawOf(5, 0).s.at("alphafunc"), uint32_t(g::kCmpGreaterEqual));
  EXPECT_EQ(DrawOf(5, 1).s.at("zwrite"), 0u);
  EXPECT_EQ(DrawOf(5, 1).s.at("alphafunc"), uint32_t(g::kCmpLess));
  EXPECT_EQ(DrawOf(7).s.at("alphafunc"), uint32_t(g::kCmpGreaterEqual));
  EXPECT_EQ(DrawOf(7).s.at("alpharef"), 1u);
  // One pass: depth writes follow the solid flag, list 7 is not drawn.
  device_->draws.clear();
  renderer_->SetTwoPass(0);
  RenderPrimQuad* hard = Quad(50);
  hard->solidFlag = 1;
  renderer_->AddPrim(hard, 0x1);
  renderer_->AddPrim(Quad(51), 0x1);
  RenderPrimQuad* seven = Quad(70);
  seven->listFlag = 0;
  renderer_->AddPrim(seven, 0x1);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(device_->draws.size(), 2u);
  EXPECT_EQ(DrawOf(50).s.at("zwrite"), 1u);
  EXPECT_EQ(DrawOf(51).s.at("zwrite"), 0u);
  // Two passes: a list-5 record that is not solid is drawn with the alpha reference 240.
  device_->draws.clear();
  renderer_->SetTwoPass(1);
  renderer_->AddPrim(Quad(51), 0x1);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOf(51, 0).s.at("alpharef"), 240u);
  EXPECT_EQ(DrawOf(51, 1).s.at("alpharef"), 240u);
}

TEST_F(RendererDX9FrameTest, NearListEighteenPrimitivesBlendByAlpha) {
  Start();
  RenderPrimQuad* nearQuad = Quad(18, 0.995f);
  nearQuad->srcBlend = g::kBlendOne;
  nearQuad->destBlend = g::kBlendOne;
  RenderPrimQuad* farQuad = Quad(19, 0.5f);
  farQuad->srcBlend = g::kBlendOne;
  farQuad->destBlend = g::kBlendOne;
  renderer_->AddPrim(nearQuad, 0x205);
  renderer_->AddPrim(farQuad, 0x205);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), (std::vector<int>{19, 18}));  // far to near
  EXPECT_EQ(DrawOf(18).s.at("src"), uint32_t(g::kBlendSrcAlpha));
  EXPECT_EQ(DrawOf(18).s.at("dest"), uint32_t(g::kBlendInvSrcAlpha));
  EXPECT_EQ(DrawOf(19).s.at("src"), uint32_t(g::kBlendOne));
}

// Primitives at one depth are drawn in the order the frame handed them out,
// whatever their addresses: the pool makes each record on its own, and a
// record made later may take a block freed below an earlier one.
TEST_F(RendererDX9FrameTest, PrimitivesAtOneDepthAreDrawnInTheOrderTheyWereMade) {
  Start();
  // Blocks of a record's size, freed from the highest down as the records are
  // made: each record after the first takes one below the one before.
  std::vector<std::unique_ptr<RenderPrimQuad>> holes;
  for (int i = 0; i < 6; ++i) holes.push_back(std::make_unique<RenderPrimQuad>());
  for (int marker = 30; marker < 36; ++marker) {
    if (marker > 30) holes.pop_back();
    RenderPrimQuad* quad = Quad(marker, 0.5f);
    quad->srcBlend = g::kBlendOne;
    quad->destBlend = g::kBlendOne;
    renderer_->AddPrim(quad, 0x205);
  }
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOrder(), (std::vector<int>{30, 31, 32, 33, 34, 35}));
}

TEST_F(RendererDX9FrameTest, PrimitiveCountsFollowThePrimitiveType) {
  Start();
  RenderPrimQuad* strip4 = Quad(1);
  renderer_->AddPrim(strip4, 0);
  TLVertex six[6];
  for (TLVertex& v : six) v.x = 2;
  RenderPrim* strip6 = renderer_->NewPrim();
  strip6->vertices = six;
  strip6->vertexCount = 6;
  strip6->primitiveType = kPrimTriangleStrip;
  RenderPrim* list6 = renderer_->NewPrim();
  TLVertex tri[6];
  for (TLVertex& v : tri) v.x = 3;
  list6->vertices = tri;
  list6->vertexCount = 6;
  renderer_->AddPrim(strip6, 0);
  renderer_->AddPrim(list6, 0);
  RenderPrim* empty = renderer_->NewPrim();
  renderer_->AddPrim(empty, 0);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(DrawOf(1).primCount, 2u);
  EXPECT_EQ(DrawOf(2).primCount, 4u);
  EXPECT_EQ(DrawOf(3).primCount, 2u);
  EXPECT_EQ(device_->draws.size(), 3u);  // the record without vertices is skipped
}

TEST_F(RendererDX9FrameTest, FogSetUpOnceAndOnlyWithVertexFog) {
  Start();
  renderer_->Fog().color = 0x80402010u;
  renderer_->Fog().start = 0.0f;
  renderer_->Fog().end = 1.0f;
  renderer_->SetFog(1);
  EXPECT_TRUE(renderer_->PerVertexFog());
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(device_->rs[g::kRsFogColor], 0x80402010u);
  EXPECT_EQ(device_->rs[g::kRsFogVertexMode], uint32_t(g::kFogLinear));
  EXPECT_EQ(device_->rs[g::kRsFogEnd], std::bit_cast<uint32_t>(1500.0f));
  EXPECT_FALSE(renderer_->FogSetupDirty());
  log_.Clear();
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_EQ(log_.Count("rs 34="), 0);  // not sent again
  // Per-vertex fog factors: depth 10 is clear, the far end is full fog.
  RenderPrimQuad* q = Quad(1, 0.1f);
  q->quad[1].rhw = 1.0f / 1600.0f;
  renderer_->AddPrim(q, 0);
  EXPECT_EQ(q->quad[0].specular, 0xFF000000u);
  EXPECT_EQ(q->quad[1].specular, 0x00000000u);
  renderer_->ClearLists();
}

TEST_F(RendererDX9FrameTest, WithoutVertexFogFogStaysOff) {
  Start(0);
  renderer_->SetFog(1);
  EXPECT_FALSE(renderer_->PerVertexFog());
  renderer_->AddPrim(Quad(1), 0);
  ASSERT_TRUE(renderer_->BeginScene());
  EXPECT_FALSE(renderer_->FogOn());
  EXPECT_EQ(DrawOf(1).s.at("fog"), 0u);
}

TEST_F(RendererDX9FrameTest, AFrameTheDeviceCannotDrawIsDropped) {
  Start();
  device_->beginResult = kD3dErrInvalidCall;
  renderer_->AddPrim(Quad(1), 0);
  renderer_->AddPrim(Quad(6), 0x201);
  EXPECT_FALSE(renderer_->BeginScene());
  EXPECT_TRUE(device_->draws.empty());
  for (int n = 1; n <= CRenderer::kListCount; ++n) EXPECT_EQ(renderer_->List(static_cast<RenderList>(n)).Size(), 0u);
  EXPECT_EQ(renderer_->PrimPool().InUse() + renderer_->QuadPool().InUse(), 0u);
}

TEST_F(RendererDX9FrameTest, ClearsAndFramesPerSecond) {
  Start();
  renderer_->SetClearColor(0xFF102030u);
  renderer_->ClearBackground();
  EXPECT_EQ(log_.Count("clear 3 " + std::to_string(0xFF102030u)), 1);
  // With fog and the world's background flag the clear colour is mixed with the fog colour.
  queries_ = {{}, [] { return true; }, {}, {}};
  renderer_->Fog().color = 0x80FF0000u;  // alpha 128
  renderer_->SetFog(1);
  renderer_->ClearBackground();
  EXPECT_EQ(log_.Count("clear 3 " + std::to_string(0xFF870F17u)), 1);
  renderer_->Clear(0);
  EXPECT_EQ(log_.Count("clear 2 "), 1);
  int32_t before = renderer_->FrameCount();
  EXPECT_EQ(renderer_->CountFrame(1), kOk);
  EXPECT_EQ(renderer_->FrameCount(), before + 1);
  EXPECT_EQ(log_.Count("present"), 1);
}

// ------------------------------------------------------------------ DirectDraw 7

TEST(RendererDX7FrameTest, TheSameFrameIsDrawnInTheSameOrder) {
  auto window = platform::GlHostWindow::Create(64, 48);
  ASSERT_TRUE(window);
  fakes::Draw7Config config;
  config.screen = fakes::Format32();
  gfx7::PixelFormat depth;
  depth.flags = gfx7::kPfZBuffer;
  depth.bitCount = 24;
  config.zFormats = {depth};
  config.desc.triRasterCaps = gfx7::kRasterCapsFogVertex;
  config.beginScene = kOk;
  DeviceDX7 dx7(fakes::FakeDraw7(&config));
  Guid hal = HalDeviceGuid();
  gfx7::SurfaceDesc mode;
  ASSERT_EQ(dx7.Create(window->Handle(), nullptr, &hal, &mode, 6), kOk);
  const RendererQueries queries{[] { return true; }, {}, {}, {}};
  {
    CRendererDX7 renderer(dx7);
    renderer.SetQueries(&queries);
    renderer.SetSize(64, 48);
    renderer.SetFog(1);
    QueueEveryList(renderer);
    config.calls.clear();
    ASSERT_TRUE(renderer.BeginScene());
    std::vector<int> order;
    for (const std::string& call : config.calls) {
      if (call.rfind("draw ", 0) == 0) order.push_back(std::stoi(call.substr(5)));
    }
    EXPECT_EQ(order, kEveryListOrder);
    // Without a state cache each pass puts back what it changed: colour keying
    // is on again after the ground, the depth test after list 16.
    EXPECT_EQ(config.Count("rs " + std::to_string(gfx7::kRs7ColorKeyEnable) + "=1"), 1);
    EXPECT_EQ(config.Count("rs " + std::to_string(g::kRsZEnable) + "=1"), 2);
    EXPECT_EQ(config.calls.back(), "tex 1=null");
  }
  dx7.Release();
}

// ------------------------------------------------------------------ null back end

class NullBackEndFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { renderer_->SetQueries(&queries_); }
  std::vector<int> Markers() const {
    std::vector<int> out;
    for (const NullDraw& d : r().Draws()) out.push_back(int(d.x));
    return out;
  }
  const NullDraw& DrawOf(int marker, int nth = 0) const {
    for (const NullDraw& d : r().Draws()) {
      if (int(d.x) == marker && nth-- == 0) return d;
    }
    static NullDraw none;
    ADD_FAILURE() << "no draw of " << marker;
    return none;
  }
  CRendererNull& r() const { return static_cast<CRendererNull&>(*renderer_); }

  RendererQueries queries_{[] { return true; }, {}, {}, {}};
  CRenderSystemNull system_{64, 32};
  std::unique_ptr<CRenderer> renderer_{system_.CreateRenderer()};
};

TEST_F(NullBackEndFrameTest, TheSameFrameIsFiledInTheSameOrderWithItsPasses) {
  r().SetFog(1);
  std::map<int, RenderPrim*> records = QueueEveryList(r());
  records[15]->blendKind = 5;
  records[13]->blendKind = 9;
  records[18]->blendKind = 3;
  records[18]->srcBlend = g::kBlendZero;
  ASSERT_TRUE(r().BeginScene());
  EXPECT_EQ(Markers(), kEveryListOrder);
  using P = RenderPass;
  const std::map<int, P> passes = {
      {1, P::Opaque},        {8, P::Opaque},       {14, P::GroundOnePass}, {19, P::MultiTexture},
      {15, P::BlendKindsNoDepthWrite},             {16, P::NoDepthTest},   {4, P::BelowSprites},
      {10, P::AdditiveBelowSprites},               {5, P::Sprites},        {9, P::Sprites},
      {17, P::AlphaTested},  {11, P::Additive},    {13, P::BlendKinds},    {12, P::AdditiveOnTop},
      {0, P::DarkeningQuad}, {6, P::Overlay},      {18, P::BlendKindsOnTop}};
  for (const auto& [marker, pass] : passes) EXPECT_EQ(DrawOf(marker).pass, pass) << marker;
  // Blend kinds and blends of their own where the passes apply them.
  EXPECT_EQ(DrawOf(15).blendKind, 5);
  EXPECT_EQ(DrawOf(13).blendKind, 9);
  EXPECT_EQ(DrawOf(18).blendKind, 3);
  EXPECT_EQ(DrawOf(6).blendKind, -1);
  EXPECT_EQ(DrawOf(18).states.srcBlend, uint32_t(g::kBlendZero));  // far: its own blends
  EXPECT_EQ(DrawOf(13).states.destBlend, uint32_t(g::kBlendOne));
  EXPECT_EQ(DrawOf(1).states.address, uint32_t(g::kAddrClamp));
  EXPECT_EQ(DrawOf(8).states.address, uint32_t(g::kAddrWrap));
  // One-pass sprites: alpha tested from 1, depth writes only for solid ones.
  EXPECT_EQ(DrawOf(5).states, (NullDrawStates{g::kBlendSrcAlpha, g::kBlendInvSrcAlpha, 1, g::kCmpGreaterEqual, 0,
                                               g::kAddrClamp}));
  EXPECT_EQ(DrawOf(9).states.address, uint32_t(g::kAddrWrap));
  // Two-texture records and primitive counts.
  EXPECT_TRUE(DrawOf(14).twoTextures);
  EXPECT_EQ(DrawOf(1).primitives, 2u);
  // Counted, and the lists are empty for the next frame.
  EXPECT_EQ(r().Counts().draws, kEveryListOrder.size());
  EXPECT_EQ(r().Counts().primitives, 2 * kEveryListOrder.size());
  EXPECT_EQ(r().Counts().scenes, 1u);
  EXPECT_GT(r().Counts().stateChanges, 0u);
  for (int n = 1; n <= CRenderer::kListCount; ++n) EXPECT_EQ(r().List(static_cast<RenderList>(n)).Size(), 0u);
  EXPECT_EQ(r().CountFrame(1), kOk);
  EXPECT_EQ(r().Counts().frames, 1u);
  EXPECT_EQ(r().FrameCount(), 1);
}

TEST_F(NullBackEndFrameTest, TwoPassSpritesAndTheGroundWithoutOnePass) {
  queries_ = {};  // no darkening quad
  r().SetTwoPass(1);
  r().SetCanModulateAlphaAddColor(false);
  RenderPrimQuad* solid = MarkedQuad(r(), 5, 0.4f);
  solid->solidFlag = 1;
  r().AddPrim(solid, 0x1);
  r().AddPrim(MarkedQuad(r(), 51, 0.6f), 0x1);
  RenderPrimQuad* seven = MarkedQuad(r(), 7);
  seven->listFlag = 0;
  r().AddPrim(seven, 0x1);
  r().AddPrim(MarkedQuad(r(), 2), 0x800);
  r().AddPrim(MarkedQuad(r(), 3), 0x1000);
  ASSERT_TRUE(r().BeginScene());
  EXPECT_EQ(Markers(), (std::vector<int>{2, 3, 5, 51, 5, 51, 7}));
  EXPECT_EQ(DrawOf(2).pass, RenderPass::GroundTiles);
  EXPECT_EQ(DrawOf(3).pass, RenderPass::GroundLight);
  // The first pass writes depth for the opaque part, the second does not.
  EXPECT_EQ(DrawOf(5, 0).states.zWrite, 1u);
  EXPECT_EQ(DrawOf(5, 0).states.alphaRef, 1u);
  EXPECT_EQ(DrawOf(51, 0).states.alphaRef, 240u);
  EXPECT_EQ(DrawOf(51, 1).states.alphaFunc, uint32_t(g::kCmpLess));
  EXPECT_EQ(DrawOf(51, 1).states.zWrite, 0u);
  EXPECT_EQ(DrawOf(7).states.alphaFunc, uint32_t(g::kCmpGreaterEqual));
  // Without the lightmap option the light layer is not drawn.
  r().SetLightmapOption(0);
  r().AddPrim(MarkedQuad(r(), 2), 0x800);
  r().AddPrim(MarkedQuad(r(), 3), 0x1000);
  ASSERT_TRUE(r().BeginScene());
  EXPECT_EQ(Markers(), std::vector<int>{2});
}

}  // namespace

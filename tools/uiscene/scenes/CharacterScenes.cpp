// The character windows: the render-target window (293) with its sample
// character over black and its effect (1090, played by the real effect
// manager and ".str" player from a clip made here: golden arrows rising
// around the figure), and the equipment preview (294) with the player
// trying a hat on, turned to the side.
#include <cmath>
#include <memory>
#include <string>

#include "3dlib/null/RendererNull.h"
#include "effect/core/EffectMgr.h"
#include "effect/core/WindowEffectStage.h"
#include "effect/particles/ParticlePools.h"
#include "resource/StrEffectRes.h"

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/FigureArt.h"
#include "scenes/ItemArt.h"
#include "script/ItemInstance.h"
#include "ui/character/UICharacterWindows.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/effect/core/EffectPortsFakes.h"
#include "fakes/ui/character/CharacterFigurePortsFakes.h"

namespace uiharness {

// Two character windows are shown here, both asking one facts object for looks, figures and
// effects. Effect requests are passed on to a scene object that owns a real effect manager, its
// pools and a window stage, and that also plays every port the manager needs. Each request for
// quads moves the stage on by one step, so the animation advances with drawing and not with a
// clock. The effects object has to exist, and be linked to the facts, before the windows are
// created.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// Copies only what the block figure can show; the look's job and head are not passed on.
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

// The scene's effects: the effect manager, its pools and the window stage
// over a few ports of the scene's own. Every ".str" clip is the arrow clip.
class SceneEffects : public FakeEffectOwners,
                     public FakeEffectScene,
                     public FakeEffectSettings,
                     public EffectAssets,
                     public EffectRandom,
                     public EffectClock {
 public:
  explicit SceneEffects(CTexture* glow) : glow_(glow) {
    renderer_.SetSize(640, 480);
    // The ports all point back to this object, so the context must be filled before the Create
    // calls that take it, and the object must stay at one address.
    context_.owners = this;
    context_.scene = this;
    context_.settings = this;
    context_.assets = this;
    context_.random = this;
    context_.clock = this;
    MakeArrowClip();
    manager_ = CEffectMgr::Create(context_);
    pools_ = CEffectMemoryMgr::Create(context_);
    // The stage gets a callback, not the pointer itself, so it looks up manager_ each time it
    // needs it.
    stage_ = std::make_unique<WindowEffectStage>([this] { return manager_.get(); });
  }
  ~SceneEffects() override {
    // The stage goes first because its callback reads manager_. The manager then goes before the
    // pools; left to the members' reverse order, the pools would be destroyed before the manager.
    stage_.reset();
    manager_.reset();
    pools_.reset();
  }
  WindowEffectStage& Stage() { return *stage_; }

  // With no owners, map cells or hat tables in this scene, the lookups below report nothing found
  // and leave their outputs untouched.
  bool FindOwner(int32_t, EffectOwner&) const override { return false; }
  uint32_t PlayerId() const override { return 0; }
  C3dVector PlayerPosition() const override { return C3dVector(); }
  bool IsPlayerInState3() const override { return false; }
  CRenderer* Renderer() override { return &renderer_; }
  const C3dMatrix* ViewMatrix() const override { return nullptr; }
  float CameraHeading() const override { return 0.0f; }
  float CameraPitch() const override { return -45.0f; }
  bool CellCorners(int32_t, int32_t, C3dVector[4]) override { return false; }
  bool WindowPosition(int32_t, int32_t&, int32_t&) override { return false; }
  void DrawScreenRect(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  bool EffectsShown() const override { return true; }
  int MinEffectOption() const override { return 0; }
  bool IsForceRenderEffect(int32_t) override { return false; }
  int HatEffectTableSize() override { return 0; }
  bool GetHatEfResName(int32_t, std::string&) override { return false; }
  bool HatFlag(const char*, int32_t, bool preset) override { return preset; }
  double GetHatEfPosX(int32_t) override { return 0.0; }
  int32_t GetHatEfPos(int32_t) override { return 0; }
  // The name is ignored, so any effect number plays the clip. The pointer leads to a member, and
  // the clip must therefore live as long as the manager.
  CEZeffectRes* GetStr(const std::string&) override { return &clip_; }
  bool Exists(const std::string&) override { return true; }
  CTexture* TextureOf(ModelTexture*) override { return glow_; }
  CTexture* GetTexture(const char*) override { return glow_; }
  CSprRes* GetSpr(const char*) override { return nullptr; }
  CActRes* GetAct(const char*) override { return nullptr; }
  CTexture* SpriteImage(const SprImage*, const uint32_t*, float[4]) override { return nullptr; }
  // A fixed seed of 1 gives the same sequence for every new object, so pictures can be repeated.
  // Results lie between 0 and 32767; the first is 16838.
  int Next() override { return int((seed_ = seed_ * 1103515245u + 12345u) >> 16 & 0x7FFF); }
  // Time stands still for the effects; their movement comes from the steps alone.
  uint32_t NowMs() const override { return 1u << 20; }

 private:
  // Eight golden arrows around the feet, each rising and fading over 36
  // frames, one starting every 4 frames; the clip loops.
  void MakeArrowClip() {
    clip_.framesPerSecond = 64;
    clip_.layers.resize(9);  // layer 0 is never drawn
    for (int i = 1; i <= 8; ++i) {
      // Steps of 45 degrees, an eighth of a turn for each arrow.
      const float a = float(i) * 0.785398f;
      // Starts run from frame 0 to 28, so the last arrow ends at frame 64, one second at the
      // clip's rate.
      const int start = (i - 1) * 4;
      STR_KEYFRAME base;
      base.frame = start;
      base.type = 0;
      // The arrows stand on a flat ellipse, 52 wide and 14 high in half axes, centred 112 below
      // the middle of the 640 by 480 screen set in the constructor. Arrow 2 lands at about 320,
      // 366.
      base.x = 320.0f + 52.0f * std::cos(a);
      base.y = 240.0f + 112.0f + 14.0f * std::sin(a);
      base.uSize = base.vSize = 1.0f;
      const float cx[4] = {-9, 9, 9, -9}, cy[4] = {-24, -24, 24, 24};  // corners round the quad
      for (int k = 0; k < 4; ++k) base.cornerX[k] = cx[k], base.cornerY[k] = cy[k];
      base.red = 255, base.green = 215, base.blue = 90, base.alpha = 240;
      base.srcBlend = 5, base.destBlend = 2;
      // A type 1 key holds changes per frame, not values. Over 36 frames the arrow climbs 86.4
      // pixels and its alpha falls from 240 to 24.
      STR_KEYFRAME rise;
      rise.frame = start;
      rise.type = 1;
      rise.y = -2.4f;
      rise.alpha = -6.0f;
      // Copied after rise is complete, so that only the frame number differs.
      STR_KEYFRAME end = rise;
      end.frame = start + 36;
      STR_LAYER& layer = clip_.layers[size_t(i)];
      layer.keyFrames = {base, rise, end};
      // Must equal the number of keys in the list above, as layerCount must equal the number of
      // layers.
      layer.keyFrameCount = 3;
    }
    clip_.layerCount = int32_t(clip_.layers.size());
  }

  // Borrowed: the scene passes in an image made by the harness screen.
  CTexture* glow_;
  CRendererNull renderer_;
  EffectContext context_;
  CEZeffectRes clip_;
  uint32_t seed_ = 1;
  std::unique_ptr<CEffectMgr> manager_;
  std::unique_ptr<CEffectMemoryMgr> pools_;
  std::unique_ptr<WindowEffectStage> stage_;
};

// A soft round glow, brightest in the middle (the arrows' texture).
std::vector<uint32_t> GlowPixels(int size) {
  std::vector<uint32_t> out(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to the range -1 to 1, so the glow is symmetric for an even size
      // too.
      const float dx = (float(x) + 0.5f) / float(size) * 2.0f - 1.0f, dy = (float(y) + 0.5f) / float(size) * 2.0f - 1.0f;
      // The factor 1.5 on x makes the glow narrower than it is high.
      const float d = std::sqrt(dx * dx * 1.5f + dy * dy);
      // Outside the edge alpha is 0 and not a negative number cast to unsigned. At size 16 the
      // four middle pixels get 229.
      const uint32_t alpha = d >= 1.0f ? 0u : uint32_t((1.0f - d) * 255.0f);
      out[size_t(y) * size_t(size) + size_t(x)] = alpha << 24 | 0xFFFFFFu;
    }
  return out;
}

class SceneFigures : public ui::FakeCharacterFigureFacts {
 public:
  // Not owned. While it is null, launching reports failure and the quad list is empty.
  SceneEffects* effects = nullptr;
  bool LaunchWindowEffect(int effectId) override {
    return effects && effects->Stage().Launch(effectId, C3dVector(0.0f, 0.0f, 0.0f)) != nullptr;
  }
  void RemoveWindowEffects() override {
    if (effects) effects->Stage().RemoveAll();
  }
  std::vector<RenderPrimQuad> WindowEffectQuads() override {
    if (!effects) return {};
    // Stepping comes before taking, and happens once per call; a second call in the same frame
    // would run the effect at double speed.
    effects->Stage().Step();
    return effects->Stage().TakeQuads();
  }
  void DrawTargetFigure(UIWindow& w, const ui::FigureLook& l, int action, int) override {
    // Only the direction, action modulo 8, reaches the drawing. In the 200 by 150 window the
    // figure stands at 100, 115.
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
    // The same 6 appears in the headgear listed by WornHeadgears, so the look and the worn items
    // agree.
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
    if (y < 17) return y == 16 ? 0xFF8090B0 : 0xFFB4C4DC;  // the art's own title strip
    const int dx = x - 137, dy = y - 198;
    // An ellipse around 137, 198 with half axes of 60 and 24 pixels.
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
  h.BuiltInMessages();
  AddFrameArt(h.Resources());
  AddPreviewArt(h);
  static SceneFigures facts;
  static std::unique_ptr<SceneEffects> effects;
  // On a later run this destroys the previous effects object, and facts.effects points to it until
  // the next line, so the two lines belong together.
  effects = std::make_unique<SceneEffects>(h.Screen().AddImage("arrow glow", 16, 16, GlowPixels(16)));
  facts.effects = effects.get();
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
  // 256 is the upper place, where the player's look sets nothing, so the hat joins the middle
  // headgear.
  hat.location = 256;
  hat.lookId = 17;
  // The message carries the address of the local hat, which stays valid until the scene function
  // returns, after the last frame.
  preview->SendMsg(nullptr, WindowMsg::PreviewItem, reinterpret_cast<intptr_t>(&hat));
  preview->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kTurnRight);
  // The effect runs a frame per draw: 22 frames show arrows at every height.
  for (int i = 0; i < 22; ++i) h.Frame();
}

}  // namespace uiharness

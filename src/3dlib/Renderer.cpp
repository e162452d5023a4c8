/*
 * Shares out the frame's queued primitives among the draw lists and derives the projection, scales
 * and darkening quad from the screen size. Drawing code hands over raw pointers; the Add methods
 * test them, some write vertex fog at once, and the lists keep the pointers until ClearLists
 * empties them and rewinds the pools. Fog values therefore have to be set before a frame's
 * primitives are filed. SetTextures must come before MakeSpareSheets, which does nothing without a
 * cache.
 */
#include "3dlib/Renderer.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "3dlib/RendererHooks.h"
#include "3dlib/TextureAtlas.h"
#include "3dlib/TextureCache.h"
#include "platform/gfx/GfxCore.h"

namespace {


// Sort key halfway between the 1/w of the first two vertices: 0.02 and 0.04 give 0.5 * -0.02 +
// 0.04 = 0.03. A single vertex gives its own 1/w, and no vertices give 0.
float MidKey(const RenderPrim* prim) {
  if (!prim->vertices || prim->vertexCount < 1) return 0.0f;
  float rhw0 = prim->vertices[0].rhw;
  float rhw1 = prim->vertexCount > 1 ? prim->vertices[1].rhw : rhw0;
  return 0.5f * (rhw0 - rhw1) + rhw1;
}

float FirstKey(const RenderPrim* prim) {
  return prim->vertices && prim->vertexCount > 0 ? prim->vertices[0].rhw : 0.0f;
}

}  // namespace

// The factor is 1500 / 1490, so depth 10 (rhw 0.1) gives 0 and depth 1500 gives about 1.
float ProjectDepth(float rhw) { return (1.0f / rhw - 10.0f) * 1.0067114f * rhw; }

// Depth becomes a fraction of 10..1500, then of the fog's start..end. With start 0 and end 1,
// depth 755 gives 0.5 and the factor 127, returned as 0x7F000000. An equal start and end skip the
// second division, which would be by zero.
uint32_t ComputeVertexFog(float rhw, const RendererFog& fog) {
  float d = (1.0f / rhw - 10.0f) / 1490.0f;
  if (fog.end - fog.start != 0.0f) d = (d - fog.start) / (fog.end - fog.start);
  // A depth that is no number (a vertex or a fog range made of one) is
  // unfogged: clamped, it stayed no number, and its factor was no integer.
  d = d >= 0.0f ? std::min(d, 1.0f) : 0.0f;
  return static_cast<uint32_t>(static_cast<int32_t>((1.0f - d) * 255.0f)) << 24;
}

CRenderer::CRenderer() : atlas_(std::make_unique<TextureAtlas>()) {
  // The atlas's spare sheet textures are made once the texture cache is known
  // (SetTextures).
  for (DrawList& list : lists_) {
    // ClearLists keeps this capacity, so later frames seldom need to grow the vectors.
    list.prims.reserve(1000);
    list.keyed.reserve(1000);
  }
  List(RenderList::GroundOnePass).prims2.reserve(1000);
  List(RenderList::MultiTexture).prims2.reserve(1000);
  fullScreenQuad_.Init();
}

CRenderer::~CRenderer() {
  // The atlas goes first, while the renderer's other members still exist.
  atlas_.reset();
}

// Bit 0x1 parts the opaque lists from the blended ones; then 0x4 outranks 0x2, and both outrank
// the rest. Flags 0x203 reach AdditiveOnTop, while 0x207 reach BlendKindsOnTop. Plain lists keep
// the queued order here; keyed ones store a 1/w beside the pointer for sorting.
void CRenderer::AddPrim(RenderPrim* prim, int32_t flags) {
  if (!prim) return;
  if (perVertexFog_) prim->FillVertexFog(fog_);
  using L = RenderList;
  auto plain = [&](L list) { List(list).prims.push_back(prim); };
  auto keyed = [&](L list, float key) { List(list).keyed.emplace_back(key, prim); };
  // The bits are tested in this order: the first deciding bit chooses.
  if (!(flags & 0x1)) {
    if (flags & 0x800) {
      plain(L::GroundTiles);
    } else if (flags & 0x1000) {
      plain(L::GroundLight);
    } else if (flags & 0x20) {
      plain(L::OpaqueRepeating);
    } else {
      plain(L::Opaque);
    }
    return;
  }
  if (flags & 0x4) {
    // 0x8 is tested before 0x200, so a primitive with both goes to the list without depth writes.
    if (flags & 0x8) {
      plain(L::BlendKindsNoDepthWrite);
    } else if (flags & 0x200) {
      keyed(L::BlendKindsOnTop, MidKey(prim));
    } else {
      plain(L::BlendKinds);
    }
    return;
  }
  if (flags & 0x2) {
    if (flags & 0x100) {
      keyed(L::AdditiveBelowSprites, MidKey(prim));
    } else if (flags & 0x200) {
      keyed(L::AdditiveOnTop, MidKey(prim));
    } else {
      keyed(L::Additive, MidKey(prim));
    }
    return;
  }
  if (flags & 0x10) {
    keyed(L::AlphaTested, MidKey(prim));
  } else if (flags & 0x100) {
    keyed(L::BelowSprites, MidKey(prim));
  } else if (flags & 0x200) {
    // In this branch 0x8 counts only together with 0x200; alone it changes nothing.
    keyed((flags & 0x8) ? L::NoDepthTest : L::Overlay, MidKey(prim));
  } else if (flags & 0x20) {
    keyed(L::SpritesRepeating, FirstKey(prim));
  } else if (prim->listFlag == 1) {
    // With no deciding bit left, the record's own listFlag chooses between the two sprite lists.
    keyed(L::Sprites, FirstKey(prim));
  } else {
    keyed(L::TwoPassMapSprites, FirstKey(prim));
  }
}

void CRenderer::AddGroundPrim(RenderPrim2* prim) {
  if (!prim) return;
  if (perVertexFog_) prim->FillVertexFog(fog_);
  List(RenderList::GroundOnePass).prims2.push_back(prim);
}

void CRenderer::AddGroundWorldPrim(RenderWorldPrim* prim) {
  if (!prim || !prim->mesh || prim->rangeCount <= 0 || !prim->ranges) return;
  List(RenderList::GroundOnePass).worldPrims.push_back(prim);
}

void CRenderer::AddWaterQuad(RenderWaterPrim* prim, uint32_t quad, float key) {
  if (!prim || !prim->vertices || quad >= prim->quadCount) return;
  // The serial comes from the counter that NewPrim and NewQuad use, so quads and sprites of equal
  // key can be ordered by when they were made. A refused quad uses up no number.
  waterQuads_.push_back({key, ++primSerial_, quad, prim});
}

// Defaults for a back end without world meshes: callers get null and must project the vertices
// themselves, and DrawWorld has nothing to draw.
std::unique_ptr<WorldMesh> CRenderer::CreateWorldMesh(const WorldVertex*, size_t) { return nullptr; }

void CRenderer::DrawWorld(RenderWorldPrim*) {}

void CRenderer::FillWorldView(const RenderWorldPrim& prim, platform::gfx::WorldView& out) const {
  std::copy(std::begin(prim.view), std::end(prim.view), out.view);
  out.focalX = horizontalFocal_;
  out.focalY = verticalFocal_;
  out.centreX = static_cast<float>(centerX_);
  out.centreY = static_cast<float>(centerY_);
  std::copy(std::begin(prim.levels), std::end(prim.levels), out.levels);
  // The fog factors the pre-transformed vertices get when they are filed.
  out.vertexFog = perVertexFog_ ? 1u : 0u;
  out.fogStart = fog_.start;
  out.fogEnd = fog_.end;
}

void CRenderer::FillWaterView(const RenderWaterPrim& prim, platform::gfx::WorldView& view,
                              platform::gfx::WaterWave& wave) const {
  // A temporary world draw carries just the view matrix, so the projection and fog are filled in
  // one place for both kinds of draw.
  RenderWorldPrim world;
  std::copy(std::begin(prim.view), std::end(prim.view), world.view);
  FillWorldView(world, view);
  wave = platform::gfx::WaterWave{prim.waveHeight, prim.wavePitch, prim.phase, prim.colour};
}

void CRenderer::AddMultiTexPrim(RenderPrim2* prim) {
  if (!prim) return;
  if (prim->vertices) {
    // Fog is written here whether or not perVertexFog_ is set, and it replaces the whole specular
    // value, leaving the lower 24 bits zero.
    for (int32_t i = 0; i < prim->vertexCount; ++i) prim->vertices[i].specular = VertexFog(prim->vertices[i].rhw);
  }
  List(RenderList::MultiTexture).prims2.push_back(prim);
}

void CRenderer::ClearLists() {
  // The frame-end hook runs first (the effect manager finishes its frame there).
  if (frameEnd_) frameEnd_->Run();
  for (DrawList& list : lists_) {
    list.prims.clear();
    list.keyed.clear();
    list.prims2.clear();
    list.worldPrims.clear();
  }
  // The lists and water quads may point at pooled records, so they are emptied before the pools
  // rewind and hand the same records out again.
  waterQuads_.clear();
  primPool_.Rewind();
  quadPool_.Rewind();
  quad2Pool_.Rewind();
  primSerial_ = 0;
}

// At 800 x 600 the aspect is 0.75 and both focal lengths come to about 2279 (300 / 0.13165, and
// 400 / 0.13165 * 0.75), so a pixel covers the same angle both ways. The halves are integer
// divisions, so an odd size loses half a pixel.
void CRenderer::SetSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
  halfWidth_ = width / 2;
  halfHeight_ = height / 2;
  centerX_ = halfWidth_;
  centerY_ = halfHeight_;
  aspect_ = width != 0 ? static_cast<float>(height) / static_cast<float>(width) : 0.0f;
  float t1 = static_cast<float>(std::tan(static_cast<double>(0.13089966773986816f)));
  verticalFocal_ = static_cast<float>(halfHeight_) / t1;
  horizontalFocal_ = static_cast<float>(halfWidth_) / t1 * aspect_;
  screenScaleX_ = static_cast<float>(width) / 640.0f;
  screenScaleY_ = static_cast<float>(height) / 480.0f;
  spriteScreenScale_ = static_cast<float>(height) * 1.34f / 768.0f;
  // The zoom shrinks as the screen grows: height 600 gives a scale of 1.25 and 0.16 / 1.25 =
  // 0.128. A base zoom set later takes effect at the next SetSize.
  spriteZoomX_ = spriteZoomY_ = screenScaleY_ != 0.0f ? baseSpriteZoom_ / screenScaleY_ : 0.0f;
  SetupFullScreenQuad();
}

void CRenderer::SetupFullScreenQuad() {
  fullScreenQuad_.Init();
  fullScreenQuad_.texture = SharedTexture();
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  // Corners run top left, top right, bottom left, bottom right; the texture coordinates below
  // follow the same order.
  const float xs[4] = {0, w, 0, w}, ys[4] = {0, 0, h, h};
  const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
  for (int i = 0; i < 4; ++i) {
    TLVertex& v = fullScreenQuad_.quad[i];
    v.x = xs[i];
    v.y = ys[i];
    v.z = 0.00001f;
    v.rhw = 0.99999f;
    // Black with alpha 170 of 255, about two thirds opaque.
    v.diffuse = 0xAA000000u;
    v.specular = 0xFFFFFFFFu;
    v.u = us[i];
    v.v = vs[i];
  }
}

bool CRenderer::AskPlayerInState3() const { return queries_ && queries_->PlayerInState3(); }
bool CRenderer::AskWorldBackgroundFlag() const { return queries_ && queries_->WorldBackgroundFlag(); }
bool CRenderer::AskWorldProperty19() const { return queries_ && queries_->WorldProperty19(); }
// Without queries this answers true, unlike the three above, so effects stay shown.
bool CRenderer::AskEffectsOption() const { return !queries_ || queries_->EffectsOption(); }

void CRenderer::DrawFullScreenQuad() {
  if (AskPlayerInState3()) DrawTextured(&fullScreenQuad_);
}


void CRenderer::SetClientInfo(const ClientInfoSettings* info) {
  clientInfo_ = info;
  atlas_->SetClientInfo(info);
}

void CRenderer::SetTextures(TextureCache* textures) {
  textures_ = textures;
  atlas_->SetTextures(textures);
  // A new cache allows MakeSpareSheets to run again, and the quad must drop the old cache's shared
  // texture.
  sparesMade_ = false;
  fullScreenQuad_.texture = SharedTexture();
}

void CRenderer::MakeSpareSheets() {
  if (sparesMade_ || !textures_) return;
  // Set even when the atlas already holds sheets, so later calls do nothing until SetTextures is
  // called again.
  sparesMade_ = true;
  // Spare sheet textures made ahead keep texture creation out of the frames:
  // a new sheet takes one, and a sheet given up returns it. An atlas that
  // already holds sheets is left as it is (Reserve starts the atlas over).
  if (atlas_->SheetCount() == 0) atlas_->Reserve(kAtlasSpareSheets);
}

CTexture* CRenderer::SharedTexture() const { return textures_ ? textures_->SharedTexture() : nullptr; }

/*
 * Stands in for a device renderer by recording draws instead of making them. BeginScene empties
 * the last frame's record and runs the inherited DrawLists, whose passes come back through
 * EnterPass, the state setters and the draw methods. Each draw method turns its record into a
 * NullDraw and hands it to File, which counts it and, while filing is on, stores it with the pass
 * and states then in force. World and water draws take only meshes that this same renderer made.
 */
#include "3dlib/null/RendererNull.h"

#include <algorithm>
#include <cstring>

#include "3dlib/TextureCache.h"

#include "3dlib/RendererUploads.h"
#include "3dlib/null/SurfaceNull.h"
#include "platform/Clock.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

namespace {

// Keeps no vertices, only the number of quads; the maker passed to the base is what DrawWorld and
// DrawWater compare with themselves.
class NullWorldMesh : public WorldMesh {
 public:
  NullWorldMesh(const void* maker, uint32_t quads) : WorldMesh(maker), quads_(quads) {}
  uint32_t QuadCount() const override { return quads_; }

 private:
  uint32_t quads_;
};

// The passes in which a draw's own blend kind counts; DrawPrimItem files -1 for the others.
bool AppliesBlendKinds(RenderPass pass) {
  return pass == RenderPass::BlendKinds || pass == RenderPass::BlendKindsNoDepthWrite ||
         pass == RenderPass::BlendKindsOnTop;
}

}  // namespace

CRendererNull::CRendererNull() = default;

CRendererNull::~CRendererNull() = default;

void CRendererNull::SetFog(int32_t on) {
  perVertexFog_ = 1;
  fogOn_ = on;
  // Marks the fog as changed until BeginScene has drawn the lists with it.
  fogDirty_ = 1;
  fog_.rangeEnable = 1;
  fog_.vertexMode = g::kFogLinear;
}

void CRendererNull::Clear(int32_t) { ++counts_.clears; }
void CRendererNull::ClearBackground() { ++counts_.clears; }

bool CRendererNull::BeginScene() {
  // Pending uploads run before the lists are drawn, and only if an upload queue is set.
  if (uploads_) uploads_->RunFrameUploads();
  draws_.clear();
  // Emptied together with draws_, because waterFirst in those draws is an index into this list.
  waterQuadsDrawn_.clear();
  lastTexture_ = nullptr;
  DrawLists();
  fogDirty_ = 0;
  // The lists are emptied only after DrawLists has gone through them, so the next frame starts
  // with nothing queued.
  ClearLists();
  ++counts_.scenes;
  return true;
}

int32_t CRendererNull::CountFrame(int32_t) {
  ++frameCount_;
  ++counts_.frames;
  ++framesSinceStamp_;
  uint32_t t = platform::GetTickMs();
  // The rate is renewed at most once a second: 90 frames in 1500 ms give 90 / 1.5 = 60. The
  // unsigned difference stays right when the tick counter wraps.
  if (t - fpsStamp_ >= 1000) {
    fps_ = static_cast<float>(framesSinceStamp_) / (static_cast<float>(t - fpsStamp_) / 1000.0f);
    framesSinceStamp_ = 0;
    fpsStamp_ = t;
  }
  return kOk;
}

void CRendererNull::EnterPass(RenderPass pass) {
  pass_ = pass;
  // A pass starts from cleared states; most passes of a frame file nothing
  // and set none, and their states are still the cleared ones.
  if (statesSet_) std::memset(renderStates_.data(), 0, sizeof renderStates_);
  statesSet_ = false;
  // The addressing mode is kept outside renderStates_, so it needs its own reset.
  address_ = 0;
}

void CRendererNull::SetRenderState(uint32_t state, uint32_t value) {
  ++counts_.stateChanges;
  // A state number beyond the table is counted as a change but not kept.
  if (state < renderStates_.size()) {
    renderStates_[state] = value;
    statesSet_ = true;
  }
}

void CRendererNull::SetStageState(uint32_t, uint32_t, uint32_t) { ++counts_.stateChanges; }

void CRendererNull::SetTextureAddress(uint32_t stage, uint32_t mode) {
  ++counts_.stateChanges;
  // Only stage 0's mode goes into a filed draw; other stages are just counted.
  if (stage == 0) address_ = mode;
}

void CRendererNull::File(NullDraw draw) {
  ++counts_.draws;
  counts_.primitives += draw.primitives;
  counts_.vertices += static_cast<uint64_t>(draw.vertexCount);
  // Only the first texture is compared. After BeginScene the previous one is null, so a frame's
  // first textured draw counts as a change and an untextured one does not.
  if (draw.texture != lastTexture_) ++counts_.textureChanges;
  lastTexture_ = draw.texture;
  // The counts above are complete even with filing off; only the record is skipped.
  if (!filing_) return;
  draw.pass = pass_;
  draw.toTexture = toTexture_;
  draw.states = {renderStates_[g::kRsSrcBlend], renderStates_[g::kRsDestBlend], renderStates_[g::kRsAlphaRef],
                 renderStates_[g::kRsAlphaFunc], renderStates_[g::kRsZWriteEnable], address_};
  draws_.push_back(draw);
}

void CRendererNull::DrawPrimItem(RenderPrim* prim) {
  if (!prim || !prim->vertices || prim->vertexCount < 1) return;
  NullDraw d;
  d.prim = prim;
  d.texture = prim->texture;
  d.primitiveType = prim->primitiveType;
  d.vertexCount = prim->vertexCount;
  d.indexCount = prim->indices ? prim->indexCount : 0;
  // Indices decide the count when there are some: a quad of 4 vertices and 6 indices is a list of
  // 2 triangles. Without indices the vertices are counted.
  d.primitives = PrimitiveCount(prim->primitiveType, d.indexCount > 0 ? d.indexCount : prim->vertexCount);
  d.blendKind = AppliesBlendKinds(pass_) && !toTexture_ ? prim->blendKind : -1;
  d.x = prim->vertices[0].x;
  d.y = prim->vertices[0].y;
  d.rhw = prim->vertices[0].rhw;
  File(d);
}

void CRendererNull::DrawPrimList(RenderPrim2* prim) {
  if (!prim || !prim->vertices || prim->vertexCount < 1) return;
  NullDraw d;
  d.twoTextures = true;
  d.prim = prim;
  d.texture = prim->texture0;
  d.texture1 = prim->texture1;
  d.primitiveType = prim->primitiveType;
  d.vertexCount = prim->vertexCount;
  d.indexCount = prim->indices ? prim->indexCount : 0;
  d.primitives = PrimitiveCount(prim->primitiveType, d.indexCount > 0 ? d.indexCount : prim->vertexCount);
  d.x = prim->vertices[0].x;
  d.y = prim->vertices[0].y;
  d.rhw = prim->vertices[0].rhw;
  File(d);
}

void CRendererNull::DrawTextured(RenderPrim* prim) { DrawPrimItem(prim); }

std::unique_ptr<WorldMesh> CRendererNull::CreateWorldMesh(const WorldVertex* vertices, size_t count) {
  // Four vertices make a quad, so 400 vertices give 100 quads; a count that is no multiple of
  // four, or whose quads do not fit 32 bits, gives no mesh.
  if (!worldMeshes_ || !vertices || count == 0 || count % 4 != 0 || count / 4 > UINT32_MAX) return nullptr;
  return std::make_unique<NullWorldMesh>(this, static_cast<uint32_t>(count / 4));
}

void CRendererNull::DrawWorld(RenderWorldPrim* prim) {
  if (!prim || !prim->mesh || prim->mesh->Maker() != this || prim->rangeCount <= 0 || !prim->ranges) return;
  NullDraw d;
  d.twoTextures = true;
  d.world = true;
  d.prim = prim;
  d.texture = prim->texture0;
  d.texture1 = prim->texture1;
  d.primitiveType = kPrimTriangleList;
  uint64_t quads = 0;
  for (int32_t i = 0; i < prim->rangeCount; ++i) quads += prim->ranges[i].count;
  // Summed in 64 bits and capped to the field. Ranges of 10, 20 and 5 quads make 35 quads: 140
  // vertices and 70 triangles.
  d.vertexCount = static_cast<int32_t>(std::min<uint64_t>(4 * quads, INT32_MAX));
  d.primitives = static_cast<uint32_t>(std::min<uint64_t>(2 * quads, UINT32_MAX));
  File(d);
}

void CRendererNull::DrawWater(const RenderWaterPrim& prim, const uint32_t* quads, size_t count) {
  if (!prim.mesh || prim.mesh->Maker() != this || !quads || count == 0) return;
  NullDraw d;
  d.water = true;
  d.prim = &prim;
  d.texture = prim.texture;
  d.primitiveType = kPrimTriangleList;
  // The cap keeps six indices per quad within int32_t; the vertex and triangle counts are smaller
  // and then fit too.
  const size_t quadsDrawn = std::min<size_t>(count, INT32_MAX / 6);
  d.vertexCount = static_cast<int32_t>(4 * quadsDrawn);
  d.indexCount = static_cast<int32_t>(6 * quadsDrawn);
  d.primitives = static_cast<uint32_t>(2 * quadsDrawn);
  if (filing_) {
    // Taken before the insert, so it points at this draw's first quad: draws of 3 and then 5 quads
    // get 0 and 3. With filing off the list must not grow, as no draw would refer to it.
    d.waterFirst = static_cast<uint32_t>(waterQuadsDrawn_.size());
    waterQuadsDrawn_.insert(waterQuadsDrawn_.end(), quads, quads + quadsDrawn);
  }
  File(d);
}

void CRendererNull::DrawTextured2(RenderPrim2* prim, bool ground) {
  if (!prim || prim->vertexCount <= 0) return;
  if (ground) {
    DrawPrimList2(prim);
  } else {
    DrawPrimList(prim);
  }
}

bool CRendererNull::RenderListToTexture(int32_t width, int32_t height, std::vector<RenderPrim*>& list,
                                        CTexture*& texture) {
  // A texture passed in is used as it is, whatever its size; width and height matter only when one
  // is made here, which then passes to the caller.
  if (!texture) {
    if (width <= 0 || height <= 0) return false;
    texture = new CTextureNull(static_cast<uint32_t>(width), static_cast<uint32_t>(height), kTexKind8888, texels_);
    if (textures_) texture->SetMaker(&textures_->System());
  }
  // While set, File marks the draws as going to a texture and DrawPrimItem leaves out the blend
  // kind. No texel of the texture is written.
  toTexture_ = true;
  for (RenderPrim* p : list) DrawPrimItem(p);
  toTexture_ = false;
  return true;
}

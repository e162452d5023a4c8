// The order in which a frame's draw lists are drawn, shared by every back end:
// the passes, the sorting of the lists whose order matters, the blend kinds of
// their own, the darkening quad and the sprite passes. Keyed lists are sorted by
// key ascending (far to near), ties in the order the frame's records were
// handed out (then by address, for records of the callers' own); plain lists
// by texture, which only groups equal textures.
#include <algorithm>
#include <bit>
#include <functional>

#include "3dlib/Renderer.h"
#include "3dlib/RendererBlendKinds.h"
#include "platform/gfx/GfxTypes.h"

namespace g = platform::gfx;

void CRenderer::SortPlain(RenderList list) {
  auto& prims = List(list).prims;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim* a, const RenderPrim* b) {
    const CTexture* ta = a ? a->texture : nullptr;
    const CTexture* tb = b ? b->texture : nullptr;
    if (ta != tb) return std::less<const CTexture*>()(ta, tb);
    return std::less<const RenderPrim*>()(a, b);
  });
}

void CRenderer::SortKeyed(RenderList list) {
  auto& keyed = List(list).keyed;
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    const uint32_t sa = a.second ? a.second->serial : 0, sb = b.second ? b.second->serial : 0;
    if (sa != sb) return sa < sb;
    return std::less<const RenderPrim*>()(a.second, b.second);
  });
}

void CRenderer::SortPrims2(RenderList list) {
  auto& prims = List(list).prims2;
  std::sort(prims.begin(), prims.end(), [](const RenderPrim2* a, const RenderPrim2* b) {
    if (a->texture0 != b->texture0) return std::less<const CTexture*>()(a->texture0, b->texture0);
    if (a->texture1 != b->texture1) return std::less<const CTexture*>()(a->texture1, b->texture1);
    return std::less<const RenderPrim2*>()(a, b);
  });
}

void CRenderer::DrawPlain(RenderList list) {
  for (RenderPrim* p : List(list).prims) DrawTextured(p);
}

void CRenderer::DrawKeyed(RenderList list) {
  for (auto& entry : List(list).keyed) DrawTextured(entry.second);
}

void CRenderer::ApplyBlendKind(int32_t kind) {
  ::ApplyBlendKind(kind, [this](uint32_t stage, uint32_t type, uint32_t value) { SetStageState(stage, type, value); });
}

void CRenderer::DrawWithBlendKinds(RenderList list) {
  for (RenderPrim* p : List(list).prims) {
    if (!p) continue;
    ApplyBlendKind(p->blendKind);
    SetRenderState(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
    SetRenderState(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
    DrawTextured(p);
  }
}

void CRenderer::DrawLists() {
  EnterPass(RenderPass::Opaque);
  SetTextureAddress(0, g::kAddrClamp);
  SortPlain(RenderList::Opaque);
  DrawPlain(RenderList::Opaque);
  SetTextureAddress(0, g::kAddrWrap);
  SortPlain(RenderList::OpaqueRepeating);
  DrawPlain(RenderList::OpaqueRepeating);
  LeavePass(RenderPass::Opaque);

  // The ground: tiles and light layer in one pass when the device can, else
  // the tiles and then (with the lightmap option) the light layer over them.
  EnterPass(RenderPass::Ground);
  if (lightmapOption_ && canModulateAlphaAddColor_) {
    EnterPass(RenderPass::GroundOnePass);
    SortPrims2(RenderList::GroundOnePass);
    for (RenderPrim2* p : List(RenderList::GroundOnePass).prims2) DrawTextured2(p, true);
    for (RenderWorldPrim* p : List(RenderList::GroundOnePass).worldPrims) DrawWorld(p);
    LeavePass(RenderPass::GroundOnePass);
  } else {
    EnterPass(RenderPass::GroundTiles);
    SortPlain(RenderList::GroundTiles);
    DrawPlain(RenderList::GroundTiles);
    LeavePass(RenderPass::GroundTiles);
    if (lightmapOption_) {
      EnterPass(RenderPass::GroundLight);
      SortPlain(RenderList::GroundLight);
      DrawPlain(RenderList::GroundLight);
      LeavePass(RenderPass::GroundLight);
    }
  }
  LeavePass(RenderPass::Ground);

  EnterPass(RenderPass::BlendingOn);
  LeavePass(RenderPass::BlendingOn);

  // With no particles the multi-texture pass sets no state at all.
  if (!List(RenderList::MultiTexture).prims2.empty()) {
    EnterPass(RenderPass::MultiTexture);
    SortPrims2(RenderList::MultiTexture);
    for (RenderPrim2* p : List(RenderList::MultiTexture).prims2) DrawTextured2(p, false);
    LeavePass(RenderPass::MultiTexture);
  }

  EnterPass(RenderPass::BlendKindsNoDepthWrite);
  DrawWithBlendKinds(RenderList::BlendKindsNoDepthWrite);
  LeavePass(RenderPass::BlendKindsNoDepthWrite);

  auto sortedPass = [this](RenderPass pass, RenderList list) {
    EnterPass(pass);
    SortKeyed(list);
    DrawKeyed(list);
    LeavePass(pass);
  };
  sortedPass(RenderPass::NoDepthTest, RenderList::NoDepthTest);
  sortedPass(RenderPass::BelowSprites, RenderList::BelowSprites);
  sortedPass(RenderPass::AdditiveBelowSprites, RenderList::AdditiveBelowSprites);
  DrawSprites();
  sortedPass(RenderPass::AlphaTested, RenderList::AlphaTested);
  sortedPass(RenderPass::Additive, RenderList::Additive);

  // In queued order.
  EnterPass(RenderPass::BlendKinds);
  DrawWithBlendKinds(RenderList::BlendKinds);
  LeavePass(RenderPass::BlendKinds);

  sortedPass(RenderPass::AdditiveOnTop, RenderList::AdditiveOnTop);

  EnterPass(RenderPass::DarkeningQuad);
  DrawFullScreenQuad();
  LeavePass(RenderPass::DarkeningQuad);

  // The 2D overlay in the order it was queued.
  EnterPass(RenderPass::Overlay);
  DrawKeyed(RenderList::Overlay);
  LeavePass(RenderPass::Overlay);

  // Far to near; a primitive this near (key 0.99 or more) always blends by its
  // alpha, whatever its own blends say.
  EnterPass(RenderPass::BlendKindsOnTop);
  SortKeyed(RenderList::BlendKindsOnTop);
  for (auto& [key, p] : List(RenderList::BlendKindsOnTop).keyed) {
    if (!p) continue;
    ApplyBlendKind(p->blendKind);
    if (key >= 0.99f) {
      SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
      SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
    } else {
      SetRenderState(g::kRsSrcBlend, static_cast<uint32_t>(p->srcBlend));
      SetRenderState(g::kRsDestBlend, static_cast<uint32_t>(p->destBlend));
    }
    DrawTextured(p);
  }
  LeavePass(RenderPass::BlendKindsOnTop);

  EnterPass(RenderPass::FrameEnd);
  LeavePass(RenderPass::FrameEnd);
}

namespace {

// The bits of a key as an unsigned number in the keys' order (negative keys
// below the positive ones, -0 as +0).
uint32_t OrderedBits(float key) {
  const uint32_t bits = key == 0.0f ? 0u : std::bit_cast<uint32_t>(key);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

}  // namespace

void CRenderer::SortWater() {
  const size_t n = waterQuads_.size();
  waterRun_.clear();
  waterPrimStarts_.clear();
  if (n == 0) return;
  // The quads were filed in the order they were numbered: a stable sort of
  // their keys alone keeps that order among equal keys. Three passes of 11 bits.
  waterOrder_.resize(n);
  waterOrderSpare_.resize(n);
  for (size_t i = 0; i < n; ++i) waterOrder_[i] = uint64_t(OrderedBits(waterQuads_[i].key)) << 32 | i;
  for (int shift = 32; shift < 64; shift += 11) {
    size_t counts[2049] = {};
    for (uint64_t v : waterOrder_) ++counts[((v >> shift) & 2047u) + 1];
    if (counts[((waterOrder_[0] >> shift) & 2047u) + 1] == n) continue;  // one value: the order stands
    for (size_t b = 1; b < 2049; ++b) counts[b] += counts[b - 1];
    for (uint64_t v : waterOrder_) waterOrderSpare_[counts[(v >> shift) & 2047u]++] = v;
    waterOrder_.swap(waterOrderSpare_);
  }
  waterRun_.resize(n);
  const RenderWaterPrim* last = nullptr;
  for (size_t i = 0; i < n; ++i) {
    const WaterQuad& quad = waterQuads_[waterOrder_[i] & 0xFFFFFFFFu];
    waterRun_[i] = quad.quad;
    if (i > 0 && quad.prim != last) waterPrimStarts_.push_back(static_cast<uint32_t>(i));
    last = quad.prim;
  }
}

void CRenderer::DrawWaterRun(size_t from, size_t to) {
  // The stretches of one record in [from, to).
  auto start = std::upper_bound(waterPrimStarts_.begin(), waterPrimStarts_.end(), static_cast<uint32_t>(from));
  while (from < to) {
    const size_t next = start != waterPrimStarts_.end() ? std::min<size_t>(to, *start++) : to;
    DrawWater(*waterQuads_[waterOrder_[from] & 0xFFFFFFFFu].prim, waterRun_.data() + from, next - from);
    from = next;
  }
}

void CRenderer::DrawSprites() {
  EnterPass(RenderPass::Sprites);
  SortKeyed(RenderList::Sprites);
  SortKeyed(RenderList::SpritesRepeating);
  // The water quads in the order they would take as records of the list.
  SortWater();
  const size_t waterCount = waterRun_.size();
  SetRenderState(g::kRsAlphaBlendEnable, 1);
  SetRenderState(g::kRsSrcBlend, g::kBlendSrcAlpha);
  SetRenderState(g::kRsDestBlend, g::kBlendInvSrcAlpha);
  SetRenderState(g::kRsAlphaTestEnable, 1);
  SetRenderState(g::kRsAlphaRef, 1);
  SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
  auto solid = [](const RenderPrim* p) { return p->listFlag != 0 && p->solidFlag != 0; };
  // Whether the water quad comes before the list's entry in the sorted order.
  auto waterFirst = [](const WaterQuad& w, const std::pair<float, RenderPrim*>& entry) {
    if (w.key != entry.first) return w.key < entry.first;
    const uint32_t serial = entry.second ? entry.second->serial : 0;
    return w.serial < serial;
  };
  // perPrim draws a record with its states; waterStates sets those of a
  // record that is not solid, before a run of water quads.
  auto bothLists = [&](auto&& perPrim, auto&& waterStates) {
    SetTextureAddress(0, g::kAddrClamp);
    size_t water = 0;
    auto waterUpTo = [&](size_t end) {
      if (end == water) return;
      waterStates();
      DrawWaterRun(water, end);
      water = end;
    };
    for (auto& entry : List(RenderList::Sprites).keyed) {
      // The sorted water quads that come before the entry.
      size_t low = water, high = waterCount;
      while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (waterFirst(waterQuads_[waterOrder_[mid] & 0xFFFFFFFFu], entry)) {
          low = mid + 1;
        } else {
          high = mid;
        }
      }
      waterUpTo(low);
      perPrim(entry.second);
    }
    waterUpTo(waterCount);
    SetTextureAddress(0, g::kAddrWrap);
    for (auto& entry : List(RenderList::SpritesRepeating).keyed) perPrim(entry.second);
  };
  if (twoPass_ == 1) {
    // The opaque part of each sprite writes depth, the translucent rest does
    // not; solid sprites are drawn whole in the first pass.
    auto withReference = [&](RenderPrim* p) {
      if (!p) return;
      SetRenderState(g::kRsAlphaRef, solid(p) ? 1u : 240u);
      DrawTextured(p);
    };
    auto waterReference = [&] { SetRenderState(g::kRsAlphaRef, 240u); };
    SetRenderState(g::kRsZWriteEnable, 1);
    SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    bothLists(withReference, waterReference);
    SetRenderState(g::kRsZWriteEnable, 0);
    SetRenderState(g::kRsAlphaFunc, g::kCmpLess);
    bothLists(withReference, waterReference);
    SetRenderState(g::kRsAlphaRef, 1);
    SetRenderState(g::kRsAlphaFunc, g::kCmpGreaterEqual);
    SortKeyed(RenderList::TwoPassMapSprites);
    DrawKeyed(RenderList::TwoPassMapSprites);
  } else {
    // One pass: depth writes follow the solid flag.
    bothLists(
        [&](RenderPrim* p) {
          if (!p) return;
          SetRenderState(g::kRsZWriteEnable, solid(p) ? 1u : 0u);
          DrawTextured(p);
        },
        [&] { SetRenderState(g::kRsZWriteEnable, 0u); });
  }
  LeavePass(RenderPass::Sprites);
}

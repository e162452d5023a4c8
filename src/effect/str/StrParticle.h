#pragma once
// The ".str" particle: plays one ".str" clip. Every logic frame it steps each
// layer of the clip one frame through its key frames (base keys set the
// layer's state, delta keys add to it), and every drawn frame it queues one
// quad per shown layer at the particle's projected screen point. It restarts
// the clip while its loop flag, repeat count or play limit allow and marks
// itself finished (lifetime -1) when the clip has played out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "effect/particles/Particle.h"

class CEZeffectRes;
struct STR_KEYFRAME;

// The state of one layer: 29 values in key-frame order.
struct StrLayerState {
  float posX = 0, posY = 0;
  float uv[8] = {};
  float cornerX[4] = {};
  float cornerY[4] = {};
  float texFrame = 0;
  int32_t animType = 0;
  float frameDelta = 0;
  float angle = 0;  // 1024 units to a full turn
  float red = 0, green = 0, blue = 0, alpha = 0;
  int32_t srcBlend = 0, destBlend = 0;
  int32_t preset = 0;

  static StrLayerState FromKey(const STR_KEYFRAME& key);
};

// A layer being played: its state, the cursor into its key frames and
// whether it is shown this frame, side by side (a frame reads all three).
struct StrLayerSlot {
  StrLayerState state;
  int32_t cursor = 0;
  bool shown = false;
};

// The low-detail clip name: "min_" in front of the file part when the name
// has a folder, its file part is letters, digits and underscores ending in
// ".str", and that file exists; else the name itself.
std::string MakeLowDetailStrPath(const std::string& name, EffectAssets& assets);

class CEZ2STRParticle : public CParticle {
 public:
  static constexpr int kMaxLayers = 128;

  CEZ2STRParticle(const C3dVector& position, int32_t drawFlags);
  ~CEZ2STRParticle() override;

  void Reset();
  // Loads the clip (replacing any), keeps the name and its folder, restarts.
  void Load(const std::string& path);
  // Load of the low-detail name while the minimal-effects option is on.
  void LoadWithLowDetail(const std::string& name);
  void Restart();
  // One logic frame; false without a clip or once the clip has played out.
  bool Update(float offsetX, float offsetY, float offsetZ);
  // Queues one quad per shown layer through submit.
  void Render(const C3dMatrix& view);
  // Runs the clip ahead by that fraction of its frame count at once.
  void AdvanceClip(float fraction);

  // The number of layers stepped and drawn (at most kMaxLayers).
  int LayerCount() const;
  // A layer's state, whether it is shown and its key cursor; past the
  // layers, a fresh layer's.
  const StrLayerState& LayerState(int i) const { return LayerSlot(i).state; }
  bool LayerShown(int i) const { return LayerSlot(i).shown; }
  int32_t KeyCursor(int i) const { return LayerSlot(i).cursor; }

  CEZeffectRes* strRes = nullptr;
  int32_t finishedLayers = 0;
  int32_t layersToFinish = 0;
  float screenX = 0, screenY = 0;
  int32_t clipFrame = 0;
  bool loop = false;
  std::string filePath;
  std::string folder;
  bool limitActive = false;
  int32_t playLimit = 0;
  int32_t repeatsLeft = 0;
  int32_t startDelay = 0;
  float rotation = 0;
  float scale = 1.0f;
  float alphaFactor = 1.0f;
  int32_t windowId = -1;
  bool anchorToWindow = false;
  bool visible = true;
  float screenOffsetX = 0, screenOffsetY = 0;
  bool adjustSizeWhenShrunk = false;
  uint32_t ownerId = 0;
  float headOffsetX = 0, headOffsetY = 0;
  int64_t ownerLift = 0;
  bool mirrorU = false;

 protected:
  // Places the clip's screen point: its position projected, then offset.
  void ProjectToScreen(float offsetX, float offsetY);
  // The layers of the clip being played, one slot each (made by Restart):
  // a particle holds only the layers its clip has.
  const StrLayerSlot& LayerSlot(int i) const;
  StrLayerSlot& Slot(int i) { return layers_[static_cast<size_t>(i)]; }

 private:
  // What every layer of one drawn frame shares: the particle's projected
  // point, its 1/w and perspective scale, and the display mode.
  struct DrawnPoint {
    float px = 0, py = 0, rhw = 0, scale = 0;
    bool special = false;
  };
  // The layers the clip has, at most kMaxLayers.
  int ClipLayerCount() const;
  void StepLayer(int i);
  void DrawLayer(int i, const DrawnPoint& point, CRenderer& renderer);

  std::vector<StrLayerSlot> layers_;
};

#pragma once
// Layer order files (".imf"): for each layer of a character (body, head ...),
// each action and each motion, a drawing priority and an anchor point.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "resource/Res.h"

struct IMF_MOTIONS {
  std::vector<int32_t> priority;
  std::vector<int32_t> anchorX;
  std::vector<int32_t> anchorY;
};

class CImfRes : public CRes {
 public:
  static constexpr int kMaxLayers = 15;
  static constexpr int kMaxActions = 104;
  static constexpr float kMinVersion = 1.01f;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CImfRes>(); }
  bool Load(const char* fullName) override;
  bool LoadFromMemory(const uint8_t* data, size_t size);

  int GetLayerCount() const { return int(layers_.size()); }
  int GetActionCount(int layer) const;
  int GetMotionCount(int layer, int action) const;
  int GetMaxMotionCount(int layer) const;
  // Indices outside the file's lists give 0 and (0, 0).
  int GetPriority(int layer, int action, int motion) const;
  std::pair<int32_t, int32_t> GetAnchor(int layer, int action, int motion) const;
  // The first layer whose priority at (action, motion) equals 'priority'; -1
  // when none. The priority doubles as the layer index of the range check.
  int FindLayerByPriority(int priority, int action, int motion) const;

 private:
  const IMF_MOTIONS* Find(int layer, int action) const;

  std::vector<std::vector<IMF_MOTIONS>> layers_;
  std::array<int32_t, kMaxLayers> actionCounts_{};
  std::array<std::array<int32_t, kMaxActions>, kMaxLayers> motionCounts_{};
};

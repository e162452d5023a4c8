#pragma once
// The materials the map server offers for raising an item's refine level and
// for raising its grade, as the refining answer and the grade answer carry
// them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace state {

// One refining material: 9 bytes on the wire (u32 item id, u8 chance in
// percent, u32 zeny cost of one attempt).
struct RefineMaterial {
  uint32_t itemId = 0;
  uint8_t chance = 0;
  uint32_t cost = 0;
  bool operator==(const RefineMaterial&) const = default;
};
constexpr size_t kRefineMaterialBytes = 9;

// One grade material: 17 bytes on the wire (u32 item id, i32 amount, i32
// zeny cost, i32 downgrade, u8 breakable).
struct GradeMaterial {
  uint32_t itemId = 0;
  int32_t amount = 0;
  int32_t cost = 0;
  int32_t downgrade = 0;
  uint8_t breakable = 0;
  bool operator==(const GradeMaterial&) const = default;
};
constexpr size_t kGradeMaterialBytes = 17;

// The booster of a grade answer: an item of which the player adds steps,
// each step consuming countPerStep items and adding chancePerStep percent.
struct GradeBooster {
  int32_t itemId = 0;
  int32_t countPerStep = 0;
  int32_t maxSteps = 0;
  int32_t chancePerStep = 0;
  int32_t extra1 = 0, extra2 = 0;
};

// The grade answer of an item put in.
struct GradeOffer {
  int32_t index = 0;
  int32_t baseChance = 0;
  GradeBooster booster;
  std::vector<GradeMaterial> materials;
};

}  // namespace state

#pragma once
// The skill effect's ".str" clip player. It reads and draws the clip as the
// ".str" particle does, and steps it by the skill effect's own rules: a pass
// ends when its layers have passed their next-to-last keys, the last key
// still shows on its frame, and the effect allows a number of passes beyond
// the first. Delta keys move the first texture-coordinate group only.
#include <cstdint>

#include "effect/str/StrParticle.h"

struct STR_KEYFRAME;

// A delta key's move of the texture frame by its animation type (1-5), with
// the layer's texture count and the frames since the key began.
float StepTexFrame(float texFrame, const STR_KEYFRAME& key, int32_t textureCount, int32_t sinceKey);

class CTovClip : public CEZ2STRParticle {
 public:
  CTovClip(const C3dVector& position, int32_t drawFlags) : CEZ2STRParticle(position, drawFlags) {}

  // One frame: ends the pass when its layers are done (a further pass while
  // passes <= passMax, counting it in passes), places the anchor at the
  // projected position plus the offset, and steps every layer. False without
  // a clip and once the passes are used up.
  bool Play(float offsetX, float offsetY, float offsetZ, int32_t& passes, int32_t passMax);
  // Whether the last offset differed from the default (0, -80, 0).
  bool AnchorShifted() const { return anchorShifted_; }

 private:
  void StepLayer(int i);
  bool anchorShifted_ = false;
};

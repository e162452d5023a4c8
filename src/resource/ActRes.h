#pragma once
// Action files (".act"): how the images of the sprite file of the same name are
// put together and animated. A list of actions (characters use groups of 8, one
// per direction); each action a list of motions (frames); each motion places
// clips (sprite images with offset, mirror, colour, zoom and angle), may carry
// an event and holds anchor points by which layers are aligned.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/Res.h"

struct ActClip {
  int32_t x = 0;             // left edge from the motion's origin (unzoomed pixels)
  int32_t y = 0;             // top edge
  int32_t spriteIndex = -1;  // image in the sprite's list for spriteType; -1 none
  uint32_t flags = 0;        // bit 0: mirrored left to right
  std::array<uint8_t, 4> colour{255, 255, 255, 255};  // file order; the 4th byte is alpha
  float zoomX = 1.0f;
  float zoomY = 1.0f;
  int32_t angle = 0;
  int32_t spriteType = 0;  // 0 indexed, 1 RGBA

  // The colour as one 32-bit value (the fourth byte in the top bits).
  uint32_t GetColour() const {
    return uint32_t(colour[0]) | uint32_t(colour[1]) << 8 | uint32_t(colour[2]) << 16 | uint32_t(colour[3]) << 24;
  }
};

struct ActAnchor {
  int32_t x = 0;
  int32_t y = 0;
  int32_t attribute = 0;
};

struct ActMotion {
  static constexpr int kMaxClips = 1000;

  std::array<int32_t, 4> rect1{};
  std::array<int32_t, 4> rect2{};
  std::vector<ActClip> clips;  // at most kMaxClips
  int32_t clipCount = 0;       // as declared (may exceed the clips kept)
  int32_t eventId = -1;
  std::vector<ActAnchor> anchors;

  // Clip n, or the shared default clip when n is not below the clips kept.
  const ActClip& GetClip(uint32_t n) const;
};

using ActAction = std::vector<ActMotion>;

class CActRes : public CRes {
 public:
  static constexpr float kDefaultDelay = 4.0f;

  std::unique_ptr<CRes> Clone() const override { return std::make_unique<CActRes>(); }
  bool Load(const char* fullName) override;
  void Reset() override;
  // Reads an action file image. 'name' is the full name: its sprite is the name
  // with ".spr" in place of its last 4 characters.
  bool LoadFromMemory(const char* name, const uint8_t* data, size_t size);

  // The action's motions; the shared empty list when out of range.
  const ActAction& GetAction(uint32_t action) const;
  // Motion n of the action; the action's first motion when n is out of range;
  // the shared empty motion when the action is missing or has no motions.
  const ActMotion& GetMotion(uint32_t action, uint32_t motion) const;
  // Draws the first clip of a motion unmirrored from now on, for every user of
  // this file; nothing when the action, the motion or the clip is missing.
  void ClearFirstClipFlags(uint32_t action, uint32_t motion);
  // At least 1.
  int GetMotionCount(uint32_t action) const;
  // The frame delay in ticks of 24 ms; 4.0 when the file gives none.
  float GetDelay(uint32_t action) const;
  // "" when out of range.
  const char* GetEventName(uint32_t eventId) const;

  size_t GetActionCount() const { return actions_.size(); }
  int32_t GetMaxClipCount() const { return maxClipCount_; }
  size_t GetEventCount() const { return eventNames_.size(); }
  uint16_t GetVersion() const { return version_; }
  // File name and extension without folders (the key of the motion tables).
  const std::string& GetActName() const { return actName_; }

 private:
  std::vector<ActAction> actions_;
  int32_t maxClipCount_ = 0;
  std::vector<std::string> eventNames_;
  std::vector<float> delays_;
  std::string actName_;
  uint16_t version_ = 0;
};

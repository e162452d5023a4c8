#pragma once
// CEZ2STREffect: the effect that plays one ".str" clip, chosen by its type id
// (the fixed ids of the ".str" table and the hat-effect run from 2413 up,
// whose clips, head offsets and flags come from the data scripts). It holds
// one ".str" particle from the pool, follows its owner, places hat effects and
// head-anchored clips on the owner's head, and adds its per-id sound cues,
// drawing layer and launch settings. Outside code retunes a running effect
// through the setter slots of CEffect.
#include <cstdint>
#include <string>

#include "effect/core/Effect.h"

class CEZ2STRParticle;

// The id tables' questions.
bool IsStrHatEffectId(int32_t typeId);
bool IsStrHeadAnchoredId(int32_t typeId);
bool IsStrOwnerBoundId(int32_t typeId);
bool IsStrSingleLoopId(int32_t typeId);
bool IsStrLoopId(int32_t typeId);
// The sideways head offset of an id and clip path (before the script's part).
float StrHatOffsetX(int32_t typeId, const std::string& filePath);
// The head-height adjustment of an id (0 for ids without one).
int StrHeightAdjustment(int32_t typeId);

// How the ".str" table loads an id's clip.
enum class StrLoadRule { None, Plain, LowDetail, Choice, FullOnly, Random, Numbered, Own, Hat };
StrLoadRule StrLoadRuleOf(int32_t typeId);
// The clip file of a fixed id under the rule and the minimal-effects option
// (random names take rand() from the given value); empty when the table knows
// no name for it, or the rule loads nothing under the option.
std::string StrFileNameOf(int32_t typeId, int minEffectOption, int randomValue);
// The fixed ids whose clip file name is not known to the table.
int CountStrIdsWithoutFileName();
// The first folder of a fixed id's clip ("" for a clip without a folder);
// false for ids the folder table does not hold.
bool StrFolderOf(int32_t typeId, std::string& folder);
// How many fixed ids have their clip in a folder.
int CountStrIdsInFolder(const std::string& folder);
// For a fixed id whose file name the table does not know: a folder that holds
// the clip of this id alone holds no other clip of the table, so the clip
// named after that folder ("f\f\f.str", then "f\f.str") is taken when the
// game data has it. Empty when there is no such folder or file.
std::string FindStrClipInOwnFolder(int32_t typeId, EffectAssets& assets);

class CEZ2STREffect : public CEffect {
 public:
  static constexpr int32_t kHatBase = 2412;

  CEZ2STREffect() : CEffect(-1) {}
  ~CEZ2STREffect() override;

  void SetDrawCallback(DrawCallback callback) override;
  void Init() override;
  void Update() override;
  void Draw() override;
  void Clear() override;
  bool IsAlive() override;
  void PlaySound() override;
  void AdvanceClip(float fraction) override;
  void SetPlayLimit(int limit) override;
  void SetRepeatCount(int count) override;
  void SetStartDelay(int milliseconds) override;
  void SetRotation(float degrees) override;
  void SetStrFile(const std::string& name) override;
  void SetDrawFlags(int flags) override;
  void SetScale(float scale) override;
  void SetAlpha(float alpha) override;
  void SetScreenAnchor(float x, float y, float spare, bool toWindow, int windowId) override;
  int GetClipFrame() override;
  // Loads the clip of the id into the particle.
  virtual void LoadStrFile(CEZ2STRParticle* target, int32_t id);
  // The clip of a fixed id found in the id's own folder (see
  // FindStrClipInOwnFolder); empty when none.
  std::string OwnFolderClip(int32_t id);

  bool IsHatEffect() const { return kinds_.typeId == typeId ? kinds_.hat : IsStrHatEffectId(typeId); }
  bool IsHeadAnchored() const { return kinds_.typeId == typeId ? kinds_.headAnchored : IsStrHeadAnchoredId(typeId); }
  // The screen direction from one point to another, 0 up to 360 degrees.
  double GetScreenAngle(const C3dVector& from, const C3dVector& to) const;
  // The head height of the id for the owner (0 without one), minus 7.
  int GetHatEffectHeight(const EffectOwner* owner);
  float GetHatEffectOffsetX(const std::string& filePath);

  CEZ2STRParticle* particle = nullptr;
  std::string strFileName = "빨간포션.str";
  bool adjustPositionWhenShrunk = false;
  uint32_t screenFadeColor = 0;
  bool followCameraTurn = false;
  double lastCameraAngle = 0.0;
  bool attachedToHead = false;

 private:
  // What the id tables say of the type id, looked up once per launch (the
  // per-frame steps ask every frame).
  struct Kinds {
    int32_t typeId = -1;
    bool hat = false;
    bool headAnchored = false;
    bool ownerBound = false;
    int heightAdjustment = 0;
  };
  const Kinds& KindsOf();

  bool PlaceAtHead();
  int32_t ScriptIndex() const { return typeId - kHatBase; }
  void FreeParticle();

  Kinds kinds_;
};

/*
 * Implements CharacterLooks without state: paths come back empty, files are reported absent, scale
 * factors are 1, and job and head ids pass through unchanged. The one method with logic is
 * LayerPriorityFacing, which asks LayerPriority for direction 0, so an override of the latter
 * shows through the former. Nothing is remembered between calls, so their order does not matter.
 */
#pragma once
// The neutral answers of the ports of world/sprites/CharacterLooks.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "world/sprites/CharacterLooks.h"

class FakeCharacterLooks : public CharacterLooks {
 public:
  std::string RobePath(Ext ext, int32_t job, int32_t sex, int32_t robe) const override {
    (void)ext, (void)job, (void)sex, (void)robe;
    return {};
  }
  std::string MonsterPath(Ext ext, int32_t job) const override { (void)ext, (void)job; return {}; }
  std::string FormBodyPath(Ext ext, int32_t form, int32_t baseJob, int32_t sex) const override {
    (void)ext, (void)form, (void)baseJob, (void)sex;
    return {};
  }
  std::string ImfPath(int32_t job, int32_t sex, int32_t head) const override { (void)job, (void)sex, (void)head; return {}; }
  std::string RaceBodyPath(Ext ext, int32_t raceJob, int32_t job, int32_t sex, int32_t costume) const override {
    (void)ext, (void)raceJob, (void)job, (void)sex, (void)costume;
    return {};
  }
  // The head passes through uncorrected, whatever the job and sex: head 7 stays 7.
  int32_t CorrectedHead(int32_t job, int32_t sex, int32_t head) const override { (void)job, (void)sex; return head; }
  std::string HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const override {
    (void)head, (void)job, (void)sex, (void)palette;
    return {};
  }
  std::string BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style, int32_t variant) const override {
    (void)job, (void)sex, (void)colour, (void)style, (void)variant;
    return {};
  }
  // Every name is reported absent, so code that probes for a file before using it takes its
  // not-found branch unless a test overrides this.
  bool FileExists(const std::string& name) const override { (void)name; return false; }
  int32_t ItemViewId(int32_t item) const override { (void)item; return 0; }
  // Each job is its own base and, in the next method, its own alternate, so code that maps a job
  // through either keeps the id it began with.
  int32_t BaseJob(int32_t job) const override { return job; }
  int32_t AlternateJobId(int32_t job) const override { return job; }
  // Factors and scales in this class answer 1 rather than 0, because multiplying by 1 leaves a
  // size or delay as it was.
  float ShadowFactor(int32_t job, bool alternate) const override { (void)job, (void)alternate; return 1.0f; }
  bool IsWeaponViewDrawn(int32_t job, int32_t low, int32_t high) const override { (void)job, (void)low, (void)high; return true; }
  int AttackMotionKind(int32_t job, int32_t sex, int32_t low, int32_t high) const override {
    (void)job, (void)sex, (void)low, (void)high;
    return 0;
  }
  float AttackDelayFactor(int32_t job, int32_t sex, int32_t weapon, int kind) const override {
    (void)job, (void)sex, (void)weapon, (void)kind;
    return 1.0f;
  }
  bool IsHighlightedAccount(uint32_t accountId) const override { (void)accountId; return false; }
  bool IsItemUsingArrow(int32_t view) const override { (void)view; return false; }
  bool IsHelmRobe(int32_t robe) const override { (void)robe; return false; }
  bool NewLayerTable() const override { return false; }
  bool RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action, int32_t frame) const override {
    (void)robe, (void)sex, (void)job, (void)action, (void)frame;
    return true;
  }
  bool IsIgnoredRidingState(int32_t item) const override { (void)item; return false; }
  int LayerPriority(int32_t layer, int32_t view) const override { (void)layer, (void)view; return -1; }
  int LayerPriorityFacing(int direction, int32_t layer, int32_t view) const override {
    // Only direction 0 reaches the virtual LayerPriority. If a test overrides that to answer 7,
    // direction 0 gives 7 while direction 3 still gives -1; other directions need their own
    // override.
    return direction == 0 ? LayerPriority(layer, view) : -1;
  }
  // 255 is the top of an 8-bit alpha range, so the item is fully opaque.
  int ItemAlpha(int32_t item) const override { (void)item; return 255; }
  bool IsTopLayer(int32_t robe) const override { (void)robe; return false; }
  // The false answer comes with x and y neither read nor written, so a caller must not take an
  // offset from them unless it set them beforehand.
  bool DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const override {
    (void)view, (void)direction, (void)sex, (void)x, (void)y;
    return false;
  }
  float JobBodyScale(int32_t job) const override { (void)job; return 1.0f; }
  bool OtherPlayersFaded() const override { return false; }
};

#pragma once
// The dressed characters' and ground items' ports over the client state's
// path builders, tables, data scripts and the resource manager. Answers the
// client state does not keep yet (the attack delay factors) keep their
// defaults.
#include "world/sprites/CharacterLooks.h"
#include "world/ground/GroundItem.h"
#include "world/actors/Player.h"

class CClientState;
class CResMgr;

class ClientStateCharacterLooks : public CharacterLooks {
 public:
  ClientStateCharacterLooks(CClientState& state, CResMgr& resources) : state_(state), resources_(resources) {}
  std::string BodyPath(Ext ext, int32_t job, int32_t sex, int32_t style, int32_t variant) const override;
  std::string HeadPath(Ext ext, int32_t job, int32_t sex, int32_t head) const override;
  std::string AccessoryPath(Ext ext, int32_t job, int32_t sex, int32_t head, int32_t number) const override;
  std::string ShieldPath(Ext ext, int32_t job, int32_t sex, int32_t shield) const override;
  std::string WeaponPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item) const override;
  std::string WeaponLightPath(Ext ext, int32_t job, int32_t sex, int32_t view, int32_t item,
                              int32_t kind) const override;
  std::string RobePath(Ext ext, int32_t job, int32_t sex, int32_t robe) const override;
  std::string ImfPath(int32_t job, int32_t sex, int32_t head) const override;
  std::string RaceBodyPath(Ext ext, int32_t raceJob, int32_t job, int32_t sex, int32_t costume) const override;
  int32_t CorrectedHead(int32_t job, int32_t sex, int32_t head) const override;
  std::string HeadPalettePath(int32_t head, int32_t job, int32_t sex, int32_t palette) const override;
  std::string BodyPalettePath(int32_t job, int32_t sex, int32_t colour, int32_t style, int32_t variant) const override;
  bool FileExists(const std::string& name) const override;
  int32_t ItemViewId(int32_t item) const override;
  int32_t BaseJob(int32_t job) const override;
  float ShadowFactor(int32_t job, bool alternate) const override;
  int32_t AlternateJobId(int32_t job) const override;
  float JobBodyScale(int32_t job) const override;
  int AttackMotionKind(int32_t job, int32_t sex, int32_t low, int32_t high) const override;
  // The data scripts' answers; a script without the function keeps the default.
  bool IsItemUsingArrow(int32_t view) const override;
  bool IsHelmRobe(int32_t robe) const override;
  bool NewLayerTable() const override;
  bool RobeOnTop(int32_t robe, int32_t sex, int32_t job, int32_t action, int32_t frame) const override;
  bool IsIgnoredRidingState(int32_t item) const override;
  int LayerPriority(int32_t layer, int32_t view) const override;
  int LayerPriorityFacing(int direction, int32_t layer, int32_t view) const override;
  int ItemAlpha(int32_t item) const override;
  bool IsTopLayer(int32_t robe) const override;
  bool DoramOffset(int32_t view, int direction, int32_t sex, int32_t* x, int32_t* y) const override;
  // The hide-other-players switch of the client state.
  bool OtherPlayersFaded() const override;

 private:
  CClientState& state_;
  CResMgr& resources_;
 public:
  float AttackDelayFactor(int32_t job, int32_t sex, int32_t weapon, int kind) const override {
    (void)job, (void)sex, (void)weapon, (void)kind;
    return 1.0f;
  }
  std::string FormBodyPath(Ext ext, int32_t form, int32_t baseJob, int32_t sex) const override {
    (void)ext, (void)form, (void)baseJob, (void)sex;
    return {};
  }
  // The highlighted account list of the client-info file.
  bool IsHighlightedAccount(uint32_t accountId) const override;
  // Whether the job has a weapon sprite for the weapon pair (the left hand's
  // view in the high half).
  bool IsWeaponViewDrawn(int32_t job, int32_t low, int32_t high) const override;
  // "몬스터\%s.act" / "몬스터\%s.spr" with the job's name (a character drawn
  // as a monster by its sprite override job).
  std::string MonsterPath(Ext ext, int32_t job) const override;
};

class ClientStateItemLooks : public ItemLooks {
 public:
  explicit ClientStateItemLooks(CClientState& state) : state_(state) {}
  std::string SpriteName(const char* itemIdText, bool identified) const override;
  // The item's own drop effect of the item-info table (-1: none).
  int32_t DropEffectId(int32_t itemId) const override;
  // Message 183 ("%s : %d 개") with the item's display name and the count.
  std::string Label(const char* itemIdText, bool identified, int32_t count) const override;

 private:
  CClientState& state_;
};

// The player's own rules over the client state: its look and its ping.
class ClientStatePlayerRules : public PlayerRules {
 public:
  explicit ClientStatePlayerRules(CClientState& state) : state_(state) {}
  uint32_t AveragePing() const override;
  bool OwnLook(PcLookRecord& out) const override;
  bool EffectsShown() const override;
  int32_t SkillLevel(int32_t skill) const override;
  // CGameMode::GetSkillAttackRange: 5 cells for skill 10000; else the skill
  // record's range, corrected by the script's "GetSkillAttackRange"; 1 cell
  // for a skill no record knows.
  int32_t SkillRange(int32_t skill, int32_t level) const override;

 private:
  CClientState& state_;
};

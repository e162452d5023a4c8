#pragma once
// CNpc: every unit on a map that is not a player character: NPCs, monsters,
// pets, homunculi, mercenaries and summoned units. It takes its sprite from
// one of four folders by job, plays the actions of its states (pets,
// homunculi and mercenaries have their own), handles the invisible and
// decorative NPC jobs 45, 104, 111, 139 and 10284, and runs the companion AI
// script of the player's homunculus and mercenary.
//
// CCharacterNpc: an NPC whose job is a player job, drawn dressed like a
// player character from its appear record.
#include <cstdint>
#include <memory>
#include <string>

#include "world/actors/Actor.h"

class CCharacterRender;
class CMercenaryAI;
struct ActorAppearInfo;
struct PcLookRecord;

// The sprite and act names of an NPC job (name filled into "NPC\%s.spr",
// "인간족\몸통\%s.spr", "homun\%s.spr" or "몬스터\%s.spr") and whether the
// sprite is scaled by its job (render job id).
struct NpcSpriteFiles {
  std::string spr;
  std::string act;
  int32_t renderJob = 0;
};
NpcSpriteFiles NpcSpriteFilesForJob(int32_t job, const std::string& jobName);

// What the NPC actors ask of the client about the player's companions and
// the companion AI scripts.
class CompanionInfo {
 public:
  virtual ~CompanionInfo() = default;
  virtual bool IsMyHomunculusId(uint32_t id) const = 0;
  virtual bool IsMyMercenaryId(uint32_t id) const = 0;
  // The "/hoai" and "/merai" switches: the companion runs the copy in the
  // user folder.
  virtual bool UserScript(int kind) const = 0;
  // The target a companion (0 homunculus, 1 mercenary) was ordered at: false
  // while its target flag is clear.
  virtual bool CompanionTarget(int kind, uint32_t& target) const = 0;
};

class CMsgEffect;

// The game mode's quest marks of NPCs and its maker of message sprites.
class NpcMarks {
 public:
  virtual ~NpcMarks() = default;
  // The quest mark of an NPC: false when it has none.
  virtual bool FindQuestMark(uint32_t npcId, int16_t& kind, uint16_t& icon) const = 0;
  // A message sprite of a kind at a point for an owner, in the game mode's
  // object list (which deletes it); null when none is made.
  virtual CMsgEffect* MakeMsgEffect(int kind, const C3dVector& at, uint32_t ownerId, bool displayed) = 0;
};

class CNpc : public CGameActor {
 public:
  explicit CNpc(const ObjectContext& context);
  ~CNpc() override;

  bool OnProcess() override;
  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void ChangeState(int newState, int flag) override;
  void RegisterStandCell() override;
  void UnregisterStandCell() override;
  void LoadJobSprites(int32_t displayJob) override;
  // An NPC takes the job and sex of its appear record and loads the job's
  // sprites.
  void InitJob(int32_t jobId, int32_t sexValue, int flag) override;
  // The look record's x size, y size and effect value (its head field) as the
  // base handler keeps them: the decorative jobs read them.
  int32_t XSize() const { return marks.xSize; }
  int32_t YSize() const { return marks.ySize; }
  int32_t EffectValue() const { return marks.headValue; }
  // A class change: the new job and its sprites.
  void ChangeClass(int32_t jobId, int, int) override { SetJob(jobId); }

  // Follows the game mode's quest mark of this NPC (each frame).
  void UpdateQuestMark();
  // The mark over the actor a companion was ordered to attack.
  void UpdateCompanionTargetMark();
  CMsgEffect* QuestMark() const { return questMark_; }

  // The companion AI of a kind (0 homunculus, 1 mercenary); null until made.
  CMercenaryAI* Ai(int kind) const { return ai_[kind == 0 ? 0 : 1].get(); }
  bool IsAIRunning() const override;
  bool IsSecondAIRunning() const override;

  uint32_t lastEffectTime = 0;
  int32_t areaEffectStarted = 0;
  int16_t questMarkKind = 9999;
  uint16_t questMarkIcon = 0;
  int32_t pendingMotion[3] = {0, 0, 0};
  // The gauge under one of the player's companions, and the HP gauge under
  // any other actor (both made by message 34; the window manager owns them).
  ActorWindow* companionGauge = nullptr;
  ActorWindow* npcHpGauge = nullptr;

 protected:
  CompanionInfo* Companions() const;
  void RunCompanionAi(int kind);

 private:
  void RemoveQuestMark();
  void UpdateGauges(int64_t hp, int64_t maxHp);
  void PlaceGauges();
  // The appear record's steps of an NPC after the base handler's.
  void Appear(const ActorAppearInfo& record);
  // IsNpcActor of this actor's id: the world's actor of the id is of an NPC
  // kind (1, 6, 12), or the job is an NPC job.
  bool IsNpcActor(int32_t job) const;
  // The invisible jobs' pick boxes: a rectangle of half extents (fx * halfX *
  // s, fy * halfY * s) over the projected position, down to bottom + the
  // position when tall is false, else as far below as above.
  void AddInvisiblePickBox(const C3dMatrix& view, float halfX, float halfY, bool tall);

  std::unique_ptr<CMercenaryAI> ai_[2];
  CMsgEffect* questMark_ = nullptr;
};

class CCharacterNpc : public CNpc {
 public:
  explicit CCharacterNpc(const ObjectContext& context);
  ~CCharacterNpc() override;

  using CGameObject::SendMsg;
  void SendMsg(CGameObject* sender, int64_t msg, int64_t par1, int64_t par2, int64_t par3, int64_t par4) override;
  void Render(const C3dMatrix& view) override;
  void LoadJobSprites(int32_t) override {}

  // The character renderer that draws this NPC dressed; null until an appear
  // or a full move record arrives.
  CCharacterRender* Character() const { return characterRender_.get(); }

 private:
  void UpdateLook(const PcLookRecord& record);

  std::unique_ptr<CCharacterRender> characterRender_;
};

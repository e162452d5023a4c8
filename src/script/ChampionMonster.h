#pragma once
// Champion monsters (display size and marking effects per monster class) and the
// record of the player's clan. The program's owner keeps the ones of the run.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

// What ApplyEffects needs of an actor and of the effect manager. The game code
// wraps its CGameActor in one of these.
class ChampionActor {
 public:
  virtual ~ChampionActor() = default;
  // The actor's two display flags and its option word (bit 2 hides it).
  virtual bool DisplayFlag(int which) const = 0;
  virtual uint32_t OptionWord() const = 0;
  // Actor message 109 with an effect id: the actor starts the effect itself.
  virtual void SendEffectMessage(int effectId) = 0;
  // CEffectMgr::FindEffect for the actor id.
  virtual bool HasRunningEffect(uint32_t actorId, int effectId) const = 0;
  // CEffectMgr::LaunchEffect at the actor's position (the manager or the actor may refuse).
  virtual void LaunchEffect(int effectId) = 0;
};

class CChampionMonsterMgr {
 public:
  struct lcData {
    virtual ~lcData() = default;
    float size = 0.0f;
    std::list<int32_t> effects;
  };

  static constexpr const char* kDataFile = "System\\monster_size_effect_vyk_new.lub";

  CChampionMonsterMgr() = default;
  virtual ~CChampionMonsterMgr() = default;
  CChampionMonsterMgr(const CChampionMonsterMgr&) = delete;
  CChampionMonsterMgr& operator=(const CChampionMonsterMgr&) = delete;
  bool IsReady() const { return ready_ != 0; }
  bool Load();
  bool Init() { return Load(); }
  float GetSize(int32_t monsterClass) const;
  bool IsListed(int32_t monsterClass) const;
  int ApplyEffects(int32_t monsterClass, ChampionActor* actor, uint32_t actorId) const;

  void AddItem(int32_t monsterClass, float size);
  void AddEffect(int32_t monsterClass, int32_t effectId);

 private:
  std::map<int32_t, lcData> table_;
  uint8_t ready_ = 1;
};

struct CLAN_RELATION {
  int kind = 0;  // 0 allied, 1 hostile
  std::string name;
};

class CClanInfoMgr {
 public:
  void Clear();

  std::string name;
  std::string masterName;
  int32_t clanLevel = 0;
  int32_t memberCount = 0;
  int32_t thirdNumber = 0;
  std::string territory;
  int32_t clanId = 0;
  uint8_t inClan = 0;
  std::vector<CLAN_RELATION> relations;
};

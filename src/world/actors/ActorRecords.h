#pragma once
// The records the map-server handlers hand to actors with their messages: the
// action record (message 11), the look record of the appear, stand and move
// packets (messages 3 to 6, 122, 123), the move record (message 0) and the
// two skill-use records (messages 37 and 38). Records travel by pointer in a
// message's first value; the pointer is the full 64-bit value of that
// parameter. A receiver copies what it keeps: the records live on the
// sender's stack.
#include <cstdint>

// An action of an actor: attack, pick up, sit or stand.
struct ACTSTRUCT {
  virtual ~ACTSTRUCT() = default;
  int32_t damage = 0;
  int32_t damage2 = 0;
  int32_t actionType = 0;
  int32_t targetGid = 0;
  int32_t unnamed = 0;
  int32_t count = 0;
  int32_t cellX = -1, cellY = -1;
  int32_t attackMotion = 0;
  int32_t damageMotion = 0;
  uint8_t blueNumbers = 0;
};

// The action of the general action notification: the motion times as the
// packet gives them, an attack motion of 0 taken as 1440 ms and a flinch time
// of 0 taken as 1440 ms except for plain attacks (types 0 and 4). False for a
// damage of -30000 (no action is built).
bool BuildAction(ACTSTRUCT& out, int32_t damage, int32_t damage2, int32_t type, int32_t targetGid, int32_t unnamed,
                 int16_t count, int32_t attackMotion, int32_t damageMotion, uint8_t blue);
// The action of the short packet form: 16-bit damage and count, the normal
// motion timings (an attack of 432 ms, a flinch of 288), no second damage and
// no landing cell (the form's two delay fields stand where a record keeps its
// landing cell; as a cell they would land the hit at a random place). False
// for a damage of -30000.
bool BuildShortAction(ACTSTRUCT& out, int16_t damage, uint8_t type, int32_t targetGid, int32_t unnamed, int16_t count);

// The look record: 31 32-bit fields, the account id first. The handlers
// fill the fields in the order of the form they read (standing or moving).
struct ActorAppearInfo {
  static constexpr int kFields = 31;
  int32_t fields[kFields] = {};
  // Fields 2 to 9 and 11 to 31 (counting from 1) become 0; the account id and
  // the tenth field keep their values.
  void Clear() {
    for (int i = 1; i < kFields; ++i)
      if (i != 9) fields[i] = 0;
  }
};

// Field indexes of the standing form (messages 3 and 4).
namespace stand {
enum : int {
  gid, job, sex, cellX, cellY, dir, speed, xSize, ySize, head, weapon, weapon2, shield, actionState, bodyState,
  healthState, option, pickPriority, headgear1, headgear2, headgear3, hairPalette, bodyPalette, headDir, guildId,
  emblemVersion, markValue, markExtra, further, lookValue
};
}  // namespace stand

// Field indexes of the moving form (messages 5, 6, 122, 123).
namespace moving {
enum : int {
  gid, job, sex, moveStartTime, srcX, srcY, srcSubX, srcSubY, dstX, dstY, speed, head, weapon, weapon2, shield,
  bodyState, healthState, option, pickPriority, headgear1, headgear2, headgear3, hairPalette, bodyPalette, headDir,
  guildId, emblemVersion, markValue, markExtra, further, lookValue
};
}  // namespace moving

// Message 0: a walk from a cell and sub-cell (sixteenths, 8 the centre).
struct MoveRecord {
  int32_t startTime, srcX, srcY, srcSubX, srcSubY, dstX, dstY;
};

// Message 37: a skill used on a target.
struct SkillUseRecord {
  int32_t skillId = 0;
  int32_t damage = 0;
  int32_t actionType = 0;
  int32_t targetGid = 0;
  int32_t unused = 0;
  int32_t level = 0;
  int32_t count = 0;
  int32_t cellX = -1, cellY = -1;
  int32_t attackMotion = 0;
  int32_t damageMotion = 0;
};

// Message 38: a skill used on a ground cell.
struct GroundSkillRecord {
  int32_t skillId = 0;
  int32_t unused = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t level = 0;
};

// The message value that carries a record: the whole pointer, never cut.
template <class T>
int64_t RecordParam(T* record) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(record));
}
template <class T>
T* RecordOf(int64_t par) {
  return reinterpret_cast<T*>(static_cast<intptr_t>(par));
}

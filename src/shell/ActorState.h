#pragma once
// The states of an actor (the `state` field that CGameActor::ChangeState sets
// and the actor's per-frame work reads). The numbers are fixed: packets, data
// and the skill tables carry them. The states from 11 on are the poses of the
// state table (played actions, mostly of skills and statuses); code names only
// the first of them.
#include <cstdint>

namespace actor {

enum State : int32_t {
  kStand = 0,
  kWalk = 1,
  kAttack = 2,
  kDead = 3,
  kHit = 4,  // the hit flinch
  kPickUp = 5,
  kSit = 6,
  kSkillAttack = 7,   // an attack motion of a skill (ignored while seated)
  kCasting = 8,       // until the cast gauge ends
  kSecondAttack = 9,  // the attack with the second motion
  kAsleep = 10,       // with the sleep mark
  kFirstPose = 16,    // the played poses of the state table start here
};

}  // namespace actor

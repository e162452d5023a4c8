// The companion AI: script loading, the 140 ms tick with the eating hold,
// and the world side of the script's functions with their packets.
#include "world/actors/MercenaryAI.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <optional>

#include "requests/actors/ActorRequests.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/WallClock.h"
#include "state/jobs/JobPredicates.h"
#include "state/queries/IdPredicates.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

// Any one of the three option bits is enough to hide an actor. GetV withholds the cell of a hidden
// actor, IsMonster reports it as no enemy, and Attack and SkillObject refuse it as a target.
bool Hidden(const CGameActor& actor) { return (actor.option & (0x40 | 0x2 | 0x4)) != 0; }

}  // namespace

// The kind picks the companion this object serves: 0 reads the homunculus's id from the companion
// state, 1 the mercenary's. The script keeps a reference to this object, which must therefore stay
// at its address while the script lives.
CMercenaryAI::CMercenaryAI(int kindValue, const ObjectContext& context)
    : kind(kindValue), context_(context), script_(*this, kindValue) {}

CMercenaryAI::~CMercenaryAI() = default;

CompanionState* CMercenaryAI::State() const {
  return context_.actors ? context_.actors->companionState : nullptr;
}

// The player's account id goes along with the search so that the player can be found as well as
// the world's other actors. Without a client port that id is passed as 0.
CGameActor* CMercenaryAI::Actor(uint32_t id) const {
  if (!context_.world) return nullptr;
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  return context_.world->GetActorOrPlayer(id, client ? client->PlayerAccountId() : 0);
}

// The test for 0 comes first because a companion id may itself be 0, and an id of 0 would then
// pass as a companion.
bool CMercenaryAI::IsCompanion(uint32_t id) const {
  const CompanionState* s = State();
  return s && id != 0 && (id == s->HomunculusId() || id == s->MercenaryId());
}

// Widens a range to the location radius of the companion's current target, so that a large target
// counts as reached from its edge. The larger value wins and the radius loses its fraction: range
// 1 with radius 3.5 gives 3, range 5 stays 5. Without a target the range is returned as it came.
int32_t CMercenaryAI::EffectiveRange(uint32_t companion, int32_t range) const {
  const CGameActor* self = Actor(companion);
  const CGameActor* target = self && self->targetGid != 0 ? Actor(static_cast<uint32_t>(self->targetGid)) : nullptr;
  if (!target) return range;
  const double radius = target->GetNpcLocationRadius();
  return radius > static_cast<double>(range) ? static_cast<int32_t>(radius) : range;
}

// Replaces the target's cell in x and y by one at the effective range from it, so that a script
// walking to the reported cell stops at range. With the target at (100, 100), the companion at
// (110, 100) and a range of 3, the distance is 10, the angle 0 and the result (103, 100).
void CMercenaryAI::AdjustCell(uint32_t companion, const CGameActor* actor, double& x, double& y, int32_t skill,
                              int32_t level) const {
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  const CompanionState* s = State();
  // The player and every unit of the player's own (the pet and the summoned
  // units as well as the two companions) keep their cells.
  const uint32_t id = static_cast<uint32_t>(actor ? actor->gid : 0);
  if (!actor || !s || (client && (id == client->PlayerAccountId() || client->IsMyCompanionId(id)))) return;
  const CGameActor* self = Actor(companion);
  if (!self) return;
  // Without a skill the base range is 0, so only the location radius of the companion's current
  // target can move the cell. A radius below 1 truncates to 0 and leaves the cell alone.
  const int32_t f = EffectiveRange(companion, skill != 0 ? s->SkillRange(skill, level) : 0);
  if (f <= 0) return;
  const double cx = self->cellX, cy = self->cellY;
  const double d = std::hypot(cx - x, cy - y);
  if (d == 0.0) return;  // standing on the target: already there
  // The angle of the line to the companion as acos gives it (0 to pi): the
  // cell always moves toward smaller y, whichever side the companion is on.
  const double a = std::acos((cx - x) / d);
  int nx = static_cast<int>(x + std::cos(a) * f);
  int ny = static_cast<int>(y - std::sin(a) * f);
  // When neither the computed cell nor a search from it gives a reachable one, the companion's own
  // cell is reported, which amounts to staying put.
  if (!s->IsReachableCell(nx, ny) && !s->FindReachableCell(nx, ny)) {
    nx = static_cast<int>(cx);
    ny = static_cast<int>(cy);
  }
  x = nx;
  y = ny;
}

void CMercenaryAI::ShowError(const std::string& text) {
  // One box until the script runs again: a script loaded again every frame
  // that fails again would otherwise bring a box up every few frames.
  if (errorShown_) return;
  errorShown_ = true;
  // Text too long for the buffer is cut by snprintf, which still ends it with a null.
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s\n", text.c_str());
  platform::ShowMessageBox(buffer, "AI.lua error", platform::kMbOk);
}

void CMercenaryAI::Send(const std::vector<uint8_t>& bytes) {
  if (ActorMode* mode = context_.actors ? context_.actors->mode : nullptr) mode->SendPacket(bytes);
}

// Returns the user path even when the copy could not be made; a missing file then shows up as the
// load error of LoadScript.
std::string CMercenaryAI::PrepareUserScript(const char* file) {
  const std::string user = std::string("AI\\USER_AI\\") + file;
  if (!platform::IsDirectory("AI\\USER_AI")) platform::MakeDirectory("AI\\USER_AI");
  // The player's own copy is never overwritten.
  if (!platform::FileExists(user)) {
    if (auto bytes = platform::ReadWholeFile(std::string("AI\\") + file))
      platform::WriteFileAtomic(user, bytes->data(), bytes->size());
  }
  return user;
}

int CMercenaryAI::LoadScript(const char* path) {
  if (!path) return 1;
  const std::optional<std::vector<uint8_t>> chunk = platform::ReadWholeFile(path);
  std::string error;
  // An unreadable file is still passed on, as an empty chunk. Its result of 0 is turned into 3
  // below, so that a missing script is reported and not taken for a loaded one.
  const int result = script_.Load(chunk ? *chunk : std::vector<uint8_t>{}, path, &error);
  if (result == 3 || (!chunk && result == 0)) {
    if (!chunk) error = std::string("cannot open ") + path;
    ShowError(error);
    return 3;
  }
  return result;
}

// Returns 1 only when the script ran and failed; a missing actor, an unfinished attack motion, a
// tick that is not yet due and a good run all give 0.
int CMercenaryAI::Tick(uint32_t id) {
  CGameActor* actor = context_.world ? context_.world->GetActor(id) : nullptr;
  if (!actor) return 0;
  if (actor->state == actor::kAttack || actor->state == actor::kSkillAttack) {
    // An attack must play to its end before anything else happens: until then neither the hold nor
    // the script advances. After it the actor is put back to standing, and the same call goes on.
    if (!actor->motionFinished) return 0;
    actor->ChangeState(actor::kStand, 1);
  }
  const uint32_t now = platform::GetTickMs();
  CompanionState* s = State();
  if (holdStart != 0) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps. The
    // special action is cleared together with the hold, since one left set would start a new hold
    // on the next call.
    if (now - holdStart > holdDuration) {
      actor->ChangeState(actor::kStand, 1);
      if (s) s->ClearSpecialAction(kind);
      holdStart = holdDuration = 0;
    }
  } else if (kind == 0 && s && s->SpecialAction(0) != 0) {
    // Only action 29 sets a duration. For other actions it stays 0, so the hold ends on the first
    // later call at which the clock has moved on.
    holdStart = now;
    if (s->SpecialAction(0) == 29) {
      const int j = actor->GetDisplayJob();
      actor->SetAction(j >= 6048 && j <= 6052 ? 48 : 56, 4, 0);
      holdDuration = 3000;
    }
    return 0;
  }
  if (now - lastTick < kTickInterval) return 0;
  // The time is taken before the test for a script state, so the interval also paces calls that
  // have nothing to run.
  lastTick = now;
  if (!script_.HasState()) return 0;
  std::string error;
  if (!script_.Run(id, &error)) {
    ShowError(error);
    return 1;
  }
  // A run without error arms the error box again.
  errorShown_ = false;
  return 0;
}

std::vector<uint32_t> CMercenaryAI::ActorIds() {
  std::vector<uint32_t> ids;
  if (context_.world)
    for (const CGameActor* actor : context_.world->actors) ids.push_back(static_cast<uint32_t>(actor->gid));
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  // The player's id is appended last, separately from the world's actor list; it is 0 without a
  // client port.
  ids.push_back(client ? client->PlayerAccountId() : 0);
  return ids;
}

uint32_t CMercenaryAI::TickCount() { return platform::GetTickMs(); }

void CMercenaryAI::TraceAi(const std::string& text) {
  const CompanionState* s = State();
  // Only a repeat of the line directly before is dropped: A, A, B, A writes A, B, A. This keeps a
  // script that traces the same text every tick from filling the file.
  if (!s || !s->TraceOn() || text == lastTrace) return;
  lastTrace = text;
  std::string contents;
  // Appending is done by reading the whole file and writing it back, so the cost of each line
  // grows with the file.
  if (auto old = platform::ReadWholeFile("TraceAI.txt")) contents.assign(old->begin(), old->end());
  const std::time_t t = static_cast<std::time_t>(platform::GetWallSeconds());
  std::tm local{};
  const std::tm* l = localtime_r(&t, &local);
  char stamp[128] = {};
  if (l)
    std::snprintf(stamp, sizeof stamp, "%d년 %d월 %d일 %d시 %d분 %d초 ", l->tm_year + 1900, l->tm_mon + 1, l->tm_mday,
                  l->tm_hour, l->tm_min, l->tm_sec);
  contents += stamp + text + "\r\n";
  platform::WriteFileAtomic("TraceAI.txt", contents.data(), contents.size());
}

void CMercenaryAI::TraceValue(const std::string& text) {
  if (ActorMode* mode = context_.actors ? context_.actors->mode : nullptr) mode->AddChatLine(text, 0x00FFFF, 4);
}

// Answers query k about an actor and returns how many values it wrote to out: 2 for cells, 1 for
// the other known queries, 0 when k is unknown or does not apply to this kind. A missing actor
// mostly reads as -1.
int CMercenaryAI::GetV(int k, uint32_t id, int32_t a3, int32_t a4, double out[2]) {
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  const uint32_t player = client ? client->PlayerAccountId() : 0;
  CGameActor* actor = Actor(id);
  CompanionState* s = State();
  const uint32_t mine = s ? (kind == 0 ? s->HomunculusId() : s->MercenaryId()) : 0;
  switch (k) {
    case 0: out[0] = player; return 1;
    case 1:
    case 13: {
      // The player's own cell is reported even while hidden, so that a companion can still follow
      // its owner.
      if (!actor || (id != player && Hidden(*actor))) {
        out[0] = out[1] = -1;
        return 2;
      }
      out[0] = actor->cellX;
      out[1] = actor->cellY;
      AdjustCell(mine, actor, out[0], out[1], k == 13 ? a3 : 0, k == 13 ? a4 : 0);
      return 2;
    }
    case 3: out[0] = actor ? actor->state : -1; return 1;
    case 4: {
      const int32_t range = s ? s->AttackRange(kind) : 0;
      // The range is that of this object's companion, whichever actor was asked about; the actor
      // only has to exist.
      out[0] = actor && range != 0 ? range : -1;
      return 1;
    }
    case 5: out[0] = (!actor || (kind == 1 && actor->state == actor::kDead)) ? -1 : actor->targetGid; return 1;
    case 6:
    case 14: {
      int32_t range = 0;
      // A skill the companion does not have reads as range 1. Query 14 then replaces the range
      // found by that of the given level, and both queries widen it for a large target.
      if (!s || !s->CompanionSkillRange(kind, a3, range)) {
        out[0] = 1;
        return 1;
      }
      if (k == 14) range = s->SkillRange(a3, a4);
      out[0] = EffectiveRange(mine, range);
      return 1;
    }
    case 7:
      if (kind != 0) return 0;
      out[0] = actor ? actor->GetDisplayJob() % 6000 : -1;
      return 1;
    case 8:
    case 9:
    case 10:
    case 11: {
      // Queries 9 and 10 read the gauge words in swapped order: 9 takes word 2 and 10 takes word
      // 1.
      static constexpr int kWord[4] = {0, 2, 1, 3};
      if (id == player) out[0] = s ? s->GaugeWord(-1, kWord[k - 8]) : 0;
      else if (id == mine && mine != 0) out[0] = s ? s->GaugeWord(kind, kWord[k - 8]) : 0;
      else out[0] = -1;
      return 1;
    }
    case 12: {
      if (kind != 1) return 0;
      if (!actor) {
        out[0] = -1;
        return 1;
      }
      const int j = actor->GetDisplayJob();
      // Maps the jobs 6017 to 6046 to 1 to 30: 6017 gives 0 + 1 = 1 and 6046 gives 29 + 1 = 30. A
      // job outside them gives 1.
      out[0] = (j >= 6017 && j <= 6046) ? j % 6017 + 1 : 1;
      return 1;
    }
    default: return 0;
  }
}

int CMercenaryAI::IsMonster(uint32_t id) {
  const CGameActor* actor = Actor(id);
  if (!actor) return 0;
  const int j = actor->GetDisplayJob();
  const int visible = Hidden(*actor) ? 0 : 1;
  if (IsMonsterJobId(j)) {
    const int t = actor->objectType;
    if (t == 9 || t == 10 || t == 13 || t == 14) return 0;
    if (t != 7) return visible;
    // A pet follows the rules of players below.
  } else if (!IsPcJob(j)) {
    return 0;
  }
  // Players (and pets) are enemies only on fighting maps: on free-for-all
  // maps everyone outside the party, on guild maps every actor whose guild id
  // is not the player's (whether or not the guild's member list has come).
  const CWorld* world = context_.world;
  const ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  if (!world) return 0;
  // These two flags are tested before the guild flag, so on a map with both kinds set party
  // membership decides and guilds do not count.
  if (world->mapFlags[0] || world->mapFlags[3]) return client && client->IsPartyMember(id, true) ? 0 : visible;
  if (world->mapFlags[1]) {
    const int32_t guild = actor->GetGuildId();
    // Guild id 0 means no guild and never matches, so two actors without a guild are not treated
    // as allies.
    const bool myGuild = guild != 0 && world->player && world->player->GetGuildId() == guild;
    return myGuild ? 0 : visible;
  }
  return 0;
}

// Copies the pending or the reserved command out, then clears its first word so that it is not
// taken twice. True means that a record was found, not that it held a new command: after a second
// take words[0] is 0. On false the words are left untouched.
bool CMercenaryAI::TakeCommand(uint32_t id, bool reserved, int32_t words[6]) {
  const CompanionState* s = State();
  if (!s || id == 0) return false;
  const int which = id == s->HomunculusId() ? 0 : id == s->MercenaryId() ? 1 : -1;
  CGameActor* actor = which < 0 ? nullptr : Actor(id);
  if (!actor) return false;
  AiCommand* record = reserved ? actor->GetAiReserveCommand(which) : actor->GetAiCommand(which);
  if (!record) return false;
  for (int i = 0; i < 6; ++i) words[i] = record->values[i];
  record->values[0] = 0;
  return true;
}

void CMercenaryAI::Attack(uint32_t companion, uint32_t target) {
  CompanionState* s = State();
  if (!s) return;
  const uint32_t mine = kind == 0 ? s->HomunculusId() : s->MercenaryId();
  const uint32_t other = kind == 0 ? s->MercenaryId() : s->HomunculusId();
  if (kind == 0 && s->AttacksHeld()) return;
  if (companion != mine || mine == 0) return;
  if (other != 0 && target == other) return;
  const CGameActor* self = Actor(companion);
  const CGameActor* enemy = Actor(target);
  if (!self || !enemy || Hidden(*enemy)) return;
  const uint32_t now = platform::GetTickMs();
  // The time of the last attack changes only when a packet goes out, so refused calls do not
  // lengthen the wait.
  if (now - lastAttack <= s->AttackInterval(kind)) return;
  Send(requests::RequestCompanionAttack(companion, target));
  lastAttack = now;
}

void CMercenaryAI::Move(uint32_t companion, int32_t x, int32_t y) {
  CompanionState* s = State();
  if (!IsCompanion(companion)) return;
  const CGameActor* self = Actor(companion);
  if (!self || !s) return;
  if (!s->IsReachableCell(x, y) && !s->FindReachableCell(x, y)) return;
  // Distance is counted as columns plus rows, so 3 across and 4 down is 7. It is checked after the
  // search for a reachable cell, on the coordinates that will be sent.
  if (std::abs(x - self->cellX) + std::abs(y - self->cellY) > kMaxMoveCells) return;
  Send(requests::RequestCompanionMove(companion, x, y));
}

void CMercenaryAI::MoveToOwner(uint32_t companion) {
  if (!IsCompanion(companion) || !Actor(companion)) return;
  Send(requests::RequestCompanionToOwner(companion));
}

// The owner follows from the skill id and not from this object's kind. The range is fetched only
// because the lookup also tells whether that companion has the skill.
bool CMercenaryAI::IsCompanionSkill(int32_t skill) const {
  const CompanionState* s = State();
  const int owner = IsHomunSkill(skill) ? 0 : IsMercSkill(skill) ? 1 : -1;
  int32_t range = 0;
  return s && owner >= 0 && s->CompanionSkillRange(owner, skill, range);
}

bool CMercenaryAI::SkillObject(uint32_t companion, int32_t level, int32_t skill, uint32_t target) {
  if (!IsCompanionSkill(skill) || !IsCompanion(companion)) return false;
  const CGameActor* self = Actor(companion);
  const CGameActor* aim = Actor(target);
  if (aim && Hidden(*aim)) return false;
  ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  if (!mode) return false;
  // The skill is sent only while the companion stands, walks or is being hit, and only at a target
  // that exists. The click state is reset in either case.
  if (aim && self && (self->state == actor::kStand || self->state == actor::kWalk || self->state == actor::kHit))
    mode->SendModeMsg(GameModeMsg::UseSkill, skill, static_cast<intptr_t>(target), level);
  mode->SendModeMsg(GameModeMsg::SetClickState, 0, 0, 0);
  // The result describes the kind of skill and does not tell whether it was sent. The state is not
  // null here, because IsCompanionSkill has already failed without one.
  return State()->IsPlayerTargetSkill(skill);
}

void CMercenaryAI::SkillGround(uint32_t companion, int32_t level, int32_t skill, int32_t x, int32_t y) {
  if (!IsCompanionSkill(skill) || !IsCompanion(companion)) return;
  const CGameActor* self = Actor(companion);
  ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  if (!mode) return;
  if (self && (self->state == actor::kStand || self->state == actor::kWalk || self->state == actor::kHit)) {
    // The message carries a pointer to this local array, in the order skill, x, y, level. Its
    // receiver must read it during the call, as the array is gone afterwards.
    int32_t record[4] = {skill, x, y, level};
    mode->SendModeMsg(GameModeMsg::UseGroundSkill, reinterpret_cast<intptr_t>(record), 0, 0);
  }
  mode->SendModeMsg(GameModeMsg::SetClickState, 0, 0, 0);
}

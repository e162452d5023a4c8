/*
 * Carries one piece of a skill effect from launch to deletion and leaves its looks to a table of
 * kinds. Init ties it to an owner effect; OnProcess then finds the row for primId and runs its
 * step, and Render runs the same row's drawing. Drawing may only queue launches on actors, which
 * the next step carries out. The ports behind env_ and context_ may be null, and the getters then
 * fall back to a neutral value.
 */
#include "effect/primitives/EffectPrim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "3dlib/Renderer.h"
#include "effect/core/EffectPorts.h"
#include "effect/primitives/PrimKindTable.h"
#include "effect/skill/TovEffect.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "world/view/World.h"

namespace {

// The primitive draws its sprites itself: its render-object part loads no
// default sprite (a bare context without the client state).
ObjectContext WithoutDefaultSprite(const ObjectContext& context) {
  ObjectContext bare = context;
  bare.state = nullptr;
  return bare;
}

}  // namespace

// Only the low byte of each value reaches the colour: an alpha past 255 wraps.
uint32_t PackPrimColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  // Negative values wrap as well: -1 packs as 255, and 300 packs as 44.
  const uint32_t a = static_cast<uint32_t>(alpha) & 0xFFu;
  return a << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 | (static_cast<uint32_t>(green) & 0xFFu) << 8 |
         (static_cast<uint32_t>(blue) & 0xFFu);
}

// Cosine falls from 0 to 180 degrees, so the first table entry not above c is the angle rounded
// up: (3, 4) has c = 0.6 and gives 54. A negative y mirrors it, so (3, -4) gives 306.
int16_t VecToDegree(float x, float y) {
  const float length = SqrtF(x * x + y * y);
  int d = 180;
  if (length != 0.0f) {
    const float c = x / length;
    for (int k = 0; k <= 180; ++k) {
      if (c >= CosDeg(k)) {
        d = k;
        break;
      }
    }
    // A tiny negative y can leave d at 0, so the x axis may come back as 360 as well as 0.
    if (y / length < 0.0f) d = 360 - d;
  }
  return static_cast<int16_t>(d);
}

// The angle passed last is applied first. With a = 90, (0, 0, 1) becomes (0, 1, 0); with b = 90,
// (1, 0, 0) becomes (0, 0, 1).
void RotatePoints4(C3dVector points[4], int32_t b, int32_t a) {
  const float ca = CosDeg(a), sa = SinDeg(a), cb = CosDeg(b), sb = SinDeg(b);
  for (int k = 0; k < 4; ++k) {
    C3dVector& p = points[k];
    // Both results are computed before either is stored, because each needs the old y and z.
    const float y = ca * p.y + sa * p.z;
    const float z = ca * p.z - sa * p.y;
    p.y = y;
    p.z = z;
    const float x = cb * p.x - sb * p.z;
    const float z2 = cb * p.z + sb * p.x;
    p.x = x;
    p.z = z2;
  }
}

// ---------------------------------------------------------------------------
// The triangle records

static_assert(std::is_trivially_destructible_v<EffectTriangle>);
// The two constants are declared separately, and the bound in Reach relies on the first.
static_assert(PrimTriangles::kCount == CEffectPrim::kMaxTriangles);

// Builds every record from cleared_ up to i: with 2 cleared, asking for 5 builds 2 to 5 and leaves
// cleared_ at 6. The block is raw bytes of full size from the start, so it never moves.
void PrimTriangles::Reach(size_t i) {
  if (i >= kCount) std::abort();  // past the records: a kind's own bound failed
  if (!block_) block_.reset(new Slot[kCount]);
  // A cleared record: texture null, both blends 0, its vertices without fog.
  for (; cleared_ <= i; ++cleared_) {
    EffectTriangle* t = new (&block_[cleared_]) EffectTriangle();
    for (TLVertex& v : t->vertices) v.specular = 0xFF000000u;
  }
}

// ---------------------------------------------------------------------------
// The object

CEffectPrim::CEffectPrim(const ObjectContext& context, const SkillEnv& env)
    : CRenderObject(WithoutDefaultSprite(context)), env_(env) {
  // Paired with the decrement in the destructor, so the shared count follows the living
  // primitives.
  if (env_.shared) ++env_.shared->primitives;
  curAction = 0;
  curMotion = 0;
  angle = 0.0f;
}

CEffectPrim::~CEffectPrim() {
  if (CTovEffect* effect = owner) {
    // Cut before the message goes out, so whatever the effect does in response already finds no
    // owner here.
    owner = nullptr;
    effect->ReceiveMsg(this, EffectMsg::PrimitiveGone, 0, 0);
  }
  // Frees only the array of pointers; the textures came from the assets port.
  delete[] texList_;
  if (spr_) spr_->Unlock();
  if (act_) act_->Unlock();
  if (env_.shared) --env_.shared->primitives;
}

void CEffectPrim::Init(CTovEffect* effect, int32_t id, float x, float y, float z) {
  owner = effect;
  // Added to what offset already holds. The offset stays out of pos, which takes the effect's own
  // position.
  offset.x += x;
  offset.y += y;
  offset.z += z;
  primId = id;
  if (effect) {
    anchor = effect->pos;
    pos = effect->pos;
  }
  variant = 0;
}

void CEffectPrim::OnMsg(CGameObject*, EffectMsg msg, int64_t, int64_t, int64_t) {
  // With owner null, the next OnProcess returns false.
  if (msg == EffectMsg::OwnerGone) owner = nullptr;
}

int CEffectPrim::LogicFrames() const {
  ActorMode* mode = context_.actors ? context_.actors->mode : nullptr;
  return mode ? mode->LogicFramesThisFrame() : 1;
}

int CEffectPrim::Rand() const {
  EffectRandom* random = env_.effects ? env_.effects->random : nullptr;
  return random ? random->Next() : 0;
}

// A number is drawn even when n is 0 or less, so the generator advances by one on each call
// whatever n is.
int CEffectPrim::R(int n) const { return n > 0 ? Rand() % n : (Rand(), 0); }

bool CEffectPrim::MinimalEffects() const {
  EffectSettings* settings = env_.effects ? env_.effects->settings : nullptr;
  return settings && settings->MinEffectOption() == 1;
}

void CEffectPrim::Note(const std::string& key, const std::string& text) const {
  if (env_.notes)
    env_.notes->Once(key, text);
}

uint32_t CEffectPrim::PlayerAccountId() const {
  ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  if (client) return client->PlayerAccountId();
  return env_.effects && env_.effects->owners ? env_.effects->owners->PlayerId() : 0;
}

bool CEffectPrim::QueueLaunch(uint32_t target, int32_t effectId, const C3dVector& point) {
  PendingLaunch launch;
  launch.target = target;
  launch.effectId = effectId;
  launch.point = point;
  return QueueLaunch(launch);
}

bool CEffectPrim::QueueLaunch(const PendingLaunch& launch) {
  if (pendingLaunches_.size() >= kMaxLaunches) return false;
  pendingLaunches_.push_back(launch);
  return true;
}

void CEffectPrim::ApplyLaunches() {
  if (pendingLaunches_.empty()) return;
  std::vector<PendingLaunch> launches;
  // The swap empties the queue before any launch runs, so a launch queued meanwhile waits for the
  // next step and cannot disturb this loop.
  launches.swap(pendingLaunches_);
  for (const PendingLaunch& launch : launches) LaunchOnActor(launch);
}

void CEffectPrim::LaunchOnActor(uint32_t targetId, int32_t effectId, const C3dVector& point) {
  PendingLaunch launch;
  launch.target = targetId;
  launch.effectId = effectId;
  launch.point = point;
  LaunchOnActor(launch);
}

void CEffectPrim::LaunchOnActor(const PendingLaunch& launch) {
  const CWorld* world = context_.world;
  if (!world) return;
  CGameActor* target = world->GetActorOrPlayer(launch.target, PlayerAccountId());
  if (!target) return;
  AttachedEffect* effect = target->LaunchEffect(launch.effectId, 0.0f, 0.0f, 0.0f, 0.0f);
  if (!effect) return;
  TovVectorParam at = launch.point, step = launch.step;
  // Both vectors are locals passed as addresses, valid only during this call; a receiver that
  // needs them later has to copy them. The second is 0 when the launch has no step.
  effect->SendEffectMsg(nullptr, EffectMsg::TargetVectors, static_cast<int64_t>(reinterpret_cast<intptr_t>(&at)),
                        launch.hasStep ? static_cast<int64_t>(reinterpret_cast<intptr_t>(&step)) : 0);
}

void CEffectPrim::SendModeMsg(int32_t msg) {
  if (ActorMode* mode = context_.actors ? context_.actors->mode : nullptr) mode->SendModeMsg(msg, 0, 0, 0);
}

bool CEffectPrim::OnProcess() {
  if (!owner) return false;
  const PrimKindRow* row = FindPrimKind(primId);
  // A yes or no: several elapsed logic frames still give one step and one year of age per call.
  bool step = LogicFrames() > 0;
  // The screen sprite's status-icon variant and the cross missile with the
  // marker 99 also step in screen frames without a logic frame.
  if (primId == PRIM_SCREEN_SPRITE && static_cast<int8_t>(ring[0].active) >= 98) step = true;
  if (primId == PRIM_CROSS_MISSILE && ring[0].active == 99) step = true;
  // Done ahead of the step test, so the piece keeps up with its owner in screen frames without a
  // logic frame.
  if (row && row->followsOwner) pos = owner->pos;
  if (!step) return true;
  ApplyLaunches();
  if (!row) {
    // Ids come from the effect scripts' data: an id without a kind is said
    // once (not in a box every frame) and the primitive lives out its life
    // drawing nothing.
    Note("prim-id:" + std::to_string(primId),
         "effects: illegal effect primitive id " + std::to_string(primId) + "; it draws nothing");
  } else if (row->process) {
    // Cleared before the kind runs, so only an animation that ends in this very step can end the
    // primitive.
    textureEnded = false;
    const bool result = row->process(*this);
    // A false from the kind counts only if its row says so; otherwise age alone decides.
    if (!result && row->result == PrimResult::Ends) return false;
    if (!result && row->result == PrimResult::TextureEnds && textureEnded) return false;
  }
  age += 1;
  // With life 100, steps 1 to 100 return true and the 101st returns false.
  return age <= life;
}

void CEffectPrim::Render(const C3dMatrix& view) {
  if (!env_.effects) return;
  if (env_.effects->owners && env_.effects->owners->IsPlayerInState3()) return;
  if (isVisible == 0) return;
  if (!IsShown()) return;
  const PrimKindRow* row = FindPrimKind(primId);
  if (!row || !row->render) return;
  row->render(*this, view);
}

bool CEffectPrim::IsShown() const {
  if (!owner) return true;
  EffectSettings* settings = env_.effects ? env_.effects->settings : nullptr;
  // An owner with forceRender set is drawn even while effects are switched off.
  if (settings && !settings->EffectsShown() && owner->forceRender == 0) return false;
  const CRenderObject* carrier = owner->Carrier();
  if (!carrier) return true;
  const uint32_t id = static_cast<uint32_t>(carrier->gid);
  ActorClient* client = context_.actors ? context_.actors->client : nullptr;
  const uint32_t playerId = client ? client->PlayerAccountId()
                                   : (env_.effects && env_.effects->owners ? env_.effects->owners->PlayerId() : 0);
  if (id == 0 || id == playerId) return true;
  const CWorld* world = context_.world;
  if (!world) return true;
  const bool partyMap = world->mapFlags[0] == 1 || world->mapFlags[1] == 1;
  // An actor hides its effects with itself (other players only).
  auto hidden = [&](uint32_t actorId, bool& decided) {
    decided = true;
    const CGameActor* actor = world->GetActorOrPlayer(actorId, playerId);
    if (!actor || actor->objectType != 0) return false;
    // On a party map, party members' effects stay visible even if the actor itself is hidden.
    if (partyMap && client && client->IsPartyMember(actorId, true)) return false;
    if (actor->isVisible == 0 || actor->isShown == 0) return true;
    if (actor->GetOptionWord() & 0x4) return true;
    decided = false;
    return false;
  };
  bool decided = false;
  if (hidden(id, decided)) return false;
  if (decided) return true;
  if (owner->Type() != 232) return true;
  // This owner type carries a second actor's id in a coordinate. Going through int64_t makes a
  // negative value wrap instead of being undefined.
  const uint32_t second = static_cast<uint32_t>(static_cast<int64_t>(owner->targetPos.y));
  if (second == playerId) return true;
  // The second actor has the last word, so decided is ignored here.
  return !hidden(second, decided);
}

// ---------------------------------------------------------------------------
// Textures and sprites

void CEffectPrim::AllocTextures(int32_t n) {
  delete[] texList_;
  texList_ = nullptr;
  // A negative n gives an empty list, while texCount keeps n as passed.
  texListSize_ = std::max(0, n);
  if (texListSize_ > 0) texList_ = new CTexture*[static_cast<size_t>(texListSize_)]();
  texCount = n;
}

void CEffectPrim::SetTexture(int32_t i, const char* name) {
  if (!texList_ || i < 0 || i >= texListSize_) return;
  EffectAssets* assets = env_.effects ? env_.effects->assets : nullptr;
  texList_[i] = assets ? assets->GetTexture(name) : nullptr;
}

CTexture* CEffectPrim::Texture(int32_t i) const {
  return texList_ && i >= 0 && i < texListSize_ ? texList_[i] : nullptr;
}

void CEffectPrim::SetSprite(const char* sprName, const char* actName) {
  EffectAssets* assets = env_.effects ? env_.effects->assets : nullptr;
  if (spr_) spr_->Unlock();
  if (act_) act_->Unlock();
  spr_ = assets ? assets->GetSpr(sprName) : nullptr;
  act_ = assets ? assets->GetAct(actName) : nullptr;
  // Each Lock is matched by an Unlock in the next SetSprite or in the destructor.
  if (spr_) spr_->Lock();
  if (act_) act_->Lock();
}

void CEffectPrim::SetEffectSprite(const char* stem) {
  const std::string base = std::string("이팩트\\") + stem;
  // The joined names are temporaries that live only until SetSprite returns.
  SetSprite((base + ".spr").c_str(), (base + ".act").c_str());
}

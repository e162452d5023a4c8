/*
 * Steps an effect once per logic frame until its row, its duration or the loss of its owner ends
 * it. Init fixes owner, duration and optional clip; OnProcess then runs the type's dispatch row,
 * whose routines call back into the launch and clip methods here. The frame counter is shared
 * state: steps read it, clip restarts reset it, and OnProcess compares it with the duration.
 * Primitives belong to the world while primList holds plain pointers, so each side must tell the
 * other by message when it goes.
 */
#include "effect/skill/TovEffect.h"

#include <algorithm>

#include "effect/core/EffectPorts.h"
#include "effect/primitives/EffectPrim.h"
#include "effect/skill/TovDispatch.h"
#include "effect/skill/TovClip.h"
#include "world/actors/ActorRecords.h"
#include "resource/StrEffectRes.h"
#include "shell/ErrorBox.h"
#include "world/view/World.h"

namespace {

// The draw flags of the animation's layers (the ".str" player's).
constexpr int32_t kStrDrawFlags = 5;


// Without an actor mode one logic frame is assumed, so the effect still advances on each call.
int LogicFramesOf(const ObjectContext& context) {
  ActorMode* mode = context.actors ? context.actors->mode : nullptr;
  return mode ? mode->LogicFramesThisFrame() : 1;
}

}  // namespace

// The counter pointer is fixed here, so the destructor lowers the same count that was raised.
CTovEffect::CTovEffect(const ObjectContext& context, const SkillEnv* env)
    : AttachedEffect(context), env_(env), counted_(env ? env->shared : nullptr) {
  if (counted_) ++counted_->effects;
}

// Primitives were given this effect as their owner at launch, so they must be told before its
// memory goes.
CTovEffect::~CTovEffect() {
  ForgetPrims();
  if (counted_) --counted_->effects;
}

void CTovEffect::ForgetPrims() {
  std::list<CEffectPrim*> prims;
  // The list is emptied before the messages go out, so whatever a primitive does in reply cannot
  // disturb this loop.
  prims.swap(primList);
  for (CEffectPrim* prim : prims)
    if (prim) prim->OnMsg(nullptr, EffectMsg::OwnerGone, 0, 0, 0);
  lastPrim = nullptr;
}

void CTovEffect::Init(CRenderObject* owner, int32_t type, const C3dVector& target) {
  Attach(owner, type, C3dVector());
  if (owner) pos = owner->pos;
  // The table duration comes from the settings, else from the actors' effect port. With neither it
  // stays 0, and the effect ends after its first step.
  int32_t frames = 0;
  if (env_ && env_->effects && env_->effects->settings)
    frames = env_->effects->settings->EffectDuration(type);
  else if (context_.actors && context_.actors->effects)
    frames = context_.actors->effects->EffectDuration(type);
  SetDuration(frames);
  targetPos = target;
  EffectContext* fx = env_ ? env_->effects : nullptr;
  const int minimal = fx && fx->settings ? fx->settings->MinEffectOption() : 0;
  const std::string name = StrNameOf(type, minimal, fx ? fx->random : nullptr, &strLoopMax);
  if (!name.empty()) LoadStr(name);
}

bool CTovEffect::OnProcess() {
  CRenderObject* owner = Owner();
  if (!owner) return false;
  const int32_t type = Type();
  const int frames = LogicFramesOf(context_);
  // A pass without a logic frame keeps the effect alive but unstepped, except for always-run types
  // such as 25, which step and also count a frame.
  if (frames == 0 && !FindTovRow(type).alwaysRun) return true;
  // Once the owner has been drawn its flags are cleared, so this frame's steps can set them
  // afresh; OwnerFlag refuses a flag that is still set.
  if (frames > 0 && owner->drawnFlag == 1) {
    owner->renderFlags = 0;
    owner->drawnFlag = 0;
  }
  bool go = true;
  // Two type ranges go through virtual methods that a subclass can replace. The remaining types
  // run their row here, and only on this path does an Invalid row raise the error box.
  if (type >= 300 && type <= 373) {
    go = ProcessType300();
  } else if (type >= 491) {
    go = ProcessType491();
  } else {
    const TovStep step = type >= 0 ? RunTovRow(*this) : TovStep::Invalid;
    if (step == TovStep::Invalid) {
      // An id without a step shows its error box (the run's route shows a
      // text once) and the effect ends; the note book keeps it too.
      if (env_ && env_->notes)
        env_->notes->Once("tov-type:" + std::to_string(type),
                          "effects: invalid effect id " + std::to_string(type) + "; such effects end at once");
      ErrorBoxRoute::Or(env_ ? env_->errorBoxes : nullptr).Show("Invalid Effect Id " + std::to_string(type), nullptr);
      return false;
    }
    go = step == TovStep::Go;
  }
  if (!go) return false;
  // The count rises after the step, so the first step sees frame 0. With duration 20, the calls
  // that step frames 0 to 18 return true and the one for frame 19 returns false.
  frameCount += 1;
  return frameCount < duration;
}

// Only End stops the effect; an Invalid answer counts as going on.
bool CTovEffect::ProcessType300() {
  if (Type() - 300 < 0 || Type() - 300 > 73) return true;
  return RunTovRow(*this) != TovStep::End;
}

// The offset 1882 is type 2373, the last one with a row. Higher types skip the table and just
// count frames to their duration.
bool CTovEffect::ProcessType491() {
  if (Type() - 491 < 0 || Type() - 491 > 1882) return true;
  return RunTovRow(*this) != TovStep::End;
}

void CTovEffect::Render(const C3dMatrix& view) {
  if (!env_ || !env_->effects || !str_ || !strRes_ || !Owner()) return;
  // While the player is in state 3 the clips are not drawn.
  if (env_->effects->owners && env_->effects->owners->IsPlayerInState3()) return;
  EffectSettings* settings = env_->effects->settings;
  // A nonzero forceRender draws the clip even while the player has effects switched off.
  if (settings && !settings->EffectsShown() && forceRender == 0) return;
  RenderStr(view);
}

void CTovEffect::RenderStr(const C3dMatrix& view) { str_->Render(view); }

void CTovEffect::SendEffectMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3) {
  ReceiveMsg(sender, msg, par1, par2, par3);
}

void CTovEffect::ReceiveMsg(CGameObject* sender, EffectMsg msg, int64_t par1, int64_t par2, int64_t par3) {
  switch (msg) {
    case EffectMsg::TargetVectors: {
      // Two vectors, each only when given.
      if (const auto* first = reinterpret_cast<const TovVectorParam*>(static_cast<intptr_t>(par1))) targetPos = *first;
      if (const auto* second = reinterpret_cast<const TovVectorParam*>(static_cast<intptr_t>(par2))) stepVec = *second;
      break;
    }
    case EffectMsg::OwnerGone:
      Detach();
      break;
    case EffectMsg::PrimitiveGone:
      // Zero means that the sender alone is gone: it is unlinked, and lastPrim is cleared if it
      // pointed there. A nonzero value drops the whole list and sends OwnerGone to its members.
      if (par1 == 0) {
        primList.remove(static_cast<CEffectPrim*>(sender));
        if (lastPrim == sender) lastPrim = nullptr;
      } else {
        ForgetPrims();
      }
      break;
    case EffectMsg::Level:
      if (par1 == kEffectPreset) {
        ApplyPreset(par2, par3);
      } else if (par1 == kEffectMarker) {
        // The trail effects keep a mode marker in their position.
        if (par2 == 128) pos = C3dVector(-1.0f, -1.0f, -1.0f);
        if (par2 == 130) pos = C3dVector(-2.0f, -2.0f, -2.0f);
      } else {
        // The cap is applied in 64 bits before narrowing, so a huge value becomes 50 rather than
        // wrapping. 70 gives 50, 12 stays 12, and negative values pass through.
        level = static_cast<int32_t>(std::min<int64_t>(par1, 50));
      }
      break;
    case EffectMsg::Params:
      if (const auto* block = reinterpret_cast<const TovParamBlock*>(static_cast<intptr_t>(par1)))
        for (int i = 0; i < 4; ++i) param[i] = static_cast<float>(block->values[i]);
      break;
    case EffectMsg::Duration:
      SetDuration(static_cast<int32_t>(par1));
      break;
    case EffectMsg::ColourOverride:
      SetColourOverride(static_cast<int>(par1), static_cast<int>(par2), static_cast<int>(par3));
      break;
    case EffectMsg::PrimitiveValue:
      // The element orbs (735 to 738): the value is their orb's phase word.
      if (par1 >= 735 && par1 <= 738 && lastPrim) lastPrim->variant = static_cast<int32_t>(par2);
      break;
    default:
      break;
  }
}

// Most presets only overwrite pos. 243 also takes its duration from the third parameter, and 1058
// leaves pos alone, setting the target point and a duration of 20.
void CTovEffect::ApplyPreset(int64_t preset, int64_t par3) {
  switch (preset) {
    case 128: pos = C3dVector(250.0f, 150.0f, 150.0f); break;
    case 130:
    case 250: pos = C3dVector(200.0f, 200.0f, 0.0f); break;
    case 169: pos = C3dVector(180.0f, 180.0f, 250.0f); break;
    case 243:
      pos = C3dVector(250.0f, 250.0f, 250.0f);
      SetDuration(static_cast<int32_t>(par3));
      break;
    case 792:
    case 925:
    case 824: pos = C3dVector(250.0f, 250.0f, 250.0f); break;
    case 1058:
      if (const auto* point = RecordOf<const TovPresetPoint>(par3)) targetPos = point->point;
      SetDuration(20);
      break;
    default: break;
  }
}

void CTovEffect::SetColourOverride(int red, int green, int blue) {
  colorOverride[0] = red;
  colorOverride[1] = green;
  colorOverride[2] = blue;
}

CEffectPrim* CTovEffect::LaunchPrim(int32_t primId, float x, float y, float z) {
  // Without a world or the skill environment nothing is made; the steps test
  // the result before they fill the primitive.
  CWorld* world = context_.world;
  if (!world || !env_) return nullptr;
  // The cap applies to the count in the shared state, not to this effect's own list. Without
  // shared state there is no cap.
  if (SkillShared* shared = env_->shared; shared && shared->primitives >= SkillShared::kMaxPrimitives) {
    if (env_->notes)
      env_->notes->Once("primitive-cap", "effects: " + std::to_string(SkillShared::kMaxPrimitives) +
                                             " primitives are alive; no more are made until some end");
    return nullptr;
  }
  auto prim = std::make_unique<CEffectPrim>(context_, *env_);
  prim->Init(this, primId, x, y, z);
  // The plain pointer is taken before ownership moves to the world. It stays usable only until the
  // primitive reports itself gone.
  CEffectPrim* raw = prim.get();
  primList.push_back(raw);
  world->AddObject(std::move(prim));
  return raw;
}

// ---------------------------------------------------------------------------
// The ".str" animation

void CTovEffect::LoadStr(const std::string& name) {
  // The name is kept even when no effect context exists to load the clip with.
  strName_ = name;
  EffectContext* fx = env_ ? env_->effects : nullptr;
  if (!fx) return;
  // The player is created once and reused, so a later load replaces the clip in the same object.
  if (!str_) {
    str_ = std::make_unique<CTovClip>(pos, kStrDrawFlags);
    str_->context = fx;
  }
  str_->Load(name);
  strRes_ = str_->strRes;
}

void CTovEffect::RestartStr() {
  frameCount = 0;
  if (str_) str_->Restart();
}

bool CTovEffect::RunStrAnimation(float x, float y, float z) {
  // Records whether the offset differs from the default (0, -80, 0); RunStrUntilDone therefore
  // leaves 0 here.
  strOffsetSet = x != 0.0f || y != kStrOffsetY || z != 0.0f ? 1 : 0;
  if (!str_ || !strRes_) return false;
  CRenderObject* owner = Owner();
  str_->position = owner ? owner->pos : pos;
  // Play can change strLoops, so the old value is kept to detect a restart. When the clip goes
  // from one pass to the next, frameCount returns to 0 and frame-timed steps play again.
  const int32_t passes = strLoops;
  const bool running = str_->Play(x, y, z, strLoops, strLoopMax);
  // A new pass starts the effect's frames again.
  if (running && strLoops != passes) frameCount = 0;
  strAnchor = C3dVector(str_->screenX, str_->screenY, 0.0f);
  return running;
}

bool CTovEffect::RunStrOrFinish() {
  if (RunStrUntilDone()) return true;
  // The large count ends the effect through the duration test in OnProcess even where the row
  // drops this call's false result, provided the duration is at most 10000.
  frameCount = 9999;
  return false;
}

/*
 * Plays STR animation clips that follow an actor or the effect's position. Init takes the clips
 * and loads them, Update places and advances them, and Draw renders them through the current view.
 * Most effects end when their clips have ended, which IsAlive reports; the knives instead pass
 * from one-shot clips to looping ones. Mass control goes further and changes the owner's height,
 * which its Clear has to undo.
 */
#include "effect/classes/bound/BoundClips.h"

#include <algorithm>
#include <cstdio>

#include "effect/str/StrParticle.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// Dancing knives

void CDancingKnifeEffect::Init() {
  // Lets the looping pair start again if the effect is initialised a second time.
  loopStarted = false;
  if (CEZ2STRParticle* c = TakeStr(position, 13)) {
    c->LoadWithLowDetail("dancing_knife\\dancing_knife_bottom\\dancing_knife_skill_bottom_01.str");
    opening.push_back(c);
  }
  if (CEZ2STRParticle* c = TakeStr(position, 5)) {
    c->LoadWithLowDetail("dancing_knife\\dancing_knife\\dancing_knife_skill_01.str");
    opening.push_back(c);
  }
  AddSoundCue(0, "effect\\SHC_DANCING_KNIFE.wav", 0, 0.0f);
}

void CDancingKnifeEffect::Update() {
  const C3dVector at(position.x, position.y - 12.0f, position.z);
  for (auto it = opening.begin(); it != opening.end();) {
    // A finished clip is given back before its entry is erased; erase returns the next entry, so
    // the iterator is not advanced here.
    if (ClipEnded(**it)) {
      GiveBack(*it);
      it = opening.erase(it);
      continue;
    }
    (*it)->position = at;
    (*it)->Update(0.0f, 0.0f, 0.0f);
    ++it;
  }
  // The loop begins once both opening clips are gone, or on the first update if neither could be
  // taken. The flag is set before taking clips, so a failed attempt is not repeated every frame.
  if (opening.empty() && !loopStarted) {
    loopStarted = true;
    if (CEZ2STRParticle* c = TakeStr(position, 13)) {
      c->LoadWithLowDetail("dancing_knife\\dancing_knife_bottom\\dancing_knife_skill_bottom_02.str");
      c->loop = true;
      looping.push_back(c);
    }
    if (CEZ2STRParticle* c = TakeStr(position, 5)) {
      c->LoadWithLowDetail("dancing_knife\\dancing_knife\\dancing_knife_skill_02.str");
      c->loop = true;
      looping.push_back(c);
    }
  }
  // Runs in the same update that creates the loops, so they are already moved to the raised point
  // before their first draw.
  for (CEZ2STRParticle* c : looping) {
    c->position = at;
    c->Update(0.0f, 0.0f, 0.0f);
  }
}

void CDancingKnifeEffect::Draw() {
  RenderClips(View(), opening);
  RenderClips(View(), looping);
}

void CDancingKnifeEffect::Clear() {
  GiveBackAll(opening);
  GiveBackAll(looping);
}

// ---------------------------------------------------------------------------
// Eternal slash

void CEternalSlashAttackEffect::Init() {
  if (CEZ2STRParticle* c = TakeStr(position, 13)) {
    c->LoadWithLowDetail("eternal_slash\\eternal_slash_bottom\\eternal_slash_bottom.str");
    // userVectorA carries the clip's offset from the effect; Update adds it to the position afresh
    // each time, so it does not accumulate.
    c->userVectorA = C3dVector(0.0f, -13.0f, 0.0f);
    clips.push_back(c);
  }
  CEZ2STRParticle* c = TakeStr(position, 5);
  if (!c) return;
  c->LoadWithLowDetail("eternal_slash\\eternal_slash\\eternal_slash.str");
  c->userVectorA = C3dVector(0.0f, -13.0f, 0.0f);
  clips.push_back(c);
}

void CEternalSlashAttackEffect::Update() {
  for (CEZ2STRParticle* c : clips) {
    c->position = position + c->userVectorA;
    c->Update(0.0f, 0.0f, 0.0f);
  }
}

void CEternalSlashAttackEffect::Draw() { RenderClips(View(), clips); }

// The two clips may end at different times, and the effect lasts until the later one is done. With
// no clips it is not alive.
bool CEternalSlashAttackEffect::IsAlive() {
  for (const CEZ2STRParticle* c : clips)
    if (!ClipEnded(*c)) return true;
  return false;
}

void CEternalSlashCountEffect::Init() {
  // extraValue must be set before Init. It picks one of five clips, so 3 loads the name ending in
  // 03; any other value takes no clip.
  if (extraValue < 1 || extraValue > 5) return;
  clip = TakeStr(position, 5);
  if (!clip) return;
  char name[96];
  std::snprintf(name, sizeof name, "eternal_slash\\eternal_slash_count\\eternal_slash_count_%02d.str", extraValue);
  clip->LoadWithLowDetail(name);
  clip->userVectorA = C3dVector(0.0f, -25.0f, 0.0f);
}

void CEternalSlashCountEffect::Update() {
  if (!clip) return;
  clip->position = position + clip->userVectorA;
  clip->Update(0.0f, 0.0f, 0.0f);
}

void CEternalSlashCountEffect::Draw() {
  const C3dMatrix* view = View();
  if (clip && view) clip->Render(*view);
}

bool CEternalSlashCountEffect::IsAlive() { return clip && !ClipEnded(*clip); }

// ---------------------------------------------------------------------------
// The fallen angel's feather

void CFallenAngelEffect::Init() {
  // A repeated Init rewinds the clip it already holds instead of taking another one.
  if (clip) {
    clip->Restart();
  } else {
    clip = TakeStr(position, 5);
    if (clip) clip->Load("RL_fallen_angel\\Penne.str");
  }
  if (clip) CParticle::SetUnitQuad(clip->corners);
  startPoint = position;
}

void CFallenAngelEffect::MoveTo(float x, float y, float z, float zoomPastNearest) {
  // Sets the effect's height from the zoom: a zoom value of 80 adds 5 to the fixed 10. The clip is
  // moved to the same point, which discards any drift so far.
  position = C3dVector(x, y + zoomPastNearest * 0.0625f + 10.0f, z);
  if (clip) clip->position = position;
}

void CFallenAngelEffect::Update() {
  if (!clip) return;
  // The feather drifts horizontally from the current position towards the point where Init ran,
  // 0.09 units per update. An offset of (3, 4) has length 5 and gives a step of (0.054, 0.072).
  // The drift goes into the clip's position alone, so the direction holds until the effect is
  // moved.
  const float dx = startPoint.x - position.x, dz = startPoint.z - position.z;
  const float length = SqrtF(dx * dx + dz * dz);
  // Standing on the start point: no direction to drift in.
  if (length >= 1e-6f) clip->position += C3dVector(dx / length * 0.09f, 0.0f, dz / length * 0.09f);
  clip->Update(0.0f, -80.0f, 0.0f);
  clip->age += 1;
}

void CFallenAngelEffect::Draw() {
  const C3dMatrix* view = View();
  if (clip && view) clip->Render(*view);
}

bool CFallenAngelEffect::IsAlive() { return clip && !ClipEnded(*clip); }

// ---------------------------------------------------------------------------
// Mass control

void CMassControlEffect::Init() {
  clip = TakeStr(position, 5);
  if (!clip) return;
  clip->loop = true;
  clip->Load("WL_TELEKINESIS_INTENSE.str");
  lift = 0.0f;
  CParticle::SetUnitQuad(clip->corners);
}

void CMassControlEffect::Update() {
  if (!clip) return;
  EffectOwner owner;
  if (context_ && context_->owners && context_->scene && FindOwner(ownerId, owner)) {
    // lift goes down by kLiftStep per update and stops at kTopLift, the lowest value it may take.
    lift = std::max(kTopLift, lift - kLiftStep);
    // The ground is read again under the owner on each update, so the lift stays relative to the
    // terrain as the owner moves.
    const float ground = context_->scene->GroundHeight(owner.position.x, owner.position.z);
    context_->owners->SetOwnerHeight(ownerId, ground + lift);
    clip->Update(0.0f, 0.0f, 0.0f);
    clip->position = position;
  }
  clip->age += 1;
}

void CMassControlEffect::Draw() {
  const C3dMatrix* view = View();
  if (clip && view) clip->Render(*view);
}

// Puts the owner back on the ground, since the raised height set by Update would otherwise remain.
// This does not depend on the clip, so it also happens when Init could not take one.
void CMassControlEffect::Clear() {
  EffectOwner owner;
  if (context_ && context_->owners && context_->scene && FindOwner(ownerId, owner)) {
    context_->owners->SetOwnerHeight(ownerId, context_->scene->GroundHeight(owner.position.x, owner.position.z));
    PlayWaveAt("effect\\t_공격력.wav", position, 0.0f);
  }
  GiveBack(clip);
}

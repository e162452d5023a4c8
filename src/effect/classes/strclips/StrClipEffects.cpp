/*
 * Plays .str clips as effects of six kinds, which differ in what starts, repeats and ends a clip.
 * Init takes clips from the kit with TakeStr and loads their files, Update steps them, Draw
 * renders them through the current view, and Clear hands them back. TakeStr can come back empty,
 * so the code tests a pointer before using it and an effect may run with only some of its clips.
 * The clip members are the state these methods share: Update may give clips back and take new
 * ones, and Draw shows whatever is held at that moment.
 */
#include "effect/classes/strclips/StrClipEffects.h"

#include <algorithm>

#include "effect/classes/auras/AuraEffects.h"
#include "effect/str/KeyedStrTable.h"
#include "effect/str/StrParticle.h"
#include "shell/ActorState.h"

using namespace effect_kit;

// ---------------------------------------------------------------------------
// The astral strike

void CAstralStrikeEffect::RainOf(int32_t extra, int& interval, int& radius) {
  // Values above 10 and below 1 (none, -1, and 0, which has no row of its
  // own) rain as 10 does.
  if (extra >= 1 && extra <= 3) interval = 11, radius = 5;
  else if (extra >= 4 && extra <= 6) interval = 9, radius = 7;
  else if (extra >= 7 && extra <= 9) interval = 7, radius = 9;
  else interval = 5, radius = 11;
}

// Both opening clips go into strikeClips, and Update holds the rain back until that list is empty.
void CAstralStrikeEffect::Init() {
  if (CEZ2STRParticle* bottom = TakeStr(position, 13)) {
    bottom->LoadWithLowDetail("astralstrike\\astralstrike_bottom\\astralstrike_bottom.str");
    strikeClips.push_back(bottom);
  }
  AddSoundCue(0, "effect\\AG_ASTRAL_STRIKE1.wav", 0, 0.0f);
  if (CEZ2STRParticle* strike = TakeStr(position, 5)) {
    strike->LoadWithLowDetail("astralstrike\\astralstrike\\astralstrike.str");
    strikeClips.push_back(strike);
  }
}

// Steps the clips that still play and gives back the others, so the list shrinks as clips end.
// erase returns the position of the next element, hence only the branch that keeps a clip advances
// the iterator; advancing after an erase would skip a clip or run past the end.
void CAstralStrikeEffect::Play(std::vector<CEZ2STRParticle*>& clips) {
  for (auto it = clips.begin(); it != clips.end();) {
    if (PlaysOn(**it)) {
      (*it)->Update(0.0f, 0.0f, 0.0f);
      ++it;
    } else {
      GiveBack(*it);
      it = clips.erase(it);
    }
  }
}

void CAstralStrikeEffect::SpawnSubStrike() {
  int interval = 0, radius = 0;
  RainOf(extraValue, interval, radius);
  // For radius 5, n is 250: the remainder runs from 0 to 250, less 125 and times 0.1 that is -12.5
  // to 12.5. The strikes therefore fall in a square centred on position, with sides of five times
  // the radius, in steps of 0.1; the height stays that of position.
  const int n = radius * 50;
  C3dVector at = position;
  at.x += (static_cast<float>(Rand() % (n + 1)) - static_cast<float>(n) * 0.5f) * 0.1f;
  at.z += (static_cast<float>(Rand() % (n + 1)) - static_cast<float>(n) * 0.5f) * 0.1f;
  // One draw picks the variant for both clips, so the bottom and the strike belong together. With
  // v = 2 the bottom is read from
  // astralstrike\astralstrike_sub_2_bottom\astralstrike_sub_2_bottom.str.
  const int v = Rand() % 3 + 1;
  const std::string stem = "astralstrike\\astralstrike_sub_" + std::to_string(v);
  const std::string leaf = "astralstrike_sub_" + std::to_string(v);
  // A small strike whose file is missing would show nothing and never end;
  // the rain goes on for as long as the owner lives, so it is not kept.
  auto keep = [this](CEZ2STRParticle* clip) {
    if (clip->strRes) subClips.push_back(clip);
    else GiveBack(clip);
  };
  if (CEZ2STRParticle* bottom = TakeStr(at, 13)) {
    bottom->LoadWithLowDetail(stem + "_bottom\\" + leaf + "_bottom.str");
    keep(bottom);
  }
  if (CEZ2STRParticle* strike = TakeStr(at, 5)) {
    strike->LoadWithLowDetail(stem + "\\" + leaf + ".str");
    keep(strike);
  }
  // The rain goes on as long as the owner lives: cues already played are
  // dropped, so the list stays short.
  soundCues.erase(std::remove_if(soundCues.begin(), soundCues.end(),
                                 [this](const SoundCue& cue) { return cue.frame < frameCount; }),
                  soundCues.end());
  // Due one frame ahead of the current count, so the cue outlives the purge above, now and on the
  // next frame.
  AddSoundCue(0, "effect\\AG_ASTRAL_STRIKE2.wav", frameCount + 1, 0.0f);
}

void CAstralStrikeEffect::Update() {
  Play(strikeClips);
  // strikeClips is stepped first, so rain can start in the same update in which the last opening
  // clip is given back. Once the owner is gone no strike is added, but those already in subClips
  // are still stepped below.
  if (IsOwnerAlive() && strikeClips.empty()) {
    int interval = 0, radius = 0;
    RainOf(extraValue, interval, radius);
    // RainOf gives 5, 7, 9 or 11, so the divisor is not zero. The beat follows the effect's own
    // frame count and not the end of the opening: at interval 11 the strikes fall on frames that
    // are multiples of 11.
    if (frameCount % interval == 0) SpawnSubStrike();
  }
  Play(subClips);
}

void CAstralStrikeEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* clip : strikeClips) clip->Render(*view);
  for (CEZ2STRParticle* clip : subClips) clip->Render(*view);
}

void CAstralStrikeEffect::Clear() {
  GiveBackAll(strikeClips);
  GiveBackAll(subClips);
}

// ---------------------------------------------------------------------------
// The blast forge

uint32_t CBlastForge::Now() const { return context_ && context_->clock ? context_->clock->NowMs() : 0; }

void CBlastForge::Init() {
  keepSingle = true;
  // Set before the first burst, so the next one is due a full second after Init.
  lastBurstTime = Now();
  loopClip = TakeStr(position, 5);
  loopBottomClip = TakeStr(position, 13);
  // The pair is loaded together or not at all: if one clip could not be had, the other stays
  // without a file.
  if (loopClip && loopBottomClip) {
    loopClip->Load("blast_forge\\blast_forge\\blast_forge_5s.str");
    loopBottomClip->Load("blast_forge\\blast_forge\\blast_forge_5s_bottom.str");
    loopClip->loop = true;
    loopBottomClip->loop = true;
  }
  StartBurst();
}

// Replaces the burst pair. The old clips go back first, so a burst that is still playing is cut
// off and no more than one pair is held.
void CBlastForge::StartBurst() {
  GiveBack(burstClip);
  GiveBack(burstBottomClip);
  burstClip = TakeStr(position, 5);
  burstBottomClip = TakeStr(position, 13);
  if (burstClip && burstBottomClip) {
    burstClip->Load("blast_forge\\blast_forge\\blast_forge.str");
    burstBottomClip->Load("blast_forge\\blast_forge\\blast_forge_bottom.str");
  }
}

void CBlastForge::PlaceClip(CEZ2STRParticle* clip) {
  if (!clip) return;
  const C3dMatrix* view = View();
  // The shift depends on the view, so it is worked out again at each step; without a view the clip
  // sits at the plain position.
  clip->position = view ? ShiftInView(position, 0.0f, -8.0f, *view) : position;
  clip->Update(0.0f, 0.0f, 0.0f);
}

void CBlastForge::Update() {
  PlaceClip(loopClip);
  PlaceClip(loopBottomClip);
  if (burstClip && burstBottomClip) {
    // The upper clip decides for both: when it ends, the bottom clip is given back with it,
    // whatever it has left to play.
    if (PlaysOn(*burstClip)) {
      PlaceClip(burstClip);
      PlaceClip(burstBottomClip);
    } else {
      GiveBack(burstClip);
      GiveBack(burstBottomClip);
    }
  }
  const uint32_t now = Now();
  // Unsigned subtraction stays right when the millisecond count wraps: from 4294967000 to 704 it
  // gives 1000. Without a clock Now() is 0 throughout, so only the burst from Init plays.
  if (now - lastBurstTime >= 1000u) {
    // Counting restarts from now, so a long stall is followed by one burst and not by a row of
    // them.
    lastBurstTime = now;
    StartBurst();
  }
}

void CBlastForge::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  // A burst takes the place of the loop on screen. Update keeps stepping the loop meanwhile, so it
  // reappears further on and not from its start.
  if (!burstClip) {
    if (loopClip) loopClip->Render(*view);
    if (loopBottomClip) loopBottomClip->Render(*view);
  }
  if (burstClip) burstClip->Render(*view);
  if (burstBottomClip) burstBottomClip->Render(*view);
}

void CBlastForge::Clear() {
  GiveBack(loopClip);
  GiveBack(loopBottomClip);
  GiveBack(burstClip);
  GiveBack(burstBottomClip);
}

// ---------------------------------------------------------------------------
// Brisingamen

void CBrisingamenEffect::Init() {
  // The sprite and the clip are taken and tested separately, so either one shows even when the
  // other could not be had.
  spriteParticle = TakeSprite(position, 512);
  if (spriteParticle) {
    Tag(*spriteParticle, 1, 1, 0);
    spriteParticle->SetSpr("이팩트\\brisingamen\\brisingamen.spr");
    spriteParticle->SetAct("이팩트\\brisingamen\\brisingamen.act");
    spriteParticle->flags |= 0x200u;
    spriteParticle->playMode = 0;
    spriteParticle->alpha = 255;
    spriteParticle->frameDelay = 6.0f;
    spriteParticle->drawFlags = 257;
    spriteParticle->depthBias = 0.00035f;
  }
  strClip = TakeStr(position, 5);
  if (strClip) {
    CParticle::SetUnitQuad(strClip->corners);
    strClip->Load("brisingamen\\brisingamen.str");
    strClip->loop = true;
  }
}

void CBrisingamenEffect::Update() {
  EffectOwner owner;
  if (!FindOwner(ownerId, owner)) return;
  if (spriteParticle) {
    // A sitting owner sets the motion directly from its action index and the sprite's age stands
    // still; otherwise the age advances and action 0 is used.
    if (owner.state == actor::kSit) {
      spriteParticle->action = 1;
      // A C++ remainder keeps the sign of the left side: -3 % 8 is -3. Adding 8 and taking the
      // remainder again gives 5, so the motion stays within 0 to 7.
      spriteParticle->motion = ((owner.actionIndex % 8) + 8) % 8;
    } else {
      spriteParticle->age += 1;
      spriteParticle->action = 0;
    }
    spriteParticle->position = position;
  }
  if (strClip) {
    const C3dMatrix* view = View();
    strClip->position = view ? ShiftInView(position, 0.0f, -7.5f, *view) : position;
    strClip->Update(0.0f, 0.0f, 0.0f);
    strClip->age += 1;
  }
}

void CBrisingamenEffect::Draw() {
  EffectOwner owner;
  // The owner is looked up again here because its state decides visibility. A dead owner hides
  // both parts, though Update goes on stepping them for as long as the owner can be found.
  if (!FindOwner(ownerId, owner) || owner.state == actor::kDead) return;
  if (spriteParticle) spriteParticle->Render();
  const C3dMatrix* view = View();
  if (strClip && view) strClip->Render(*view);
}

void CBrisingamenEffect::Clear() {
  GiveBack(spriteParticle);
  GiveBack(strClip);
}

// ---------------------------------------------------------------------------
// The machine

void CAMachineEffect::Init() {
  keepSingle = true;
  static constexpr const char* kClips[3] = {"a_machine\\a_machine\\a_machine_attack_waiting.str",
                                            "a_machine\\a_machine\\a_machine_attack.str",
                                            "a_machine\\a_machine\\a_machine_waiting.str"};
  // The index into kClips is also the map key and the value of machineState: 0 is shown first, 1
  // is the attack and 2 is the waiting loop. A clip that could not be had leaves no entry.
  for (int state = 0; state < 3; ++state) {
    CEZ2STRParticle* clip = TakeStr(position, 5);
    if (!clip) continue;
    clip->LoadWithLowDetail(kClips[state]);
    if (state == 2) clip->loop = true;
    stateClips[state] = clip;
  }
}

// Uses find and not operator[], which would add an empty entry for a missing state. Callers must
// expect null.
CEZ2STRParticle* CAMachineEffect::FindClip(int state) const {
  auto found = stateClips.find(state);
  return found == stateClips.end() ? nullptr : found->second;
}

void CAMachineEffect::Update() {
  CEZ2STRParticle* clip = FindClip(machineState);
  if (!clip) return;
  const C3dMatrix* view = View();
  clip->position = view ? ShiftInView(position, 0.0f, -8.0f, *view) : position;
  // A false result is taken as the end of the clip, and both state 0 and state 1 then pass to the
  // waiting loop, restarted from its beginning. If that clip is missing, nothing is drawn until
  // PlayAttack changes the state.
  if (!clip->Update(0.0f, 0.0f, 0.0f)) {
    if (CEZ2STRParticle* waiting = FindClip(2)) waiting->Restart();
    machineState = 2;
  }
}

// Calling this during an attack starts the attack over. Without an attack clip the state is left
// alone, so the current clip plays on.
void CAMachineEffect::PlayAttack() {
  if (CEZ2STRParticle* attack = FindClip(1)) {
    attack->Restart();
    machineState = 1;
  }
}

void CAMachineEffect::Draw() {
  const C3dMatrix* view = View();
  if (CEZ2STRParticle* clip = FindClip(machineState); clip && view) clip->Render(*view);
}

void CAMachineEffect::Clear() {
  for (auto& [state, clip] : stateClips) GiveBack(clip);
  stateClips.clear();
}

// ---------------------------------------------------------------------------
// The drop beams

void CItemDropEffect::Init() {
  for (int i = 0; i < particleCount; ++i) {
    CEZ2STRParticle* p = TakeStr(position, 5);
    if (!p) break;
    CParticle::SetUnitQuad(p->corners);
    particles.push_back(p);
  }
  // Pink serves its own id and any id not listed below.
  const char* colour = "pink";
  switch (typeId) {
    case effect_ids::kDropBlue: colour = "blue"; break;
    case effect_ids::kDropGreen: colour = "green"; break;
    case effect_ids::kDropRed: colour = "red"; break;
    case effect_ids::kDropYellow: colour = "yellow"; break;
    case effect_ids::kDropPurple: colour = "purple"; break;
    default: break;
  }
  // For the blue id the leaf is dropitem_blue, and the first clip is
  // new_dropitem\dropitem_blue\dropitem_blue\dropitem_blue.str. Only the first two clips get a
  // file, so a larger particleCount adds clips with nothing loaded.
  const std::string leaf = std::string("dropitem_") + colour;
  const std::string folder = "new_dropitem\\" + leaf + "\\";
  if (particles.size() > 0) particles[0]->Load(folder + leaf + "\\" + leaf + ".str");
  if (particles.size() > 1) particles[1]->Load(folder + leaf + "_bottom\\" + leaf + "_bottom.str");
  soundFile = "drop_" + std::string(colour) + ".wav";
}

// Must follow Init, which fills both particles and soundFile. Besides queueing the sound, this is
// where the clips are made to loop.
void CItemDropEffect::PlaySound() {
  for (CEZ2STRParticle* p : particles) {
    p->loop = true;
    p->drawFlags = 13;
  }
  AddSoundCue(0, (soundFolder + soundFile).c_str(), 0, 0.0f);
}

void CItemDropEffect::Update() {
  for (CEZ2STRParticle* p : particles) {
    p->Update(0.0f, 0.0f, 0.0f);
    p->age += 1;
  }
}

void CItemDropEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* p : particles) p->Render(*view);
}

// ownerId holds the id of the ground item here, and the beam lasts until that item is gone. A zero
// id or a missing owner service counts as ended.
bool CItemDropEffect::IsAlive() {
  return ownerId != 0 && context_ && context_->owners && context_->owners->GroundItemExists(ownerId);
}

// ---------------------------------------------------------------------------
// The keyed rows

void CEZ2STREffectEx::Init() {
  const EZ2STREffectInfo* row = context_ && context_->keyedStr ? context_->keyedStr->FindById(typeId) : nullptr;
  // Without a row or a clip strParticle stays null, which IsAlive reports as ended.
  if (!row) return;
  strParticle = TakeStr(position, 5);
  if (!strParticle) return;
  CParticle::SetUnitQuad(strParticle->corners);
  strParticle->LoadWithLowDetail(row->filePath);
  offset = C3dVector(row->posX, row->posY, 0.0f);
  // Looping also changes how the effect ends: IsAlive then follows the owner and no longer the
  // clip.
  if (row->flags & EZ2STREffectInfo::kInfinite) {
    keepSingle = true;
    strParticle->loop = true;
  }
  strParticle->startDelay = row->startDelay;
  // Milliseconds become frames at 16 each, rounded down: a delay of 500 gives 31, and the sound is
  // due on frame 32.
  soundFrame = row->startDelay / 16;
  if (!row->soundPath.empty()) AddSoundCue(0, row->soundPath.c_str(), soundFrame + 1, 0.0f);
  // A negative delay means no quake; zero is a real value and queues one for frame 0.
  if (row->quakeDelay >= 0) AddSoundCue(1, nullptr, row->quakeDelay, 0.0f);
  if (row->flags & EZ2STREffectInfo::kFloor) strParticle->drawFlags = 13;
  loopSound = (row->flags & EZ2STREffectInfo::kSoundLoop) != 0;
}

void CEZ2STREffectEx::Update() {
  if (!strParticle) return;
  // From full alpha a fade takes about twenty updates, after which IsAlive turns false.
  if (fading == 1) strParticle->alphaFactor -= 0.05f;
  const C3dMatrix* view = View();
  strParticle->position = view ? ShiftInView(position, offset.x, -offset.y, *view) : position;
  strParticle->Update(0.0f, 0.0f, 0.0f);
  // Sets the effect's count back when the clip is at frame 1 again, so the cue at soundFrame + 1
  // lies ahead once more and sounds with each round. Other cues later than soundFrame come round
  // again too.
  if (loopSound && strParticle->clipFrame == 1) frameCount = soundFrame;
  strParticle->age += 1;
}

void CEZ2STREffectEx::Draw() {
  if (!strParticle) return;
  EffectOwner owner;
  // Only an owner that is found and hidden suppresses the clip; one that cannot be found does not.
  if (FindOwner(ownerId, owner) && OwnerHiddenForEffects(owner)) return;
  if (const C3dMatrix* view = View()) strParticle->Render(*view);
}

bool CEZ2STREffectEx::IsAlive() {
  if (!strParticle) return false;
  // Tested before the loop flag, so FadeOut ends even an endless row whose owner is still alive.
  if (fading == 1) return strParticle->alphaFactor > 0.0f;
  if (strParticle->loop) return IsOwnerAlive();
  return PlaysOn(*strParticle);
}

// Like the other setters, this acts on the clip taken in Init; a value given before Init is lost.
void CEZ2STREffectEx::SetPlayLimit(int limit) {
  if (strParticle) strParticle->playLimit = limit;
}

// Repeats the conversion from Init so that the clip's delay, soundFrame and the queued cue stay in
// step: 320 ms gives soundFrame 20 and a cue on frame 21.
void CEZ2STREffectEx::SetStartDelay(int milliseconds) {
  if (strParticle) strParticle->startDelay = milliseconds;
  soundFrame = milliseconds / 16;
  SetSoundCueFrame(0, soundFrame + 1);
}

void CEZ2STREffectEx::SetRotation(float degrees) {
  if (strParticle) strParticle->rotation = degrees;
}

void CEZ2STREffectEx::SetScale(float scale) {
  if (strParticle) strParticle->scale = scale;
}

// This is the same factor a fade lowers, so setting it during a fade makes the fade go on from the
// new value.
void CEZ2STREffectEx::SetAlpha(float alpha) {
  if (strParticle) strParticle->alphaFactor = alpha;
}

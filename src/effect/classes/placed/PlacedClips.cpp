/*
 * Takes pooled clips in Init and holds them by raw pointer until Clear or retirement gives them
 * back. The pool may refuse a clip, so a place can stay empty: the two climax pointers are tested
 * for null, while the vectors receive just the clips that were taken. Update advances the clips,
 * and Draw shows nothing while there is no view. Only the cast particles are retired one by one,
 * and their effect lives as long as one is left.
 */
#include "effect/classes/placed/PlacedClips.h"

#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {
void DrawClips(const C3dMatrix* view, std::initializer_list<CEZ2STRParticle*> clips) {
  if (!view) return;
  for (CEZ2STRParticle* clip : clips)
    if (clip) clip->Render(*view);
}
}  // namespace

// ---------------------------------------------------------------------------
// Climax

void CClimaxEffect::Init() {
  keepSingle = true;
  castClip = TakeStr(position, 5);
  if (castClip) {
    castClip->LoadWithLowDetail("climax\\climax\\climax.str");
    castClip->loop = true;
  }
  groundClip = TakeStr(position, 13);
  if (groundClip) {
    // The number is part of the file name, so a level outside 1 to 5 loads no ground clip; the
    // particle is still held until Clear.
    if (extraValue >= 1 && extraValue <= 5)
      groundClip->LoadWithLowDetail("climax\\climax_bottom\\climax_bottom_" + std::to_string(extraValue) + ".str");
    groundClip->loop = true;
  }
  AddSoundCue(0, "effect\\AG_CLIMAX.wav", 0, 0.0f);
}

void CClimaxEffect::Update() {
  EffectOwner owner;
  const bool found = FindOwner(ownerId, owner);
  const C3dMatrix* view = View();
  for (CEZ2STRParticle* clip : {castClip, groundClip}) {
    if (!clip) continue;
    // This is the fallback for a lost owner or an absent view; otherwise both clips follow the
    // owner each frame.
    clip->position = position;
    if (found && view) clip->position = ShiftInView(owner.position, 0.0f, -10.0f, *view);
    clip->Update(0.0f, 0.0f, 0.0f);
    clip->age += 1;
  }
}

void CClimaxEffect::Draw() { DrawClips(View(), {castClip, groundClip}); }

// ---------------------------------------------------------------------------
// The grass grid

void CNyanggrassEffect::Init() {
  // Other values leave gridSize at 0, so the loops are skipped and no clip is taken.
  if (extraValue == 1 || extraValue == 2) gridSize = 5;
  else if (extraValue == 3 || extraValue == 4) gridSize = 7;
  else if (extraValue == 5) gridSize = 9;
  const int n = gridSize;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      CEZ2STRParticle* clip = TakeStr(position, 1);
      if (!clip) continue;
      Tag(*clip, 1, 0, 0);
      clip->loop = true;
      // The integer half centres the odd grid on the position: with 5 a side, j - 2 runs from -2
      // to 2 and the offsets from -10 to 10.
      clip->position = C3dVector(position.x + static_cast<float>((j - n / 2) * 5), position.y,
                                 position.z + static_cast<float>((i - n / 2) * 5));
      CParticle::SetUnitQuad(clip->corners);
      clip->Load("su_nyanggrass\\su_nyanggrass.str");
      particles.push_back(clip);
    }
}

void CNyanggrassEffect::Update() {
  for (CEZ2STRParticle* clip : particles) {
    clip->Update(0.0f, 0.0f, 0.0f);
    clip->age += 1;
  }
}

void CNyanggrassEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* clip : particles) clip->Render(*view);
}

// ---------------------------------------------------------------------------
// Cast particles on the ground

void CCompetentia::Init() {
  EffectRandom* random = RandomSource();
  EffectScene* scene = Scene();
  for (int i = 0; i < 10; ++i) {
    float x = position.x, z = position.z;
    // Without a random source all ten clips share the effect's own x and z.
    if (random) RandomPointInDisc(position.x, position.z, 50, *random, x, z);
    const float y = scene ? scene->GroundHeight(x, z) : position.y;
    CEZ2STRParticle* clip = TakeStr(C3dVector(x, y, z), 5);
    if (!clip) continue;
    clip->Load("competentia\\competentia_cast_particle\\competentia_cast_particle.str");
    clip->loop = true;
    particles.push_back(clip);
  }
  AddSoundCue(0, "effect\\EF_BeginSpell.wav", 0, 0.0f);
}

// Reaches just the clips held now, so it must come after Init to have an effect.
void CCompetentia::SetPlayLimit(int milliseconds) {
  for (CEZ2STRParticle* clip : particles) clip->playLimit = milliseconds;
}

void CCompetentia::Update() {
  for (auto it = particles.begin(); it != particles.end();) {
    CEZ2STRParticle* clip = *it;
    // A clip that never loaded plays nothing: it goes as an ended one.
    if (clip->strRes && PlaysOn(*clip)) {
      clip->Update(0.0f, -80.0f, 0.0f);
      ++it;
    } else {
      GiveBack(clip);
      it = particles.erase(it);
    }
  }
}

void CCompetentia::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* clip : particles) clip->Render(*view);
}

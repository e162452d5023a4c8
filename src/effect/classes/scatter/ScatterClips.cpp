/*
 * Scatters pooled clips around the effect's position and keeps the live ones in lists.
 * PlayOrRetire is the common step: each frame it advances a clip, or frees it and drops it from
 * the list, so an empty list means that nothing is left to play. The gale storm adds clips until
 * its lifetime is over, while the flower road takes its whole set in Init and staggers the starts
 * by delay.
 */
#include "effect/classes/scatter/ScatterClips.h"

#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {

// Plays each clip on, or retires it once it has played (or never loaded).
void PlayOrRetire(std::list<CEZ2STRParticle*>& clips, float offsetY, CEffectMemoryMgr* pools) {
  for (auto it = clips.begin(); it != clips.end();) {
    CEZ2STRParticle* clip = *it;
    if (clip->strRes && PlaysOn(*clip)) {
      clip->Update(0.0f, offsetY, 0.0f);
      ++it;
    } else {
      if (pools) pools->FreeParticle(clip);
      it = clips.erase(it);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The gale storm

int64_t CGaleStorm::AreaOf(int32_t extra) {
  if (extra < 0 || extra >= 10) return 11;
  if (extra <= 4) return 5;  // 0 too: the table's first row
  if (extra <= 7) return 7;
  return 9;
}

C3dVector CGaleStorm::RandomPoint() {
  // The points lie in whole steps with both ends included: area 5 gives a side of 25 and offsets
  // from -12.5 to 12.5.
  const int side = static_cast<int>(5 * areaSize);
  C3dVector at = position;
  at.x += static_cast<float>(Rand() % (side + 1)) - static_cast<float>(side) * 0.5f;
  at.z += static_cast<float>(Rand() % (side + 1)) - static_cast<float>(side) * 0.5f;
  return at;
}

void CGaleStorm::Update() {
  if (frameCount <= lifetime) {
    // The intervals shrink as the area grows: 20 and 6 frames at size 5, 9 and 2 at size 11.
    // AreaOf keeps n between 5 and 11, so neither interval becomes 0, which would make the
    // remainders divide by zero.
    const int n = static_cast<int>(areaSize);
    if (frameCount % (100 / n) == 0)
      if (CEZ2STRParticle* clip = TakeStr(RandomPoint(), 5)) {
        clip->LoadWithLowDetail("galestorm\\galestorm\\galestorm.str");
        clips.push_back(clip);
      }
    if (frameCount % (30 / n) == 0) {
      if (CEZ2STRParticle* clip = TakeStr(RandomPoint(), 5)) {
        clip->LoadWithLowDetail("galestorm\\galestorm_arrow\\galestorm_arrow.str");
        clips.push_back(clip);
      }
      if (Rand() % 7 == 0) AddSoundCue(0, "effect\\WH_GALESTORM.wav", frameCount + 1, 0.0f);
    }
  }
  PlayOrRetire(clips, 0.0f, Pools());
}

void CGaleStorm::Draw() { RenderClips(View(), clips); }

void CGaleStorm::Clear() {
  for (CEZ2STRParticle*& clip : clips) GiveBack(clip);
  clips.clear();
}

bool CGaleStorm::IsAlive() {
  // Past the lifetime the effect waits for its last clips to finish; a lost owner ends it without
  // that wait.
  if (frameCount > lifetime && clips.empty()) return false;
  return IsOwnerAlive();
}

// ---------------------------------------------------------------------------
// The flower road

void CFloralFlareRoad::Init() {
  groundClip = TakeStr(position, 13);
  if (groundClip) groundClip->LoadWithLowDetail("froral_flareroad\\froral_flareroad_bottom\\froral_flareroad_bottom.str");
  for (int k = 0; k < 15; ++k) {
    const int d = 300 * k;
    const int r1 = Rand() % 20, a1 = Rand() % 360, r2 = Rand() % 20, a2 = Rand() % 360;
    // Separate draws for x and z spread the flowers over a square of up to 19 each way, not a
    // disc.
    const C3dVector at(position.x + SinDeg(a1) * static_cast<float>(r1), position.y,
                       position.z + CosDeg(a2) * static_cast<float>(r2));
    if (CEZ2STRParticle* flower = TakeStr(at, 5)) {
      flower->LoadWithLowDetail("froral_flareroad\\froral_flareroad\\froral_flareroad.str");
      flower->startDelay = d;
      flowers.push_back(flower);
    }
    // Dividing by 16 turns the delay into a cue frame: 300 gives 18, and the last flower's 4200
    // gives 262.
    AddSoundCue(0, "effect\\AG_ALL_BLOOM.wav", d / 16, 0.0f);
  }
}

void CFloralFlareRoad::Update() {
  if (groundClip) groundClip->Update(0.0f, -80.0f, 0.0f);
  PlayOrRetire(flowers, -80.0f, Pools());
}

void CFloralFlareRoad::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  if (groundClip) groundClip->Render(*view);
  for (CEZ2STRParticle* flower : flowers) flower->Render(*view);
}

void CFloralFlareRoad::Clear() {
  GiveBack(groundClip);
  for (CEZ2STRParticle*& flower : flowers) GiveBack(flower);
  flowers.clear();
}

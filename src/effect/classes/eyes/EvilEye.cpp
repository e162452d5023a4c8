/*
 * Surrounds the effect's position with eight eye clips and sends a beam clip between each eye and
 * the centre once a second. A clip carries its own phase and offset, so an ended clip can be
 * swapped for the next phase in the same list entry. Update first removes empty entries, then
 * advances the eyes, spawns beams for the eyes still present and aims the beams on screen. PlayEnd
 * switches everything to the closing clips, which Update then plays out.
 */
#include "effect/classes/eyes/EvilEye.h"

#include <algorithm>
#include <cmath>

#include "3dlib/Renderer.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {

constexpr const char* kEyeClips[4] = {nullptr,
                                      "NPC_CANE_OF_EVIL_EYE\\npc_cane_of_evil_eye\\npc_cane_of_evil_eye_start.str",
                                      "NPC_CANE_OF_EVIL_EYE\\npc_cane_of_evil_eye\\npc_cane_of_evil_eye.str",
                                      "NPC_CANE_OF_EVIL_EYE\\npc_cane_of_evil_eye\\npc_cane_of_evil_eye_end.str"};
constexpr const char* kBeamStart =
    "NPC_CANE_OF_EVIL_EYE\\npc_cane_of_evil_eye_light\\npc_cane_of_evil_eye_light_03c_start.str";
constexpr const char* kBeamEnd =
    "NPC_CANE_OF_EVIL_EYE\\npc_cane_of_evil_eye_light\\npc_cane_of_evil_eye_light_03c_end.str";


// Entries become empty when a clip could not be taken or has finished its last phase.
void DropEmpty(std::vector<CEZ2STRParticle*>& clips) {
  clips.erase(std::remove(clips.begin(), clips.end(), nullptr), clips.end());
}

}  // namespace

uint32_t CCaneOfEvilEyeEffect::Now() const { return context_ && context_->clock ? context_->clock->NowMs() : 0; }

CEZ2STRParticle* CCaneOfEvilEyeEffect::TakeEye(int phase, const C3dVector& offset) {
  CEZ2STRParticle* clip = TakeStr(position, 5);
  if (!clip) return nullptr;
  clip->Load(kEyeClips[phase]);
  // Only the middle phase repeats; the start and end clips run out, which lets Update move on.
  clip->loop = phase == kLoop;
  clip->userData[0] = static_cast<uint32_t>(phase);
  clip->userVectorA = offset;
  return clip;
}

CEZ2STRParticle* CCaneOfEvilEyeEffect::TakeBeam(int phase, const C3dVector& lightOffset) {
  CEZ2STRParticle* clip = TakeStr(position, 5);
  if (!clip) return nullptr;
  clip->Load(phase == kEnd ? kBeamEnd : kBeamStart);
  clip->userData[0] = static_cast<uint32_t>(phase);
  // The zero offset places the beam at the effect's centre, while userVectorB remembers the eye's
  // end for aiming.
  clip->userVectorA = C3dVector();
  clip->userVectorB = lightOffset;
  return clip;
}

void CCaneOfEvilEyeEffect::Init() {
  keepSingle = true;
  lastLightTime = Now();
  // A 3 by 3 grid with steps of 20 and the middle left out, 12 above the effect.
  static const C3dVector kOffsets[8] = {C3dVector(-20, -12, -20), C3dVector(0, -12, -20), C3dVector(20, -12, -20),
                                        C3dVector(-20, -12, 0),   C3dVector(20, -12, 0),  C3dVector(-20, -12, 20),
                                        C3dVector(0, -12, 20),    C3dVector(20, -12, 20)};
  for (const C3dVector& offset : kOffsets) eyeClips.push_back(TakeEye(kStart, offset));
  SpawnLights();
}

// Each beam starts 3.5 below its eye, at a height of -8.5 for an eye at -12. Once the eyes are
// gone no more beams appear.
void CCaneOfEvilEyeEffect::SpawnLights() {
  for (CEZ2STRParticle* eye : eyeClips)
    if (eye) lightClips.push_back(TakeBeam(kStart, eye->userVectorA + C3dVector(0.0f, 3.5f, 0.0f)));
}

void CCaneOfEvilEyeEffect::PlaceClip(CEZ2STRParticle* clip) {
  if (!clip) return;
  clip->position = position + clip->userVectorA;
  clip->Update(0.0f, 0.0f, 0.0f);
}

void CCaneOfEvilEyeEffect::Update() {
  DropEmpty(eyeClips);
  DropEmpty(lightClips);
  for (CEZ2STRParticle*& eye : eyeClips) {
    if (!ClipEnded(*eye)) continue;
    const int phase = PhaseOf(*eye);
    // Read before the clip is given back, because the next phase needs the same place.
    const C3dVector offset = eye->userVectorA;
    GiveBack(eye);
    if (phase == kStart) eye = TakeEye(kLoop, offset);
  }
  for (CEZ2STRParticle* eye : eyeClips) PlaceClip(eye);
  const uint32_t now = Now();
  // After a stall the missed sets come one a frame until the clock is caught up.
  if (now >= lastLightTime + 1000u) {
    SpawnLights();
    // Adding 1000 instead of taking the current time keeps the beat: with 1000 stored and the
    // clock at 3500, sets come in this frame and the next, then not before 4000.
    lastLightTime += 1000;
  }
  UpdateLights();
}

void CCaneOfEvilEyeEffect::UpdateLights() {
  for (CEZ2STRParticle*& beam : lightClips) {
    if (!beam || !ClipEnded(*beam)) continue;
    const int phase = PhaseOf(*beam);
    const C3dVector reach = beam->userVectorB;
    GiveBack(beam);
    if (phase != kEnd) beam = TakeBeam(kEnd, reach);
  }
  EffectScene* scene = Scene();
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  const C3dMatrix* view = View();
  for (CEZ2STRParticle* beam : lightClips) {
    if (!beam) continue;
    // Without a renderer or a view the beam keeps its former angle and scale.
    if (renderer && view) {
      float ax = 0, ay = 0, ar = 0, bx = 0, by = 0, br = 0;
      const bool projected = renderer->ProjectPoint(position + beam->userVectorB, *view, &ax, &ay, &ar) &&
                             renderer->ProjectPoint(position, *view, &bx, &by, &br);
      const float dx = bx - ax, dy = by - ay;
      const float length = SqrtF(dx * dx + dy * dy);
      float angle = 0.0f;
      if (projected && length >= 1e-6f && std::isfinite(length)) {
        // The cosine is clamped because rounding could push it past 1, where acos gives no number.
        // Acos covers only 0 to 180 degrees, so the next line mirrors the angle when the centre
        // has the smaller screen y: dx = 0 and dy = -100 give 90, then 270.
        angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, dx / length))) * (180.0f / kPi);
        if (ay > by) angle = 360.0f - angle;
      }
      beam->angle = angle;
      // The clip is stretched to the distance on screen: 100 units give a scale of 0.44.
      beam->scale = std::isfinite(length) ? length * 0.0044f : 0.0f;
    }
    PlaceClip(beam);
  }
}

// Eyes are switched at once whatever phase they are in, but beams already ending are left to
// finish instead of starting over.
void CCaneOfEvilEyeEffect::PlayEnd() {
  for (CEZ2STRParticle*& eye : eyeClips) {
    if (!eye) continue;
    const C3dVector offset = eye->userVectorA;
    GiveBack(eye);
    eye = TakeEye(kEnd, offset);
  }
  for (CEZ2STRParticle*& beam : lightClips) {
    if (!beam || PhaseOf(*beam) == kEnd) continue;
    const C3dVector reach = beam->userVectorB;
    GiveBack(beam);
    beam = TakeBeam(kEnd, reach);
  }
}

void CCaneOfEvilEyeEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  for (CEZ2STRParticle* eye : eyeClips)
    if (eye) eye->Render(*view);
  for (CEZ2STRParticle* beam : lightClips)
    if (beam) beam->Render(*view);
}

void CCaneOfEvilEyeEffect::Clear() {
  GiveBackAll(eyeClips);
  GiveBackAll(lightClips);
}

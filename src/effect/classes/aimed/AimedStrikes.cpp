/*
 * Plays clips aimed along the screen direction between owner and target. Init takes the clips and
 * works out their angles once, so the angles do not follow later movement; Update places and steps
 * the clips, and an effect lives until its clips have ended. The thunder storm takes its ball and
 * its delayed strikes together in Init, so the strikes wait out their delays while the ball flies.
 */
#include "effect/classes/aimed/AimedStrikes.h"

#include <cstdio>

#include "3dlib/Renderer.h"
#include "effect/str/StrParticle.h"

using namespace effect_kit;

namespace {

// A clip is alive until it has ended; one that never loaded has ended.
bool Alive(const CEZ2STRParticle* clip) { return clip && clip->strRes && PlaysOn(*clip); }

// The screen direction between two world points (0 without a camera, or
// when both fall on one screen point).
float ScreenAngleOf(EffectScene* scene, const C3dMatrix* view, const C3dVector& from, const C3dVector& to) {
  CRenderer* renderer = scene ? scene->Renderer() : nullptr;
  return renderer && view ? GetScreenAngle(from, to, *view, *renderer) : 0.0f;
}

void RenderClips(const C3dMatrix* view, std::initializer_list<CEZ2STRParticle*> clips) {
  if (!view) return;
  for (CEZ2STRParticle* clip : clips)
    if (clip) clip->Render(*view);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shots turned toward the target

void CCrimsonArrowEffect::Init() {
  CEZ2STRParticle* p = TakeStr(position, 5);
  if (!p) return;
  const float a = ScreenAngleOf(Scene(), View(), position, targetPosition);
  struct Row {
    int32_t type;
    const char* clip;
    float lift;
    float turn;
    const char* wave;
  };
  static constexpr Row kRows[] = {
      {effect_ids::kCrimsonArrow, "crimsonarrow\\crimsonarrow\\crimsonarrow.str", -13.0f, 0.0f,
       "effect\\AG_CRIMSON_ARROW1.wav"},
      {effect_ids::kRhythmShooting, "rhythmshooting\\rhythmshooting_shot\\rhythmshooting_shot.str", -8.0f, 180.0f,
       "effect\\TR_RHYTHMSHOOTING.wav"},
      {effect_ids::kFrenzyShot, "frenzy_shot\\frenzy_shot\\frenzy_shot.str", -4.0f, 0.0f,
       "effect\\ABC_FRENZY_SHOT.wav"},
      {effect_ids::kUnluckyRush, "unlucky_rush\\unlucky_rush\\unlucky_rush.str", 0.0f, 0.0f, nullptr},
      {effect_ids::kJudgementCross, "judgement_cross\\judgement_cross_shot\\judgement_cross_shot.str", 0.0f, 180.0f,
       nullptr},
  };
  // A type without a row leaves the clip with nothing loaded, which Alive counts as ended.
  for (const Row& row : kRows) {
    if (row.type != typeId) continue;
    p->LoadWithLowDetail(row.clip);
    // The lift is kept in the particle because Update rebuilds the clip's position from it on each
    // step; -13 puts the clip 13 above the effect's position.
    p->userVectorA = C3dVector(0.0f, row.lift, 0.0f);
    p->angle = a + row.turn;
    if (row.wave) AddSoundCue(0, row.wave, 0, 0.0f);
  }
  shot = p;
}

void CCrimsonArrowEffect::Update() {
  if (!shot) return;
  shot->position = position + shot->userVectorA;
  shot->Update(0.0f, 0.0f, 0.0f);
}

void CCrimsonArrowEffect::Draw() { RenderClips(View(), {shot}); }

bool CCrimsonArrowEffect::IsAlive() { return Alive(shot); }

void CCresciveBolt::Init() {
  // Measured from the target to the owner, the reverse of the shots above.
  const float b = ScreenAngleOf(Scene(), View(), targetPosition, position);
  bolt = TakeStr(position, 5);
  if (bolt) {
    bolt->LoadWithLowDetail("crescivebolt\\crescivebolt\\crescivebolt.str");
    bolt->angle = b;
  }
  AddSoundCue(0, "effect\\WH_CRESCIVE_BOLT.wav", 0, 0.0f);
}

void CCresciveBolt::Update() {
  if (!bolt) return;
  bolt->position = position + C3dVector(0.0f, -3.0f, 0.0f);
  bolt->Update(0.0f, 0.0f, 0.0f);
}

void CCresciveBolt::Draw() { RenderClips(View(), {bolt}); }

bool CCresciveBolt::IsAlive() { return Alive(bolt); }

// ---------------------------------------------------------------------------
// The thunder storm

void CJupitelThunderStormEffect::StrikesOf(int32_t n, int& last, int& reach) {
  // Integer division makes both results climb in stages. Level 1 gives last = 6 * 150 = 900 and
  // reach = 25 / 2 = 12; level 10 gives last = (4 + 6) * 150 = 1500 and, with q = 2, reach = 45 /
  // 2 = 22.
  const int q = (n - 1) / 4;
  last = ((n - 1) / 2 + 6) * 150;
  reach = (10 * q + 25) / 2;
}

void CJupitelThunderStormEffect::Init() {
  const C3dVector d = targetPosition - position;
  const float length = d.Length();
  // A target on the launch point: the ball stays where it is.
  ballStep = length >= 1e-6f ? d * (1.0f / static_cast<float>(flightFrames)) : C3dVector();
  const float a = ScreenAngleOf(Scene(), View(), position, targetPosition);
  ball = TakeStr(position, 5);
  if (ball) {
    ball->LoadWithLowDetail(
        "HYPER_NOVICE\\HN_JUPITEL_THUNDER_STORM\\jupitel_thunder_storm_ball\\jupitel_thunder_storm_ball.str");
    ball->angle = a;
  }
  int last = 0, r = 0;
  StrikesOf(extraValue, last, r);
  static constexpr int kSigns[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  int i = 0;
  // One strike per 80 ms: a last of 900 gives 11 strikes, the final one at 880.
  for (int t = 80; t <= last; t += 80, ++i) {
    CEZ2STRParticle* strike = TakeStr(position, 5);
    // A strike that cannot be taken still uses up its delay and its quadrant, as the loop advances
    // t and i regardless. The list therefore holds no null, and Update and Draw do not test for
    // one.
    if (!strike) continue;
    const int u = RandMod(r), v = RandMod(r);
    const int k = i % 4;
    char name[128];
    std::snprintf(name, sizeof name,
                  "HYPER_NOVICE\\HN_JUPITEL_THUNDER_STORM\\jupitel_thunder_storm\\jupitel_thunder_storm_%02d.str",
                  Rand() % 3);
    strike->LoadWithLowDetail(name);
    // The added half keeps strikes off the axes through the target, so a draw of 0 still falls
    // inside the quadrant chosen by the signs.
    strike->position = C3dVector(targetPosition.x + static_cast<float>(kSigns[k][0]) * (static_cast<float>(v) + 0.5f),
                                 targetPosition.y - 15.0f,
                                 targetPosition.z + static_cast<float>(kSigns[k][1]) * (static_cast<float>(u) + 0.5f));
    strike->startDelay = t;
    strikes.push_back(strike);
    // One wave per round of four strikes. The delay is counted in units of 16 ms, plus one: 80
    // gives 6 and 400 gives 26.
    if (k == 0) AddSoundCue(0, "effect\\HYPER_NOVICE\\hu_jupitel_thunder_storm.wav", t / 16 + 1, 0.0f);
  }
}

void CJupitelThunderStormEffect::Update() {
  if (ball) {
    if (Alive(ball)) {
      // Once the flight frames are over the ball is set on the target itself, so rounding in the
      // summed steps does not remain.
      if (frameCount < flightFrames)
        ball->position += ballStep;
      else
        ball->position = targetPosition;
      ball->Update(0.0f, 0.0f, 0.0f);
    } else {
      GiveBack(ball);
    }
  }
  for (CEZ2STRParticle* strike : strikes) strike->Update(0.0f, 0.0f, 0.0f);
}

void CJupitelThunderStormEffect::Draw() {
  const C3dMatrix* view = View();
  if (!view) return;
  if (ball) ball->Render(*view);
  for (CEZ2STRParticle* strike : strikes) strike->Render(*view);
}

void CJupitelThunderStormEffect::Clear() {
  GiveBack(ball);
  GiveBackAll(strikes);
}

bool CJupitelThunderStormEffect::IsAlive() {
  if (Alive(ball)) return true;
  for (const CEZ2STRParticle* strike : strikes)
    if (Alive(strike)) return true;
  return false;
}

/*
 * Keeps a fixed set of particles and reuses them: Update turns a random rate into a number of
 * spawns, wakes that many idle particles and then moves the active ones by a frame of fixed
 * length. The lists of particles, active flags and speeds run in parallel and are indexed
 * together. InitParticle and UpdateParticle are virtual, and the animated variant hooks into both
 * to choose a picture sequence and then step through it.
 */
#include "effect/classes/emitters/EmitterEffects.h"

#include <algorithm>
#include <cmath>

using namespace effect_kit;

namespace {

// alpha + step, truncated and kept within 0..255.
int32_t Ramp(int32_t alpha, float step) {
  const float v = static_cast<float>(alpha) + step;
  return std::clamp(TruncInt(v), 0, 255);
}

}  // namespace

// The three lists grow together, and only for a particle that was really obtained, so an index
// fits all of them. The particles start inactive and wait for Update to spawn them.
void CEmitterEffect::Init() {
  int32_t count = params.particleCount;
  if (count > kMaxParticles) {
    NoteOnce("emitter count", "effects: an emitter of " + std::to_string(count) + " particles is cut to " +
                                  std::to_string(kMaxParticles));
    count = kMaxParticles;
  }
  for (int32_t i = 0; i < count; ++i) {
    CParticle* p = TakeParticle(position, 5);
    if (!p) continue;
    particles.push_back(p);
    active.push_back(0);
    speeds.push_back(params.speedFactor);
    InitParticle(particles.size() - 1);
  }
}

void CEmitterEffect::InitParticle(size_t i) {
  CParticle& p = *particles[i];
  // Without a random source the particle keeps its former values.
  EffectRandom* random = RandomSource();
  if (!random) return;
  p.position = position;
  p.SetTexture(params.texture.c_str());
  p.lifetime = RandomTenths(params.life[0], params.life[1], *random);
  p.size = RandomTenths(params.size[0], params.size[1], *random);
  p.velocity = C3dVector(RandomTenths(params.velocityLow.x, params.velocityHigh.x, *random),
                         RandomTenths(params.velocityLow.y, params.velocityHigh.y, *random),
                         RandomTenths(params.velocityLow.z, params.velocityHigh.z, *random));
  const float ox = RandomTenths(-params.spread.x, params.spread.x, *random);
  // The start point is lifted by 10, since negative y is up.
  const float oy = RandomTenths(-params.spread.y, params.spread.y, *random) - 10.0f;
  const float oz = RandomTenths(-params.spread.z, params.spread.z, *random);
  p.userVectorA = C3dVector(ox, oy, oz);
  p.alpha = 0;
  p.age = 0;
  // A blend value of -1 leaves the particle's own blend mode in place.
  if (params.srcBlend != -1) p.srcBlend = params.srcBlend;
  if (params.destBlend != -1) p.destBlend = params.destBlend;
}

size_t CEmitterEffect::ActiveCount() const {
  return static_cast<size_t>(std::count(active.begin(), active.end(), uint8_t{1}));
}

// Out of range, spawning stops at once, but the effect counts as culled only when the last active
// particle is gone. Continuous particles do not expire, so they hold that off.
bool CEmitterEffect::CullByDistance() {
  if (IsInRange()) {
    culled = false;
    spawnPaused = false;
    return false;
  }
  spawnPaused = true;
  culled = ActiveCount() == 0;
  return true;
}

void CEmitterEffect::Update() {
  if (!spawnPaused) {
    EffectRandom* random = RandomSource();
    const float rate = random ? static_cast<float>(TruncInt(RandomTenths(params.rate[0], params.rate[1], *random))) : 0.0f;
    // The rate is in particles a second and the fraction is carried over. At 100 a second want is
    // about 1.67: the first frame spawns 1 and carries 0.67, the second reaches 1.33, spawns 2 and
    // keeps 0.33.
    const float want = kFrameTime * rate;
    int n = TruncInt(want);
    spawnCarry += want - static_cast<float>(n);
    if (spawnCarry > 1.0f) {
      const int whole = TruncInt(spawnCarry);
      n += whole;
      spawnCarry -= static_cast<float>(whole);
    }
    for (int k = 0; k < n; ++k) {
      auto free = std::find(active.begin(), active.end(), uint8_t{0});
      if (free == active.end()) break;  // nothing inactive: the rest of the wish is dropped
      *free = 1;
      const size_t i = static_cast<size_t>(free - active.begin());
      InitParticle(i);
      // Step leaves the alpha of continuous particles alone, so it has to be set here after
      // InitParticle has zeroed it.
      if (params.continuous) particles[i]->alpha = params.colour[3];
    }
  }
  for (size_t i = 0; i < particles.size(); ++i) UpdateParticle(i);
}

void CEmitterEffect::UpdateParticle(size_t i) {
  CParticle& p = *particles[i];
  p.position = position;
  if (active[i]) {
    // Life is in seconds and age in frames at 60 a second: a life of 3 lasts 180 frames. A life of
    // zero sets no limit.
    if (p.lifetime == 0.0f || p.lifetime * 60.0f > static_cast<float>(p.age) || params.continuous) {
      Step(p);
      const float s = speeds[i];
      // The move uses the velocity from before this frame's acceleration, and the speed factor
      // scales the move without changing the stored velocity.
      p.userVectorA += p.velocity * s * kFrameTime;
      p.position = position + p.userVectorA;
      p.velocity += params.acceleration * kFrameTime;
      if (params.fixedOrientation) {
        // Scale, turns and translation must stay in this order, or the quad would be turned around
        // the world origin or stretched along the wrong axes.
        p.matrix.MakeScale(p.size * params.quadScale[0], p.size * params.quadScale[1], 1.0f);
        p.matrix.AppendRotX(DegToRad(TruncInt(params.orientation.x)));
        p.matrix.AppendRotY(DegToRad(TruncInt(params.orientation.y)));
        p.matrix.AppendRotZ(DegToRad(TruncInt(params.orientation.z)));
        p.matrix.AppendTranslate(p.position);
      } else {
        p.matrix = FacingCamera(p.size * params.quadScale[0], p.size * params.quadScale[1], CameraPitch(), false);
      }
    } else {
      active[i] = 0;
    }
  }
  p.age += 1;
}

void CEmitterEffect::Step(CParticle& p) {
  p.SetRGB(static_cast<int16_t>(params.colour[0]), static_cast<int16_t>(params.colour[1]),
           static_cast<int16_t>(params.colour[2]));
  if (!params.continuous) {
    const float left = p.lifetime * 60.0f - static_cast<float>(p.age);
    // A step is 4.25, but truncation makes it 4 upwards and 5 downwards: a full fade in takes 64
    // frames, a fade out 51, which fits in the last 60 frames of life.
    p.alpha = left < 60.0f ? Ramp(p.alpha, -kFrameTime * 255.0f) : Ramp(p.alpha, kFrameTime * 255.0f);
  }
}

// Idle particles are rendered too; their alpha is 0 from InitParticle or from the finished fade
// out.
void CEmitterEffect::Draw() {
  for (CParticle* p : particles)
    p->Render(params.fixedOrientation ? 1 : 0, 0.0f, 1.0f, 0.0f, 1.0f, 0, params.keepDepth ? 1 : 0);
}

void CEmitterEffect::Clear() {
  GiveBackAll(particles);
  active.clear();
  speeds.clear();
}

bool CEmitterEffect::IsAlive() {
  // A stopFrame of zero or less means no limit.
  if (stopFrame > 0 && frameCount > stopFrame) return false;
  return IsOwnerAlive();
}

void CEmitterEffect::Restart() {
  // With a rate of zero Update would never spawn anything, so a continuous emitter gets all its
  // particles activated at once.
  if (params.continuous && params.rate[0] == 0.0f && params.rate[1] == 0.0f)
    std::fill(active.begin(), active.end(), uint8_t{1});
  for (size_t i = 0; i < particles.size(); ++i) InitParticle(i);
}

// The speeds are copies made in Init, so a new factor must be written to each.
void CEmitterEffect::EmitterSpeedChanged() { std::fill(speeds.begin(), speeds.end(), params.speedFactor); }

// ---------------------------------------------------------------------------
// The animated emitter

CAnimatedEmitterEffect::CAnimatedEmitterEffect() {
  params.velocityLow = C3dVector(-3.0f, -1.0f, -3.0f);
  params.velocityHigh = C3dVector(3.0f, 1.0f, 3.0f);
  params.acceleration = C3dVector();
  params.spread = C3dVector();
  params.rate[0] = 1.0f, params.rate[1] = 3.0f;
  params.size[0] = 10.0f, params.size[1] = 20.0f;
  params.life[0] = 3.0f, params.life[1] = 4.0f;
  params.particleCount = 4;
}

void CAnimatedEmitterEffect::Init() {
  static constexpr const char* kShock[5] = {"EFFECT\\shockwave_a.bmp", "EFFECT\\shockwave_b.bmp",
                                            "EFFECT\\shockwave_c.bmp", "EFFECT\\shockwave_d.bmp",
                                            "EFFECT\\shockwave_e.bmp"};
  // There are only three plasma pictures; the first two repeat to fill the five steps.
  static constexpr const char* kPlasma[5] = {"EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp", "EFFECT\\plazma_c.bmp",
                                             "EFFECT\\plazma_a.bmp", "EFFECT\\plazma_b.bmp"};
  for (int a = 0; a < 2; ++a) {
    textures_[a].clear();
    for (const char* name : a == 0 ? kShock : kPlasma) {
      textures_[a].push_back(context_ && context_->assets ? context_->assets->GetTexture(name) : nullptr);
    }
  }
  // Must come before the base Init, which calls InitParticle for each particle and so fills this
  // list again.
  animations.clear();
  CEmitterEffect::Init();
}

void CAnimatedEmitterEffect::InitParticle(size_t i) {
  if (animations.size() <= i) animations.resize(i + 1, 0);
  // Drawn again at each spawn, so one particle can change animation between lives.
  animations[i] = Rand() % 2;
  CEmitterEffect::InitParticle(i);
}

void CAnimatedEmitterEffect::UpdateParticle(size_t i) {
  CParticle& p = *particles[i];
  const std::vector<CTexture*>& frames = textures_[static_cast<size_t>(i < animations.size() ? animations[i] : 0)];
  // Each picture stays for 8 frames and the cycle takes 40: age 20 gives 20 / 8 = 2, the third
  // picture. This replaces the texture that InitParticle set.
  if (!frames.empty() && p.age >= 0) p.texture = frames[static_cast<size_t>(p.age / 8 % 5) % frames.size()];
  CEmitterEffect::UpdateParticle(i);
}

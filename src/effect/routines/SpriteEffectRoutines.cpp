// The single-sprite routine: one animated act sprite on the owner for a
// kind number that chooses the sprite and its settings (skill flashes, trap
// markers, fireworks, summoned images and magic circles). The sprite is
// launched on the kind's launch frame and lives as long as the effect; a
// lasting effect whose counter comes back to the lasting mark shows it anew.
#include <cmath>
#include <string>

#include "effect/primitives/EffectPrim.h"
#include "effect/routines/RingSteps.h"
#include "effect/routines/RoutineFamilies.h"
#include "effect/skill/TovRoutines.h"
#include "effect/skill/TovSteps.h"

using namespace tov_steps;
using namespace ring_steps;

namespace {

// Each call moves the effect with its owner, but a sprite is made only on the launch frame.
// LaunchSpriteEffect gives the new sprite default settings, FindKind looks its kind number up in
// the kKinds table, Settle lays the entry's own settings over the defaults, and FinishSprite
// starts the action and the sound. The order matters: Settle replaces values that the launcher
// wrote, and the sprite files are loaded before an action is chosen. Nothing is kept between calls
// except the effect's own frame counter, which is set back to 0 when it equals this mark.
constexpr int32_t kLastingMark = 99999998;

// How the sprite's action starts.
enum class Finish : uint8_t {
  Plain,     // no action: copied to its parts
  Action,    // action a[0] with 16 and 1
  Action10,  // action a[0] with 10 and 1
  Firework,  // action 0, then the kind's wave at the listener
  Facing,    // by the facing from the launch point: a[0..3]
  Parity,    // a[0] when rand() is odd, else a[1]
  Random8,   // rand() % 8
};

// Settings a few kinds change beyond the frame delay and looping: the flags
// cleared, the alpha (with a random part), the size (with a random part in
// steps of 0.04) and the colour (red < 0: kept).
struct Look {
  // With alphaRand above 0 the alpha is alpha plus 0 to alphaRand - 1. A 0 here means no random
  // part and no draw.
  int alpha, alphaRand;
  float size;  // < 0: kept
  int sizeRand;
  // Only red is tested for "kept"; green and blue are taken or ignored together with it.
  int red, green, blue;
};

// The kKinds table holds the addresses of these constants, so they must stay at namespace scope
// and be defined before it.
constexpr Look kFireHit{220, 0, -1.0f, 0, -1, 0, 0};
// Alpha comes out between 70 and 140, and size between 0.4 and 0.8 in eleven steps (0.4 + 0.04 *
// 0..10).
constexpr Look kAncientTree{70, 71, 0.4f, 11, 85, 255, 85};
constexpr Look kMavka{255, 0, 0.7f, 0, 155, 255, 155};
constexpr Look kBreeze{205, 0, 2.5f, 0, 155, 155, 155};

// The table entries fill these fields by position, so a field added or moved here means changing
// each row. A 0 in a numeric setting means "leave the launcher's default", which is why an entry
// can't ask for a delay or draw flags of 0.
struct SpriteKind {
  int kind;
  const char* base;  // the sprite and act without ".spr"/".act"
  int offsetY;       // the height shift from the owner (0: kept at 0)
  int drawFlags;     // 0: kept
  int delay;         // 0: kept at 2
  int delayRand;     // a random part added to the delay (0: none)
  bool loop;
  Finish finish;
  // Facing reads all four, Parity the first two, Action and Action10 the first; the other ways of
  // starting ignore them. Entries left out of the braces are 0.
  int actions[4];
  // May be null for no sound, except with Finish::Firework, which hands it on without a test.
  const char* wave;  // played by the routine (at the effect, or at the listener for a firework)
  const Look* look;
};

// Kind numbers have gaps (40 to 49, 62, 66 to 69 and 89, for example), so a row is found by its
// first field and not by its index. Kinds must stay within 0 to 127, because the launcher narrows
// its argument to a signed byte before the search.
constexpr SpriteKind kKinds[] = {
    {0, "이팩트\\캐슬링", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {1, "이팩트\\블러드러스트", 0, 0, 0, 0, false, Finish::Plain, {}, "effect\\h_blood_lust.wav", nullptr},
    {2, "이팩트\\item_thunder", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {3, "이팩트\\item_cloud", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {4, "이팩트\\item_curse", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {5, "이팩트\\item_zzz", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {6, "이팩트\\item_rain", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {7, "이팩트\\m_ef01", 0, 0, 3, 0, false, Finish::Plain, {}, "effect\\ef_firehit.wav", &kFireHit},
    {8, "이팩트\\m_ef02", 0, 0, 4, 0, false, Finish::Facing, {2, 3, 0, 1}, nullptr, nullptr},
    {9, "이팩트\\m_ef03", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {10, "이팩트\\m_ef04", 0, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {11, "이팩트\\m_ef05", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {12, "이팩트\\m_ef06", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {13, "이팩트\\m_ef07", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {14, "이팩트\\합격_", 0, 0, 0, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {15, "이팩트\\그림자베기", 0, 0, 4, 0, false, Finish::Parity, {0, 4}, nullptr, nullptr},
    {16, "이팩트\\다다미", -6, 1, 6, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {17, "이팩트\\안개베기", 0, 0, 4, 0, false, Finish::Parity, {0, 2}, nullptr, nullptr},
    {18, "이팩트\\일섬", -6, 0, 2, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {19, "이팩트\\화염진", -1, 1, 3, 5, true, Finish::Action, {0}, nullptr, nullptr},
    {20, "이팩트\\데스페라도", 0, 0, 4, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {21, "이팩트\\라이트닝스피어", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {22, "이팩트\\블라인드스피어", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {23, "이팩트\\포이즌스피어", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {24, "이팩트\\프리징스피어", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {25, "이팩트\\플레어스피어", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {26, "이팩트\\래피드샤워", 0, 0, 4, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {27, "이팩트\\매지컬불릿", 0, 0, 2, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {28, "이팩트\\스프레드", 0, 0, 4, 0, false, Finish::Facing, {4, 6, 0, 2}, nullptr, nullptr},
    {29, "이팩트\\트래킹", 0, 0, 2, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {30, "이팩트\\트리플액션", 0, 0, 2, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {31, "이팩트\\어스퀘이크", 0, 0, 4, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {32, "이팩트\\폭죽_러브", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\itempokjuk.wav", nullptr},
    {33, "이팩트\\폭죽_화이트데이", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\itempokjuk.wav", nullptr},
    {34, "이팩트\\폭죽_발렌타인", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\itempokjuk.wav", nullptr},
    {35, "이팩트\\폭죽_생일", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\itempokjuk.wav", nullptr},
    {36, "이팩트\\폭죽_크리스마스", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\itempokjuk.wav", nullptr},
    {37, "이팩트\\mobile_ef04", 0, 0, 4, 0, false, Finish::Action, {0}, nullptr, nullptr},
    {38, "이팩트\\mashofa", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\t_에너지방출.wav", nullptr},
    {39, "이팩트\\soule", 0, 0, 4, 0, false, Finish::Firework, {0}, "effect\\매직 크래쉬.wav", nullptr},
    {50, "이팩트\\기본트랩", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {51, "이팩트\\담황색트랩", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {52, "이팩트\\암청색트랩", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {53, "이팩트\\자홍색트랩", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {54, "이팩트\\청록색트랩", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {60, "몬스터\\stapo", -8, 0, 4, 0, false, Finish::Parity, {7, 0}, nullptr, nullptr},
    {61, "몬스터\\Ancient_tree", -1, 5, 8, 3, true, Finish::Random8, {}, nullptr, &kAncientTree},
    {63, "몬스터\\mavka_bullet", -12, 5, 6, 0, true, Finish::Random8, {}, nullptr, &kMavka},
    {64, "몬스터\\breeze", -1, 5, 3, 0, true, Finish::Action, {0}, nullptr, &kBreeze},
    {65, "몬스터\\breeze", -1, 5, 2, 0, true, Finish::Action, {4}, nullptr, &kBreeze},
    {70, "이팩트\\거스트", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {71, "이팩트\\블래스트", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {72, "이팩트\\아쿠아플레이", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {73, "이팩트\\업히벌", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {74, "이팩트\\와일드스톰", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {75, "이팩트\\칠리에어", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {76, "이팩트\\커즈드소일", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {77, "이팩트\\쿨러", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {78, "이팩트\\트로픽", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {79, "이팩트\\파이로테크닉", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {80, "이팩트\\페트롤로지", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {81, "이팩트\\히터", 0, 0, 0, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {82, "이팩트\\silent_brz", 0, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {83, "이팩트\\magma_flow", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {84, "이팩트\\icemine", -1, 1, 10, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {85, "이팩트\\icemine_", -1, 1, 10, 0, false, Finish::Action10, {0}, nullptr, nullptr},
    {86, "이팩트\\RK_DRAGONBREATH_WATER", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {87, "이팩트\\wideweb", 0, 0, 4, 0, false, Finish::Plain, {}, nullptr, nullptr},
    {88, "이팩트\\burnt", 0, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {90, "이팩트\\그라운드드리프트", -1, 1, 0, 0, true, Finish::Action, {0}, nullptr, nullptr},
    {91, "이팩트\\나뭇잎_완성", -4, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {92, "이팩트\\메비우스이펙트", -4, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {93, "이팩트\\Cons_Of_Poison", 0, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {94, "이팩트\\Black_Thunder\\Black_Thunder", -4, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {95, "이팩트\\Black_Thunder\\Black_Thunder_Dark", -4, 0, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {96, "이팩트\\Barmund_Magic_Circle\\Angel_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {97, "이팩트\\Barmund_Magic_Circle\\Animal_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {98, "이팩트\\Barmund_Magic_Circle\\Devil_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {99, "이팩트\\Barmund_Magic_Circle\\Dragon_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {100, "이팩트\\Barmund_Magic_Circle\\Fish_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {101, "이팩트\\Barmund_Magic_Circle\\Human_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {102, "이팩트\\Barmund_Magic_Circle\\Insect_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {103, "이팩트\\Barmund_Magic_Circle\\Nothing_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {104, "이팩트\\Barmund_Magic_Circle\\Plant_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
    {105, "이팩트\\Barmund_Magic_Circle\\Undead_Magic_Circle", 0, 13, 4, 0, true, Finish::Plain, {}, nullptr, nullptr},
};

// Scans the table from the start and returns the first row with this number, so a second row with
// the same number would never be reached. An unknown number gives null, which the launcher
// handles.
const SpriteKind* FindKind(int kind) {
  // The loop must take each row by reference: the address returned has to point into the static
  // table, not at a copy that ends with the loop.
  for (const SpriteKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// Writes only what the row asks for, so it has to run after the launcher's defaults and before
// FinishSprite copies the sprite to its parts.
void Settle(CTovEffect& e, CEffectPrim& p, const SpriteKind& k) {
  if (k.offsetY != 0) p.posAdjust.y = static_cast<float>(k.offsetY);
  // This replaces the whole value, including the 0x200 bit the launcher had added: a row with 13
  // leaves exactly 13, while a row with 0 keeps that bit.
  if (k.drawFlags != 0) p.drawFlags = k.drawFlags;
  if (k.loop) p.loop = 1;
  // Kind 19 has 3 and 5, giving a delay of 3 to 7. The test keeps R from being asked for a number
  // out of an empty range.
  if (k.delay != 0) p.frameDelay = k.delay + (k.delayRand > 0 ? R(e, k.delayRand) : 0);
  if (const Look* look = k.look) {
    // Clears the launcher's 0x200 as well, so sprites with a Look start with no flags at all.
    p.flags = 0;
    p.alpha = static_cast<float>(look->alpha + (look->alphaRand > 0 ? R(e, look->alphaRand) : 0));
    // A negative size skips the whole line, including the random draw, and the sprite keeps the
    // size it was launched with.
    if (look->size >= 0.0f) p.size = look->size + (look->sizeRand > 0 ? 0.04f * static_cast<float>(R(e, look->sizeRand)) : 0.0f);
    if (look->red >= 0) p.red = look->red, p.green = look->green, p.blue = look->blue;
  }
}

// The action is set before the copy, so that the parts receive it. The last argument of SetAction
// is 1 for all sprites started here.
void StartAction(CEffectPrim& p, int action, int delay) {
  p.SetAction(action, delay, 1);
  p.CopyToParts();
}

// Must come after SetSprite and Settle, since each path ends its setup with CopyToParts and later
// changes to the sprite would miss that copy.
void FinishSprite(CTovEffect& e, CEffectPrim& p, const SpriteKind& k) {
  switch (k.finish) {
    case Finish::Plain: p.CopyToParts(); break;
    case Finish::Action: StartAction(p, k.actions[0], 16); break;
    case Finish::Action10: StartAction(p, k.actions[0], 10); break;
    // Uses action 0 directly and ignores the row's actions. It returns early because its wave is
    // already played by FlatSound; falling through to the end would play it a second time at the
    // effect.
    case Finish::Firework:
      p.SetAction(0, 16, 1);
      FlatSound(e, k.wave);
      p.CopyToParts();
      return;
    // The actions array serves as a lookup by direction: kind 8 picks among 2, 3, 0 and 1, kind 28
    // among 4, 6, 0 and 2.
    case Finish::Facing: StartAction(p, ByFacing(FacingFromLaunchPoint(e), k.actions), 16); break;
    // For kind 60 an odd number starts action 7 and an even one action 0.
    case Finish::Parity: StartAction(p, Rand(e) % 2 != 0 ? k.actions[0] : k.actions[1], 16); break;
    case Finish::Random8: StartAction(p, R(e, 8), 16); break;
  }
  // Reached by each way of starting except Firework. Most rows have no wave, hence the test.
  if (k.wave) EffectSoundInPlace(e, k.wave);
}

bool LaunchSpriteEffect(CTovEffect& e, const TovArgs& a) {
  FollowOwner(e);
  // This has to come before the launch-frame test: with the counter at 0 again, the test can
  // succeed in the same call. Kind 30 still waits until the counter reaches 30.
  if (e.frameCount == kLastingMark) e.frameCount = 0;
  // Only the low byte counts, read as signed: 105 stays 105, 256 becomes 0, and 200 becomes -56,
  // which matches no row.
  const int kind = static_cast<int8_t>(a.I(0));
  if (!At(e, kind == 30 ? 30 : 0)) return true;
  CEffectPrim* p = Launch(e, PRIM_SPRITE_PARTICLE);
  // If no sprite could be made, this launch is simply skipped; the routine still reports true.
  if (!p) return true;
  p->life = e.GetDuration();
  // These are the defaults that a 0 in the table refers to. They are written before the lookup, so
  // a sprite of unknown kind has them too.
  p->posAdjust.y = 0.0f;
  p->drawFlags |= 0x200;
  p->flags |= 0x200;
  p->frameDelay = 2;
  p->loop = 0;
  p->alphaSpeed = 0.0f;
  const SpriteKind* k = FindKind(kind);
  // An unknown kind still leaves a launched sprite with the default settings, but no sprite files,
  // action or sound.
  if (!k) {
    p->CopyToParts();
    return true;
  }
  Settle(e, *p, *k);
  const std::string base = k->base;
  // The joined strings are temporaries that live until the end of this statement, so the pointers
  // are valid only during the call.
  p->SetSprite((base + ".spr").c_str(), (base + ".act").c_str());
  FinishSprite(e, *p, *k);
  return true;
}

}  // namespace

// The routine has internal linkage, so other files reach it only through this registration; the
// string is its public name.
void RegisterSpriteEffectRoutines(SkillRoutines& r) { r.Register("LaunchSpriteEffect", LaunchSpriteEffect); }

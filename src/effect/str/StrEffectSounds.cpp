// The per-id sound cues, drawing layer and launch settings of the ".str"
// player, given once right after Init.
#include <cstdio>
#include <vector>

#include "effect/str/StrEffect.h"
#include "effect/str/StrEffectTables.h"
#include "effect/str/StrParticle.h"
#include "state/IdRangeText.h"

namespace {

// Written whole into the particle's drawFlags, so it replaces the earlier flags instead of adding
// a bit to them.
constexpr int kLayerBeforeCharacters = 13;
// More than a layer: the particle's Update recognises 517 as screen anchored and places the clip
// from the middle of the screen instead of from its world position.
constexpr int kLayerScreen = 517;

// The id texts are parsed into sets on the first call and kept for later launches. Each set is
// paired with a pointer to its row in the static cue table, so nothing of the row is copied. The
// order of the table is kept, which matters because PlaySound takes the first row that holds the
// id.
const std::vector<std::pair<state::IdSet, const strfx::SingleCueRow*>>& SingleCues() {
  static const std::vector<std::pair<state::IdSet, const strfx::SingleCueRow*>> rows = [] {
    std::vector<std::pair<state::IdSet, const strfx::SingleCueRow*>> made;
    for (size_t i = 0; i < strfx::kSingleCueRowCount; ++i)
      made.emplace_back(state::IdSet(strfx::kSingleCueRows[i].ids), &strfx::kSingleCueRows[i]);
    return made;
  }();
  return rows;
}

const state::IdSet& Layer13Only() {
  static const state::IdSet ids(strfx::kLayer13OnlyIds);
  return ids;
}

bool In(int32_t id, std::initializer_list<int32_t> ids) {
  for (int32_t x : ids)
    if (x == id) return true;
  return false;
}

}  // namespace

// An id passes through stages and stops at the first that knows it: hat ids, the switch, the two
// begin-spell lists, the single-cue table and last the layer-only set. An id entered in two stages
// therefore gets only the earlier one. Without a particle the layer and turn steps do nothing,
// while the sound cues are still added.
void CEZ2STREffect::PlaySound() {
  const int32_t id = typeId;
  auto layer = [this](int flags) {
    if (particle) particle->drawFlags = flags;
  };
  // The first argument of AddSoundCue tells the kinds apart: 0 carries a wave, 1 is the shake and
  // has no wave name. Frame 0 means the start of the launch.
  auto cue = [this](const char* wave, int frame) { AddSoundCue(0, wave, frame, 0.0f); };
  auto shake = [this](int frame) { AddSoundCue(1, nullptr, frame, 0.0f); };
  auto beginSpell = [&](bool layerFirst, const char* wave) {
    if (layerFirst) layer(kLayerBeforeCharacters);
    cue(wave, 0);
    if (!layerFirst) layer(kLayerBeforeCharacters);
  };
  // GetScreenAngle gives 0 up to 360, and extra is added without wrapping: 270 plus 180 is stored
  // as 450, which turns the clip the same way as 90. Swapping the two points reverses the
  // direction.
  auto turnToTarget = [this](bool fromTarget, double extra) {
    if (!particle) return;
    const double a = fromTarget ? GetScreenAngle(targetPosition, position) : GetScreenAngle(position, targetPosition);
    particle->rotation = static_cast<float>(a + extra);
  };

  // The script index counts from 2412, so id 2413 asks for entry 1. These ids return here whether
  // or not the flag is set, and without settings the draw flags stay as they were.
  if (id >= kHatBase) {
    if (context_ && context_->settings &&
        context_->settings->HatFlag("IsRenderBeforeCharacter", id - kHatBase, false))
      layer(kLayerBeforeCharacters);
    return;
  }

  switch (id) {
    case 1161:
      // Sounds on about one launch in twelve, when the draw divides evenly by 12; with no random
      // source the launch is silent.
      if (context_ && context_->random && context_->random->Next() % 12 == 0)
        AddSoundCue(0, "effect\\wizard_quagmire.wav", 0, -100.0f);
      return;
    case 1162:
      cue("effect\\wizard_meteo.wav", 0);
      cue("effect\\hunter_blastmine.wav", 0);
      cue("effect\\hunter_blastmine.wav", 10);
      for (int frame : {20, 50, 80, 100, 130, 140, 180, 200}) cue("effect\\wizard_meteo.wav", frame);
      for (int frame : {50, 100, 150, 200, 250}) shake(frame);
      return;
    case 1163:
      cue("effect\\wizard_meteor.wav", 0);
      shake(40);
      return;
    case 1364:
    case 1495:
      layer(kLayerBeforeCharacters);
      cue("ice_titan_attack.wav", 5);
      return;
    case 1395:
      layer(kLayerBeforeCharacters);
      cue("effect\\EF_Bash.wav", 0);
      cue("effect\\rog_intimidate.wav", 35);
      return;
    case 1408:
    case 1519:
      layer(kLayerBeforeCharacters);
      cue("effect\\EF_hit2.wav", 10);
      cue("effect\\EF_hit4.wav", 20);
      return;
    case 1424:
      for (int i = 0; i < 3; ++i) cue("effect\\mon_맹룡과강.wav", 5);
      return;
    case 1557:
      cue("effect\\샤프슈팅.wav", 0);
      cue("effect\\흡기.wav", 0);
      return;
    case 1561:
      cue("effect\\프레셔.wav", 3);
      cue("effect\\S바레티르스피어.wav", 22);
      shake(22);
      return;
    case 1592:
      cue("effect\\매직 크래쉬.wav", 0);
      layer(kLayerBeforeCharacters);
      return;
    case 1607:
    case 1608:
    case 2311:
    case 2312:
    case 2314:
    case 2315:
    case 2317:
    case 2318: layer(kLayerScreen); return;
    case 1609:
      layer(kLayerScreen);
      shake(180);
      return;
    case 2313:
    case 2316:
    case 2319:
      layer(kLayerScreen);
      shake(0);
      return;
    case 1662:
      layer(kLayerBeforeCharacters);
      cue("effect\\DK_HACKANDSLASHER.wav", 0);
      return;
    case 1670:
    case 1671:
    case 1672:
    case 1673:
    case 1674:
      // The id gives the number of cues: 1670 adds one at frame 0, 1674 adds five at frames 0, 15,
      // 30, 45 and 60. Each cue draws its own wave number from 1 to 4, and without a random source
      // it is 1 each time.
      for (int i = 0; i < id - 1669; ++i) {
        char wave[64];
        const int n = (context_ && context_->random ? context_->random->Next() : 0) % 4 + 1;
        std::snprintf(wave, sizeof wave, "effect\\DK_STORMSLASH%d.wav", n);
        cue(wave, i * 15);
      }
      return;
    case 1702:
    case 1885:
      layer(kLayerBeforeCharacters);
      cue("effect\\wizard_fire_pillar_b.wav", 15);
      shake(20);
      return;
    case 1706:
      cue("effect\\wizard_earthspike.wav", 20);
      shake(20);
      return;
    case 1712:
      layer(kLayerBeforeCharacters);
      cue("effect\\DK_SERVANT_W_SIGN.wav", 40);
      return;
    case 1740: {
      EffectOwner owner;
      // The wave needs an owner that is found and has both bodyState and option at 0; in any other
      // case the launch adds no cue.
      if (FindOwner(ownerId, owner) && owner.bodyState == 0 && owner.option == 0)
        cue("effect\\AG_DEADLY_PROJECTION.wav", 0);
      return;
    }
    case 1893:
    case 1894:
      if (id == 1893) cue("effect\\AG_STRANTUM_TREMOR1.wav", 0);
      layer(kLayerBeforeCharacters);
      // An extraValue of 1 shrinks the clip and 2 to 5 enlarge it; other values, 0 among them,
      // leave the scale already set.
      if (extraValue == 1) SetScale(0.7f);
      else if (extraValue >= 2 && extraValue <= 5) SetScale(1.25f);
      return;
    case 1940:
      layer(kLayerBeforeCharacters);
      shake(20);
      return;
    case 1953: turnToTarget(false, 0.0); return;
    case 2018: turnToTarget(true, 0.0); return;
    case 2050:
      turnToTarget(true, 0.0);
      cue("effect\\TR_ROSEBLOSSOM_SHOT.wav", 0);
      return;
    case 1992:
      // Two repeats after the first run make three plays in all, since Update takes one off at
      // each restart and ends the clip when none is left.
      if (particle) particle->repeatsLeft = 2;
      cue("effect\\EM_INCREASING_ACTIVITY.wav", 0);
      return;
    case 2027:
      // The script's duration is divided by 60 to give the lifetime, so 300 becomes 5. The
      // particle still sets its lifetime to -1 if the clip plays out sooner.
      if (particle && context_ && context_->settings)
        particle->lifetime = static_cast<float>(context_->settings->EffectDuration(2027)) / 60.0f;
      layer(kLayerBeforeCharacters);
      cue("effect\\EM_DIAMOND_STORM.wav", 0);
      return;
    case 2084:
      layer(kLayerBeforeCharacters);
      cue("effect\\wizard_fire_pillar_b.wav", 15);
      shake(40);
      return;
    case 2250:
      turnToTarget(false, 180.0);
      cue("effect\\BO_WOODEN_ATTACK.wav", 0);
      return;
    case 2252:
      turnToTarget(false, 180.0);
      cue("effect\\BO_THROWROCK.wav", 0);
      return;
    case 2258: cue("effect\\ef_detoxication.wav", 0), shake(0); return;
    case 2260: cue("effect\\EF_IceArrow1.wav", 0), shake(0); return;
    case 2262: cue("effect\\EF_FireArrow1.wav", 0), shake(0); return;
    case 2264: cue("effect\\EF_LightBolt3.wav", 0), shake(0); return;
    case 2266: cue("effect\\wizard_earthspike.wav", 0), shake(0); return;
    case 2001: beginSpell(true, "effect\\ef_beginspell.wav"); return;
    case 2029:
    case 2058: beginSpell(false, "effect\\ef_beginspell.wav"); return;
    case 1964: beginSpell(true, "effect\\IQ_FAITH.wav"); return;
    case 1820: beginSpell(true, "effect\\MT_D_MACHINE.wav"); return;
    case 1825: beginSpell(true, "effect\\CD_ARBITRIUM.wav"); return;
    case 1850: beginSpell(true, "effect\\CD_COMPETENTIA.wav"); return;
    case 1903: beginSpell(true, "effect\\MT_ABR_NET_REPAIR.wav"); return;
    case 1904: beginSpell(true, "effect\\MT_ABR_NET_SUPPORT.wav"); return;
    case 1928: beginSpell(true, "effect\\CD_DILECTIO_HEAL.wav"); return;
    case 2008: beginSpell(true, "effect\\TR_KVASIR_SONATA.wav"); return;
    case 2009: beginSpell(true, "effect\\EM_SUMMON_ELEMENTAL_SERPENS_2.wav"); return;
    case 2031: beginSpell(true, "effect\\EM_VENOM_SWAMP.wav"); return;
    case 2065: beginSpell(true, "effect\\TR_JAWAII_SERENADE.wav"); return;
    case 2086: beginSpell(true, "effect\\IQ_THIRD_FLAME_BOMB.wav"); return;
    case 2094: beginSpell(true, "effect\\IQ_MASSIVE_F_BLASTER.wav"); return;
    case 2110: beginSpell(true, "effect\\ABC_FROM_THE_ABYSS.wav"); return;
    case 2113: beginSpell(true, "effect\\IQ_THIRD_PUNISH.wav"); return;
    default: break;
  }
  // This list and the next give the same wave and layer; they differ only in which of the two is
  // set first.
  if (In(id, {1423, 1426, 1500, 1552, 1735, 1748, 1762, 1774, 1779, 1797, 1802, 1856, 1891, 2022, 2033, 2044, 2138})) {
    beginSpell(false, "effect\\EF_BeginSpell.wav");
    return;
  }
  if (In(id, {1649, 1739, 1743, 1754, 1758, 1770, 1783, 1806, 1961, 1994, 2005, 2011, 2038, 2101, 2106, 2136, 2171,
              2174, 2179, 2237, 2248, 2256})) {
    beginSpell(true, "effect\\EF_BeginSpell.wav");
    return;
  }
  // The return inside the loop keeps ids with a single cue away from the layer-only set below, so
  // their draw flags are not changed here.
  for (const auto& [ids, row] : SingleCues()) {
    if (ids.Contains(id)) {
      cue(row->wave, row->frame);
      return;
    }
  }
  // An id that reaches this point and is not in the set either launches with no cue and with its
  // flags untouched.
  if (Layer13Only().Contains(id)) layer(kLayerBeforeCharacters);
}

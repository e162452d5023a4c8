// The registration of the effect type ids: which effect class serves each id.
// Three sources fill the manager's allocator table once: the fixed ids below,
// the hat-effect run (2413 up, as long as the script table "hatEffectTable")
// and the keyed ".str" ids (10000 plus each record's index of the keyed table).
// A class without a factory would leave its ids without allocator (null).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "effect/classes/AcidThrow.h"
#include "effect/classes/aimed/AimedStrikes.h"
#include "effect/classes/areas/AreaEffects.h"
#include "effect/classes/auras/AuraEffects.h"
#include "effect/classes/bound/BoundClips.h"
#include "effect/classes/counted/CountedEffects.h"
#include "effect/classes/emitters/EmitterEffects.h"
#include "effect/classes/eyes/EvilEye.h"
#include "effect/classes/floors/FloorEffects.h"
#include "effect/classes/flying/FlyingClips.h"
#include "effect/classes/ground/GroundEffects.h"
#include "effect/classes/heal/HealEffects.h"
#include "effect/classes/marks/MarkEffects.h"
#include "effect/classes/orbs/OrbEffects.h"
#include "effect/classes/orbs/StatusSets.h"
#include "effect/classes/placed/PlacedClips.h"
#include "effect/classes/ribbons/RibbonEffects.h"
#include "effect/classes/scatter/ScatterClips.h"
#include "effect/classes/screen/ScreenEffects.h"
#include "effect/classes/single/SingleClips.h"
#include "effect/classes/sky/CloudEffects.h"
#include "effect/classes/sky/NewCloudKill.h"
#include "effect/classes/spriteclips/SpriteClips.h"
#include "effect/classes/sprites/SpriteEffects.h"
#include "effect/classes/storms/StormEffects.h"
#include "effect/classes/strclips/StrClipEffects.h"
#include "effect/classes/thrown/ThrownEffects.h"
#include "effect/classes/traps/TrapEffects.h"
#include "effect/classes/travel/TravelClips.h"
#include "effect/core/EffectAllocators.h"
#include "effect/str/StrEffect.h"
#include "state/IdRangeText.h"

namespace {

// One row ties a class name to the ids it serves. The name is only text here, so the compiler
// doesn't check it against a real class; it has to match a row of kBuiltClasses letter for letter,
// or MakeAllocator finds nothing for it.
struct ClassIds {
  const char* className;
  // Single ids and ranges with a dash, separated by commas, as in "200, 1164-1173". The text stays
  // unparsed until a state::IdSet is built from it, in RegisterEffectTypes or FixedEffectIds.
  const char* ids;
};

// Every class of the table but the ".str" player, with its fixed ids.
constexpr ClassIds kFixedIds[] = {
    {"CSmokeEffect", "44"},
    {"CLevel99Effect", "200, 1164-1173"},
    {"CEnergyOrbEffect", "228, 735-738, 1005"},
    {"CHealEffect", "253, 312, 313, 320, 325, 1113, 1143, 1144"},
    {"CThrowItemEffect", "298, 299, 308, 539, 541, 600, 613-616, 914, 980-983, 989"},
    {"CStormKickEffect", "435, 1223"},
    {"CEmitterEffect", "974"},
    {"CLevel99Orb1Effect", "976"},
    {"CLevel99Orb2Effect", "977"},
    {"CLevel150Effect", "978, 1022, 1174-1183, 1226, 2275"},
    {"CLevel150SubEffect", "979, 1023, 1227, 2276"},
    {"CRotateItemEffect", "984"},
    {"CRotateLineEffect", "986, 1000"},
    {"CSpriteEffect", "990, 1130, 1147, 1151-1160, 1184, 1192, 1211-1213, 1231-1237, 1241, 1242, 1377, 1419, 1617-1619, 2203"},
    {"CSquareRangeEffect", "991"},
    {"CScatterEffect", "1002"},
    {"CCellRangeEffect", "1007"},
    {"CCherryBlossomEffect", "1013"},
    {"CMapChainEffect", "1024"},
    {"CMagicFloorEffect", "1025"},
    {"CEvilsPawEffect", "1039"},
    {"CCommonFloorEffect", "1056"},
    {"CFriggSongEffect", "1059"},
    {"CBindTrapEffect", "1069-1071"},
    {"CAnimatedEmitterEffect", "1073"},
    {"CCloudKillEffect", "1080"},
    {"CRectUpEffect", "1088"},
    {"CSpriteMableEffect", "1096"},
    {"CTunaPartyEffect", "1097"},
    {"CMeteorEffect", "1099, 1106, 1111, 1112"},
    {"CStemSpearEffect", "1100"},
    {"CPowderingEffect", "1104"},
    {"CRootTwistEffect", "1110"},
    {"CWarningPlaneEffect", "1114"},
    {"CNyanggrassEffect", "1125"},
    {"CSvgSpiritEffect", "1128"},
    {"CRichsCoinEffect", "1135"},
    {"CFallenAngelEffect", "1140"},
    {"CCloud", "1146"},
    {"CItemDropEffect", "1186, 1189, 1190, 1869-1871"},
    {"CRandomOptEffect", "1187, 1188, 1191"},
    {"CBrisingamenEffect", "1193"},
    {"CNewCloudKillEffect", "1196"},
    {"CLightSphereEffect", "1197-1199"},
    {"CJupitelThunderHit", "1200"},
    {"CMassControlEffect", "1201"},
    {"CStarEmperorEffect", "1202, 1203"},
    {"CSunStanceEffect", "1214-1217"},
    {"CSoulUnityEffect", "1222"},
    {"CSoulCollectEffect", "1225"},
    {"CTetraBallEffect", "1262-1265"},
    {"CSevereRainStorm", "1276, 1752, 2026, 2165, 2348-2351, 2354"},
    {"CTriangleShotArrow", "1324"},
    {"CCartCannon", "1357"},
    {"CEvilLandEffect", "1555"},
    {"CAxeBoomerang", "1657, 2183"},
    {"CServantWeaponEffect", "1694"},
    {"CStormCannonEffect", "1755"},
    {"CCrimsonArrowEffect", "1756, 2074, 2114, 2154, 2195"},
    {"CViolentQuakeEffect", "1760, 1798"},
    {"CChargingPierceEffect", "1764"},
    {"CAstralStrikeEffect", "1768"},
    {"CClimaxEffect", "1800"},
    {"CFloralFlareRoad", "1804"},
    {"CDancingKnifeEffect", "1829"},
    {"CSavageImpactEffect", "1837"},
    {"CAMachineEffect", "1839"},
    {"CCompetentia", "1851"},
    {"CShadowExceed", "1867"},
    {"CPetitioEffect", "1911"},
    {"CEternalSlashAttackEffect", "1912"},
    {"CEternalSlashCountEffect", "1913"},
    {"CCresciveBolt", "1951"},
    {"CPneumaticusProcellaEffect", "1957"},
    {"CHawkVumerangEffect", "1968"},
    {"CGaleStorm", "1973"},
    {"CCylinderEffect", "2077"},
    {"CRandomHitEffect", "2080, 2082"},
    {"CFromTheAbyssEffect", "2109"},
    {"CAcidifiedThrow", "2206, 2214, 2222, 2230"},
    {"CFullScreenEffect", "2272"},
    {"CCurseOfCubeEffect", "2305, 2306"},
    {"CCaneOfEvilEyeEffect", "2307"},
    {"CBlastForge", "2341"},
    {"CWindEffect", "2343"},
    {"CFuumaShouakuEffect", "2352"},
    {"CTalismanMarkEffect", "2355"},
    {"CJupitelThunderStormEffect", "2366"},
    {"CChangeSizeEffect", "2374"},
    {"CShowEffect", "2375"},
};

// The 1,023 fixed ids of the ".str" player (CEZ2STREffect).
constexpr const char* kStrEffectIds =
    "141, 204-211, 992-999, 1001, 1008-1012, 1034-1036, 1061-1064, 1066-1068, 1074-1079, 1083-1087, "
    "1089-1095, 1098, 1101-1103, 1105, 1107-1109, 1116, 1119, 1121, 1123, 1124, 1126, 1127, 1129, 1133, "
    "1134, 1136-1139, 1141, 1142, 1161-1163, 1194, 1218-1221, 1228-1230, 1238, 1239, 1243-1261, "
    "1266-1275, 1277-1285, 1287-1290, 1293-1323, 1347-1356, 1358-1376, 1378-1397, 1400-1408, 1410-1417, "
    "1421-1447, 1450-1524, 1526-1530, 1532-1544, 1546-1554, 1557-1559, 1561-1564, 1566, 1567, 1570-1574, "
    "1576-1583, 1585-1593, 1595-1599, 1607-1609, 1611-1616, 1620-1654, 1658-1663, 1665-1676, 1679-1693, "
    "1695-1708, 1710-1751, 1753, 1754, 1757-1759, 1761-1763, 1765-1767, 1769-1797, 1799, 1801-1803, "
    "1805-1828, 1830-1836, 1838, 1840, 1842, 1846-1850, 1852-1866, 1868, 1873-1875, 1877-1896, 1898-1901, "
    "1903-1909, 1914-1917, 1919, 1921, 1922, 1924-1931, 1933-1937, 1939-1950, 1952-1955, 1958, 1960-1962, "
    "1964-1967, 1969-1972, 1974-1985, 1987-1997, 1999-2025, 2027-2073, 2075, 2076, 2078, 2079, 2081, "
    "2083-2108, 2110-2113, 2115-2153, 2155-2164, 2166-2182, 2184-2194, 2196-2202, 2204, 2205, 2207-2213, "
    "2215-2221, 2223-2229, 2231-2239, 2241-2248, 2250-2254, 2256-2271, 2273, 2274, 2279, 2280, 2302-2304, "
    "2308, 2311-2337, 2339, 2340, 2342, 2371, 2372 ";

// One below the first hat id, because the hat run counts from 1: entry 1 becomes 2413, entry 2
// becomes 2414. The highest fixed id is 2375, so the run starts clear of the tables above. It
// stays below the keyed ids from 10000 up to 7587 entries (2412 + 7587 = 9999).
constexpr int32_t kHatEffectBase = 2412;

// The factory of every class that is built, by its name in the table.
struct BuiltClass {
  // The key MakeAllocator searches by; it has to be spelled as in the ClassIds rows and in the
  // literals passed by RegisterEffectTypes.
  const char* className;
  // A plain function pointer, so that the table can be constexpr. Each call makes a new allocator
  // and hands its ownership to the caller.
  std::unique_ptr<CAllocator> (*make)();
};

// Gives every effect class a function of the same signature, whatever its type, so that the
// pointers fit in one table. Naming &Make<T> in a row is what instantiates the allocator for T,
// which is why this file includes the headers of the effect classes.
template <class T>
std::unique_ptr<CAllocator> Make() {
  return std::make_unique<effect_detail::CEffectAllocator<T>>();
}

// Adding an effect class with fixed ids takes two rows: its ids in kFixedIds and its factory here.
// The two ".str" players have a factory here but no row in kFixedIds, since their ids come from
// kStrEffectIds, the hat run and the keyed list. The order of the rows doesn't matter as long as
// no name appears twice; with a repeated name the first row would win.
constexpr BuiltClass kBuiltClasses[] = {
    {"CEZ2STREffect", &Make<CEZ2STREffect>},
    {"CEZ2STREffectEx", &Make<CEZ2STREffectEx>},
    {"CAcidifiedThrow", &Make<CAcidifiedThrow>},
    {"CAMachineEffect", &Make<CAMachineEffect>},
    {"CAnimatedEmitterEffect", &Make<CAnimatedEmitterEffect>},
    {"CAstralStrikeEffect", &Make<CAstralStrikeEffect>},
    {"CAxeBoomerang", &Make<CAxeBoomerang>},
    {"CBlastForge", &Make<CBlastForge>},
    {"CBrisingamenEffect", &Make<CBrisingamenEffect>},
    {"CCellRangeEffect", &Make<CCellRangeEffect>},
    {"CCherryBlossomEffect", &Make<CCherryBlossomEffect>},
    {"CCloud", &Make<CCloud>},
    {"CCloudKillEffect", &Make<CCloudKillEffect>},
    {"CCommonFloorEffect", &Make<CCommonFloorEffect>},
    {"CEmitterEffect", &Make<CEmitterEffect>},
    {"CEnergyOrbEffect", &Make<CEnergyOrbEffect>},
    {"CEvilLandEffect", &Make<CEvilLandEffect>},
    {"CEvilsPawEffect", &Make<CEvilsPawEffect>},
    {"CHealEffect", &Make<CHealEffect>},
    {"CItemDropEffect", &Make<CItemDropEffect>},
    {"CLevel150Effect", &Make<CLevel150Effect>},
    {"CLevel150SubEffect", &Make<CLevel150SubEffect>},
    {"CLevel99Effect", &Make<CLevel99Effect>},
    {"CLevel99Orb1Effect", &Make<CLevel99Orb1Effect>},
    {"CLevel99Orb2Effect", &Make<CLevel99Orb2Effect>},
    {"CLightSphereEffect", &Make<CLightSphereEffect>},
    {"CMagicFloorEffect", &Make<CMagicFloorEffect>},
    {"CMapChainEffect", &Make<CMapChainEffect>},
    {"CRotateItemEffect", &Make<CRotateItemEffect>},
    {"CRotateLineEffect", &Make<CRotateLineEffect>},
    {"CScatterEffect", &Make<CScatterEffect>},
    {"CSmokeEffect", &Make<CSmokeEffect>},
    {"CSpriteEffect", &Make<CSpriteEffect>},
    {"CSquareRangeEffect", &Make<CSquareRangeEffect>},
    {"CStormKickEffect", &Make<CStormKickEffect>},
    {"CThrowItemEffect", &Make<CThrowItemEffect>},
    {"CWindEffect", &Make<CWindEffect>},
    {"CSevereRainStorm", &Make<CSevereRainStorm>},
    {"CFullScreenEffect", &Make<CFullScreenEffect>},
    {"CCylinderEffect", &Make<CCylinderEffect>},
    {"CNewCloudKillEffect", &Make<CNewCloudKillEffect>},
    {"CRichsCoinEffect", &Make<CRichsCoinEffect>},
    {"CFromTheAbyssEffect", &Make<CFromTheAbyssEffect>},
    {"CRandomOptEffect", &Make<CRandomOptEffect>},
    {"CJupitelThunderHit", &Make<CJupitelThunderHit>},
    {"CBindTrapEffect", &Make<CBindTrapEffect>},
    {"CFriggSongEffect", &Make<CFriggSongEffect>},
    {"CCartCannon", &Make<CCartCannon>},
    {"CFuumaShouakuEffect", &Make<CFuumaShouakuEffect>},
    {"CChangeSizeEffect", &Make<CChangeSizeEffect>},
    {"CChargingPierceEffect", &Make<CChargingPierceEffect>},
    {"CCurseOfCubeEffect", &Make<CCurseOfCubeEffect>},
    {"CClimaxEffect", &Make<CClimaxEffect>},
    {"CNyanggrassEffect", &Make<CNyanggrassEffect>},
    {"CCompetentia", &Make<CCompetentia>},
    {"CRectUpEffect", &Make<CRectUpEffect>},
    {"CPowderingEffect", &Make<CPowderingEffect>},
    {"CWarningPlaneEffect", &Make<CWarningPlaneEffect>},
    {"CGaleStorm", &Make<CGaleStorm>},
    {"CFloralFlareRoad", &Make<CFloralFlareRoad>},
    {"CRandomHitEffect", &Make<CRandomHitEffect>},
    {"CPetitioEffect", &Make<CPetitioEffect>},
    {"CPneumaticusProcellaEffect", &Make<CPneumaticusProcellaEffect>},
    {"CSavageImpactEffect", &Make<CSavageImpactEffect>},
    {"CCrimsonArrowEffect", &Make<CCrimsonArrowEffect>},
    {"CCresciveBolt", &Make<CCresciveBolt>},
    {"CJupitelThunderStormEffect", &Make<CJupitelThunderStormEffect>},
    {"CHawkVumerangEffect", &Make<CHawkVumerangEffect>},
    {"CDancingKnifeEffect", &Make<CDancingKnifeEffect>},
    {"CEternalSlashAttackEffect", &Make<CEternalSlashAttackEffect>},
    {"CEternalSlashCountEffect", &Make<CEternalSlashCountEffect>},
    {"CFallenAngelEffect", &Make<CFallenAngelEffect>},
    {"CCaneOfEvilEyeEffect", &Make<CCaneOfEvilEyeEffect>},
    {"CStormCannonEffect", &Make<CStormCannonEffect>},
    {"CTriangleShotArrow", &Make<CTriangleShotArrow>},
    {"CViolentQuakeEffect", &Make<CViolentQuakeEffect>},
    {"CMeteorEffect", &Make<CMeteorEffect>},
    {"CStemSpearEffect", &Make<CStemSpearEffect>},
    {"CSvgSpiritEffect", &Make<CSvgSpiritEffect>},
    {"CRootTwistEffect", &Make<CRootTwistEffect>},
    {"CSpriteMableEffect", &Make<CSpriteMableEffect>},
    {"CTunaPartyEffect", &Make<CTunaPartyEffect>},
    {"CMassControlEffect", &Make<CMassControlEffect>},
    {"CShadowExceed", &Make<CShadowExceed>},
    {"CServantWeaponEffect", &Make<CServantWeaponEffect>},
    {"CSoulCollectEffect", &Make<CSoulCollectEffect>},
    {"CSoulUnityEffect", &Make<CSoulUnityEffect>},
    {"CStarEmperorEffect", &Make<CStarEmperorEffect>},
    {"CSunStanceEffect", &Make<CSunStanceEffect>},
    {"CTetraBallEffect", &Make<CTetraBallEffect>},
    {"CTalismanMarkEffect", &Make<CTalismanMarkEffect>},
    {"CShowEffect", &Make<CShowEffect>},
};

// The allocator of a class that is built; null for the others.
std::unique_ptr<CAllocator> MakeAllocator(const std::string& className) {
  // A linear search that compares characters, not pointers, because className is a std::string. It
  // runs again for every id registered, not once per class.
  for (const BuiltClass& built : kBuiltClasses)
    if (className == built.className) return built.make();
  // An unknown name is an ordinary answer, not an error: registerIds skips the id, the hat run
  // gives up, and MissingEffectClasses reports the name.
  return nullptr;
}

}  // namespace

// Registers the fixed rows, then the fixed ".str" ids, then the hat run, then the keyed ids. In
// the first three a refused registration ends the work with false, and what was registered before
// it is not undone here. The keyed ids come last, so on a clash the earlier source keeps the id.
// They arrive as finished type ids; no base is added to them here.
bool CEffectMgr::RegisterEffectTypes(const std::vector<int32_t>& keyedStrIds) {
  // Shared with the lambda below, because the callback has no result through which it could report
  // a failure; the code after each registerIds call reads it.
  bool ok = true;
  auto registerIds = [&](const char* className, const state::IdSet& ids) {
    ids.ForEach([&](int32_t id) {
      // Nothing here ends ForEach early, so after a refusal the remaining ids are still visited
      // but do nothing.
      if (!ok) return;
      // A fresh allocator for each id, since its ownership moves into RegisterAllocator and one
      // object can't serve two ids. The eight ids of CHealEffect therefore get eight allocators.
      std::unique_ptr<CAllocator> allocator = MakeAllocator(className);
      // This leaves ok true, so a class without a factory doesn't stop the ids after it.
      if (!allocator) return;  // no factory: the id stays without allocator
      if (!RegisterAllocator(id, std::move(allocator))) ok = false;
    });
  };
  for (const ClassIds& row : kFixedIds) {
    registerIds(row.className, state::IdSet(row.ids));
    if (!ok) return false;
  }
  // The ".str" player's ids are kept out of kFixedIds, so its class name has to be given here.
  registerIds("CEZ2STREffect", state::IdSet(kStrEffectIds));
  if (!ok) return false;
  // Without settings the count is 0 and the hat run is skipped, while the keyed ids below are
  // still registered.
  const int hatCount = context_.settings ? context_.settings->HatEffectTableSize() : 0;
  for (int i = 1; i <= hatCount; ++i) {
    std::unique_ptr<CAllocator> allocator = MakeAllocator("CEZ2STREffect");
    // Stricter than registerIds: here a missing factory fails the whole registration too. The null
    // test comes first, so a null allocator is never passed on.
    if (!allocator || !RegisterAllocator(kHatEffectBase + i, std::move(allocator))) return false;
  }
  // The keyed run: an id already taken keeps its allocator and the run goes on.
  for (int32_t id : keyedStrIds) {
    // The result of RegisterAllocator is ignored on purpose, as a refused id must not stop the
    // others. These ids use CEZ2STREffectEx, not the player of the fixed and hat ids.
    if (std::unique_ptr<CAllocator> allocator = MakeAllocator("CEZ2STREffectEx"))
      RegisterAllocator(id, std::move(allocator));
  }
  // True means that no fixed or hat id was refused. It doesn't promise an allocator for every id,
  // because ids without a factory and refused keyed ids are passed over silently.
  return true;
}

// Tests each name by making an allocator and dropping it at once; no manager is involved and
// nothing is registered. The names come back in table order, and the list is empty when every name
// asked for has a factory.
std::vector<std::string> MissingEffectClasses() {
  std::vector<std::string> missing;
  for (const ClassIds& row : kFixedIds)
    if (!MakeAllocator(row.className)) missing.push_back(row.className);
  // The keyed player has no row in kFixedIds, so the loop above can't reach it.
  if (!MakeAllocator("CEZ2STREffectEx")) missing.push_back("CEZ2STREffectEx");
  return missing;
}

// Reads the tables only, so hat and keyed ids are not part of the answer: "CEZ2STREffect" gives
// the ids of kStrEffectIds without the hat run, and "CEZ2STREffectEx" gives an empty list, as does
// an unknown name.
std::vector<int32_t> FixedEffectIds(const std::string& className) {
  std::vector<int32_t> ids;
  auto collect = [&](const char* text) { state::IdSet(text).ForEach([&](int32_t id) { ids.push_back(id); }); };
  if (className == "CEZ2STREffect") collect(kStrEffectIds);
  // Goes through all rows without stopping at a match, so a class split over several rows would
  // still give all its ids.
  for (const ClassIds& row : kFixedIds)
    if (className == row.className) collect(row.ids);
  // Makes the result ascending however the tables are ordered. Duplicates would stay in.
  std::sort(ids.begin(), ids.end());
  return ids;
}

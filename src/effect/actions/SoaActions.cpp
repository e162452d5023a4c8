// The SOA family: fifteen skills, one ground unit and six statuses.
#include "effect/actions/ActionSteps.h"

using namespace actions;

namespace {

// A row is handed to RowSkillAction by reference as a template argument, so it needs static
// storage, which namespace scope gives it. Designated initialisers must follow the member order of
// SkillRow, so a new field goes in at its declared place, not simply at the end.
constexpr SkillRow kProtection{.playerTarget = true, .castCircles = {830, -1}, .usedKeys = {"talisman_of_protection"}};
constexpr SkillRow kWarrior{.playerTarget = true, .castCircles = {830, -1}, .usedKeys = {"talisman_of_warrior"}};
constexpr SkillRow kMagician{.playerTarget = true, .castCircles = {830, -1},
                             .usedKeys = {"talisman_of_magician", "talisman_of_magician_bottom"}};
constexpr SkillRow kSoulGathering{.castCircles = {454, -1}, .usedKeys = {"soul_gathering"}};
// Names a cast circle but no effect keys. The totem's keys sit in kTotemUnit, which is registered
// separately as unit 292.
constexpr SkillRow kTotem{.scope = 7, .castCircles = {911, -1}};
constexpr SkillRow kFiveElements{.playerTarget = true, .castCircles = {830, -1},
                                 .usedKeys = {"talisman_of_the_five_elements"}};
// Holds just the cast circle. The used and damage steps need the amount and give different keys to
// user and target, so the derived class below supplies them in code.
constexpr SkillRow kSoulStealing{.castCircles = {441, -1}};
constexpr SkillRow kExorcism{.castCircles = {2367, -1}, .usedKeys = {"exorcism_of_malicuous_soul"}};
constexpr SkillRow kBlueDragon{.castCircles = {845, -1}, .usedKeys = {"talisman_of_blue_dragon"}};
constexpr SkillRow kWhiteTiger{.castCircles = {843, -1}, .usedKeys = {"talisman_of_white_tiger"}};
// The bottom key stands before the upper one, the reverse of kMagician. Keep the order when
// editing, as the row hands its keys over in this sequence.
constexpr SkillRow kRedPhoenix{.castCircles = {840, -1},
                               .usedKeys = {"talisman_of_red_phoenix_bottom", "talisman_of_red_phoenix"}};
// The keys sit in groundKeys, not usedKeys, which ties them to a use on a ground position instead
// of a use on an actor.
constexpr SkillRow kBlackTortoise{
    .scope = 9,
    .castCircles = {2368, -1},
    .groundKeys = {"talisman_of_black_tortoise_bottom", "talisman_of_black_tortoise"}};
constexpr SkillRow kFourBearingGod{.castCircles = {2369, -1}, .usedKeys = {"talisman_of_four_bearing_god"}};
constexpr SkillRow kCircleOfDirections{.castCircles = {1565, -1}, .usedKeys = {"circle_directions_elements"}};
// Sets usedOn explicitly to the user, while the other rows of the SOA skills leave it at the
// SkillRow default.
constexpr SkillRow kHeavenAndEarth{.playerTarget = true, .castCircles = {1556, -1},
                                   .usedKeys = {"soul_of_heaven_and_earth"}, .usedOn = On::User};

// Two layers, bottom and upper, each with start, loop and end keys. Removal stops the two loops
// and places the two end keys, so a renamed loop key must change in both appearKeys and
// removeStops or the running loop would no longer be matched.
constexpr UnitRow kTotemUnit{
    .appearKeys = {"totem_of_tutelary_bottom_start", "totem_of_tutelary_bottom_loop", "totem_of_tutelary_start",
                   "totem_of_tutelary_loop"},
    .removeStops = {"totem_of_tutelary_bottom_loop", "totem_of_tutelary_loop"},
    .removePlaces = {"totem_of_tutelary_bottom_end", "totem_of_tutelary_end"}};

// The fifth status has no number on the marks effect. It runs a looping key instead, and the same
// key must stand in all three lists so that the end stops what the start or the restore began.
constexpr EfstRow kFifthGod{.startKeys = {"circle_directions_elements_loop"},
                            .endStops = {"circle_directions_elements_loop"},
                            .restoreKeys = {"circle_directions_elements_loop"}};
constexpr EfstRow kHeavenAndEarthBuff{.startKeys = {"soul_of_heaven_and_earth_buff"},
                                      .endStops = {"soul_of_heaven_and_earth_buff"},
                                      .restoreKeys = {"soul_of_heaven_and_earth_buff"}};

// One effect id serves all four GodMarks statuses, which is how a later status finds and replaces
// the marks of an earlier one on the same actor.
constexpr int32_t kTalismanMarks = 2355;

// The n-th god: the marks shown so far go, a fresh marks effect shows n.
template <int kGod>
class GodMarks : public CEfstAction {
 public:
  // Replaces the marks instead of adding to them. Going from GodMarks<2> to GodMarks<3>, the
  // effect showing 2 is stopped and a new one is launched with 3 as its last argument.
  void OnStart(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (!actor) return;
    // The stop has to come before the launch: both use the same actor and effect id, so in the
    // reverse order the stop would be aimed at the new marks too.
    env.Stop(actor->id, kTalismanMarks);
    env.Launch(actor->id, kTalismanMarks, actor->pos, 0, kGod);
  }
  // Lets the marks play their ending instead of cutting them off with Stop as OnStart does.
  void OnEnd(SkillActionEnv& env, int, int, const ActionActor* actor) override {
    if (!actor) return;
    // The lookup goes by actor and effect id and does not compare kGod. When no marks are found,
    // nothing is played.
    if (ManagedEffect* marks = env.Find(actor->id, kTalismanMarks)) env.PlayEnd(marks);
  }
  // Restoring is the same as starting, so a repeated restore still leaves a single marks effect.
  // The null check in OnStart covers this path as well.
  void OnRestore(SkillActionEnv& env, int statusId, int value, const ActionActor* actor) override {
    OnStart(env, statusId, value, actor);
  }
};

}  // namespace

using CSkillAction_SOA_TALISMAN_OF_PROTECTION = RowSkillAction<kProtection>;
using CSkillAction_SOA_TALISMAN_OF_WARRIOR = RowSkillAction<kWarrior>;
using CSkillAction_SOA_TALISMAN_OF_MAGICIAN = RowSkillAction<kMagician>;
using CSkillAction_SOA_SOUL_GATHERING = RowSkillAction<kSoulGathering>;
using CSkillAction_SOA_TOTEM_OF_TUTELARY = RowSkillAction<kTotem>;
using CSkillAction_SOA_TALISMAN_OF_FIVE_ELEMENTS = RowSkillAction<kFiveElements>;

// Adds two steps to the row's behaviour: the use shows an effect and the amount on the target, and
// the damage step links user and target with a key on each. The cast start still comes from the
// row.
class CSkillAction_SOA_TALISMAN_OF_SOUL_STEALING : public RowSkillAction<kSoulStealing> {
 public:
  // The user is left unnamed because both the script effect and the number go to the target.
  // Without a target there is nobody to show them on, so the method returns.
  void OnSkillUsed(SkillActionEnv& env, int amount, const ActionActor*, const ActionActor* target) override {
    if (!target) return;
    env.ScriptEffect(*target, 253);
    // The stolen amount as a blue number of kind 114.
    env.MessageActor(*target, ActorMsg::ShowNumber, static_cast<int64_t>(amount), 0xFF0000FFll, 114);
  }
  // The damage step gives the two actors different keys: the user gets the skill's own, the target
  // the upper key of kMagician. Renaming that key means changing it in both places.
  void OnSkillDamage(SkillActionEnv& env, const ActionActor* user, const ActionActor* target,
                     const ActionActor*) override {
    Attach(env, "talisman_of_soul_stealing", user);
    Attach(env, "talisman_of_magician", target);
  }
};

using CSkillAction_SOA_EXORCISM_OF_MALICIOUS_SOUL = RowSkillAction<kExorcism>;
using CSkillAction_SOA_TALISMAN_OF_BLUE_DRAGON = RowSkillAction<kBlueDragon>;
using CSkillAction_SOA_TALISMAN_OF_WHITE_TIGER = RowSkillAction<kWhiteTiger>;
using CSkillAction_SOA_TALISMAN_OF_RED_PHOENIX = RowSkillAction<kRedPhoenix>;
using CSkillAction_SOA_TALISMAN_OF_BLACK_TORTOISE = RowSkillAction<kBlackTortoise>;
using CSkillAction_SOA_TALISMAN_OF_FOUR_BEARING_GOD = RowSkillAction<kFourBearingGod>;
using CSkillAction_SOA_CIRCLE_OF_DIRECTIONS_AND_ELEMENTALS = RowSkillAction<kCircleOfDirections>;
using CSkillAction_SOA_SOUL_OF_HEAVEN_AND_EARTH = RowSkillAction<kHeavenAndEarth>;

using CSkillObjectAction_SOA_TOTEM_OF_TUTELARY = RowObjectAction<kTotemUnit>;

using CEfstAction_T_FIRST_GOD = GodMarks<1>;
using CEfstAction_T_SECOND_GOD = GodMarks<2>;
using CEfstAction_T_THIRD_GOD = GodMarks<3>;
using CEfstAction_T_FOURTH_GOD = GodMarks<4>;
using CEfstAction_T_FIVETH_GOD = RowEfstAction<kFifthGod>;
using CEfstAction_HEAVEN_AND_EARTH = RowEfstAction<kHeavenAndEarthBuff>;

// Ties each numeric id to its action class. The string repeats the alias name by hand, so renaming
// an alias means changing the template argument and the string together.
void RegisterSoaActions(CSkillActionMgr& mgr) {
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_PROTECTION>(5418, "CSkillAction_SOA_TALISMAN_OF_PROTECTION");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_WARRIOR>(5419, "CSkillAction_SOA_TALISMAN_OF_WARRIOR");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_MAGICIAN>(5420, "CSkillAction_SOA_TALISMAN_OF_MAGICIAN");
  mgr.RegisterSkill<CSkillAction_SOA_SOUL_GATHERING>(5421, "CSkillAction_SOA_SOUL_GATHERING");
  mgr.RegisterSkill<CSkillAction_SOA_TOTEM_OF_TUTELARY>(5422, "CSkillAction_SOA_TOTEM_OF_TUTELARY");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_FIVE_ELEMENTS>(5423, "CSkillAction_SOA_TALISMAN_OF_FIVE_ELEMENTS");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_SOUL_STEALING>(5424, "CSkillAction_SOA_TALISMAN_OF_SOUL_STEALING");
  mgr.RegisterSkill<CSkillAction_SOA_EXORCISM_OF_MALICIOUS_SOUL>(5425, "CSkillAction_SOA_EXORCISM_OF_MALICIOUS_SOUL");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_BLUE_DRAGON>(5426, "CSkillAction_SOA_TALISMAN_OF_BLUE_DRAGON");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_WHITE_TIGER>(5427, "CSkillAction_SOA_TALISMAN_OF_WHITE_TIGER");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_RED_PHOENIX>(5428, "CSkillAction_SOA_TALISMAN_OF_RED_PHOENIX");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_BLACK_TORTOISE>(5429, "CSkillAction_SOA_TALISMAN_OF_BLACK_TORTOISE");
  mgr.RegisterSkill<CSkillAction_SOA_TALISMAN_OF_FOUR_BEARING_GOD>(5430, "CSkillAction_SOA_TALISMAN_OF_FOUR_BEARING_GOD");
  mgr.RegisterSkill<CSkillAction_SOA_CIRCLE_OF_DIRECTIONS_AND_ELEMENTALS>(5431, "CSkillAction_SOA_CIRCLE_OF_DIRECTIONS_AND_ELEMENTALS");
  mgr.RegisterSkill<CSkillAction_SOA_SOUL_OF_HEAVEN_AND_EARTH>(5432, "CSkillAction_SOA_SOUL_OF_HEAVEN_AND_EARTH");
  // Units are registered through their own call with their own number: the totem skill is 5422,
  // its unit 292.
  mgr.RegisterObject<CSkillObjectAction_SOA_TOTEM_OF_TUTELARY>(292, "CSkillObjectAction_SOA_TOTEM_OF_TUTELARY");
  // Ids 1360 to 1363 map to GodMarks<1> to GodMarks<4>, while 1364 leaves that scheme and uses the
  // kFifthGod row.
  mgr.RegisterEfst<CEfstAction_T_FIRST_GOD>(1360, "CEfstAction_T_FIRST_GOD");
  mgr.RegisterEfst<CEfstAction_T_SECOND_GOD>(1361, "CEfstAction_T_SECOND_GOD");
  mgr.RegisterEfst<CEfstAction_T_THIRD_GOD>(1362, "CEfstAction_T_THIRD_GOD");
  mgr.RegisterEfst<CEfstAction_T_FOURTH_GOD>(1363, "CEfstAction_T_FOURTH_GOD");
  mgr.RegisterEfst<CEfstAction_T_FIVETH_GOD>(1364, "CEfstAction_T_FIVETH_GOD");
  mgr.RegisterEfst<CEfstAction_HEAVEN_AND_EARTH>(1365, "CEfstAction_HEAVEN_AND_EARTH");
}

// The built-in skill-use table as data: each entry lists the skill ids it
// serves and its steps in a small notation that UseRun carries out in order.
//
//   C n, T n, P n   effect n carried by the caster, the target, the player
//     >T, >C        the effect just launched is aimed (message 14) at the
//                   target's or the caster's position
//     >#T           ... at (0, the target's id, 0)
//     +L, +L1, +L3  ... gets message 44 with the skill level, 1 or 3
//     shake?        a shake only when that carried effect was made
//   Mc n, Mt n, M0 n  effect-manager effect owned by caster, target, nobody
//     (t=T)         with the target's id as its target
//     (x=L)         with the skill level as its extra value
//     (at C), (at T)  placed at the caster's or the target's position
//     (dN)          start delay caster motion factor x 100 + N
//   B n             effect n between caster and target
//   wave "name"     a wave at the listener; wave@TC, wave@TP place it at the
//                   target as seen from the caster or from the player
//   shake           the view shakes
//   a/b             a, or b when the map's effect-variant flag is 1
//   @               an entry with logic of its own (OwnLogic)
#include "state/skills/SkillUseEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace state {
namespace {

// Ids not given in the initialiser are 0, which the searches over the table skip as filler.
struct UseEntry {
  int32_t ids[3];
  const char* steps;
};

// The search runs from the top and takes the first entry that holds the id. Ids in one entry share
// its steps, and an entry marked "@" is run under its first id, so 2233 runs as 728. As an example
// of the notation, skill 17 with "C 24>T" launches effect 24 on the caster and then aims it at the
// target's position.
constexpr UseEntry kEntries[] = {
    {{21}, "T 30"},
    {{28}, "T 320"},
    {{149}, "T 310"},
    {{250}, "T 246"},
    {{253, 338}, "T 245"},
    {{344}, "T 271"},
    {{345}, "T 272"},
    {{346}, "T 270"},
    {{365}, "T 380"},
    {{367}, "T 365"},
    {{381}, "T 387"},
    {{397}, "T 339"},
    {{400}, "T 401"},
    {{480}, "T 520"},
    {{485}, "T 518"},
    {{501}, "T 548"},
    {{502}, "T 648"},
    {{503}, "T 649"},
    {{507}, "T 644"},
    {{512}, "T 647"},
    {{515}, "T 643"},
    {{518}, "T 628"},
    {{528}, "T 632"},
    {{530}, "T 630"},
    {{534}, "T 618"},
    {{544}, "T 633"},
    {{672}, "T 676"},
    {{673}, "T 677"},
    {{714}, "T 1029"},
    {{2225}, "T 49"},
    {{2226}, "T 52"},
    {{2227}, "T 51"},
    {{2228}, "T 147"},
    {{2271}, "T 786"},
    {{2322}, "T 91"},
    {{8024}, "T 960"},
    {{8028}, "T 965"},
    {{8030}, "T 967"},
    {{8036, 8037, 8038}, "T 966"},
    {{8241}, "T 1031"},
    {{8407}, "T 389"},
    {{8431}, "T 941"},
    {{8442}, "T 944"},
    {{153}, "C 170"},
    {{254}, "C 226"},
    {{339}, "C 450"},
    {{368}, "C 366"},
    {{398}, "C 399"},
    {{399}, "C 400"},
    {{653, 750}, "C 666"},
    {{659}, "C 668"},
    {{661, 712}, "C 409"},
    {{665, 756}, "C 669"},
    {{669}, "C 22"},
    {{675}, "C 214"},
    {{676}, "C 675"},
    {{716}, "C 1032"},
    {{2237}, "C 750"},
    {{2272}, "C 781"},
    {{2310}, "C 906"},
    {{15}, "C 27>T"},
    {{17}, "C 24>T"},
    {{58}, "C 150>T"},
    {{77}, "C 82>T"},
    {{84}, "C 93>T"},
    {{86}, "C 117>T"},
    {{137}, "C 123>T"},
    {{160}, "C 80>T"},
    {{212}, "C 275>T"},
    {{251}, "C 249>T"},
    {{263}, "C 329>T"},
    {{337}, "C 494>T"},
    {{341}, "C 93>T"},
    {{379}, "C 361>T"},
    {{382}, "C 388>T"},
    {{394}, "C 393>T"},
    {{514}, "C 623>T"},
    {{519}, "C 584>T"},
    {{520}, "C 645>T"},
    {{542}, "C 624>T"},
    {{2218}, "C 804>T"},
    {{2312}, "C 907>T"},
    {{8025}, "C 1082>T"},
    {{57}, "T 70>T"},
    {{90}, "T 79>T"},
    {{537}, "T 619>T"},
    {{2030}, "T 770>T"},
    {{152}, "B 308"},
    {{230}, "B 298"},
    {{523}, "B 613"},
    {{524}, "B 614"},
    {{525}, "B 615"},
    {{526}, "B 616"},
    {{1004}, "B 600"},
    {{654}, "wave \"effect\\EF_FireWall.wav\""},
    {{666, 759}, "wave \"_stonecurse.wav\""},
    {{668, 760}, "wave \"effect\\widesleep.wav\""},
    {{731, 2008, 5004}, "wave \"dragon_breath.wav\""},
    {{2243}, "wave \"wug_strike.wav\""},
    {{2244}, "wave \"wug_bite.wav\""},
    {{2246}, "wave \"were_wolf_attack.wav\""},
    {{2323}, "wave \"effect\\LG_EARTHDRIVE.wav\""},
    {{14}, "T 26+L"},
    {{19}, "T 31+L"},
    {{20}, "T 29+L"},
    {{56}, "C 148+L>C"},
    {{59}, "C 80>T, C 151>C"},
    {{62}, "C 149>C"},
    {{136}, "C 121>T, C 143>C"},
    {{219}, "P 227>C"},
    {{266}, "C 264>T, C 267>T"},
    {{267}, "C 265>T+L"},
    {{271}, "shake, wave \"effect\\mon_아수라 패황권.wav\", T 266"},
    {{415}, "T 413, T 431"},
    {{417}, "T 466, T 429"},
    {{419, 2580}, "T 415, T 430>C"},
    {{421, 2023}, "C 457, C 439>T, T 458"},
    {{467}, "C 547>T, T 550"},
    {{468}, "C 555>T, T 429"},
    {{469}, "T 425, C 553>#T, T 431, T 554"},
    {{540}, "C 621>#T+L"},
    {{667, 762}, "wave \"amon_ra_die01.wav\", C 670"},
    {{674}, "P 227>T"},
    {{715}, "T 1030>C, T 1030>C, wave \"effect\\LG_CANNONSPEAR.wav\""},
    {{742, 2448}, "wave \"effect\\S포이즌버스터.wav\", T 923"},
    {{2002}, "wave \"effect\\기공포.wav\", C 832>T, C 1678>T"},
    {{2004}, "C 723>T, C 835>T"},
    {{2012}, "shake, T 589, wave \"_enemy_hit_wind2.wav\""},
    {{2022}, "Mt 1566, C 1568>T"},
    {{2031}, "C 768, T 589, wave \"effect\\EF_PoisonAttack.wav\""},
    {{2034}, "C 768, wave \"effect\\mon_맹룡과강.wav\", C 773"},
    {{2055, 2056}, "C 265>T+L3"},
    {{2214, 2215}, "Mt 1638"},
    {{2256}, "wave \"effect\\맹호경파산.wav\", C 806>T"},
    {{2257}, "shake, wave \"effect\\맹호경파산.wav\""},
    {{2270}, "C 780, C 794"},
    {{2278}, "Mc 1657(t=T), Mt 1660"},
    {{2309}, "shake, C 905, wave \"effect\\LG_TRAMPLE.wav\""},
    {{2314}, "C 58, C 377, wave \"effect\\LG_RAGEBURST.wav\""},
    {{2324}, "C 886, T 886, T 899, T 894, T 906, wave \"effect\\LG_HESPERUSLIT.wav\""},
    {{2326}, "C 885, C 886, wave \"effect\\SR_DRAGONCOMBO.wav\""},
    {{2330}, "Mc 1323/1532, T 889, wave \"effect\\SR_TIGERCANNON.wav\""},
    {{2332}, "Mc 1310/1461, Mc 1311/1462, C 886/1545, wave \"effect\\SR_RAMPAGEBLASTER.wav\""},
    {{2336}, "C 457, C 886, C 893>T, T 458, wave \"effect\\SR_KNUCKLEARROW.wav\""},
    {{2340}, "C 886, wave \"effect\\흡기.wav\""},
    {{2343}, "Mt 1574, C 1575>T, wave \"effect\\SR_GATEOFHELL.wav\""},
    {{2344}, "C 885, C 886, wave \"effect\\mon_탄지신통.wav\""},
    {{2413}, "C 1584>T, wave \"effect\\metalic.wav\""},
    {{2414}, "T 1569, T 1594, wave \"effect\\REVERBERATION.wav\""},
    {{2426}, "C 863>T, shake?, T 466, wave \"effect\\LG_EARTHDRIVE.wav\""},
    {{2429}, "T 869>T, T 425, wave \"effect\\metalic.wav\""},
    {{2593}, "T 1224, T 429"},
    {{2604}, "T 425, C 1206>#T, T 431, T 417"},
    {{5026}, "M0 1101, Mc 1100(t=T)"},
    {{5046}, "Mc 1128(t=T), Mt 1129(t=T)"},
    {{5265}, "Mc 2183(t=T), wave@TP \"effect\\IG_SHIELD_SHOOTING.wav\""},
    {{8012}, "T 567, T 425"},
    {{8401}, "T 252, T 336"},
    {{8404}, "C 441, T 441"},
    {{8410}, "C 214, T 214"},
    {{8413}, "wave \"effect\\EF_FireWall.wav\", C 936, T 956"},
    {{8414}, "wave \"effect\\ef_firehit.wav\", C 936, T 958"},
    {{8415}, "wave \"effect\\EF_FireArrow1.wav\", C 936, shake, T 955"},
    {{8416}, "wave \"effect\\EF_FrostDiver2.wav\", C 886, T 949"},
    {{8417}, "wave \"effect\\EF_FrostDiver.wav\", C 886, T 954"},
    {{8418}, "wave \"effect\\EF_IceArrow1.wav\", C 886, C 894, T 952"},
    {{8419}, "wave \"effect\\EF_ThunderStorm.wav\", C 937, T 947"},
    {{8420}, "wave \"effect\\EF_LightBolt1.wav\", C 937, T 948"},
    {{8421}, "wave \"effect\\EF_LightBolt3.wav\", C 937, shake, T 951"},
    {{8422}, "wave \"_stonecurse.wav\", C 938, T 957"},
    {{8423}, "wave \"evil_cloud_hermit_attack.wav\", C 938, T 953"},
    {{8424}, "wave \"effect\\wizard_earthspike.wav\", C 938, shake, T 950"},
    {{8425}, "T 31+L1"},
    {{8426}, "wave \"effect\\화염진.wav\", C 24>T, T 17"},
    {{8428}, "T 901, T 17, wave \"effect\\폭염룡.wav\""},
    {{8430}, "T 26+L1"},
    {{8433}, "T 942, C 439>T"},
    {{8434}, "wave \"effect\\기공포.wav\", C 943>T"},
    {{8437}, "wave \"effect\\맹호경파산.wav\", C 935>T"},
    // Entries with logic of their own, and the ones that only place things.
    {{47}, "@"},
    {{490}, "@"},
    {{728, 2233}, "@"},
    {{732, 2284}, "Mc 1396, Mc 1397, Mt 1394(d150), Mt 1395(d150)"},
    {{2037}, "@"},
    {{2038}, "@"},
    {{2040}, "wave \"effect\\AB_adoramus.wav\", Mt 1258/1428(at T)(t=T)(x=L), Mt 1259/1429(at T)(t=T)(x=L)"},
    {{2211}, "wave@TC \"crimson_r.wav\", Mt 1274/1441(at T)(t=T)(x=L), Mt 1275/1442(at T)(t=T)(x=L)"},
    {{2212}, "@"},
    {{2236}, "@"},
    {{2258}, "@"},
    {{2279}, "@"},
    {{2280}, "@"},
    {{2288}, "Mt 1296/1459(d100), Mt 1297/1460(d100), M0 1324(at C)(t=T)(d100)"},
    {{2307}, "@"},
    {{2308}, "@"},
    {{2320}, "@"},
    {{2327}, "@"},
    {{5298}, "@"},
    {{8009}, "@"},
    {{8435}, "@"},
};

// The test against 0 keeps skill id 0 from matching the unused id places of an entry.
const UseEntry* FindEntry(int32_t skillId) {
  for (const UseEntry& entry : kEntries)
    for (int32_t id : entry.ids)
      if (id == skillId && id != 0) return &entry;
  return nullptr;
}

// Drops the height so that only the offset on the ground counts: a target at (10, 5, 20) heard
// from (4, 0, 12) gives (6, 0, 8).
C3dVector Relative(const C3dVector& to, const C3dVector& from) { return C3dVector(to.x - from.x, 0, to.z - from.z); }

// The point at distance from centre in the direction (degrees) on the ground
// plane.
C3dVector Around(const C3dVector& centre, float distance, float degrees) {
  // The cosine and sine calls take radians. Direction 0 points along +x and 90 along +z, so
  // distance 15 at 45 degrees moves the point by about 10.6 on both axes, at the centre's height.
  const float radians = static_cast<float>(degrees * M_PI / 180.0);
  return C3dVector(centre.x + distance * std::cos(radians), centre.y, centre.z + distance * std::sin(radians));
}

// One presentation: the actors, the effects just launched and whether the
// last launch made something.
class UseRun {
 public:
  UseRun(SkillUseEffectPort& port, CGameActor& caster, CGameActor& target, int32_t level)
      : port_(port), caster_(caster), target_(target), level_(level) {}

  // Tells about the latest launch only, since each one overwrites the flag. Waves and shakes leave
  // it alone.
  bool Launched() const { return launched_; }

  // Carries out the steps of the notation; false (nothing more run) at a
  // step it does not know.
  bool RunSteps(std::string_view steps) {
    // Each pass cuts one step off the front together with the commas and blanks behind it. Steps
    // before an unknown one have already been carried out when false comes back.
    while (!steps.empty()) {
      size_t end = 0;
      if (steps.substr(0, 4) == "wave") {
        // A name may hold commas: the step ends after its closing quote.
        const size_t open = steps.find('"');
        // Searching from open + 1 skips the opening quote. A missing quote on either side gives
        // npos and stops the run before Wave sees the step.
        end = open == std::string_view::npos ? std::string_view::npos : steps.find('"', open + 1);
        if (end == std::string_view::npos) return false;
        if (!Wave(steps.substr(0, end + 1))) return false;
        // Moves from the closing quote to the character after it, so that the quote is removed
        // with the step.
        ++end;
      } else {
        // For the last step find gives npos, which the minimum turns into the remaining length.
        end = std::min(steps.find(','), steps.size());
        if (!Step(steps.substr(0, end))) return false;
      }
      steps.remove_prefix(end);
      while (!steps.empty() && (steps.front() == ',' || steps.front() == ' ')) steps.remove_prefix(1);
    }
    return true;
  }

  // The entries with logic of their own.
  void OwnLogic(int32_t skill);

 private:
  // The flag is asked anew on each call, and any value other than 1 selects the first id.
  int32_t Pick(int32_t first, int32_t second) const { return port_.EffectVariantFlag() == 1 ? second : first; }
  uint32_t CasterId() const { return port_.ActorId(caster_); }
  uint32_t TargetId() const { return port_.ActorId(target_); }
  C3dVector CasterPos() const { return port_.ActorPosition(caster_); }
  C3dVector TargetPos() const { return port_.ActorPosition(target_); }
  int32_t Delay(int32_t plus) const {
    // A motion factor of 1.5 with plus 150 gives 300; a fraction is cut off.
    return static_cast<int32_t>(port_.ActorMotionFactor(caster_) * 100.0f + static_cast<float>(plus));
  }

  void Actor(CGameActor* actor, int32_t id) {
    // A failed launch or a missing actor also clears the pointer, so that later aims and values
    // are skipped instead of reaching the effect launched before.
    actorEffect_ = actor ? port_.LaunchActorEffect(*actor, id) : nullptr;
    launched_ = actorEffect_ != nullptr;
  }
  // Keeps its result apart from the carried effect, so a manager launch leaves the target of Aim,
  // Value and "shake?" as it was. Without options the effect sits at the origin with target 0 and
  // extra value -1.
  void Manager(uint32_t owner, int32_t type, const C3dVector& at = C3dVector(), uint32_t target = 0,
               int32_t extra = -1) {
    managerEffect_ = port_.LaunchManagerEffect(owner, type, at, target, extra);
    launched_ = managerEffect_ != nullptr;
  }
  // Acts on the latest manager effect only, so it has to follow that launch before another one is
  // made.
  void ManagerDelay(int32_t delay) {
    if (managerEffect_) port_.SetEffectDelay(*managerEffect_, delay);
  }
  void Aim(const C3dVector& at) {
    if (actorEffect_) port_.AimEffectAt(*actorEffect_, at);
  }
  void Value(int32_t value) {
    if (actorEffect_) port_.SendEffectValue(*actorEffect_, EffectMsg::Level, value);
  }

  bool Wave(std::string_view step);
  bool Step(std::string_view step);
  // The id or pair of ids at the front of text (moved past them); -1 for none.
  int32_t ReadIds(std::string_view& text) const;

  // The caster's direction on screen (its facing plus the camera's angle,
  // 360 taken off once) in eight or four sectors.
  float Direction() const {
    // One subtraction is enough for sums below 720: a facing of 300 with a camera angle of 100
    // gives 40.
    float d = port_.ActorFacing(caster_) + port_.CameraAngle();
    if (d >= 360.0f) d -= 360.0f;
    return d;
  }
  // Nine types serve eight sectors because the sector around 0 is split by the wrap: below 23
  // takes the first and from 337 the last, so callers pass the same type in both places. A
  // direction of 50 passes 23, stays below 67 and takes types[1].
  int32_t EightSectors(const int32_t (&types)[9]) const {
    const float d = Direction();
    if (d < 0.0f || d > 360.0f) return 0;
    static constexpr float kEdges[] = {23, 67, 112, 157, 202, 247, 292, 337};
    for (size_t i = 0; i < 8; ++i)
      if (d < kEdges[i]) return types[i];
    return types[8];
  }
  // The last type serves as the remainder: it covers 270 and above as well as a direction of
  // exactly 0.
  int32_t FourSectors(const int32_t (&types)[4]) const {
    const float d = Direction();
    if (d > 0.0f && d < 90.0f) return types[0];
    if (d >= 90.0f && d < 180.0f) return types[1];
    if (d >= 180.0f && d < 270.0f) return types[2];
    return types[3];
  }

  SkillUseEffectPort& port_;
  CGameActor& caster_;
  CGameActor& target_;
  int32_t level_;
  AttachedEffect* actorEffect_ = nullptr;
  ManagedEffect* managerEffect_ = nullptr;
  bool launched_ = false;
};

// Reads "1323/1532" as a pair and returns the one Pick chooses; a lone number is returned as it
// is. Whatever follows, such as ">T" or "(t=T)", stays in text for the caller. The limit of six
// digits keeps the value well inside int32_t.
int32_t UseRun::ReadIds(std::string_view& text) const {
  auto number = [&text]() {
    int32_t value = 0;
    size_t digits = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= '0' && text[digits] <= '9')
      value = value * 10 + (text[digits++] - '0');
    text.remove_prefix(digits);
    return digits ? value : -1;
  };
  const int32_t first = number();
  if (first < 0 || text.empty() || text.front() != '/') return first;
  text.remove_prefix(1);
  const int32_t second = number();
  // A slash without a number behind it makes the whole step invalid, even when the first id would
  // have been chosen.
  return second < 0 ? -1 : Pick(first, second);
}

// Relies on RunSteps for a step that holds both quotes and ends with the second.
bool UseRun::Wave(std::string_view step) {
  const size_t open = step.find('"');
  // Takes off both quotes: in a step of 12 characters with the opening quote at index 5, the name
  // is the 5 characters from index 6.
  const std::string_view name = step.substr(open + 1, step.size() - open - 2);
  const std::string_view place = step.substr(4, open - 4);
  // The text between "wave" and the quote includes the blank, which is why the placed forms are
  // compared with a blank at their end.
  if (place == " ") {
    port_.PlayWave(name);
  } else if (place == "@TC ") {
    port_.PlayWaveAt(name, Relative(TargetPos(), CasterPos()));
  } else if (place == "@TP ") {
    CGameActor* player = port_.Player();
    // Without a player the offset is taken from the origin, which leaves the target's own x and z.
    port_.PlayWaveAt(name, Relative(TargetPos(), player ? port_.ActorPosition(*player) : C3dVector()));
  } else {
    return false;
  }
  return true;
}

bool UseRun::Step(std::string_view step) {
  // Both shake forms are handled before the split below, because they have no blank and would be
  // rejected there.
  if (step == "shake") {
    port_.Shake();
    return true;
  }
  if (step == "shake?") {
    // Looks at the latest carried effect, so the step belongs right behind the launch it depends
    // on.
    if (actorEffect_) port_.Shake();
    return true;
  }
  const size_t space = step.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view kind = step.substr(0, space);
  std::string_view rest = step.substr(space + 1);
  const int32_t id = ReadIds(rest);
  if (id < 0) return false;

  if (kind == "B") {
    port_.LaunchEffectBetween(id, caster_, target_);
    // The launch between two actors hands nothing back here, so it is counted as made.
    launched_ = true;
    return rest.empty();
  }
  if (kind == "C" || kind == "T" || kind == "P") {
    // The player may be null here; Actor then records a launch that made nothing, and the suffixes
    // have no effect.
    Actor(kind == "C" ? &caster_ : kind == "T" ? &target_ : port_.Player(), id);
    // Suffixes apply from left to right to the effect just launched: "C 148+L>C" sends the level
    // first and aims afterwards. An unknown suffix returns false with the effect already launched.
    while (!rest.empty()) {
      if (rest.substr(0, 3) == ">#T") {
        // The id travels in the y coordinate as a float, with x and z at 0.
        Aim(C3dVector(0, static_cast<float>(TargetId()), 0));
        rest.remove_prefix(3);
      } else if (rest.substr(0, 2) == ">T" || rest.substr(0, 2) == ">C") {
        Aim(rest[1] == 'T' ? TargetPos() : CasterPos());
        rest.remove_prefix(2);
      } else if (rest.substr(0, 2) == "+L") {
        rest.remove_prefix(2);
        // Only one digit is read as a fixed value, so "+L3" sends 3 while "+L>C" sends the skill
        // level.
        if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') {
          Value(rest.front() - '0');
          rest.remove_prefix(1);
        } else {
          Value(level_);
        }
      } else {
        return false;
      }
    }
    return true;
  }
  if (kind != "Mc" && kind != "Mt" && kind != "M0") return false;
  // Owner id 0 stands for an effect that belongs to nobody.
  const uint32_t owner = kind == "Mc" ? CasterId() : kind == "Mt" ? TargetId() : 0;
  C3dVector at;
  uint32_t target = 0;
  // A delay of -1 means that no (dN) option was given, and the effect's delay is then left
  // untouched.
  int32_t extra = -1, delay = -1;
  while (!rest.empty()) {
    const size_t close = rest.find(')');
    // Each option must stand in its own parentheses directly behind the previous one; a blank
    // between them fails the step.
    if (rest.front() != '(' || close == std::string_view::npos) return false;
    const std::string_view option = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    if (option == "t=T") {
      target = TargetId();
    } else if (option == "x=L") {
      extra = level_;
    } else if (option == "at C" || option == "at T") {
      at = option.back() == 'C' ? CasterPos() : TargetPos();
    } else if (option.size() > 1 && option.front() == 'd') {
      std::string_view digits = option.substr(1);
      delay = ReadIds(digits);
      // Characters left over after the number reject the option.
      if (delay < 0 || !digits.empty()) return false;
    } else {
      return false;
    }
  }
  // Launched only once all options have been read, so a malformed one launches nothing. The delay
  // has to come afterwards because it is set on the effect this call returns.
  Manager(owner, id, at, target, extra);
  if (delay >= 0) ManagerDelay(Delay(delay));
  return true;
}

// Cases mix direct launches with RunSteps, and both update the same pointers and flag, so their
// order decides what a later delay or angle applies to and what Launched reports.
void UseRun::OwnLogic(int32_t skill) {
  const uint32_t casterId = CasterId(), targetId = TargetId();
  switch (skill) {
    case 47: {
      // An arrow at the target and one at each of the eight cells around it.
      const C3dVector from = CasterPos();
      port_.LaunchArrow(from, TargetPos(), 18);
      int32_t cellX = 0, cellY = 0;
      // When the target's position has no cell, only the first arrow flies and the flag stays
      // false.
      if (!port_.WorldToCell(TargetPos(), cellX, cellY)) break;
      static constexpr int32_t kAround[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
      for (const auto& step : kAround) port_.LaunchArrow(from, port_.CellCentre(cellX + step[0], cellY + step[1]), 18);
      launched_ = true;
      break;
    }
    case 490:
      port_.LaunchEffectAt(TargetPos(), 537, 100);
      // Set by hand because this launch does not go through Actor or Manager.
      launched_ = true;
      break;
    case 728:
    case 2233: {
      // Nothing is played when caster and target are the same, whether as one object or by equal
      // ids.
      if (&caster_ == &target_ || casterId == targetId) break;
      port_.PlayWave("arrowstorm.wav");
      const int32_t first = Pick(1293, 1457);
      Manager(targetId, first);
      // Each pass launches its own copy of the second effect and delays that copy. With the flag
      // at 1 this gives 1457 once and 1458 three times, starting at 600, 800 and 1000.
      for (int32_t delay : {600, 800, 1000}) {
        Manager(targetId, first + 1);
        ManagerDelay(delay);
      }
      break;
    }
    case 2037:
      // The variant types lie 163 above the normal ones, so a direction of 50 gives 1318, or 1481
      // with the flag at 1.
      Manager(casterId, EightSectors({1319, 1318, 1317, 1316, 1315, 1322, 1321, 1320, 1319}) +
                            (port_.EffectVariantFlag() == 1 ? 163 : 0));
      RunSteps("Mt 1314/1477, C 769>#T, T 550");
      break;
    case 2038: {
      RunSteps("wave \"effect\\AB_judex.wav\", Mc 1627, Mc 1628, Mt 1631, Mt 1632");
      for (int i = 0; i < 12; ++i) {
        int32_t radius = port_.Rand() % 15;
        // The remainder runs up to 14, and 0 and 1 are raised to 2 so that no point falls on or
        // right beside the target.
        if (radius < 2) radius = 2;
        const int32_t angle = 10 * (port_.Rand() % 36);
        const C3dVector at = Around(TargetPos(), static_cast<float>(radius), static_cast<float>(angle));
        const int32_t delay = 50 * (port_.Rand() % 10);
        // Both effects of a point share its place and its delay, so they start together.
        for (int32_t type : {1633, 1634}) {
          Manager(0, type, at);
          ManagerDelay(delay);
        }
      }
      break;
    }
    case 2212:
      RunSteps("Mt 1550, Mt 1551");
      for (int k = 0; k < 4; ++k) {
        // The four points lie 15 away from the target at 45, 135, 225 and 315 degrees.
        const C3dVector at = Around(TargetPos(), 15.0f, static_cast<float>(45 + 90 * k));
        Manager(0, 1553, at);
        Manager(0, 1554, at);
      }
      break;
    case 2236:
      RunSteps("Mt 1650");
      Manager(casterId, FourSectors({1646, 1645, 1648, 1647}));
      break;
    case 2258:
      RunSteps("Mc 1703, Mc 1704, Mt 1705");
      // The angle goes to the last manager effect of the steps above, Mt 1705; a manager step
      // added behind it would receive the angle instead.
      if (managerEffect_) port_.SetEffectAngle(*managerEffect_, static_cast<float>(10 * (port_.Rand() % 36)));
      RunSteps("C 776");
      break;
    case 2279:
      Manager(targetId, FourSectors({1701, 1700, 1699, 1698}));
      RunSteps("Mt 1702");
      break;
    case 2280: {
      const int32_t first = Pick(1363, 1494);
      // While the caster still owns the first effect nothing is launched, and the entry reports
      // false.
      if (port_.OwnsManagerEffect(casterId, first)) break;
      Manager(casterId, first);
      Manager(casterId, first + 1);
      break;
    }
    case 2307: {
      const int32_t type = EightSectors({1404, 1403, 1402, 1401, 1400, 1407, 1406, 1405, 1404});
      const bool variant = port_.EffectVariantFlag() == 1;
      const int32_t guard = variant ? 1519 : 1408;
      // The guard effect marks the pair as running, so repeated use adds neither effect again,
      // while the steps after this block run each time.
      if (!port_.OwnsManagerEffect(casterId, guard)) {
        Manager(casterId, guard);
        // With the variant flag the types move up by 111, for example from 1404 to 1515. The delay
        // that follows applies to this effect and not to the guard.
        Manager(casterId, variant ? type + 111 : type);
        ManagerDelay(Delay(100));
      }
      RunSteps("C 1409>T, wave \"effect\\LG_CANNONSPEAR.wav\"");
      break;
    }
    case 2308: {
      const int32_t type = FourSectors({1374, 1373, 1376, 1375});
      const bool variant = port_.EffectVariantFlag() == 1;
      // The variant types lie 134 higher, so 1374 becomes 1508.
      Manager(casterId, variant ? type + 134 : type);
      ManagerDelay(Delay(100));
      RunSteps(variant ? "Mt 1503(d100), Mt 1504(d100), Mc 1505, Mc 1506"
                       : "Mt 1369(d100), Mt 1370(d100), Mc 1371, Mc 1372");
      RunSteps("wave \"effect\\LG_BANISHINGPOINT.wav\"");
      break;
    }
    case 2320:
    case 2327:
      // The opening effects and their sound only while effect 890 is not on
      // the caster already.
      if (!port_.ActorHasEffect(caster_, 890))
        RunSteps(skill == 2320 ? "C 886, C 890, wave \"effect\\LG_MOONSLASHER.wav\""
                               : "C 886, C 890, wave \"effect\\SR_SKYNETBLOW.wav\"");
      // Runs on each use, whether or not the opening effects were played.
      RunSteps(skill == 2320 ? "C 58, C 885" : "T 548, T 550");
      break;
    case 5298:
      // The machine fires only while the caster owns effect 1839, but the sound plays in either
      // case. Neither sets the flag, so this entry reports false.
      if (port_.OwnsManagerEffect(casterId, 1839)) port_.FireMachine(casterId);
      RunSteps("wave@TP \"effect\\MT_A_MACHINE.wav\"");
      break;
    case 8009:
      // Levels other than 1 and 2 share effect 567.
      Actor(&target_, level_ == 1 ? 565 : level_ == 2 ? 566 : 567);
      break;
    case 8435:
      RunSteps("T 466");
      // Effect 460 is added only when the target does not carry it yet, whereas 466 is launched on
      // each use.
      if (!port_.ActorHasEffect(target_, 460)) RunSteps("T 460");
      break;
    // A new "@" entry needs a case under the first of its ids, or it does nothing.
    default:
      break;
  }
}

}  // namespace

// A scripted effect takes precedence, and the table is consulted only when the script launched
// none. The null test comes first because the run holds both actors by reference. The result is
// that of the last launch, so an entry made of a wave alone plays its sound and still returns
// false.
bool PlaySkillUseEffect(script::CLuaBridge* scripts, SkillUseEffectPort& port, int32_t skillId, int32_t level,
                        CGameActor* caster, CGameActor* target) {
  if (!caster || !target) return false;
  if (LaunchScriptedTargetEffect(scripts, port, skillId, level, caster, target)) return true;
  const UseEntry* entry = FindEntry(skillId);
  if (!entry) return false;
  UseRun run(port, *caster, *target, level);
  const std::string_view steps = entry->steps;
  if (steps == "@")
    run.OwnLogic(entry->ids[0]);
  else
    run.RunSteps(steps);
  return run.Launched();
}

// Collects the ids of the built-in table in ascending order, without the zeros that fill unused
// places; skills that only a script serves are not included.
std::vector<int32_t> SkillUseEffectIds() {
  std::vector<int32_t> ids;
  for (const UseEntry& entry : kEntries)
    for (int32_t id : entry.ids)
      if (id != 0) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace state

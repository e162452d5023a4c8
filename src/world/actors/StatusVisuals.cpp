// The looks of the player's active statuses, shown again when the player's
// actor is made on a map: auras attached to the actor, effects of the effect
// manager, tints and the actor's own status messages.
#include <utility>
#include <vector>

#include "world/actors/ActorRecords.h"
#include "world/actors/ActorVisualPorts.h"
#include "world/actors/Player.h"

namespace {

// The ops work on two separate sets of effects. The attach family goes through the actor's own
// LaunchEffect, HasEffect and EndEffect, while the start family goes through the effect manager
// under the actor's gid and does nothing when there is no manager. An effect number therefore has
// to be dropped by the same side that made it.
enum Op : uint8_t {
  kAttach,     // attach N (tag k when given)
  kReattach,   // drop one N, attach N
  kReplace,    // drop every N, attach N (tag k when given)
  kStart,      // start N at no position
  kStartOnce,  // start N unless it runs
  kStartHereValue,
  kStartHereValueOnce,
  kRestart,    // stop N, start N
  kReset,      // stop N, start N here when registered
  kStatusMsg,  // message 110 (id, 1, 0)
  kTint,       // message 127 (N >> 16, N >> 8, N) as red, green, blue
  kSky,        // the map's darkness, then attach N when N
  kNothing,
};

// One row covers the ids first to last, both included. What second means depends on the op:
// kAttach and kReplace read it as the tag, kStart as another effect to start, and the remaining
// ops ignore it.
struct Rule {
  int32_t first, last;
  Op op;
  int32_t n;
  int32_t second = 0;  // a second effect of the same op, or the tag
};

// Equal to the default of Rule::second, so a row that leaves the last column out attaches without
// sending a tag. A real tag can therefore not be 0.
constexpr int32_t kNoTag = 0;

// The table by status id (ranges inclusive), in order of the ids.
constexpr Rule kRules[] = {
    {2, 2, kAttach, 166, 130},       {161, 161, kAttach, 166, 130},   {25, 25, kAttach, 166, 128},
    {188, 188, kAttach, 166, 128},   {31, 31, kAttach, 166, 169},     {68, 68, kAttach, 166, 250},
    {70, 70, kReattach, 865},        {74, 74, kReattach, 865},        {83, 83, kReattach, 865},
    {454, 454, kReattach, 865},      {71, 71, kReattach, 873},        {77, 77, kReattach, 873},
    {72, 72, kReattach, 877},        {73, 73, kReattach, 861},        {75, 75, kReattach, 38},
    {76, 76, kReattach, 871},        {80, 80, kReattach, 871},        {78, 78, kReattach, 867},
    {79, 79, kReattach, 864},        {82, 82, kReattach, 864},        {448, 448, kReattach, 864},
    {81, 81, kReattach, 875},        {84, 84, kReattach, 875},        {452, 452, kReattach, 87},
    {453, 453, kReattach, 799},      {86, 86, kAttach, 203},          {97, 97, kAttach, 655},
    {103, 103, kAttach, 474},        {105, 105, kAttach, 369},        {107, 107, kAttach, 368},
    {464, 464, kAttach, 368},        {110, 110, kAttach, 375},        {473, 473, kAttach, 375},
    {1121, 1121, kAttach, 375},      {113, 113, kAttach, 382},        {123, 123, kAttach, 394},
    {149, 149, kSky, 424},           {1056, 1059, kSky, 424},         {153, 153, kAttach, 419},
    {160, 160, kSky, 0},             {207, 207, kAttach, 617, 617},   {263, 263, kAttach, 586},
    {266, 266, kAttach, 673},        {328, 328, kAttach, 788},        {330, 330, kAttach, 755},
    {334, 334, kReplace, 792, 792},  {869, 869, kReplace, 792, 792},  {351, 351, kAttach, 789},
    {360, 360, kAttach, 744},        {379, 379, kAttach, 744},        {394, 394, kAttach, 809},
    {437, 437, kAttach, 940},        {445, 445, kReplace, 925, 925},  {656, 656, kReplace, 1004},
    {1192, 1192, kReplace, 1004},    {657, 657, kReplace, 1003},      {675, 675, kReset, 1013},
    {716, 716, kReplace, 1057},      {717, 717, kReplace, 1048},      {735, 735, kReplace, 404},
    {736, 736, kReplace, 1055},      {737, 737, kReplace, 1054},      {760, 760, kReset, 1136},
    {896, 896, kReset, 1110},        {917, 917, kReset, 1119},        {919, 919, kReset, 1097},
    {937, 937, kReset, 1096},        {1014, 1014, kAttach, 1148},     {1038, 1038, kRestart, 1215},
    {1039, 1039, kRestart, 1217},    {1040, 1040, kRestart, 1214},    {1041, 1041, kRestart, 1221},
    {1043, 1043, kRestart, 1216},    {1126, 1126, kRestart, 1644},    {1150, 1150, kStartOnce, 1741},
    {1152, 1152, kStartHereValueOnce, 1800},                          {1172, 1172, kRestart, 1694},
    {1178, 1178, kRestart, 1751},    {1190, 1190, kNothing, 0},       {1230, 1231, kNothing, 0},
    {1193, 1193, kStartOnce, 1829},  {1196, 1196, kStartHereValueOnce, 1913},
    {1208, 1208, kStart, 2270, 2272},                                 {1210, 1210, kRestart, 2268},
    {1211, 1211, kStart, 2273},      {1214, 1214, kTint, 0xAA00AA},   {1215, 1215, kTint, 0x0000FF},
    {1216, 1216, kTint, 0xFF0000},   {1220, 1220, kStartOnce, 2182},  {1222, 1222, kStart, 2177},
    {1232, 1232, kStart, 1978, 1981},                                 {1233, 1233, kStart, 1982, 1985},
    {1234, 1234, kStart, 1975},      {1236, 1236, kStartHereValue, 1839},
    {1237, 1237, kStartHereValueOnce, 1817},                          {1245, 1245, kStartHereValueOnce, 2126},
    {1250, 1250, kStartOnce, 1900},  {1252, 1252, kStartHereValueOnce, 1962},
    {1256, 1256, kStartOnce, 2002},  {1258, 1258, kStartOnce, 2060},
};

// These ids are tested before the switch and the table, so a case or a row for one of them would
// never be reached. They are passed on with a fixed 0 in place of the status value; a status whose
// message needs a value has its own case, as 571 and 673 do.
constexpr int32_t kStatusMessageIds[] = {648, 649, 674, 718, 719, 728, 779, 822, 823,
                                         825, 826, 849, 857, 863, 864, 868, 872};

// Linear search in which the first matching row wins, so overlapping ranges would hide the later
// row. For example, id 1057 falls in the row 1056 to 1059 and gives kSky with effect 424. The
// pointer refers to the static table and stays valid; null means that no row covers the id.
const Rule* Find(int32_t id) {
  for (const Rule& rule : kRules)
    if (id >= rule.first && id <= rule.last) return &rule;
  return nullptr;
}

}  // namespace

// Leaves one aura out of the numbers 475 to 484 on the actor, whichever was there before. It is
// called for status 152 alone.
void CPlayer::ApplyLevelEffect() {
  // The level of skill 441 picks the aura (479 with skill 2589 learnt).
  PlayerRules* rules = Rules();
  // Without rules the level is 0, so the return below also keeps the next use of rules from
  // dereferencing null.
  const int32_t level = rules ? rules->SkillLevel(441) : 0;
  if (level <= 0) return;
  // Level 1 gives 475 and level 10 gives 484, which is the range the loop below clears. With skill
  // 2589 the aura is 479, the same as at level 5, whatever the level of 441.
  const int32_t id = rules->SkillLevel(2589) >= 1 ? 479 : 474 + level;
  // Tested before the loop removes the old auras: effect 487 and the sound go with an aura that is
  // new or has changed, not with one that is merely put on again.
  if (!HasEffect(id)) {
    LaunchEffect(487, 0, 0, 0, 0);
    if (ActorSounds* sounds = Sounds())
      sounds->PlayWave("effect\\_blind.wav", C3dVector{0.0f, -100.0f, 0.0f}, 250.0f, 40.0f, 1.0f);
  }
  // The aura about to be launched is ended here too if it is already on, so the launch below does
  // not add a second copy.
  for (int32_t n = 475; n <= 484; ++n)
    if (HasEffect(n)) SendMsg(this, ActorMsg::EndEffect, n, 0, 0, 0);
  LaunchEffect(id, 0, 0, 0, 0);
}

// Takes the statuses in list order, and the first stage that knows an id handles it: the message
// ids, then the switch, then kRules, and last RestoreStatusAction. Client, effect manager, sounds
// and visuals may each be null, in which case their part is left out and the rest still runs.
int CPlayer::ApplyStatusVisuals(const std::vector<std::pair<int32_t, int32_t>>& statuses) {
  // The map's darkness starts over and comes back with its statuses.
  ActorClient* client = Client();
  if (client) client->SetMapDimmed(false);
  // The level the aura goes by is the client's base level.
  if (client) level = static_cast<int16_t>(client->PlayerBaseLevel());
  RefreshJobEffect();
  ActorEffects* effects = Effects();
  const uint32_t self = static_cast<uint32_t>(gid);
  // The tag is sent as a message to the effect just made, so one effect number can serve several
  // statuses: 166 gets tag 130 for status 2 but 128 for status 25. The result can be null and
  // callers have to allow for that.
  auto attach = [&](int32_t n, int32_t tag) {
    AttachedEffect* made = LaunchEffect(n, 0, 0, 0, 0);
    if (made && tag != kNoTag) made->SendEffectMsg(this, EffectMsg::Level, kEffectPreset, tag);
    return made;
  };
  // Returns null without a manager. When here is false the position is the zero vector, and extra
  // is -1 except where a status hands its own value to the effect.
  auto start = [&](int32_t n, bool here, int32_t extra) -> ManagedEffect* {
    if (!effects) return nullptr;
    return effects->LaunchEffect(self, n, here ? pos : C3dVector{}, 0, extra);
  };
  ActorVisuals* actionVisuals = context_.actors ? context_.actors->visuals : nullptr;
  const ActorVisuals* visuals = actionVisuals;
  const bool alternate = visuals && visuals->AlternateEffects();
  // An element ball already running before the walk keeps its balls.
  const bool hadBalls = effects && effects->FindBallEffect(self);
  auto play = [&](const char* wave, float y) {
    if (ActorSounds* sounds = Sounds()) sounds->PlayWave(wave, C3dVector{0.0f, y, 0.0f}, 250.0f, 40.0f, 1.0f);
  };
  for (const auto& [id, value] : statuses) {
    bool messageId = false;
    for (int32_t m : kStatusMessageIds) messageId = messageId || m == id;
    if (messageId) {
      SendMsg(this, ActorMsg::StatusChange, id, 1, 0, 0);
      continue;
    }
    // Inside this switch, continue moves on to the next status, while break leads on to the table
    // lookup. A new case that ends in break would also be looked up in kRules and, without a row,
    // handed to RestoreStatusAction.
    switch (id) {
      case 87:
      case 235:
        attach(254, kNoTag);
        attach(1132, kNoTag);
        continue;
      case 152:
      case 1205:
        // Both statuses share effect 164 and differ in what comes before it. EndEffect names the
        // effect by number alone, so it has to go out before the new 164 is attached; with both
        // statuses active the second one replaces the first one's copy.
        if (id == 152) ApplyLevelEffect();
        if (id == 1205) {
          if (HasEffect(334)) SendMsg(this, ActorMsg::EndEffect, 334, 0, 0, 0);
          attach(334, kNoTag);
          if (client) client->SetPlayerDarkness(1);
        }
        SendMsg(this, ActorMsg::EndEffect, 164, 0, 0, 0);
        KeepStatusAura(attach(164, kNoTag));
        continue;
      case 165:
      case 166:
      case 167:
      case 232:
        attach(418, kNoTag);
        attach(544, kNoTag);
        continue;
      case 339:
        // Values 0 to 9 select ten consecutive effects: value 3 starts 1302, or 1469 with the
        // alternate effects. Other values start nothing.
        if (value >= 0 && value <= 9) start(value + (alternate ? 1466 : 1299), false, -1);
        continue;
      case 363:
      case 364:
      case 365:
      case 366:
      case 367: {
        static constexpr int32_t kBalls[4] = {1262, 1264, 1263, 1265};
        // The range test guards the index into kBalls. The value picks the kind of ball and the id
        // its index, 0 to 4. With 363 at value 0 and 365 at value 2, the first starts effect 1262
        // with index 0, and the second finds it and adds a ball of type 1263 with index 2.
        if (hadBalls || !effects || value < 0 || value > 3) continue;
        const int32_t type = kBalls[value];
        if (ManagedEffect* balls = effects->FindBallEffect(self)) {
          effects->AddBall(balls, type, id - 363);
        } else if (ManagedEffect* made = start(type, false, -1)) {
          effects->SetBallIndex(made, id - 363);
        }
        continue;
      }
      // The status value is an offset from 2412, so value 3 applies hat effect 2415.
      case 895: ApplyHatEffect(value + 2412, 1); continue;
      case 1244:
        if (effects && !effects->HasEffect(self, 2109))
          if (ManagedEffect* made = start(2109, false, -1)) effects->SetParam(made, value);
        continue;
      case 350:
        EndEffectCopies(833, this);
        if (AttachedEffect* made = attach(833, kNoTag)) {
          const C3dVector size(2.0f, 0.0f, 0.0f);
          made->SendEffectMsg(this, EffectMsg::TargetVectors, RecordParam(&size), 0);
        }
        continue;
      case 422:
        play("effect\\manhole.wav", 0.0f);
        attach(823, kNoTag);
        continue;
      case 571: SendMsg(this, ActorMsg::StatusChange, 571, 1, value, 0); continue;
      // The third parameter is the client's cart value, not the value from the status list, and 0
      // without a client.
      case 673: SendMsg(this, ActorMsg::StatusChange, 673, 1, client ? client->PlayerCartValue() : 0, 0); continue;
      case 613:
        SetAlternateBody(true);
        LoadJobSprites(GetDisplayJob());
        SetBodyPalette(bodyColour);
        continue;
      case 659:
        if (effects) {
          effects->StopEffect(self, 1005);
          // The old effect is stopped even when the type is not registered; only the new launch
          // depends on registration. The parameter 10 is set on the returned effect, so it needs a
          // launch that succeeded.
          if (effects->IsEffectTypeRegistered(1005))
            if (ManagedEffect* made = effects->LaunchEffect(self, 1005, C3dVector{}, 0, -1)) effects->SetParam(made, 10);
        }
        EndEffectCopies(963, this);
        attach(963, kNoTag);
        continue;
      case 722:
        SendMsg(this, ActorMsg::EndEffect, 1056, 0, 0, 0);
        if (effects && effects->IsEffectTypeRegistered(1056)) start(1056, true, -1);
        continue;
      case 730:
        EndEffectCopies(1040, this);
        // Three copies are wanted at once. Dropping all earlier copies first keeps the number at
        // three when the status is applied again.
        for (int k = 0; k < 3; ++k) attach(1040, kNoTag);
        continue;
      case 933:
        ChangeState(48, 1);
        holdMotion = 1;  // held as the body state holds it
        continue;
      case 982: throwFlag = 1; continue;
      case 1016: case 1017: case 1018: case 1019: case 1020:
      // Ten ids map onto ten consecutive effects: 1016 starts 1151 and 1025 starts 1160.
      case 1021: case 1022: case 1023: case 1024: case 1025: start(id + 135, false, -1); continue;
      case 1050:
      case 1055:
        if (effects) effects->StopEffect(self, id == 1050 ? 1201 : 1222);
        start(id == 1050 ? 1201 : 1222, false, -1);
        play(id == 1050 ? "effect\\t_캐스팅.wav" : "effect\\t_바람방출.wav", 0.0f);
        continue;
      case 1165:
        if (!HasEffect(1610)) attach(1610, kNoTag);
        continue;
      case 1173:
        for (int32_t n : {1710, 2280}) {
          if (effects) effects->StopEffect(self, n);
          start(n, false, -1);
        }
        continue;
      case 1176:
        // The comma puts both stops under the one null test. Written as two statements without
        // braces, the second would run with a null manager.
        if (effects) effects->StopEffect(self, 1726), effects->StopEffect(self, 1727);
        start(1726, false, -1);
        start(1727, false, -1);
        continue;
      case 1197:
        if (!alternate && effects && !effects->HasEffect(self, 1810)) start(1810, false, -1);
        continue;
      case 1201:
        // The alternate effects leave out 1852 but not 1853, which is why the two tests differ.
        if (!alternate && effects && !effects->HasEffect(self, 1852)) start(1852, false, -1);
        if (effects && !effects->HasEffect(self, 1853)) start(1853, false, -1);
        continue;
      case 1206:
      case 1209: SendMsg(this, ActorMsg::ShowEmotionMark4, 0, 0, 0, 0); continue;
      case 1207: SendMsg(this, ActorMsg::ShowEmotionMark3, 0, 0, 0, 0); continue;
      case 1212:
        SendMsg(this, ActorMsg::Tint, 255, 0, 0, 0);
        if (effects) effects->StopEffect(self, 2269);
        start(2269, false, -1);
        continue;
      case 1213: SendMsg(this, ActorMsg::ShowExtraMark, 0, 0, 0, 0); continue;
      default: break;
    }
    const Rule* rule = Find(id);
    // Ids with a kNothing row do not get here: the row exists so that 1190, 1230 and 1231 are
    // found and not passed to RestoreStatusAction.
    if (!rule) {  // the status action classes take the other ids
      if (actionVisuals) actionVisuals->RestoreStatusAction(id, value, this);
      continue;
    }
    const int32_t n = rule->n;
    switch (rule->op) {
      case kAttach: attach(n, rule->second); break;
      case kReattach:
        if (HasEffect(n)) SendMsg(this, ActorMsg::EndEffect, n, 0, 0, 0);
        attach(n, kNoTag);
        break;
      case kReplace:
        EndEffectCopies(n, this);
        attach(n, rule->second);
        break;
      case kStart:
        // No test for a running copy, unlike kStartOnce, so applying the status again launches the
        // effect again.
        start(n, false, -1);
        if (rule->second) start(rule->second, false, -1);
        break;
      case kStartOnce:
        if (effects && !effects->HasEffect(self, n)) start(n, false, -1);
        break;
      case kStartHereValue: start(n, true, value); break;
      case kStartHereValueOnce:
        if (effects && !effects->HasEffect(self, n)) start(n, true, value);
        break;
      case kRestart:
        if (effects) effects->StopEffect(self, n);
        start(n, false, -1);
        break;
      case kReset:
        if (effects) {
          effects->StopEffect(self, n);
          if (effects->IsEffectTypeRegistered(n)) start(n, true, -1);
        }
        break;
      // The colour is packed as 0xRRGGBB: 0xAA00AA for status 1214 is sent as 170, 0, 170.
      case kTint: SendMsg(this, ActorMsg::Tint, (n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF, 0); break;
      case kSky:
        // The map is dimmed before n is looked at, so status 160, whose n is 0, darkens the map
        // without attaching anything.
        if (client) client->SetMapDimmed(true);
        if (n) attach(n, kNoTag);
        break;
      case kStatusMsg:
      case kNothing: break;
    }
  }
  return 0;
}


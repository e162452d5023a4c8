// The visuals of a status starting or ending on an actor (message 110): the
// attached-effect toggles, the effect manager's toggles, hat effects, status
// texts and the statuses with visuals of their own; every other status goes
// to the status-action registry.
#include <algorithm>
#include <initializer_list>

#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorMessages.h"
#include "world/sprites/CharacterLooks.h"
#include "world/view/World.h"

namespace {

// Family 1: the attached effects a status drops and relaunches when on, with
// the effect message 44 pair of the first (a 0: none).
struct AttachedToggle {
  std::initializer_list<int> statuses;
  std::initializer_list<int> effects;
  int a = 0, b = 0;
};
const AttachedToggle kAttached[] = {
    {{2, 161}, {166}, 65535, 130}, {{25, 188}, {166}, 65535, 128}, {{31}, {166}, 65535, 169},
    {{68}, {166}, 65535, 250},     {{70, 74, 83, 454}, {865}},     {{71, 77}, {873}},
    {{72}, {877}},                 {{73}, {861}},                  {{75}, {38}},
    {{76, 80}, {871}},             {{78}, {867}},                  {{79, 82, 448}, {864}},
    {{81, 84}, {875}},             {{103}, {367, 474}},            {{105}, {369}},
    {{107, 464}, {368}},           {{110, 473, 1121}, {375}},      {{113}, {382}},
    {{122}, {396}},                {{123}, {394}},                 {{153}, {419}},
    {{165, 166, 167, 232}, {418, 544}}, {{198}, {601}},            {{200, 201}, {604}},
    {{207}, {617}},                {{263}, {586}},                 {{328}, {788}},
    {{330}, {755}},                {{334, 869}, {792}, 65535, 792}, {{351}, {789}},
    {{358}, {752}},                {{379}, {744}},                 {{433}, {453}},
    {{437}, {940}},                {{452}, {87}},                  {{453}, {799}},
    {{606, 655}, {963}},           {{656}, {1004}},                {{657}, {1003}},
    {{660}, {544}},                {{676}, {1019}},                {{713}, {1037}},
    {{716}, {1057}},               {{717}, {1048}},                {{734}, {1049}},
    {{735}, {404}},                {{736}, {1055}},                {{737}, {1054}},
    {{360}, {744}},                {{350}, {833}},                 {{646}, {394}},
};

// The vector (message 14) the new effect of a status gets.
const float kTriple350[3] = {2.0f, 0.0f, 0.0f};
const float kSizes646[3] = {180.0f, 180.0f, -1.0f};

// Family 2: effect-manager toggles. Flags: P at the actor's position, S stop
// before the launch, U only when not running, R only when registered, X
// found and removed when off.
enum : unsigned { P = 1, S = 2, U = 4, R = 8, X = 16 };
struct ManagerToggle {
  int status;
  std::initializer_list<int> effects;
  unsigned flags = 0;
};
const ManagerToggle kManager[] = {
    {645, {998}, P | R | S}, {675, {1013}},         {756, {1139}, P},       {760, {1136}, P},
    {859, {1090}, P},        {896, {1110}, P},      {917, {1119}, P},       {919, {1097}, P | U},
    {937, {1096}, P | S},    {1038, {1215}, S},     {1039, {1217}, S},      {1040, {1214}, S},
    {1041, {1221}, S},       {1043, {1216}, S},     {1150, {1741}, X},      {1174, {1764}, U | X},
    {1178, {1751}},          {1184, {1859}, U},     {1190, {1991}},         {1193, {1829}, U | X},
    {1197, {1810}, U},       {1210, {2268}, S},     {1211, {2273}},         {1222, {2177}},
    {1232, {1978, 1981}},    {1233, {1982, 1985}},  {1234, {1975}},         {1236, {1839}},
    {1245, {2126}},          {1250, {1900}},        {1252, {1962}, X},      {1256, {2002}},
    {1258, {2060}, X},       {1339, {2302}},
};

// Family 3: hat effects.
constexpr int kHats[][2] = {{674, 1012}, {718, 1034}, {719, 1035}, {728, 1036}, {779, 1079}, {822, 1083},
                            {823, 1084}, {825, 1085}, {826, 1086}, {849, 1087}, {857, 1089}, {863, 1092},
                            {864, 1091}, {868, 1093}, {872, 1095}};

bool Contains(std::initializer_list<int> list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

}  // namespace

void ActorMessageHandler::OnStatus(int64_t status64, int64_t on64, int64_t value, int64_t value2) {
  ActorVisuals* visuals = Visuals();
  ActorEffects* effects = Effects();
  const bool on = on64 != 0;
  const bool exactlyOn = on64 == 1;
  const uint32_t owner = static_cast<uint32_t>(a_.gid);
  const int status = status64 >= 0 && status64 <= 1339 ? static_cast<int>(status64) : -1;
  if (status == 264 || status == 519) return;

  auto attach = [&](int effect) { return a_.LaunchEffect(effect, 0, 0, 0, 0); };
  auto mgrLaunch = [&](int effect, bool atPos, int32_t extra = -1) -> ManagedEffect* {
    return effects ? effects->LaunchEffect(owner, effect, atPos ? a_.pos : C3dVector{}, 0, extra) : nullptr;
  };
  auto mgrRuns = [&](int effect) { return effects && effects->HasEffect(owner, effect); };
  auto mgrStop = [&](int effect) {
    if (effects) effects->StopEffect(owner, effect);
  };
  auto mgrRemove = [&](int effect) {
    if (!effects) return;
    if (ManagedEffect* e = effects->FindEffect(owner, effect)) effects->RemoveEffect(e);
  };

  // Family 1.
  for (const AttachedToggle& t : kAttached) {
    if (!Contains(t.statuses, status)) continue;
    for (int effect : t.effects) DropAll(effect);
    if (!on) {
      if (status == 360 && a_.hpGauge) a_.hpGauge->SetFlag(1);
      return;
    }
    for (int effect : t.effects) {
      AttachedEffect* e = attach(effect);
      if (!e) continue;
      if (t.a) e->SendEffectMsg(&a_, 44, t.a, t.b);
      if (status == 350) e->SendEffectMsg(&a_, 14, RecordParam(kTriple350), 0);
      if (status == 646) e->SendEffectMsg(&a_, 14, RecordParam(kSizes646), 0);
    }
    if (status == 360 && a_.hpGauge) a_.hpGauge->SetFlag(0);
    return;
  }
  // Family 2.
  for (const ManagerToggle& t : kManager) {
    if (t.status != status) continue;
    for (int effect : t.effects) {
      if (!on) {
        if (t.flags & X) mgrRemove(effect);
        else mgrStop(effect);
        continue;
      }
      if ((t.flags & R) && !(effects && effects->IsEffectTypeRegistered(effect))) continue;
      if ((t.flags & U) && mgrRuns(effect)) continue;
      if (t.flags & S) {
        if (status < 1038 || status > 1043 || mgrRuns(effect)) mgrStop(effect);
      }
      mgrLaunch(effect, (t.flags & P) != 0);
    }
    return;
  }
  if (status >= 1016 && status <= 1025) {
    if (on) mgrLaunch(status + 135, false);
    else if (mgrRuns(status + 135)) mgrStop(status + 135);
    return;
  }
  // Family 3.
  for (const auto& h : kHats) {
    if (h[0] == status) {
      a_.SetHatEffect(owner, h[1], on ? 1 : 0);
      return;
    }
  }
  if (status == 895) {
    a_.SetHatEffect(owner, static_cast<int32_t>(value) + 2412, on ? 1 : 0);
    return;
  }
  // Family 4.
  if (status >= 277 && status <= 281) {
    static const char* const kTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
    a_.LaunchEffect(456, 0, 0, 0, 0);
    a_.SendMsg(nullptr, 7, RecordParam(kTexts[status - 277]), 0, 0, 0);
    return;
  }

  switch (status) {
    case 86:
      DropAll(203);
      DropAll(166);
      if (on) {
        attach(203);
        if (AttachedEffect* e = attach(166)) e->SendEffectMsg(&a_, 44, 65534, 128);
      }
      return;
    case 121:
      DropOne(395);
      DropAll(396);
      attach(396);
      return;
    case 394:
      for (size_t rounds = a_.effectList.size() + 1; rounds > 0 && a_.HasEffect(809); --rounds) {
        DropOne(809);
        DropOne(819);
      }
      if (on) attach(809);
      return;
    case 434:
      DropOne(879);
      if (exactlyOn) attach(879);
      return;
    case 439:
    case 441:
    case 451:
      if (exactlyOn) {
        const int effect = status == 439 ? 865 : status == 441 ? 867 : 871;
        DropOne(effect);
        attach(effect);
      }
      return;
    case 445:
      if (!IsPcJob(a_.GetDisplayJob())) return;
      DropAll(925);
      if (on)
        if (AttachedEffect* e = attach(925)) e->SendEffectMsg(&a_, 44, 65535, 925);
      return;
    case 730:
      DropAll(1040);
      if (on) attach(1040), attach(1040);
      return;
    case 1014:
    case 1301: {
      const int effect = status == 1014 ? 1148 : 744;
      if (on) attach(effect);
      else DropAll(effect);
      return;
    }
    case 1050:
    case 1055: {
      const int effect = status == 1050 ? 1201 : 1222;
      if (mgrRuns(effect)) mgrStop(effect);
      if (on) {
        mgrLaunch(effect, false);
        a_.PlayStatusSound(status == 1050 ? "effect\\t_캐스팅.wav" : "effect\\t_바람방출.wav");
      }
      return;
    }
    case 1152:
      mgrStop(1800);
      if (on) mgrLaunch(1800, true, static_cast<int32_t>(value));
      return;
    case 1196:
      if (!on) mgrStop(1913);
      else mgrLaunch(1913, true, static_cast<int32_t>(value));
      return;
    case 1204: case 1221: case 1249:
      if (on) mgrLaunch(status == 1204 ? 2190 : status == 1221 ? 2202 : 2238, false);
      return;
    case 1208:
      if (on) {
        mgrLaunch(2270, false);
      } else if (mgrRuns(2270)) {
        mgrStop(2270);
        mgrLaunch(2271, false);
      }
      if (a_.IsPlayer()) {
        if (on) mgrLaunch(2272, false);
        else mgrStop(2272);
      }
      return;
    case 722:
      DropOne(1056);
      if (on && effects && effects->IsEffectTypeRegistered(1056)) mgrLaunch(1056, true);
      return;
    case 659:
      mgrStop(1005);
      if (on && effects && effects->IsEffectTypeRegistered(1005))
        if (ManagedEffect* e = mgrLaunch(1005, false)) effects->SetStage(e, 10);
      DropAll(963);
      if (on) attach(963);
      return;
    case 754:
      if (on && effects) effects->LaunchEffect(0, 1076, a_.pos, 0, -1);
      return;
    case 757:
      if (on) {
        DropOne(1061);
        if (effects) effects->LaunchEffect(0, 1074, a_.pos, 0, -1);
      }
      return;
    case 755:
      a_.Send(109, 1075, true);
      if (on && effects) {
        const bool spared = Client() && Client()->InIdSet(owner);
        if (!spared && effects->IsEffectTypeRegistered(1061)) mgrLaunch(1061, true);
        if (effects->IsEffectTypeRegistered(1075)) mgrLaunch(1075, true);
      }
      return;
    case 856:
      if (a_.IsPlayer())
        if (ActorClient* client = a_.Client()) client->SetPlayerSpecialForm(static_cast<int32_t>(value));
      a_.specialForm = static_cast<int32_t>(value);
      a_.LoadJobSprites(a_.GetDisplayJob());
      a_.UpdateImfPath();
      a_.UpdateHeadPalette();
      a_.UpdateBodyPalette();
      return;
    case 613: {
      if (a_.state == 25) a_.ChangeState(0, 1);
      a_.SetFormFlag(on ? 1 : 0);
      const int32_t shown = a_.GetDisplayJob();
      const CharacterLooks* looks = a_.context_.actors ? a_.context_.actors->looks : nullptr;
      a_.SetJob(on || !looks ? shown : looks->BaseJob(shown));
      a_.SetBodyPalette(a_.GetBodyPalette());
      a_.SetRobe(0, true);
      return;
    }
    case 982:
      if (IsDoramJobId(a_.GetDisplayJob())) a_.SetDoramFlag(on ? 1 : 0);
      return;
    case 160:
      if (a_.IsPlayer() && World()) World()->light.ambientFlag = on ? 1 : 0;
      return;
    case 95: DropAll(453); return;
    case 97:
      if (on) {
        if (!a_.HasEffect(655)) attach(655);
      } else {
        for (size_t rounds = a_.effectList.size() + 1; rounds > 0 && a_.HasEffect(655); --rounds) {
          DropOne(655);
          attach(656);
        }
      }
      return;
    case 133:
      if (a_.HasEffect(442)) attach(443);
      DropOne(442);
      return;
    case 134:
      a_.PlayStatusSound("effect\\T_벽튕김.wav");
      attach(426);
      if (a_.HasEffect(442)) DropOne(442);
      return;
    case 159:
      if (on) attach(546);
      return;
    case 405:
      if (on && !a_.HasEffect(909)) attach(909);
      return;
    case 416:
    case 417:
      a_.holdMotion = on ? 1 : 0;
      a_.colorLocked = on ? 1 : 0;
      a_.colorB = a_.colorG = a_.colorR = on ? 0x40 : 0xFF;
      return;
    case 435: a_.Send(exactlyOn ? 69 : 70); return;
    case 571:
      if (effects) effects->LaunchStatusEffect(a_, on, value);
      return;
    case 621: case 651: case 665:
      a_.SetOverrideJob(on ? static_cast<int32_t>(value) : -1, status == 621 ? 0 : status == 651 ? 1 : 2);
      if (!on && a_.state == 3) a_.SetAction(CGameActor::GetStateAction(3, a_.GetDisplayJob(), false), 0, 0);
      return;
    case 672: a_.nameHidden = on ? 1 : 0; return;
    case 673:
      if (!on) {
        a_.cartGrade = 0;
        a_.Send(52);
      } else if (value != a_.cartGrade) {
        a_.cartGrade = static_cast<int32_t>(value);
        if ((a_.option & 0x46) == 0) {
          a_.Send(52);
          a_.Send(51);
        }
      }
      return;
    case 696:
      if (value2 != 0) a_.SetClan(1, static_cast<int32_t>(value2));
      else a_.SetClan(0, 0);
      return;
    case 710:
      if (on) a_.SendMsg(nullptr, 127, 50, 150, 255, 0);
      return;
    case 893:
      if (on) a_.ChangeState(47, 1);
      else if (!a_.statusLock) a_.ChangeState(0, 1);
      return;
    case 933:
      if (on) {
        a_.ChangeState(48, 1);
        a_.holdMotion = 1;
        a_.statusLock = 1;
      } else {
        a_.state = 0;
        a_.perspectiveDepth = 0;
        a_.isPickable = 1;
        a_.ChangeState(0, 1);
        a_.holdMotion = 0;
        a_.statusLock = 0;
      }
      return;
    case 29:
      if (!on) {
        a_.stateLocked = 0;
        a_.state = 0;
        a_.perspectiveDepth = 0;
        a_.isPickable = 1;
        a_.ChangeState(0, 1);
        a_.holdMotion = 0;
      } else {
        a_.stateLocked = 1;
        if (a_.GetSpriteOverrideJob() >= 1) a_.SetAction(32, 0, 1);
        else a_.SetAction(CGameActor::GetStateAction(3, a_.GetDisplayJob(), false), 0, 1);
        a_.holdMotion = 1;
      }
      return;
    case 34:
      if (a_.IsPlayer() && visuals) visuals->SetUpsideDown(on);
      return;
    case 87:
    case 235: {
      for (size_t rounds = a_.effectList.size() + 1; rounds > 0 && a_.HasEffect(254); --rounds) {
        DropOne(254);
        DropOne(1132);
      }
      const bool own = (Client() && static_cast<uint32_t>(a_.gid) == Client()->PlayerCharId()) ||
                       !IsPcJob(a_.GetDisplayJob());
      bool show = on;
      if (own) {
        if (on) a_.marks.statusEffectBits |= 0x10;
        else a_.marks.statusEffectBits ^= 0x10;
        show = ((a_.marks.statusEffectBits | a_.marks.hatEffectBits) & 0x10) != 0;
      }
      if (show) attach(254), attach(1132);
      return;
    }
    case 149: case 1056: case 1057: case 1058: case 1059:
      if (a_.IsPlayer() && World()) World()->light.ambientFlag = on ? 1 : 0;
      if (!on) DropAll(424);
      return;
    case 152: {
      if (!a_.IsPlayer()) return;
      if (value >= 2 && value <= 11) {
        const int darkness = 473 + static_cast<int>(value);
        if (!a_.HasEffect(darkness)) {
          attach(487);
          PlaySoundAt("effect\\_blind.wav", {0.0f, -100.0f, 0.0f});
        }
        for (int e = 475; e <= 484; ++e)
          if (a_.HasEffect(e)) DropOne(e);
        attach(darkness);
      }
      DropOne(164);
      if (World() && World()->player) World()->player->LaunchEffect(164, 0, 0, 0, 0);
      return;
    }
    case 339:
      for (int e = 1300; e <= 1309; ++e) mgrStop(e);
      for (int e = 1467; e <= 1476; ++e) mgrStop(e);
      if (exactlyOn && value >= 1 && value <= 10)
        mgrLaunch(static_cast<int>(value) + (visuals && visuals->AlternateEffects() ? 1466 : 1299), false);
      return;
    case 422:
      DropAll(823);
      if (on) {
        PlaySoundAtPlayer("effect\\manhole.wav");
        if (!IsMonsterJobId(a_.GetDisplayJob())) attach(823);
      }
      return;
    case 1125:
      if (exactlyOn) {
        if (!mgrRuns(1362)) {
          mgrLaunch(1362, false);
          PlaySoundAtPlayer("effect\\s포이즌버스터.wav");
        }
      } else {
        mgrRemove(1362);
      }
      return;
    case 1160: case 1263: if (on) attach(2294); return;
    case 1162: case 1261: if (on) attach(2296); return;
    case 1200: if (on) attach(2288); return;
    case 1259: if (on) attach(2293); return;
    case 1260: if (on) attach(2297); return;
    case 1262: case 1271: if (on) attach(2298); return;
    case 1173:
      if (on) {
        for (int e : {1710, 2280})
          if (ManagedEffect* m = mgrLaunch(e, false)) effects->SetParam(m, 700);
      } else {
        mgrStop(1710);
        mgrStop(2280);
      }
      return;
    case 1201: {
      const bool alt = visuals && visuals->AlternateEffects();
      if (!on) {
        mgrRemove(1853);
        if (!alt) mgrRemove(1852);
        return;
      }
      if (!mgrRuns(1853)) mgrLaunch(1853, false);
      if (!alt && !mgrRuns(1852)) mgrLaunch(1852, false);
      attach(2300);
      return;
    }
    case 1205:
      if (!a_.IsPlayer()) return;
      if (exactlyOn) {
        if (!a_.HasEffect(334)) attach(334);
        if (ActorClient* client = a_.Client()) client->SetPlayerDarkness(1);
        DropOne(164);
        if (World() && World()->player) World()->player->LaunchEffect(164, 0, 0, 0, 0);
      } else {
        if (a_.HasEffect(334)) DropOne(334);
        if (ActorClient* client = a_.Client()) client->SetPlayerDarkness(0);
      }
      a_.instantVar.Set(16, on ? 1 : 0);
      return;
    case 1206: a_.Send(exactlyOn ? 156 : 157); return;
    case 1207:
      a_.Send(exactlyOn ? 152 : 153);
      if (exactlyOn) mgrLaunch(2244, false);
      return;
    case 1209:
      a_.Send(exactlyOn ? 156 : 157);
      mgrStop(2245);
      if (exactlyOn) mgrLaunch(2245, false);
      return;
    case 1212: case 1214: case 1215: case 1216: {
      static const int kTint[4][3] = {{255, 0, 0}, {170, 0, 170}, {0, 0, 255}, {255, 0, 0}};
      const int i = status == 1212 ? 0 : status - 1213;
      if (on) {
        a_.SendMsg(nullptr, 127, kTint[i][0], kTint[i][1], kTint[i][2], 0);
        if (status == 1212) mgrStop(2269), mgrLaunch(2269, false);
        if (status == 1214) mgrLaunch(2274, false);
        if (status == 1216) mgrLaunch(2246, false);
      } else {
        a_.Send(128);
        if (status == 1212) mgrStop(2269);
        if (status == 1214) mgrStop(2274);
      }
      a_.instantVar.Set(status == 1212 ? 13 : status == 1214 ? 14 : status == 1215 ? 15 : 12, on ? 1 : 0);
      return;
    }
    case 1213: a_.Send(on ? 154 : 155); return;
    case 1220:
      if (on) {
        mgrLaunch(2181, false);
        if (ManagedEffect* e = mgrLaunch(2182, false)) effects->SetParam(e, 544);
      } else {
        mgrStop(2182);
      }
      return;
    case 1230:
    case 1231: {
      const int ids[3] = {status == 1230 ? 2054 : 2081, status == 1230 ? 2051 : 2078, status == 1230 ? 2052 : 2079};
      if (on) {
        mgrLaunch(ids[0], false);
        for (int i = 1; i < 3; ++i)
          if (ManagedEffect* e = mgrLaunch(ids[i], false)) effects->SetParam(e, 1000);
      } else {
        for (int i = status == 1230 ? 1 : 0; i < 3; ++i) mgrStop(ids[i]);
      }
      return;
    }
    case 1237:
      if (!on) {
        mgrRemove(1817);
      } else {
        mgrLaunch(1817, false);
        attach(2296);
      }
      return;
    case 1337:
    case 1338: {
      const int effect = status == 1337 ? 2305 : 2306;
      if (on) mgrLaunch(effect, false);
      else if (effects)
        if (ManagedEffect* e = effects->FindEffect(owner, effect)) effects->Restart(e);
      return;
    }
    case 1175: {
      if (!effects) return;
      if (value2 != 0) {
        mgrRemove(1764);
        CGameActor* named = FindActor(static_cast<uint32_t>(value2));
        if (!named) return;
        effects->LaunchEffect(static_cast<uint32_t>(value2), 1767, C3dVector{}, 0, -1);
        named->PlayStatusSound("effect\\DK_CHARGINGPIERCE3.wav");
        return;
      }
      ManagedEffect* e = effects->FindEffect(owner, 1764);
      if (!e) e = mgrLaunch(1764, false);
      if (e) effects->SetValues(e, static_cast<int32_t>(value & 0xFFFFFFFF), static_cast<int32_t>(value >> 32));
      return;
    }
    case 1126: case 1166: case 1176: {
      CGameActor* self = FindActor(owner);
      if (!self || !effects) return;
      const int ids[2] = {status == 1126 ? 1644 : status == 1166 ? 1599 : 1726, status == 1176 ? 1727 : 0};
      for (int e : ids)
        if (e) effects->StopEffect(owner, e);
      if (on)
        for (int e : ids)
          if (e) effects->LaunchEffect(owner, e, C3dVector{}, 0, -1);
      return;
    }
    case 1139: case 1141: case 1142: case 1148: case 1165: case 1167: {
      CGameActor* self = FindActor(owner);
      if (!self) return;
      const int effect = status == 1139 ? 1398 : status == 1141 ? 1420 : status == 1142 ? 396
                         : status == 1148 ? 1525 : status == 1165 ? 1610 : 1601;
      self->Send(109, effect);
      if (on) self->LaunchEffect(effect, 0, 0, 0, 0);
      return;
    }
    case 1149: {
      CGameActor* self = FindActor(owner);
      if (!self) return;
      ActorClient* client = a_.Client();
      const bool player = self->IsPlayer();
      const int32_t form = !exactlyOn ? 0 : value == 2 ? 2 : 1;
      self->SetMountFlag(form);
      if (player && client) client->SetPlayerMountFlag(form);
      self->Send(form == 0 ? 106 : 105);
      return;
    }
    default: break;
  }
  // Every other status goes to the registry.
  if (visuals) visuals->RunStatusAction(static_cast<int32_t>(status64), on, value, &a_);
}

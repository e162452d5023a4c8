// The visuals of a status starting or ending on an actor (message 110): the
// attached-effect toggles, the effect manager's toggles, hat effects, status
// texts and the statuses with visuals of their own; every other status goes
// to the status-action registry. One table gives each status its handler; it
// is built once from the families' tables and the statuses of their own.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

#include "state/jobs/JobPredicates.h"
#include "world/actors/ActorMessages.h"
#include "world/sprites/CharacterLooks.h"
#include "world/view/World.h"
#include "shell/ActorState.h"

namespace {

// Family 1: the attached effects a status drops and relaunches when on, with
// the effect message 44 pair of the first (a 0: none).
struct AttachedToggle {
  // A status takes the first entry that lists it, and statuses in one entry share the same
  // effects.
  std::initializer_list<int> statuses;
  std::initializer_list<int> effects;
  // Sent only when a is nonzero, so entries that leave both at their defaults send no Level
  // message.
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
const float kStatus350Values[3] = {2.0f, 0.0f, 0.0f};
const float kStatus646Sizes[3] = {180.0f, 180.0f, -1.0f};

// Family 2: effect-manager toggles. Flags: P at the actor's position, S stop
// before the launch, U only when not running, R only when registered, X
// found and removed when off.
enum : unsigned { P = 1, S = 2, U = 4, R = 8, X = 16 };
// The flags are separate bits and combine: P | R | S for status 645 is 11.
struct ManagerToggle {
  int status;
  std::initializer_list<int> effects;
  // With no flags the effect is launched at a zero vector without any check, and stopped by id
  // when the status ends.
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

// One status change on the actor: what the handlers work with.
struct ActorMessageHandler::StatusCall {
  using Handler = void (*)(StatusCall& c);

  // Lives for one OnStatus call and borrows everything it points to, so a handler must not store
  // it.
  ActorMessageHandler& h;
  CGameActor& a;
  // This and the effect manager may be null. The helpers below check the manager, but code that
  // uses either pointer directly has to check it first.
  ActorVisuals* visuals;
  ActorEffects* effects;
  int status;
  // on is true for any nonzero value, exactlyOn for 1 alone. A value of 2 therefore counts as on
  // for most handlers and as off for those that test exactlyOn.
  bool on, exactlyOn;
  // The actor's gid, the key under which the manager's effects are launched, found and stopped.
  uint32_t owner;
  int64_t value, value2;

  // An effect attached to the actor.
  AttachedEffect* Attach(int effect) { return a.LaunchEffect(effect, 0, 0, 0, 0); }
  // The effect manager's effects of the actor.
  ManagedEffect* Launch(int effect, bool atPos, int32_t extra = -1) {
    // Returns null without a manager, so a non-null result also proves that effects can be used.
    // Without atPos the position is a zero vector.
    return effects ? effects->LaunchEffect(owner, effect, atPos ? a.pos : C3dVector{}, 0, extra) : nullptr;
  }
  bool Runs(int effect) { return effects && effects->HasEffect(owner, effect); }
  void Stop(int effect) {
    if (effects) effects->StopEffect(owner, effect);
  }
  void Remove(int effect) {
    if (!effects) return;
    // Looks the effect up and removes the found object, where Stop only passes the id on to the
    // manager.
    if (ManagedEffect* e = effects->FindEffect(owner, effect)) effects->RemoveEffect(e);
  }
  // The player's darkening statuses dim the map's light while they last.
  void DimMap() {
    // Statuses on other actors leave the map's light alone.
    if (!a.IsPlayer()) return;
    if (ActorClient* client = a.Client()) client->SetMapDimmed(on);
  }

  // Family 1: attached effects dropped, and relaunched when on.
  static void RunAttached(StatusCall& c) {
    // The search needs no check for a miss, because Claims() gives this handler only statuses
    // taken from kAttached. A status added by hand elsewhere would break that.
    const auto t = std::find_if(std::begin(kAttached), std::end(kAttached),
                                [&](const AttachedToggle& t) { return Contains(t.statuses, c.status); });
    // Dropping comes first even when the status starts, so a repeated start replaces the effects
    // instead of stacking them. Status 165 drops 418 and 544, then attaches both again.
    for (int effect : t->effects) c.h.DropAll(effect);
    if (!c.on) {
      // Status 360 also switches a flag of the HP gauge: 1 when it ends, 0 while it lasts. Actors
      // without a gauge skip it.
      if (c.status == 360 && c.a.hpGauge) c.a.hpGauge->SetFlag(1);
      return;
    }
    for (int effect : t->effects) {
      AttachedEffect* e = c.Attach(effect);
      if (!e) continue;
      // Status 25, for example, sends 65535 and 128 to its new effect 166, while status 2 sends
      // 65535 and 130 to the same effect id.
      if (t->a) e->SendEffectMsg(&c.a, EffectMsg::Level, t->a, t->b);
      if (c.status == 350) e->SendEffectMsg(&c.a, EffectMsg::TargetVectors, RecordParam(kStatus350Values), 0);
      if (c.status == 646) e->SendEffectMsg(&c.a, EffectMsg::TargetVectors, RecordParam(kStatus646Sizes), 0);
    }
    if (c.status == 360 && c.a.hpGauge) c.a.hpGauge->SetFlag(0);
  }

  // Family 2: the effect manager's effects.
  static void RunManager(StatusCall& c) {
    // As in family 1, the entry is always found, because Claims() builds this handler's statuses
    // from the same table.
    const auto t = std::find_if(std::begin(kManager), std::end(kManager),
                                [&](const ManagerToggle& t) { return t.status == c.status; });
    for (int effect : t->effects) {
      if (!c.on) {
        if (t->flags & X) c.Remove(effect);
        else c.Stop(effect);
        continue;
      }
      // Without a manager nothing counts as registered, so an R entry is skipped.
      if ((t->flags & R) && !(c.effects && c.effects->IsEffectTypeRegistered(effect))) continue;
      // Tested before the stop, so a running effect with U carries on undisturbed instead of
      // restarting.
      if ((t->flags & U) && c.Runs(effect)) continue;
      if (t->flags & S) {
        // Statuses 1038 to 1043 stop the effect only if it runs; the other S entries send the stop
        // unconditionally. Either way the launch below starts afresh.
        if (c.status < 1038 || c.status > 1043 || c.Runs(effect)) c.Stop(effect);
      }
      c.Launch(effect, (t->flags & P) != 0);
    }
  }

  // 1016 to 1025: manager effects 1151 to 1160.
  static void RunManagerRange(StatusCall& c) {
    // The id is the status plus 135, so 1016 gives 1151. A start launches without looking for a
    // running copy, while an end stops only a running one.
    if (c.on) c.Launch(c.status + 135, false);
    else if (c.Runs(c.status + 135)) c.Stop(c.status + 135);
  }

  // Family 3: hat effects.
  static void RunHat(StatusCall& c) {
    for (const auto& hat : kHats)
      if (hat[0] == c.status) return c.a.SetHatEffect(c.owner, hat[1], c.on ? 1 : 0);
  }

  // 895: the hat effect of the status's value.
  static void RunHatByValue(StatusCall& c) {
    // The id comes from the value when the status ends too, so an end must carry the value of its
    // start: 3 means hat effect 2415 both times.
    c.a.SetHatEffect(c.owner, static_cast<int32_t>(c.value) + 2412, c.on ? 1 : 0);
  }

  // Family 4: 277 to 281, a status text over the actor.
  static void RunStatusText(StatusCall& c) {
    static const char* const kTexts[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
    // on is not tested, so every call for these statuses shows the effect and its text.
    c.a.LaunchEffect(456, 0, 0, 0, 0);
    // The status indexes the table from 277: 279 gives index 2, "HP UP!". Extending the range in
    // Claims() needs a new text here.
    c.a.SendMsg(nullptr, ActorMsg::ChatBalloon, RecordParam(kTexts[c.status - 277]), 0, 0, 0);
  }

  // The statuses with visuals of their own.

  // 86
  static void Status86(StatusCall& c) {
    // Both effects go before the relaunch, so repeated starts leave a single pair.
    c.h.DropAll(203);
    c.h.DropAll(166);
    if (c.on) {
      c.Attach(203);
      if (AttachedEffect* e = c.Attach(166)) e->SendEffectMsg(&c.a, EffectMsg::Level, kEffectMarker, 128);
    }
  }

  // 121
  static void Status121(StatusCall& c) {
    // 395 is only cleared here and never launched by this handler; 396 is the effect that shows
    // the status.
    c.h.DropOne(395);
    c.h.DropAll(396);
    if (c.on) c.Attach(396);
  }

  // 394
  static void Status394(StatusCall& c) {
    // The bound ends the loop even if a drop leaves 809 in place: with three effects carried it
    // runs at most four rounds. Each round also drops an 819.
    for (size_t rounds = c.a.effectList.size() + 1; rounds > 0 && c.a.HasEffect(809); --rounds) {
      c.h.DropOne(809);
      c.h.DropOne(819);
    }
    if (c.on) c.Attach(809);
  }

  // 434
  static void Status434(StatusCall& c) {
    c.h.DropOne(879);
    // An on value other than 1 only removes the effect.
    if (c.exactlyOn) c.Attach(879);
  }

  // 439, 441, 451
  static void Status439(StatusCall& c) {
    // An end does nothing here; the old copy is dropped when the status next starts. The ids 865,
    // 867 and 871 are also used by family 1 entries, whose DropAll covers them as well.
    if (c.exactlyOn) {
      const int effect = c.status == 439 ? 865 : c.status == 441 ? 867 : 871;
      c.h.DropOne(effect);
      c.Attach(effect);
    }
  }

  // 445
  static void Status445(StatusCall& c) {
    // The job check precedes the drop, so actors with other jobs keep whatever 925 they carry.
    if (!IsPcJob(c.a.GetDisplayJob())) return;
    c.h.DropAll(925);
    if (c.on)
      if (AttachedEffect* e = c.Attach(925)) e->SendEffectMsg(&c.a, EffectMsg::Level, kEffectPreset, 925);
  }

  // 730
  static void Status730(StatusCall& c) {
    c.h.DropAll(1040);
    // The status shows two copies of the effect, which is why the step above drops all of them and
    // not one.
    if (c.on) c.Attach(1040), c.Attach(1040);
  }

  // 1014, 1301
  static void Status1014(StatusCall& c) {
    // A start attaches without dropping first. Effect 744 also belongs to statuses 360 and 379 in
    // family 1.
    const int effect = c.status == 1014 ? 1148 : 744;
    if (c.on) c.Attach(effect);
    else c.h.DropAll(effect);
  }

  // 1050, 1055
  static void Status1050(StatusCall& c) {
    const int effect = c.status == 1050 ? 1201 : 1222;
    // Stopping a running copy first makes a repeated start play from the beginning, together with
    // its sound.
    if (c.Runs(effect)) c.Stop(effect);
    if (c.on) {
      c.Launch(effect, false);
      c.a.PlayStatusSound(c.status == 1050 ? "effect\\t_캐스팅.wav" : "effect\\t_바람방출.wav");
    }
  }

  // 1152
  static void Status1152(StatusCall& c) {
    // The stop comes before the launch so that a repeat with another value replaces the effect;
    // the value is passed on as the launch's extra argument.
    c.Stop(1800);
    if (c.on) c.Launch(1800, true, static_cast<int32_t>(c.value));
  }

  // 1196
  static void Status1196(StatusCall& c) {
    // Unlike 1152, a start does not stop a running copy first.
    if (!c.on) c.Stop(1913);
    else c.Launch(1913, true, static_cast<int32_t>(c.value));
  }

  // 1204, 1221, 1249
  static void Status1204(StatusCall& c) {
    // These effects are only launched; the end of the status does nothing here.
    if (c.on) c.Launch(c.status == 1204 ? 2190 : c.status == 1221 ? 2202 : 2238, false);
  }

  // 1208
  static void Status1208(StatusCall& c) {
    if (c.on) {
      // 2270 runs while the status lasts and 2271 follows it. The closing effect needs a running
      // 2270, so an end without a start shows nothing.
      c.Launch(2270, false);
    } else if (c.Runs(2270)) {
      c.Stop(2270);
      c.Launch(2271, false);
    }
    // The player's own actor gets 2272 on top, stopped without a check when the status ends.
    if (c.a.IsPlayer()) {
      if (c.on) c.Launch(2272, false);
      else c.Stop(2272);
    }
  }

  // 722
  static void Status722(StatusCall& c) {
    c.h.DropOne(1056);
    // The drop above concerns the attached effect, while the launch goes to the manager and only
    // if it has 1056 registered.
    if (c.on && c.effects && c.effects->IsEffectTypeRegistered(1056)) c.Launch(1056, true);
  }

  // 659
  static void Status659(StatusCall& c) {
    c.Stop(1005);
    // The stage is set only on an effect that was really made; a null launch is passed over.
    if (c.on && c.effects && c.effects->IsEffectTypeRegistered(1005))
      if (ManagedEffect* e = c.Launch(1005, false)) c.effects->SetStage(e, 10);
    // 963 is an attached effect, handled apart from the manager's 1005, so it appears even when
    // 1005 is not registered.
    c.h.DropAll(963);
    if (c.on) c.Attach(963);
  }

  // 754
  static void Status754(StatusCall& c) {
    // Launched under id 0 rather than the actor's, so Stop and Remove, which search by owner, do
    // not reach it.
    if (c.on && c.effects) c.effects->LaunchEffect(0, 1076, c.a.pos, 0, -1);
  }

  // 757
  static void Status757(StatusCall& c) {
    if (c.on) {
      // Dropped on a start only. The new 1074 is again launched under id 0 at the actor's
      // position.
      c.h.DropOne(1061);
      if (c.effects) c.effects->LaunchEffect(0, 1074, c.a.pos, 0, -1);
    }
  }

  // 755
  static void Status755(StatusCall& c) {
    c.a.Send(ActorMsg::EndEffect, 1075, true);
    if (c.on && c.effects) {
      // An owner in the client's id set is spared 1061 but still gets 1075. Without a client
      // nobody is spared.
      const bool spared = c.h.Client() && c.h.Client()->InIdSet(c.owner);
      if (!spared && c.effects->IsEffectTypeRegistered(1061)) c.Launch(1061, true);
      if (c.effects->IsEffectTypeRegistered(1075)) c.Launch(1075, true);
    }
  }

  // 856
  static void Status856(StatusCall& c) {
    if (c.a.IsPlayer())
      if (ActorClient* client = c.a.Client()) client->SetPlayerSpecialForm(static_cast<int32_t>(c.value));
    // on is not tested: the value alone sets the form, for an end as well. It is stored before the
    // sprites, paths and palettes are reloaded below.
    c.a.specialForm = static_cast<int32_t>(c.value);
    c.a.LoadJobSprites(c.a.GetDisplayJob());
    c.a.UpdateImfPath();
    c.a.UpdateHeadPalette();
    c.a.UpdateBodyPalette();
  }

  // 613
  static void Status613(StatusCall& c) {
    // An actor in state 25 is first returned to standing, before its form flag and job change.
    if (c.a.state == 25) c.a.ChangeState(actor::kStand, 1);
    c.a.SetFormFlag(c.on ? 1 : 0);
    const int32_t shown = c.a.GetDisplayJob();
    const CharacterLooks* looks = c.a.context_.actors ? c.a.context_.actors->looks : nullptr;
    // On a start the displayed job is set again; on an end the looks table gives its base job.
    // Without that table the displayed job is kept.
    c.a.SetJob(c.on || !looks ? shown : looks->BaseJob(shown));
    // Sets the palette the actor already reports once more, now that the job has been set.
    c.a.SetBodyPalette(c.a.GetBodyPalette());
    c.a.SetRobe(0, true);
  }

  // 982
  static void Status982(StatusCall& c) {
    if (IsDoramJobId(c.a.GetDisplayJob())) c.a.SetDoramFlag(c.on ? 1 : 0);
  }

  // 160
  static void Status160(StatusCall& c) { c.DimMap(); }

  // 95
  static void Status95(StatusCall& c) {
    // Runs for start and end alike; this handler launches nothing.
    c.h.DropAll(453);
  }

  // 97
  static void Status97(StatusCall& c) {
    if (c.on) {
      if (!c.a.HasEffect(655)) c.Attach(655);
    } else {
      // Each 655 dropped is traded for a 656, so two copies leave two. The bound is taken before
      // the loop, so the effects attached inside it do not lengthen it.
      for (size_t rounds = c.a.effectList.size() + 1; rounds > 0 && c.a.HasEffect(655); --rounds) {
        c.h.DropOne(655);
        c.Attach(656);
      }
    }
  }

  // 133
  static void Status133(StatusCall& c) {
    // The check has to come before the drop, since 443 is attached only when 442 was still
    // carried. Start and end behave the same.
    if (c.a.HasEffect(442)) c.Attach(443);
    c.h.DropOne(442);
  }

  // 134
  static void Status134(StatusCall& c) {
    // The sound and effect 426 come on every call, start or end; only the drop depends on 442
    // being carried.
    c.a.PlayStatusSound("effect\\T_벽튕김.wav");
    c.Attach(426);
    if (c.a.HasEffect(442)) c.h.DropOne(442);
  }

  // 159
  static void Status159(StatusCall& c) {
    if (c.on) c.Attach(546);
  }

  // 405
  static void Status405(StatusCall& c) {
    if (c.on && !c.a.HasEffect(909)) c.Attach(909);
  }

  // 416, 417
  static void Status416(StatusCall& c) {
    // While on, the motion is held and the colour locked at 0x40 in all three channels, the same
    // 64 that body state 1 uses in SetOptions.
    c.a.holdMotion = c.on ? 1 : 0;
    c.a.colorLocked = c.on ? 1 : 0;
    c.a.colorB = c.a.colorG = c.a.colorR = c.on ? 0x40 : 0xFF;
  }

  // 435
  static void Status435(StatusCall& c) { c.a.Send(c.exactlyOn ? ActorMsg::Sleep : ActorMsg::WakeUp); }

  // 571
  static void Status571(StatusCall& c) {
    if (c.effects) c.effects->LaunchStatusEffect(c.a, c.on, c.value);
  }

  // 621, 651, 665
  static void Status621(StatusCall& c) {
    // An end passes -1 as the job. The last argument is the slot: 0 for 621, 1 for 651 and 2 for
    // 665.
    c.a.SetOverrideJob(c.on ? static_cast<int32_t>(c.value) : -1, c.status == 621 ? 0 : c.status == 651 ? 1 : 2);
    // The display job may differ once the override has gone, so a dead actor gets its death action
    // set again for the job it now shows.
    if (!c.on && c.a.state == actor::kDead)
      c.a.SetAction(CGameActor::GetStateAction(actor::kDead, c.a.GetDisplayJob(), false), 0, 0);
  }

  // 672
  static void Status672(StatusCall& c) {
    c.a.nameHidden = c.on ? 1 : 0;
  }

  // 673
  static void Status673(StatusCall& c) {
    if (!c.on) {
      c.a.cartGrade = 0;
      c.a.Send(ActorMsg::HideCartMark);
    } else if (c.value != c.a.cartGrade) {
      c.a.cartGrade = static_cast<int32_t>(c.value);
      // 0x46 joins the bits 0x2, 0x4 and 0x40, under which the tail is hidden. The grade is stored
      // all the same, and ShowTail sends the mark when the actor reappears.
      if ((c.a.option & 0x46) == 0) {
        c.a.Send(ActorMsg::HideCartMark);
        c.a.Send(ActorMsg::ShowCartMark);
      }
    }
  }

  // 696
  static void Status696(StatusCall& c) {
    // value2 alone decides: nonzero sets that clan and zero clears it, whatever the on value.
    if (c.value2 != 0) c.a.SetClan(1, static_cast<int32_t>(c.value2));
    else c.a.SetClan(0, 0);
  }

  // 710
  static void Status710(StatusCall& c) {
    if (c.on) c.a.SendMsg(nullptr, ActorMsg::Tint, 50, 150, 255, 0);
  }

  // 893
  static void Status893(StatusCall& c) {
    // While status 933 holds statusLock, the end of 893 leaves the state alone, so it does not
    // stand the actor up in the middle of the other status.
    if (c.on) c.a.ChangeState(47, 1);
    else if (!c.a.statusLock)
      c.a.ChangeState(actor::kStand, 1);
  }

  // 933
  static void Status933(StatusCall& c) {
    if (c.on) {
      c.a.ChangeState(48, 1);
      c.a.holdMotion = 1;
      // Read by Status893, which would otherwise return the actor to standing.
      c.a.statusLock = 1;
    } else {
      // The state, depth and pickable flag are written directly before ChangeState is called; the
      // hold and the lock are released after it.
      c.a.state = actor::kStand;
      c.a.perspectiveDepth = 0;
      c.a.isPickable = 1;
      c.a.ChangeState(actor::kStand, 1);
      c.a.holdMotion = 0;
      c.a.statusLock = 0;
    }
  }

  // 29
  static void Status29(StatusCall& c) {
    if (!c.on) {
      // The lock is released before the state is changed, and the motion hold last.
      c.a.stateLocked = 0;
      c.a.state = actor::kStand;
      c.a.perspectiveDepth = 0;
      c.a.isPickable = 1;
      c.a.ChangeState(actor::kStand, 1);
      c.a.holdMotion = 0;
    } else {
      c.a.stateLocked = 1;
      // An actor whose sprite override job is 1 or more uses the fixed action 32; the others take
      // the state 3 action of their display job.
      if (c.a.GetSpriteOverrideJob() >= 1) c.a.SetAction(32, 0, 1);
      else c.a.SetAction(CGameActor::GetStateAction(3, c.a.GetDisplayJob(), false), 0, 1);
      c.a.holdMotion = 1;
    }
  }

  // 34
  static void Status34(StatusCall& c) {
    if (c.a.IsPlayer() && c.visuals) c.visuals->SetUpsideDown(c.on);
  }

  // 87, 235
  static void Status87(StatusCall& c) {
    // Each round drops one 254 and one 1132, as the two are attached as a pair. The bound ends the
    // loop even if a drop removes nothing.
    for (size_t rounds = c.a.effectList.size() + 1; rounds > 0 && c.a.HasEffect(254); --rounds) {
      c.h.DropOne(254);
      c.h.DropOne(1132);
    }
    // True for the client's own character and for actors without a player job. These combine the
    // status with their hat effects; the others follow the on value alone.
    const bool own = (c.h.Client() && static_cast<uint32_t>(c.a.gid) == c.h.Client()->PlayerCharId()) ||
                     !IsPcJob(c.a.GetDisplayJob());
    bool show = c.on;
    if (own) {
      if (c.on) c.a.marks.statusEffectBits |= 0x10;
      else c.a.marks.statusEffectBits ^= 0x10;
      // Bit 0x10 of either word is enough. With status bits 0 and hat bits 0x10 the pair is
      // attached again although the status has ended.
      show = ((c.a.marks.statusEffectBits | c.a.marks.hatEffectBits) & 0x10) != 0;
    }
    if (show) c.Attach(254), c.Attach(1132);
  }

  // 149, 1056, 1057, 1058, 1059
  static void Status149(StatusCall& c) {
    c.DimMap();
    // Applies to every actor, whereas the dimming above is for the player only.
    if (!c.on) c.h.DropAll(424);
  }

  // 152
  static void Status152(StatusCall& c) {
    if (!c.a.IsPlayer()) return;
    // Values outside 2 to 11 skip the darkness but still restart the aura below.
    if (c.value >= 2 && c.value <= 11) {
      // Value 2 gives effect 475 and value 11 gives 484, the same range the loop below clears.
      // Changing one range means changing the other.
      const int darkness = 473 + static_cast<int>(c.value);
      // Must come before the loop that drops the levels. The sound and 487 then mark a change of
      // level, not a repeat of the current one.
      if (!c.a.HasEffect(darkness)) {
        c.Attach(487);
        c.h.PlaySoundAt("effect\\_blind.wav", {0.0f, -100.0f, 0.0f});
      }
      for (int e = 475; e <= 484; ++e)
        if (c.a.HasEffect(e)) c.h.DropOne(e);
      c.Attach(darkness);
    }
    // The aura is effect 164; one is dropped before LaunchStatusAura starts a new one, so they do
    // not pile up.
    c.h.DropOne(164);
    if (c.h.World() && c.h.World()->player) c.h.World()->player->LaunchStatusAura();
  }

  // 363-367: the element ball of slot status - 363 (the value names the element).
  static void StatusElementBall(StatusCall& c) {
    c.a.SetElementalBall(c.status - 363, c.on ? 1 : 0, static_cast<int>(c.value));
  }

  // 339
  // An on value of 1 with a level outside 1 to 10 leaves the running level.
  static void Status339(StatusCall& c) {
    const bool level = c.value >= 1 && c.value <= 10;
    if (c.exactlyOn && !level) return;
    // Both ranges are stopped because the choice between them depends on a setting that may differ
    // from the one at launch. Level 3 is 1302 in the first range and 1469 in the alternate one.
    for (int e = 1300; e <= 1309; ++e) c.Stop(e);
    for (int e = 1467; e <= 1476; ++e) c.Stop(e);
    if (c.exactlyOn)
      c.Launch(static_cast<int>(c.value) + (c.visuals && c.visuals->AlternateEffects() ? 1466 : 1299), false);
  }

  // 422
  static void Status422(StatusCall& c) {
    c.h.DropAll(823);
    if (c.on) {
      c.h.PlaySoundAtPlayer("effect\\manhole.wav");
      // The sound is played for any actor, but monsters do not get the effect.
      if (!IsMonsterJobId(c.a.GetDisplayJob())) c.Attach(823);
    }
  }

  // 1125
  static void Status1125(StatusCall& c) {
    if (c.exactlyOn) {
      // A repeated start neither relaunches the effect nor replays its sound.
      if (!c.Runs(1362)) {
        c.Launch(1362, false);
        c.h.PlaySoundAtPlayer("effect\\s포이즌버스터.wav");
      }
    } else {
      c.Remove(1362);
    }
  }

  // 1160, 1263
  static void Status1160(StatusCall& c) {
    // Only a start does something: it attaches the effect, and nothing here drops it at the end.
    // The handlers of 1162, 1200, 1259, 1260 and 1262 work the same way.
    if (c.on) c.Attach(2294);
  }

  // 1162, 1261
  static void Status1162(StatusCall& c) {
    if (c.on) c.Attach(2296);
  }

  // 1200
  static void Status1200(StatusCall& c) {
    if (c.on) c.Attach(2288);
  }

  // 1259
  static void Status1259(StatusCall& c) {
    if (c.on) c.Attach(2293);
  }

  // 1260
  static void Status1260(StatusCall& c) {
    if (c.on) c.Attach(2297);
  }

  // 1262, 1271
  static void Status1262(StatusCall& c) {
    if (c.on) c.Attach(2298);
  }

  // 1173
  static void Status1173(StatusCall& c) {
    if (c.on) {
      // A non-null result means the manager exists, which is why effects is used here without its
      // own check.
      for (int e : {1710, 2280})
        if (ManagedEffect* m = c.Launch(e, false)) c.effects->SetParam(m, 700);
    } else {
      c.Stop(1710);
      c.Stop(2280);
    }
  }

  // 1201
  static void Status1201(StatusCall& c) {
    // With alternate effects on, 1852 is neither launched nor removed; only 1853 is handled.
    const bool alt = c.visuals && c.visuals->AlternateEffects();
    if (!c.on) {
      c.Remove(1853);
      if (!alt) c.Remove(1852);
      return;
    }
    if (!c.Runs(1853)) c.Launch(1853, false);
    if (!alt && !c.Runs(1852)) c.Launch(1852, false);
    // Not guarded like the two launches above, so every start attaches a 2300.
    c.Attach(2300);
  }

  // 1205
  static void Status1205(StatusCall& c) {
    if (!c.a.IsPlayer()) return;
    if (c.exactlyOn) {
      // The same effect and darkness value that blindness uses in SetOptions; the check keeps a
      // second 334 from being attached.
      if (!c.a.HasEffect(334)) c.Attach(334);
      if (ActorClient* client = c.a.Client()) client->SetPlayerDarkness(1);
      c.h.DropOne(164);
      if (c.h.World() && c.h.World()->player) c.h.World()->player->LaunchStatusAura();
    } else {
      if (c.a.HasEffect(334)) c.h.DropOne(334);
      if (ActorClient* client = c.a.Client()) client->SetPlayerDarkness(0);
    }
    // SetOptions reads slot 16 and leaves effect 334 and the darkness in place while it is
    // nonzero, even when the health word shows no blindness.
    c.a.instantVar.Set(16, c.on ? 1 : 0);
  }

  // 1206
  static void Status1206(StatusCall& c) {
    // Status 1209 uses this same mark.
    c.a.Send(c.exactlyOn ? ActorMsg::ShowEmotionMark4 : ActorMsg::HideEmotionMark4);
  }

  // 1207
  static void Status1207(StatusCall& c) {
    c.a.Send(c.exactlyOn ? ActorMsg::ShowEmotionMark3 : ActorMsg::HideEmotionMark3);
    if (c.exactlyOn) c.Launch(2244, false);
  }

  // 1209
  static void Status1209(StatusCall& c) {
    c.a.Send(c.exactlyOn ? ActorMsg::ShowEmotionMark4 : ActorMsg::HideEmotionMark4);
    // The stop runs for start and end, so a repeated start restarts 2245.
    c.Stop(2245);
    if (c.exactlyOn) c.Launch(2245, false);
  }

  // 1212, 1214, 1215, 1216
  static void Status1212(StatusCall& c) {
    static const int kTint[4][3] = {{255, 0, 0}, {170, 0, 170}, {0, 0, 255}, {255, 0, 0}};
    // Skips the gap left by 1213, which has its own handler: 1212 gives 0, 1214 gives 1, 1215
    // gives 2 and 1216 gives 3.
    const int i = c.status == 1212 ? 0 : c.status - 1213;
    if (c.on) {
      c.a.SendMsg(nullptr, ActorMsg::Tint, kTint[i][0], kTint[i][1], kTint[i][2], 0);
      // Only 1212 stops its effect before launching it again; 1214 and 1216 launch directly, and
      // 1215 has a tint alone.
      if (c.status == 1212) c.Stop(2269), c.Launch(2269, false);
      if (c.status == 1214) c.Launch(2274, false);
      if (c.status == 1216) c.Launch(2246, false);
    } else {
      c.a.Send(ActorMsg::ClearTint);
      if (c.status == 1212) c.Stop(2269);
      if (c.status == 1214) c.Stop(2274);
    }
    // SetOptions keeps the tint while one of slots 12 to 15 is 1. 1212 uses slot 13, 1214 slot 14,
    // 1215 slot 15 and 1216 slot 12.
    c.a.instantVar.Set(c.status == 1212 ? 13 : c.status == 1214 ? 14 : c.status == 1215 ? 15 : 12, c.on ? 1 : 0);
  }

  // 1213
  static void Status1213(StatusCall& c) { c.a.Send(c.on ? ActorMsg::ShowExtraMark : ActorMsg::HideExtraMark); }

  // 1220
  static void Status1220(StatusCall& c) {
    if (c.on) {
      // 2181 accompanies the start and is not stopped later; 2182 lasts until the end and gets the
      // parameter 544.
      c.Launch(2181, false);
      if (ManagedEffect* e = c.Launch(2182, false)) c.effects->SetParam(e, 544);
    } else {
      c.Stop(2182);
    }
  }

  // 1230, 1231
  static void Status1230(StatusCall& c) {
    // The first id is launched plain; the other two also get the parameter 1000.
    const int ids[3] = {c.status == 1230 ? 2054 : 2081, c.status == 1230 ? 2051 : 2078, c.status == 1230 ? 2052 : 2079};
    if (c.on) {
      c.Launch(ids[0], false);
      for (int i = 1; i < 3; ++i)
        if (ManagedEffect* e = c.Launch(ids[i], false)) c.effects->SetParam(e, 1000);
    } else {
      // 1230 starts at index 1 and so leaves 2054 alone, stopping 2051 and 2052. 1231 stops all
      // three of its effects.
      for (int i = c.status == 1230 ? 1 : 0; i < 3; ++i) c.Stop(ids[i]);
    }
  }

  // 1237
  static void Status1237(StatusCall& c) {
    if (!c.on) {
      // The 2296 attached at the start is not dropped here.
      c.Remove(1817);
    } else {
      c.Launch(1817, false);
      c.Attach(2296);
    }
  }

  // 1337, 1338
  static void Status1337(StatusCall& c) {
    const int effect = c.status == 1337 ? 2305 : 2306;
    // The end does not stop the effect: if one is found under the owner it is restarted, and
    // otherwise nothing happens.
    if (c.on) c.Launch(effect, false);
    else if (c.effects)
      if (ManagedEffect* e = c.effects->FindEffect(c.owner, effect)) c.effects->Restart(e);
  }

  // 1175
  static void Status1175(StatusCall& c) {
    if (!c.effects) return;
    // A nonzero value2 names another actor and moves the display there: the owner's 1764 is
    // removed, even if that actor is not found, and 1767 is launched on the named one. The on
    // value plays no part.
    if (c.value2 != 0) {
      c.Remove(1764);
      CGameActor* named = c.h.FindActor(static_cast<uint32_t>(c.value2));
      if (!named) return;
      c.effects->LaunchEffect(static_cast<uint32_t>(c.value2), 1767, C3dVector{}, 0, -1);
      named->PlayStatusSound("effect\\DK_CHARGINGPIERCE3.wav");
      return;
    }
    // A running effect is reused and only gets new values; one is launched when none is found.
    ManagedEffect* e = c.effects->FindEffect(c.owner, 1764);
    if (!e) e = c.Launch(1764, false);
    // One 64-bit value carries two numbers, the low half first: 0x0000000200000005 passes 5 and 2.
    if (e) c.effects->SetValues(e, static_cast<int32_t>(c.value & 0xFFFFFFFF), static_cast<int32_t>(c.value >> 32));
  }

  // 1126, 1166, 1176
  static void Status1126(StatusCall& c) {
    // Used only as a test that the owner is present; the effects themselves go by its id.
    CGameActor* self = c.h.FindActor(c.owner);
    if (!self || !c.effects) return;
    // 0 marks an unused second place, which both loops skip. Only 1176 has two effects, 1726 and
    // 1727.
    const int ids[2] = {c.status == 1126 ? 1644 : c.status == 1166 ? 1599 : 1726, c.status == 1176 ? 1727 : 0};
    for (int e : ids)
      if (e) c.effects->StopEffect(c.owner, e);
    if (c.on)
      for (int e : ids)
        if (e) c.effects->LaunchEffect(c.owner, e, C3dVector{}, 0, -1);
  }

  // 1139, 1141, 1142, 1148, 1165, 1167
  static void Status1139(StatusCall& c) {
    CGameActor* self = c.h.FindActor(c.owner);
    if (!self) return;
    const int effect = c.status == 1139 ? 1398 : c.status == 1141 ? 1420 : c.status == 1142 ? 396
                       : c.status == 1148 ? 1525 : c.status == 1165 ? 1610 : 1601;
    // Ended before the launch, so a repeated start does not add a copy, and an end needs nothing
    // more.
    self->Send(ActorMsg::EndEffect, effect);
    if (c.on) self->LaunchEffect(effect, 0, 0, 0, 0);
  }

  // 1149
  static void Status1149(StatusCall& c) {
    CGameActor* self = c.h.FindActor(c.owner);
    if (!self) return;
    ActorClient* client = c.a.Client();
    const bool player = self->IsPlayer();
    // 0 unless the on value is exactly 1; then a value of 2 gives form 2 and any other value form
    // 1.
    const int32_t form = !c.exactlyOn ? 0 : c.value == 2 ? 2 : 1;
    self->SetMountFlag(form);
    // The client keeps its own copy of the player's flag, so both are set to the same form.
    if (player && client) client->SetPlayerMountFlag(form);
    self->Send(form == 0 ? ActorMsg::RidingLookOff : ActorMsg::RidingLook);
  }

  // Every claim of a status by a handler, in table order.
  static std::vector<std::pair<int, Handler>> Claims() {
    // The families come first and the single statuses last. Handlers() keeps the first claim of a
    // status, so this order settles any overlap.
    std::vector<std::pair<int, Handler>> claims;
    for (const AttachedToggle& t : kAttached)
      for (int status : t.statuses) claims.emplace_back(status, RunAttached);
    for (const ManagerToggle& t : kManager) claims.emplace_back(t.status, RunManager);
    for (int status = 1016; status <= 1025; ++status) claims.emplace_back(status, RunManagerRange);
    for (const auto& hat : kHats) claims.emplace_back(hat[0], RunHat);
    claims.emplace_back(895, RunHatByValue);
    for (int status = 277; status <= 281; ++status) claims.emplace_back(status, RunStatusText);
    // A new handler takes effect only once its status is listed here; until then the status goes
    // to the registry.
    static constexpr std::pair<int, Handler> kOwn[] = {
        {29, Status29},
        {34, Status34},
        {86, Status86},
        {87, Status87},
        {95, Status95},
        {97, Status97},
        {121, Status121},
        {133, Status133},
        {134, Status134},
        {149, Status149},
        {152, Status152},
        {159, Status159},
        {160, Status160},
        {235, Status87},
        {339, Status339},
        {363, StatusElementBall},
        {364, StatusElementBall},
        {365, StatusElementBall},
        {366, StatusElementBall},
        {367, StatusElementBall},
        {394, Status394},
        {405, Status405},
        {416, Status416},
        {417, Status416},
        {422, Status422},
        {434, Status434},
        {435, Status435},
        {439, Status439},
        {441, Status439},
        {445, Status445},
        {451, Status439},
        {571, Status571},
        {613, Status613},
        {621, Status621},
        {651, Status621},
        {659, Status659},
        {665, Status621},
        {672, Status672},
        {673, Status673},
        {696, Status696},
        {710, Status710},
        {722, Status722},
        {730, Status730},
        {754, Status754},
        {755, Status755},
        {757, Status757},
        {856, Status856},
        {893, Status893},
        {933, Status933},
        {982, Status982},
        {1014, Status1014},
        {1050, Status1050},
        {1055, Status1050},
        {1056, Status149},
        {1057, Status149},
        {1058, Status149},
        {1059, Status149},
        {1125, Status1125},
        {1126, Status1126},
        {1139, Status1139},
        {1141, Status1139},
        {1142, Status1139},
        {1148, Status1139},
        {1149, Status1149},
        {1152, Status1152},
        {1160, Status1160},
        {1162, Status1162},
        {1165, Status1139},
        {1166, Status1126},
        {1167, Status1139},
        {1173, Status1173},
        {1175, Status1175},
        {1176, Status1126},
        {1196, Status1196},
        {1200, Status1200},
        {1201, Status1201},
        {1204, Status1204},
        {1205, Status1205},
        {1206, Status1206},
        {1207, Status1207},
        {1208, Status1208},
        {1209, Status1209},
        {1212, Status1212},
        {1213, Status1213},
        {1214, Status1212},
        {1215, Status1212},
        {1216, Status1212},
        {1220, Status1220},
        {1221, Status1204},
        {1230, Status1230},
        {1231, Status1230},
        {1237, Status1237},
        {1249, Status1204},
        {1259, Status1259},
        {1260, Status1260},
        {1261, Status1162},
        {1262, Status1262},
        {1263, Status1160},
        {1271, Status1262},
        {1301, Status1014},
        {1337, Status1337},
        {1338, Status1337},
    };
    for (const auto& own : kOwn) claims.push_back(own);
    return claims;
  }

  // The handler of each status 0..kStatusCount-1 (null: the registry's).
  using Table = std::array<Handler, kStatusVisualCount>;
  static const Table& Handlers() {
    // Built on the first call and shared from then on. The language guarantees that a function's
    // static is initialised just once.
    static const Table table = [] {
      // The braces set every entry to null, which OnStatus reads as having no handler.
      Table built{};
      // Numbers outside the table are left out, and a later claim does not replace an earlier one.
      for (const auto& [status, run] : Claims())
        if (status >= 0 && status < kStatusVisualCount && !built[static_cast<size_t>(status)])
          built[static_cast<size_t>(status)] = run;
      return built;
    }();
    return table;
  }
};

std::vector<int> ActorMessageHandler::StatusVisualIds() {
  std::vector<int> ids;
  // Taken from the raw claims, so the ids come in claim order, with any repeats and out-of-range
  // numbers still in.
  for (const auto& claim : StatusCall::Claims()) ids.push_back(claim.first);
  return ids;
}

void ActorMessageHandler::OnStatus(int64_t statusNumber, int64_t onValue, int64_t value, int64_t value2) {
  ActorVisuals* visuals = Visuals();
  ActorEffects* effects = Effects();
  // A number outside the table becomes -1, so it cannot index the table, yet it still reaches the
  // registry below with its original value.
  const int status = statusNumber >= 0 && statusNumber < kStatusVisualCount ? static_cast<int>(statusNumber) : -1;
  // These two statuses are ignored altogether and do not go to the registry either.
  if (status == 264 || status == 519) return;
  if (status >= 0) {
    if (const StatusCall::Handler run = StatusCall::Handlers()[static_cast<size_t>(status)]) {
      // The fields are filled by position, so their order must match the declaration in
      // StatusCall. An onValue of 2 sets on but not exactlyOn.
      StatusCall call{*this, a_,    visuals, effects, status, onValue != 0, onValue == 1, static_cast<uint32_t>(a_.gid),
                      value, value2};
      return run(call);
    }
  }
  // Every other status goes to the registry.
  if (visuals) visuals->RunStatusAction(static_cast<int32_t>(statusNumber), onValue != 0, value, &a_);
}

// Hands the new effect straight to KeepStatusAura. It does not drop an earlier aura, so callers
// such as Status152 drop 164 first.
void CGameActor::LaunchStatusAura() { KeepStatusAura(LaunchEffect(164, 0.0f, 0.0f, 0.0f, 0.0f)); }

AttachedEffect* CGameActor::StatusAura() const {
  // Serial 0 means no aura is kept.
  if (statusAuraSerial == 0) return nullptr;
  // Searching by serial rather than holding a pointer means that an aura already gone from the
  // list gives null, not a stale pointer.
  for (AttachedEffect* effect : effectList)
    if (effect && effect->serial == statusAuraSerial) return effect;
  return nullptr;
}

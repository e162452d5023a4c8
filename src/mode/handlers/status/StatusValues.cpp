/*
 * Stores the status values the server sends for the player and sets off what depends on them: chat
 * lines, sounds, effects, notices, pet reactions and window refreshes. ApplyStatusValue takes
 * 32-bit values and hands the two levels on to ApplyLongStatusValue, which also serves experience
 * and money. Both choose by kind and store through StatusPort, which holds the state, so nothing
 * is kept here between calls. Weight handlers must read the old value before storing the new one,
 * because their chat lines depend on the limit being crossed.
 */
#include "mode/handlers/status/StatusValues.h"

#include <algorithm>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusHandlers.h"
#include "mode/handlers/status/StatusPort.h"
#include "state/queries/IdPredicates.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kMannerColour = 0x00FFFF;
constexpr uint32_t kOverweightColour = 0x0000FF;
constexpr uint32_t kLighterColour = 0xFFFF00;
constexpr int kWeightLineKind = 7;
constexpr int kMsgMannerBan = 664, kMsgMannerLifted = 665, kMsgMannerNotice = 858;
// The first text is formatted with the threshold percentage, while the other three are shown as
// they stand.
constexpr int kMsgOverThreshold = 3311, kMsgOver90 = 307, kMsgUnderThreshold = 308, kMsgUnder90 = 309;
constexpr int kMannerMarkEmotion = 34;
constexpr int kMenuBadge = 281, kStatusIcon = 187, kSkillIcon = 191;
// Event numbers as StatusPort::PetReaction takes them.
constexpr int kPetLowHp = 2, kPetLevelUp = 6;

void Refresh(StatusContext& c) { c.windows.RefreshWindows(); }

void Store(StatusContext& c, int kind, int64_t value) { c.status.SetStatusValue(kind, value); }

// Stores the value and refreshes the status displays when it differs.
void StoreChanged(StatusContext& c, int kind, int32_t value) {
  // An unchanged value ends here, so a server repeating it causes no refresh.
  if (c.status.StatusValue(kind) == value) return;
  Store(c, kind, value);
  c.status.RefreshStatus();
}

// The text goes through FormatMessage only when arguments are given.
void WeightLine(StatusContext& c, int message, uint32_t colour, std::initializer_list<FormatArg> args = {}) {
  c.windows.RaiseChat();
  const std::string text = c.changes.texts.Msg(message);
  ChatLine(c.windows, args.size() ? FormatMessage(text, args) : text, colour, kWeightLineKind);
}

// Multiplies before dividing to keep the fraction, then rounds down: 899 of 1000 is 89. A limit of
// 0 is raised to 1, which avoids a division by zero.
int64_t Percent(int64_t weight, int64_t max) { return weight * 100 / std::max<int64_t>(max, 1); }

// The packet's value is divided by ten before it is stored, as the limit is in OnMaxWeight, so
// both sides of the percentage are in the same unit: 12345 becomes 1234.
void OnWeight(StatusContext& c, int32_t value) {
  const int64_t now = value / 10;
  const int64_t max = c.status.StatusValue(StatusKind::MaxWeight);
  const int64_t oldPct = Percent(c.status.StatusValue(StatusKind::Weight), max);
  Store(c, StatusKind::Weight, now);
  c.status.RefreshStatus();
  Refresh(c);
  // Without a limit no percentage means anything, so the weight is stored but no line is written.
  if (max == 0) return;
  const int64_t newPct = Percent(now, max);
  const int64_t threshold = c.status.OverweightThreshold();
  // A line appears when a bound is crossed, not while the weight stays beyond it. With a threshold
  // of 70, going from 69 to 91 percent writes both lines, and going on to 95 writes none.
  if (newPct > oldPct) {
    if (newPct >= threshold && oldPct < threshold)
      WeightLine(c, kMsgOverThreshold, kOverweightColour, {threshold});
    if (newPct >= 90 && oldPct < 90) WeightLine(c, kMsgOver90, kOverweightColour);
  } else if (newPct < oldPct) {
    if (newPct < threshold && oldPct >= threshold) WeightLine(c, kMsgUnderThreshold, kLighterColour);
    if (newPct < 90 && oldPct >= 90) WeightLine(c, kMsgUnder90, kLighterColour);
  }
}

// The weight stays and the limit moves: 950 carried while the limit grows from 1000 to 2000 falls
// from 95 to 47 percent and writes both lighter lines.
void OnMaxWeight(StatusContext& c, int32_t value) {
  const int64_t now = value / 10;
  const int64_t oldMax = c.status.StatusValue(StatusKind::MaxWeight);
  const int64_t weight = c.status.StatusValue(StatusKind::Weight);
  const int64_t oldPct = Percent(weight, oldMax);
  Store(c, StatusKind::MaxWeight, now);
  c.status.RefreshStatus();
  Refresh(c);
  // Only a limit that grew brings the lighter lines; 50 is fixed here.
  if (oldMax == 0 || oldMax >= now) return;
  const int64_t newPct = Percent(weight, now);
  if (newPct < 50 && oldPct >= 50) WeightLine(c, kMsgUnderThreshold, kLighterColour);
  if (newPct < 90 && oldPct >= 90) WeightLine(c, kMsgUnder90, kLighterColour);
}

void OnManner(StatusContext& c, int32_t value) {
  const uint32_t player = c.changes.session.AccountId();
  std::string text;
  // A negative value is shown without its sign, so -5 gives 5. It is widened before the negation,
  // since the lowest 32-bit value has no positive counterpart. Zero and above count as lifted.
  if (value < 0) {
    text = FormatMessage(c.changes.texts.Msg(kMsgMannerBan), {-int64_t{value}});
    // The emotion put on the player's actor here is taken off again by RemoveKeptEmotion in the
    // other branch.
    c.changes.actors.ActorValueMsg(player, ActorMsg::Emotion, kMannerMarkEmotion);
  } else {
    text = c.changes.texts.Msg(kMsgMannerLifted);
    c.changes.actors.MessageActor(player, ActorMsg::RemoveKeptEmotion);
  }
  ChatLine(c.windows, text, kMannerColour);
  Store(c, StatusKind::Manner, value);
  Refresh(c);
}

void PetReacts(StatusContext& c, int event) {
  // Both halves of the pair, the talk entry and the reaction, go out as the same mode message, one
  // after the other. Without a reaction nothing is sent.
  if (const auto reaction = c.status.PetReaction(event)) {
    c.game.ModeMsg(GameModeMsg::PetEmotion, reaction->first);
    c.game.ModeMsg(GameModeMsg::PetEmotion, reaction->second);
  }
}

void OnHp(StatusContext& c, int32_t value) {
  const int64_t maxHp = c.status.StatusValue(StatusKind::MaxHp);
  // The order of the tests matters: the maximum is checked before it divides, and PetTalkDue,
  // which limits how often the pet talks, is asked only below 25 percent. 249 of 1000 gives 24 and
  // qualifies, 250 does not.
  if (maxHp > 0 && int64_t{value} * 100 / maxHp < 25 && c.status.PetTalkDue()) PetReacts(c, kPetLowHp);
  StoreChanged(c, StatusKind::Hp, value);
}

void BadgeMenu(StatusContext& c, int icon) {
  c.windows.SendWindowMsg(WindowId::MenuIcon, WindowMsg::Command, kMenuBadge, icon, 1);
}

void OnBaseLevel(StatusContext& c, int64_t value) {
  // Keeps the low 32 bits of the wide value.
  const auto level = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
  Store(c, StatusKind::BaseLevel, level);
  Refresh(c);
  // The actor gets the level cut to 16 bits, while the stored value keeps 32.
  c.status.SetPlayerLevel(static_cast<int16_t>(level));
  c.status.PlayLevelUpSound();
  c.changes.effects.LaunchActorEffect(c.changes.session.AccountId(), LevelUpEffect(c.changes.session.DisplayJob()));
  // A replay suppresses the notice window alone; the sound, effect and menu badge still come.
  if (!c.status.ReplayPlaying()) c.windows.MakeWindow(WindowId::NotifyLevelUp);
  PetReacts(c, kPetLevelUp);
  c.status.RefreshJobEffects();
  c.windows.SendWindowMsg(WindowId::BasicInfo, WindowMsg::Resize);
  BadgeMenu(c, kStatusIcon);
}

void OnJobLevel(StatusContext& c, int64_t value) {
  Store(c, StatusKind::JobLevel, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
  Refresh(c);
  // Compares the value as received: 50 launches effect 158, and 51 launches 337.
  c.changes.effects.LaunchActorEffect(c.changes.session.AccountId(), value > 50 ? 337 : 158);
  if (!c.status.ReplayPlaying()) c.windows.MakeWindow(WindowId::NotifyJobLevelUp);
  c.windows.SendWindowMsg(WindowId::BasicInfo, WindowMsg::Resize);
  BadgeMenu(c, kSkillIcon);
}

void PlaceStatusButtons(StatusContext& c) { c.windows.SendWindowMsg(WindowId::Status, WindowMsg::PlaceButtons); }

}  // namespace

// The first match wins, so a job that IsSpecialLevelUpJob accepts gets 338 even if it also lies in
// a range below. Jobs matched by no test get 371.
int LevelUpEffect(int job) {
  if (IsSpecialLevelUpJob(job)) return 338;
  if ((job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || (job >= 4238 && job <= 4244) || job == 4302 ||
      job == 4303 || job == 4316)
    return 582;
  if (job >= 4050 && job <= 4052) return 338;
  return 371;
}

void ApplyLongStatusValue(StatusContext& c, int kind, int64_t value) {
  switch (kind) {
    case StatusKind::BaseExp: case StatusKind::JobExp: case StatusKind::BaseExpNext: case StatusKind::JobExpNext:
      Store(c, kind, value);
      Refresh(c);
      break;
    case StatusKind::Money:
      // An open exchange is ended before the new amount is stored.
      c.status.EndExchangeOnMoney();
      Store(c, kind, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))));
      c.status.RefreshStatus();
      Refresh(c);
      break;
    case StatusKind::BaseLevel: OnBaseLevel(c, value); break;
    case StatusKind::JobLevel: OnJobLevel(c, value); break;
    default: break;
  }
  // Runs for every kind, including those the switch does not know, so both windows refresh even
  // when nothing was stored.
  c.windows.SendWindowMsg(WindowId::ExpBar, WindowMsg::Refresh);
  c.windows.SendWindowMsg(WindowId::BasicInfo, WindowMsg::Refresh);
}

// The cases return on their own, so the range tests at the end see just the kinds without a case.
// A kind that fits no range is ignored.
void ApplyStatusValue(StatusContext& c, int kind, int32_t value) {
  switch (kind) {
    case StatusKind::MoveSpeed:
      if (c.status.StatusValue(kind) == value) return;
      Store(c, kind, value);
      c.status.SetPlayerMoveSpeed(value);
      Refresh(c);
      return;
    case StatusKind::Value3: Store(c, kind, value), Refresh(c); return;
    case StatusKind::Manner: OnManner(c, value); return;
    case StatusKind::Hp: OnHp(c, value); return;
    case StatusKind::MaxHp:
      StoreChanged(c, kind, value);
      // Sent even when the maximum is unchanged, since StoreChanged returns to this point either
      // way.
      c.windows.SendWindowMsg(WindowId::MessengerGroup, WindowMsg::Command, 34,
                              static_cast<intptr_t>(c.changes.session.AccountId()));
      return;
    case StatusKind::Sp: case StatusKind::MaxSp: StoreChanged(c, kind, value); return;
    case StatusKind::StatusPoints:
      Store(c, kind, value);
      Refresh(c);
      PlaceStatusButtons(c);
      return;
    case StatusKind::BaseLevel: case StatusKind::JobLevel:
      // Levels arriving in the 32-bit packet get the same effects and notices as those in the wide
      // ones.
      ApplyLongStatusValue(c, kind, value);
      return;
    case StatusKind::SkillPoints:
      Store(c, kind, value);
      Refresh(c);
      c.status.RefreshSkillWindows();
      return;
    case StatusKind::Weight: OnWeight(c, value); return;
    case StatusKind::MaxWeight: OnMaxWeight(c, value); return;
    case StatusKind::MannerNotice:
      // Nothing is stored for this kind. The line starts at -61; a value of -60 stays silent.
      if (value < -60) ChatLine(c.windows, c.changes.texts.Msg(kMsgMannerNotice), kMannerColour);
      return;
    default: break;
  }
  if ((kind >= StatusKind::Str && kind <= StatusKind::Luk) ||
      (kind >= StatusKind::Atk && kind <= StatusKind::AttackDelayBonus)) {
    Store(c, kind, value);
    Refresh(c);
  } else if (kind >= StatusKind::FirstParam && kind <= StatusKind::LastParam) {
    // These kinds go to the parameter map, apart from the ordinary status values, and the status
    // window's layout is checked again before the refresh.
    c.status.SetStatusParam(kind, value);
    c.status.RefreshStatusLayout();
    Refresh(c);
  }
}

/*
 * Carries a status change through to the actor, the player's icons and countdowns, the effects and
 * the chat. The long and the short notice take the same path: another actor is told first, changes
 * of anyone but the player or an online party member stop there, then the player's icons are
 * updated and a row from the status tables decides on text and special handling. The player's own
 * actor is normally told last, after the chat line. Body state and health bits are turned into
 * long notices and go through the same routine.
 */
#include "mode/handlers/common/StatusChanges.h"

#include <optional>
#include <string>

#include "mode/game/overlay/StatusIcons.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kBeginColour = 0x00FFFF00;
constexpr uint32_t kEndColour = 0x000000FF;
// Limits are in bytes. The name prefix and the status text are each cut to this before they are
// joined.
constexpr size_t kTextMax = 255;
// The most copies of one carried effect a status end takes off.
constexpr int kMaxEffectRounds = 16;

std::string Cut(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

}  // namespace

namespace {

// Effect ids of status 339: the ten plain forms and their lighter ones.
constexpr int kStatus339Effects = 1300, kStatus339LightEffects = 1467, kStatus339Count = 10;

// An effect may run in several copies, so each id is stopped until StopManagedEffect reports
// nothing more, at most 16 times. The ids covered are 1300 to 1309 and 1467 to 1476.
void StopStatus339Effects(StatusChangePorts& p, uint32_t self) {
  for (int base : {kStatus339Effects, kStatus339LightEffects})
    for (int i = 0; i < kStatus339Count; ++i)
      for (int round = 0; round < kMaxEffectRounds && p.effects.StopManagedEffect(self, base + i); ++round) {
      }
}

// Status 432's effects on an actor, by the low byte of value 3.
void LaunchStatus432Effects(StatusChangePorts& p, uint32_t id, int32_t value3) {
  // The higher bytes are ignored: 0x0113 has the low byte 0x13, which is 19, and launches 1665 and
  // 1666. Other low bytes launch nothing.
  switch (value3 & 0xFF) {
    case 19: p.effects.LaunchOwnedEffect(id, 1665), p.effects.LaunchOwnedEffect(id, 1666); break;
    case 20: p.effects.LaunchOwnedEffect(id, 1669); break;
    case 14: p.effects.LaunchOwnedEffect(id, 1667), p.effects.LaunchOwnedEffect(id, 1668); break;
    default: break;
  }
}

// Ends every carried copy of an effect of the actor.
void EndCarried(StatusChangePorts& p, uint32_t id, int effect) {
  // The end goes out as a message, which returns no result here, so CarriesEffect is asked again
  // before each round. The limit ends the loop even if the actor goes on carrying the effect.
  for (int round = 0; round < kMaxEffectRounds && p.effects.CarriesEffect(id, effect); ++round)
    p.actors.ActorValueMsg(id, ActorMsg::EndEffect, effect);
}

// The riding form of an actor (the player's kept in the client state too).
void SetRidingForm(StatusChangePorts& p, uint32_t id, bool mine, int32_t form, ActorMsg rebuilt) {
  // Another actor must exist, but the player's form is recorded in any case. The form is set
  // before the message that has the look rebuilt; form 0 is used when riding ends.
  if (!mine && !p.actors.HasActor(id)) return;
  p.actors.SetRidingForm(id, form);
  if (mine) p.status.SetPlayerRidingForm(form);
  p.actors.ActorValueMsg(id, rebuilt, 0);
}

// The beginnings the status notice and the short notice share, for the player's own actor.
bool BeginOwnStatus(StatusChangePorts& p, uint32_t self, int32_t status) {
  // Statuses whose beginning differs between the two notices are handled by the callers before
  // they fall back to this switch. A freeze set here for 29 or 933 is lifted again in
  // EndOwnStatus.
  switch (status) {
    case 29: p.actors.SetActorAction(self, 64, 4, 1), p.actors.FreezeMotion(self, true); return true;
    case 182: p.status.PlayWave("lava_golem_move.wav"); return true;
    case 253: p.status.ShowBossMarker(true); return true;
    case 260: p.status.SetStatus260(true); return true;
    case 893: p.actors.ChangeState(self, 47); return true;
    case 933: p.actors.ChangeState(self, 48), p.actors.FreezeMotion(self, true); return true;
    default: return false;
  }
}

// The endings both notices share, for the player's own actor.
bool EndOwnStatus(StatusChangePorts& p, uint32_t self, int32_t status) {
  // 893 is missing on purpose of the two callers' own cases: the long notice resets the actor's
  // state at once, the short one only under a condition.
  switch (status) {
    case 29:
    case 933: p.actors.ChangeState(self, 0), p.actors.FreezeMotion(self, false); return true;
    case 253: p.status.ShowBossMarker(false); return true;
    case 260: p.status.SetStatus260(false); return true;
    case 339: StopStatus339Effects(p, self); return true;
    case 358: EndCarried(p, self, 752); return true;
    case 433: p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 453); return true;
    case 434: p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 879); return true;
    case 435: p.actors.ActorValueMsg(self, ActorMsg::WakeUp, 0); return true;
    default: return false;
  }
}

// The aura refresh and the chat line that end both notices.
void SayStatusLine(StatusChangePorts& p, const std::string& prefix, std::string text, uint32_t colour) {
  // The aura is refreshed even when there is no text, so silent statuses pass through here too.
  p.status.RefreshPlayerAura();
  text = Cut(text, kTextMax);
  // An empty or one-byte text writes no line. A prefix is present only for a party member, whose
  // lines get kind 9, while the player's own get kind 7.
  if (text.size() > 1) {
    p.windows.RaiseChat();
    p.windows.ChatLine(Cut(prefix + text, 511), colour, prefix.size() > 1 ? 9 : 7);
  }
}

}  // namespace

void ApplyStatusChange(StatusChangePorts& p, const StatusChange& change) {
  const uint32_t now = p.status.StatusClockMs();
  StatusChange c = change;
  // Status 64 is a family that value 1 spreads over separate statuses from 897 on: value 1 of 3
  // becomes 900. This must come before everything that reads the status, so that actor, icons and
  // tables agree on the number.
  if (c.status == 64) c.status = c.value1 + 897;
  const int32_t status = c.status;
  const uint32_t self = p.session.AccountId();
  const bool mine = c.id == self;

  // Actors outside the party are told as well, which is why this stands before the membership
  // test. The player's own actor gets its message further down.
  if (!mine && p.actors.FactsOf(c.id).exists) {
    p.actors.ActorValueMsg(c.id, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, c.value2);
    if (status == 432) LaunchStatus432Effects(p, c.id, c.value3);
  }
  const std::optional<std::string> member = mine ? std::nullopt : p.party.OnlinePartyMember(c.id);
  // From here on the change is the player's or that of an online party member, so member holds a
  // name whenever mine is false.
  if (!mine && !member) return;

  const std::string prefix = mine ? std::string() : Cut(FormatMessage(p.texts.Msg(1275), {*member}), kTextMax);
  std::string text;
  uint32_t colour = c.on ? kBeginColour : kEndColour;
  StatusIconList& icons = p.status.StatusIcons();
  // Unsigned arithmetic lets the end time wrap together with the 32-bit clock. For a status
  // without an end the icon's endless flag is set as well, and no countdown is added.
  const uint32_t endTime = now + static_cast<uint32_t>(c.remaining);
  auto playerStatusChange = [&] {
    p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, 0);
  };

  if (c.on) {
    if (mine) {
      switch (status) {
        case 696: p.actors.SetClanEmblem(self, 1, c.value2); break;
        case 46: p.status.AddStatusSkillDelay(577, endTime, c.total, false); break;
        case 684: p.status.AddStatusSkillDelay(9999, endTime, c.total, false); break;
        case 175:
          // One status delays twenty skills at once, 10000 to 10019, and passes true as the last
          // argument where the single-skill cases pass false.
          for (int32_t skill = 10000; skill <= 10019; ++skill)
            p.status.AddStatusSkillDelay(skill, endTime, c.total, true);
          break;
        case 824: p.status.SetMailboxCount(c.value2); break;
        default: break;
      }
    }
    // 824 only sets the mailbox count above and gets no icon.
    if (mine && status != 824) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = c.remaining == kStatusNoEnd;
      icon.endTime = endTime;
      icon.total = c.total;
      icon.remaining = c.remaining;
      // The icon's value is value 1 except for 1244, which shows value 2, and for 363 to 367,
      // which keep the low two bits: 6 becomes 2.
      if (status == 1244)
        icon.value = c.value2;
      else if (status == 1152 || status == 1196 || p.status.HasStatusAction(status))
        icon.value = c.value1;
      else if (status >= 363 && status <= 367)
        icon.value = c.value1 & 3;
      else
        icon.value = c.value1;
      // A repeated status replaces its icon instead of adding a second one. For 895 only the icon
      // with the same value is replaced, so icons with different values can stand side by side.
      // The old countdown goes before the new one is added.
      if (icons.Remove(status, status == 895 ? std::optional<int32_t>(icon.value) : std::nullopt) > 0)
        icons.EraseCountdown(status);
      // The time gone, as the 32-bit difference of the packet's two lengths
      // (any pair of values, the wrap included, as the countdown takes it).
      if (!icon.endless)
        icons.AddCountdown(status, c.total, now,
                           static_cast<int32_t>(static_cast<uint32_t>(c.total) - static_cast<uint32_t>(c.remaining)));
      // The countdown above starts with the time already gone: a total of 10000 with 4000
      // remaining gives 6000.
      icons.Add(icon);
    }
  } else if (mine) {
    // Mirrors the beginning: an ending of 895 takes off only the icon whose value matches value 1.
    icons.Remove(status, status == 895 ? std::optional<int32_t>(c.value1) : std::nullopt);
  }

  // The row decides the rest: Text only supplies a line, Special also runs the switches below,
  // Silent skips both but still reaches the player's actor at the end, and Unknown returns before
  // that.
  StatusRow row = c.on ? StatusBeginRow(status) : StatusEndRow(status);
  // A beginning the tables do not name is silent when a status action takes
  // it, so that the player's actor starts its visual (message 110). An ending
  // they do not name only refreshes the aura: the short status packet is the
  // one that ends such a status on the actor.
  if (row.kind == StatusRow::Unknown && c.on && p.status.HasStatusAction(status)) row.kind = StatusRow::Silent;
  switch (row.kind) {
    case StatusRow::Unknown:
      p.status.RefreshPlayerAura();
      return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = p.texts.Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special: {
      // A message number of 0 means the row has no text of its own. The cases below may replace
      // the text that is set here.
      if (row.msg) text = p.texts.Msg(row.msg), colour = row.colour;
      const int32_t minutes = c.remaining / 60000;
      if (c.on) {
        switch (status) {
          case 250:
          case 312:
            // With less than a full minute remaining the row's own text stays.
            if (minutes > 0) text = FormatMessage(p.texts.Msg(status == 250 ? 2031 : 2462), {int64_t{minutes}, int64_t{c.value1}});
            break;
          case 252:
            // From an hour on the time is split: 5400000 ms is 90 minutes and is written as 1 and
            // 30.
            if (minutes > 0 && minutes < 60)
              text = FormatMessage(p.texts.Msg(2471), {int64_t{minutes}, int64_t{c.value1}});
            else if (minutes >= 60)
              text = FormatMessage(p.texts.Msg(2472), {int64_t{minutes / 60}, int64_t{minutes % 60}, int64_t{c.value1}});
            break;
          case 339:
            if (mine) {
              // The forms exclude each other, so the running ones are stopped before the new one
              // starts.
              StopStatus339Effects(p, self);
              // Value 1 counts from 1, hence the bases one below the first id: 1 launches 1300, or
              // 1467 with minimum effects.
              const int base = p.status.MinimumEffects() ? kStatus339LightEffects - 1 : kStatus339Effects - 1;
              p.effects.LaunchOwnedEffect(self, c.value1 + base);
            }
            break;
          case 354:
            if (mine) p.effects.AttachEffect(self, 729);
            break;
          case 358:
            if (mine) p.effects.AttachEffect(self, 752);
            break;
          case 373:
            p.status.SetTimedIconValue(platform::GetTickMs(), c.value2 == 0 ? c.value1 : 0);
            if (c.value1 == 0) icons.Remove(373);
            break;
          case 432:
            if (mine || p.actors.HasActor(c.id)) LaunchStatus432Effects(p, c.id, c.value3);
            break;
          case 636:
            text = FormatMessage(p.texts.Msg(1924), {int64_t{c.value2}, FormatDouble{c.value1 / 100 + 1.0}});
            break;
          case 673:
            if (mine) p.status.SetEquipWindowValue(c.value1);
            break;
          case 1125:
            p.effects.LaunchOwnedEffect(c.id, 1362);
            p.status.PlayWave("effect\\s포이즌버스터.wav");
            break;
          case 1149:
            // A value of 2 selects form 2; any other value gives form 1.
            SetRidingForm(p, c.id, mine, c.value1 == 2 ? 2 : 1, ActorMsg::RidingLook);
            break;
          case 1192:
            if (mine) {
              // The shadow clips, or straight away the object effect they hand over to.
              p.effects.StopManagedEffect(self, 1867);
              if (c.on) {
                if (c.variant == 1) p.effects.AttachEffect(self, 1004);
                else p.effects.LaunchOwnedEffect(self, 1867);
              }
            }
            break;
          case 433:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 453);
            break;
          case 434: case 439: case 441: case 451:
            if (mine) {
              // The effect already carried is ended before it is attached again, so that a
              // repeated beginning does not rely on the old copy.
              const int effect = status == 434 ? 879 : status == 439 ? 865 : status == 441 ? 867 : 871;
              p.actors.ActorValueMsg(self, ActorMsg::EndEffect, effect);
              p.effects.AttachEffect(self, effect);
            }
            break;
          case 435:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::Sleep, 0);
            break;
          case 621: case 651: case 665: case 675:
            if (mine) {
              // These statuses tell the player's actor here and return, since the common ending
              // would write a chat line and send the message a second time. For a party member
              // nothing more happens.
              playerStatusChange();
              p.status.RefreshPlayerAura();
            }
            return;
          case 676: case 710:
            if (mine) {
              playerStatusChange();
              p.status.RefreshPlayerAura();
            }
            break;
          default:
            if (mine) BeginOwnStatus(p, self, status);
            break;
        }
      } else {
        switch (status) {
          case 363: case 364: case 365: case 366: case 367:
            // Value 1 picks the effect by its low two bits, giving 735 to 738, in line with the
            // value the icon was given.
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 735 + (c.value1 & 3));
            break;
          case 893:
            if (mine) p.actors.ChangeState(self, 0);
            break;
          case 1125:
            p.effects.RemoveOwnedEffect(c.id, 1362);
            break;
          default:
            if (mine) EndOwnStatus(p, self, status);
            break;
        }
      }
      break;
    }
  }

  SayStatusLine(p, prefix, text, colour);
  // Sent after the special handling and the chat line. Changes with an Unknown row have already
  // returned and do not get here.
  if (mine) p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, c.value2);
}

// Follows the order of ApplyStatusChange but has neither values nor times, so it adds no countdown
// and marks each icon endless. Status 64 cannot be spread over its family here; its ending clears
// the whole family instead.
void ApplyStatusIcon(StatusChangePorts& p, uint32_t id, int32_t status, bool on) {
  const uint32_t self = p.session.AccountId();
  const bool mine = id == self;
  if (!mine && p.actors.FactsOf(id).exists) p.actors.ActorValueMsg(id, ActorMsg::StatusChange, status, on ? 1 : 0);
  const std::optional<std::string> member = mine ? std::nullopt : p.party.OnlinePartyMember(id);
  if (!mine && !member) return;
  const std::string prefix = mine ? std::string() : Cut(FormatMessage(p.texts.Msg(1275), {*member}), kTextMax);
  StatusIconList& icons = p.status.StatusIcons();
  if (mine) {
    // 40 and 42 may stand in the list several times.
    if (!on || (status != 40 && status != 42)) icons.Remove(status);
    // An earlier icon of the same status has been removed by now, except when 40 or 42 begins.
    if (on) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = true;
      icons.Add(icon);
    }
  }
  // The short notice has tables of its own. Its fallback to Silent is the reverse of the long
  // notice's: it applies to endings, while the long one applies it to beginnings.
  StatusRow row = on ? StatusIconBeginRow(status) : StatusIconEndRow(status);
  // An ending the tables do not name is silent when a status action takes it.
  if (row.kind == StatusRow::Unknown && !on && p.status.HasStatusAction(status)) row.kind = StatusRow::Silent;
  std::string text;
  uint32_t colour = on ? kBeginColour : kEndColour;
  switch (row.kind) {
    case StatusRow::Unknown:
      // A beginning the tables do not name only tells the aura (its action,
      // if it has one, starts from the long status packets).
      p.status.RefreshPlayerAura();
      return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = p.texts.Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special:
      if (row.msg) text = p.texts.Msg(row.msg), colour = row.colour;
      // Beginnings have no special cases beyond the shared ones, and those act only on the player.
      if (on) {
        if (mine) BeginOwnStatus(p, self, status);
        break;
      }
      switch (status) {
        case 64:
          // Without a value the notice does not say which member ended, so all ten icons from 897
          // to 906 are taken off.
          if (mine)
            for (int32_t s = 897; s <= 906; ++s) icons.Remove(s);
          break;
        case 673:
          if (mine) p.status.SetEquipWindowValue(0);
          break;
        case 710:
          if (mine) p.actors.ActorValueMsg(self, ActorMsg::ClearTint, 0);
          break;
        case 730:
          if (mine) EndCarried(p, self, 1040);
          break;
        case 755:
          if (mine) EndCarried(p, self, 1061);
          break;
        case 893:
          // The state returns to 0 only while PlayerStateRefresh gives 0; the long notice resets
          // it without asking.
          if (mine && p.actors.PlayerStateRefresh() == 0) p.actors.ChangeState(self, 0);
          break;
        case 1125: p.effects.RemoveOwnedEffect(id, 1362); break;
        case 1166: p.effects.RemoveOwnedEffect(id, 1599); break;
        case 1149: SetRidingForm(p, id, mine, 0, ActorMsg::RidingLookOff); break;
        case 1152: p.effects.RemoveOwnedEffect(id, 1800); break;
        case 1165:
        case 1167:
          // One message serves both statuses: 1165 ends effect 1610 and 1167 ends 1601.
          if (mine || p.actors.HasActor(id)) p.actors.ActorValueMsg(id, ActorMsg::EndEffect, status == 1165 ? 1610 : 1601);
          break;
        case 1172: p.effects.RemoveOwnedEffect(id, 1694); break;
        case 1176:
          p.effects.RemoveOwnedEffect(id, 1726);
          p.effects.RemoveOwnedEffect(id, 1727);
          break;
        case 1192:
          if (mine) {
            // The beginning started either 1004 or 1867 depending on the packet's variant, which
            // is not known here, so both are taken off.
            EndCarried(p, self, 1004);
            p.effects.StopManagedEffect(self, 1867);
          }
          break;
        case 1237:
          // The closing effect 1821 plays only if 1817 was there to remove, so a stray ending
          // shows nothing.
          if (p.effects.RemoveOwnedEffect(id, 1817)) p.effects.LaunchOwnedEffect(id, 1821);
          break;
        case 1252: p.effects.RemoveOwnedEffect(id, 1962); break;
        default:
          if (mine) EndOwnStatus(p, self, status);
          break;
      }
      break;
  }
  SayStatusLine(p, prefix, text, colour);
  if (mine) p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, on ? 1 : 0);
}

// Reads the previous body state but does not store the new one, so LastBodyState must still give
// the earlier state when this is called.
void ApplyStateFlags(StatusChangePorts& p, int32_t bodyState, int32_t healthBits) {
  // Bits 0x0010, 0x0020 and 0x0040 (statuses 887 to 889) are left alone.
  static constexpr std::pair<int32_t, int32_t> kHealth[] = {{0x0001, 883}, {0x0002, 884}, {0x0004, 885},
                                                            {0x0008, 886}, {0x0080, 890}, {0x0100, 891}};
  // Indexed by body state, 0 to 8; entries 0 and 5 hold status 0.
  static constexpr int32_t kBody[] = {0, 875, 876, 877, 878, 0, 880, 881, 882};
  const uint32_t self = p.session.AccountId();
  auto change = [&](bool on, int32_t status) {
    StatusChange c;
    // The id is the player's own, so the changes take the player's path in ApplyStatusChange, with
    // icons that have no end.
    c.id = self, c.on = on, c.status = status, c.remaining = kStatusNoEnd, c.total = kStatusNoEnd;
    ApplyStatusChange(p, c);
  };
  // Each listed bit is sent on every call, set or not: health bits 0x0005 begin 883 and 885 and
  // end the other four.
  for (const auto& [mask, status] : kHealth) change((healthBits & mask) != 0, status);
  const int32_t last = p.actors.LastBodyState();
  // The old state ends before the new one begins: going from 1 to 3 ends 875, then begins 877. The
  // range tests keep the index inside the table, and a new state of 0 begins nothing.
  if (last >= 0 && last <= 8) change(false, kBody[last]);
  if (bodyState > 0 && bodyState <= 8) change(true, kBody[bodyState]);
}

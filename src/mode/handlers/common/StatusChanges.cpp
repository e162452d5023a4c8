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
constexpr size_t kTextMax = 255;
// The most copies of one carried effect a status end takes off.
constexpr int kMaxEffectRounds = 16;

std::string Cut(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

}  // namespace

void ApplyStatusChange(StatusChangePorts& p, const StatusChange& change) {
  const uint32_t now = platform::GetTickMs();
  StatusChange c = change;
  if (c.status == 64) c.status = c.value1 + 897;
  const int32_t status = c.status;
  const uint32_t self = p.session.AccountId();
  const bool mine = c.id == self;

  if (!mine && p.actors.FactsOf(c.id).exists) {
    p.actors.ActorValueMsg(c.id, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, c.value2);
    if (status == 432) p.log.Once("stand-in", 10, "map server: the effects of status 432 are not launched yet");
  }
  const std::optional<std::string> member = mine ? std::nullopt : p.party.OnlinePartyMember(c.id);
  if (!mine && !member) return;

  const std::string prefix = mine ? std::string() : Cut(FormatMessage(p.texts.Msg(1275), {*member}), kTextMax);
  std::string text;
  uint32_t colour = c.on ? kBeginColour : kEndColour;
  StatusIconList& icons = p.status.StatusIcons();
  auto playerStatusChange = [&] {
    p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, 0);
  };

  if (c.on) {
    if (mine && status != 824) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = c.remaining == kStatusNoEnd;
      icon.endTime = now + static_cast<uint32_t>(c.remaining);
      icon.total = c.total;
      icon.remaining = c.remaining;
      switch (status) {
        case 1244: icon.value = c.value2; break;
        case 363: case 364: case 365: case 366: case 367: icon.value = c.value1 & 3; break;
        default: icon.value = c.value1; break;
      }
      if (icons.Remove(status, status == 895 ? std::optional<int32_t>(icon.value) : std::nullopt) > 0)
        icons.EraseCountdown(status);
      if (!icon.endless) icons.AddCountdown(status, c.total, now, c.total - c.remaining);
      icons.Add(icon);
    }
    if (mine && (status == 696 || status == 46 || status == 684 || status == 175 || status == 824))
      p.log.Once("stand-in", 11, "map server: clan marks, skill delays of statuses and the mail count are not kept yet");
  } else if (mine) {
    icons.Remove(status, status == 895 ? std::optional<int32_t>(c.value1) : std::nullopt);
  }

  const StatusRow row = c.on ? StatusBeginRow(status) : StatusEndRow(status);
  switch (row.kind) {
    case StatusRow::Unknown: p.status.RefreshPlayerAura(); return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = p.texts.Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special: {
      const int32_t minutes = c.remaining / 60000;
      if (c.on) {
        switch (status) {
          case 250:
          case 312:
            if (minutes > 0) text = FormatMessage(p.texts.Msg(status == 250 ? 2031 : 2462), {int64_t{minutes}, int64_t{c.value1}});
            break;
          case 252:
            if (minutes > 0 && minutes < 60)
              text = FormatMessage(p.texts.Msg(2471), {int64_t{minutes}, int64_t{c.value1}});
            else if (minutes >= 60)
              text = FormatMessage(p.texts.Msg(2472), {int64_t{minutes / 60}, int64_t{minutes % 60}, int64_t{c.value1}});
            break;
          case 253: text = p.texts.Msg(1252); break;
          case 636: text = p.texts.Msg(1924); break;
          case 1192:
            text = p.texts.Msg(3762), colour = 0x00FF0000;
            if (mine) {
              // The shadow clips, or straight away the object effect they hand over to.
              p.effects.StopManagedEffect(self, 1867);
              if (c.variant == 1) p.effects.AttachEffect(self, 1004);
              else p.effects.LaunchActorEffect(self, 1867);
            }
            break;
          case 433:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 453);
            break;
          case 434: case 439: case 441: case 451:
            if (mine) {
              const int effect = status == 434 ? 879 : status == 439 ? 865 : status == 441 ? 867 : 871;
              p.actors.ActorValueMsg(self, ActorMsg::EndEffect, effect);
              p.effects.LaunchEffectAt(self, effect, 0);
            }
            break;
          case 435:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::Sleep, 0);
            break;
          case 621: case 651: case 665: case 675:
            if (mine) {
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
          default: break;
        }
      } else {
        switch (status) {
          case 358:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 752);
            break;
          case 363: case 364: case 365: case 366: case 367:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 735 + (c.value1 & 3));
            break;
          case 433:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 453);
            break;
          case 434:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 879);
            break;
          case 435:
            if (mine) p.actors.ActorValueMsg(self, ActorMsg::WakeUp, 0);
            break;
          case 1192:
            if (mine) {
              for (int round = 0; round < kMaxEffectRounds && p.effects.CarriesEffect(self, 1004); ++round)
                p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 1004);
              p.effects.StopManagedEffect(self, 1867);
            }
            break;
          default: break;
        }
      }
      if (status == 29 || status == 182 || status == 253 || status == 260 || status == 339 || status == 354 ||
          (status == 358 && c.on) || status == 373 || status == 432 || status == 673 || status == 893 ||
          status == 933 || status == 1125 || status == 1149)
        p.log.Once("stand-in", 12,
                "map server: poses, sounds, effects and client-state values of some statuses are not built yet");
      break;
    }
  }

  p.status.RefreshPlayerAura();
  text = Cut(text, kTextMax);
  if (text.size() > 1) {
    p.windows.Chat(3);
    p.windows.Chat(1, Cut(prefix + text, 511), colour, prefix.size() > 1 ? 9 : 7);
  }
  if (mine) p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, c.on ? 1 : 0, c.value1, c.value2);
}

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
    if (on) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = true;
      icons.Add(icon);
    }
    if (!on && status == 64)
      for (int32_t s = 897; s <= 906; ++s) icons.Remove(s);
  }
  const StatusRow row = on ? StatusIconBeginRow(status) : StatusIconEndRow(status);
  std::string text;
  uint32_t colour = on ? kBeginColour : kEndColour;
  switch (row.kind) {
    case StatusRow::Unknown: p.status.RefreshPlayerAura(); return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = p.texts.Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special:
      if (mine && !on) {
        if (status == 433) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 453);
        if (status == 434) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 879);
        if (status == 358) p.actors.ActorValueMsg(self, ActorMsg::EndEffect, 752);
        if (status == 435) p.actors.ActorValueMsg(self, ActorMsg::WakeUp, 0);
        if (status == 710) p.actors.ActorValueMsg(self, ActorMsg::ClearTint, 0);
      }
      p.log.Once("stand-in", 13, "map server: poses, sounds and effects of some short status notices are not built yet");
      break;
  }
  p.status.RefreshPlayerAura();
  text = Cut(text, kTextMax);
  if (text.size() > 1) {
    p.windows.Chat(3);
    p.windows.Chat(1, Cut(prefix + text, 511), colour, prefix.size() > 1 ? 9 : 7);
  }
  if (mine) p.actors.ActorValueMsg(self, ActorMsg::StatusChange, status, on ? 1 : 0);
}

void ApplyStateFlags(StatusChangePorts& p, int32_t bodyState, int32_t healthBits) {
  // Bits 0x0010, 0x0020 and 0x0040 (statuses 887 to 889) are left alone.
  static constexpr std::pair<int32_t, int32_t> kHealth[] = {{0x0001, 883}, {0x0002, 884}, {0x0004, 885},
                                                            {0x0008, 886}, {0x0080, 890}, {0x0100, 891}};
  static constexpr int32_t kBody[] = {0, 875, 876, 877, 878, 0, 880, 881, 882};
  const uint32_t self = p.session.AccountId();
  auto change = [&](bool on, int32_t status) {
    StatusChange c;
    c.id = self, c.on = on, c.status = status, c.remaining = kStatusNoEnd, c.total = kStatusNoEnd;
    ApplyStatusChange(p, c);
  };
  for (const auto& [mask, status] : kHealth) change((healthBits & mask) != 0, status);
  const int32_t last = p.actors.LastBodyState();
  if (last >= 0 && last <= 8) change(false, kBody[last]);
  if (bodyState > 0 && bodyState <= 8) change(true, kBody[bodyState]);
}

// Status changes: the packets that carry them, and the one routine that hands
// a change to its actor, keeps the player's status icons and countdowns and
// writes the chat lines of the player's and the party members' statuses.
#include "mode/router/MapDispatcher.h"
#include "mode/handlers/chat/MapText.h"
#include "mode/game/overlay/StatusIcons.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"

namespace {

// Default line colours for a beginning and an end. A row of kind Text brings its own colour
// instead, and the beginning of status 1192 sets one by hand.
constexpr uint32_t kBeginColour = 0x00FFFF00;
constexpr uint32_t kEndColour = 0x000000FF;
// Bounds the member prefix and the status text separately, so the two joined take at most 510
// characters and stay below the final cut of 511.
constexpr size_t kTextMax = 255;

std::string Cut(std::string text, size_t max) {
  if (text.size() > max) text.resize(max);
  return text;
}

}  // namespace

// The comma-joined reads run left to right, so their order is the packet's byte order. 0x043F and
// 0x0983 put the status before the id and carry an on flag. 0x08FF and 0x0984 put the id first and
// have no flag, so they count as beginnings, with variant 1. Reads are checked once at the end,
// and a short packet applies nothing.
void MapPacketDispatcher::OnStatusChange(PacketReader& in) {
  StatusChange c;
  switch (in.Id()) {
    case 0x043F:
      c.status = in.I16(), c.id = in.U32(), c.on = in.U8() != 0;
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x08FF:
      c.id = in.U32(), c.status = in.I16(), c.on = true, c.variant = 1;
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x0983:
      c.status = in.I16(), c.id = in.U32(), c.on = in.U8() != 0, c.total = in.I32();
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x0984:
      c.id = in.U32(), c.status = in.I16(), c.on = true, c.variant = 1, c.total = in.I32();
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    default: return;
  }
  if (in.Ok()) ApplyStatusChange(c);
}

// One id and one flag stand before a run of 16-bit values, and each value becomes its own change
// of status 895. With 5 bytes left after the head, two values are applied and the odd byte is
// ignored.
void MapPacketDispatcher::OnStatusList(PacketReader& in) {
  const uint32_t id = in.U32();
  const bool on = in.U8() != 0;
  if (!in.Ok()) return;
  // Whole values only; the packet's length bounds the walk.
  for (size_t n = in.Remaining() / 2; n > 0; --n) {
    StatusChange c;
    c.id = id, c.on = on, c.status = 895, c.value1 = in.U16();
    if (!in.Ok()) return;
    ApplyStatusChange(c);
  }
}

// Works in a fixed order: message another actor, stop unless the change belongs to the player or
// an online party member, update the player's icons, choose the chat line by the status row, and
// message the player's actor last. Party members get a chat line but no icon.
void MapPacketDispatcher::ApplyStatusChange(const StatusChange& change) {
  const uint32_t now = platform::GetTickMs();
  StatusChange c = change;
  // Spreads status 64 over a range by its value 1: a value of 3 becomes 900. It must come before
  // the first use of status, so that messages, icons and rows all see the new number.
  if (c.status == 64) c.status = c.value1 + 897;
  const int32_t status = c.status;
  MapWorld& world = ctx_.world;
  const uint32_t self = ctx_.session.AccountId();
  const bool mine = c.id == self;

  // An actor that does not exist here gets no message, but the routine goes on, since its id may
  // still belong to a party member.
  if (!mine && world.FactsOf(c.id).exists) {
    world.ActorValueMsg(c.id, 110, status, c.on ? 1 : 0, c.value1, c.value2);
    if (status == 432) LogOnce(standInLogged_, 10, "map server: the effects of status 432 are not launched yet");
  }
  std::string memberName;
  const bool member = !mine && ctx_.session.OnlinePartyMember(c.id, memberName);
  if (!mine && !member) return;

  // Stays empty for the player's own statuses. The chat call at the end relies on that to tell the
  // two sorts of line apart.
  const std::string prefix = mine ? std::string() : Cut(FormatMessage(Msg(1275), {memberName}), kTextMax);
  std::string text;
  uint32_t colour = c.on ? kBeginColour : kEndColour;
  StatusIconList& icons = ctx_.game.StatusIcons();
  // Sends 0 where the closing message 110 sends value 2.
  auto playerMsg110 = [&] { world.ActorValueMsg(self, 110, status, c.on ? 1 : 0, c.value1, 0); };

  if (c.on) {
    if (mine && status != 824) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = c.remaining == kStatusNoEnd;
      // Unsigned addition, so the end time wraps together with the millisecond clock. For an
      // endless icon the result has no meaning, and no countdown is started.
      icon.endTime = now + static_cast<uint32_t>(c.remaining);
      icon.total = c.total;
      icon.remaining = c.remaining;
      switch (status) {
        case 1244: icon.value = c.value2; break;
        // Keeps the low two bits: a value 1 of 6 is stored as 2.
        case 363: case 364: case 365: case 366: case 367: icon.value = c.value1 & 3; break;
        default: icon.value = c.value1; break;
      }
      // The old icon goes before the new one is added, so a renewed status does not stand twice.
      // Status 895 is removed by its value too, because a status list brings several entries under
      // that one number.
      if (icons.Remove(status, status == 895 ? std::optional<int32_t>(icon.value) : std::nullopt) > 0)
        icons.EraseCountdown(status);
      // The last argument is the time already spent: a total of 60000 with 45000 remaining gives
      // 15000.
      if (!icon.endless) icons.AddCountdown(status, c.total, now, c.total - c.remaining);
      icons.Add(icon);
    }
    if (mine && (status == 696 || status == 46 || status == 684 || status == 175 || status == 824))
      LogOnce(standInLogged_, 11, "map server: clan marks, skill delays of statuses and the mail count are not kept yet");
  } else if (mine) {
    // For 895, value 1 is what the beginning stored as the icon's value, so the end takes away the
    // matching entry and leaves the others.
    icons.Remove(status, status == 895 ? std::optional<int32_t>(c.value1) : std::nullopt);
  }

  const StatusRow row = c.on ? StatusBeginRow(status) : StatusEndRow(status);
  switch (row.kind) {
    // Leaves after the icon was changed, but before the chat line and the player's closing message
    // 110.
    case StatusRow::Unknown: ctx_.game.RefreshPlayerAura(); return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special: {
      // Whole minutes, rounded down: 90000 ms gives 1, and 59999 ms gives 0, which produces no
      // line for 250, 252 and 312.
      const int32_t minutes = c.remaining / 60000;
      if (c.on) {
        switch (status) {
          case 250:
          case 312:
            if (minutes > 0) text = FormatMessage(Msg(status == 250 ? 2031 : 2462), {int64_t{minutes}, int64_t{c.value1}});
            break;
          case 252:
            // Below an hour the text takes minutes alone. From 60 on it takes hours and minutes:
            // 125 minutes is passed as 2 and 5.
            if (minutes > 0 && minutes < 60)
              text = FormatMessage(Msg(2471), {int64_t{minutes}, int64_t{c.value1}});
            else if (minutes >= 60)
              text = FormatMessage(Msg(2472), {int64_t{minutes / 60}, int64_t{minutes % 60}, int64_t{c.value1}});
            break;
          case 253: text = Msg(1252); break;
          case 636: text = Msg(1924); break;
          case 1192: text = Msg(3762), colour = 0x00FF0000; break;
          case 433:
            if (mine) world.ActorValueMsg(self, 109, 453);
            break;
          case 434: case 439: case 441: case 451:
            if (mine) {
              // The same number is used twice, as the value of actor message 109 and as the effect
              // launched at the player.
              const int effect = status == 434 ? 879 : status == 439 ? 865 : status == 441 ? 867 : 871;
              world.ActorValueMsg(self, 109, effect);
              ctx_.game.LaunchEffectAt(self, effect, 0);
            }
            break;
          case 435:
            if (mine) world.ActorValueMsg(self, 69, 0);
            break;
          // These four return from the routine, so the message sent here is the player's only 110,
          // and no chat line follows.
          case 621: case 651: case 665: case 675:
            if (mine) {
              playerMsg110();
              ctx_.game.RefreshPlayerAura();
            }
            return;
          // Unlike the group above, these go on to the end, so the player's actor gets message 110
          // twice, first with 0 and then with value 2.
          case 676: case 710:
            if (mine) {
              playerMsg110();
              ctx_.game.RefreshPlayerAura();
            }
            break;
          default: break;
        }
      } else {
        switch (status) {
          case 358:
            if (mine) world.ActorValueMsg(self, 109, 752);
            break;
          case 363: case 364: case 365: case 366: case 367:
            // The same two bits the icon kept choose among 735 to 738: a value 1 of 6 gives 737.
            if (mine) world.ActorValueMsg(self, 109, 735 + (c.value1 & 3));
            break;
          case 433:
            if (mine) world.ActorValueMsg(self, 109, 453);
            break;
          case 434:
            if (mine) world.ActorValueMsg(self, 109, 879);
            break;
          case 435:
            if (mine) world.ActorValueMsg(self, 70, 0);
            break;
          default: break;
        }
      }
      if (status == 29 || status == 182 || status == 253 || status == 260 || status == 339 || status == 354 ||
          (status == 358 && c.on) || status == 373 || status == 432 || status == 673 || status == 893 ||
          status == 933 || status == 1125 || status == 1149 || status == 1192)
        LogOnce(standInLogged_, 12,
                "map server: poses, sounds, effects and client-state values of some statuses are not built yet");
      break;
    }
  }

  ctx_.game.RefreshPlayerAura();
  text = Cut(text, kTextMax);
  // Silent rows, and Special cases that set no text, end up here with an empty string and write
  // nothing.
  if (text.size() > 1) {
    ctx_.windows.Chat(3);
    // The last argument is 9 for a party member's line and 7 for the player's own.
    ctx_.windows.Chat(1, Cut(prefix + text, 511), colour, prefix.size() > 1 ? 9 : 7);
  }
  // Reached by statuses with a known row, except those that returned early above.
  if (mine) world.ActorValueMsg(self, 110, status, c.on ? 1 : 0, c.value1, c.value2);
}

// The short status notice: no durations or values, its own rows; its icons
// have no end.
void MapPacketDispatcher::OnStatusIcon(PacketReader& in) {
  const int32_t status = in.I16();
  const uint32_t id = in.U32();
  const bool on = in.U8() != 0;
  if (!in.Ok()) return;
  MapWorld& world = ctx_.world;
  const uint32_t self = ctx_.session.AccountId();
  const bool mine = id == self;
  if (!mine && world.FactsOf(id).exists) world.ActorValueMsg(id, 110, status, on ? 1 : 0);
  std::string memberName;
  if (!mine && !ctx_.session.OnlinePartyMember(id, memberName)) return;
  const std::string prefix = mine ? std::string() : Cut(FormatMessage(Msg(1275), {memberName}), kTextMax);
  StatusIconList& icons = ctx_.game.StatusIcons();
  // An end removes the icon whatever the status is. A beginning removes the old one first, except
  // for the two statuses that may repeat.
  if (mine) {
    // 40 and 42 may stand in the list several times.
    if (!on || (status != 40 && status != 42)) icons.Remove(status);
    if (on) {
      StatusIcon icon;
      icon.status = status;
      icon.endless = true;
      icons.Add(icon);
    }
    // A full status change files 64 under 897 plus its value, and this notice carries no value, so
    // the whole range is cleared.
    if (!on && status == 64)
      for (int32_t s = 897; s <= 906; ++s) icons.Remove(s);
  }
  const StatusRow row = on ? StatusIconBeginRow(status) : StatusIconEndRow(status);
  std::string text;
  uint32_t colour = on ? kBeginColour : kEndColour;
  switch (row.kind) {
    case StatusRow::Unknown: ctx_.game.RefreshPlayerAura(); return;
    case StatusRow::Silent: break;
    case StatusRow::Text:
      text = Msg(row.msg);
      colour = row.colour;
      break;
    case StatusRow::Special:
      // A Special row sets no text here, so it writes no chat line. Its actor messages go out when
      // one of the player's own statuses ends.
      if (mine && !on) {
        if (status == 433) world.ActorValueMsg(self, 109, 453);
        if (status == 434) world.ActorValueMsg(self, 109, 879);
        if (status == 358) world.ActorValueMsg(self, 109, 752);
        if (status == 435) world.ActorValueMsg(self, 70, 0);
        if (status == 710) world.ActorValueMsg(self, 128, 0);
      }
      LogOnce(standInLogged_, 13, "map server: poses, sounds and effects of some short status notices are not built yet");
      break;
  }
  ctx_.game.RefreshPlayerAura();
  text = Cut(text, kTextMax);
  if (text.size() > 1) {
    ctx_.windows.Chat(3);
    ctx_.windows.Chat(1, Cut(prefix + text, 511), colour, prefix.size() > 1 ? 9 : 7);
  }
  if (mine) world.ActorValueMsg(self, 110, status, on ? 1 : 0);
}

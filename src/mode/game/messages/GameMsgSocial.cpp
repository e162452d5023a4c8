// The game mode's messages of party, guild, clan, friends, chat rooms, companions and the actor menu.
#include <algorithm>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/common/MapText.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "ui/info/InfoWindowPorts.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kNotice = 0x6E96FF;
// Bound for the variable-length packets. The guild lists compare their entry bytes without the
// 4-byte header, while SendChatRoom compares the whole packet, and reaching the bound means that
// nothing is sent.
constexpr size_t kListLimit = 2048;

// A text argument (null: empty), up to its first 0 byte.
std::string Text(intptr_t a) { return a ? std::string(reinterpret_cast<const char*>(a)) : std::string(); }

// The bytes of a text cut at n (the text field of a fixed record).
std::string Cut(const std::string& text, size_t n) { return text.size() > n ? text.substr(0, n) : text; }

}  // namespace

// Handles one message per call and returns 0 on every path. What a1 to a3 hold depends on the
// message: an id, a number, or a pointer to a text or record that is read during the call. The
// cases share one packet buffer that starts empty, so a case may fill and send it only once; a
// second use would append to the bytes already sent. Packets with their own length field go
// through SendPacket, fixed-size ones through SendRequest.
intptr_t CGameMode::SocialMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  GamePlay& play = Play();
  // These copies keep only the low 32 bits, so they suit ids and numbers. Texts and records must
  // be read from a1 to a3 themselves, because a 64-bit pointer would lose its upper half here.
  const int32_t i1 = static_cast<int32_t>(a1), i2 = static_cast<int32_t>(a2), i3 = static_cast<int32_t>(a3);
  const uint32_t u1 = static_cast<uint32_t>(i1), u2 = static_cast<uint32_t>(i2), u3 = static_cast<uint32_t>(i3);
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  // Writes the id and then each value as 4 bytes, and sends at once: {u1, u2} gives 2 + 8 = 10
  // bytes. The order in the list is the order in the packet.
  auto u32Packet = [&](uint16_t id, std::initializer_list<uint32_t> values) {
    out.U16(id);
    for (uint32_t v : values) out.U32(v);
    SendRequest(packet);
  };
  // Sends 26 bytes, the id and a 24-byte name field. Several callers refuse names of 24 bytes or
  // more first, so the longest name they pass, 23 bytes, leaves one byte of the field free.
  auto namePacket = [&](uint16_t id, const std::string& name) {
    out.U16(id);
    out.FixedText(name, 24);
    SendRequest(packet);
  };
  switch (message) {
    case GameModeMsg::SetActorCell:
      actorCellTable[u1] = {i2, i3};
      return 0;
    case GameModeMsg::ForgetActorCell:
      actorCellTable.erase(u1);
      return 0;
    case GameModeMsg::RunActorMenu:
      // a1 is a position in menuCodes, not a menu code; RunMenuChoice does the translation and the
      // range check.
      RunMenuChoice(i1);
      return 0;
    case GameModeMsg::MakeChatRoom:
    case GameModeMsg::ChangeChatRoom: {
      const auto* room = reinterpret_cast<const ui::ChatRoomInfo*>(a1);
      // Changing a room needs the chat room window to be open, while making one does not. A null
      // record is ignored in both cases.
      if (!room || (message == GameModeMsg::ChangeChatRoom && !HasWindow(WindowId::ChatRoom))) return 0;
      chatRoomTitle = room->title;
      chatRoomPassword = room->password;
      chatRoomSettings = {room->publicFlag, room->memberCount, room->memberLimit, room->roomId};
      SendChatRoom(message == GameModeMsg::MakeChatRoom ? 0x00D5 : 0x00DE, *room);
      return 0;
    }
    case GameModeMsg::JoinChatRoom: {
      if (HasWindow(WindowId::ChatRoom)) return 0;
      const uint32_t now = platform::GetTickMs();
      // A join request blocks further ones until a second has passed. After a join at 5000 ms, a
      // try at 5600 is dropped without restarting the wait, and one at 6000 (difference 1000)
      // clears the flag and goes out.
      if (chatRoomJoinPending && now - chatRoomJoinTime >= 1000) chatRoomJoinPending = 0;
      if (chatRoomJoinPending) return 0;
      chatRoomJoinPending = 1;
      chatRoomJoinTime = now;
      out.U16(0x00D9);
      out.U32(u1);
      uint8_t password[8] = {};
      if (a2) {
        const char* text = reinterpret_cast<const char*>(a2);
        // Copies up to the 0 byte or eight characters, whichever comes first. The rest stays 0, so
        // "abc" is followed by five zeros, while an eight-character password fills the field with
        // no terminator.
        for (size_t i = 0; i < 8 && text[i]; ++i) password[i] = static_cast<uint8_t>(text[i]);
      }
      out.Bytes(password, 8);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::SetChatRoomRole:
      // The name comes in a1 and the number in a2, but the packet carries the number before the
      // name.
      out.U16(0x00E0);
      out.U32(u2);
      out.FixedText(Text(a1), 24);
      SendRequest(packet);
      return 0;
    case GameModeMsg::ExpelFromChatRoom:
      namePacket(0x00E2, Text(a1));
      return 0;
    case GameModeMsg::LeaveChatRoom:
      // The bytes are spelled out low byte first, so this is id 0x00E3 with no further data.
      if (HasWindow(WindowId::ChatRoom)) SendRequest({0xE3, 0x00});
      return 0;
    // Neither message sends anything. Both only store the pending party name, which
    // MakePartyWithOptions later puts into packet 0x01E8 together with the chosen options.
    case GameModeMsg::MakeParty:
    case GameModeMsg::MakePartySecondPath: {
      if (play.MapForbidsParty()) {
        ChatLine(MsgText(1387), kNotice);
        return 0;
      }
      // A player who already has party members is turned away without any message.
      if (!play.PartyMembers().empty()) return 0;
      const std::string name = Text(a1);
      if (message == GameModeMsg::MakePartySecondPath) {
        if (game_.ui) game_.ui->DeleteWindow(WindowId::PartySetting2);
        play.SetPendingPartyName(name);
        return 0;
      }
      if (name.find('#') != std::string::npos) {
        MessageBox(MsgText(2839));
      } else if (name.size() >= 24) {
        MessageBox(MsgText(531));
      } else {
        if (game_.ui) {
          // Deleting the window before making it ensures that a setting window left open is
          // replaced.
          game_.ui->DeleteWindow(WindowId::PartySetting);
          game_.ui->MakeWindow(WindowId::PartySetting);
        }
        play.SetPendingPartyName(name);
      }
      return 0;
    }
    case GameModeMsg::InviteToParty: {
      const std::string name = Text(a1);
      // The length is counted in bytes, not characters: 23 bytes pass and 24 are refused.
      if (name.size() >= 24) {
        MessageBox(MsgText(531));
        return 0;
      }
      namePacket(0x02C4, name);
      // The request goes out for any sender, but only a party leader sees this line.
      if (play.IsPartyLeader()) ChatLine(name + MsgText(2059), 0xFFFF00);
      return 0;
    }
    case GameModeMsg::AnswerPartyInvite:
      if (i2 != 0) {
        if (game_.ui) game_.ui->MakeWindow(WindowId::MessengerGroup);
      } else {
        play.ClearPendingInvitation();
      }
      out.U16(0x02C7);
      out.U32(u1);
      // Any nonzero answer is sent as 1, matching the test that chose the branch above.
      out.U8(i2 != 0 ? 1 : 0);
      SendRequest(packet);
      return 0;
    case GameModeMsg::LeaveParty:
      LeaveParty();
      return 0;
    case GameModeMsg::ExpelFromParty: {
      if (!play.IsPartyLeader()) return 0;
      const std::string name = Text(a1);
      // The packet needs both id and name. If the lookup finds no such member, the account id is
      // sent as 0 and the name still goes along.
      const MemberInfo member = play.FindPartyMemberByName(name);
      out.U16(0x0103);
      out.U32(member.present ? member.accountId : 0);
      out.FixedText(name, 24);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::SetPartyMark:
      // The member's colour is read when the mark is set, so a later colour change shows up only
      // after the mark is set again.
      ops.partyMarks[u1] = {i2, i3, play.FindPartyMember(u1).color};
      return 0;
    case GameModeMsg::RemovePartyMark:
      ops.partyMarks.erase(u1);
      return 0;
    case GameModeMsg::ClearPartyMarks:
      ops.partyMarks.clear();
      return 0;
    case GameModeMsg::OpenNameMenu:
      menuTargetName = Text(a1);
      // Choice 0 becomes code 11 and choice 1 code 21 in RunMenuChoice. Both work on
      // menuTargetName rather than menuTargetId, which is why the name is stored here and no actor
      // is needed.
      menuCodes = {11, 21};
      return 0;
    // Only the guild master may upload. The size must be 0 to 2044 bytes, so that with the 4-byte
    // header the packet is at most 2048; a null pointer is accepted only with size 0.
    case GameModeMsg::UploadGuildEmblem: {
      // The guild emblem upload.
      if (!play.Guild().master || i2 < 0 || i2 > 2044 || (i2 > 0 && !a1)) return 0;
      out.U16(0x0153);
      // The length field counts the whole packet, including the id and the length field itself.
      out.U16(static_cast<uint16_t>(i2 + 4));
      out.Bytes(reinterpret_cast<const uint8_t*>(a1), static_cast<size_t>(i2));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::SendGuildPositions: {
      if (!play.Guild().master) return 0;
      const std::vector<GuildPositionChange> list = play.TakePendingPositions();
      // Each entry takes 12 bytes: 170 entries give 2040 and are sent with length 2044, while 171
      // give 2052 and nothing is sent. An empty list still sends the bare 4-byte header.
      if (12 * list.size() >= kListLimit) return 0;
      out.U16(0x0155);
      out.U16(static_cast<uint16_t>(12 * list.size() + 4));
      for (const GuildPositionChange& change : list) {
        out.U32(change.accountId);
        out.U32(change.charId);
        out.U32(change.positionId);
      }
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::SendGuildTitles: {
      if (!play.Guild().master) return 0;
      const std::vector<GuildTitleChange> list = play.TakePendingTitles();
      // An entry is four 4-byte values and a 24-byte title, 40 bytes in all. 51 entries (2040)
      // pass and 52 (2080) do not. The entry size here, in the length field and in the loop must
      // stay in step.
      if (40 * list.size() >= kListLimit) return 0;
      out.U16(0x0161);
      out.U16(static_cast<uint16_t>(40 * list.size() + 4));
      for (const GuildTitleChange& change : list) {
        out.U32(change.positionId);
        // Packs three flags into one value, each in its own hexadecimal digit: the first and third
        // set without the second give 0x101.
        out.U32((change.firstRight ? 0x01u : 0) + (change.secondRight ? 0x10u : 0) + (change.thirdFlag ? 0x100u : 0));
        out.U32(change.ranking);
        out.U32(change.payment);
        out.FixedText(change.title, 24);
      }
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::RequestGuildMenuMask:
      SendRequest({0x4D, 0x01});
      return 0;
    case GameModeMsg::BreakGuild: {
      const GuildFacts guild = play.Guild();
      if (!guild.master) return 0;
      const std::string name = Text(a1);
      // Breaking the guild requires its exact name, compared byte for byte, so a difference in
      // case or a trailing space ends in the message box.
      if (name != guild.name) {
        MessageBox(MsgText(366));
        return 0;
      }
      out.U16(0x015D);
      out.FixedText(name, 40);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::GuildPage:
      u32Packet(0x014F, {u1});
      return 0;
    case GameModeMsg::GuildRequest0157:
      u32Packet(0x0157, {u1});
      return 0;
    case GameModeMsg::LeaveGuild:
      out.U16(0x0159);
      out.U32(static_cast<uint32_t>(play.Guild().guildId));
      out.U32(game_.session.AccountId());
      out.U32(game_.session.CharId());
      out.FixedText(Text(a1), 40);
      SendRequest(packet);
      return 0;
    case GameModeMsg::ExpelFromGuild: {
      const auto* member = reinterpret_cast<const GuildExpelRecord*>(a1);
      const GuildFacts guild = play.Guild();
      // Expelling is open to the master and to members with the expel right. Everyone else, and a
      // null record, is ignored silently.
      if (!member || !(guild.master || guild.expelRight)) return 0;
      out.U16(0x015B);
      out.U32(member->guildId);
      out.U32(member->accountId);
      out.U32(member->charId);
      out.FixedText(Text(a2), 40);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::MakeGuild:
      MakeGuild(Text(a1));
      return 0;
    case GameModeMsg::AnswerGuildInvite:
      u32Packet(0x016B, {u1, u2});
      return 0;
    case GameModeMsg::InviteToGuild: {
      const PlayActorFacts actor = play.Actor(u1);
      // The target must exist as an actor and have clan flag 0. InviteToGuildByName below works
      // without an actor and checks the sender's own guild and invite right instead.
      if (!actor.exists || actor.clanFlag != 0) return 0;
      u32Packet(0x0168, {u1, game_.session.AccountId(), game_.session.CharId()});
      return 0;
    }
    case GameModeMsg::SendGuildNotice: {
      const std::string tag = play.CharsetTag();
      out.U16(0x016E);
      out.U32(u1);
      // With a tag the text is cut three bytes shorter: 3 bytes of tag + 56 = 59, the same as the
      // untagged limit, which leaves the last byte of the 60-byte field free. The next field does
      // the same with 116 and 119 of 120.
      out.FixedText(tag + Cut(Text(a2), tag.empty() ? 59 : 56), 60);
      out.FixedText(tag + Cut(Text(a3), tag.empty() ? 119 : 116), 120);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::RequestAlliance:
      u32Packet(0x0170, {u1, game_.session.AccountId(), game_.session.CharId()});
      return 0;
    case GameModeMsg::AnswerAlliance:
      u32Packet(0x0172, {u1, u2});
      return 0;
    case GameModeMsg::RequestHostility:
      u32Packet(0x0180, {u1});
      return 0;
    case GameModeMsg::GuildMemberNotice:
      if (!play.GuildLogonNoticeOn()) return 0;
      // The string behind the view is a temporary that lives until this whole statement ends, so
      // it must be used within the statement and not kept.
      ChatLine(FormatMessage(MsgText(i2 == 1 ? 485 : 486), {std::string_view(Text(a1))}), 0xFFFF00, 4);
      return 0;
    case GameModeMsg::PetEmotion: {
      if (i1 == -1) return 0;
      const int digit = i1 % 10;
      // Emotions whose last decimal digit is 0 or 1 need high intimacy: 899 / 10 = 89 is refused
      // and 900 / 10 = 90 passes. Special access 3 skips the requirement, and other digits have
      // none.
      if ((digit == 0 || digit == 1) && play.PetIntimacy() / 10 < 90 && !play.HasSpecialAccess(3)) return 0;
      u32Packet(0x01A9, {u1});
      return 0;
    }
    case GameModeMsg::TamePet:
      u32Packet(0x019F, {u1});
      return 0;
    case GameModeMsg::PetCommand: {
      // Only a command sent with a3 = 1 checks the inventory for the pet's food. Without food the
      // line goes to both chat targets and no packet is sent. The menu's own pet commands pass a3
      // = 0 and skip this.
      if (i3 == 1) {
        const int food = play.PetFoodId();
        if (play.InventoryCount(food) < 1) {
          const std::string line = FormatMessage(MsgText(591), {std::string_view(play.ItemName(food))});
          if (game_.ui) {
            game_.ui->Chat(1, line, 0x1E1EF5);
            game_.ui->Chat(19, line, 0x1E1EF5);
          }
          return 0;
        }
      }
      out.U16(0x01A1);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::AnswerProposal:
    case GameModeMsg::AnswerAdoption:
      // Both answers share one layout: the two stored proposer ids, then the answer from a2. a1 is
      // not used.
      u32Packet(message == GameModeMsg::AnswerProposal ? 0x01E3 : 0x01F7, {play.ProposerId(0), play.ProposerId(1), u2});
      return 0;
    case GameModeMsg::MakePartyWithOptions:
      // Second step of making a party: the name is the one stored by MakeParty or
      // MakePartySecondPath, and only the two options come from the arguments.
      out.U16(0x01E8);
      out.FixedText(play.PendingPartyName(), 24);
      out.U8(static_cast<uint8_t>(i2));
      out.U8(static_cast<uint8_t>(i3));
      SendRequest(packet);
      return 0;
    case GameModeMsg::SetGuildMark:
      ops.guildMarks[u1] = {i2, i3, 0xFFFFA6D2u};
      return 0;
    case GameModeMsg::RemoveGuildMark:
      ops.guildMarks.erase(u1);
      return 0;
    case GameModeMsg::ClearGuildMarks:
      ops.guildMarks.clear();
      return 0;
    case GameModeMsg::AnswerFriend:
      // A nonzero a3 also opens the messenger window, which has to exist before it can be sent a
      // message. The answer itself is sent in either case.
      if (i3 != 0 && game_.ui) {
        game_.ui->MakeWindow(WindowId::MessengerGroup);
        game_.ui->WindowMsg(WindowId::MessengerGroup, 6, 210, 1);
      }
      u32Packet(0x0208, {u1, u2, u3});
      return 0;
    case GameModeMsg::CheckCharacterName: {
      const std::string name = Text(a1);
      namePacket(0x0213, name);
      // Echoes the requested name right away, without waiting for the result of the check.
      ChatLine(FormatMessage("[ %s ]", {std::string_view(name)}), 0x6EFA9B);
      return 0;
    }
    case GameModeMsg::FriendRequest0212:
      namePacket(0x0212, Text(a1));
      return 0;
    case GameModeMsg::RequestAdoption:
      u32Packet(0x01F9, {u1});
      return 0;
    case GameModeMsg::HomunculusCommand:
      out.U16(0x022D);
      out.U16(0);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::MercenaryCommand:
      out.U16(0x029F);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::HomunculusStandby:
      play.HomunStandby();
      return 0;
    case GameModeMsg::AnswerStarPlace:
      out.U16(0x0254);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::SetPartyOptions:
      out.U16(0x07D7);
      out.U32(u1);
      out.U8(static_cast<uint8_t>(i2));
      out.U8(static_cast<uint8_t>(i3));
      SendRequest(packet);
      return 0;
    case GameModeMsg::ChangePartyLeader:
      // LeaveParty hands over leadership through this message too, so recruiting also stops on
      // that path.
      play.StopRecruiting();
      u32Packet(0x07DA, {u1});
      return 0;
    case GameModeMsg::MailToName: {
      const std::string name = Text(a1);
      if (name.size() >= 24) {
        MessageBox(MsgText(531));
        return 0;
      }
      namePacket(0x0A08, name);
      return 0;
    }
    case GameModeMsg::InviteToGuildByName: {
      const GuildFacts guild = play.Guild();
      if (!guild.guildId || !guild.inviteRight) return 0;
      const std::string name = Text(a1);
      if (name.size() >= 24) {
        MessageBox(MsgText(531));
        return 0;
      }
      namePacket(0x0916, name);
      ChatLine(FormatMessage(MsgText(382), {std::string_view(name)}), 0xFFFF00);
      return 0;
    }
    case GameModeMsg::RequestRankingList:
      out.U16(0x097C);
      out.U16(static_cast<uint16_t>(i1));
      SendRequest(packet);
      return 0;
    default:
      return 0;
  }
}

void CGameMode::SendChatRoom(uint16_t id, const ui::ChatRoomInfo& room) {
  // The fixed part is id 2 + length 2 + member limit 2 + public flag 1 + password 8 = 15 bytes, so
  // the title "Hello" gives 20. The title is last and has no terminator; its size follows from the
  // length field. A title of 2032 bytes still fits, and one of 2033 is dropped.
  const size_t length = room.title.size() + 15;
  if (length >= kListLimit) return;
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  out.U16(static_cast<uint16_t>(length));
  out.U16(static_cast<uint16_t>(room.memberLimit));
  out.U8(static_cast<uint8_t>(room.publicFlag));
  uint8_t password[8] = {};
  // A password beyond eight bytes is cut, and a shorter one keeps the zeros behind it.
  std::memcpy(password, room.password.data(), std::min<size_t>(room.password.size(), 8));
  out.Bytes(password, 8);
  out.Bytes(room.title.data(), room.title.size());
  SendPacket(packet);
  if (Play().ReplayState() == 2) Play().RecordChatRoomEvent(room);
}

// Leaves the party, settling the leadership first. A leader with other members either hands over
// to an online member on the same map, is refused because members are online only elsewhere, or
// must confirm when nobody else is online. Both the refusal and a declined confirmation return
// before the leave packet.
void CGameMode::LeaveParty() {
  GamePlay& play = Play();
  const int dungeon = play.MemorialDungeonState();
  // This is only a warning; leaving goes on.
  if (dungeon == 1 || dungeon == 2) ChatLine(MsgText(3027), kRed);
  // Works on a local copy of the list, because heir points into it and is still used after the
  // loop.
  const std::vector<MemberInfo> members = play.PartyMembers();
  if (play.IsPartyLeader() && members.size() >= 2) {
    const uint32_t self = game_.session.AccountId();
    bool anyOnline = false;
    const MemberInfo* heir = nullptr;
    for (const MemberInfo& member : members) {
      // Skips the player and members whose state is not 0, which is the value counted as online
      // here.
      if (member.accountId == self || member.state != 0) continue;
      anyOnline = true;
      if (member.mapName == mapName) {
        heir = &member;
        break;
      }
    }
    if (heir) {
      // The handover must go out before the leave packet at the end, while the player is still the
      // leader.
      SendMsg(GameModeMsg::ChangePartyLeader, static_cast<intptr_t>(heir->accountId), 0, 0, 0);
    } else if (anyOnline) {
      ChatLine(MsgText(3273), kRed);
      return;
    } else if (!play.Confirm(MsgText(3257))) {
      return;
    }
  } else if (play.IsPartyLeader()) {
    // A leader alone in the party has nobody to hand over to, so only the recruiting needs to end.
    play.StopRecruiting();
  }
  if (play.PartyWindowOpen() && game_.ui) game_.ui->DeleteWindow(WindowId::PartyInvitationTo);
  SendRequest({0x00, 0x01});
}

// Runs the name through a chain of checks and sends the request only if all pass. The first
// failing check shows its own message and ends the call, so the order decides which message the
// player sees.
void CGameMode::MakeGuild(const std::string& name) {
  GamePlay& play = Play();
  const auto fullWidthSpace = [](const std::string& s, size_t at) {
    // Tests for the two-byte full-width space at a position. It reads s[at + 1], so the caller
    // must first make sure that the name has at least two bytes. Such a space is looked for only
    // at both ends of the name, whereas a plain space is refused anywhere.
    return static_cast<uint8_t>(s[at]) == 0xA1 && static_cast<uint8_t>(s[at + 1]) == 0xA1;
  };
  if ((name.size() >= 2 && (fullWidthSpace(name, 0) || fullWidthSpace(name, name.size() - 2))) ||
      name.find(' ') != std::string::npos) {
    const std::string text = MsgText(2427);
    // Falls back to the English line when the text table yields "NO MSG" or nothing.
    ChatLine(text == "NO MSG" || text.empty() ? "Can NOT use space in Guild Name !!" : text, kNotice);
    return;
  }
  // The filter gets a copy because only its verdict counts: the packet carries the name as it was
  // typed. Without a text port this check is skipped.
  std::string filtered = name;
  if (game_.texts && game_.texts->FilterBadWords(filtered)) {
    ChatLine(Cut(MsgText(3335), 255), kNotice);
    return;
  }
  if (play.ServiceType() == 12 && name.find('#') != std::string::npos) {
    MessageBox(MsgText(1124));
    return;
  }
  if (name.size() >= 24) {
    MessageBox(MsgText(531));
    return;
  }
  if (play.PlayerClanFlag() == 1) {
    ChatLine(MsgText(2605), kNotice);
    return;
  }
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(0x0165);
  out.U32(game_.session.CharId());
  out.FixedText(name, 24);
  SendRequest(packet);
}

// Turns a menu position into its code and runs it. The menu window closes before the position is
// checked, so an index outside menuCodes, such as -1, merely closes the menu. An open item store
// also blocks the action.
void CGameMode::RunMenuChoice(int index) {
  GamePlay& play = Play();
  if (game_.ui && HasWindow(WindowId::Menu)) game_.ui->DeleteWindow(WindowId::Menu);
  if (HasWindow(WindowId::ItemStore) || index < 0 || static_cast<size_t>(index) >= menuCodes.size()) return;
  const int code = menuCodes[static_cast<size_t>(index)];
  const intptr_t target = static_cast<intptr_t>(menuTargetId);
  // The name is looked up only by the codes that call this, and at the time of the call.
  const auto targetName = [&] { return play.ActorName(menuTargetId); };
  const auto toggleWindow = [&](int id) {
    if (!game_.ui) return;
    if (HasWindow(id)) {
      game_.ui->DeleteWindow(id);
    } else {
      game_.ui->MakeWindow(id);
    }
  };
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  switch (code) {
    case 4:
      if (npcDialogOpen == 1 || HasWindow(WindowId::SayDialog) || HasWindow(WindowId::Choose)) {
        ChatLine(MsgText(1923), 0xFFFFFF);
      } else if (play.PlayerActorState() != 2) {
        SendMsg(GameModeMsg::RequestTrade, target, 0, 0, 0);
      }
      return;
    case 5: {
      // The name needs a variable of its own: the message carries just a pointer into it, which
      // must stay valid until SendMsg returns.
      const std::string name = targetName();
      SendMsg(GameModeMsg::InviteToParty, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
      return;
    }
    case 10: play.RequestFriend(targetName()); return;
    case 11: play.SaveWhisperWndText(menuTargetName); return;
    case 12:
    case 13: {
      // The message receives a pointer to this local array of three strings, with the target's
      // name first, so the array is valid only during the call.
      std::string args[3] = {targetName(), std::string(), std::string()};
      SendMsg(GameModeMsg::SlashCommand, code == 12 ? 18 : 19, reinterpret_cast<intptr_t>(args), 0, 0);
      return;
    }
    case 20: {
      const std::string name = targetName();
      std::string relation;
      // Being a friend takes precedence over being in the guild. For someone who is neither, the
      // relation stays empty.
      if (game_.ui && game_.ui->IsFriend(name)) {
        relation = MsgText(102);
      } else if (play.IsGuildMemberAccount(menuTargetId)) {
        relation = "GuildMember";
      }
      const PlayActorFacts actor = play.Actor(menuTargetId);
      play.OpenWhisperWindow(name, relation, actor.isCharacter ? play.CCodeText(actor.charNumber) : std::string());
      return;
    }
    case 21: play.RequestFriend(menuTargetName); return;
    case 22: SendMsg(GameModeMsg::InviteToGuild, target, 0, 0, 0); return;
    case 23:
      // The check is on the player's own account, not on the target's; other accounts get no
      // reaction.
      if (play.IsYellowAID(game_.session.AccountId())) play.OpenCountWindow(151, MsgText(389));
      return;
    case 24:
      if (play.IsAdminAID(game_.session.AccountId())) play.OpenCountWindow(152, MsgText(390));
      return;
    case 25: SendMsg(GameModeMsg::RequestAlliance, target, 0, 0, 0); return;
    case 26: SendMsg(GameModeMsg::RequestHostility, target, 0, 0, 0); return;
    case 28: SendMsg(GameModeMsg::ForceDisconnect, target, 0, 0, 0); return;
    case 29:
      // A pet cannot be fed while a mail is being composed. Otherwise feeding starts only after
      // the player confirms.
      if (play.MailComposeOpen()) {
        ChatLine(MsgText(2985), kRed);
      } else if (play.Confirm(MsgText(601))) {
        ConfirmPetFeeding();
      }
      return;
    case 30: SendMsg(GameModeMsg::PetCommand, 2, 0, 0, 0); return;
    case 31: SendMsg(GameModeMsg::PetCommand, 3, 0, 0, 0); return;
    case 32: SendMsg(GameModeMsg::PetCommand, 4, 0, 0, 0); return;
    case 33:
      // The command is sent on every choice, whether the window is then opened or closed.
      SendMsg(GameModeMsg::PetCommand, 0, 0, 0, 0);
      toggleWindow(88);
      return;
    case 34:
      // The id is turned into a signed 32-bit number before it is widened, so an id of 3000000000
      // is passed as -1294967296.
      play.SetChatInput(FormatMessage("%s : %d (GID)", {std::string_view(play.ServerName()),
                                                        static_cast<int64_t>(static_cast<int32_t>(menuTargetId))}));
      return;
    case 35:
      if (game_.ui) {
        game_.ui->MakeWindow(WindowId::ProhibitList);
        game_.ui->WindowMsg(WindowId::ProhibitList, 34, target);
      }
      return;
    case 36: SendMsg(GameModeMsg::RequestAdoption, target, 0, 0, 0); return;
    case 37:
      SendMsg(GameModeMsg::HomunculusCommand, 0, 0, 0, 0);
      toggleWindow(113);
      return;
    case 38:
      if (play.Confirm(MsgText(601))) ConfirmHomunFeeding();
      return;
    case 39: SendMsg(GameModeMsg::HomunculusStandby, 0, 0, 0, 0); return;
    case 40:
      SendMsg(GameModeMsg::MercenaryCommand, 1, 0, 0, 0);
      toggleWindow(125);
      return;
    case 41: play.MercStandby(); return;
    case 42:
      out.U16(0x02D6);
      out.U32(menuTargetId);
      SendRequest(packet);
      return;
    case 44:
      // Only an admin account sends this request; the id written below is the target's.
      if (!play.IsAdminAID(game_.session.AccountId())) return;
      out.U16(0x07F5);
      out.U32(menuTargetId);
      SendRequest(packet);
      return;
    case 57: {
      const PlayActorFacts actor = play.Actor(menuTargetId);
      if (!actor.isCharacter) return;
      // The confirming line appears only if the copy succeeded, and targets that are not
      // characters were already turned away above.
      if (play.CopyToClipboard(play.CCodeText(actor.charNumber))) {
        if (game_.ui) game_.ui->Chat(3);
        ChatLine("C-Code copied to clipboard", 0x64FFFF);
      }
      return;
    }
    case 58: {
      const std::string name = targetName();
      SendMsg(GameModeMsg::MailToName, reinterpret_cast<intptr_t>(name.c_str()), 0, 0, 0);
      return;
    }
    case 65:
      out.U16(0x0AF9);
      out.U32(menuTargetId);
      SendRequest(packet);
      return;
    default:
      return;
  }
}

// The game mode's messages of the connection, NPC dialogs, replays and the remaining requests.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/common/MapText.h"
#include "network/Connection.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

namespace {

// Handles the mode's remaining messages: the connection, NPC talk, status points, admin requests,
// replays and many plain requests. OtherMsg narrows its arguments once, sets up one packet buffer
// with a few helpers that fill and send it, and then runs a single case of a long switch. Many
// cases are one packet; the others also change the mode's flags, windows or replay state through
// the GamePlay operations. Cases call each other through SendMsg where one action includes
// another, as when ending an NPC talk closes its dialog.
std::string Text(intptr_t a) { return a ? std::string(reinterpret_cast<const char*>(a)) : std::string(); }

// Lower-cases the ASCII letters of a text in a double-byte code page: the
// second byte of a double-byte character is left as it is.
std::string LowerDbcs(const std::string& text) {
  // Bytes from 0x81 up start a two-byte character, so the byte after them is skipped. In 83 41 the
  // 41 is no letter A, and changing it to 61 would make another character. A lead byte at the very
  // end just ends the loop.
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (c >= 0x81) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// The windows that end with the NPC talk.
constexpr int kNpcTalkWindows[] = {25, 22, 23, 24, 43, 44, 12, 50, 177, 178, 179, 254, 256, 255, 334, 335, 341, 342};

}  // namespace

// The result is 0 except for MapName, which returns a pointer. Arguments that carry text or
// records are addresses of the caller's data and are read during the call only.
intptr_t CGameMode::OtherMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  GamePlay& play = Play();
  // These keep the low 32 bits. Cases that take a pointer or a 64-bit value must use a1 to a3
  // themselves, since an address would be cut here.
  const int32_t i1 = static_cast<int32_t>(a1), i2 = static_cast<int32_t>(a2), i3 = static_cast<int32_t>(a3);
  const uint32_t u1 = static_cast<uint32_t>(i1), u2 = static_cast<uint32_t>(i2);
  // Shared by the helpers below, which append to it without clearing it first. A case may
  // therefore build and send only one packet with them.
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  // Builds its own two bytes, low byte first, and leaves the shared buffer alone.
  auto idOnly = [&](uint16_t id) { SendRequest({static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)}); };
  auto u32Packet = [&](uint16_t id, std::initializer_list<uint32_t> values) {
    out.U16(id);
    for (uint32_t v : values) out.U32(v);
    SendRequest(packet);
  };
  auto u16Packet = [&](uint16_t id, std::initializer_list<uint16_t> values) {
    out.U16(id);
    for (uint16_t v : values) out.U16(v);
    SendRequest(packet);
  };
  auto u8Packet = [&](uint16_t id, uint8_t value) {
    out.U16(id);
    out.U8(value);
    SendRequest(packet);
  };
  auto namePacket = [&](uint16_t id, const std::string& name) {
    out.U16(id);
    out.FixedText(name, 24);
    SendRequest(packet);
  };
  // A 24-byte field the caller holds at a pointer.
  auto field24 = [&](intptr_t at) {
    // Copies 24 bytes whatever they hold, so a pointer that is not null must have that many
    // readable bytes behind it. Null gives a field of zeros.
    uint8_t field[24] = {};
    if (at) std::memcpy(field, reinterpret_cast<const void*>(at), sizeof field);
    out.Bytes(field, sizeof field);
  };
  switch (message) {
    case GameModeMsg::ConnectionLost:
      // Marked before the link is closed, so the mode counts as leaving while the box is shown.
      leavingMap = 1;
      leavingMapTime = platform::GetTickMs();
      game_.link.Disconnect();
      // Any answer but 264 goes on to the login screen.
      if (MessageBox(MsgText(2)) != 264) SendMsg(GameModeMsg::BackToLogin, 0, 0, 0, 0);
      return 0;
    case GameModeMsg::MapName:
      // The text still belongs to the mode: the caller must not free it, and it is good only until
      // mapName changes.
      return reinterpret_cast<intptr_t>(mapName.c_str());
    case GameModeMsg::ContactNpc: {
      const auto* npc = reinterpret_cast<const NpcContactRecord*>(a1);
      if (!npc) return 0;
      if (world_ && world_->player) play.PlayerActorMsg8();
      // Contact with these two jobs counts as leaving the map. The flag lets the first contact
      // through and drops further ones while it is set; other jobs do not touch it.
      if (npc->job == 45 || npc->job == 10284) {
        if (leavingMap) return 0;
        leavingMap = 1;
        leavingMapTime = platform::GetTickMs();
      }
      out.U16(0x0090);
      out.U32(npc->npcId);
      out.U8(npc->kind);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::ForceDisconnect: u32Packet(0x00CC, {u1}); return 0;
    case GameModeMsg::CountUsers: idOnly(0x00CE); return 0;
    case GameModeMsg::NpcNext: u32Packet(0x00B9, {u1}); return 0;
    case GameModeMsg::NpcChoice:
      out.U16(0x00B8);
      // The packet has the 32-bit value first and the choice byte second, the reverse of the
      // argument order.
      out.U32(u2);
      out.U8(static_cast<uint8_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::Restart: u8Packet(0x00B2, static_cast<uint8_t>(i1)); return 0;
    case GameModeMsg::SetClickState:
      // The attack flag the input step reads; cleared, it lets go of the actors
      // the input step keeps.
      field2 = static_cast<int32_t>(i1);
      if (i1 == 0) input.pressedActorId = input.hoverPlayerId = 0;
      return 0;
    case GameModeMsg::RequestStatusPoints:
      if (statusRequestPending) return 0;
      statusRequestPending = 1;
      if (!requestsBlocked) idOnly(0x00BA);
      return 0;
    case GameModeMsg::RaiseStatus:
      // Dead first: a raise refused while dead must not leave the request
      // waiting for an answer that never comes.
      if (statusRequestPending || requestsBlocked) return 0;
      // The same flag guards RaiseTrait and RequestStatusPoints, so one status request is under
      // way at a time.
      statusRequestPending = 1;
      out.U16(0x00BB);
      out.U16(static_cast<uint16_t>(i1));
      out.U8(static_cast<uint8_t>(i2));
      SendRequest(packet);
      return 0;
    case GameModeMsg::RequestUserCount: {
      const int service = play.ServiceType();
      // Service types 3, 8 and 9 send no request.
      if (service != 3 && service != 8 && service != 9) idOnly(0x00C1);
      return 0;
    }
    case GameModeMsg::EndNpcTalk:
      npcDialogOpen = 0;
      if (game_.ui && HasWindow(WindowId::Choose)) {
        // The choice window gets message 166 before it goes, as it cannot receive it afterwards.
        game_.ui->WindowMsg(WindowId::Choose, 166);
        game_.ui->DeleteWindow(WindowId::Choose);
      }
      // Closing goes through CloseNpcDialog because that case also sends packet 0x0146. It must
      // run before the loop below deletes the windows, or the check would no longer find the
      // dialog.
      if (HasWindow(WindowId::SayDialog)) SendMsg(GameModeMsg::CloseNpcDialog, 0, 0, 0, 0);
      if (game_.ui)
        for (int id : kNpcTalkWindows) game_.ui->DeleteWindow(id);
      SendMsg(GameModeMsg::ShowIllustration, reinterpret_cast<intptr_t>(""), -1, 0, 0);
      return 0;
    case GameModeMsg::ToggleGaugeWindow:
      // The pointer is also the on and off state. It must be reset after the window is deleted, or
      // the next toggle would delete it twice.
      if (hpSpGaugeWnd) {
        play.DeleteGaugeWindow(hpSpGaugeWnd);
        hpSpGaugeWnd = nullptr;
      } else {
        hpSpGaugeWnd = play.MakeGaugeWindow();
      }
      return 0;
    case GameModeMsg::SlashCommand:
      // Here a2 points to a std::string, not to plain characters as in the cases that use Text.
      RunSlashCommand(i1, reinterpret_cast<const std::string*>(a2));
      // Runs after the command, so an open command list shows its effect.
      if (HasWindow(WindowId::CommandList)) play.RefreshCommandList();
      return 0;
    case GameModeMsg::StopAttack: idOnly(0x0118); return 0;
    case GameModeMsg::ChooseWarp:
      out.U16(0x011B);
      out.U16(static_cast<uint16_t>(i2));
      {
        // The map name cut at 16 bytes, without a terminator when it fills them.
        uint8_t name[16] = {};
        const std::string text = Text(a1);
        std::memcpy(name, text.data(), std::min<size_t>(text.size(), 16));
        out.Bytes(name, 16);
      }
      SendRequest(packet);
      return 0;
    case GameModeMsg::OpenMemo: idOnly(0x011D); return 0;
    case GameModeMsg::RequestRelease: u8Packet(0x0B35, static_cast<uint8_t>(i1)); return 0;
    case GameModeMsg::EndNpcDialogs: SendMsg(GameModeMsg::QuitGame, 0, 0, 0, 0); return 0;
    case GameModeMsg::CloseNpcDialog:
      // The flag and both windows are dealt with first; the packet goes out even if no window was
      // open.
      npcDialogOpen = 0;
      if (game_.ui) {
        game_.ui->DeleteWindow(WindowId::SayDialog);
        game_.ui->DeleteWindow(WindowId::Choose);
      }
      u32Packet(0x0146, {u1});
      return 0;
    case GameModeMsg::ToggleMusic: play.ToggleMusic(); return 0;
    case GameModeMsg::GmCommand: {
      if (!a1) return 0;
      // The first two bytes are id 0x09CE, low byte first, and 100 bytes of text follow. At most
      // 99 are copied into the zeroed array, so the text always ends in a 0 byte.
      uint8_t body[102] = {0xCE, 0x09};
      const std::string text = Text(a1);
      std::memcpy(body + 2, text.data(), std::min<size_t>(text.size(), 99));
      SendPacket(std::vector<uint8_t>(body, body + sizeof body));
      return 0;
    }
    case GameModeMsg::MoveToMap: {
      out.U16(0x0140);
      // A shorter name is padded with zeros and a longer one is cut at 16 bytes. With the id and
      // two 16-bit values the packet is 22 bytes.
      uint8_t name[16] = {};
      const std::string text = Text(a1);
      std::memcpy(name, text.data(), std::min<size_t>(text.size(), 16));
      out.Bytes(name, 16);
      out.U16(static_cast<uint16_t>(i2));
      out.U16(static_cast<uint16_t>(i3));
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::Request0102: u32Packet(0x0102, {u1}); return 0;
    case GameModeMsg::NpcNumber:
      // Sent only while the actor is still in the world; otherwise the number is dropped.
      if (world_ && world_->GetActor(u1)) u32Packet(0x0143, {u1, u2});
      return 0;
    case GameModeMsg::ShowIllustration: {
      illustrationValue = i2;
      std::string name = LowerDbcs(Text(a1));
      // Because the name is already in lower case, an ending such as .BMP is found too. A name
      // without either ending gets .bmp, so Npc_A becomes npc_a.bmp.
      if (name.find(".bmp") == std::string::npos && name.find(".png") == std::string::npos) name += ".bmp";
      illustrationName = name;
      play.UpdateIllustration();
      return 0;
    }
    case GameModeMsg::SelectMakeItem:
      // Kept on the mode as well as sent, so the choice can still be read after the request.
      selectedMakeItem = i1;
      u16Packet(0x017A, {static_cast<uint16_t>(i1)});
      return 0;
    // The second argument is written first.
    case GameModeMsg::InsertCard: u16Packet(0x017C, {static_cast<uint16_t>(i2), static_cast<uint16_t>(i1)}); return 0;
    case GameModeMsg::SetGuildRelation: u32Packet(0x0183, {u1, u2}); return 0;
    case GameModeMsg::QuitGame: idOnly(0x018A); return 0;
    case GameModeMsg::BackToLogin:
      play.ClearLoginValue();
      play.ToLogin(3);
      return 0;
    case GameModeMsg::ResetSkills:
      // Only 1 resets the local skill entry; any other value is sent as 0 and changes nothing
      // here.
      if (i1 == 1) play.ResetFirstSkillEntry();
      u16Packet(0x0197, {static_cast<uint16_t>(i1 == 1 ? 1 : 0)});
      return 0;
    case GameModeMsg::ChangeMapType:
      // The third value is reduced to 0 or 1.
      u16Packet(0x0198, {static_cast<uint16_t>(i1), static_cast<uint16_t>(i2), static_cast<uint16_t>(i3 != 0)});
      return 0;
    case GameModeMsg::AdminHide: u32Packet(0x019D, {u1}); return 0;
    case GameModeMsg::RenamePet: namePacket(0x01A5, Text(a1)); return 0;
    case GameModeMsg::SelectPetEgg: u16Packet(0x01A7, {static_cast<uint16_t>(i1)}); return 0;
    case GameModeMsg::Request01A8: u16Packet(0x01A8, {static_cast<uint16_t>(i1)}); return 0;
    case GameModeMsg::ChooseMadeItem: u32Packet(0x01AE, {u1}); return 0;
    // The argument is a number written as text. Text that does not start with a number gives 0,
    // and the packet is sent all the same; AdminRecall works alike.
    case GameModeMsg::AdminRemove: u32Packet(0x0843, {static_cast<uint32_t>(std::atoi(Text(a1).c_str()))}); return 0;
    case GameModeMsg::AdminShift: namePacket(0x01BB, Text(a1)); return 0;
    case GameModeMsg::AdminRecall: u32Packet(0x0842, {static_cast<uint32_t>(std::atoi(Text(a1).c_str()))}); return 0;
    case GameModeMsg::AdminSummon: namePacket(0x01BD, Text(a1)); return 0;
    case GameModeMsg::RequestBillingInfo: idOnly(0x01C0); return 0;
    case GameModeMsg::ChooseSpell: u32Packet(0x01CE, {u1}); return 0;
    case GameModeMsg::NpcInputText:
      SendNpcInputText(u1, reinterpret_cast<const char*>(a2), reinterpret_cast<const char*>(a3));
      return 0;
    case GameModeMsg::HeadShakeRequest: idOnly(0x01E7); return 0;
    case GameModeMsg::RepairItem:
      out.U16(0x0B66);
      // The argument is either the number -1 or the address of a 24-byte record. For -1 two FF
      // bytes and 22 bytes of fill make up the same 24 bytes, so the packet length does not
      // change.
      if (i1 == -1) {
        out.U8(0xFF);
        out.U8(0xFF);
        out.Fill(22);
      } else {
        field24(a1);
      }
      SendRequest(packet);
      return 0;
    case GameModeMsg::DeleteFriend: u32Packet(0x0203, {u1, u2}); return 0;
    case GameModeMsg::RefineItem: u32Packet(0x0222, {u1}); return 0;
    case GameModeMsg::RenameHomunculus: namePacket(0x0231, Text(a1)); return 0;
    case GameModeMsg::Request023F: idOnly(0x023F); return 0;
    case GameModeMsg::OpenMail:
    case GameModeMsg::DeleteMail:
      out.U16(message == GameModeMsg::OpenMail ? 0x09EA : 0x09F5);
      out.U8(static_cast<uint8_t>(i2));
      // The whole mail id: ids of 2^31 and above do not fit the 32-bit value.
      out.I64(static_cast<int64_t>(a1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::MailRequest0A04:
      // An open item work window stops the request before anything is sent or remembered.
      if (IsItemWorkWndOpen()) return 0;
      u16Packet(0x0A04, {static_cast<uint16_t>(i1), static_cast<uint16_t>(i2)});
      // Keeps the second value under key 195, cut to 16 bits just as it was sent.
      play.SetLastRequestValue(195, static_cast<uint16_t>(i2));
      return 0;
    case GameModeMsg::Request0273:
      out.U16(0x0273);
      out.U32(u1);
      field24(a2);
      SendRequest(packet);
      return 0;
    case GameModeMsg::Request0244: u32Packet(0x0244, {u1}); return 0;
    case GameModeMsg::ChooseMadeItemOfKind:
      out.U16(0x025B);
      out.U16(static_cast<uint16_t>(i2));
      out.U32(u1);
      SendRequest(packet);
      return 0;
    case GameModeMsg::CloseNpcWindows:
      // Closes part of what EndNpcTalk closes, and sends neither a packet nor a message to the
      // windows.
      npcDialogOpen = 0;
      if (game_.ui)
        for (int id : {43, 44, 12, 177, 178, 179}) game_.ui->DeleteWindow(id);
      return 0;
    case GameModeMsg::Request0279: idOnly(0x0279); return 0;
    case GameModeMsg::RiseHere: idOnly(0x0292); return 0;
    // The first of the two values is fixed at 0; the caller sets only the second.
    case GameModeMsg::SetEquipmentOpen: u32Packet(0x02D8, {0, u1}); return 0;
    case GameModeMsg::ChooseSpellWithReason:
      out.U16(0x0443);
      out.U32(u2);
      out.U16(static_cast<uint16_t>(i1));
      SendRequest(packet);
      return 0;
    case GameModeMsg::OpenBookingWindow:
      if (game_.ui) game_.ui->MakeWindow(WindowId::SeekPartyMessageBox);
      return 0;
    case GameModeMsg::OpenBookingList:
      if (game_.ui) game_.ui->MakeWindow(WindowId::SeekPartyList);
      return 0;
    case GameModeMsg::CloseBuyingStore: idOnly(0x0815); return 0;
    case GameModeMsg::StartReplayRecording: {
      // Three outcomes: -2 shows a box and 0 stays quiet, both going back to state 1. Any other
      // result means recording runs, which is state 2.
      const int result = play.StartRecording();
      if (result == -2) {
        play.SetReplayState(1);
        MessageBox(MsgText(1989));
      } else if (result == 0) {
        play.SetReplayState(1);
      } else {
        ChatLine(MsgText(1990), 0x62B0FF);
        // State 2 is set before the first chunks are written; AddExchangeItem checks the same
        // state before it records.
        play.SetReplayState(2);
        play.WriteRecordingChunks();
      }
      return 0;
    }
    case GameModeMsg::StopReplayRecording:
      StopReplayRecording();
      ChatLine(play.ReplayFolder() + MsgText(1991), 0x62B0FF);
      return 0;
    // 276 is the control window's play button, 277 its pause button.
    case GameModeMsg::PlayReplay:
    case GameModeMsg::PauseReplay:
      OnReplayPause(message == GameModeMsg::PauseReplay);
      // State 7 is playing and 6 is paused.
      play.SetReplayState(message == GameModeMsg::PlayReplay ? 7 : 6);
      return 0;
    case GameModeMsg::LeaveReplay:
      play.SetReplayState(6);
      play.ToLogin(25);
      return 0;
    case GameModeMsg::FasterReplay:
    case GameModeMsg::SlowerReplay:
      // The step is one up or one down, and the speed that comes out of it is applied at once.
      play.ApplyReplaySpeed(play.ChangeReplaySpeed(message == GameModeMsg::FasterReplay ? 1 : -1));
      return 0;
    case GameModeMsg::ReplayToLogin:
      play.SetReplayState(1);
      play.ToLogin(26);
      return 0;
    case GameModeMsg::StartSlotMachine: u32Packet(0x08B5, {u1}); return 0;
    case GameModeMsg::CloseNpcShop: SendPacket({0xD4, 0x09}); return 0;
    case GameModeMsg::WindowClosed: SendPacket({0xD8, 0x09}); return 0;
    case GameModeMsg::DestroyMemorialDungeon: u32Packet(0x02CF, {3}); return 0;
    case GameModeMsg::PlayMapMusic: play.PlayMapMusic(Text(a1)); return 0;
    case GameModeMsg::CloseBarterMarket: SendPacket({0x12, 0x0B}); return 0;
    case GameModeMsg::RequestInventoryExpansion: idOnly(0x0B14); return 0;
    case GameModeMsg::ConfirmInventoryExpansion: idOnly(0x0B16); return 0;
    case GameModeMsg::RejectInventoryExpansion: idOnly(0x0B19); return 0;
    case GameModeMsg::RaiseTrait:
      // Checked before the flag is set, so a raise refused while dead does not leave a request
      // pending.
      if (statusRequestPending || requestsBlocked) return 0;
      statusRequestPending = 1;
      u16Packet(0x0B24, {static_cast<uint16_t>(i1), static_cast<uint16_t>(i2)});
      return 0;
    case GameModeMsg::MoveToCastle:
      // Castle 0 means none, so nothing is sent; RequestCastleInfo keeps the same rule.
      if (i1 != 0) u8Packet(0x0B28, static_cast<uint8_t>(i1));
      return 0;
    case GameModeMsg::RequestCastleInfo:
      if (i1 != 0) u8Packet(0x0B2C, static_cast<uint8_t>(i1));
      return 0;
    case GameModeMsg::AdminPrison: {
      const uint32_t self = game_.session.AccountId();
      const std::string name = Text(a1);
      // The account must pass one of the two checks, and the name must have 1 to 23 bytes so that
      // its 24-byte field still ends in a 0 byte. Anything else is dropped without a message.
      if (!(play.IsAdminAID(self) || play.IsYellowAID(self)) || name.empty() || name.size() > 23) return 0;
      out.U16(0x0B34);
      out.FixedText(play.CharName(), 24);
      out.FixedText(name, 24);
      SendRequest(packet);
      return 0;
    }
    case GameModeMsg::OpenAccountLimitedTool: idOnly(0x0B4F); return 0;
    case GameModeMsg::CloseAccountLimitedTool: idOnly(0x0B51); return 0;
    case GameModeMsg::RequestLimitedSale: {
      const uint32_t now = platform::GetTickMs();
      const uint32_t elapsed = now - play.LastRequestTime(320);
      // At most one request in five seconds, timed under key 320. The unsigned difference stays
      // right when the tick counter wraps.
      if (elapsed >= 5000) {
        play.SetLastRequestTime(320, now);
        idOnly(0x0B4C);
      } else {
        // Seconds left, rounded up: 1200 ms elapsed gives 5 - 1 = 4. Below 5000 ms the number lies
        // between 1 and 5. A refused request does not restart the wait.
        ChatLine(FormatMessage("%d%s", {static_cast<int64_t>(5 - elapsed / 1000), std::string_view(MsgText(3230))}),
                 0xC8FF00);
      }
      return 0;
    }
    case GameModeMsg::CloseExpandedBarterMarket: SendPacket({0x58, 0x0B}); return 0;
    case GameModeMsg::ResetFirstSkillEntry:
      // The local entry is reset at once, without waiting for an answer to the packet.
      play.ResetFirstSkillEntry();
      u8Packet(0x0BB1, static_cast<uint8_t>(i1));
      return 0;
    default:
      (void)a4;
      return 0;
  }
}

// The login mode's handler of mode messages from its windows and handlers.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mode/login/LoginMode.h"
#include "requests/login/LoginRequests.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "script/SafeFormat.h"
#include "state/ClientState.h"
#include "ui/manager/WindowId.h"

namespace {
// The longest play-time text: the caller's buffer holds 260 bytes.
constexpr size_t kPlayTimeTextMax = 259;

// A terminated text argument, bounded by its field size.
std::string ArgText(intptr_t a, size_t limit) {
  // A null argument counts as empty text. Otherwise strnlen stops at the first zero or at the
  // limit, so a longer text is cut: with a limit of 23, a 30-character name keeps its first 23
  // bytes.
  const char* text = reinterpret_cast<const char*>(a);
  if (!text) return {};
  return std::string(text, strnlen(text, limit));
}
}  // namespace

// Most cases answer 0; the query cases return the address of one of this object's members as an
// integer, so the caller must use it before that member is assigned again. A screen change is only
// requested here, by writing nextSubMode: Step() carries it out the next time it runs with no
// message box open, and a later write before then replaces the earlier one.
intptr_t CLoginMode::SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  CClientState& s = ctx_.state;
  switch (static_cast<LoginModeMsg>(message)) {
    case LoginModeMsg::ButtonCommand:
      // The argument must survive a cut to 32 bits before it is read as a command. On a 64-bit
      // build 0x100000007 would otherwise shrink to 7 and be taken for command 7; here it becomes
      // the zero command instead.
      switch (a == static_cast<int32_t>(a) ? static_cast<LoginCommand>(a) : LoginCommand{}) {
        case LoginCommand::MakeCharacter: nextSubMode = 8; break;
        case LoginCommand::PlayCharacter: nextSubMode = 9; break;
        case LoginCommand::CharacterSelect: nextSubMode = 7; break;
        case LoginCommand::Cancel:
          // Cancel acts in state 7 alone. It drops the character server's connection and goes back
          // to state 6, which rebuilds its list from the server records still held in servers_.
          if (subMode == 7) {
            ctx_.windows.RemoveAllWindows();
            Disconnect();
            nextSubMode = 6;
          }
          break;
        case LoginCommand::DeleteCharacter: nextSubMode = 11; break;
        default: break;
      }
      return 0;
    case LoginModeMsg::ConnectionFailed:
      Disconnect();
      if (Box(Msg(2), 0) != 264) {
        // The flag must go with the connection: PollNetwork() would otherwise take the first four
        // bytes of the next session for the account id instead of for a packet.
        run_.expectAccountId = false;
        nextSubMode = 3;
      }
      return 0;
    case LoginModeMsg::CharacterBySlot:
      return reinterpret_cast<intptr_t>(chars_.FindSlot(static_cast<int>(a)));
    case LoginModeMsg::SendOtpCode:
      SendPacket(requests::RequestOtpCode(otp_.value, otpCode_));
      ShowWaiting(122);
      return 0;
    case LoginModeMsg::SlotMenuChoice:
      // slotMenu_ holds one character per menu row, in the order ShowSlotMenu() added them, so the
      // row number is the index. With the rows '-' and '/', choice 1 finds '/' and sends 346. A
      // negative choice is refused before the cast, which would turn it into a huge index.
      if (a >= 0 && static_cast<size_t>(a) < slotMenu_.size() && ctx_.windows.HasWindow(WindowId::NewSelectCharacter)) {
        const char ch = slotMenu_[static_cast<size_t>(a)];
        ctx_.windows.SendWindowMsg(WindowId::NewSelectCharacter, WindowMsg::Command,
                                   ch == '-'   ? 427
                                   : ch == '.' ? 428
                                               : 346);
      }
      return 0;
    case LoginModeMsg::BackToAccount:
      run_.expectAccountId = false;
      nextSubMode = 3;
      return 0;
    case LoginModeMsg::SendOtpCodeNewer:
      SendPacket(requests::RequestOtpCodeNewer(otpCode_));
      ShowWaiting(122);
      return 0;
    case LoginModeMsg::LastCharacter:
      return chars_.count > 0 ? reinterpret_cast<intptr_t>(&chars_.records[static_cast<size_t>(chars_.count - 1)]) : 0;
    case LoginModeMsg::ShowServers: nextSubMode = 4; return 0;
    case LoginModeMsg::ChooseServer: ChooseServer(static_cast<int>(a)); return 0;
    case LoginModeMsg::ShowMakeCharacter: nextSubMode = 10; return 0;
    case LoginModeMsg::Cancel:
      // States 6 and 27 leave through the full disconnect and return to state 3, and the zone list
      // (30) goes back to the character selection. In other states the message does nothing.
      if (subMode == 6 || subMode == 27) return SendMsg(LoginModeMsg::Disconnect, 0, 0, 0, 0);
      if (subMode == 30) nextSubMode = 7;
      return 0;
    case LoginModeMsg::SetPassword: password_.Set(ArgText(a, 63)); return 0;
    case LoginModeMsg::SetAccountName:
      account_ = ArgText(a, 63);
      // The typed name is the account of the token login too (the launcher's
      // hand-over fills the same 24 bytes), as a one-time password's token
      // login sends it.
      run_.launcherAccount = ArgText(a, 23);
      return 0;
    case LoginModeMsg::SelectCharacter: SelectCharacter(); return 0;
    case LoginModeMsg::Disconnect:
      Disconnect();
      run_.expectAccountId = false;
      nextSubMode = 3;
      return 0;
    case LoginModeMsg::SetConfirmation:
      ctx_.windows.InvalidateAllWindows();
      confirmation_ = ArgText(a, 127);
      return 0;
    case LoginModeMsg::Confirmation: return reinterpret_cast<intptr_t>(confirmation_.c_str());
    case LoginModeMsg::NewCharacterName: return reinterpret_cast<intptr_t>(newCharName_.c_str());
    case LoginModeMsg::SetNewCharacterName: newCharName_ = ArgText(a, 63); return 0;
    case LoginModeMsg::MakeInputs: return reinterpret_cast<intptr_t>(makeInputs_.data());
    case LoginModeMsg::SetMakeInputs:
      // No length comes with the pointer: the sender must supply as many 32-bit values as
      // makeInputs_ holds, because the whole array is copied. A null leaves the old values.
      if (a) std::memcpy(makeInputs_.data(), reinterpret_cast<const int32_t*>(a), sizeof makeInputs_);
      return 0;
    case LoginModeMsg::TermsConfirmed:
      // 196 is the number state 1 gives its disagree button; every other answer continues to the
      // account list.
      if (b == 196) SendMsg(LoginModeMsg::Quit, 0, 0, 0, 0);
      else nextSubMode = 2;
      return 0;
    case LoginModeMsg::ChooseAccountEntry: ChooseAccountEntry(static_cast<int>(a)); return 0;
    case LoginModeMsg::WritePlayTime:
      if (a) {
        // The caller's buffer holds 260 bytes.
        const std::string text = PlayTimeText();
        // At most 259 bytes are copied, so the terminator lands at index 259 at the latest, the
        // last byte of the buffer.
        const size_t n = std::min<size_t>(text.size(), kPlayTimeTextMax);
        std::memcpy(reinterpret_cast<char*>(a), text.data(), n);
        reinterpret_cast<char*>(a)[n] = '\0';
      }
      return 0;
    case LoginModeMsg::ConnectionLost:
      Disconnect();
      if (Box(Msg(1), 0) != 264) {
        // The clock restarts because the move to state 3 waits for Step(). If an update of the old
        // state came first, CheckTimeouts() would find the limit still exceeded and report the
        // loss again.
        stateTime_ = platform::GetTickMs();
        run_.expectAccountId = false;
        nextSubMode = 3;
      }
      return 0;
    case LoginModeMsg::ChooseSubConnection:
      chosenSubConnection_ = static_cast<int>(a);
      // Emptying the cached list makes ShowAccountList(true) read it afresh. The settings are
      // fetched after SelectConnection(), since the selection decides which ones are current.
      subAccounts_.clear();
      ctx_.config.SelectConnection(chosenConnection_, chosenSubConnection_);
      settings_ = ctx_.config.Settings();
      nextSubMode = 3;
      return 0;
    case LoginModeMsg::SetOtpCode: otpCode_ = ArgText(a, 11); return 0;
    case LoginModeMsg::Nothing: return 0;
    case LoginModeMsg::ChooseReplays:
      ctx_.connection.SetBlocked(true);
      nextSubMode = 27;
      return 0;
    case LoginModeMsg::PlayReplay:
      s.SetSex(ctx_.replay.RecordedHeader().sex);
      nextSubMode = 28;
      return 0;
    case LoginModeMsg::ChooseZone:
      if (a < 0 || static_cast<size_t>(a) >= zones_.size()) return 0;
      // The list shrinks to the chosen zone because state 31 sends the number of zones_[0]. The
      // braces copy the pair before the old list is replaced, so assigning from its own element
      // works.
      zones_ = {zones_[static_cast<size_t>(a)]};
      nextSubMode = 31;
      return 0;
    case LoginModeMsg::RequestState:
      // The number is taken as it comes. A -1 withdraws a pending change, as Step() reads it as no
      // request.
      nextSubMode = static_cast<int>(a);
      return reinterpret_cast<intptr_t>(confirmation_.c_str());
    case LoginModeMsg::SetAccountClass: accountClass_ = ArgText(a, 7); return 0;
    default:
      return CMode::SendMsg(message, a, b, c, d);
  }
}

// Unpacks a server record in the order of its fields: address (4 bytes), port (2), name (20), load
// (2), property (2), new mark (2) and host (128). The skips pass over the load and the new mark,
// which only the list of state 6 uses.
void CLoginMode::ChooseServer(int index) {
  selectedServer_ = index;
  if (index < 0 || index >= servers_.count) return;
  const ServerRecord& r = servers_.records[static_cast<size_t>(index)];
  platform::ByteReader in{std::span<const uint8_t>(r)};
  const uint8_t* ip = in.Take(4);
  const int16_t port = in.I16();
  const std::string name = in.FixedString(20);
  in.Skip(2);
  const uint16_t property = in.U16();
  in.Skip(2);
  const std::string host = in.FixedString(128);
  // A server with property 3 cannot be entered: the player gets a message and state 6 builds the
  // list again. The return comes before run_ is touched, so the earlier choice of server stays.
  if (property == 3) {
    Box(Msg(764), 0);
    nextSubMode = 6;
    return;
  }
  run_.serverName = name;
  // The world the player is on: the web-service requests send it and the
  // guild emblems are cached under it.
  ctx_.state.Login().worldName = name;
  char dotted[16];
  std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
  run_.charServer = ServerAddress{};
  run_.charServer.SetAddress(dotted);
  run_.charServer.port = port;
  run_.charServer.SetHost(host);
  nextSubMode = 5;
}

void CLoginMode::SelectCharacter() {
  CClientState& s = ctx_.state;
  // The slot comes from the pending record, and the slot and its shortcut list are set even if no
  // character record is found; the early return below skips only the character's values.
  const int slot = run_.pending[charrec::kSlot];
  s.Login().selectedCharSlot = slot;
  ctx_.windows.ReadShortCutList(run_.serverName, slot);
  const CharRecord* r = chars_.FindSlot(slot);
  if (!r) return;
  platform::ByteReader in{std::span<const uint8_t>(*r)};
  // Each reader seeks to an absolute offset first, so the reads below are independent and may be
  // reordered or extended.
  auto i16 = [&](size_t at) {
    in.Seek(at);
    return in.I16();
  };
  auto i32 = [&](size_t at) {
    in.Seek(at);
    return in.I32();
  };
  auto i64 = [&](size_t at) {
    in.Seek(at);
    return in.I64();
  };
  const int16_t job = i16(charrec::kJob);
  s.SetJob(job);
  s.Character().charId = charrec::U32(*r, charrec::kCharId);
  // The record's further values go where their status and look packets put
  // them later: the walk speed (82), the skill and status points (94, 48),
  // the two values of status kinds 3 and 4 (40, 44), the shield (98), the
  // body style (88) and the three state words (28, 32, 36).
  s.Status().Set(0, i16(82));
  s.Status().baseLevel = i16(92);
  s.Skills().skillPoints = i16(94);
  s.Status().statusPoints = i16(48);
  for (size_t k = 0; k < 6; ++k) s.Status().stat[k] = (*r)[132 + k];
  s.Status().baseExp = i64(4);
  // HP and SP: the low 32 bits, each stored only when it changed.
  bool changed = false;
  auto store = [&](int32_t& field, int64_t value) {
    const int32_t low = static_cast<int32_t>(value);
    if (field != low) field = low, changed = true;
  };
  store(s.Status().hp, i64(50));
  store(s.Status().hpMax, i64(58));
  store(s.Status().sp, i64(66));
  store(s.Status().spMax, i64(74));
  if (changed) s.RefreshStatus();
  s.Status().money = i32(12);
  s.Status().jobExp = i64(16);
  s.Status().Set(3, i32(40));
  s.Status().Set(4, i32(44));
  s.Status().jobLevel = i32(24);
  s.Login().area.chosen.at139 = (*r)[139];
  s.Character().head = i16(charrec::kHairStyle);
  s.Character().headgearViews[0] = i16(96);
  s.Character().shield = i16(98);
  int16_t body = i16(charrec::kBodyColor);
  // Jobs 4001 to 4007 have no body palette below 1: job 4003 with a stored 0 gets 1, while job
  // 4008 keeps its 0.
  if (job >= 4001 && job <= 4007 && body < 1) body = 1;
  s.Character().bodyPalette = body;
  s.Character().headPalette = i16(charrec::kHairColor);
  s.Character().headgearViews[1] = i16(100);
  s.Character().headgearViews[2] = i16(102);
  s.Character().garment = i32(162);
  s.Character().bodyStyle = i16(88);
  s.Actors().lastBodyState = i32(28);
  s.Actors().healthState = i32(32);
  s.Character().effectState = static_cast<uint32_t>(i32(36));
  s.Login().area.chosenWide = 0;
  s.Login().area.chosenFlag = 0;
  s.RefreshWindows();
}

void CLoginMode::ChooseAccountEntry(int index) {
  chosenConnection_ = index;
  ctx_.state.Login().area.chosenConnection = index;
  ctx_.config.SelectConnection(index, -1);
  settings_ = ctx_.config.Settings();
  const int lang = settings_.languageType;
  if (lang == 19) {
    // Entry 1 is the right-to-left language, every other one English.
    if (index == 1) Services().SetLocale(true, 1, "uae\\");
    else Services().SetLocale(false, 9, "english\\");
  }
  // Languages 5 and 7 have a second list to choose from, so they pass through state 13. The -1
  // above stands until ChooseSubConnection selects the real entry.
  nextSubMode = (lang == 5 || lang == 7) ? 13 : 3;
}

std::string CLoginMode::PlayTimeText() {
  platform::ByteReader in{std::span<const uint8_t>(chars_.playTime)};
  in.U8();
  // The three reads happen from left to right, as each declarator is complete before the next
  // begins; the first byte was skipped above.
  const int32_t kind = in.I32(), value = in.I32(), limit = in.I32();
  // The message texts are the formats.
  auto hms = [&](int message, int32_t v) {
    // Splits seconds into hours, minutes and seconds: 3725 gives 1, 2 and 5.
    return FormatDataText(Msg(message).c_str(), "ddd", v / 3600, v / 60 % 60, v % 60);
  };
  switch (kind) {
    case 100: return FormatDataText(Msg(533).c_str(), "d", value / 60);
    case 200: return hms(534, value);
    case 300: return FormatDataText(Msg(535).c_str(), "");
    // Kind 400 shows what is left: a limit of 7200 with 3600 used gives 1, 0 and 0. Kind 500 below
    // shows the value itself, or the limit under another message when the value is 0.
    case 400: return hms(536, limit - value);
    case 500: return value != 0 ? hms(537, value) : hms(538, limit);
    case 600: return FormatDataText(Msg(539).c_str(), "");
    case 700: return FormatDataText(Msg(540).c_str(), "");
    case 800: return FormatDataText(Msg(541).c_str(), "");
    // The block that OnInit() fills with zeros has kind 0 and so ends here.
    default: return FormatDataText(Msg(100).c_str(), "");
  }
}

// The handlers of the account- and character-server packets and of the map
// server's first answer. Every field is read through the packet reader, which
// is bounded by the packet's length; counts are clamped to the mode's arrays.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "mode/login/LoginMode.h"
#include "mode/login/LoginPackets.h"
#include "network/PacketReader.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "platform/WallClock.h"
#include "state/ClientState.h"
#include "state/SpritePaths.h"

namespace {

// The most 0x09A1 answers one 0x09A0 gets (see there).
constexpr uint32_t kMaxPageRequests = 100;

// A text as a format's one "%s" or "%d" argument, the format coming from the
// message table: only the first conversion is filled, so a server's text is
// never read as a format.
std::string Fill(std::string format, const std::string& value) {
  // Without a "%s" the format comes back unchanged and the value is dropped. The inserted text is
  // not searched again: "name %s" filled with "a%s" gives "name a%s".
  const size_t at = format.find("%s");
  if (at == std::string::npos) return format;
  return format.replace(at, 2, value);
}

// Puts the values, in order, in place of %d, %u and %i, without handing the format to printf, so a
// message with the wrong conversions cannot read arguments that do not exist. Digits, dots, minus
// signs and "l" after the percent sign are passed over and have no effect: "%d:%02d" with 3 and 7
// gives "3:7". Values left over are ignored.
std::string FillNumbers(const std::string& format, std::initializer_list<long long> values) {
  std::string out;
  auto it = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    // A percent sign that ends the text has nothing to convert and is copied as it is.
    if (format[i] == '%' && i + 1 < format.size()) {
      size_t j = i + 1;
      while (j < format.size() && std::strchr("0123456789.-l", format[j])) ++j;
      if (j < format.size() && (format[j] == 'd' || format[j] == 'u' || format[j] == 'i')) {
        // When the values have run out, the conversion vanishes from the text and the rest is
        // still copied.
        if (it != values.end()) out += std::to_string(*it++);
        // The loop's own increment then steps past the conversion letter.
        i = j;
        continue;
      }
      if (j < format.size() && format[j] == '%') {
        out += '%';
        i = j;
        continue;
      }
    }
    // Also reached for a conversion not handled above, such as "%s": the percent sign is copied
    // here and the letter on the next round.
    out += format[i];
  }
  return out;
}

// Whole seconds in 32 bits, the form in which the character records keep their deletion time.
uint32_t UnixNow() { return static_cast<uint32_t>(platform::GetWallTimeNs() / 1000000000); }

}  // namespace

// Reads one packet and acts on its id. False means the reader did not accept the packet or the id
// is unknown; true covers handled and deliberately ignored packets, and does not say that the
// content was complete. The screen is changed by leaving a number in nextSubMode, so when several
// steps of one packet set it, the last one counts.
bool CLoginMode::HandlePacket(std::span<const uint8_t> packet) {
  PacketReader in(packet, ctx_.connection.Lengths());
  if (!in.Ok()) return false;
  // Taken after the Ok() test, because packet.first(length) below requires a length that fits in
  // the span.
  const size_t length = in.DeclaredLength();
  CClientState& s = ctx_.state;
  switch (in.Id()) {
    // ---- account server ----
    case 0x0AC9: OnLoginAnswer(packet, 47, true); break;
    case 0x0AC4:
      // The 16-byte token fills offsets 47 to 62 and the single byte is at 63, so 64 is the
      // smallest length that holds both. It is also where the server records of this packet begin.
      if (length >= 64) {
        // The web-service token and the byte after it, for the web services.
        in.Seek(47);
        const uint8_t* token = in.Take(16);
        const uint8_t byte = in.U8();
        // Both reads are done before this one test, so a token is not copied without the byte that
        // belongs to it, and the pointer is not used after a failed read.
        if (in.Ok()) {
          std::memcpy(s.m_loginArea.webToken.data(), token, 16);
          s.m_loginArea.webTokenByte = byte;
          s.m_loginArea.hasWebToken = true;
        }
      }
      OnLoginAnswer(packet, 64, true);
      break;
    // This answer brings no server records, so the list from before is left in place.
    case 0x0B07: OnLoginAnswer(packet, 47, false); break;
    case 0x006A: {
      // Read in a statement of its own: C++ does not fix the order in which function arguments are
      // evaluated, and both reads move the same reader. The same holds for the similar cases
      // below.
      const uint8_t code = in.U8();
      OnRefusal(code, in.FixedString(19));
      break;
    }
    case 0x083E: {
      const uint32_t code = in.U32();
      OnRefusal(code, in.FixedString(19));
      break;
    }
    case 0x0B02: {
      const uint32_t code = in.U32();
      OnRefusal(code, in.FixedString(20));
      break;
    }
    case 0x09A5: {
      const uint8_t code = in.U8();
      // Has to be stored before OnRefusal runs, because code 36 builds its waiting time from it.
      refusalSeconds_ = in.I32();
      OnRefusal(code, std::string());
      break;
    }
    case 0x0081: OnClosedByServer(in.U8()); break;
    case 0x01BE:
      // A result other than 182 takes the second path, which drops the connection and returns to
      // sub-mode 3.
      if (Box(Msg(691), 2) == 182) {
        SendPacket(loginpackets::ByteAnswer(0x01BF, 1));
      } else {
        Disconnect();
        run_.expectAccountId = false;
        nextSubMode = 3;
      }
      break;
    case 0x01C7: Box("No Packet Encryption !!!", 0); break;
    case 0x01DC: SendDigestAnswer(in.Rest()); break;
    case 0x01F1: {
      const auto rest = in.Rest();
      // The text need not end in a zero byte, so its size comes from the packet. It is then cut at
      // the first zero; if there is none, find gives npos and substr keeps the whole text.
      std::string text(reinterpret_cast<const char*>(rest.data()), rest.size());
      text = text.substr(0, text.find('\0'));
      Box(text, 0);
      run_.expectAccountId = false;
      nextSubMode = 3;
      break;
    }
    case 0x023D: Box(Msg(1020), 0); break;
    case 0x0074:
      Box(Msg(9), 0);
      Disconnect();
      run_.expectAccountId = false;
      nextSubMode = 3;
      break;
    case 0x01B5: {
      const int32_t minutes = in.I32();
      const int32_t seconds = in.I32();
      OnPlayTimeNotice(minutes, seconds);
      break;
    }
    case 0x0986: {
      const uint32_t when = in.U32();
      const int32_t value = in.I32();
      std::time_t t = when;
      std::tm local{};
      localtime_r(&t, &local);
      // tm_year counts from 1900 and tm_mon from 0, hence the two corrections. The six values must
      // stay in the order the message expects them.
      Box(FillNumbers(Msg(2348), {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec}),
          0);
      // A packet too short for both values must not start a shutdown schedule.
      if (in.Ok()) Services().SchedulePartialShutdown(value, static_cast<int32_t>(when));
      break;
    }
    case 0x09A2:
      otpValue_ = in.U32();
      nextSubMode = 24;
      break;
    case 0x0ACA: OnOtpRefusal(in.U8(), std::string(), false); break;
    case 0x0ACD: {
      const uint8_t code = in.U8();
      OnOtpRefusal(code, in.FixedString(20), true);
      break;
    }
    case 0x0AE3: {
      const uint32_t result = in.U32();
      const std::string text = in.FixedString(20);
      OnOtpResult(result, text, in.Rest(), true);
      break;
    }
    case 0x0AD1: {
      const uint32_t result = in.U32();
      // This form has no text field, so the token begins right behind the result; 0x0AE3 has 20
      // bytes of text between the two.
      OnOtpResult(result, std::string(), in.Rest(), false);
      break;
    }
    // ---- character server ----
    case 0x006B: OnCharList(packet.first(length)); break;
    case 0x082D: OnCharPageStart(packet.first(length)); break;
    case 0x0B72: OnCharPage(packet.first(length)); break;
    case 0x09A0: {
      // The server asks for this many 0x09A1. The count is 32 bits wide and
      // nothing bounds it: answered in full, a hostile count would have the
      // client send up to four thousand million packets in one go (stepping
      // the packet keys each time and piling them in the send queue). The
      // character list has at most 68 records, 3 to a page, so an honest
      // count stays far below the cap.
      const uint32_t asked = in.U32();
      if (!in.Ok()) break;
      const uint32_t count = std::min(asked, kMaxPageRequests);
      if (count < asked)
        std::fprintf(stderr, "character server: 0x09A0 asks for %u answers; only %u are sent\n",
                     static_cast<unsigned>(asked), static_cast<unsigned>(count));
      for (uint32_t i = 0; i < count; ++i) SendPacket(loginpackets::Bare(0x09A1));
      break;
    }
    case 0x0448:
    case 0x028B: {
      const bool withTime = in.Id() == 0x028B;
      // The header is 4 bytes, and 0x028B adds the 20-byte play-time block. This test also keeps
      // the unsigned subtraction on the next line from wrapping.
      if (length < (withTime ? 24u : 4u)) break;
      const size_t body = length - (withTime ? 24 : 4);
      const size_t count = std::min(body / kCharRecordSize, kMaxCharacters);
      // Counts back from the end of the packet, so spare bytes in front of the records are
      // skipped: two records and 5 spare bytes behind the 24-byte header give 29.
      const size_t from = length - count * kCharRecordSize;
      if (withTime) StorePlayTime(packet.subspan(4, 20));
      if (!withTime) {
        // Records from offset 4.
        for (size_t i = 0; i < count; ++i)
          std::memcpy(chars_[i].data(), packet.data() + 4 + i * kCharRecordSize, kCharRecordSize);
      } else {
        for (size_t i = 0; i < count; ++i)
          std::memcpy(chars_[i].data(), packet.data() + from + i * kCharRecordSize, kCharRecordSize);
      }
      charCount_ = static_cast<int>(count);
      // The shared state carries a second copy of the count. The two are set together wherever the
      // list changes, or other code would see a list of another length.
      s.m_charSlotRecordCount = charCount_;
      nextSubMode = withTime ? 19 : 7;
      break;
    }
    case 0x006C: OnCharRefusal(in.U8()); break;
    case 0x006E: {
      const uint8_t code = in.U8();
      static const std::pair<int, int> kCodes[] = {{0, 10}, {1, 298}, {2, 1272}, {3, 1355}, {11, 1363}, {12, 2018}};
      // Stays in force for a code that has no row in the table.
      int message = 11;
      for (auto [c, m] : kCodes)
        if (c == code) message = m;
      Box(Msg(message), 0);
      nextSubMode = 7;
      break;
    }
    case 0x0B6F: {
      // The record follows the 2-byte packet id directly; there is no length field in between.
      if (length < 2 + kCharRecordSize) break;
      std::memcpy(run_.pending.data(), packet.data() + 2, kCharRecordSize);
      // With a full list the record is kept in run_.pending but not appended, since an index of
      // kMaxCharacters would lie outside the array.
      if (charCount_ < static_cast<int>(kMaxCharacters)) {
        CharRecord& record = chars_[static_cast<size_t>(charCount_)];
        record = run_.pending;
        // Changes the copy in the list; run_.pending keeps the map name as it was sent.
        FixMapName(record);
        ++charCount_;
        s.m_charSlotRecordCount = charCount_;
      }
      nextSubMode = 7;
      break;
    }
    case 0x006F: {
      // The packet is not asked which character is gone: the slot comes from run_.pending, which
      // must still hold the deleted character when this answer arrives.
      const uint8_t slot = run_.pending[charrec::kSlot];
      // Records to keep are moved down in place. kept is never ahead of i, so a record is read
      // before its place is overwritten, and the order stays. With slots 0, 1, 2 and slot 1
      // deleted, 0 and 2 remain and the third entry is zeroed.
      int kept = 0;
      for (int i = 0; i < charCount_; ++i)
        if (chars_[static_cast<size_t>(i)][charrec::kSlot] != slot) chars_[static_cast<size_t>(kept++)] = chars_[static_cast<size_t>(i)];
      // The count goes down only when a record was removed.
      for (int i = kept; i < charCount_; ++i) chars_[static_cast<size_t>(i)].fill(0);
      charCount_ = kept;
      s.m_charSlotRecordCount = charCount_;
      nextSubMode = 7;
      break;
    }
    case 0x0070: {
      const uint8_t code = in.U8();
      // Code 0 has a message of its own for language type 0; codes above 2 share message 12.
      const int message = code == 0 ? (settings_.languageType == 0 ? 303 : 301) : code == 1 ? 1356 : code == 2 ? 1928 : 12;
      Box(Msg(message), 0);
      nextSubMode = 7;
      break;
    }
    case 0x0828: {
      const uint32_t id = in.U32();
      const uint32_t result = in.U32();
      const uint32_t seconds = in.U32();
      // The server sends the seconds left, and the record keeps a point in time: 3600 seconds
      // received at 1000000 are stored as 1003600. Result 2 changes nothing and shows nothing.
      if (result == 1) {
        for (int i = 0; i < charCount_; ++i)
          if (charrec::U32(chars_[static_cast<size_t>(i)], 0) == id)
            charrec::PutU32(chars_[static_cast<size_t>(i)], charrec::kDeleteTime, UnixNow() + seconds);
        nextSubMode = 7;
      } else if (result != 2) {
        static const int kMessages[] = {1816, 0, 0, 1817, 1818, 1819, 2981, 3092};
        // The range is tested before the table is read. A 0 in the table means there is no special
        // text, so result 1 or 2, like a result of 8 or more, would give 1816.
        Box(Msg(result < 8 && kMessages[result] ? kMessages[result] : 1816), 0);
      }
      break;
    }
    case 0x082A: {
      // Moves the reader past the first field, which is not used here.
      in.U32();
      const uint32_t result = in.U32();
      if (result == 1) {
        // Success leaves the sub-mode alone for now. OnCharPage clears the flag and sets sub-mode
        // 7 when the last page of a list has come in.
        waitFlag_ = true;
      } else {
        static const int kMessages[] = {1816, 0, 1820, 1817, 1821, 1822, 2369, 301, 3044};
        Box(Msg(result < 9 && kMessages[result] ? kMessages[result] : 1816), 0);
      }
      if (!waitFlag_) nextSubMode = 7;
      break;
    }
    case 0x082C: {
      const uint32_t id = in.U32();
      const uint32_t result = in.U32();
      if (result == 1) {
        // A deletion time of 0 means that no deletion is pending, the same meaning it has in
        // OnCharPage.
        for (int i = 0; i < charCount_; ++i)
          if (charrec::U32(chars_[static_cast<size_t>(i)], 0) == id) charrec::PutU32(chars_[static_cast<size_t>(i)], charrec::kDeleteTime, 0);
        nextSubMode = 7;
      } else {
        Box(Msg(result == 2 ? 1817 : 1816), 0);
      }
      break;
    }
    case 0x028E: {
      const uint16_t result = in.U16();
      if (result == 0) {
        if (Box(Msg(10), 0) == 179 && ctx_.windows.HasWindow(277)) ctx_.windows.SendWindowMsg(277, 6, 346);
      } else if (Box(Fill(Msg(1213), run_.renameName), 2) == 182) {
        // Target id and name come from run_ and not from this packet, so they must be set when the
        // rename is requested and kept until the results are in.
        SendPacket(loginpackets::U32Packet(0x028F, run_.renameTargetId));
      } else if (ctx_.windows.HasWindow(277)) {
        ctx_.windows.SendWindowMsg(277, 6, 346);
      }
      break;
    }
    case 0x0290: OnRenameResult(in.I16(), false); break;
    case 0x08FD: OnRenameResult(in.I32(), true); break;
    case 0x0B71: {
      if (length < 2 + kCharRecordSize) break;
      CharRecord record{};
      std::memcpy(record.data(), packet.data() + 2, kCharRecordSize);
      // FindSlot may find nothing. The id is compared as well as the slot, so the new record
      // replaces the renamed character and not another one in that slot.
      CharRecord* target = FindSlot(record[charrec::kSlot]);
      if (target && charrec::U32(*target, 0) == run_.renameTargetId) {
        *target = record;
        FixMapName(*target);
        nextSubMode = 7;
      }
      break;
    }
    case 0x08D5:
    case 0x0B70:
      if (in.U16() == 1) Box(Msg(2017), 0);
      break;
    case 0x020D: {
      // The block list: {character id, 20-byte date text} entries.
      auto& blocked = s.m_loginArea.blocked;
      blocked.clear();
      in.Seek(4);
      // length is unsigned, so the test against 4 has to come before the subtraction. An entry is
      // 24 bytes, 4 for the id and 20 for the text; an incomplete one at the end is left out.
      for (size_t i = 0; length >= 4 && i < (length - 4) / 24 && i < kMaxCharacters; ++i) {
        state::BlockedCharacter entry;
        entry.characterId = in.U32();
        entry.date = in.FixedString(20);
        blocked.push_back(std::move(entry));
      }
      break;
    }
    case 0x08B9: OnSecondPassword(packet.first(length), false); break;
    case 0x0AE9: OnSecondPassword(packet.first(length), true); break;
    case 0x08BB:
    case 0x08BD:
    case 0x08BF:
    case 0x08C4:
    case 0x08C6: {
      const uint16_t result = in.U16();
      uint32_t account = 0;
      if (in.U32(account)) s.m_loginArea.secondPasswordAccount = account;  // not read past a short packet
      OnSecondPasswordResult(in.Id(), result);
      break;
    }
    case 0x0840: OnZoneList(packet.first(length)); break;
    case 0x02CA: {
      const uint8_t code = in.U8();
      // Codes 0 to 4 have consecutive messages, so code 3 shows 1353. Codes above 5 show no box
      // but still change the sub-mode.
      if (code <= 4) Box(Msg(1350 + code), 0);
      else if (code == 5) Box(Msg(1364), 0);
      // Sub-mode 7 needs the character server's connection; if it is gone, the login starts over
      // at 3.
      nextSubMode = ctx_.connection.IsOpen() ? 7 : 3;
      break;
    }
    case 0x0ADE: {
      const int32_t value = in.I32();
      // A missing, zero or negative value keeps the limit that is already set.
      if (in.Ok() && value > 0) s.m_loginArea.characterLimit = value;
      break;
    }
    case 0x0B18: {
      const int16_t value = in.I16();
      if (in.Ok() && value <= 100) s.m_loginArea.secondLimit = value;
      break;
    }
    case 0x0851:
      break;
    case 0x0071: OnHandOver(packet.first(length), false); break;
    case 0x0AC5: OnHandOver(packet.first(length), true); break;
    case 0x0073: OnMapAccepted(packet.first(length), false); break;
    case 0x02EB: OnMapAccepted(packet.first(length), true); break;
    // Read and ignored.
    case 0x0069: case 0x006D: case 0x0187: case 0x0283: case 0x08E3: case 0x08E4: case 0x099D:
    case 0x09C2: case 0x0A4D: case 0x0A73: case 0x0A79: case 0x0A7B: case 0x0AE0:
      break;
    default:
      // Lets the caller tell an unknown id from the ignored ones listed above.
      return false;
  }
  return true;
}

// Takes over the session ids and the server list, then closes the account-server connection and
// moves to sub-mode 6. start is the offset of the first server record: 4 bytes of header, four
// 32-bit values, 26 bytes of text and the sex byte make 47. With records false, start is not used
// and the list is left alone.
void CLoginMode::OnLoginAnswer(std::span<const uint8_t> packet, size_t start, bool records) {
  PacketReader in(packet, ctx_.connection.Lengths());
  CClientState& s = ctx_.state;
  run_.loginId1 = in.U32();
  s.m_accountId = in.U32();
  run_.loginId2 = in.U32();
  const uint32_t gameValue = in.U32();
  std::string lastLogin = in.FixedString(26);
  uint8_t sex = in.U8();
  if (!in.Ok()) {
    // Shorter than its fixed part: nothing is stored.
    return;
  }
  run_.loginTime = platform::GetTickMs();
  s.m_loginArea.acceptedAt = run_.loginTime;
  s.m_loginArea.acceptedText = Msg(940);
  s.m_loginArea.gameValue = gameValue;
  s.m_loginArea.lastLogin = std::move(lastLogin);
  // Values from 10 up carry an offset of 10, which is removed: 10 becomes 0 and 11 becomes 1.
  if (sex >= 10) sex = static_cast<uint8_t>(sex - 10);
  s.SetSex(sex);
  SyncDisplayOption();
  if (records) {
    const size_t length = in.DeclaredLength();
    // Comparing first keeps length - start from wrapping on a packet that ends before its records.
    // An incomplete record at the end is dropped by the division.
    const size_t count = length > start ? std::min((length - start) / kServerRecordSize, kMaxServers) : 0;
    for (size_t i = 0; i < count; ++i)
      std::memcpy(servers_[i].data(), packet.data() + start + i * kServerRecordSize, kServerRecordSize);
    serverCount_ = static_cast<int>(count);
  }
  Disconnect();
  // An accepted login ends the run of wrong passwords that OnRefusal counts.
  wrongPasswords_ = 0;
  nextSubMode = 6;
}

// Turns a refusal code into a message and decides what follows. Codes with a fixed message are in
// the table; the others are built below, and some show their own box and leave message empty.
// After that the paths meet: show the message if there is one, then quit, stay, or return to the
// login window. Code 18 alone keeps the connection open.
void CLoginMode::OnRefusal(uint32_t code, const std::string& text) {
  if (code != 18) Disconnect();
  const int lang = settings_.languageType;
  std::string message;
  bool quit = false;
  static const std::pair<uint32_t, int> kPlain[] = {
      {0, 6}, {2, 8}, {4, 266}, {5062, 266}, {7, 439}, {8, 681}, {18, 1381}, {19, 1751}, {20, 1752},
      {21, 1786}, {5018, 1786}, {28, 2731}, {29, 2732}, {33, 2682}, {102, 811}, {103, 859}, {104, 860},
      {105, 1372}, {106, 1293}, {108, 1393}, {109, 1394}, {112, 2410}, {242, 3439}, {243, 3687},
      {5011, 1839}, {5013, 1789}, {5054, 1789}, {5015, 1840}, {5017, 1841}, {5050, 1830}, {5051, 5},
      {5063, 1793}, {5064, 1794}, {5300, 3534}, {5301, 3539}};
  bool found = false;
  for (auto [c, m] : kPlain)
    if (c == code) {
      message = Msg(m);
      found = true;
    }
  if (!found) {
    found = true;
    if (code == 1) {
      message = Msg(267);
      // The count goes up for language type 0 only, as && stops before the increment otherwise.
      // The third wrong password in a run gets its own box, and the cleared message prevents a
      // second one.
      if (lang == 0 && ++wrongPasswords_ >= 3) {
        message.clear();
        if (Box("비밀번호를 3회 잘못입력하였습니다. 비밀번호를 확인해주세요.              클라이언트 실행을 종료합니다.", 0) == 179) {
          OpenPage(settings_.partnerPortal ? settings_.partnerHomePage : settings_.homePage);
          Quit();
        }
      }
    } else if (code == 5) {
      message = Msg(310);
      quit = true;
    } else if (code == 6) {
      message = Fill(Msg(449), text);
    } else if (code >= 9 && code <= 15) {
      // Seven codes map to consecutive messages: 9 gives 703, 12 gives 706 and 15 gives 709.
      message = Msg(703 + static_cast<int>(code) - 9);
    } else if (code == 16) {
      // For other language types message stays empty, so this code shows no box and goes straight
      // on to the common ending.
      if (lang == 0 && Box("비밀 번호 변경 후, 다시 접속 해주시기 바랍니다.", 0) == 179) {
        OpenPage(settings_.passwordChangePage);
        Quit();
      }
    } else if (code == 17) {
      if (Box(Fill(Msg(1380), text), 2) == 182) Quit();
    } else if ((code >= 22 && code <= 27) || code == 30) {
      message = Msg(3440);
    } else if (code == 36) {
      const int32_t secs = refusalSeconds_;
      // Hours, then the remaining minutes rounded up: 3661 seconds give 1 and (61 + 59) / 60 = 2.
      message = FillNumbers(Msg(3453), {secs / 3600, (secs % 3600 + 59) / 60});
    } else if (code == 99) {
      message = Msg(368);
      quit = true;
    } else if (code == 100 || code == 101) {
      message = Fill(Msg(code == 100 ? 809 : 810), text);
    } else if (code == 110) {
      if (Box(Msg(2345), 0) == 179) {
        OpenPage(Msg(2346));
        Quit();
      }
    } else if (code == 5012) {
      message = Fill(Msg(823), text);
    } else if (code == 5014 || code == 5016 || code == 5019 || code == 5021 || code == 5052 || code == 5053 ||
               (code >= 5055 && code <= 5061)) {
      message = Msg(1838);
    } else {
      // The number is added so that an unknown code can still be told from the text on the screen.
      message = Msg(9) + "(" + std::to_string(code) + ")";
    }
  }
  // Empty here means that the branch above has shown its own box or has nothing to show.
  if (!message.empty()) Box(message, 0);
  if (quit) {
    SendMsg(2, 0, 0, 0, 0);
    return;
  }
  // The connection is still open for this code, so the sub-mode stays as it is.
  if (code == 18) return;
  // Without a login window there is no place where the player could try again, so the client ends
  // instead.
  if (run_.loginWindowShown) {
    nextSubMode = 3;
  } else {
    Quit();
  }
}

// Closes the connection, explains the reason, and returns to sub-mode 3 if the login window was in
// use, or sends message 2 otherwise.
void CLoginMode::OnClosedByServer(int code) {
  Disconnect();
  static const std::pair<int, int> kCodes[] = {
      {0, 3}, {1, 4}, {2, 5}, {3, 241}, {4, 264}, {5, 305}, {7, 439}, {8, 440}, {9, 529}, {10, 530},
      {11, 575}, {12, 576}, {13, 577}, {14, 578}, {16, 606}, {17, 607}, {18, 678}, {100, 1123}, {101, 1178},
      {102, 1179}, {103, 1309}, {104, 1310}, {105, 1311}, {108, 1582}, {109, 1583}, {110, 1589}, {113, 2021},
      {114, 2344}, {116, 3635}};
  std::string text;
  // This code asks a question. On 182 the client quits and opens the page for its language type,
  // none for type 2. On another answer text is still empty, so no second box follows and the
  // common ending is taken.
  if (code == 6) {
    if (Box(Msg(438), 2) == 182) {
      Quit();
      // The langtype's sign-up page.
      const int lang = settings_.languageType;
      if (lang == 0) OpenPage(settings_.partnerPortal ? Msg(1308) : Msg(528));
      else if (lang == 1) OpenPage(settings_.signUpPageLang1);
      else if (lang == 3) OpenPage(settings_.signUpPageLang3);
      else if (lang != 2) OpenPage(Msg(528));
      return;
    }
  } else if (code == 107 && settings_.languageType == 0) {
    text = FillNumbers(Msg(1429), {9});
  } else {
    // The fallback is set first and replaced if the table has the code. Code 2 ends as message 5
    // followed by "(2)".
    text = Msg(3);
    for (auto [c, m] : kCodes)
      if (c == code) text = Msg(m);
  }
  if (!text.empty()) Box(text + "(" + std::to_string(code) + ")", 0);
  if (run_.loginWindowShown) {
    nextSubMode = 3;
  } else {
    SendMsg(2, 0, 0, 0, 0);
  }
}

// Three equal negative pairs are markers with their own messages and must be tested first.
// Otherwise the minutes are split into days, hours and minutes: 1500 gives 1, 1 and 0. With m at
// 0, sec is the time left, shown as minutes and seconds if it is above 0.
void CLoginMode::OnPlayTimeNotice(int32_t m, int32_t sec) {
  std::string text;
  const uint32_t M = static_cast<uint32_t>(m), S = static_cast<uint32_t>(sec);
  if (m == -2 && sec == -2) text = Msg(680);
  else if (m == -3 && sec == -3) text = Msg(1052);
  else if (m == -1 && sec == -1) text = Msg(725);
  else if (m == 0)
    text = Msg(541) + "\n" + (sec > 0 ? FillNumbers(Msg(679), {sec / 60, sec % 60}) : std::string());
  else if (S != 0)
    text = FillNumbers(Msg(726), {M / 1440, M / 60 % 24, M % 60, S / 60, S % 60});
  else
    text = Msg(533) + "\n" + FillNumbers(Msg(677), {M / 1440, M / 60 % 24, M % 60});
  // Set 90000 ms ahead of the present, unlike in OnOtpResult, which stores the present time.
  stateTime_ = platform::GetTickMs() + 90000;
  Box(text, 0);
}

void CLoginMode::OnOtpRefusal(int code, const std::string& text, bool withText) {
  std::string message;
  // Codes 1 to 6 map to 3196 to 3201. A code without its own message ends at 3202, and the number
  // is added to the text in each case.
  if (code >= 1 && code <= 6) message = Msg(3195 + code);
  else if (code == 7) message = Msg(3214);
  else if (code == 9) message = Msg(3911);
  else if (withText && code == 101) message = Fill(Msg(449), text);
  else message = Msg(3202);
  Disconnect();
  Box(message + "(" + std::to_string(code) + ")", 0);
  run_.expectAccountId = false;
  nextSubMode = 3;
}

// Result 0 stores the token and leaves the account server; 400 opens the input window and waits.
// Other results show a message, after which 500 offers the window again and the rest return to
// sub-mode 3. newer matters for 800, which has its own message in the older form, and for 900,
// which ends the client in the newer one.
void CLoginMode::OnOtpResult(uint32_t result, const std::string& text, std::span<const uint8_t> token, bool newer) {
  otpAnswerPending_ = true;
  if (result == 0) {
    // At most 500 bytes of the token are kept; a longer one is cut without notice.
    const size_t n = std::min<size_t>(token.size(), 500);
    run_.launcherToken.Set(std::string_view(reinterpret_cast<const char*>(token.data()), n));
    Disconnect();
    SendMsg(10000, 0, 0, 0, 0);
    return;
  }
  if (result == 400) {
    // Deleting first makes sure the window starts fresh if one was still open.
    ctx_.windows.DeleteWindow(180);
    ctx_.windows.MakeWindow(180);
    otpWindowOpen_ = true;
    stateTime_ = platform::GetTickMs();
    return;
  }
  int message = 1816;
  if (result == 500) message = 1752;
  else if (result == 600) message = 7;
  else if (result == 700) message = 3252;
  else if (result == 800 && !newer) message = 3440;
  else if (result == 900 && newer) {
    Box(Msg(3462), 0);
    OpenPage(settings_.homePage);
    SendMsg(2, 0, 0, 0, 0);
    return;
  }
  std::string shown = Msg(message);
  // The older form's 800 is shown as plain text; the other results get their number, and in the
  // newer form the server's text in brackets too.
  if (!(result == 800 && !newer)) {
    shown += "(" + std::to_string(result) + ")";
    if (newer) shown += " [" + text + "]";
  }
  Box(shown, 5);
  // If the timeout has already been reported, the answer is still shown, but window, timer and
  // connection are left alone.
  if (otpTimeoutShown_) return;
  stateTime_ = platform::GetTickMs();
  if (result == 500) {
    ctx_.windows.DeleteWindow(180);
    ctx_.windows.MakeWindow(180);
  } else {
    ctx_.windows.DeleteWindow(180);
    otpAnswerPending_ = false;
    Disconnect();
    nextSubMode = 3;
  }
}

// Keeps the 20-byte block as received and then turns three 4-byte values round in place, so that a
// little-endian read works: 00 00 0E 10 becomes 10 0E 00 00, which reads as 3600. A shorter block
// leaves the old values untouched.
void CLoginMode::StorePlayTime(std::span<const uint8_t> record) {
  if (record.size() < 20) return;
  std::memcpy(playTime_.data(), record.data(), 20);
  // The three values at 1, 5 and 9 arrive in network byte order.
  for (size_t at : {1u, 5u, 9u}) std::reverse(playTime_.begin() + at, playTime_.begin() + at + 4);
}

// Replaces the map name in the record by what GetRswName makes of it. The old name is read out
// before the field is cleared, and at most 15 of the 16 bytes are written, so the field still ends
// in a zero.
void CLoginMode::FixMapName(CharRecord& record) {
  const std::string name = charrec::Text(record, charrec::kMapName, 16);
  const std::string fixed = GetRswName(name);
  std::memset(record.data() + charrec::kMapName, 0, 16);
  std::memcpy(record.data() + charrec::kMapName, fixed.data(), std::min<size_t>(fixed.size(), 15));
}

// Takes the whole list from one packet. The play-time block lies at offsets 4 to 23 and the
// records start at 27; the three bytes between are not read. The sub-mode is not changed here.
void CLoginMode::OnCharList(std::span<const uint8_t> packet) {
  if (packet.size() < 27) return;
  StorePlayTime(packet.subspan(4, 20));
  const size_t body = packet.size() - 27;
  const size_t count = std::min(body / kCharRecordSize, kMaxCharacters);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(chars_[i].data(), packet.data() + 27 + i * kCharRecordSize, kCharRecordSize);
    FixMapName(chars_[i]);
  }
  // Whole records have been taken over by now, so the box reports the odd size but does not reject
  // the list, unlike in OnCharPage.
  if (body % kCharRecordSize != 0)
    Box(FillNumbers("CHARACTER_INFO2 size error!! character num : %d  CHARACTER_INFO2 size : %d",
                    {static_cast<long long>(count), 175}),
        0);
  charCount_ = static_cast<int>(count);
  ctx_.state.m_charSlotRecordCount = charCount_;
}

// Prepares for a list that arrives in pages: stores the slot numbers, empties the records and sets
// the page counters to 0, so that the first page is written from index 0. The visible count stays
// as it was until the last page. The 29 bytes are 9 of header and slots plus 20 of play time.
void CLoginMode::OnCharPageStart(std::span<const uint8_t> packet) {
  if (packet.size() < 29) return;
  slots_.normal = packet[4];
  slots_.premium = packet[5];
  slots_.billing = packet[6];
  slots_.usable = packet[8];
  slots_.creatable = packet[7];
  for (CharRecord& r : chars_) r.fill(0);
  pagedReceived_ = pagedCompanion_ = 0;
  StorePlayTime(packet.subspan(9, 20));
}

// Appends one page of records. A page of exactly 3 means that more will follow; another count ends
// the list. Seven characters come as 3, 3 and 1, while six need an empty page after the second to
// finish.
void CLoginMode::OnCharPage(std::span<const uint8_t> packet) {
  if (packet.size() < 4) return;
  const size_t body = packet.size() - 4;
  if (body % kCharRecordSize != 0) {
    Box(FillNumbers("CHARACTER_INFO2 size error!! CHARACTER_INFO2 size : %d", {175}), 0);
    return;
  }
  const size_t count = body / kCharRecordSize;
  // Tested with the whole page before a record is written, so a page that does not fit is refused
  // complete and the array is not overrun.
  if (pagedReceived_ + count > kMaxCharacters) {
    Box(FillNumbers("CHARACTER_INFO2 Cnt Over %d / %d",
                    {static_cast<long long>(pagedReceived_ + count), static_cast<long long>(kMaxCharacters)}),
        0);
    return;
  }
  const uint32_t now = UnixNow();
  for (size_t i = 0; i < count; ++i) {
    CharRecord& r = chars_[static_cast<size_t>(pagedReceived_) + i];
    std::memcpy(r.data(), packet.data() + 4 + i * kCharRecordSize, kCharRecordSize);
    // 99 stands in the record for the account's own sex, which OnLoginAnswer has stored.
    if (r[charrec::kSex] == 99) r[charrec::kSex] = static_cast<uint8_t>(ctx_.state.GetSex());
    const uint32_t deletion = charrec::U32(r, charrec::kDeleteTime);
    // Turns the seconds left into a point in time, as 0x0828 does. 0 has to stay 0, or a character
    // without a pending deletion would get one.
    if (deletion != 0) charrec::PutU32(r, charrec::kDeleteTime, deletion + now);
    const int16_t job = charrec::I16(r, charrec::kJob);
    // For jobs 4001 to 4007 a body colour below 1 is raised to 1; higher colours are kept.
    if (job >= 4001 && job <= 4007 && charrec::I16(r, charrec::kBodyColor) < 1) charrec::PutI16(r, charrec::kBodyColor, 1);
  }
  pagedReceived_ += static_cast<int>(count);
  if (count == 3) return;
  charCount_ = pagedReceived_;
  ctx_.state.m_charSlotRecordCount = charCount_;
  // Ready for another list, even if no page start comes before it.
  pagedReceived_ = pagedCompanion_ = 0;
  waitFlag_ = false;
  // Done once over the finished list, so a record from an early page is not converted again with
  // each later one.
  for (int i = 0; i < charCount_; ++i) FixMapName(chars_[static_cast<size_t>(i)]);
  nextSubMode = 7;
}

// Codes 118 and 119 lead back to sub-mode 6 with the login still in place; other codes give up the
// expected account id and return to sub-mode 3.
void CLoginMode::OnCharRefusal(int code) {
  Disconnect();
  int message = 9;
  if (code == 1) message = 208;
  else if (code == 111) message = 1865;
  else if (code == 118) message = 3818;
  else if (code == 119) message = 2929;
  Box(Msg(message), 0);
  if (code == 118 || code == 119) {
    nextSubMode = 6;
  } else {
    run_.expectAccountId = false;
    nextSubMode = 3;
  }
}

// Translates the server's state into the client's own numbering, which differs: 1, 2, 3, 4 and 7
// become 2, 4, 3, 5 and 1. States 5, 6 and 8 are failures that close window 199. The newer packet
// carries the number of tries left, while for the older one the client counts failures itself.
void CLoginMode::OnSecondPassword(std::span<const uint8_t> packet, bool newer) {
  PacketReader in(packet, ctx_.connection.Lengths());
  ctx_.state.m_loginArea.secondPasswordAccount = in.U32();
  const uint32_t value = in.U32();
  const uint16_t state = in.U16();
  const uint8_t tries = newer ? in.U8() : 0;
  auto keep = [&](int next) {
    run_.secondPasswordValue = value;
    run_.secondPasswordState = next;
    nextSubMode = 7;
  };
  switch (state) {
    case 0:
      ctx_.windows.DeleteWindow(199);
      run_.secondPasswordState = 0;
      nextSubMode = 7;
      break;
    // A new start, so failures from an earlier round do not count.
    case 1: keep(2); secondPasswordFailures_ = 0; break;
    case 2: keep(4); break;
    case 3: keep(3); break;
    case 4: keep(5); break;
    case 5:
    case 6:
      ctx_.windows.DeleteWindow(199);
      nextSubMode = 7;
      Box(Msg(state == 5 ? 1896 : 1897), 0);
      break;
    case 7:
      run_.secondPasswordState = 1;
      nextSubMode = 7;
      break;
    case 8:
      ctx_.windows.DeleteWindow(199);
      if (!newer) {
        nextSubMode = 7;
        ++secondPasswordFailures_;
        // Three failures are allowed in the older form: the first shows 2 tries left, the second
        // 1, and the third shows message 1907 and sends message 2.
        if (3 - secondPasswordFailures_ > 0) {
          Box(FillNumbers(Msg(1892), {3 - secondPasswordFailures_}), 0);
        } else {
          Box(Msg(1907), 0);
          SendMsg(2, 0, 0, 0, 0);
        }
      } else if (tries != 0) {
        nextSubMode = 7;
        Box(FillNumbers(Msg(1892), {tries}), 0);
      } else {
        Box(Msg(3454), 0);
        SendMsg(2, 0, 0, 0, 0);
      }
      break;
    case 9:
    case 10:
    case 11:
      // The three states share one text and are told apart by the number; the sub-mode is not
      // changed.
      Box(Msg(3201) + "(" + std::to_string(state) + ")", 0);
      break;
    default:
      break;
  }
}

void CLoginMode::OnSecondPasswordResult(uint16_t id, int result) {
  struct Row {
    uint16_t id;
    int window;
    int messages[5];  // results 0-4; 0: nothing
  };
  static const Row kRows[] = {{0x08BB, 200, {1889, 1898, 1896, 1897, 1893}},
                              {0x08BD, 200, {1890, 1894, 0, 0, 0}},
                              {0x08BF, 199, {1891, 1895, 1896, 1897, 0}},
                              {0x08C4, 199, {1901, 1902, 0, 0, 0}},
                              {0x08C6, 199, {1903, 1904, 0, 0, 0}}};
  for (const Row& row : kRows) {
    // The range is tested before the array is indexed. A 0 in the table drops the result entirely,
    // so the window stays open: 0x08BD with result 2 does nothing.
    if (row.id != id || result < 0 || result > 4 || row.messages[result] == 0) continue;
    ctx_.windows.DeleteWindow(row.window);
    Box(Msg(row.messages[result]), 0);
    // A failure goes back to sub-mode 7. Success stays where it is, and for 0x08C4 it also sets
    // the state to 1.
    if (result != 0) nextSubMode = 7;
    else if (id == 0x08C4) run_.secondPasswordState = 1;
  }
}

// Lists the zones that can be entered. An entry is a 32-bit state and a 16-byte name, and a body
// that is not a multiple of 20 is refused. With no zone left a message is shown and sub-mode 7
// follows, otherwise 30.
void CLoginMode::OnZoneList(std::span<const uint8_t> packet) {
  if (packet.size() < 4) return;
  const size_t body = packet.size() - 4;
  if (body % 20 != 0) {
    Box(FillNumbers("mismatch MapState size(size = %d)", {20}), 0);
    nextSubMode = 7;
    return;
  }
  zones_.clear();
  PacketReader in(packet, ctx_.connection.Lengths());
  for (size_t i = 0; i < body / 20; ++i) {
    const uint32_t state = in.U32();
    std::string name = in.FixedString(16);
    // The position in the packet is kept with the name, because skipped entries shift the list:
    // states 0, 1, 0 give entries with the numbers 0 and 2.
    if (state == 0) zones_.emplace_back(static_cast<uint32_t>(i), std::move(name));
  }
  if (zones_.empty()) {
    Box(Msg(1811), 0);
    nextSubMode = 7;
  } else {
    nextSubMode = 30;
  }
}

// Shows the result and tells the open window what to do next. Results 7 to 9 exist in the newer
// form only, and unknown ones are dropped before the table is indexed.
void CLoginMode::OnRenameResult(int result, bool newer) {
  static const int kMessages[] = {1214, 1218, 1219, 1215, 1220, 2022, 2023, 2027, 2028, 2029, 2024};
  if (result < 0 || result > 10) return;
  if (!newer && result >= 7 && result <= 9) return;
  const int answer = Box(Msg(kMessages[result]), 0);
  auto toSelect = [&](int control) {
    if (ctx_.windows.HasWindow(277)) ctx_.windows.SendWindowMsg(277, 6, control);
  };
  if (result == 0) {
    // The rename result the character-select window shows.
    ctx_.state.m_loginArea.renamedId = run_.renameTargetId;
    ctx_.state.m_loginArea.renamedName = run_.renameName.substr(0, 24);
    toSelect(347);
    return;
  }
  // If the box ends with another answer, the windows stay as they are.
  if (answer != 179) return;
  const bool closesRename = newer && (result == 1 || result == 3 || result == 5 || result == 6 || result == 10);
  if (closesRename) {
    ctx_.windows.DeleteWindow(128);
    return;
  }
  // Reached by failures that do not close window 128. Result 4 sends 346 and result 2 sends 180;
  // result 10 gets here only in the older form and also sends 180.
  toSelect((result == 3 || result == 4 || result >= 7) && result != 10 ? 346 : 180);
}

// Stores where the map server is and leaves the character server. The fields are read first and
// tested together, so a short packet changes nothing. The connection is closed after the address
// has been filled in, and sub-mode 12 follows.
void CLoginMode::OnHandOver(std::span<const uint8_t> packet, bool withHost) {
  PacketReader in(packet, ctx_.connection.Lengths());
  CClientState& s = ctx_.state;
  const uint32_t charId = in.U32();
  const std::string mapFile = in.FixedString(16);
  const uint8_t* ip = in.Take(4);
  const uint16_t port = in.U16();
  const std::string host = withHost ? in.FixedString(128) : std::string();
  if (!in.Ok()) return;
  s.m_charId = charId;
  SendMsg(10009, 0, 0, 0, 0);
  if (ctx_.windows.HasWindow(277)) ctx_.windows.DeleteWindow(277);
  // The map file name without its extension (a name shorter than one is kept whole).
  s.SetMapName(mapFile.size() >= 4 ? std::string_view(mapFile).substr(0, mapFile.size() - 4) : mapFile);
  char dotted[16];
  std::snprintf(dotted, sizeof dotted, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
  // Starting from an empty address removes what an earlier hand-over left; the form without a host
  // then sets an empty one.
  run_.mapServer = ServerAddress{};
  run_.mapServer.SetAddress(dotted);
  run_.mapServer.port = port;
  run_.mapServer.SetHost(host.substr(0, 128));
  Disconnect();
  nextSubMode = 12;
}

// Takes the start position from the map server's first answer and switches to the map mode. It
// relies on OnHandOver having set the map name and the address. The start time and position are
// stored before ChangeMode is called.
void CLoginMode::OnMapAccepted(std::span<const uint8_t> packet, bool newer) {
  PacketReader in(packet, ctx_.connection.Lengths());
  CClientState& s = ctx_.state;
  const uint32_t serverTime = in.U32();
  // Declarations in one statement are evaluated from left to right, so the three bytes are read in
  // packet order.
  const uint8_t b6 = in.U8(), b7 = in.U8(), b8 = in.U8();
  in.Skip(2);
  const uint8_t extra = newer ? in.U8() : 0;
  if (!in.Ok()) return;
  s.m_serverTimeBase = serverTime;
  if (newer) s.SetInstantVar(11, 1);
  // Three bytes hold x in 10 bits, y in 10 and the direction in 4. 27 0B B4 in hex gives x = 39 *
  // 4 + 0 = 156, y = 11 * 16 + 11 = 187 and direction 4.
  s.m_startX = b6 * 4 + (b7 >> 6);
  s.m_startY = (b7 & 0x3F) * 16 + (b8 >> 4);
  s.m_startDir = b8 & 0x0F;
  if (newer) s.m_loginArea.acceptByte = extra;
  const std::string map = std::string(s.m_mapName.View()) + ".rsw";
  run_.firstMapEntry = true;
  Context().runner.ChangeMode(1, map.c_str());
  ShowWaiting(121);
  ctx_.connection.SetHoldSend(false);
  if (newer) s.SetInstantVar(17, 0);
  if (Services().PingLogOn()) WritePingLog();
  if (newer) {
    s.m_loginArea.shownValue = 0;
    // The account's own names on this server, every record's (empty ones too).
    s.m_nameList.clear();
    for (const CharRecord& r : chars_) s.m_nameList.push_back(charrec::Text(r, charrec::kName, 24));
    for (CharRecord& r : chars_) r.fill(0);
  }
}

// Builds one log entry from its arguments, with the time in the local zone. The time text brings
// its own line break, so the entry ends in blank lines that separate it from the next. If the time
// cannot be converted, the field stays empty.
std::string PingLogRecord(const std::string& server, const std::string& ip, const std::string& map, int64_t now) {
  std::time_t t = static_cast<std::time_t>(now);
  char when[64] = {};
  std::tm local{};
  if (localtime_r(&t, &local)) std::strftime(when, sizeof when, "%a %b %e %H:%M:%S %Y\n", &local);
  return "\nserver:" + server + "\nip:" + ip + "\nmap:" + map + ".gat\ntime:" + when + "\n\n";
}

void CLoginMode::WritePingLog() {
  CClientState& s = ctx_.state;
  Services().AppendPingLog(PingLogRecord(run_.serverName, std::string(run_.mapServer.address),
                                         std::string(s.m_mapName.View()), UnixNow()));
  // The samples are dropped once the entry is written, so those gathered on the new map server
  // start from an empty list.
  s.m_pingSamples.clear();
}

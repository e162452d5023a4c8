// The game mode's messages of chat, whispers and the flood check.
#include <algorithm>
#include <cstring>

#include "mode/game/ChatBanLogPort.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kRed = 0xFF;
constexpr int kChatBanStatus = 107;
// The line buffer holds 361 bytes and its terminator.
constexpr size_t kLineBuffer = 362;
constexpr size_t kFormattedMax = 360;

// Counts bytes, not characters, and returns a text shorter than n whole.
std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

// A chat packet: id, length, the text (with its 0 byte when asked).
std::vector<uint8_t> ChatPacket(uint16_t id, std::string_view text, bool terminated) {
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  // The length field counts the whole packet: 2 bytes of id, 2 of length, the text and the
  // optional 0 byte. "Hi" gives 6, or 7 when terminated.
  out.U16(static_cast<uint16_t>(text.size() + (terminated ? 5 : 4)));
  out.Bytes(text.data(), text.size());
  if (terminated) out.U8(0);
  return packet;
}

// Gate for the extra request in PublicChat. Jobs 4307 and 4314 pass here but belong to neither
// level group there, so no base level limit is tested for them.
bool IsSpecialLevelUpJob(int job) {
  switch (job) {
    case 23: case 4045: case 4128: case 4172: case 4190: case 4191: case 4192: case 4193: case 4307: case 4314:
      return true;
    default:
      return false;
  }
}

}  // namespace

// `count` is the number of repeats after the first sending, so 2 means the third equal line in a
// row. True means the last chat text has already been cleared and the caller must drop the line.
bool CGameMode::CheckRepeatedChat(int count) {
  PlayerRequestFacts& facts = Requests();
  if (facts.ServerType() == 3 || facts.ServiceType() == 10 || count < 2) return false;
  if (game_.ui) game_.ui->Chat(3);
  ChatLine(MsgText(49), kRed);
  facts.SetLastChatText({});
  return true;
}

// Uses the same packet layout as MannerPoint, filled with the player's own account, type 2 and
// value 10. It only reports: the caller still sends the chat line afterwards.
void CGameMode::SendChatFloodReport() {
  PlayerRequestFacts& facts = Requests();
  const uint32_t account = game_.session.AccountId();
  if (facts.IsAdminAccount(account) || facts.ServerType() == 3) return;
  std::vector<uint8_t> packet;
  platform::ByteWriter out(packet);
  out.U16(0x0149);
  out.U32(account);
  out.U8(2);
  out.U16(10);
  SendPacket(packet);
}

// The typed text does not come through the arguments but from LastChatText(), so it must be set
// before the message is sent. The meaning of a1..a3 depends on the message: for Whisper a1 is a
// pointer to the target name, for Broadcast a kind from 0 to 5.
intptr_t CGameMode::ChatMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  PlayerRequestFacts& facts = Requests();
  const uint32_t now = platform::GetTickMs();

  // Checks, filters and guards a line of the public, party, guild and battle
  // channels; false when the line is dropped.
  auto prepare = [&](std::string& line) {
    const std::string text = facts.LastChatText();
    if (text.empty() || facts.HasStatus(kChatBanStatus)) return false;
    line = Cut(text, kLineBuffer - 1);
    // The filtered line has to be stored back because `send` reads the last chat text again and
    // never sees `line`.
    if (game_.texts && game_.texts->FilterBadWords(line)) facts.SetLastChatText(line);
    // The count and the last line are shared by the channels, so the same text sent to the party
    // and then in public counts as a repeat. Three equal lines give 0, 1, 2, and the third is
    // dropped.
    chatRepeatCount = line == lastChatLine ? chatRepeatCount + 1 : 0;
    if (CheckRepeatedChat(chatRepeatCount)) return false;
    lastChatLine = line;
    return true;
  };
  // "name : tag text" on a channel; the item-link service may take the line.
  auto send = [&](uint16_t id, bool links) {
    const std::string text = facts.LastChatText();
    // When the service takes the line, nothing is sent here and the last chat text is not cleared
    // here either.
    if (links && facts.DecodeItemLinks(text)) return;
    const std::string formatted = Cut(facts.CharName() + " : " + facts.CharsetTag() + text, kFormattedMax);
    facts.SetLastChatText({});
    SendPacket(ChatPacket(id, formatted, false));
  };

  switch (message) {
    case GameModeMsg::PublicChat: {
      std::string line;
      if (!prepare(line)) return 0;
      // Variants that let a line count as the same when one double-byte
      // character was added or removed at its end.
      std::vector<std::string> variants;
      if (line.size() > 6) {
        // For "abcdefg" the variants are "abcdefgfg", "abcdefgg", "abcdef" and "abcde". The size
        // tests keep a lengthened variant plus its terminator within the line buffer.
        if (line.size() + 3 <= kLineBuffer) variants.push_back(line + line.substr(line.size() - 2));
        if (line.size() + 1 <= kLineBuffer) {
          variants.push_back(line + line.back());
          variants.push_back(line.substr(0, line.size() - 1));
          variants.push_back(line.substr(0, line.size() - 2));
        }
      }
      // Once ten lines are kept the eleventh takes slot 10; from then on the
      // slots move down so that slot 10 holds the newest line and slots 0..9
      // the ten before it. The scan below reaches slot 10 only then.
      const int kept = chatHistoryCount;
      // An empty slot 10 means the eleventh line has not come yet, so nothing may be shifted out.
      // Times must move together with their lines, since the checks below pair them by index.
      if (chatHistoryCount == 10 && !chatHistory[10].empty()) {
        for (int i = 0; i < 10; ++i) {
          chatHistory[i] = std::move(chatHistory[i + 1]);
          chatHistoryTimes[i] = chatHistoryTimes[i + 1];
        }
      }
      // The count is also the write index: it runs 0..9 while the list fills, then stays at 10, so
      // every later line lands in slot 10.
      chatHistory[chatHistoryCount] = line;
      chatHistoryTimes[chatHistoryCount] = now;
      chatHistoryCount = std::min(chatHistoryCount + 1, 10);

      int matches = 0;
      // `kept` is the slot just written, so the scan includes the new line itself. Three matches
      // therefore mean this line and two earlier ones.
      for (int o = 0; o <= kept; ++o) {
        if (o == 10) {
          // Slot 0 is the oldest of eleven lines, so d spans ten gaps between lines. Ten gaps of
          // 0.9 s give 9000 ms and a report.
          const uint32_t d = now - chatHistoryTimes[0];
          if (d != 0 && d < 10000) {
            SendChatFloodReport();
            floodStrikeCount = 0;
            break;
          }
          if (d >= 10000 && d < 30000) {
            // In this slower band one line under 20 bytes among slots 0..9 is enough to avoid the
            // report. Unlike the faster case, the scan goes on afterwards.
            bool allLong = true;
            for (int i = 0; i < chatHistoryCount; ++i) allLong = allLong && chatHistory[i].size() >= 20;
            if (allLong) {
              ChatLine("TOO FAST CHATTING!", 0x6E96FF);
              SendChatFloodReport();
              floodStrikeCount = 0;
            }
          }
          const int job = facts.DisplayJob();
          // Relies on the shifted layout: with the newest line in slot 10, slot 9 is the line
          // before it and slot 7 the third before it.
          if (IsSpecialLevelUpJob(job) && chatHistory[7] == MsgText(790) && chatHistory[9] == MsgText(793) &&
              !facts.PlayerInState3()) {
            const bool firstGroup = job == 23 || job == 4045 || job == 4128 || job == 4172;
            const bool secondGroup = job >= 4190 && job <= 4193;
            if ((firstGroup || secondGroup) && facts.BaseLevel() >= facts.MaxBaseLevel(job)) {
              ChatLine(MsgText(2015), kRed);
              break;
            }
            SendPacket({0xED, 0x01});
          }
        }
        const std::string& slot = chatHistory[o];
        const bool same = slot == line || std::find(variants.begin(), variants.end(), slot) != variants.end();
        // The increment stands last so that a slot counts only after passing the length, text and
        // 30 s tests.
        if (line.size() > 6 && same && chatHistoryTimes[0] < now && now - chatHistoryTimes[o] < 30000 &&
            ++matches == 3) {
          // A strike; three within 90 s report the player.
          if (floodStrikeCount == 3) {
            // Drops the oldest strike so that the array always holds the latest three.
            floodStrikeTimes[0] = floodStrikeTimes[1];
            floodStrikeTimes[1] = floodStrikeTimes[2];
            floodStrikeCount = 2;
          }
          floodStrikeTimes[floodStrikeCount] = now;
          // The count test comes first because floodStrikeTimes[2] is set only from the third
          // strike on. Strikes at 0, 50 and 100 s do not report; one at 120 s shifts the window to
          // 50, 100, 120, which spans 70 s and does.
          if (floodStrikeCount >= 2 && floodStrikeTimes[2] - floodStrikeTimes[0] < 90000) {
            SendChatFloodReport();
            floodStrikeCount = 0;
          } else if (floodStrikeCount < 3) {
            ++floodStrikeCount;
          }
          break;
        }
      }
      send(0x00F3, true);
      return 0;
    }
    case GameModeMsg::PartyChat:
    case GameModeMsg::BattleChat: {
      std::string line;
      // Only party lines are offered to the item-link service. Neither channel enters the flood
      // history.
      if (prepare(line)) send(message == GameModeMsg::PartyChat ? 0x0108 : 0x02DB, message == GameModeMsg::PartyChat);
      return 0;
    }
    case GameModeMsg::GuildChat: {
      std::string line;
      // The guild test comes first, so a line typed without a guild leaves the repeat count and
      // last line untouched.
      if (facts.GuildId() != 0 && prepare(line)) send(0x017E, true);
      return 0;
    }
    case GameModeMsg::ClanChat: {
      const std::string text = facts.LastChatText();
      if (text.empty() || facts.ClanName().empty() || facts.HasStatus(kChatBanStatus)) return 0;
      std::string line = Cut(text, kLineBuffer - 1);
      if (game_.texts && game_.texts->FilterBadWords(line)) facts.SetLastChatText(line);
      if (line == lastChatLine) {
        ++chatRepeatCount;
        if (CheckRepeatedChat(chatRepeatCount)) return 0;
      } else {
        chatRepeatCount = 0;
      }
      lastChatLine = line;
      const std::string formatted = facts.CharName() + " : " + facts.CharsetTag() + facts.LastChatText();
      facts.SetLastChatText({});
      // A line over 220 bytes, name and tag included, is dropped whole rather than cut; its text
      // has been cleared by then.
      if (formatted.size() < 221) SendPacket(ChatPacket(0x098D, formatted, true));
      return 0;
    }
    case GameModeMsg::Broadcast: {
      const std::string text = facts.LastChatText();
      std::string probe = text;
      if (game_.texts) game_.texts->FilterBadWords(probe);
      std::string out;
      // Kinds 0 and 1 carry the name, 4 and 5 the "blue" prefix, 2 and 3 the bare text. Even kinds
      // go out as 0x0099, odd ones as 0x019C; with kind 4, "Hi" becomes "blueHi" in 0x0099. Other
      // kinds send nothing, but the text is still cleared.
      if (a1 == 0 || a1 == 1) out = facts.CharName() + ": " + text;
      else if (a1 == 4 || a1 == 5) out = "blue" + text;
      else out = text;
      out = Cut(out, kLineBuffer - 1);
      if (!text.empty() && a1 >= 0 && a1 <= 5) SendPacket(ChatPacket(a1 % 2 == 0 ? 0x0099 : 0x019C, out, true));
      facts.SetLastChatText({});
      return 0;
    }
    case GameModeMsg::Whisper: {
      const std::string text = facts.LastChatText();
      if (text.empty() || facts.HasStatus(kChatBanStatus)) return 0;
      std::string line = Cut(text, 337);
      if (game_.texts && game_.texts->FilterBadWords(line)) facts.SetLastChatText(line);
      // While whispers are pending the count is left as it is, so sending one text to several
      // targets does not raise it.
      if (facts.PendingWhispers() == 0) chatRepeatCount = line == lastChatLine ? chatRepeatCount + 1 : 0;
      if (!facts.RepeatCheckOff() && CheckRepeatedChat(chatRepeatCount)) return 0;
      lastChatLine = line;
      const char* target = reinterpret_cast<const char*>(a1);
      // Reads at most 24 bytes, so the name needs no terminator at full length; a null pointer
      // gives an empty name.
      const std::string name = target ? std::string(target, strnlen(target, 24)) : std::string();
      lastWhisperName = name;
      if (name == facts.CharName()) {
        facts.SetLastChatText({});
        return 0;
      }
      const std::string last = facts.LastChatText();
      const std::string whisper =
          facts.WhisperNeedsCharsetTag() ? facts.CharsetTag() + Cut(last, 334) : Cut(last, 337);
      lastWhisperText = whisper;
      facts.SetLastChatText({});
      // The cut at 337 leaves an overlong text one byte above this limit, so an untagged text of
      // 400 bytes is refused, not sent shortened.
      if (whisper.empty() || whisper.size() > 336) return 0;
      std::array<uint8_t, 25> nameField{};
      std::array<uint8_t, 223> textField{};
      std::memcpy(nameField.data(), name.data(), name.size());
      // The recorded copy holds at most 222 bytes and its 0 byte, while the packet below carries
      // the whole whisper.
      std::memcpy(textField.data(), whisper.data(), std::min(whisper.size(), textField.size() - 1));
      RecordWhisperEvent(nameField, textField);
      std::vector<uint8_t> packet;
      platform::ByteWriter out(packet);
      out.U16(0x0096);
      // 28 is the id, the length and the 24-byte name field. The text has no terminator, so its
      // end follows from this length.
      out.U16(static_cast<uint16_t>(whisper.size() + 28));
      out.Bytes(nameField.data(), 24);
      out.Bytes(whisper.data(), whisper.size());
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::BlankChat:
      SendPacket({0xF3, 0x00, 0x02, 0x00});
      return 0;
    case GameModeMsg::MannerPoint: {
      if (facts.ServerType() == 3) return 0;
      std::vector<uint8_t> packet;
      platform::ByteWriter out(packet);
      out.U16(0x0149);
      out.U32(static_cast<uint32_t>(a1));
      out.U8(static_cast<uint8_t>(a2));
      // Clamping before the cast keeps the value from wrapping: -5 becomes 0 and 40000 becomes
      // 30000.
      out.U16(static_cast<uint16_t>(std::clamp<intptr_t>(a3, 0, 30000)));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::LiftChatBan:
    case GameModeMsg::SetChatBan:
      // Here a1 is the amount, passed on as the third argument; the target comes from
      // menuTargetId, which must still hold the chosen player.
      SendMsg(GameModeMsg::MannerPoint, menuTargetId, message == GameModeMsg::LiftChatBan ? 0 : 1, a1, 0);
      // The port is an optional interface of the same object. Only it receives the amount; the
      // fallback logs just the target and whether the ban was set.
      if (auto* log = dynamic_cast<ChatBanLogPort*>(&facts))
        log->RecordChatBan(menuTargetId, message == GameModeMsg::SetChatBan, static_cast<int32_t>(a1));
      else
        facts.LogChatBan(menuTargetId, message == GameModeMsg::SetChatBan);
      return 0;
    case GameModeMsg::ScriptedChatLine: {
      if (a1 != 0 && a1 != 1) return 0;
      std::string file = a1 == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
      if (facts.ServiceType() == 10) file = "english\\" + file;
      std::vector<uint8_t> bytes;
      if (!facts.ReadDataFile(file, bytes)) return 0;
      // Line numbers start at 1, so a remainder of 0 picks the first line.
      const int wanted = facts.Rand() % (a1 == 0 ? 114 : 117) + 1;
      std::string picked;
      int number = 1;
      for (uint8_t byte : bytes) {
        if (byte == '\r') {
          if (++number > wanted) break;
          continue;
        }
        if (number == wanted && byte != '\n' && byte != '\t' && picked.size() < 255) picked.push_back(char(byte));
      }
      // The text is unscrambled only after the line has been picked, so the line ends are searched
      // in the raw bytes. This line bypasses `prepare` and does not touch the repeat count.
      const std::string line = Cut(facts.CharName() + " : " + facts.UnscrambleText(picked), kFormattedMax);
      facts.SetLastChatText({});
      SendPacket(ChatPacket(0x00F3, line, false));
      return 0;
    }
    default:
      return 0;
  }
}

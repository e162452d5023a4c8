#include "mode/game/messages/chat/ChatMessages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/chat/ChatRequests.h"
#include "requests/manners/MannerRequests.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kRed = 0xFF;
constexpr int kChatBanStatus = 107;
// The line buffer holds 361 bytes and its terminator.
constexpr size_t kLineBuffer = 362;
constexpr size_t kFormattedMax = 360;

// The mode keeps the chat records (the last line, its repeat count, the
// history of public lines and the flood strikes).
struct ChatMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
  TextsPort* texts;
  GameSession& session;
};

using LineRequest = requests::Packet (*)(std::string_view line);

std::string Cut(std::string_view text, size_t n) { return std::string(text.substr(0, std::min(n, text.size()))); }

bool IsSpecialLevelUpJob(int job) {
  switch (job) {
    case 23: case 4045: case 4128: case 4172: case 4190: case 4191: case 4192: case 4193: case 4307: case 4314:
      return true;
    default:
      return false;
  }
}

// A line offered for the third time in a row is refused (not on server type 3
// nor service type 10): the chat comes up with text 49 in red.
bool CheckRepeatedChat(ChatMsgContext& c, int count) {
  if (c.facts.ServerType() == 3 || c.facts.ServiceType() == 10 || count < 2) return false;
  if (c.ui) c.ui->RaiseChat();
  c.mode.ChatLine(c.mode.MsgText(49), kRed);
  c.facts.SetLastChatText({});
  return true;
}

// The player reports itself for flooding (kind 2, value 10), unless it is an
// administrator or the server type is 3.
void SendChatFloodReport(ChatMsgContext& c) {
  const uint32_t account = c.session.AccountId();
  if (c.facts.IsAdminAccount(account) || c.facts.ServerType() == 3) return;
  c.mode.SendPacket(requests::RequestMannerPoint(account, 2, 10));
}

// The line with its forbidden words masked; a masked line replaces the typed one.
void FilterLine(ChatMsgContext& c, std::string& line) {
  if (c.texts && c.texts->FilterBadWords(line)) c.facts.SetLastChatText(line);
}

// Checks, filters and guards a line of the public, party, guild and battle
// channels; false when the line is dropped.
bool PrepareChannelLine(ChatMsgContext& c, std::string& line) {
  const std::string text = c.facts.LastChatText();
  if (text.empty() || c.facts.HasStatus(kChatBanStatus)) return false;
  line = Cut(text, kLineBuffer - 1);
  FilterLine(c, line);
  CGameMode& m = c.mode;
  m.chatRepeatCount = line == m.lastChatLine ? m.chatRepeatCount + 1 : 0;
  if (CheckRepeatedChat(c, m.chatRepeatCount)) return false;
  m.lastChatLine = line;
  return true;
}

// "name : tag text" on a channel; the item-link service may take the line.
// The battle channel (no links) keeps the whole formatted line.
void SendChannelLine(ChatMsgContext& c, LineRequest request, bool links) {
  const std::string text = c.facts.LastChatText();
  if (links && c.facts.DecodeItemLinks(text)) return;
  std::string formatted = c.facts.CharName() + " : " + c.facts.CharsetTag() + text;
  if (links) formatted = Cut(formatted, kFormattedMax);
  c.facts.SetLastChatText({});
  c.mode.SendPacket(request(formatted));
}

// Variants that let a line count as the same when one double-byte character
// was added or removed at its end.
std::vector<std::string> LineVariants(const std::string& line) {
  std::vector<std::string> variants;
  if (line.size() <= 6) return variants;
  if (line.size() + 3 <= kLineBuffer) variants.push_back(line + line.substr(line.size() - 2));
  if (line.size() + 1 <= kLineBuffer) {
    variants.push_back(line + line.back());
    variants.push_back(line.substr(0, line.size() - 1));
    variants.push_back(line.substr(0, line.size() - 2));
  }
  return variants;
}

// Keeps the line in the history and gives the number kept before it. Once ten
// lines are kept the eleventh takes slot 10; from then on the slots move down
// so that slot 10 holds the newest line and slots 0..9 the ten before it.
int KeepInHistory(CGameMode& m, const std::string& line, uint32_t now) {
  const int kept = m.chatHistoryCount;
  if (m.chatHistoryCount == 10 && !m.chatHistory[10].empty()) {
    for (int i = 0; i < 10; ++i) {
      m.chatHistory[i] = std::move(m.chatHistory[i + 1]);
      m.chatHistoryTimes[i] = m.chatHistoryTimes[i + 1];
    }
  }
  m.chatHistory[m.chatHistoryCount] = line;
  m.chatHistoryTimes[m.chatHistoryCount] = now;
  m.chatHistoryCount = std::min(m.chatHistoryCount + 1, 10);
  return kept;
}

// The guardian angel answers a special job's two level-up lines (texts 790 and
// 793 in slots 7 and 9) unless the player is at its maximum base level; true
// when the scan ends there.
bool CallGuardianAngel(ChatMsgContext& c) {
  CGameMode& m = c.mode;
  const int job = c.facts.DisplayJob();
  if (!(IsSpecialLevelUpJob(job) && m.chatHistory[7] == m.MsgText(790) && m.chatHistory[9] == m.MsgText(793) &&
        !c.facts.PlayerInState3()))
    return false;
  const bool firstGroup = job == 23 || job == 4045 || job == 4128 || job == 4172;
  const bool secondGroup = job >= 4190 && job <= 4193;
  if ((firstGroup || secondGroup) && c.facts.BaseLevel() >= c.facts.MaxBaseLevel(job)) {
    m.ChatLine(m.MsgText(2015), kRed);
    return true;
  }
  m.SendPacket(requests::RequestGuardianAngel());
  return false;
}

// The rules of a full history (eleven lines): the eleventh within 10 s of the
// oldest is reported; within 30 s, when every kept line is 20 bytes or more,
// warned and reported. True when the scan ends there.
bool FullHistoryRules(ChatMsgContext& c, uint32_t now) {
  CGameMode& m = c.mode;
  const uint32_t d = now - m.chatHistoryTimes[0];
  if (d != 0 && d < 10000) {
    SendChatFloodReport(c);
    m.floodStrikeCount = 0;
    return true;
  }
  if (d >= 10000 && d < 30000) {
    bool allLong = true;
    for (int i = 0; i < m.chatHistoryCount; ++i) allLong = allLong && m.chatHistory[i].size() >= 20;
    if (allLong) {
      m.ChatLine("TOO FAST CHATTING!", 0x6E96FF);
      SendChatFloodReport(c);
      m.floodStrikeCount = 0;
    }
  }
  return CallGuardianAngel(c);
}

// A strike; three within 90 s report the player.
void CountStrike(ChatMsgContext& c, uint32_t now) {
  CGameMode& m = c.mode;
  if (m.floodStrikeCount == 3) {
    m.floodStrikeTimes[0] = m.floodStrikeTimes[1];
    m.floodStrikeTimes[1] = m.floodStrikeTimes[2];
    m.floodStrikeCount = 2;
  }
  m.floodStrikeTimes[m.floodStrikeCount] = now;
  if (m.floodStrikeCount >= 2 && m.floodStrikeTimes[2] - m.floodStrikeTimes[0] < 90000) {
    SendChatFloodReport(c);
    m.floodStrikeCount = 0;
  } else if (m.floodStrikeCount < 3) {
    ++m.floodStrikeCount;
  }
}

// The flood scan of a public line over the history: the third line of more
// than 6 bytes that matches it (or a variant) within 30 s is a strike. The
// scan reaches slot 10 only once the history is full.
void ScanHistory(ChatMsgContext& c, const std::string& line, int kept, uint32_t now) {
  CGameMode& m = c.mode;
  const std::vector<std::string> variants = LineVariants(line);
  int matches = 0;
  for (int o = 0; o <= kept; ++o) {
    if (o == 10 && FullHistoryRules(c, now)) return;
    const std::string& slot = m.chatHistory[o];
    const bool same = slot == line || std::find(variants.begin(), variants.end(), slot) != variants.end();
    if (line.size() > 6 && same && m.chatHistoryTimes[0] < now && now - m.chatHistoryTimes[o] < 30000 &&
        ++matches == 3) {
      CountStrike(c, now);
      return;
    }
  }
}

intptr_t OnPublicChat(const GameMsg&, ChatMsgContext& c) {
  const uint32_t now = platform::GetTickMs();
  std::string line;
  if (!PrepareChannelLine(c, line)) return 0;
  const int kept = KeepInHistory(c.mode, line, now);
  ScanHistory(c, line, kept, now);
  SendChannelLine(c, &requests::RequestPublicChat, true);
  return 0;
}

intptr_t OnPartyChat(const GameMsg&, ChatMsgContext& c) {
  std::string line;
  if (PrepareChannelLine(c, line)) SendChannelLine(c, &requests::RequestPartyChat, true);
  return 0;
}

intptr_t OnBattleChat(const GameMsg&, ChatMsgContext& c) {
  std::string line;
  if (PrepareChannelLine(c, line)) SendChannelLine(c, &requests::RequestBattleChat, false);
  return 0;
}

intptr_t OnGuildChat(const GameMsg&, ChatMsgContext& c) {
  std::string line;
  if (c.facts.GuildId() != 0 && PrepareChannelLine(c, line)) SendChannelLine(c, &requests::RequestGuildChat, true);
  return 0;
}

// The clan's line: repeats are counted only while the line stays the same,
// and a formatted line of 221 bytes or more is not sent.
intptr_t OnClanChat(const GameMsg&, ChatMsgContext& c) {
  PlayerRequestFacts& facts = c.facts;
  CGameMode& m = c.mode;
  const std::string text = facts.LastChatText();
  if (text.empty() || facts.ClanName().empty() || facts.HasStatus(kChatBanStatus)) return 0;
  std::string line = Cut(text, kLineBuffer - 1);
  FilterLine(c, line);
  if (line == m.lastChatLine) {
    ++m.chatRepeatCount;
    if (CheckRepeatedChat(c, m.chatRepeatCount)) return 0;
  } else {
    m.chatRepeatCount = 0;
  }
  m.lastChatLine = line;
  const std::string formatted = facts.CharName() + " : " + facts.CharsetTag() + facts.LastChatText();
  facts.SetLastChatText({});
  if (formatted.size() < 221) m.SendPacket(requests::RequestClanChat(formatted));
  return 0;
}

// a1 kind 0..5: even kinds go to the whole server, odd ones to the map; 0
// and 1 carry "name: ", 4 and 5 the prefix "blue".
intptr_t OnBroadcast(const GameMsg& msg, ChatMsgContext& c) {
  const intptr_t kind = msg.a1;
  const std::string text = c.facts.LastChatText();
  std::string probe = text;
  if (c.texts) c.texts->FilterBadWords(probe);
  std::string line;
  if (kind == 0 || kind == 1) line = c.facts.CharName() + ": " + text;
  else if (kind == 4 || kind == 5) line = "blue" + text;
  else line = text;
  line = Cut(line, kLineBuffer - 1);
  if (!text.empty() && kind >= 0 && kind <= 5)
    c.mode.SendPacket(kind % 2 == 0 ? requests::RequestBroadcast(line) : requests::RequestLocalBroadcast(line));
  c.facts.SetLastChatText({});
  return 0;
}

// The whisper's text: the charset tag first when the language needs it.
std::string WhisperText(PlayerRequestFacts& facts) {
  const std::string last = facts.LastChatText();
  return facts.WhisperNeedsCharsetTag() ? facts.CharsetTag() + Cut(last, 334) : Cut(last, 337);
}

// a1 the target's name (at most 24 bytes are read); nothing to oneself.
intptr_t OnWhisper(const GameMsg& msg, ChatMsgContext& c) {
  PlayerRequestFacts& facts = c.facts;
  CGameMode& m = c.mode;
  const std::string text = facts.LastChatText();
  if (text.empty() || facts.HasStatus(kChatBanStatus)) return 0;
  std::string line = Cut(text, 337);
  FilterLine(c, line);
  if (facts.PendingWhispers() == 0) m.chatRepeatCount = line == m.lastChatLine ? m.chatRepeatCount + 1 : 0;
  if (!facts.RepeatCheckOff() && CheckRepeatedChat(c, m.chatRepeatCount)) return 0;
  m.lastChatLine = line;
  const char* target = reinterpret_cast<const char*>(msg.a1);
  const std::string name = target ? std::string(target, strnlen(target, 24)) : std::string();
  m.lastWhisperName = name;
  if (name == facts.CharName()) {
    facts.SetLastChatText({});
    return 0;
  }
  const std::string whisper = WhisperText(facts);
  m.lastWhisperText = whisper;
  facts.SetLastChatText({});
  if (whisper.empty() || whisper.size() > 336) return 0;
  std::array<uint8_t, 25> nameField{};
  std::array<uint8_t, 223> textField{};
  std::memcpy(nameField.data(), name.data(), name.size());
  std::memcpy(textField.data(), whisper.data(), std::min(whisper.size(), textField.size()));
  m.RecordWhisperEvent(nameField, textField);
  m.SendPacket(requests::RequestWhisper(name, whisper));
  return 0;
}

intptr_t OnBlankChat(const GameMsg&, ChatMsgContext& c) {
  c.mode.SendPacket(requests::RequestBlankPublicChat());
  return 0;
}

// The line of a1 (0 the scream file, 1 the frost-joke file) picked by rand()
// among its 114 or 117 lines, said on the public channel.
intptr_t OnScriptedChatLine(const GameMsg& msg, ChatMsgContext& c) {
  PlayerRequestFacts& facts = c.facts;
  if (msg.a1 != 0 && msg.a1 != 1) return 0;
  std::string file = msg.a1 == 0 ? "DC_scream.txt" : "BA_frostjoke.txt";
  if (facts.ServiceType() == 10) file = "english\\" + file;
  std::vector<uint8_t> bytes;
  if (!facts.ReadDataFile(file, bytes)) return 0;
  const int wanted = facts.Rand() % (msg.a1 == 0 ? 114 : 117) + 1;
  std::string picked;
  int number = 1;
  for (uint8_t byte : bytes) {
    if (byte == '\r') {
      if (++number > wanted) break;
      continue;
    }
    if (number == wanted && byte != '\n' && byte != '\t' && picked.size() < 255) picked.push_back(char(byte));
  }
  const std::string line = Cut(facts.CharName() + " : " + facts.UnscrambleText(picked), kFormattedMax);
  facts.SetLastChatText({});
  c.mode.SendPacket(requests::RequestPublicChat(line));
  return 0;
}

}  // namespace

void RegisterChatMessages(GameMsgKit& kit) {
  auto& c =
      kit.store.Make(ChatMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui, kit.game.texts, kit.game.session});
  kit.router.Group("chat", c)
      .On<&OnPublicChat>(GameModeMsg::PublicChat)
      .On<&OnPartyChat>(GameModeMsg::PartyChat)
      .On<&OnBattleChat>(GameModeMsg::BattleChat)
      .On<&OnGuildChat>(GameModeMsg::GuildChat)
      .On<&OnClanChat>(GameModeMsg::ClanChat)
      .On<&OnBroadcast>(GameModeMsg::Broadcast)
      .On<&OnWhisper>(GameModeMsg::Whisper)
      .On<&OnBlankChat>(GameModeMsg::BlankChat)
      .On<&OnScriptedChatLine>(GameModeMsg::ScriptedChatLine);
}

// The chat-line parser: a typed line becomes a command code, up to three
// argument strings and the offset of its message text.
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "script/MsgStringTable.h"
#include "shell/Helpers.h"
#include "shell/SoundMgr.h"
#include "state/ChatParser.h"
#include "state/ClientState.h"
#include "state/DecimalText.h"
#include "state/StartupServices.h"
#include "state/StateNotify.h"

namespace {

// SetPendingWhisperCount clamps to the same 40, so the two limits must change together.
constexpr int kWhisperCounterMax = 40;
constexpr int kModeMsgWhisper = 11;
constexpr int kModeMsgRaiseStatus = 30;
constexpr int kModeMsgRaiseTrait = 314;

struct StatusWord {
  const char* word;
  int message;
  int statusId;
};
// The plus sign is part of the word and the amount is the next token. The ids do not follow the
// order of the rows: "/luk+" is 18, "/int+" is 16.
const StatusWord kStatusWords[] = {
    {"/str+", kModeMsgRaiseStatus, 13}, {"/agi+", kModeMsgRaiseStatus, 14}, {"/luk+", kModeMsgRaiseStatus, 18},
    {"/int+", kModeMsgRaiseStatus, 16}, {"/vit+", kModeMsgRaiseStatus, 15}, {"/dex+", kModeMsgRaiseStatus, 17},
    {"/pow+", kModeMsgRaiseTrait, 219},  {"/sta+", kModeMsgRaiseTrait, 220},  {"/wis+", kModeMsgRaiseTrait, 221},
    {"/spl+", kModeMsgRaiseTrait, 222},  {"/con+", kModeMsgRaiseTrait, 223},  {"/crt+", kModeMsgRaiseTrait, 224},
};

// Word `index` of the line as typed: runs of bytes between white-space bytes
// (below 0x80 only), with no comment; empty when the line has fewer words.
std::string TypedWord(std::string_view line, int index) {
  // The bytes are compared directly because the standard isspace does not accept the negative
  // values that double-byte text has where char is signed.
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  size_t at = 0;
  for (int i = 0;; ++i) {
    while (at < line.size() && isSpace(line[at])) ++at;
    // Ends the otherwise endless loop when the words run out. For "/web  abc" and index 1 the
    // first round stops at 4, the blanks are skipped up to 6, and "abc" is returned.
    if (at >= line.size()) return {};
    size_t end = at;
    while (end < line.size() && !isSpace(line[end])) ++end;
    if (i == index) return std::string(line.substr(at, end - at));
    at = end;
  }
}

}  // namespace

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 are negative and would pass the "below 0x20" test
    // without this cast.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return true;
  }
  return false;
}

// Runs down a chain of tests on the lower-cased first word, and the first match returns. Many
// tests also ask for a word count; when that fails, the line falls through to the later tests and
// at last to FindSlashCommand. Most commands return -1 and put their data in args; the message
// commands at the top return an offset into the line. A null line, or one without words, gives
// code 3, the same as an unknown word.
int32_t CClientState::ParseChatCommand(const char* line, int32_t* code, std::string* args) {
  if (!line) {
    *code = 3;
    return -1;
  }
  CTokenizer tokenizer;
  tokenizer.Split(line);
  const std::vector<std::string>& words = tokenizer.Tokens();
  const int n = static_cast<int>(words.size());
  if (n == 0) {
    *code = 3;
    return -1;
  }
  // A copy is lower-cased, so arguments taken from the tokens or the typed line keep their case.
  std::string w0 = words[0];
  MakeLowerDbcs(w0);
  // The test looks at the first byte of the line, not of the first word: " /b hi" is plain chat
  // with code 0 and offset 0.
  if (line[0] != '/') {
    *code = 0;
    return 0;
  }

  const std::string_view typed(line);
  auto is = [&](std::initializer_list<const char*> list) {
    for (const char* word : list)
      if (w0 == word) return true;
    return false;
  };
  // The offset of the message text after a command word of k bytes.
  auto offset = [&](size_t k) {
    // Skips blanks but not tabs. For "/b  hi" k is 2 and the result 4; without a text it is the
    // line's length.
    size_t p = k;
    while (p < typed.size() && typed[p] == ' ') ++p;
    return static_cast<int32_t>(p);
  };
  // The callers pass the command's length plus one for the blank, so "/gc  hi" with 4 gives " hi".
  // The length check matters because substr throws when the start lies past the end.
  auto tail = [&](size_t k) { return k < typed.size() ? std::string(typed.substr(k)) : std::string(); };
  // With trailingBlank each word is followed by a blank ("a b "), else blanks stand only between
  // words ("a b"). It is empty when there is just the command.
  auto wordsFrom1 = [&](bool trailingBlank) {
    std::string text;
    for (int i = 1; i < n; ++i) {
      if (!trailingBlank && i > 1) text += ' ';
      text += words[static_cast<size_t>(i)];
      if (trailingBlank) text += ' ';
    }
    return text;
  };
  // The index is not checked, so callers must test n first.
  auto word = [&](int i) { return words[static_cast<size_t>(i)]; };
  auto result = [&](int32_t c, int32_t r) {
    *code = c;
    return r;
  };

  // The numbers are command lengths in bytes, with two for each Korean letter: "/ㅠ" is 1 + 2 = 3
  // and "/지역파란말" is 1 + 5 x 2 = 11.
  if (is({"/ㅠ"})) return result(1, offset(3));
  if (is({"/b"})) return result(1, offset(2));
  if (is({"/lb"})) return result(87, offset(3));
  if (is({"/ㅣㅠ"})) return result(87, offset(5));
  if (is({"/nb"})) return result(90, offset(3));
  if (is({"/파란말"})) return result(100, offset(7));
  if (is({"/ㅜㅠ"})) return result(90, offset(5));
  if (is({"/nlb"})) return result(91, offset(4));
  if (is({"/ㅟㅠ"})) return result(91, offset(5));
  if (is({"/bb"})) return result(100, offset(3));
  if (is({"/지역파란말"})) return result(101, offset(11));
  if (is({"/mb"})) return result(101, offset(3));
  if (is({"/kill"})) return result(4, offset(5));
  if (is({"/v", "/ㅍ"})) {
    if (n >= 2) {
      args[0] = word(1);
    } else {
      // Without an argument the current volume takes its place, or "0" when there is no sound
      // manager, so args[0] is filled either way.
      CSoundMgr* sound = ports_.Startup().SoundManager();
      args[0] = std::to_string(sound ? sound->GetEffectVolume() : 0);
    }
    return result(12, -1);
  }
  if (is({"/bv", "/ㅠㅍ"})) {
    if (n >= 2) {
      args[0] = word(1);
    } else {
      CSoundMgr* sound = ports_.Startup().SoundManager();
      args[0] = std::to_string(sound ? sound->GetBgmVolume() : 0);
    }
    return result(13, -1);
  }
  if (n >= 2 && is({"/gc", "/guildchat"})) {
    args[0] = tail(w0 == "/gc" ? 4 : 11);
    return result(57, -1);
  }
  if (n >= 2 && is({"/ex", "/차단"})) {
    args[0] = tail(w0 == "/ex" ? 4 : 6);
    return result(18, -1);
  }
  if (n >= 2 && is({"/in", "/해제"})) {
    args[0] = tail(w0 == "/in" ? 4 : 6);
    return result(19, -1);
  }
  if (is({"/red"})) {
    args[0] = wordsFrom1(true);
    return result(20, -1);
  }
  // The count must be exactly 2: with a further word the line is not taken here and goes on down
  // the chain.
  if (n == 2 && is({"/거래", "/rjfo", "/교환", "/ryghks", "/deal", "/ㅇㄷ미"})) {
    args[0] = word(1);
    return result(25, -1);
  }
  if (n == 2 && is({"/길드", "/rlfem", "/guild"})) {
    args[0] = word(1);
    return result(55, -1);
  }
  if (n == 2 && is({"/해체", "/gocp", "/breakguild"})) {
    args[0] = word(1);
    return result(56, -1);
  }
  if (n == 2 && is({"/결성", "/ruftjd", "/organize"})) {
    args[0] = word(1);
    return result(26, -1);
  }
  if (n >= 2 && is({"/몬스터", "/아이템", "/item", "/monster"})) {
    // Names of several words are joined again with single blanks, whatever spacing was typed.
    args[0] = n == 2 ? word(1) : wordsFrom1(false);
    return result(48, -1);
  }
  if (n >= 2 && is({"/맵이동", "/mapmove", "/mm"})) {
    args[0] = word(1);
    // The coordinates count only as a pair: "/mm a 100" has three words, so both become "0".
    args[1] = n == 4 ? word(2) : "0";
    args[2] = n == 4 ? word(3) : "0";
    return result(49, -1);
  }
  if (n == 2 && is({"/제명", "/wpaud", "/expel"})) {
    args[0] = word(1);
    return result(28, -1);
  }
  if (n == 2 && is({"/sm"})) {
    args[0] = word(1);
    return result(58, -1);
  }
  if (is({"/resetstate"})) return result(61, -1);
  if (is({"/resetskill"})) {
    args[0] = n >= 2 ? word(1) : "1";
    return result(62, -1);
  }
  if (n == 4 && is({"/changemaptype", "/cmt"})) {
    args[0] = word(1);
    args[1] = word(2);
    args[2] = word(3);
    return result(63, -1);
  }
  if (is({"/emblem", "/엠블렘", "/앰블렘", "/dpaqmffpa", "/doaqmffpa"})) return result(64, -1);
  if (is({"/hide"})) return result(88, -1);
  if (is({"/폰트", "/font"})) return result(92, -1);
  // The message table supplies a further spelling. It is compared with the lower-cased word, so a
  // text with capital ASCII letters would not match.
  if (is({"/mineffect"}) || w0 == msgStrings_.Text(698)) return result(227, -1);
  if (n == 2 && is({"/remove"})) {
    args[0] = word(1);
    return result(93, -1);
  }
  if (n == 2 && is({"/summon"})) {
    args[0] = word(1);
    return result(96, -1);
  }
  if (is({"/shift"})) {
    for (int i = 1; i < n && i <= 3; ++i) args[i - 1] = word(i);
    return result(94, -1);
  }
  if (n == 2 && is({"/recall"})) {
    args[0] = word(1);
    return result(95, -1);
  }
  if (n == 2 && is({"/check"})) {
    args[0] = word(1);
    return result(141, -1);
  }
  if (n == 2 && is({"/rc"})) {
    args[0] = word(1);
    return result(142, -1);
  }
  if (is({"/요금"})) return result(99, -1);
  if (is({"/이름표시", "/showname"})) return result(106, 0);
  if (n >= 2) {
    for (const StatusWord& status : kStatusWords) {
      if (w0 != status.word) continue;
      // This command is carried out here: "/str+ 5" sends message 30 with 13 and 5. Outside a
      // running game mode nothing is sent, yet the line still counts as handled with code 135.
      if (ports_.Game().IsGameModeRunning())
        ports_.Game().SendModeMessage(status.message, status.statusId, state::ReadDecimal(word(1)), 0, 0);
      return result(135, 0);
    }
  }
  if (is({"/hi"})) {
    if (n >= 2) {
      args[0] = word(1);
      // The whole text goes to the start-up services, while args[0] holds just its first word:
      // "/hi good day" gives "good day " and "good".
      ports_.Startup().SetLastChatText(wordsFrom1(true));
    }
    return result(149, -1);
  }
  const bool invite = is({"/초대", "/cheo", "/invite"});
  const bool guildInvite = !invite && is({"/길드초대", "/rlfemcheo", "/guildinvite"});
  if (invite || guildInvite) {
    // The name is all that follows the first blank of the typed line, so names with blanks stay
    // whole. Without a blank a message text is stored and args[0] stays empty, but the code is the
    // same.
    size_t blank = typed.find(' ');
    if (blank == std::string_view::npos)
      ports_.Startup().SetLastChatText(msgStrings_.Text(invite ? 2532 : 2533));
    else
      args[0] = std::string(typed.substr(blank + 1));
    return result(invite ? 182 : 209, -1);
  }
  if (is({"/web"})) {
    // The address is taken as typed: its "//" is no comment, so the word after
    // the command is read from the line itself (words separated by white
    // space alone, at most a word's length).
    const std::string address = TypedWord(typed, 1);
    // Without an address the line goes on to the table lookup at the end.
    if (!address.empty()) {
      args[0] = address.substr(0, CTokenizer::kMaxWord);
      return result(206, 0);
    }
  }
  if (n >= 3 && is({"/navi", "/navigation"})) {
    args[0] = word(1);
    args[1] = word(2);
    return result(207, -1);
  }
  if (n >= 4 && is({"/navi2", "/navigation2"})) {
    args[0] = word(1);
    args[1] = word(2);
    args[2] = word(3);
    return result(208, -1);
  }
  if (is({"/naviopen"})) return result(215, -1);
  if (n >= 2 && is({"/cl", "/clanchat"})) {
    args[0] = tail(w0 == "/cl" ? 4 : 10);
    return result(212, -1);
  }
  if (w0 == msgStrings_.Text(2527)) return result(214, -1);
  if (is({"/cashshop"})) return result(216, -1);
  if (is({"/roulette"})) return result(218, -1);
  if (is({"/quake"})) return result(219, -1);
  if (is({"/트윗", "/트위터", "/twitter"})) return result(220, -1);
  if (is({"/매크로등록", "/macro_register", "/mr"})) return result(222, -1);
  if (is({"/매크로확인", "/macro_preview", "/mp"})) {
    if (n >= 2) args[0] = word(1);
    return result(223, -1);
  }
  if (is({"/매크로신고", "/macro_detector", "/md"})) {
    if (n >= 2) args[0] = word(1);
    return result(224, -1);
  }
  if (n >= 3 && is({"/setcamera"})) {
    args[0] = word(1);
    args[1] = word(2);
    // The third value is taken with exactly four words; otherwise args[2] stays as the caller
    // passed it.
    if (n == 4) args[2] = word(3);
    return result(226, -1);
  }
  if (is({"/resetcooltime", "/rct"})) return result(228, -1);
  if (is({"/call", "/호출"})) return result(229, -1);
  if (is({"/환복", "/changedress", "/nocosplay"})) return result(237, -1);
  if (is({"/노점보기", "/showshop"})) return result(248, -1);
  if (is({"/prison"})) {
    if (n >= 2) args[0] = word(1);
    return result(249, -1);
  }
  if (is({"/계정한정", "/accountlimitedtool"})) return result(250, -1);
  if (is({"/모험가중개소", "/중개소", "/agency"})) return result(235, -1);
  if (is({"/removeon"})) {
    args[0] = n >= 2 ? word(1) : "0";
    args[1] = n >= 3 ? word(2) : "0";
    return result(252, -1);
  }
  if (is({"/removeoff"})) {
    if (n >= 2) args[0] = word(1);
    return result(253, -1);
  }
  // Commands whose word count did not fit also arrive here, so the table decides what their bare
  // form means.
  return result(FindSlashCommand(w0), -1);
}

void CClientState::SendGreetingToFriends(const char* text) {
  const std::string greeting = std::string("(Hi) ") + (text ? text : "*^_^*");
  for (const MemberInfo& member : Party().friends) {
    // The text is stored first because the message carries just the name, as a pointer into the
    // friend's entry. The friend list must not change while this loop runs.
    ports_.Startup().SetLastChatText(greeting);
    ports_.Game().SendModeMessage(kModeMsgWhisper, reinterpret_cast<intptr_t>(member.charName.c_str()), 0, 0, 0);
    // The cap limits the count, not the sending: from 0, fifty friends get fifty messages and the
    // count stops at 40.
    if (whisperCount_ < kWhisperCounterMax) ++whisperCount_;
  }
}

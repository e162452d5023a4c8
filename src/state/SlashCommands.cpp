// The slash-command tables: every command word that the chat-line parser does
// not handle by a fixed rule, with its command code; the command list, the
// window names and the hot-key labels of the command-list window.
#include <algorithm>
#include <cstring>

#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "state/SlashCommands.h"

namespace {

// A word of the table: a literal, or (word null) the text of a message at build time.
struct SlashWord {
  // Several rows may share a code, because each is another spelling of one command: "/who", "/w"
  // and "/접속자" all give 6. The code therefore does not identify a row.
  int32_t code;
  // Null makes BuildSlashCommandTables take the text from the message table, so the word a player
  // types for that row follows the loaded messages.
  const char* word;
  // Read only when word is null; rows with a literal carry 0 here and the number is ignored.
  int message;
};

// The rows are grouped by code for reading, not for searching: BuildSlashCommandTables sorts a
// copy by word, so a new row may stand anywhere. Order matters only between two rows that end up
// with the same word, where the earlier row wins. Code 3 must stay unused, since FindSlashCommand
// returns it for an unknown word.
const SlashWord kSlashWords[] = {
    {2, "/stat", 0},
    {5, "/killall", 0},
    {6, "/wjqthrwk", 0},
    {6, "/snrn", 0},
    {6, "/who", 0},
    {6, "/w", 0},
    {6, "/접속자", 0},
    {6, "/누구", 0},
    {6, "/ㅈ", 0},
    {6, "/좨", 0},
    {7, "/dmadkr", 0},
    {7, "/bgm", 0},
    {7, "/음악", 0},
    {7, "/ㅠ흐", 0},
    {8, "/effect", 0},
    {8, "/dlvprxm", 0},
    {8, "/이펙트", 0},
    {9, "/whkvy", 0},
    {9, "/wkdth", 0},
    {9, "/where", 0},
    {9, "/좌표", 0},
    {9, "/장소", 0},
    {10, "/skip", 0},
    {10, "/나ㅑㅔ", 0},
    {11, "/sound", 0},
    {11, "/gyrhkdma", 0},
    {11, "/효과음", 0},
    {14, "/help", 0},
    {14, "/h", 0},
    {14, "/ㅗ", 0},
    {15, "/ex", 0},
    {15, "/차단", 0},
    {16, "/exall", 0},
    {16, "/차단전부", 0},
    {17, "/inall", 0},
    {17, "/해제전부", 0},
    {21, "/stand", 0},
    {21, "/tjrl", 0},
    {21, "/서기", 0},
    {21, "/ㄴㅅ뭉", 0},
    {22, "/sit", 0},
    {22, "/dkswrl", 0},
    {22, "/앉기", 0},
    {22, "/냣", 0},
    {23, "/coxldqkd", 0},
    {23, "/chat", 0},
    {23, "/채팅방", 0},
    {23, "/촘ㅅ", 0},
    {24, "/q", 0},
    {24, "/ㅂ", 0},
    {27, "/xkfxhl", 0},
    {27, "/leave", 0},
    {27, "/탈퇴", 0},
    {29, nullptr, 544},  // built-in "/!"
    {30, nullptr, 545},  // built-in "/?"
    {31, "/delight", 0},
    {31, nullptr, 546},  // built-in "/기쁨"
    {31, "/ㄱ", 0},
    {32, "/heart", 0},
    {32, "/gkxm", 0},
    {32, nullptr, 547},  // built-in "/하트"
    {33, "/sweat", 0},
    {33, nullptr, 549},  // built-in "/땀"
    {34, "/aha", 0},
    {34, "/dkgk", 0},
    {34, nullptr, 550},  // built-in "/아하"
    {35, "/fret", 0},
    {35, nullptr, 551},  // built-in "/짜증"
    {36, "/ghk", 0},
    {36, "/anger", 0},
    {36, nullptr, 552},  // built-in "/화"
    {37, "/money", 0},
    {37, "/ehs", 0},
    {37, nullptr, 553},  // built-in "/돈"
    {38, nullptr, 554},  // built-in "/..."
    {39, "/rkdnl", 0},
    {39, "/gawi", 0},
    {39, "/가위", 0},
    {40, "/wnajr", 0},
    {40, "/bawi", 0},
    {40, "/qkdnl", 0},
    {40, "/주먹", 0},
    {40, "/바위", 0},
    {41, "/qh", 0},
    {41, "/bo", 0},
    {41, "/보", 0},
    {42, "/tip", 0},
    {42, "/샤ㅔ", 0},
    {43, "/rldjr", 0},
    {43, "/memo", 0},
    {43, "/기억", 0},
    {45, "/skillsnap", 0},
    {45, "/tmzlftmsoq", 0},
    {45, "/나ㅑㅣㅣ누메", 0},
    {45, "/스킬스냅", 0},
    {46, "/snap", 0},
    {46, "/tmsoq", 0},
    {46, "/누메", 0},
    {46, "/스냅", 0},
    {47, "/itemsnap", 0},
    {47, "/dkdlxpatmsoq", 0},
    {47, "/ㅑㅅ드누메", 0},
    {47, "/아이템스냅", 0},
    {51, "/rkfanfl", 0},
    {51, "/savechat", 0},
    {51, "/갈무리", 0},
    {53, "/miss", 0},
    {54, "/camera", 0},
    {59, "/tp", 0},
    {60, "/fog", 0},
    {65, "/objlight", 0},
    {66, nullptr, 555},  // built-in "/감사"
    {66, "/ㄳ", 0},
    {67, nullptr, 556},  // built-in "/꽥"
    {68, nullptr, 557},  // built-in "/죄송"
    {68, "/sorry", 0},
    {69, nullptr, 558},  // built-in "/웃음"
    {69, "/하하", 0},
    {69, "/ㅇ", 0},
    {69, "/smile", 0},
    {70, nullptr, 559},  // built-in "/뻘뻘"
    {71, nullptr, 560},  // built-in "/긁적"
    {72, nullptr, 561},  // built-in "/최고"
    {72, "/원츄", 0},
    {72, "/ㅊ", 0},
    {73, nullptr, 562},  // built-in "/두리번"
    {74, nullptr, 563},  // built-in "/헉"
    {74, "/ㅎ", 0},
    {75, nullptr, 564},  // built-in "/오"
    {75, "/o", 0},
    {76, nullptr, 565},  // built-in "/엑스"
    {76, "/x", 0},
    {77, nullptr, 566},  // built-in "/헬프"
    {77, "/ㅊㅊ", 0},
    {78, nullptr, 567},  // built-in "/가"
    {79, nullptr, 548},  // built-in "/왕하트"
    {80, nullptr, 568},  // built-in "/엉엉"
    {81, nullptr, 569},  // built-in "/킥킥"
    {81, "/킥", 0},
    {81, "/ㅋ", 0},
    {81, "/케케", 0},
    {82, nullptr, 570},  // built-in "/쪽"
    {83, nullptr, 571},  // built-in "/쪽쪽"
    {84, nullptr, 572},  // built-in "/흥"
    {85, "/끄덕", 0},
    {85, nullptr, 573},  // built-in "/응"
    {86, "/emotion", 0},
    {86, "/이모션", 0},
    {102, "/autosavechat", 0},
    {103, "/noshift", 0},
    {103, "/ns", 0},
    {104, "/aura", 0},
    {105, "/aura2", 0},
    {107, "/noctrl", 0},
    {107, "/nc", 0},
    {108, "/doridori", 0},
    {109, "/bingbing", 0},
    {110, "/bangbang", 0},
    {111, "/skillfail", 0},
    {111, "/sf", 0},
    {112, "/notalkmsg", 0},
    {112, "/nm", 0},
    {113, "/set1", 0},
    {114, "/신고", 0},
    {114, "/tlsrh", 0},
    {114, "/report", 0},
    {116, "/clipmouse", 0},
    {117, "/lightmap", 0},
    {118, "/quickspell", 0},
    {118, "/q1", 0},
    {119, "/quickspell2", 0},
    {119, "/q2", 0},
    {120, "/q3", 0},
    {121, nullptr, 772},  // built-in "/찌릿"
    {121, "/ㅉ", 0},
    {121, "/e1", 0},
    {122, nullptr, 773},  // built-in "/밥"
    {122, "/e2", 0},
    {123, nullptr, 774},  // built-in "/멋져"
    {123, "/e3", 0},
    {124, nullptr, 775},  // built-in "/메롱"
    {124, "/e4", 0},
    {125, nullptr, 776},  // built-in "/부끄"
    {125, "/부", 0},
    {125, "/e5", 0},
    {126, nullptr, 777},  // built-in "/쓱쓱"
    {126, "/e6", 0},
    {127, nullptr, 778},  // built-in "/엠탐"
    {127, "/엠", 0},
    {127, "/e7", 0},
    {128, nullptr, 779},  // built-in "/질질"
    {128, "/e8", 0},
    {129, nullptr, 780},  // built-in "/컴온"
    {129, "/e9", 0},
    {130, nullptr, 781},  // built-in "/하품"
    {130, "/e10", 0},
    {131, nullptr, 782},  // built-in "/축하"
    {131, "/ㅊㅋ", 0},
    {131, "/e11", 0},
    {132, nullptr, 783},  // built-in "/피탐"
    {132, "/피", 0},
    {132, "/e12", 0},
    {133, "/battlemode", 0},
    {133, "/bm", 0},
    {134, "/notrade", 0},
    {134, "/nt", 0},
    {136, "/set2", 0},
    {139, "/window", 0},
    {139, "/wi", 0},
    {140, "/pvpinfo", 0},
    {140, "/pi", 0},
    {143, "/loading", 0},
    {144, "/blacksmith", 0},
    {145, "/alchemist", 0},
    {146, "/notalkmsg2", 0},
    {146, "/nm2", 0},
    {147, "/lv", 0},
    {148, "/sp", 0},
    {150, "/taekwon", 0},
    {151, "/자동응답", 0},
    {151, "/automsg", 0},
    {151, "/am", 0},
    {152, nullptr, 945},  // built-in "/번쩍"
    {152, "/e13", 0},
    {153, nullptr, 946},  // built-in "/빙빙"
    {153, "/e14", 0},
    {154, nullptr, 947},  // built-in "/하아"
    {154, "/한숨", 0},
    {154, "/e15", 0},
    {155, nullptr, 948},  // built-in "/덤덤"
    {155, "/e16", 0},
    {156, nullptr, 949},  // built-in "/시끌"
    {156, "/시끌시끌", 0},
    {156, "/e17", 0},
    {157, nullptr, 950},  // built-in "/좌절"
    {157, "/e18", 0},
    {157, "/otl", 0},
    {158, nullptr, 951},  // built-in "/주사위"
    {158, "/dice", 0},
    {158, "/e19", 0},
    {159, "/pk", 0},
    {160, "/traceai", 0},
    {161, "/hw", 0},
    {161, "/ㅗㅈ", 0},
    {162, "/호문지능", 0},
    {162, "/hoai", 0},
    {163, "/loginout", 0},
    {163, "/li", 0},
    {164, "/set3", 0},
    {165, "/shopping", 0},
    {165, "/sh", 0},
    {169, "/러브", 0},
    {169, "/e20", 0},
    {171, "/minigame", 0},
    {172, "/용병지능", 0},
    {172, "/merai", 0},
    {179, "/cn", 0},
    {180, "/초대수락", 0},
    {180, "/accept", 0},
    {181, "/초대거부", 0},
    {181, "/refuse", 0},
    {183, "/장비공개", 0},
    {183, "/wkdqlrhdro", 0},
    {183, "/eqopen", 0},
    {184, "/battlechat", 0},
    {184, "/전장", 0},
    {185, "/e27", 0},
    {185, "/흠", 0},
    {185, "/hum", 0},
    {186, "/e28", 0},
    {186, "/멍", 0},
    {186, "/abs", 0},
    {187, "/e29", 0},
    {187, "/웁", 0},
    {187, "/oops", 0},
    {188, "/e30", 0},
    {188, "/웩", 0},
    {188, "/spit", 0},
    {189, "/e31", 0},
    {189, "/탈력", 0},
    {189, "/ene", 0},
    {190, "/e32", 0},
    {190, "/공황", 0},
    {190, "/panic", 0},
    {191, "/e33", 0},
    {191, "/위스퍼", 0},
    {191, "/whisp", 0},
    {193, "/tingonly", 0},
    {199, "/상태정보", 0},
    {199, "/stateinfo", 0},
    {203, "/show_addressbar", 0},
    {205, "/buildinfo", 0},
    {211, "/monsterhp", 0},
    {211, "/ㅡㅐㅜㄴㅅㄷ고ㅔ", 0},
    {221, nullptr, 2861},  // built-in "/minimap"
    {225, "/viewpointvalue", 0},
    {238, "/mable", 0},
    {239, nullptr, 3513},  // built-in "/zoom"
    {241, nullptr, 3532},  // built-in "/frame"
};

// Kept in the order written here and never searched by FindSlashCommand. The codes repeat those of
// kSlashWords, so a command that changes its code has to change in both tables. "/hi" with 149 has
// no literal row in kSlashWords.
const SlashCommandEntry kCommandList[] = {
    {"/taekwon", 150}, {"/hi", 149},       {"/blacksmith", 144}, {"/alchemist", 145}, {"/help", 14},
    {"/sit", 22},      {"/stand", 21},     {"/q", 24},           {"/leave", 27},      {"/where", 9},
    {"/memo", 43},     {"/chat", 23},      {"/savechat", 51},    {"/doridori", 108},  {"/bangbang", 110},
    {"/bingbing", 109}, {"/ex", 15},       {"/inall", 17},       {"/exall", 16},      {"/pvpinfo", 140},
};

// The windows of the command list: key code, English name, Portuguese name
// (Latin-1 bytes; three names hold a literal question mark) and hot-key label.
struct WindowRow {
  // The ASCII code of the capital letter that ends the label: 67 is 'C' for "Alt + C", 90 is 'Z'
  // for "Alt + Z". A row that gets another hot key needs both fields changed.
  int32_t keyCode;
  const char* english;
  // The escapes put single bytes into the text whatever the encoding of the source file. A hex
  // escape takes in every hex digit that follows it, so "\xE3o" ends properly at the 'o', while a
  // letter from a to f in that place would have to start a new literal.
  const char* portuguese;
  const char* label;
};
// One row feeds two separate lists, the window names and the hot-key labels, which are matched by
// position. Adding or moving a row here keeps them in step.
const WindowRow kWindowRows[] = {
    {67, "Chat", "Sala de Chat", "Alt + C"},
    {65, "Status", "Atributos", "Alt + A"},
    {68, "DetailLevel", "Detalhes", "Alt + D"},
    {79, "Option", "Configura\xE7\xE3o", "Alt + O"},
    {69, "Items", "Invent?io", "Alt + E"},
    {87, "Merchant", "Carrinho", "Alt + W"},
    {83, "Skill", "Habilidades", "Alt + S"},
    {81, "Equipment", "Equipamentos", "Alt + Q"},
    {86, "BasicInfo", "Inf. B?icas", "Alt + V"},
    {71, "Guild", "Cl?", "Alt + G"},
    {80, "PartySetting", "Conf. Grupo", "Alt + P"},
    {73, "FriendOption", "Conf. Contatos", "Alt + I"},
    {90, "Messenger", "Grupo", "Alt + Z"},
    {72, "WhisperList", "Contatos", "Alt + H"},
    {77, "Emotion", "Atalhos", "Alt + M"},
    {76, "EmotionList", "Lista Emoticons", "Alt + L"},
    {74, "PetInfo", "Bicho de Est.", "Alt + J"},
};

// The service type for which BuildSlashCommandTables picks the Portuguese window names; for any
// other value it picks the English ones.
constexpr int kServiceBrazil = 12;

// The single order that both the sort and the binary search use; if the two differed, the search
// would miss words that are in the table. strcmp compares unsigned bytes, so "/e10" comes before
// "/e2" ('1' is less than '2'), and words with Korean letters come after those that continue in
// ASCII.
bool ByteLess(const std::string& a, const std::string& b) {
  return std::strcmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace

namespace state {
// Counts rows, not different commands: the four spellings of code 22 count as four. Rows whose
// word comes from a message are included, so this equals the length of the built table.
size_t SlashWordCount() { return std::size(kSlashWords); }
}  // namespace state

// The message strings must be loaded before this runs, because the words of the null rows are
// fetched here. Only the slash-command table is emptied first; the command list, window names and
// labels are appended to what their vectors already hold.
void CClientState::BuildSlashCommandTables() {
  Chat().slashCommands.clear();
  // The final size is known, so the loop below adds its entries without moving the earlier ones to
  // new storage.
  Chat().slashCommands.reserve(std::size(kSlashWords));
  // Each word becomes a string of its own, so a later change in the message table does not reach
  // the commands until the next build. Row {29, nullptr, 544}, for example, stores the text of
  // message 544 with code 29.
  for (const SlashWord& w : kSlashWords)
    Chat().slashCommands.push_back({w.word ? std::string(w.word) : std::string(msgStrings_.Text(w.message)), w.code});
  // FindSlashCommand searches by halves and needs this order. The sort is stable so that equal
  // words, such as a message text that matches a literal, stay in row order; the search then lands
  // on the first of them.
  std::stable_sort(Chat().slashCommands.begin(), Chat().slashCommands.end(),
                   [](const SlashCommandEntry& a, const SlashCommandEntry& b) { return ByteLess(a.word, b.word); });

  // No sorting here: the list keeps the order of kCommandList.
  m_commandList.insert(m_commandList.end(), std::begin(kCommandList), std::end(kCommandList));
  const bool portuguese = ports_.Language().ServiceType() == kServiceBrazil;
  // The key code takes the place of the command code in the entry. The first row becomes {"Sala de
  // Chat", 67} for the Portuguese names and {"Chat", 67} otherwise.
  for (const WindowRow& row : kWindowRows) m_windowNames.push_back({portuguese ? row.portuguese : row.english, row.keyCode});
  // Runs over the same rows in the same order, so within what one build adds, the n-th label
  // belongs to the n-th window name.
  for (const WindowRow& row : kWindowRows) m_hotkeyLabels.push_back(row.label);
}

// Needs the sorted table from BuildSlashCommandTables; with an empty table every word is unknown.
// The word includes its slash and must match whole and in the same letter case: "/sit" gives 22,
// while "/Sit" or "sit" matches no literal row.
int32_t CClientState::FindSlashCommand(std::string_view word) const {
  // The comparison is that of C strings: the word counts up to its first 0 byte.
  const std::string key(word.substr(0, std::min(word.size(), word.find('\0'))));
  // Finds the first entry that is not less than the key. That is either the word itself or the
  // place where it would stand, so the result alone does not prove a match.
  auto it = std::lower_bound(Chat().slashCommands.begin(), Chat().slashCommands.end(), key,
                             [](const SlashCommandEntry& e, const std::string& k) { return ByteLess(e.word, k); });
  // The end check comes first because a key greater than all the words has no entry to read. The
  // comparison then rejects a neighbour: a search for "/sits" stops at whatever word follows it in
  // the order.
  if (it != Chat().slashCommands.end() && std::strcmp(it->word.c_str(), key.c_str()) == 0) return it->code;
  // The same value as state::kChatCodeNone: the word is not in the table.
  return 3;
}

/*
 * Turns item records, map positions and message numbers into tagged text and back, working on
 * copies of the input. An item link is written by EncodeItemLinkCode and read in two steps:
 * DecodeItemLinkFields turns the characters into a flat list of integers, and
 * MakeItemFromLinkFields checks that list against the item tables before it fills a record. Both
 * codes rest on the same base-62 digits, so writer and reader must change together. Message
 * references are expanded from the front of the text, one at a time, through ExpandMsgBody and
 * FormatPiece. FindUnheldItemLink is the one method here that reads the context; the other methods
 * of the object are static.
 */
#include "ui/text/TagMgr.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/MannerFilter.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/core/WindowContext.h"

namespace {

// The position of a character is its digit value: a is 10, A is 36, Z is 61. DigitValue is the
// inverse, so the order (lower case before upper case) must stay the same in both.
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 36;
  return 0;  // not a digit: counts as 0 and keeps its place
}

// Length without the closing zero, which sizeof on a tag array would count as well.
constexpr size_t Len(const char* s) { return std::char_traits<char>::length(s); }

// A number text read the way atoi reads it, clamped to 32 bits.
int32_t ReadDecimal(std::string_view text) {
  // strtoll needs a closing zero and a view need not have one, hence the copy.
  std::string copy(text);
  // A number beyond 64 bits comes back as the nearest long long limit, so the clamp below still
  // gives the right end: "99999999999" becomes 2147483647. Text without a leading number gives 0.
  long long v = std::strtoll(copy.c_str(), nullptr, 10);
  return static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

double ReadDouble(std::string_view text) {
  std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

// An inventory index of 0 is read as "not found"; equipment and cart are asked after that.
bool IsItemHeld(const CClientState& state, int32_t itemId) {
  if (state.Items().inventory.FindById(itemId, false).index != 0) return true;
  if (state.IsItemIdEquipped(itemId)) return true;
  return state.Items().cart.HasId(itemId);
}

// Formats one value with the specifier spec ("%" ... letter). The specifier
// may come from another player's text, so it is never handed to printf as it
// is: only flags, a width and a precision (each at most 255) are taken over.
std::string FormatPiece(std::string_view spec, char letter, std::string_view argument, const MsgStringTable* texts) {
  std::string format = "%";
  size_t i = 1;  // after '%'
  // Needs a spec of at least two characters, "%" and the letter, which is what ExpandMsgBody cuts
  // out. The zero test in the flag loop below is there because strchr also finds the terminator of
  // its set.
  size_t end = spec.size() - 1;  // the letter
  while (i < end && spec[i] != '\0' && std::strchr("-+ #0", spec[i])) format += spec[i++];
  // A value of -1 means that no digit was seen, and then nothing is added. The cap is applied at
  // every digit, so a long run cannot overflow: "5000" goes 5, 50, 255, 255.
  auto readNumber = [&](std::string& out) {
    int value = -1;
    while (i < end && spec[i] >= '0' && spec[i] <= '9') {
      value = std::min(255, (value < 0 ? 0 : value) * 10 + (spec[i] - '0'));
      ++i;
    }
    if (value >= 0) out += std::to_string(value);
  };
  readNumber(format);
  // Anything else before the precision (a '*', a '$', bytes of 0x80 and up) is
  // passed over.
  while (i < end && spec[i] != '.') ++i;
  // A point without digits is kept as it is; printf takes "%.f" as precision 0.
  if (i < end && spec[i] == '.') {
    format += '.';
    ++i;
    readNumber(format);
  }
  // No length modifier is ever copied, so the letter alone decides the argument type. The switch
  // below must pass a char pointer for s, an int for d and a double for f.
  format += letter;

  // Formats twice: the first call only measures, the second writes into a buffer with one more
  // byte for the closing zero, which resize then cuts off. An error or an empty result gives an
  // empty string.
  auto run = [&](auto value) {
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n <= 0) return std::string();
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
  };
  switch (letter) {
    case 's': {
      std::string text;
      size_t at = argument.find("MsgStr(");
      // For example "MsgStr(12)" has ten characters, so two are taken from position 7 on: "12".
      if (at != std::string_view::npos) {
        // "MsgStr(" + number + ")": the first seven characters and the last go.
        std::string_view number = argument.size() > 8 ? argument.substr(7, argument.size() - 8) : std::string_view();
        text = MsgStringTable::TextOf(texts, ReadDecimal(number));
      } else {
        text.assign(argument);
      }
      return run(text.c_str());
    }
    case 'd': return run(static_cast<int>(ReadDecimal(argument)));
    case 'f': return run(ReadDouble(argument));
    default: return std::string();
  }
}

}  // namespace

std::string_view LinkOpenTag(int kind) {
  switch (kind) {
    case kLinkUrl: return kTagUrl;
    case kLinkNavi: return kTagNavi;
    case kLinkItem: return kTagItem;
    case kLinkItemLink: return kTagItemLink;
    case kLinkTipBox: return kTagTipBox;
    case kLinkQuest: return kTagQuest;
    case kLinkNaviLink: return kTagNaviLink;
    case kLinkMsg: return kTagMsg;
    default: return {};
  }
}

std::string_view LinkCloseTag(int kind) {
  switch (kind) {
    case kLinkUrl: return kTagUrlEnd;
    case kLinkNavi: return kTagNaviEnd;
    case kLinkItem: return kTagItemEnd;
    case kLinkItemLink: return kTagItemLinkEnd;
    case kLinkTipBox: return kTagTipBoxEnd;
    case kLinkQuest: return kTagQuestEnd;
    case kLinkNaviLink: return kTagNaviLinkEnd;
    case kLinkMsg: return kTagMsgEnd;
    default: return {};
  }
}

std::vector<std::string> SplitAtCommas(std::string_view text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) {
      if (start < text.size()) pieces.emplace_back(text.substr(start));
      break;
    }
    pieces.emplace_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return pieces;
}

int ItemLinkMarkField(char c) {
  // strchr also matches the terminator, which would give 13, a field number that does not exist.
  if (c == '\0') return -1;
  const char* at = std::strchr(kItemLinkMarks, c);
  return at ? static_cast<int>(at - kItemLinkMarks) : -1;
}

// --- base 62 -------------------------------------------------------------------

int32_t CTagMgr::DecodeBase62(std::string_view text) {
  // Unsigned arithmetic, so a number that is too long wraps modulo 2^32 instead of overflowing a
  // signed value. "jn" is 19 * 62 + 23 = 1201.
  uint32_t value = 0;
  for (char c : text) value = value * 62u + static_cast<uint32_t>(DigitValue(c));
  return static_cast<int32_t>(value);
}

std::string CTagMgr::EncodeBase62U(uint32_t n) {
  std::string out;
  // The loop writes the lowest digit first and stops when one digit is left, which is added after
  // it; the reversal then puts the highest in front. Running the body at least once is what gives
  // two digits for small values: 0 becomes "00", 61 becomes "0Z", 3844 becomes "100".
  do {
    out += kDigits[n % 62];
    n /= 62;
  } while (n >= 62);
  out += kDigits[n];
  std::reverse(out.begin(), out.end());
  return out;
}

std::string CTagMgr::EncodeBase62(int32_t n) { return EncodeBase62U(static_cast<uint32_t>(n)); }

// --- item links ------------------------------------------------------------------

std::string EncodeItemLinkCode(const ItemTables& tables, const ITEM_INSTANCE& item) {
  // 62^5 is the first value that needs six digits. The header has to be exactly five characters
  // because the reader cuts it off by position, without a mark.
  constexpr uint32_t kHeaderLimit = 62u * 62u * 62u * 62u * 62u;
  std::string code = CTagMgr::EncodeBase62U(static_cast<uint32_t>(item.location) % kHeaderLimit);
  // Shorter numbers are filled up with zeros in front: 8 is encoded as "08" and becomes "00008".
  if (code.size() < 5) code.insert(0, 5 - code.size(), '0');
  // One character at position 5. The item id follows at position 6 with no mark before it, and
  // both DecodeItemLinkFields and GetItemLinkId count on that position.
  code += item.IsGearType() ? '1' : '0';
  code += CTagMgr::EncodeBase62U(static_cast<uint32_t>(item.GetItemId()));
  // A refine of 0 is left out; the reader starts with 0 in that place.
  if (item.refine != 0) {
    code += '%';
    code += CTagMgr::EncodeBase62U(static_cast<uint32_t>(item.refine));
  }
  code += '&';
  code += CTagMgr::EncodeBase62U(static_cast<uint32_t>(item.lookId));
  code += '\'';
  // Cast to 16 bits, not 32, so that -1 is written as 65535; the reader masks with 0xFFFF and gets
  // -1 back.
  code += CTagMgr::EncodeBase62U(static_cast<uint16_t>(item.grade));
  int32_t slots = item.GetSlotCount(tables);
  bool anyCard = item.cards[0] || item.cards[1] || item.cards[2] || item.cards[3];
  // With a card in any place all four entries are written, so a card keeps its position even
  // beyond the slot count. Without cards an item with two slots writes ")00)00".
  if (slots <= 0 || anyCard) slots = 4;
  for (int32_t i = 0; i < slots; ++i) {
    code += ')';
    // A slot count above 4 writes zeros for the rest instead of reading past the four cards.
    code += CTagMgr::EncodeBase62U(static_cast<uint32_t>(i < 4 ? item.cards[i] : 0));
  }
  int32_t options = std::clamp(item.optionCount, 0, 5);
  for (int32_t i = 0; i < options; ++i) {
    code += '+';
    code += CTagMgr::EncodeBase62U(item.options[i].index);
    code += ',';
    code += CTagMgr::EncodeBase62U(item.options[i].parameter);
    code += '-';
    code += CTagMgr::EncodeBase62U(item.options[i].value);
  }
  return code;
}

std::string MakeItemLinkText(const ItemTables& tables, const ITEM_INSTANCE& item) {
  return std::string(kTagItemLink) + EncodeItemLinkCode(tables, item) + kTagItemLinkEnd;
}

// Walks the code once. A mark first closes the number before it, which goes to the target set by
// the previous mark, and then sets the target for the number after it. In "000081jn%07" the header
// is 8 and the flag 1; the "%" stores "jn" as item id 1201 and makes refine the target, and the
// end of the code stores 7 there.
bool DecodeItemLinkFields(std::string_view code, std::vector<int32_t>& fields) {
  if (code.size() < 5) return false;
  if (code.size() > kItemLinkCodeMax) return false;
  // The walk collects into locals; a refused code leaves the list as it was.
  enum class Target { Field, Card, OptionValue, Discard };
  std::vector<int32_t> cards, options;
  int32_t slots[6] = {};  // header, gear flag, item id, refine, view number, grade
  bool overflow = false;
  // The limit is tested after each digit, so the value is at most 32 bits wide before the next
  // multiplication and cannot overflow 64 bits.
  auto read = [&](std::string_view token) -> int32_t {
    // Base 62 into 64 bits: beyond 32 bits the code is refused.
    uint64_t value = 0;
    for (char c : token) {
      value = value * 62u + static_cast<uint64_t>(DigitValue(c));
      if (value > UINT32_MAX) {
        overflow = true;
        return 0;
      }
    }
    // Going through uint32_t brings back a negative number that the writer put out in its unsigned
    // form.
    return static_cast<int32_t>(static_cast<uint32_t>(value));
  };
  slots[0] = read(code.substr(0, 5));
  slots[1] = code.size() > 5 ? read(code.substr(5, 1)) : 0;
  Target target = Target::Field;
  int slot = 2;
  size_t numberStart = 6;
  // 2 means that no option is waiting for a number, so "," or "-" before the first "+" is
  // discarded.
  int separators = 2;
  size_t optionSlot = 0;
  // Stores the number that ends before position end. Without digits the target keeps its 0, so ")"
  // followed directly by another mark still counts as an empty card.
  auto finish = [&](size_t end) {
    if (end <= numberStart) return;  // a mark with no digits before it ends nothing
    std::string_view token = code.substr(numberStart, end - numberStart);
    std::string digits;
    for (char c : token)
      if (c >= '0') digits += c;  // other characters below '0' are skipped
    if (digits.empty()) return;
    const int32_t v = read(digits);
    switch (target) {
      case Target::Field: slots[slot] = v; break;
      case Target::Card: cards.back() = v; break;
      // The last three entries belong to the option opened by the latest "+"; optionSlot picks
      // index, parameter or value.
      case Target::OptionValue: options[options.size() - 3 + optionSlot] = v; break;
      case Target::Discard: break;
    }
  };
  for (size_t i = 6; i < code.size() && !overflow; ++i) {
    const int field = ItemLinkMarkField(code[i]);
    if (field < 0) continue;
    finish(i);
    numberStart = i + 1;
    switch (field) {
      // Marks 0 to 5 name their slot directly, so a code may also set the header, the flag or the
      // item id by mark, replacing what was read by position.
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
        target = Target::Field;
        slot = field;
        break;
      case 7:
        cards.push_back(0);
        target = Target::Card;
        break;
      case 9:
        // Adds all three entries at once, so the list length stays a multiple of 3 even when an
        // option is cut short.
        options.insert(options.end(), 3, 0);
        separators = 0;
        optionSlot = 0;
        target = Target::OptionValue;
        break;
      case 10:
      case 11:
        // Position counts, not which of the two marks it is: in "+01,02-03" the first separator
        // leads to entry 1 and the second to entry 2. A third one has no entry left and its number
        // is dropped.
        if (options.empty() || separators >= 2) {
          target = Target::Discard;
        } else {
          // The numbers of an option land in its three entries in order.
          optionSlot = static_cast<size_t>(++separators);
          target = Target::OptionValue;
        }
        break;
      default: target = Target::Discard; break;
    }
    // Nine entries are fixed: 0 to 6, the one at 7 + k and the option count at 8 + k. Testing
    // after each mark guarantees that both copies after the loop fit into the list.
    if (9 + cards.size() + options.size() > kItemLinkFieldCount) return false;  // more than the list holds
  }
  // The last number has no mark after it, so it is closed here.
  finish(code.size());
  if (overflow) return false;

  fields.assign(kItemLinkFieldCount, 0);
  for (int i = 0; i < 6; ++i) fields[size_t(i)] = slots[i];
  size_t k = 0;
  // Without cards the count is -1 while k stays 0, so the option count is then at 8. With two
  // cards these take 7 and 8, entry 9 stays 0, the option count is at 10 and the options start at
  // 11.
  fields[6] = -1;
  if (!cards.empty()) {
    k = cards.size();
    fields[6] = static_cast<int32_t>(k);
    std::copy(cards.begin(), cards.end(), fields.begin() + 7);
  }
  if (!options.empty()) {
    fields[8 + k] = static_cast<int32_t>(options.size() / 3);
    std::copy(options.begin(), options.end(), fields.begin() + 9 + static_cast<ptrdiff_t>(k));
  }
  return true;
}

bool MakeItemFromLinkFields(const ItemTables& tables, const std::vector<int32_t>& fields, ITEM_INSTANCE& item) {
  if (fields.size() < 7) return false;
  const int32_t itemId = fields[2];
  if (itemId < 0) return false;
  // A separate record is used to look the name up, because item must not change while the list can
  // still be refused.
  ITEM_INSTANCE probe;
  probe.SetItemId(itemId);
  std::string name;
  probe.CopyDescName(tables, name);
  if (LowerDbcs(name).find("unknown item") != std::string::npos) return false;
  // Counts from another player are checked against the list before anything is read.
  const int32_t cardCount = fields[6];
  // The -1 for "no cards" shifts nothing, just as in the layout that DecodeItemLinkFields writes.
  const size_t k = cardCount < 0 ? 0 : static_cast<size_t>(cardCount);
  if (cardCount < -1 || 7 + k > fields.size()) return false;
  int32_t optionCount = 0;
  // A list that ends before the option count is accepted and has no options.
  if (8 + k < fields.size()) {
    optionCount = fields[8 + k];
    if (optionCount < 0 || (9 + k + 3 * static_cast<size_t>(optionCount)) > fields.size()) return false;
  }

  // All checks are done; nothing after this point returns false, which is what leaves item
  // untouched on failure.
  item.Clear();
  item.SetName(name);
  item.location = fields[0];
  item.SetItemId(itemId);
  // The code holds only a yes or no for gear, so the exact type of the sender's record is lost:
  // any flag other than 0 becomes 4.
  item.type = fields[1] != 0 ? 4 : 0;
  item.refine = fields[3];
  item.lookId = fields[4];
  item.grade = static_cast<int16_t>(fields[5] & 0xFFFF);
  // The list may name more than four cards; those after the fourth are dropped, but k still counts
  // them in the offset of the options.
  for (size_t i = 0; i < k && i < 4; ++i) item.cards[i] = fields[7 + i];
  // The record holds five options; more are read and dropped.
  item.optionCount = std::min(optionCount, 5);
  for (int j = 0; j < item.optionCount; ++j) {
    const size_t at = 9 + k + 3 * static_cast<size_t>(j);
    item.options[j].index = static_cast<uint16_t>(fields[at] & 0xFFFF);
    item.options[j].parameter = static_cast<uint8_t>(fields[at + 1] & 0xFF);
    item.options[j].value = static_cast<uint16_t>(fields[at + 2] & 0xFFFF);
  }
  // The code has no field for this, so a linked item is marked as identified here.
  item.identified = 1;
  return true;
}

bool DecodeItemLinkCode(const ItemTables& tables, std::string_view code, ITEM_INSTANCE& item) {
  std::vector<int32_t> fields;
  if (!DecodeItemLinkFields(code, fields)) return false;
  return MakeItemFromLinkFields(tables, fields, item);
}

bool DecodeItemLinkName(const ItemTables& tables, std::string_view code, std::string& name) {
  ITEM_INSTANCE item;
  if (!DecodeItemLinkCode(tables, code, item)) return false;
  item.GetDisplayName(tables, name);
  return true;
}

// --- map links -------------------------------------------------------------------

std::string MakeNaviLinkText(std::string_view mapName, int x, int y) {
  // 3843 is 61 * 62 + 61, the largest number in two digits. EncodeBase62 writes at least two, so
  // each coordinate takes exactly two and DecodeNaviLink can count back from the closing tag. For
  // example 150 and 60 become "2q0Y".
  auto coordinate = [](int v) { return v < 0 ? 1000 : std::min(v, 3843); };
  std::string out(kTagNaviLink);
  out.append(mapName);
  out += CTagMgr::EncodeBase62(coordinate(x));
  out += CTagMgr::EncodeBase62(coordinate(y));
  out += kTagNaviLinkEnd;
  return out;
}

// --- the object --------------------------------------------------------------------

bool CTagMgr::HasLinkTag(std::string_view text) {
  // One tag is enough, opening or closing; whether they form a complete link is not tested.
  return text.find(kTagNaviLink) != std::string_view::npos || text.find(kTagNaviLinkEnd) != std::string_view::npos ||
         text.find(kTagItemLink) != std::string_view::npos || text.find(kTagItemLinkEnd) != std::string_view::npos;
}

bool CTagMgr::NextItemLinkCode(std::string_view text, size_t* offset, std::string* code) {
  if (*offset > text.size()) return false;
  size_t open = text.find(kTagItemLink, *offset);
  size_t close = text.find(kTagItemLinkEnd, *offset);
  if (open == std::string_view::npos || close == std::string_view::npos) return false;
  size_t codeStart = open + Len(kTagItemLink);
  // Each call moves *offset behind the closing tag it found, so a loop over the text ends. With
  // "</ITEML>x<ITEML>ab</ITEML>" the first call gives an empty code and the second gives "ab".
  if (close < codeStart) {
    code->clear();  // a closing tag before the opening one: an empty code
  } else {
    code->assign(text.substr(codeStart, close - codeStart));
  }
  *offset = close + Len(kTagItemLinkEnd);
  return true;
}

int32_t CTagMgr::GetItemLinkId(std::string_view code) {
  if (code.size() < 6) return -1;
  std::string collected;
  for (size_t i = 6; i < code.size(); ++i) {
    char c = code[i];
    // The cast makes bytes of 0x80 and up count as large values, so they are collected and
    // DigitValue takes them as 0 in their place.
    if (static_cast<unsigned char>(c) >= '0') {
      collected += c;
    } else if (ItemLinkMarkField(c) >= 0) {
      // Marks before the first digit are passed over, the first one after it ends the id:
      // "000081jn%07" gives "jn", which is 1201.
      if (!collected.empty()) break;
    }
  }
  if (collected.empty()) return -1;
  return DecodeBase62(collected);
}

bool CTagMgr::FindUnheldItemLink(std::string_view text) {
  if (text.find(kTagItemLink) == std::string_view::npos) return false;
  size_t offset = 0;
  std::string code;
  while (NextItemLinkCode(text, &offset, &code)) {
    // Stops at the first such item, so one call prints at most one chat line. A code without an id
    // is looked up as -1.
    if (!IsItemHeld(context_.state, GetItemLinkId(code))) {
      context_.chat.PrintChatLine(context_.state.MsgStrings().Text(3725), 0x0000FF);
      return true;
    }
  }
  return false;
}

// --- message references ---------------------------------------------------------

std::string CTagMgr::ExpandMsgBody(std::string_view body, int number, const MsgStringTable* texts) {
  // The number comes from the caller; of the body only the part after the first comma is used, as
  // arguments. With the message "%s has %d" the body "12,Bob,5" gives "Bob has %d" after the first
  // argument and "Bob has 5" after the second.
  std::string result = MsgStringTable::TextOf(texts, number);
  size_t comma = body.find(',');
  if (comma == std::string_view::npos) return result;
  for (const std::string& argument : SplitAtCommas(body.substr(comma + 1))) {
    size_t percent = result.find('%');
    if (percent == std::string::npos) continue;  // the argument is passed over
    // The letter is the first byte from 'A' up, so flags, width and precision are skipped: in
    // "%5.2f" it is the f. Read as signed, bytes of 0x80 and up are negative and are skipped too.
    size_t letterAt = percent + 1;
    while (letterAt < result.size() && static_cast<signed char>(result[letterAt]) < 'A') ++letterAt;
    // No conversion letter before the end of the text: the specifier is left
    // standing and the remaining arguments have no place.
    if (letterAt >= result.size()) break;
    char letter = result[letterAt];
    std::string piece = result.substr(0, percent);
    piece += FormatPiece(std::string_view(result).substr(percent, letterAt + 1 - percent), letter, argument, texts);
    if (letter != 's' && letter != 'd' && letter != 'f') piece.clear();
    result = piece + result.substr(letterAt + 1);
  }
  return result;
}

std::string CTagMgr::ExpandMsgTags(std::string_view text, const MsgStringTable* texts) {
  // Message texts may themselves hold references; the number of expansions is
  // bounded so that a reference that expands to itself cannot run forever.
  constexpr int kMaxExpansions = 256;
  if (text.find(kTagMsg) == std::string_view::npos) return std::string(text);
  std::string work(text);
  for (int round = 0; round < kMaxExpansions; ++round) {
    // Searching from the front again also finds references that the last expansion brought in.
    size_t open = work.find(kTagMsg);
    if (open == std::string::npos) return work;
    size_t bodyStart = open + Len(kTagMsg);
    size_t close = work.find(kTagMsgEnd, bodyStart);
    // A tag without its end gives back the text as it came in, without the expansions already
    // made.
    if (close == std::string::npos) return std::string(text);
    // This view points into work, so it must not be used after work is assigned below; the
    // expansion is a string of its own.
    std::string_view body = std::string_view(work).substr(bodyStart, close - bodyStart);
    int number = ReadDecimal(body.substr(0, body.find(',')));
    std::string expansion = ExpandMsgBody(body, number, texts);
    work = work.substr(0, open) + expansion + work.substr(close + Len(kTagMsgEnd));
  }
  // Reached after 256 expansions; references that are still left stay in the text.
  return work;
}

// --- map links ---------------------------------------------------------------------

std::string CTagMgr::ExtractNaviLink(std::string_view text) {
  // Takes the first link with both of its tags. Without an opening tag the whole text comes back,
  // without a closing tag everything from the opening one on.
  size_t open = text.find(kTagNaviLink);
  if (open == std::string_view::npos) return std::string(text);
  size_t close = text.find(kTagNaviLinkEnd, open);
  if (close == std::string_view::npos) return std::string(text.substr(open));
  return std::string(text.substr(open, close + Len(kTagNaviLinkEnd) - open));
}

void CTagMgr::DecodeNaviLink(std::string_view text, std::string* mapName, int* x, int* y) {
  size_t close = text.find(kTagNaviLinkEnd);
  if (close == std::string_view::npos || close < 4) return;
  *x = DecodeBase62(text.substr(close - 4, 2));
  *y = DecodeBase62(text.substr(close - 2, 2));
  // The four digits are cut off before the opening tag is searched, so a link with fewer than four
  // characters between its tags is not matched and the name stays as given.
  std::string_view before = text.substr(0, close - 4);
  size_t open = before.find(kTagNaviLink);
  if (open == std::string_view::npos) return;
  mapName->assign(before.substr(open + Len(kTagNaviLink)));
}

std::string CTagMgr::FormatNaviLink(std::string_view text, bool bracketed) {
  std::string name;
  int x = 0, y = 0;
  DecodeNaviLink(text, &name, &x, &y);
  std::string out;
  if (bracketed) out += '<';
  out += name;
  // Both coordinates above 999 mean "the map only", which is how MakeNaviLinkText writes negative
  // ones. "<NAVIL>town2q0Y</NAVIL>" gives "town 150,60"; one large coordinate alone is still
  // shown.
  if (!(x > 999 && y > 999)) {
    out += ' ';
    out += std::to_string(x);
    out += ',';
    out += std::to_string(y);
  }
  if (bracketed) out += '>';
  return out;
}

// Replaces the first link by its bracketed readable form and keeps the text around it. An opening
// tag without a closing one gives an empty string.
std::string CTagMgr::ShowNaviLink(std::string_view text) {
  size_t open = text.find(kTagNaviLink);
  if (open == std::string_view::npos) return std::string(text);
  size_t close = text.find(kTagNaviLinkEnd, open);
  if (close == std::string_view::npos) return std::string();
  size_t after = close + Len(kTagNaviLinkEnd);
  std::string out(text.substr(0, open));
  out += FormatNaviLink(text.substr(open, after - open), true);
  out.append(text.substr(after));
  return out;
}

std::pair<bool, std::string> CTagMgr::RemoveNrTag(std::string_view text) {
  // Removes the first tag only; the flag tells the caller whether there was one.
  size_t at = text.find(kTagNr);
  if (at == std::string_view::npos) return {false, std::string(text)};
  std::string out(text.substr(0, at));
  out.append(text.substr(at + Len(kTagNr)));
  return {true, out};
}

/*
 * Checks a shop set-up before it opens, limits and prices a visitor's picks, and turns numbers and
 * remaining time into text. CheckOpen does the most: it reads the edits' texts through ReadPrice,
 * asks and refuses through the callbacks in OpenBoxes, and fills the per-slot numbers only after
 * its other checks have passed. FillText builds both its item messages and the countdown line. The
 * functions keep no state of their own between calls.
 */
#include "ui/vending/VendingRules.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "shell/Helpers.h"
#include "state/queries/StateLookups.h"

namespace ui::vending {

// The bound is exclusive: 10,000,000 pays nothing, while 10,000,001 pays 500,000, taken on the
// whole price.
int64_t Commission(int64_t price) { return price > kCommissionFrom ? price * 5 / 100 : 0; }

std::string Comma(int64_t value) {
  char buffer[40];
  return FormatInt64Comma(value, buffer, sizeof buffer);
}

bool ReadPrice(std::string_view text, int64_t* value) {
  // The added blank means IsNumberText is never handed an empty string; an empty edit has no
  // digits and leaves the value at 0.
  std::string digits = std::string(text) + " ";
  if (!IsNumberText(digits)) return false;
  int64_t v = 0;
  // The clamp to 2^40 runs at each digit, so the next multiplication by ten cannot overflow
  // however long the text is.
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    // Held far above every cap the callers check.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
  }
  *value = v;
  return true;
}

std::string FillText(std::string_view format, std::initializer_list<TextArg> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    while (j < format.size() && std::string_view("-+ 0#").find(format[j]) != std::string_view::npos) ++j;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') ++j;
    if (j >= format.size() || next == args.end()) return std::string(format);
    // The spec stops before the conversion letter so that "lld" can replace it: "%05d" becomes
    // "%05lld", which fits the 64-bit argument.
    const std::string spec(format.substr(i, j - i));
    char line[512];
    const char kind = format[j];
    if (kind == 'd' || kind == 'i' || kind == 'u') {
      const int64_t* number = std::get_if<int64_t>(&*next);
      if (!number) return std::string(format);
      std::snprintf(line, sizeof line, (spec + "lld").c_str(), static_cast<long long>(*number));
    } else if (kind == 's') {
      const std::string_view* text = std::get_if<std::string_view>(&*next);
      if (!text) return std::string(format);
      const std::string copy(*text);
      std::snprintf(line, sizeof line, (spec + "s").c_str(), copy.c_str());
    } else {
      return std::string(format);
    }
    out += line;
    ++next;
    i = j;
  }
  return next == args.end() ? out : std::string(format);
}

Countdown CountdownText(int64_t remainingMs, std::string_view format) {
  Countdown out;
  if (remainingMs < 1) return out;
  out.red = remainingMs <= 60000;
  // 90,061,000 ms gives 1, 1, 1 and 1, since 24 of its 25 whole hours went into the day. Below
  // 1000 ms all four numbers are 0.
  out.text = FillText(format, {remainingMs / 86400000, (remainingMs / 3600000) % 24, (remainingMs / 60000) % 60,
                               (remainingMs / 1000) % 60});
  return out;
}

namespace {

OpenResult Refuse(int message, bool chat = false) {
  OpenResult r;
  r.refusal = message;
  r.refusalInChat = chat;
  return r;
}

std::string Named(const OpenBoxes& b, int message, const ITEM_INSTANCE& item) {
  const std::string name = b.name ? b.name(item) : item.itemIdText;
  return FillText(b.msg ? b.msg(message) : std::string(), {std::string_view(name)});
}

std::string TextAt(const std::vector<std::string>& texts, size_t i) { return i < texts.size() ? texts[i] : std::string(); }

}  // namespace

OpenResult CheckOpen(const OpenInput& in, const OpenBoxes& b) {
  // Without an ask callback the answer is 0, not kYes, so a yes/no question counts as refused.
  auto box = [&](int message, const std::string& text, bool yesNo) { return b.ask ? b.ask(message, text, yesNo) : 0; };
  auto msg = [&](int message) { return b.msg ? b.msg(message) : std::string(); };
  auto refuse = [&](int message, const std::string& text) {
    box(message, text, false);
    return Refuse(message);
  };
  const bool store = in.mode == 1;
  const size_t n = in.entries.size();
  if (in.chatRoomOpen) return refuse(587, msg(587));
  if (store && n == 0) return refuse(1724, msg(1724));
  bool zeroPrice = false, overCap = false;
  for (size_t i = 0; i < static_cast<size_t>(in.slots); ++i) {
    int64_t typed = 0;
    // The text is read before the slot is matched to an entry, so an unreadable price in an empty
    // vending slot refuses too; a store stops at the first slot past its list.
    if (!ReadPrice(TextAt(in.prices, i), &typed)) return refuse(602, msg(602));
    const int64_t p = std::clamp<int64_t>(typed, 0, INT32_MAX);
    if (store) {
      if (i >= n) break;
      if (p == 0) return refuse(1725, Named(b, 1725, in.entries[i]));
      if (p > kStorePriceCap) return refuse(1726, Named(b, 1726, in.entries[i]));
      continue;
    }
    if (n == 0) return refuse(2494, msg(2494));
    if (i >= n) continue;
    if (in.entries[i].index == 0) return Refuse(-1);
    if (in.entries[i].identified == 0) return refuse(603, msg(603));
    if (p == 0) zeroPrice = true;
    if (!in.safety && p > kPriceCap) overCap = true;
  }
  if (!store) {
    // Asked after the loop, so a hard refusal on a later slot comes first and each question
    // appears at most once.
    if (zeroPrice && box(604, msg(604), true) != kYes) return Refuse(604);
    if (overCap && box(2467, msg(2467), true) != kYes) return Refuse(2467);
  }
  int64_t limit = 0;
  if (store) {
    for (size_t i = 0; i < static_cast<size_t>(in.slots); ++i) {
      int64_t a = 0;
      if (!ReadPrice(TextAt(in.amounts, i), &a)) return refuse(602, msg(602));
      if (i >= n) break;
      if (a == 0) return refuse(1727, Named(b, 1727, in.entries[i]));
      // With 9,000 held, 999 wanted pieces pass and 1,000 are refused.
      if (a + in.entries[i].count > kStoreHeldCap) return refuse(1728, Named(b, 1728, in.entries[i]));
    }
    if (!ReadPrice(in.limit, &limit)) limit = 0;
    // The purse is compared first, so 1870 is reached only when the purse covers a limit above
    // INT32_MAX.
    if (limit > in.purse) return Refuse(3683, true);
    if (limit > INT32_MAX) return Refuse(1870, true);
  }
  if (in.title.empty()) return refuse(225, msg(225));
  if (b.badWord && b.badWord(in.title)) return refuse(14, msg(14));
  OpenResult out;
  for (size_t i = 0; i < static_cast<size_t>(in.slots); ++i) {
    const std::string text = TextAt(in.prices, i);
    if (in.serviceType == 2 && text.empty()) return refuse(602, msg(602));
    int64_t p = 0;
    // The result can be ignored: a store's slots beyond its list may hold text that was not
    // checked above, and p then stays 0.
    ReadPrice(text, &p);
    out.prices.push_back(static_cast<int32_t>(std::clamp<int64_t>(p, 0, INT32_MAX)));
    if (store) {
      int64_t a = 0;
      ReadPrice(TextAt(in.amounts, i), &a);
      out.amounts.push_back(static_cast<int32_t>(std::clamp<int64_t>(a, 0, INT32_MAX)));
    }
  }
  out.send = true;
  out.limit = limit;
  return out;
}

// Both limits can apply in turn: held 40,000, already 0 and available 35,000 gives 35,000, then
// 30,000, with two messages in that order.
PickLimit LimitPick(bool buyingStore, int32_t held, int32_t already, int32_t available) {
  PickLimit out;
  int64_t count = held;
  if (available < count + already) {
    count = int64_t{available} - already;
    out.messages.push_back(buyingStore ? 1739 : 1706);
  }
  if (count + already > kSameItemCap) {
    count = int64_t{kSameItemCap} - already;
    out.messages.push_back(buyingStore ? 1705 : 1704);
  }
  // The count goes negative when more is already picked than is available, for example 60 - 70,
  // and is then held at 0.
  out.count = static_cast<int32_t>(std::max<int64_t>(count, 0));
  return out;
}

int32_t AlreadyPicked(const std::vector<ITEM_INSTANCE>& picks, const ITEM_INSTANCE& record) {
  for (const ITEM_INSTANCE& pick : picks)
    if (pick.index == record.index) return pick.count;
  return 0;
}

int64_t Charged(const std::vector<ITEM_INSTANCE>& picks) {
  int64_t total = 0;
  // Each count is widened before multiplying, because 30,000 pieces at 1,000,000,000 would not fit
  // in 32 bits. Records with index 0 add nothing.
  for (const ITEM_INSTANCE& pick : picks)
    if (pick.index != 0) total += int64_t{pick.count} * pick.secondPrice;
  return total;
}

bool SameGoods(const ITEM_INSTANCE& backed, const ITEM_INSTANCE& candidate) {
  // Piece count and price are left out of the comparison on purpose of identity alone. The 0 to 5
  // check also bounds the option loop below, where options must match position by position.
  if (backed.itemIdText != candidate.itemIdText || backed.identified != candidate.identified ||
      backed.refine != candidate.refine || backed.grade != candidate.grade ||
      backed.optionCount != candidate.optionCount || backed.optionCount < 0 || backed.optionCount > 5)
    return false;
  for (int i = 0; i < 4; ++i)
    if (backed.cards[i] != candidate.cards[i]) return false;
  for (int i = 0; i < backed.optionCount; ++i) {
    const ITEM_OPTION& a = backed.options[i];
    const ITEM_OPTION& b = candidate.options[i];
    if (a.index != b.index || a.value != b.value || a.parameter != b.parameter) return false;
  }
  return true;
}

}  // namespace ui::vending

#pragma once
// The rules the vending and buying-store windows share and that hold without
// a window: the commission, price texts with thousands commas, the checks of
// a shop set-up before it opens (in the order the player meets them), how
// many pieces a pick may add, what a purchase charges, the own shop's
// countdown text, and message texts filled only when their conversions match.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "script/ItemInstance.h"

namespace ui::vending {

constexpr int64_t kPriceCap = 1000000000;       // a vending price is held here (after asking)
constexpr int64_t kStorePriceCap = 99990000;    // a buying store's price
constexpr int64_t kCommissionFrom = 10000000;   // above this the commission is 5%
constexpr int32_t kStoreHeldCap = 9999;         // held + wanted pieces of one item
constexpr int32_t kSameItemCap = 30000;         // pieces of one item in one shop or pick
constexpr int kYes = 182;

// floor(price x 5 / 100) above 10,000,000, else 0.
int64_t Commission(int64_t price);
// "1,234,567".
std::string Comma(int64_t value);
// A price or amount text as the edits hold it: commas dropped, digits and
// blanks only (an empty text is 0); false for anything else.
bool ReadPrice(std::string_view text, int64_t* value);

// A message text with its conversions (%d %i %u %s, flags and width kept,
// %% a percent sign) filled in order; a text whose conversions do not match
// the values in kind or number comes back as it stands.
using TextArg = std::variant<int64_t, std::string_view>;
std::string FillText(std::string_view format, std::initializer_list<TextArg> args);

// The own shop's time left: days, hours, minutes and seconds of the
// remaining milliseconds through the format (four numbers); red at a minute
// or less. No text when no time remains.
struct Countdown {
  bool red = false;
  std::string text;
};
Countdown CountdownText(int64_t remainingMs, std::string_view format);

// A shop's countdown: the tick it started at and its length (0: none).
struct ShopCountdown {
  uint32_t start = 0, length = 0;
  // The line as drawn at the tick (not shown without a countdown or once no
  // time is left).
  Countdown At(uint32_t now, std::string_view format) const {
    if (length == 0) return {};
    return CountdownText(int64_t{start} + length - now, format);
  }
};

// ---- the set-up window's OK ----
struct OpenInput {
  int mode = 0;  // 0 vending shop, 1 buying store
  int slots = 0;
  bool chatRoomOpen = false;
  bool safety = false;  // prices were confirmed while typed
  int serviceType = 0;
  std::vector<ITEM_INSTANCE> entries;  // the set-up list in its order
  std::vector<std::string> prices;     // one text per slot
  std::vector<std::string> amounts;    // buying store: one text per slot
  std::string limit;
  int64_t purse = 0;
  std::string title;
};
// What OK does: send (with the prices and amounts per slot and the limit),
// or the refusal it stopped at (a box or chat line message id; -1 for a
// silent stop). refusalInChat: the message is a chat line (3683, 1870).
struct OpenResult {
  bool send = false;
  int refusal = 0;
  bool refusalInChat = false;
  std::vector<int32_t> prices;
  std::vector<int32_t> amounts;
  int64_t limit = 0;
};
// The boxes the checks show (message id, text, yes/no): the answer (kYes for yes).
struct OpenBoxes {
  std::function<int(int message, const std::string& text, bool yesNo)> ask;
  std::function<std::string(int message)> msg;
  std::function<std::string(const ITEM_INSTANCE&)> name;
  std::function<bool(const std::string&)> badWord;
};
OpenResult CheckOpen(const OpenInput& in, const OpenBoxes& boxes);

// ---- picks from another player's shop ----
// How many pieces a pick adds: at most what the shop has left beyond what is
// already picked (message 1706, or 1739 for a buying store), at most 30000
// together (1704, or 1705); in a buying store "already picked" counts every
// pick of the item id, whichever stack it came from.
struct PickLimit {
  int32_t count = 0;
  std::vector<int> messages;
};
PickLimit LimitPick(bool buyingStore, int32_t held, int32_t already, int32_t available);
// Pieces already picked of the record: the first pick of its index (a buying
// store's two stacks of one item are each picked against its full wanted count).
int32_t AlreadyPicked(const std::vector<ITEM_INSTANCE>& picks, const ITEM_INSTANCE& record);
// What the picks charge: count x price to pay, in 64 bits.
int64_t Charged(const std::vector<ITEM_INSTANCE>& picks);
// Whether a backed-up shop record and a candidate are the same goods: the same
// id text, cards, identified flag, refine and grade levels and the same random
// options (a count past the record's five never matches).
bool SameGoods(const ITEM_INSTANCE& backed, const ITEM_INSTANCE& candidate);

}  // namespace ui::vending

/*
 * Decides how much a bank deposit or withdrawal may send and which messages explain a refusal.
 * CheckRequest first gets an amount from the field, either typed digits or the marker for
 * everything that fits, and then tests it against the money and the balance. An amount of 0 means
 * that nothing is sent.
 */
#include "ui/info/BankAmounts.h"

#include "ui/core/UIFormat.h"

namespace bank {

namespace {

Request Refuse(int chatMessage, int notice) { return {0, chatMessage, notice}; }

// The field's value; the field holds at most 10 digits, but a longer text
// is read as more than the maximum (no overflow).
int64_t ReadAmount(std::string_view digits) {
  // Expects digits only, which callers test with IsAllDigits first. Stopping at ten times the
  // maximum keeps the next multiplication well inside 64 bits, and the result still reads as too
  // large.
  int64_t value = 0;
  for (char c : digits) {
    value = value * 10 + (c - '0');
    if (value > kMaxAmount * 10) return kMaxAmount * 10;
  }
  return value;
}

// The amount field's part of the check.
Request RequestedAmount(std::string_view field, std::string_view allMarker, int64_t money, int64_t balance,
                        bool deposit) {
  if (!allMarker.empty() && field == allMarker) {
    // The part of the joint sum above the maximum is what cannot be moved. With 500 on hand and a
    // balance 200 below the maximum, 300 is over and the deposit becomes 200.
    const int64_t over = money + balance > kMaxAmount ? money + balance - kMaxAmount : 0;
    if (deposit) {
      if (balance >= kMaxAmount) return Refuse(2787, 2783);
      if (money == 0) return Refuse(2770, 2780);
      const int64_t result = money - over;
      if (result < 0) return Refuse(2465, 2780);
      return {result, 0, 0};
    }
    if (balance == 0) return Refuse(2770, 2780);
    int64_t result = balance - over;
    if (money + result > kMaxAmount) result = kMaxAmount - money;
    return {result, 0, 0};
  }
  // The tests run from form to value, so the number is read only once the text is known to be all
  // digits.
  if (field.empty()) return Refuse(2779, 2781);
  if (!IsAllDigits(field)) return Refuse(2488, 2782);
  const int64_t value = ReadAmount(field);
  if (value > kMaxAmount) return Refuse(2768, 2783);
  if (value < 1) return Refuse(2769, 2784);
  return {value, 0, 0};
}

}  // namespace

bool IsAllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int64_t AddToAmount(std::string_view field, int32_t step) {
  int64_t result = IsAllDigits(field) ? ReadAmount(field) + step : step;
  if (result < 0) result = 0;
  if (result > kMaxAmount) result = kMaxAmount;
  return result;
}

Request CheckRequest(std::string_view field, std::string_view allMarker, int64_t money, int64_t balance,
                     bool deposit) {
  Request request = RequestedAmount(field, allMarker, money, balance, deposit);
  if (request.amount == 0) {
    // A marker result of 0 (nothing fits) sends nothing either.
    return request;
  }
  if (deposit) {
    if (money < request.amount) return Refuse(2456, 2785);
    if (balance + request.amount > kMaxAmount) return Refuse(2787, 2783);
  } else {
    if (balance < request.amount) return Refuse(2455, 2786);
    // With money and amount both within 0 to kMaxAmount the sum is at most 4294967294, which fits
    // 32 unsigned bits without wrapping.
    if (static_cast<uint32_t>(static_cast<uint32_t>(money) + static_cast<uint32_t>(request.amount)) >
        static_cast<uint32_t>(kMaxAmount))
      return Refuse(2459, 2787);
  }
  return request;
}

std::string FormatZeny(int64_t amount) { return FormatNumberWithCommas(amount, true, false) + " z"; }

}  // namespace bank

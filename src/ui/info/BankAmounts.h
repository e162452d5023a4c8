#pragma once
// The checks of the bank window's amount field: the step buttons' sums and
// the deposit and withdrawal requests, with the messages of each refusal.
#include <cstdint>
#include <string>
#include <string_view>

namespace bank {

inline constexpr int64_t kMaxAmount = 2147483647;

// Not empty and every byte a decimal digit.
bool IsAllDigits(std::string_view text);

// The field's value plus the step (the step alone when the field is empty or
// not all digits), kept within 0 ... kMaxAmount.
int64_t AddToAmount(std::string_view field, int32_t step);

// A checked request: the amount to send, or 0 with the chat message and the
// window's notice of the refusal.
struct Request {
  int64_t amount = 0;
  int chatMessage = 0;
  int notice = 0;
};

// The whole check of a deposit (or a withdrawal) of the field's text, with
// the money on hand and the bank balance; allMarker is the text that asks
// for everything that fits.
Request CheckRequest(std::string_view field, std::string_view allMarker, int64_t money, int64_t balance,
                     bool deposit);

// The balance as the window shows it: commas every three digits and " z".
std::string FormatZeny(int64_t amount);

}  // namespace bank

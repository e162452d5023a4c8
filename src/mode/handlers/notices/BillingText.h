#pragma once
// The text of the account's billing information (0x01C1): the plan's name,
// its end date in local time and the time left, by plan code.
#include <cstdint>
#include <string>

class TextsPort;

struct BillingInfo {
  uint32_t plan = 0;
  uint32_t endTime = 0;    // seconds since 1970
  int32_t remaining = 0;   // seconds
};

// The text for the client of a language type at a calendar time now
// (seconds since 1970); empty where no rule gives one.
std::string BillingText(const BillingInfo& info, int languageType, int64_t now, TextsPort& texts);

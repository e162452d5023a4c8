/*
 * Turns an account's plan code, end time and remaining seconds into one text. Language type 3
 * formats entries of the message table and knows plans 1 and 2 only; the other types use fixed
 * Korean strings, where codes 0x8000 to 0x80FF are read as bit flags and 100 is split further by
 * the time fields. Whether the plan has ended is settled once from the caller's now and handed
 * down to the helpers.
 */
#include "mode/handlers/notices/BillingText.h"

#include <cstdio>
#include <ctime>

#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "shell/TimeStamp.h"

namespace {

// Hours, minutes and seconds of a number of seconds.
struct Span {
  int hours, minutes, seconds;
};
// Hours are not folded into days: 3725 gives 1, 2 and 5, while 90000 gives 25, 0 and 0.
Span SpanOf(int32_t seconds) { return {seconds / 3600, seconds % 3600 / 60, seconds % 60}; }

// The end time in local time (all fields 0 for a time the calendar cannot hold).
std::tm EndDate(uint32_t endTime) {
  std::tm date{};
  // The limit comes before the cast, which would turn larger values negative. A zeroed date prints
  // as 1900/01/00, because callers add 1900 and 1.
  if (endTime > 0x7FFFFFFFu || !LocalTime32(static_cast<int32_t>(endTime), &date)) date = std::tm{};
  return date;
}

std::string Printed(const char* format, auto... values) {
  // Text beyond 255 bytes is cut. The values reach snprintf unchecked, so their number and types
  // must match the format.
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The end date and the time left, as far as they are known.
std::string TimePart(const BillingInfo& info, bool ended) {
  const Span left = SpanOf(info.remaining);
  // Once the end date has passed it is not printed, and only time still left is worth a text.
  if (ended)
    return info.remaining > 0 ? Printed(" (남은시간 : %d 시간 %d 분 %d 초)", left.hours, left.minutes, left.seconds)
                              : std::string();
  const std::tm end = EndDate(info.endTime);
  if (info.remaining > 0)
    return Printed(" (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)", end.tm_year + 1900,
                   end.tm_mon + 1, end.tm_mday, left.hours, left.minutes, left.seconds);
  return Printed(" (종료일시 : %04d/%02d/%02d )", end.tm_year + 1900, end.tm_mon + 1, end.tm_mday);
}

// An internet-cafe account's premium service (plan codes 0x8000 to 0x80FF).
std::string CafePremium(const BillingInfo& info, bool ended) {
  std::string text;
  if (info.plan & 0x20) text += "(PC방-실버) ";
  if (info.plan & 0x40) text += "(PC방-골드) ";
  if (info.plan & 0x80) text += "(PC방-스페셜) ";
  // Without bit 0 the grade labels stand alone: 0x8020 gives just the first label, with no plan
  // name or time.
  if (!(info.plan & 0x1)) return text;
  text += "프리미엄 정액 요금제";
  // This bit returns early, so the single extras and the time part are skipped. 0x8013 names the
  // package only, while 0x8007 lists Exp UP and Item UP and then the time.
  if (info.plan & 0x10) return text + " + Advanced Package";
  if (info.plan & 0x2) text += " + Exp UP";
  if (info.plan & 0x4) text += " + Item UP";
  if (info.plan & 0x8) text += " + Death Down";
  return text + TimePart(info, ended);
}

std::string PersonalPlan(const BillingInfo& info, bool ended) {
  const Span left = SpanOf(info.remaining);
  // The two time fields choose the plan's name: time left after the end date is metered, time left
  // before it is mixed, and a future end date alone is flat rate. With neither, the text is empty.
  if (ended)
    return info.remaining > 0 ? Printed("귀하는 정량요금제 사용자 입니다. (남은시간 : %d 시간 %d 분 %d 초)",
                                        left.hours, left.minutes, left.seconds)
                              : std::string();
  const std::tm end = EndDate(info.endTime);
  if (info.remaining > 0)
    return Printed("귀하는 혼합요금제 사용자 입니다. (종료일시 : %04d/%02d/%02d , 남은시간 : %d 시간 %d 분 %d 초)",
                   end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, left.hours, left.minutes, left.seconds);
  return Printed("귀하는 정액요금제 사용자 입니다. (종료일시 : %04d 년 %02d 월 %02d 일 %02d 시 %02d 분 %02d 초)",
                 end.tm_year + 1900, end.tm_mon + 1, end.tm_mday, end.tm_hour, end.tm_min, end.tm_sec);
}

}  // namespace

std::string BillingText(const BillingInfo& info, int languageType, int64_t now, TextsPort& texts) {
  if (languageType == 3) {
    if (info.plan == 1) return FormatMessage(texts.Msg(1124), {int64_t{info.endTime / 86400 + 1}});
    const Span left = SpanOf(info.remaining);
    if (info.plan == 2)
      return FormatMessage(texts.Msg(1125), {int64_t{left.hours}, int64_t{left.minutes}, int64_t{left.seconds}});
    return {};
  }
  // Widening to 64 bits keeps end times above 0x7FFFFFFF positive. An end time equal to now counts
  // as ended.
  const bool ended = static_cast<int64_t>(info.endTime) <= now;
  if (info.plan >= 0x8000 && info.plan <= 0x80FF) return CafePremium(info, ended);
  switch (info.plan) {
    case 100: return PersonalPlan(info, ended);
    case 1000: return "PC방의 요금제 정보는 요청할 수 없습니다.";
    case 10000: return "귀하는 비크모르 2시간 무료요금제 사용자 입니다.";
    default: return "과금정보 요청에 실패 했습니다.";
  }
}

/*
 * Tells how many bytes the next character takes, from the lead-byte ranges of the Japanese,
 * Chinese and Korean code pages.
 */
#include "script/ScriptHost.h"

#include "platform/text/CodePage.h"

namespace script {
namespace {

bool IsLeadByte(unsigned char c, int codePage) {
  switch (codePage) {
    case 932:
      return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936:
    case 949:
    case 950:
      return c >= 0x81 && c <= 0xFE;
    default:
      return false;
  }
}

}  // namespace

size_t CharLength(const char* text, const char* end, int codePage) {
  // At the end the step is 0, so a loop must test for the end itself.
  if (text >= end) return 0;
  // A lead byte that is last, or followed by a zero byte, counts as one byte, so a step never
  // jumps over the terminator.
  if (end - text >= 2 && text[1] != '\0' && IsLeadByte(static_cast<unsigned char>(text[0]), codePage))
    return 2;
  return 1;
}

size_t CharLength(const char* text, const char* end) {
  return CharLength(text, end, platform::GetActiveCodePage());
}

}  // namespace script

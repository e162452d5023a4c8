// The one function every outside text goes through before a log line.
#include "platform/text/LogText.h"

#include <gtest/gtest.h>

#include "platform/text/CodePage.h"

namespace platform {
namespace {

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

TEST(LogText, ControlBytesAreEscapedAndTextsBecomeUtf8) {
  struct Case {
    std::string text;
    int codePage;
    std::string logged;
  };
  const Case cases[] = {
      {"plain name.rsw", kCodePageKorean, "plain name.rsw"},
      {"x\x1b[2J\x07\r\n../y", kCodePageKorean, "x\\x1b[2J\\x07\\x0d\\x0a../y"},
      {std::string("a\0b", 3), kCodePageKorean, "a\\x00b"},
      {"\x7f", kCodePageKorean, "\\x7f"},
      // CP949 bytes of Korean become their UTF-8.
      {"\xB1\xBC\xB8\xB2", kCodePageKorean, U8(u8"굴림")},
      // A lead byte without its trail is no character of the code page.
      {"ok\xB1", kCodePageKorean, "ok" + U8(u8"\uFFFD")},
      // UTF-8 texts keep their characters; C1 controls and broken bytes are escaped.
      {U8(u8"굴림"), kCodePageUtf8, U8(u8"굴림")},
      {"\xC2\x9B" "31m", kCodePageUtf8, "\\x9b31m"},
      {"\xC2\x85", kCodePageUtf8, "\\x85"},
      {"\xE0\x80\x9B", kCodePageUtf8, "\\xe0\\x80\\x9b"},
      {"\xFF\xFE", kCodePageUtf8, "\\xff\\xfe"},
      {"\xE2\x82", kCodePageUtf8, "\\xe2\\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(LogText(c.text, c.codePage), c.logged);
  }
}

TEST(LogText, TheActiveCodePageIsTheDefault) {
  const int previous = GetActiveCodePage();
  SetActiveCodePage(kCodePageKorean);
  EXPECT_EQ(LogText("\xB1\xBC\xB8\xB2\x1b"), U8(u8"굴림") + "\\x1b");
  SetActiveCodePage(previous);
}

}  // namespace
}  // namespace platform

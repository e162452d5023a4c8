/*
 * Exercises the text-entry object and the code page helpers it relies on: locale to code page and
 * folder, candidate conversion, byte stepping, typing, caret movement, clipboard and window
 * messages. The settings object is read through a pointer, so changing it between calls changes
 * what an existing language object answers. Modifier keys come from a field of the fixture, and
 * bound services from fakes. Text, caret and anchor are counted in bytes of the current code page,
 * so a Korean character takes two positions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ScopedEnv.h"
#include "ShellFakes.h"
#include "platform/input/Clipboard.h"
#include "platform/text/CodePage.h"
#include "platform/input/Input.h"
#include "platform/input/Window.h"
#include "platform/input/WindowMessages.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

// UTF-8 text as bytes.
inline const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

using namespace platform;
using shelltest::ScopedFakes;

using testsupport::ScopedEnv;

// Each test gets a fresh fixture, so settings, held key and fakes start anew. The language objects
// are locals of the test bodies and go before the fixture members they point to.
class LanguageTest : public ::testing::Test {
 protected:
  // Reads the key the test holds in place of the keyboard.
  ModifierSource Held() {
    // The reader captures the fixture, not the value, so assigning held takes effect at the next
    // key. It matches one key at a time: Shift and Control cannot both be down.
    return [this](uint32_t vk) { return vk == held; };
  }
  uint32_t held = 0;  // VK_SHIFT / VK_CONTROL held in the test
  // The edition settings the language objects of a test read.
  ClientInfoSettings info;
  ScopedFakes fakes;
};

// The bytes the iconv command makes of a UTF-8 text.
std::string IconvCommand(const std::string& utf8, const char* charset) {
  // mkstemp overwrites the X characters in place, so the path must be a writable array.
  char path[] = "/tmp/tirnavel-iconv-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "<no temp file>";
  FILE* f = fdopen(fd, "wb");
  std::fwrite(utf8.data(), 1, utf8.size(), f);
  // Closing flushes the buffered bytes and also closes fd. It has to come before popen, or iconv
  // could read an empty file.
  std::fclose(f);
  std::string command = std::string("iconv -f UTF-8 -t ") + charset + " " + path;
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  // If the command cannot start, the result stays empty, which the caller's ASSERT_FALSE rejects.
  if (p) {
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), p)) > 0) out.append(buffer, n);
    pclose(p);
  }
  // The file can go only now: pclose has waited for iconv to finish reading it.
  std::remove(path);
  return out;
}

TEST_F(LanguageTest, CharsetTables) {
  struct Case {
    uint16_t langId;
    int charset, codePage;
  };
  // The low ten bits of an id are the primary language, the rest the sublanguage. The four Chinese
  // ids share primary 0x04, so only the sublanguage separates 950 (0x0404, 0x0C04) from 936
  // (0x0804, 0x1004).
  const Case cases[] = {{0x0412, 129, 949},  {0x0411, 128, 932},  {0x0404, 136, 950}, {0x0804, 134, 936},
                        {0x0C04, 136, 950},  {0x1004, 134, 936},  {0x041E, 222, 874}, {0x0419, 204, 1251},
                        {0x0401, 178, 1256}, {0x042A, 163, 1258}, {0x041F, 162, 1254}, {0x0408, 161, 1253},
                        {0x040D, 177, 1255}, {0x0415, 238, 1250}, {0x0425, 186, 1257}, {0x0409, 0, 1252},
                        {0x0407, 0, 1252}};
  for (const Case& c : cases) {
    EXPECT_EQ(LangIdToCharset(c.langId), c.charset) << std::hex << c.langId;
    EXPECT_EQ(LangIdToCodePage(c.langId), c.codePage) << std::hex << c.langId;
  }
  EXPECT_EQ(CharsetToCodePage(0), 1252);
  // A charset without an entry falls back to 1252, the same answer as charset 0.
  EXPECT_EQ(CharsetToCodePage(999), 1252);
}

TEST_F(LanguageTest, KoreanKeyboardWithMultiCharset) {
  // The locale must be in place before the constructor runs, because the keyboard language is
  // worked out there.
  ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
  info.multiCharset = true;
  info.codePage = 1252;
  CLanguage language(&info);
  EXPECT_EQ(language.keyboardLanguage, 0x0412);
  EXPECT_EQ(language.codePage, 949);
  // The tag is the charset in hexadecimal: code page 949 goes with charset 129, which is 0x81.
  EXPECT_EQ(language.GetCharsetTag(0), "|81");
  EXPECT_EQ(language.languageFolder, "english\\");
  // The user language is that of the folder, not of the keyboard: Korean has no folder here, so it
  // becomes English, 9.
  EXPECT_EQ(language.userLanguage, 9);
  info.multiCharset = false;
  EXPECT_EQ(language.GetCharsetTag(0), "");
  CLanguage plain(&info);
  EXPECT_EQ(plain.codePage, 1252);  // the global code page whatever the keyboard
}

TEST_F(LanguageTest, UserLanguageFolders) {
  struct Case {
    const char* locale;
    const char* folder;
    uint16_t user;
  };
  // The number is the primary language id, such as 7 for German. Korean and the C locale both fall
  // back to English.
  const Case cases[] = {{"de_DE.UTF-8", "german\\", 7},     {"it_IT", "italian\\", 16},
                        {"pt_BR.UTF-8", "portuguese\\", 22}, {"tr_TR", "turkish\\", 31},
                        {"ko_KR.UTF-8", "english\\", 9},     {"C", "english\\", 9}};
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.locale);
    CLanguage language(&info);
    EXPECT_EQ(language.languageFolder, c.folder) << c.locale;
    EXPECT_EQ(language.userLanguage, c.user) << c.locale;
  }
  info.languageType = 15;
  CLanguage vietnamese(&info);
  EXPECT_EQ(vietnamese.codePage, 1258);
}

TEST_F(LanguageTest, LocalizedPath) {
  CLanguage language(&info);
  language.Bind(&fakes.services, &fakes.services, &fakes.services);
  // Set by hand so that the expected paths do not depend on the locale of the machine.
  language.languageFolder = "english\\";
  fakes.services.files["english\\tipofday.txt"] = "tip";
  fakes.services.resources.insert("english\\logo.bmp");
  info.languageType = 1;
  EXPECT_EQ(language.GetLocalizedPath("tipofday.txt"), "english\\tipofday.txt");
  EXPECT_EQ(language.GetLocalizedPath("other.txt"), "other.txt");
  EXPECT_EQ(language.GetLocalizedPath("logo.bmp"), "english\\logo.bmp");
  // Only the bitmap of that name is registered, so the text file keeps its bare name.
  EXPECT_EQ(language.GetLocalizedPath("logo.txt"), "logo.txt");
  std::string longName(300, 'n');
  EXPECT_EQ(language.GetLocalizedPath(longName), longName);
  // For these edition types the bare name comes back even though the localized file exists.
  for (int type : {0, 2, 20}) {
    info.languageType = type;
    EXPECT_EQ(language.GetLocalizedPath("tipofday.txt"), "tipofday.txt");
  }
}

TEST_F(LanguageTest, ConversionsMatchTheIconvCommand) {
  struct Case {
    int codePage;
    const char* charset;
    const char* utf8;
  };
  // Every character here is one UTF-16 unit and one character of its code page. A new case must
  // keep to that, or the count at the end of the loop no longer matches.
  const Case cases[] = {
      {949, "CP949", U8(u8"한글 입력 테스트")}, {932, "CP932", U8(u8"日本語のテキスト")}, {936, "GBK", U8(u8"简体中文")},
      {950, "BIG5", U8(u8"繁體中文")},          {874, "CP874", U8(u8"ภาษาไทย")},          {1251, "CP1251", U8(u8"Привет")},
      {1256, "CP1256", U8(u8"مرحبا")},          {1252, "CP1252", U8(u8"Ça été")},         {1258, "CP1258", U8(u8"Đư")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charset);
    std::string expected = IconvCommand(c.utf8, c.charset);
    ASSERT_FALSE(expected.empty());
    CLanguage language(&info);
    language.codePage = c.codePage;
    language.candidates = {MultiByteToUtf16(kCodePageUtf8, c.utf8)};
    language.candidateCount = 1;
    EXPECT_EQ(language.GetCandidateText(0), expected);
    EXPECT_EQ(language.GetCandidateText(1), "");  // index equal to the count
    // Stepping over the converted text lands on character boundaries.
    std::u16string units = MultiByteToUtf16(kCodePageUtf8, c.utf8);
    size_t chars = 0;
    // The Korean sample has 9 characters in 16 bytes, seven of two bytes and two spaces. Steps
    // that split a character would count more than 9.
    for (size_t pos = 0; pos < expected.size(); pos = CharNextInCodePage(c.codePage, expected, pos)) ++chars;
    EXPECT_EQ(chars, units.size());
  }
}

TEST_F(LanguageTest, CandidateThatDoesNotFitIsEmpty) {
  CLanguage language(&info);
  language.codePage = 949;
  language.candidates = {std::u16string(200, u'\uD55C')};  // 400 bytes in CP949
  language.candidateCount = 1;
  // Text that is too long is dropped whole, not cut to fit.
  EXPECT_EQ(language.GetCandidateText(0), "");
}

TEST_F(LanguageTest, CodePageStepping) {
  // The literal is split because b is a hexadecimal digit and would be read as part of the \xD1
  // escape. Offsets: a at 0, the Korean character at 1 and 2, b at 3.
  std::string text = "a\xC7\xD1" "b";  // a, one Korean character, b
  EXPECT_EQ(CharNextInCodePage(949, text, 0), 1u);
  EXPECT_EQ(CharNextInCodePage(949, text, 1), 3u);
  EXPECT_EQ(CharNextInCodePage(1252, text, 1), 2u);
  // From 3 the step must go back over both bytes to 1; stopping at 2 would leave the caret inside
  // the character.
  EXPECT_EQ(CharPrevInCodePage(949, text, 3), 1u);
  EXPECT_EQ(CharPrevInCodePage(949, text, 4), 3u);
  EXPECT_EQ(CharPrevInCodePage(949, text, 0), 0u);
  // A lead byte at the end counts as one byte.
  EXPECT_EQ(CharNextInCodePage(949, std::string("\xC7"), 0), 1u);
  EXPECT_EQ(CharNextInCodePage(949, text, 99), text.size());
  EXPECT_TRUE(IsDbcsLeadByte(932, 0x81));
  // In 932 the lead bytes run from 0x81 to 0x9F and from 0xE0 to 0xFC, so 0xA0 lies in the gap.
  // 874 has no double-byte characters.
  EXPECT_FALSE(IsDbcsLeadByte(932, 0xA0));
  EXPECT_FALSE(IsDbcsLeadByte(874, 0xC7));
}

TEST_F(LanguageTest, TypingIntoTheBuffer) {
  CLanguage l(&info);
  l.SetModifierReader(Held());
  l.codePage = 949;
  l.text = "hello";
  // Anchor 1 and caret 3 select "el"; the typed A replaces it and both positions end at 2.
  l.anchor = 1;
  l.caret = 3;
  l.OnChar('A', 0);
  EXPECT_EQ(l.text, "hAlo");
  EXPECT_EQ(l.caret, 2);
  EXPECT_EQ(l.anchor, 2);
  l.OnChar(13, 0);  // control characters are ignored
  l.OnChar(27, 0);
  EXPECT_EQ(l.text, "hAlo");
  // The low byte 0xC7 goes in first, then 0xD1, and the caret moves from 2 to 4.
  l.OnChar(0xD1C7, 0);  // a double-byte character, lead byte first
  EXPECT_EQ(l.text, "hA\xC7\xD1lo");
  EXPECT_EQ(l.caret, 4);
  l.OnChar(8, 0);  // Backspace removes the whole character
  EXPECT_EQ(l.text, "hAlo");
  EXPECT_EQ(l.caret, 2);
  l.SetSelection(0, 0);
  l.OnChar(8, 0);  // at 0: nothing
  EXPECT_EQ(l.text, "hAlo");
  l.SetSelection(4, 4);
  l.OnKeyDown(VK_DELETE, 0);  // at the end: nothing
  EXPECT_EQ(l.text, "hAlo");
  // Positions outside the text are clamped to 0 and to its length, 4.
  l.SetSelection(-5, 100);
  EXPECT_EQ(l.anchor, 0);
  EXPECT_EQ(l.caret, 4);
}

TEST_F(LanguageTest, CaretKeysAndSelection) {
  CLanguage l(&info);
  l.SetModifierReader(Held());
  l.codePage = 949;
  l.text = "ab\xC7\xD1" "cd";
  l.SetSelection(4, 4);
  l.OnKeyDown(VK_LEFT, 0);  // over the Korean character: two bytes
  EXPECT_EQ(l.caret, 2);
  EXPECT_EQ(l.anchor, 2);
  l.OnKeyDown(VK_RIGHT, 0);
  EXPECT_EQ(l.caret, 4);
  l.OnKeyDown(VK_HOME, 0);
  EXPECT_EQ(l.caret, 0);
  held = VK_SHIFT;
  // With Shift the caret moves and the anchor stays, so the selection covers all 6 bytes.
  l.OnKeyDown(VK_END, 0);
  EXPECT_EQ(l.anchor, 0);
  EXPECT_EQ(l.caret, 6);
  int s, e;
  l.GetSelectionRange(&s, &e);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(e, 6);
  l.OnKeyDown('C', 0);  // Ctrl combinations are not looked at with Shift
  held = 0;
  l.OnKeyDown(VK_DELETE, 0);
  EXPECT_EQ(l.text, "");
  l.text = "0123456789";
  l.SetSelection(5, 5);
  // 5 - 7 is below 0, and the move is refused as a whole instead of stopping at 0.
  l.MoveCaretLeft(7);  // would pass 0: unchanged
  EXPECT_EQ(l.caret, 5);
  l.MoveCaretLeft(2);
  EXPECT_EQ(l.caret, 3);
  EXPECT_EQ(l.anchor, 3);
  held = VK_SHIFT;
  l.MoveCaretRight(4);
  EXPECT_EQ(l.caret, 7);
  EXPECT_EQ(l.anchor, 3);
}

TEST_F(LanguageTest, ClipboardCopyPaste) {
  ASSERT_TRUE(InitVideo());
  // Matches the code page of the language object, so the Korean bytes pasted below arrive
  // unchanged.
  SetActiveCodePage(949);
  CLanguage l(&info);
  l.SetModifierReader(Held());
  l.Bind(&fakes.services, &fakes.services, &fakes.services);
  l.codePage = 949;
  l.text = "0123456789";
  l.SetSelection(2, 2);
  held = VK_SHIFT;
  l.OnKeyDown(VK_END, 0);
  held = VK_CONTROL;
  l.OnKeyDown('C', 0);
  EXPECT_EQ(GetClipboardText(), "23456789");
  l.SetMasked(true);
  l.SetSelection(0, 3);
  l.OnKeyDown('C', 0);
  // A masked field gives out one star for each of the three selected characters, never the text
  // itself.
  EXPECT_EQ(GetClipboardText(), "***");
  l.SetMasked(false);

  ASSERT_TRUE(SetClipboardText("\xB0\xA1x"));
  l.text = "ab";
  l.SetSelection(1, 1);
  l.OnKeyDown('V', 0);
  EXPECT_EQ(l.text, "a\xB0\xA1xb");
  // Three bytes go in at 1, so the caret ends at 4.
  EXPECT_EQ(l.caret, 4);
  // Not into the macro detector's answer field.
  fakes.services.focusOnMacroAnswer = true;
  l.OnKeyDown('V', 0);
  EXPECT_EQ(l.text, "a\xB0\xA1xb");
  held = 0;
}

TEST_F(LanguageTest, WindowMessagesTakenAndNot) {
  CLanguage l(&info);
  l.SetModifierReader(Held());
  // Starts at neither 0 nor 1, so both answers must really be written by the call.
  int handled = -1;
  l.candidateCount = 5;
  EXPECT_EQ(l.OnWindowMessage(nullptr, WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0, &handled), 0);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(l.candidateCount, 0);
  l.text = "abc";
  l.SetSelection(0, 2);
  l.OnWindowMessage(nullptr, WM_MOUSEMOVE, 0, 0, &handled);
  EXPECT_EQ(handled, 0);
  EXPECT_EQ(l.text, "abc");
  l.OnWindowMessage(nullptr, WM_IME_STARTCOMPOSITION, 0, 0, &handled);
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(l.text, "c");  // the selection goes when a composition starts
  info.multiCharset = true;
  // The new keyboard language comes in lParam; with multiCharset on, 0x0411 also switches the code
  // page to 932.
  l.OnWindowMessage(nullptr, WM_INPUTLANGCHANGE, 0, 0x0411, &handled);
  EXPECT_EQ(l.keyboardLanguage, 0x0411);
  EXPECT_EQ(l.codePage, 932);
  l.compositionText = "x";
  std::string display;
  l.SetSelection(0, 0);
  l.GetDisplayText(&display);
  // The composition is shown at the caret, here 0, in front of the stored "c".
  EXPECT_EQ(display, "xc");
  l.OnWindowMessage(nullptr, WM_IME_ENDCOMPOSITION, 0, 0, &handled);
  EXPECT_EQ(l.compositionText, "");
}

TEST_F(LanguageTest, RightToLeftVariant) {
  CLanguageARB l;
  l.SetModifierReader(Held());
  l.codePage = 1256;
  l.OnCharRtl(13, 0);
  EXPECT_EQ(l.text, "");
  // In 1256 this byte is an Arabic letter and turns the direction to right-to-left; the Latin
  // letter after it turns it back. The bytes stay in typing order.
  l.OnCharRtl(0xC7, 0);
  EXPECT_EQ(l.rightToLeft, 1);
  l.OnCharRtl('a', 0);
  EXPECT_EQ(l.rightToLeft, 0);
  EXPECT_EQ(l.text, "\xC7" "a");
  l.rightToLeft = 1;
  l.OnKeyDownRtl(VK_HOME, 0);  // Home and End exchange their effects
  EXPECT_EQ(l.caret, 2);
  l.OnKeyDownRtl(VK_END, 0);
  EXPECT_EQ(l.caret, 0);
}

}  // namespace

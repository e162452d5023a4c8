// The composed client's default text face follows the edition that the
// client-info file names: the language selection derives the edition's charset
// kind, and the text layer picks its default face (and with it the code page of
// the text) from that kind and the edition's own type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "3dlib/text/DC.h"
#include "3dlib/text/DCCanvas.h"
#include "3dlib/text/FontCache.h"
#include "3dlib/text/Text.h"
#include "client/Client.h"
#include "platform/text/CodePage.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

struct Sheet : CDCBitmap {
  Sheet() : CDCBitmap(120, 24, nullptr, 0xFFFFFFFF) {}
  std::vector<uint32_t> Pixels() { return {GetPixels(), GetPixels() + size_t(120) * 24}; }
};

// Picks the edition of a client-info language type, as reading its file does.
void ChooseEdition(Client& client, int languageType) {
  ClientInfoSettings& info = client.ClientInfo();
  info.languageType = languageType;
  info.serverType = 0;
  SelectLanguage(info, client.Environment().languages, client.Environment().ErrorBoxes());
  client.Environment().languages.Current()->userLanguage = 9;
}

}  // namespace

TEST(ClientEditionFontTest, TheDefaultFaceIsThatOfTheEditionsCharsetKind) {
  Client client(kOnTheNullBackEnd);
  FontCache& fonts = client.Render().system.Fonts();
  const struct {
    int languageType;
    int face, height, charset;
  } cases[] = {
      {0, 0, 12, 129},   // Korea
      {1, 1, 15, 0},     // America
      {6, 8, 14, 0},     // Indonesia
      {7, 1, 15, 0},     // Philippines
      {10, 1, 15, 0},    // Germany
      {12, 7, 13, 0},    // Brazil
      {14, 9, 15, 204},  // Russia
      {15, 10, 15, 163}, // Vietnam
      {18, 7, 13, 0},    // France
      {19, 11, 15, 178}, // United Arab Emirates
  };
  Sheet sheet;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "language type " << c.languageType);
    ChooseEdition(client, c.languageType);
    DcScope scope(&sheet, fonts);
    scope.SetFont(0, 12, false, false);
    EXPECT_EQ(scope.GetFace(), c.face);
    EXPECT_EQ(scope.GetHeight(), c.height);
    EXPECT_EQ(scope.GetCharset(), c.charset);
  }
  ChooseEdition(client, 0);
}

// The Russian edition's text is in its own code page: Cyrillic bytes of code
// page 1251 come out as the Cyrillic letters, in the edition's Cyrillic face.
TEST(ClientEditionFontTest, TheRussianEditionDrawsItsTextInItsOwnCodePage) {
  Client client(kOnTheNullBackEnd);
  FontCache& fonts = client.Render().system.Fonts();
  ChooseEdition(client, 14);
  const char text[] = "\xCF\xF0\xE8\xE2\xE5\xF2";  // "Привет"
  Sheet drawn, expected, korean;
  int y = 4;
  {
    DcScope scope(&drawn, fonts);
    scope.SetFont(0, 12, false, false);
    scope.SetTextColor(0);
    scope.TextOut(2, 4, text, int(std::strlen(text)));
    y -= scope.GetLift();  // the raised face's cell centred on the asked line
  }
  const std::string utf8 = platform::CodePageToUtf8(text, 1251);
  EXPECT_EQ(utf8, reinterpret_cast<const char*>(u8"Привет"));
  const std::u16string wide = u"Привет";
  // The same letters in the Cyrillic face, and the bytes read as Korean text.
  for (auto [sheet, codePageKorean] : {std::pair{&expected, false}, std::pair{&korean, true}}) {
    DcCanvas* canvas = nullptr;
    ASSERT_TRUE(sheet->GetDC(canvas) && canvas);
    canvas->SetBkMode(kDcTransparent);
    canvas->SetTextColor(0);
    if (codePageKorean) {
      canvas->SelectFont(fonts.GetFont(0, 12, 129, false, false));
      canvas->TextOut(2, y, platform::MultiByteToUtf16(platform::kCodePageKorean, text));
    } else {
      canvas->SelectFont(fonts.GetFont(9, 15, 204, false, false));
      canvas->TextOut(2, y, wide);
    }
    sheet->ReleaseDC(canvas);
  }
  EXPECT_EQ(drawn.Pixels(), expected.Pixels());
  EXPECT_NE(drawn.Pixels(), korean.Pixels());
  ChooseEdition(client, 0);
}

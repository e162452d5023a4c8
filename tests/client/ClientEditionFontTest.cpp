// The composed client's default text face follows the edition that the
// client-info file names: the language selection derives the edition's charset
// kind, and the text layer picks its default face (and with it the code page of
// the text) from that kind and the edition's own type.
#include <gtest/gtest.h>

#include <vector>

#include "3dlib/text/DC.h"
#include "3dlib/text/FontCache.h"
#include "3dlib/text/Text.h"
#include "client/Client.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"

namespace {

const ClientOptions kOnTheNullBackEnd{.realRenderSystem = true, .nullRenderBackEnd = true};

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

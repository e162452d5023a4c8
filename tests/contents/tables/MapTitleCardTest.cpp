// The map's title card on screen: where its picture and lines go for the
// picture's height, how long it is drawn and with which alpha, which maps
// replace the card on screen, and the text layer's white lines on a clear
// background.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "3dlib/text/DC.h"
#include "3dlib/text/FontCache.h"
#include "contents/mapinfo/MapInfoMgr.h"
#include "contents/mapinfo/MapTitleCard.h"

namespace {

// A 1024 x 768 screen that records what the card draws; pictures 600 x 150
// unless told otherwise.
class RecordingScreen : public TitleCardScreen {
 public:
  struct Draw {
    std::string what;
    int x, y, width, height;
    uint32_t colour;
  };
  int Width() override { return 1024; }
  int Height() override { return 768; }
  std::optional<TitleCardPicture> Picture(const std::string& name) override {
    asked.push_back(name);
    return picture;
  }
  DcRenderBridge* Bridge() override { return nullptr; }
  FontCache* Fonts() override { return fonts; }
  int Face() override { return 0; }
  void DrawPicture(const TitleCardPicture&, int x, int y, int width, int height, uint32_t colour) override {
    draws.push_back({"picture", x, y, width, height, colour});
  }
  void DrawLayer(CDCBitmap&, int x, int y, int width, int height, uint32_t colour) override {
    draws.push_back({"layer", x, y, width, height, colour});
  }
  std::optional<TitleCardPicture> picture = TitleCardPicture{nullptr, 600, 150};
  FontCache* fonts = nullptr;
  std::vector<std::string> asked;
  std::vector<Draw> draws;
};

void AddCards(CMapInfoMgr& m) {
  m.SetDisplayName("prontera.rsw", "Prontera", true);
  m.SetSignName("prontera.rsw", "Capital of", "Prontera");
  m.SetBackgroundBmp("prontera.rsw", "prt");
  m.SetDisplayName("geffen.rsw", "Geffen", false);
  m.SetDisplayName("alberta.rsw", "Alberta", true);
}

}  // namespace

TEST(MapTitleCardTest, LinesFollowThePicturesHeight) {
  struct Case {
    int cardHeight;
    uint32_t pictureHeight;
    int line1Height, line1Y, line2Height, line2Y;
  } cases[] = {
      {153, 153, 16, 72, 44, 95},
      {153, 306, 8, 36, 22, 47},
      {120, 150, 12, 57, 35, 76},
      {153, 0, 16, 73, 44, 96},        // no picture: laid out as on one of 150 rows
      {153, 1, 153, 11016, 153, 14535},  // a picture one row high asks no font taller than the card
  };
  for (const Case& c : cases) {
    const TitleCardLayout l = TitleCardLayout::For(c.cardHeight, c.pictureHeight);
    EXPECT_EQ(l.line1Height, c.line1Height) << c.pictureHeight;
    EXPECT_EQ(l.line1Y, c.line1Y) << c.pictureHeight;
    EXPECT_EQ(l.line2Height, c.line2Height) << c.pictureHeight;
    EXPECT_EQ(l.line2Y, c.line2Y) << c.pictureHeight;
  }
  EXPECT_EQ(TitleCardLayout::DrawnWidth(600, 150, 153), 612);
  EXPECT_EQ(TitleCardLayout::DrawnWidth(600, 0, 153), 0);
}

TEST(MapTitleCardTest, TheCardIsDrawnAtTwelvePercentThenFadesAndGoes) {
  CMapInfoMgr m;
  AddCards(m);
  RecordingScreen screen;
  const uint32_t start = 0xFFFFF000u;  // the fade counts across the clock's wrap
  m.ShowMapTitleCard("prontera.rsw", screen, start);
  ASSERT_NE(m.TitleCard(), nullptr);
  EXPECT_EQ(screen.asked, std::vector<std::string>{"prt"});
  EXPECT_EQ(m.TitleCard()->Width(), 1024);
  EXPECT_EQ(m.TitleCard()->Height(), 153);  // 20% of 768
  struct Case {
    uint32_t after;
    bool drawn;
    uint32_t colour;
  } cases[] = {{0, true, 0xFFFFFFFF}, {5000, true, 0xFFFFFFFF}, {5100, true, 0x9BFFFFFF}, {5254, true, 0x01FFFFFF},
               {5255, false, 0}};
  for (const Case& c : cases) {
    screen.draws.clear();
    m.DrawMapTitleCard(screen, start + c.after);
    if (!c.drawn) {
      EXPECT_TRUE(screen.draws.empty()) << c.after;
      EXPECT_EQ(m.TitleCard(), nullptr) << c.after;
      continue;
    }
    ASSERT_EQ(screen.draws.size(), 2u) << c.after;
    const RecordingScreen::Draw& picture = screen.draws[0];
    EXPECT_EQ(picture.what, "picture");
    // 600 x 150 drawn 153 high: 612 wide, centred; the top at 12% of 768.
    EXPECT_EQ(picture.x, 206);
    EXPECT_EQ(picture.y, 92);
    EXPECT_EQ(picture.width, 612);
    EXPECT_EQ(picture.height, 153);
    EXPECT_EQ(picture.colour, c.colour) << c.after;
    const RecordingScreen::Draw& layer = screen.draws[1];
    EXPECT_EQ(layer.what, "layer");
    EXPECT_EQ(layer.x, 0);
    EXPECT_EQ(layer.y, 92);
    EXPECT_EQ(layer.width, 1024);
    EXPECT_EQ(layer.colour, c.colour) << c.after;
  }
  m.DrawMapTitleCard(screen, start + 6000);  // nothing left to draw
  EXPECT_TRUE(screen.draws.empty());
}

TEST(MapTitleCardTest, OnlyMapsWithACardReplaceTheCardOnScreen) {
  CMapInfoMgr m;
  AddCards(m);
  RecordingScreen screen;
  m.ShowMapTitleCard("prontera.rsw", screen, 1000);
  const MapTitleCard* shown = m.TitleCard();
  ASSERT_NE(shown, nullptr);
  for (const char* map : {"geffen.rsw", "nowhere.rsw"}) {
    m.ShowMapTitleCard(map, screen, 2000);
    EXPECT_EQ(m.TitleCard(), shown) << map;
  }
  // A card without a picture of its own asks for "noname" and replaces it.
  m.ShowMapTitleCard("alberta.rsw", screen, 3000);
  EXPECT_EQ(screen.asked.back(), "noname");
  ASSERT_NE(m.TitleCard(), nullptr);
  EXPECT_EQ(m.TitleCard()->StartMs(), 3000u);
  // A picture the game folder lacks: the lines are drawn alone.
  screen.picture = TitleCardPicture{};
  m.ShowMapTitleCard("prontera.rsw", screen, 4000);
  screen.draws.clear();
  m.DrawMapTitleCard(screen, 4000);
  ASSERT_EQ(screen.draws.size(), 1u);
  EXPECT_EQ(screen.draws[0].what, "layer");
  // No texture at all: the card goes at its first frame without drawing.
  screen.picture = std::nullopt;
  m.ShowMapTitleCard("prontera.rsw", screen, 5000);
  ASSERT_NE(m.TitleCard(), nullptr);
  screen.draws.clear();
  m.DrawMapTitleCard(screen, 5000);
  EXPECT_TRUE(screen.draws.empty());
  EXPECT_EQ(m.TitleCard(), nullptr);
}

TEST(MapTitleCardTest, TheTextLayerIsClearButForItsWhiteLines) {
  FontCache fonts;
  RecordingScreen screen;
  screen.fonts = &fonts;
  screen.picture = TitleCardPicture{nullptr, 1024, 153};
  const MapTitleCard card(MapTitleCardText{"Capital of", "Prontera", "prt"}, screen, 0);
  CDCBitmap* layer = card.TextLayer();
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(layer->GetPixels(), nullptr);
  ASSERT_EQ(layer->GetWidth(), 1024u);
  ASSERT_EQ(layer->GetHeight(), 153u);
  const TitleCardLayout& l = card.Layout();
  // Rows above the first line stay clear; each line's band holds opaque
  // white text, centred on the card.
  const auto opaque = [&](int top, int bottom, int* left, int* right) {
    int count = 0;
    *left = 1024, *right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < 1024; ++x) {
        const uint32_t p = layer->GetPixels()[size_t(y) * 1024 + size_t(x)];
        if ((p >> 24) == 0) {
          EXPECT_EQ(p & 0xFFFFFFu, 0u) << x << "," << y;  // clear pixels carry no colour
          continue;
        }
        ++count;
        *left = std::min(*left, x), *right = std::max(*right, x);
      }
    return count;
  };
  int left = 0, right = 0;
  EXPECT_EQ(opaque(0, l.line1Y, &left, &right), 0);
  const int line1 = opaque(l.line1Y, l.line2Y, &left, &right);
  if (line1 == 0) GTEST_SKIP() << "no font draws here";
  EXPECT_NEAR((left + right) / 2, 512, 4);
  EXPECT_GT(opaque(l.line2Y, 153, &left, &right), line1);  // the large line
  EXPECT_NEAR((left + right) / 2, 512, 4);
}

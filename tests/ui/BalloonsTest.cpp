// Text balloons, name plates and the chat-room title: line breaking,
// measuring, the plate layouts and the title's label and double click.
#include <functional>

#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "resource/BitmapRes.h"
#include "ui/overlay/UIBalloons.h"

namespace uitest {
namespace {

TEST(SplitTextIntoLinesTest, BreaksAfterBlanksCutsLongWordsKeepsCharactersWhole) {
  const std::string ga = "\xB0\xA1";
  struct Case {
    std::string text;
    size_t n;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hello world", 6, {"hello ", "world"}},
      {"abcdefgh", 3, {"abc", "def", "gh"}},
      {"one\ntwo", 10, {"one", "\ntwo"}},
      {"a\n\nb", 10, {"a", "\n\nb"}},
      {"\nabc", 10, {"\nabc"}},
      {"abc def", 4, {"abc ", "def"}},
      {"", 4, {}},
      {"a" + ga + ga, 2, {"a" + ga, ga}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    SplitTextIntoLines(c.text, lines, c.n, 949);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

class BalloonTest : public UiTest {
 protected:
  template <typename T, typename... Args>
  T* Make(Args&&... args) {
    T* w = new T(std::forward<Args>(args)...);
    m.Adopt(w);
    w->Create(10, 10);
    m.AddWindow(w);
    return w;
  }
};

TEST_F(BalloonTest, BalloonsMeasureTheirLines) {
  auto* balloon = Make<UITransBalloonText>();
  balloon->SetText("ab\ncdef", 40);
  // The second line begins with the line feed, measured with it.
  EXPECT_EQ(balloon->GetWidth(), 5 * 6 + 12);
  EXPECT_EQ(balloon->GetHeight(), 4 + 2 * (12 + 4));
  EXPECT_FALSE(balloon->AcceptsMouse());
  balloon->SetText("", 40);
  EXPECT_EQ(balloon->Lines(), (std::vector<std::string>{"ab", "\ncdef"}));
  balloon->AddLine("");
  balloon->SetLine("x", -1);
  EXPECT_EQ(balloon->Lines().back(), "");
  balloon->Move(30, 40);
  WindowFillRect fill;
  ASSERT_TRUE(balloon->GetFillRect(&fill));
  EXPECT_EQ(std::vector<int>({fill.x, fill.y, fill.width, fill.height}),
            std::vector<int>({30, 40, balloon->GetWidth(), balloon->GetHeight()}));
  EXPECT_EQ(fill.argb, 0x66000000u);
}

// Where texts may carry charset marks, a balloon's wrapped lines keep the
// text's character set.
TEST_F(BalloonTest, WrappedLinesKeepTheCharsetMarkWhereTextsCarryMarks) {
  auto* balloon = Make<UITransBalloonText>();
  balloon->SetText("|05abc def", 6);
  EXPECT_EQ(balloon->Lines(), (std::vector<std::string>{"|05abc ", "def"}));
  h.SetCharsetMarks(true);
  balloon->SetText("|05abc def", 6);
  EXPECT_EQ(balloon->Lines(), (std::vector<std::string>{"|05abc ", "|05def"}));
}

// A balloon with mark-up breaks its text as mark-up: its colour codes take no
// room on a line and are never cut; a long tool tip keeps its last line.
TEST_F(BalloonTest, MarkUpBalloonsBreakByVisibleBytesAndLongTextsKeepTheirTail) {
  const std::string coloured = "^ff0000" + std::string(15, 'a') + "^ffffff" + std::string(15, 'b');
  const std::string long1000(1000, 'x');
  struct Case {
    std::string text;
    uint8_t markup;
    size_t lines;
    std::string last;
  };
  const Case cases[] = {
      {coloured, 1, 1, coloured},
      {coloured, 0, 2, std::string(9, 'b')},  // the codes count: 35 bytes, then the rest
      {long1000, 0, 29, std::string(20, 'x')},
      {long1000, 1, 29, std::string(20, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text.size() << " bytes, mark-up " << int(c.markup));
    auto* balloon = Make<UITransBalloonText>();
    balloon->markup = c.markup;
    balloon->SetText(c.text, 35);
    ASSERT_EQ(balloon->Lines().size(), c.lines);
    EXPECT_EQ(balloon->Lines().back(), c.last);
  }
  // Broken without measuring, a balloon's text is plain whatever its flag.
  auto* balloon = Make<UITransBalloonText>();
  balloon->markup = 1;
  balloon->BreakText(coloured, 35);
  EXPECT_EQ(balloon->Lines().size(), 2u);
}

// A balloon keeps at most its lines and measures itself once per line it
// keeps, whatever the text; its font size is one a balloon draws in.
TEST_F(BalloonTest, BalloonsKeepAtMostTheirLinesAndFontSizes) {
  class CountedBalloon : public UITransBalloonText {
   public:
    void Resize(int width, int height) override {
      ++resizes;
      UITransBalloonText::Resize(width, height);
    }
    int resizes = 0;
  };
  std::string words;
  while (words.size() < 60000) words += "abcdefghi ";
  auto* balloon = Make<CountedBalloon>();
  balloon->SetText(words, 72);
  EXPECT_EQ(balloon->Lines().size(), UIBalloonText::kMaxLines);
  balloon->BreakText(words, 35);
  EXPECT_EQ(balloon->Lines().size(), UIBalloonText::kMaxLines);
  balloon->resizes = 0;
  balloon->SetColorText("first", 0xFF0000);
  for (int i = 0; i < 1000; ++i) balloon->AddColorLine(words.substr(0, 72), 0x00FF00);
  EXPECT_EQ(balloon->Lines().size(), UIBalloonText::kMaxLines);
  EXPECT_EQ(balloon->Lines().front(), "first");
  EXPECT_LE(balloon->resizes, int(UIBalloonText::kMaxLines));
  for (int i = 0; i < 100; ++i) balloon->AddLine("more");
  EXPECT_EQ(balloon->Lines().size(), UIBalloonText::kMaxLines);
  EXPECT_LE(balloon->resizes, int(UIBalloonText::kMaxLines));
  const int height = balloon->GetHeight();
  for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{-5974, UIBalloonText::kMinFontSize},
                                                                    {0, UIBalloonText::kMinFontSize},
                                                                    {20000, UIBalloonText::kMaxFontSize},
                                                                    {11, 11}}) {
    balloon->SetFontSize(asked);
    EXPECT_EQ(balloon->fontSize, kept) << asked;
  }
  EXPECT_GT(balloon->GetHeight(), 0);
  EXPECT_LT(balloon->GetHeight(), height * 4);
}

TEST_F(BalloonTest, NamePlateLayouts) {
  NamePlateSettings settings;
  settings.fontSize = 12;
  settings.bold = false;
  auto* plate = Make<UINameBalloonText>(settings);
  CActorNameCard card;
  card.texts = {"Kyle#7", "", "", "", "", ""};
  plate->SetLines(card, true, 0);
  EXPECT_EQ(plate->Lines(), std::vector<std::string>{"Kyle"});
  EXPECT_EQ(plate->GetWidth(), 32);
  EXPECT_EQ(plate->GetHeight(), 14 + 6);

  settings.shortLayout = false;
  settings.serviceType = 1;
  card.texts = {"Kyle", "Knight", "Guild", "Master", "Party", "Title"};
  plate->SetLines(card, false, 0);
  EXPECT_EQ(plate->Lines(), (std::vector<std::string>{"Title", "[Party] Kyle (Knight)", "Guild [Master]"}));
  EXPECT_EQ(plate->TextWidth(), 21 * 6 + 8);

  h.Resources().existing = {"emblem.bmp", "emblem.gif"};
  plate->SetEmblem("emblem.bmp", false);
  EXPECT_EQ(plate->EmblemName(), "emblem.gif");
  EXPECT_EQ(plate->GetWidth(), plate->TextWidth() + 25);
}

// A hover gives its plate the same card, emblem and colours on every frame:
// the plate keeps its surface and is not drawn again (a new surface or a new
// drawing is a new picture for the renderer to find and show); what changes
// draws it again, at the size it would have had.
TEST_F(BalloonTest, APlateGivenTheSameCardEveryFrameIsNotDrawnAgain) {
  struct CountedPlate : UINameBalloonText {
    using UINameBalloonText::UINameBalloonText;
    void OnDraw() override {
      ++draws;
      UINameBalloonText::OnDraw();
    }
    int draws = 0;
  };
  struct Case {
    const char* what;
    std::function<void(CActorNameCard&, std::string&, uint32_t&)> change;
    bool drawn;
  } const cases[] = {
      {"nothing", [](CActorNameCard&, std::string&, uint32_t&) {}, false},
      {"another name", [](CActorNameCard& c, std::string&, uint32_t&) { c.texts[0] = "Kylie"; }, true},
      {"no emblem", [](CActorNameCard&, std::string& e, uint32_t&) { e.clear(); }, true},
      {"another colour", [](CActorNameCard&, std::string&, uint32_t& colour) { colour = 0x0000FF; }, true},
  };
  NamePlateSettings settings;
  settings.fontSize = 12;
  h.Resources().existing = {"guild.bmp"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* plate = Make<CountedPlate>(settings);
    CActorNameCard card;
    card.texts = {"Kyle", "", "", "", "", ""};
    std::string emblem = "guild.bmp";
    uint32_t colour = 0xFFFFFF;
    auto frame = [&] {
      plate->SetLines(card, false, 0);
      plate->SetEmblem(emblem, false);
      plate->textColour = colour;
      plate->Render(false);
    };
    frame();
    ASSERT_EQ(plate->GetWidth(), plate->TextWidth() + 25);
    const CDCBitmap* surface = plate->GetSurface();
    const int draws = plate->draws;
    frame();
    EXPECT_EQ(plate->GetSurface(), surface);
    EXPECT_EQ(plate->draws, draws);
    c.change(card, emblem, colour);
    frame();
    EXPECT_EQ(plate->draws > draws, c.drawn);
    EXPECT_EQ(plate->GetWidth(), plate->TextWidth() + (emblem.empty() ? 0 : 25));
    EXPECT_EQ(plate->GetHeight(), emblem.empty() ? 12 + 8 : 24);
  }
}

// A plate redraws every frame only while its emblem is animated.
TEST_F(BalloonTest, AnAnimatedEmblemRedrawsItsPlateEveryFrame) {
  struct Emblem : CBitmapRes {
    explicit Emblem(bool animated) : animated(animated) {}
    bool IsAnimated() const override { return animated; }
    bool animated;
  };
  NamePlateSettings settings;
  for (bool animated : {false, true}) {
    SCOPED_TRACE(animated);
    auto* plate = Make<UINameBalloonText>(settings);
    plate->SetName("Kyle");
    h.Resources().bitmaps["guild.ebm"] = std::make_shared<Emblem>(animated);
    plate->SetEmblem("guild.ebm", false);
    ASSERT_EQ(plate->EmblemName(), "guild.ebm");
    plate->Render(false);
    ASSERT_FALSE(plate->IsDirty());
    plate->OnProcess();
    EXPECT_EQ(plate->IsDirty(), animated);
  }
}

TEST_F(BalloonTest, ChatRoomTitleShowsCountsAndJoinsOnDoubleClick) {
  auto* title = Make<UIChatRoomTitle>();
  ChatRoomRecord room{"Trade\rignored", "", 1, 3, 20, 77};
  title->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  EXPECT_EQ(title->Label()->FullText(), "Trade (3/20)");
  title->OnLBtnDblClk(5, 5);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 45);
  EXPECT_EQ(h.Mode().messages[0].a, 77);
  room.type = 3;
  title->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&room));
  EXPECT_EQ(title->Label()->FullText(), "Trade");
  title->OnLBtnDblClk(5, 5);
  EXPECT_EQ(h.Mode().messages.size(), 1u);
}

TEST_F(BalloonTest, ShopTitleOpensTheShopUnlessItsWindowIsOpen) {
  auto* title = Make<UIMerchantShopTitle>(false);
  title->SendMsg(nullptr, WindowMsg::SetOwnerId, 9001);
  title->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>("Cheap potions\rsecond line"), 2);
  EXPECT_EQ(title->Label()->FullText(), "Cheap potions");
  title->OnLBtnDown(5, 5);  // the click switch is off
  EXPECT_TRUE(h.Mode().messages.empty());
  title->OnLBtnDblClk(5, 5);
  Open(43);  // the vending shop's window
  title->OnLBtnDblClk(5, 5);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 84);
  EXPECT_EQ(h.Mode().messages[0].a, 9001);
}

// The title of the store opened last from the store search stands out in
// 0x7DFAFF (a colour given blue-green-red: 0xFFFA7D on the surface); the
// others are white.
TEST_F(BalloonTest, TheShopTitleOfTheStoreChosenInTheSearchStandsOut) {
  auto* title = Make<UIMerchantShopTitle>(false);
  title->Resize(140, 34);
  title->SendMsg(nullptr, WindowMsg::SetOwnerId, 9001);
  const auto fill = [title] {
    title->Invalidate();
    title->OnDraw();
    return title->GetSurface()->GetPixels()[size_t(12) * size_t(title->GetWidth()) + size_t(70)] & 0xFFFFFF;
  };
  const struct {
    int32_t chosen;
    uint32_t colour;
  } cases[] = {{-1, 0xFFFFFF}, {9001, 0xFFFA7D}, {9002, 0xFFFFFF}};
  for (const auto& c : cases) {
    h.State().Shops().storeSearch.chosenAccount = c.chosen;
    EXPECT_EQ(fill(), c.colour) << c.chosen;
  }
}

}  // namespace
}  // namespace uitest

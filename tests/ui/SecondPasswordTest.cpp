// The PIN keypads (windows 199 and 200): the seeded digit layout, the four
// characters that leave for the clicked digits, the stage rules with their
// refusals, the packets of every request (bytes from Python struct), the
// reshuffle that moves buttons without changing what is sent, and the random
// place on small and large screens.
#include <gtest/gtest.h>

#include <set>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "ui/controls/UIButton.h"
#include "ui/manager/WindowFactory.h"
#include "ui/pin/UISecondPasswordWnd.h"

namespace uitest {
namespace {

using uiharness::HarnessMessageBox;
using Bytes = std::vector<uint8_t>;

class TestPinFacts : public ui::PinFacts {
 public:
  uint32_t Seed() override { return seed; }
  uint32_t AccountId() override { return account; }
  int32_t Mode() override { return mode; }
  bool NewPin() override { return newPin; }
  uint32_t seed = 0x12345678, account = 0x01020304;
  int32_t mode = 2;
  bool newPin = false;
};

Bytes B(std::initializer_list<int> bytes) {
  Bytes out;
  for (int b : bytes) out.push_back(static_cast<uint8_t>(b));
  return out;
}

class SecondPasswordTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterSecondPasswordWindows(m.Registry(), &facts);
  }
  UISecondPasswordInputWnd* Open(int id) { return dynamic_cast<UISecondPasswordInputWnd*>(m.MakeWindow(id)); }
  // Answers the next message box, keeping its text.
  void AnswerBox(int answer) {
    h.Script([this, answer](uiharness::UiHarness& harness) {
      if (auto* box = dynamic_cast<HarnessMessageBox*>(harness.Mgr().CurrentMessageBox())) {
        boxes.push_back(box->Spec().text);
        // A question answered yes or no is asked with the yes/no buttons.
        if (answer == 182 || answer == 183) {
          EXPECT_EQ(box->Spec().buttons, 2) << box->Spec().text;
        }
      }
      harness.Mgr().SetModalResult(answer);
    });
  }
  void Type(UIWindow* w, std::initializer_list<int> digits) {
    for (int d : digits) w->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kFirstDigit + d);
  }
  std::vector<Bytes>& Sent() { return h.Commands().packets; }
  TestPinFacts facts;
  std::vector<std::string> boxes;
};

TEST(SecondPasswordKeypad, EverySeedGivesAPermutationAndTheSameSeedTheSameOne) {
  std::set<std::array<uint8_t, 10>> seen;
  for (uint32_t seed = 0; seed < 5000; ++seed) {
    const uint32_t s = seed * 2654435761u;
    const std::array<uint8_t, 10> p = ShuffleDigits(s);
    std::array<uint8_t, 10> sorted = p;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::array<uint8_t, 10>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << s;
    ASSERT_EQ(ShuffleDigits(s), p);
    seen.insert(p);
  }
  EXPECT_GT(seen.size(), 4000u);
  // Computed independently (Python) from the generator's constants.
  EXPECT_EQ(ShuffleDigits(0x12345678), (std::array<uint8_t, 10>{4, 9, 0, 8, 2, 7, 1, 3, 6, 5}));
  EXPECT_EQ(ShuffleDigits(4321), (std::array<uint8_t, 10>{6, 2, 7, 0, 8, 3, 9, 5, 1, 4}));
}

TEST_F(SecondPasswordTest, EnteringThePinSendsThePositionsOfTheDigits) {
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->UpperText(), w->MsgText(2566));
  EXPECT_FALSE(w->Button(179)->IsDisabled());  // mode 2 shows OK
  EXPECT_FALSE(w->Button(414)->IsShown());       // stop-using never shows
  // Digit 1 stands at index 6 of the seeded layout, cell (219, 198).
  EXPECT_EQ(w->Button(289)->GetX(), 219);
  EXPECT_EQ(w->Button(289)->GetY(), 198);
  Type(w, {1, 2, 3, 4});
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<HI4s', 0x08B8, 0x01020304, b'6470')
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], B({0xB8, 0x08, 0x04, 0x03, 0x02, 0x01, '6', '4', '7', '0'}));
  for (int id : {179, 213, 287, 180, 298, 288, 297}) EXPECT_TRUE(w->Button(id)->IsDisabled()) << id;
}

TEST_F(SecondPasswordTest, LengthRefusalsClearTheEntry) {
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  // A fifth digit is refused; the entry keeps four characters.
  Type(w, {1, 2, 3, 4});
  AnswerBox(179);
  Type(w, {5});
  EXPECT_EQ(w->EntryLength(0), 4u);
  // OK with three digits: refused, cleared, next instead of OK.
  w->SendMsg(nullptr, WindowMsg::Command, 298);
  Type(w, {1, 2, 3});
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(boxes, (std::vector<std::string>{w->MsgText(1887), w->MsgText(1887)}));
  EXPECT_EQ(w->EntryLength(0), 0u);
  EXPECT_FALSE(w->Button(179)->IsShown());
  EXPECT_TRUE(w->Button(213)->IsShown());
  EXPECT_TRUE(Sent().empty());
  // Next then does what OK does.
  Type(w, {8, 8, 8, 8});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], B({0xB8, 0x08, 0x04, 0x03, 0x02, 0x01, '3', '3', '3', '3'}));
}

TEST_F(SecondPasswordTest, ChangingThePinSendsFourteenBytesAfterTheEntriesAgree) {
  facts.mode = 3;
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 287);
  EXPECT_EQ(w->Stage(), 1);
  Type(w, {1, 2, 3, 4});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  EXPECT_EQ(w->Stage(), 2);
  Type(w, {5, 6, 7, 8});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  EXPECT_EQ(w->Stage(), 3);
  // A different confirmation goes back to the new PIN.
  Type(w, {5, 6, 7, 9});
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(boxes, std::vector<std::string>{w->MsgText(1016)});
  EXPECT_EQ(w->Stage(), 2);
  EXPECT_EQ(w->EntryLength(1) + w->EntryLength(2), 0u);
  EXPECT_EQ(w->EntryLength(0), 4u);
  EXPECT_TRUE(Sent().empty());
  Type(w, {5, 6, 7, 8});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  Type(w, {5, 6, 7, 8});
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<HI4s4s', 0x08BE, 0x01020304, b'6470', b'9853')
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0], B({0xBE, 0x08, 0x04, 0x03, 0x02, 0x01, '6', '4', '7', '0', '9', '8', '5', '3'}));
}

// Two new entries that differ leave the confirmation's box filled in its
// outline colour while the new PIN is typed again; asking for the
// confirmation whitens its inside, and a reset draws it as an outline again.
TEST_F(SecondPasswordTest, AMismatchFillsTheConfirmationBoxUntilItIsAskedForAgain) {
  facts.mode = 3;
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  auto pixel = [&](int x, int y) {
    w->InvalidateAll();
    w->Render(false);
    return w->GetSurface()->GetPixels()[size_t(y) * size_t(w->GetSurface()->GetWidth()) + size_t(x)] & 0xFFFFFFu;
  };
  // The box of the confirmation: its outline at (414, 166), 100 x 16.
  auto filled = [&] { return pixel(464, 174) == pixel(414, 166) && pixel(415, 167) == pixel(414, 166); };
  auto mismatch = [&] {
    Type(w, {5, 6, 7, 8});
    w->SendMsg(nullptr, WindowMsg::Command, 213);
    ASSERT_EQ(w->Stage(), 3);
    Type(w, {5, 6, 7, 9});
    AnswerBox(179);
    w->SendMsg(nullptr, WindowMsg::Command, 179);
    ASSERT_EQ(w->Stage(), 2);
  };
  w->SendMsg(nullptr, WindowMsg::Command, 287);
  Type(w, {1, 2, 3, 4});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  ASSERT_EQ(w->Stage(), 2);
  const uint32_t outline = pixel(414, 166);
  EXPECT_FALSE(filled());
  mismatch();
  EXPECT_TRUE(filled());
  // Typing the new PIN again keeps it.
  Type(w, {5, 6});
  EXPECT_TRUE(filled());
  // Asked for again: the inside is white within the outline.
  Type(w, {7, 8});
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  ASSERT_EQ(w->Stage(), 3);
  EXPECT_EQ(pixel(464, 174), 0xFFFFFFu);
  EXPECT_EQ(pixel(415, 167), 0xFFFFFFu);
  EXPECT_EQ(pixel(414, 166), outline);
  // A reset after another mismatch leaves the outline alone.
  Type(w, {5, 6, 7, 9});
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  ASSERT_EQ(w->Stage(), 2);
  EXPECT_TRUE(filled());
  w->SendMsg(nullptr, WindowMsg::Command, 298);
  EXPECT_EQ(w->Stage(), 1);
  EXPECT_FALSE(filled());
  EXPECT_EQ(pixel(414, 166), outline);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(SecondPasswordTest, SettingUpAndRemovingOnWindowTwoHundred) {
  struct Case {
    bool newPin;
    int mode;
    Bytes packet;
  };
  const Case cases[] = {
      // Opened as the login mode does in state 4: 287 then 179 land at the new PIN.
      // struct.pack('<HI4s', 0x08BA, 0x01020304, b'9853')
      {true, 4, B({0xBA, 0x08, 0x04, 0x03, 0x02, 0x01, '9', '8', '5', '3'})},
      // Opened from the character selection: OK at stage 0 removes the PIN.
      // struct.pack('<HI4s', 0x08BC, 0x01020304, b'6470')
      {false, 1, B({0xBC, 0x08, 0x04, 0x03, 0x02, 0x01, '6', '4', '7', '0'})},
  };
  for (const Case& c : cases) {
    facts.newPin = c.newPin;
    facts.mode = c.mode;
    Sent().clear();
    UISecondPasswordInputWnd* w = Open(200);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->UpperText(), w->MsgText(1905));
    if (c.newPin) {
      EXPECT_TRUE(w->Button(287)->IsDisabled());
      w->SendMsg(nullptr, WindowMsg::Command, 287);
      w->SendMsg(nullptr, WindowMsg::Command, 179, 1);
      EXPECT_EQ(w->Stage(), 2);
      EXPECT_EQ(w->EntryLength(0), 0u);
      Type(w, {5, 6, 7, 8});
      w->SendMsg(nullptr, WindowMsg::Command, 213);
      Type(w, {5, 6, 7, 8});
    } else {
      Type(w, {1, 2, 3, 4});
    }
    w->SendMsg(nullptr, WindowMsg::Command, 179);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], c.packet);
    m.RemoveAllWindows();
  }
}

TEST_F(SecondPasswordTest, StopUsingByMessageAndTheResetThatMovesOnlyTheButtons) {
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  Type(w, {1, 2});
  std::vector<std::pair<int, int>> before;
  for (int d = 0; d < 10; ++d) before.push_back({w->Button(288 + d)->GetX(), w->Button(288 + d)->GetY()});
  h.Clock().Advance(12345);
  w->SendMsg(nullptr, WindowMsg::Command, 298);
  EXPECT_TRUE(w->EntriesWiped());
  int moved = 0;
  for (int d = 0; d < 10; ++d)
    moved += before[static_cast<size_t>(d)] != std::pair{w->Button(288 + d)->GetX(), w->Button(288 + d)->GetY()};
  EXPECT_GT(moved, 0);
  // The characters sent for the digits are those of the seeded layout still.
  Type(w, {1, 2, 3, 4});
  w->SendMsg(nullptr, WindowMsg::Command, 414);
  ASSERT_EQ(Sent().size(), 1u);
  // struct.pack('<HI4s', 0x08C3, 0x01020304, b'6470')
  EXPECT_EQ(Sent()[0], B({0xC3, 0x08, 0x04, 0x03, 0x02, 0x01, '6', '4', '7', '0'}));
}

TEST_F(SecondPasswordTest, CancelQuitsOnlyAfterYes) {
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  AnswerBox(183);
  w->SendMsg(nullptr, WindowMsg::Command, 180);
  EXPECT_TRUE(ModeMessageNumbers().empty());
  AnswerBox(182);
  w->SendMsg(nullptr, WindowMsg::Command, 180);
  EXPECT_EQ(ModeMessageNumbers(), std::vector<intptr_t>{2});
  EXPECT_EQ(boxes, (std::vector<std::string>{w->MsgText(17), w->MsgText(17)}));
  h.Frame();
  EXPECT_EQ(m.GetWindow(199), nullptr);
}

TEST_F(SecondPasswordTest, OpeningAgainRebuildsOneSetOfControls) {
  UISecondPasswordInputWnd* w = Open(199);
  ASSERT_NE(w, nullptr);
  const size_t children = w->GetChildren().size();
  facts.seed = 4321;
  EXPECT_EQ(Open(199), w);
  EXPECT_EQ(w->ControlSets(), 2);
  EXPECT_EQ(w->GetChildren().size(), children);
  EXPECT_EQ(w->Permutation(), ShuffleDigits(4321));
}

TEST(SecondPasswordPlace, TheRandomPlaceEndsOnSmallAndLargeScreens) {
  for (auto [width, height] : {std::pair{540, 365}, {541, 366}, {542, 367}, {543, 368}, {1024, 768}}) {
    uiharness::UiHarness h(width, height);
    TestPinFacts facts;
    RegisterSecondPasswordWindows(h.Mgr().Registry(), &facts);
    for (int round = 0; round < 10; ++round) {
      UIWindow* w = h.Mgr().MakeWindow(round % 2 ? 199 : 200);
      ASSERT_NE(w, nullptr) << width;
      EXPECT_GE(w->GetX(), 0) << width;
      EXPECT_GE(w->GetY(), 0) << width;
      EXPECT_LE(w->GetX() + 540, width) << width;
      EXPECT_LE(w->GetY() + 365, height) << width;
      h.Mgr().RemoveAllWindows();
    }
  }
}

}  // namespace
}  // namespace uitest

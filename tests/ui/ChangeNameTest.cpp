// The rename window (128): the code-page-949 width test, every refusal rule of
// the typed name (with the edit emptied where the rule says so), the silent
// drop of reserved names, and the rename request after a yes (bytes from
// Python struct).
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "harness/UiHarness.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UIChangeNameWnd.h"
#include "fakes/ui/login/UIChangeNameWndFakes.h"

namespace uitest {
namespace {

using uiharness::HarnessMessageBox;

class TestRenameFacts : public ui::FakeRenameFacts {
 public:
  bool IsCleanName(const std::string& name) override { return name.find("bad") == std::string::npos; }
  void SetPendingRename(uint32_t id, const std::string& name) override { pending = {id, name}; }
  int ServiceType() override { return service; }
  std::pair<uint32_t, std::string> pending{0, ""};
  int service = 0;
};

std::string Repeat(const std::string& unit, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += unit;
  return out;
}

TEST(ChangeNameWidth, SingleAndDoubleByteNamesAgainstTheLimit) {
  const std::string hangul = "\xB0\xA1";  // one double-byte character (CP949)
  const struct {
    std::string name;
    bool fits;
  } cases[] = {
      {Repeat("a", 23), true},  {Repeat("a", 24), false}, {Repeat(hangul, 11), true},
      {Repeat(hangul, 12), false}, {Repeat(hangul, 11) + "a", true}, {Repeat(hangul, 11) + "ab", false},
      {Repeat(hangul, 10) + "abc", true},
      // A lead byte without its trail byte counts nothing.
      {Repeat("a", 23) + "\xB0", true},
  };
  for (const auto& c : cases) EXPECT_EQ(UIChangeNameWnd::IsNameShortEnough(c.name, 24), c.fits) << c.name.size();
}

class ChangeNameTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterChangeNameWindow(m.Registry(), &facts);
    std::memcpy(record.data(), "\x39\x30\x00\x00", 4);  // character id 12345
    std::memcpy(record.data() + 108, "OldName", 7);
    w = dynamic_cast<UIChangeNameWnd*>(m.MakeWindow(128));
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::Layout, reinterpret_cast<intptr_t>(record.data()));
  }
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
  TestRenameFacts facts;
  std::array<uint8_t, 175> record{};
  UIChangeNameWnd* w = nullptr;
  std::vector<std::string> boxes;
};

TEST_F(ChangeNameTest, EveryRefusalRuleShowsItsMessageAndSendsNothing) {
  EXPECT_STREQ(w->Edit()->GetText(), "OldName");
  const struct {
    std::string name;
    int message;  // -1: dropped without a message
    bool emptied;
  } cases[] = {
      {"ab<ITEML>cd", 2812, true},
      {"two\nlines", 3334, true},
      {"abc", 21, false},
      {"verybadname", 20, false},
      {" lead", 199, false},
      {"trail ", 199, false},
      {Repeat("a", 24), 531, true},
      {Repeat("\xB0\xA1", 12), 531, true},
      {"MorVane1", -1, false},
      {"x[GMname", -1, false},
      {"ab[gmname", -1, false},
  };
  for (const auto& c : cases) {
    boxes.clear();
    w->Edit()->SetText(c.name);
    if (c.message > 0) AnswerBox(179);
    w->SendMsg(nullptr, WindowMsg::Command, 179);
    EXPECT_EQ(w->Refusal(c.name), c.message) << c.name;
    if (c.message > 0) {
      EXPECT_EQ(boxes, std::vector<std::string>{w->MsgText(c.message)}) << c.name;
    }
    EXPECT_EQ(std::string(w->Edit()->GetText()).empty(), c.emptied) << c.name;
  }
  // A forbidden word in a name with a leading blank says both, 20 then 199.
  boxes.clear();
  w->Edit()->SetText(" verybad");
  AnswerBox(179);
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(boxes, (std::vector<std::string>{w->MsgText(20), w->MsgText(199)}));
  EXPECT_TRUE(h.Commands().packets.empty());
  EXPECT_NE(m.GetWindow(128), nullptr);
  // A gm mark beyond the third position is an ordinary name.
  EXPECT_EQ(w->Refusal("abcd[gm"), 0);
}

// Service type 1 takes plain ASCII names only: message 2018 after the link-tag
// and line-break tests and before the length test, and the edit is emptied.
TEST_F(ChangeNameTest, ServiceTypeOneRefusesNamesThatAreNotPlainAscii) {
  const std::string hangul = "\xB0\xA1";
  const struct {
    int service;
    std::string name;
    int message;
  } cases[] = {
      {1, hangul + hangul, 2018}, {1, "Name" + hangul, 2018}, {1, "a\xE9", 2018},
      {1, "two\n" + hangul, 3334}, {1, "<ITEML>" + hangul, 2812}, {1, "Plain", 0},
      {1, "abc", 21},             {0, hangul + hangul, 0},    {7, "Name" + hangul, 0},
  };
  for (const auto& c : cases) {
    facts.service = c.service;
    boxes.clear();
    w->Edit()->SetText(c.name);
    EXPECT_EQ(w->Refusal(c.name), c.message) << c.service << " " << c.name;
    if (c.message != 2018) continue;
    AnswerBox(179);
    w->SendMsg(nullptr, WindowMsg::Command, 179);
    EXPECT_EQ(boxes, std::vector<std::string>{w->MsgText(2018)});
    EXPECT_STREQ(w->Edit()->GetText(), "");
  }
  EXPECT_TRUE(h.Commands().packets.empty());
}

TEST_F(ChangeNameTest, YesSendsTheRenameAndClosesNoKeepsTheWindow) {
  w->Edit()->SetText("NewName");
  AnswerBox(183);
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter acts as OK
  EXPECT_TRUE(h.Commands().packets.empty());
  AnswerBox(182);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  // struct.pack('<Hi24s', 0x08FC, 12345, b'NewName')
  std::vector<uint8_t> expected = {0xFC, 0x08, 0x39, 0x30, 0x00, 0x00, 'N', 'e', 'w', 'N', 'a', 'm', 'e'};
  expected.resize(30, 0);
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0], expected);
  EXPECT_EQ(facts.pending, (std::pair<uint32_t, std::string>{12345, "NewName"}));
  h.Frame();
  EXPECT_EQ(m.GetWindow(128), nullptr);
}

// Enter over the rename question answers no: nothing is sent, no rename is
// kept pending and the window stays open with the name typed.
TEST_F(ChangeNameTest, EnterOverTheRenameQuestionAnswersNo) {
  h.State().MsgStrings().Load(nullptr);  // the question names the new name
  w->Edit()->SetText("NewName");
  std::string asked;
  int answer = 0;
  AnswerTheNextBoxWithEnter(asked, answer);
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_NE(asked.find("NewName"), std::string::npos) << asked;
  EXPECT_EQ(answer, 183);
  EXPECT_TRUE(h.Commands().packets.empty());
  EXPECT_EQ(facts.pending.first, 0u);
  h.Frame();
  EXPECT_EQ(m.GetWindow(128), w);
  EXPECT_STREQ(w->Edit()->GetText(), "NewName");
}

}  // namespace
}  // namespace uitest

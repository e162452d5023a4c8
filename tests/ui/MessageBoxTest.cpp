// Message boxes: answers of Enter, Escape and the buttons, the countdown in
// the text and the time-out answer, the text viewer's place beside an icon,
// and the auto-return box's bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "harness/BoxFont.h"
#include "harness/SceneWindows.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIGauges.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/dialogs/UINormalMB.h"
#include "ui/controls/UITextViewer.h"

namespace uitest {
namespace {

class MessageBoxTest : public UiTest {
 protected:
  void SetUp() override { RegisterMessageBoxes(m.Registry()); }
  UIMessageBox* Box() { return dynamic_cast<UIMessageBox*>(m.CurrentMessageBox()); }
  UIMessageBox* Plain(const std::string& text, int kind, int limit, const char* icon = nullptr) {
    auto* box = new UIMessageBox();
    m.Adopt(box);
    box->Init(text, kind, false, limit, "Message", 280, 120, true, icon);
    m.AddWindow(box);
    return box;
  }
};

TEST_F(MessageBoxTest, EnterAndEscapeAnswerByKind) {
  struct Case {
    int kind;
    bool enterIsOk;
    uint32_t key;
    int answer;
  };
  for (const Case& c : {Case{2, false, 13, kAnswerNo}, Case{2, true, 13, kAnswerYes}, Case{2, true, 27, kAnswerNo},
                        Case{0, false, 13, kAnswerOk}, Case{4, false, 13, kAnswerCancel}}) {
    h.Script([&](UiHarness& harness) { harness.KeyDown(c.key); });
    EXPECT_EQ(m.ShowMessageBox("Go on?", c.kind, c.enterIsOk, false, 0, "Message", 280, 120, 0), c.answer)
        << c.kind << " " << c.key;
    h.Frame();
  }
}

TEST_F(MessageBoxTest, CountdownShowsTheSecondsLeftAndAnswersYesAtTheEnd) {
  EXPECT_EQ(SecondsLeftUntil(1000, 3500), 3);
  EXPECT_EQ(SecondsLeftUntil(1500, 3500), 2);
  EXPECT_EQ(SecondsLeftUntil(2501, 3500), 1);
  EXPECT_EQ(SecondsLeftUntil(3499, 3500), 1);
  EXPECT_EQ(SecondsLeftUntil(3500, 3500), 0);

  std::vector<std::string> texts;
  h.frameMs = 500;
  for (int i = 0; i < 8; ++i)
    h.Script([&](UiHarness&) {
      if (Box()) texts.push_back(Box()->DisplayText());
    });
  EXPECT_EQ(m.ShowMessageBox("Closing in %d s", 1, false, false, 2500, "Message", 280, 120, 0), kAnswerYes);
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts.front(), "Closing in 3 s");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Closing in 2 s"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Closing in 1 s"), texts.end());
}

TEST_F(MessageBoxTest, FormatsOnlyOneIntegerAndKeepsOtherConversionsAsText) {
  EXPECT_EQ(FormatCountdown("%s left %d %n", 4), "%s left 4 %n");
  EXPECT_EQ(FormatCountdown("100%% in %d", 2), "100% in 2");
  EXPECT_EQ(FormatCountdown(std::string(600, 'a'), 1).size(), 511u);
}

TEST_F(MessageBoxTest, ViewerWrapsAndMovesBesideAnIcon) {
  auto& art = h.Resources().bitmaps;
  art["icon.bmp"] = std::make_shared<uiharness::SyntheticBitmap>(32, 32, [](int, int) { return 0xFF2060A0u; });
  // The first text wraps at 280 / 7.5 = 37 bytes a row; later texts at 38.
  UIMessageBox* plain = Plain(std::string(60, 'x'), 0, 0);
  ASSERT_EQ(plain->Viewer()->RowCount(), 2);
  EXPECT_EQ(plain->Viewer()->RowText(0).size(), 37u);
  const std::string later(60, 'y');
  plain->SendMsg(nullptr, WindowMsg::SetText, reinterpret_cast<intptr_t>(later.c_str()));
  EXPECT_EQ(plain->Viewer()->RowText(0).size(), 38u);
  // Beside the icon the view is narrower than 37 of the test font's 6-pixel
  // characters: its rows take what fits (213 pixels after the text's inset).
  UIMessageBox* box = Plain(std::string(60, 'x'), 0, 0, "icon.bmp");
  EXPECT_EQ(box->Viewer()->GetX(), 52);
  EXPECT_EQ(box->Viewer()->GetWidth(), 218);
  ASSERT_EQ(box->Viewer()->RowCount(), 2);
  EXPECT_EQ(box->Viewer()->RowText(0).size(), 35u);
  // 158 answers the keep-text flag that 157 sets.
  EXPECT_EQ(box->SendMsg(nullptr, WindowMsg::KeepsText), 0);
  box->SendMsg(nullptr, WindowMsg::KeepText, 1);
  EXPECT_EQ(box->SendMsg(nullptr, WindowMsg::KeepsText), 1);
}

// The caption of every box is one of the program's own texts, in the Korean
// code page; the text is the edition's (its message table's). An English
// edition drew the caption's bytes in its own code page ("¸Þ½ÃÁö").
TEST_F(MessageBoxTest, TheCaptionIsDrawnInTheProgramsCodePageAndTheTextInTheEditions) {
  constexpr int kKoreanCharset = 129, kEditions = -1;
  struct Case {
    int languageType;
    std::string caption, text;
    int captionCharset;  // an ASCII caption reads the same in every code page
  } cases[] = {{1, "메시지", "The connection to the server failed.", kKoreanCharset},
               {1, "메세지", "Cash goods cannot be returned.", kKoreanCharset},
               {1, "Caution", "The game must restart to apply them.", kEditions},
               {0, "메시지", "서버 연결 실패", kKoreanCharset}};
  for (const Case& c : cases) {
    h.SetLanguageType(c.languageType);
    uiharness::BoxFontText* text = h.BoxText();
    ASSERT_NE(text, nullptr);
    text->drawn.clear();
    UIMessageBox* box = new UIMessageBox();
    m.Adopt(box);
    box->Init(c.text, 0, true, 0, c.caption, 280, 120, false, nullptr);
    m.AddWindow(box);
    h.Frame();
    int captions = 0, texts = 0;
    for (const auto& drawn : text->drawn) {
      if (drawn.text == c.caption) {
        ++captions;
        EXPECT_EQ(drawn.charset, c.captionCharset) << c.caption;
      } else if (drawn.text == c.text) {
        ++texts;
        EXPECT_EQ(drawn.charset, kEditions) << c.text;
      }
    }
    // The caption twice (its light shadow, then itself), the text in one row.
    EXPECT_EQ(captions, 2) << c.caption;
    EXPECT_EQ(texts, 1) << c.text;
    m.PostDeleteWindow(box);
    h.Frame();
  }
}

TEST_F(MessageBoxTest, PushedBoxClosesItselfOnOkOnly) {
  m.PushMessageBox("Note", 0, false, 0, "Message", 280, 120);
  ASSERT_EQ(m.Windows().size(), 1u);
  UIWindow* box = m.Windows().front();
  box->SendMsg(nullptr, WindowMsg::Command, 421);
  h.Frame();
  EXPECT_EQ(m.Windows().size(), 1u);
  box->SendMsg(nullptr, WindowMsg::Command, kAnswerOk);
  h.Frame();
  EXPECT_EQ(m.Windows().size(), 0u);
}

TEST_F(MessageBoxTest, AutoReturnBoxFillsItsBarAndAnswersYesWhenTimeIsUp) {
  UIMessageBoxAutoreturn* seen = nullptr;
  float last = -1;
  h.frameMs = 250;
  for (int i = 0; i < 12; ++i)
    h.Script([&](UiHarness& harness) {
      seen = dynamic_cast<UIMessageBoxAutoreturn*>(harness.Mgr().CurrentMessageBox());
      if (seen) last = seen->Bar()->percent;
    });
  EXPECT_EQ(m.ShowAutoReturnMessageBox("Back in %d", 2000), kAnswerYes);
  EXPECT_GE(last, 75.0f);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->Bar()->percent, 100.0f);

  h.Script([](UiHarness& harness) { harness.KeyDown(13); });
  EXPECT_EQ(m.ShowAutoReturnMessageBox("Back in %d", 60000), kAnswerCancel);
}

// The owner's question box: Enter and Escape answer by style and flag, a
// kept callback replaces the owner's answer, and the box answers once.
class AnswerRecorder : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
    if (message == WindowMsg::Command) answers.push_back({sender, int(a1), int(a2)});
    return 0;
  }
  struct Answer {
    UIWindow* box;
    int id, value;
  };
  std::vector<Answer> answers;
};

TEST_F(MessageBoxTest, NormalBoxAnswersItsOwnerOrItsCallbackOnce) {
  struct Case {
    int style;
    bool enterIsOk;
    WindowMsg message;  // Enter or Escape
    int answer;         // 0: no answer
  };
  constexpr WindowMsg kEnter = WindowMsg::DefaultCommand, kEscape = WindowMsg::SecondDefaultCommand;
  for (const Case& c :
       {Case{2, true, kEnter, kAnswerYes}, Case{2, false, kEnter, kAnswerNo}, Case{2, true, kEscape, kAnswerNo},
        Case{2, false, kEscape, kAnswerNo}, Case{0, false, kEnter, kAnswerOk}, Case{4, false, kEnter, kAnswerCancel}}) {
    AnswerRecorder owner;
    UINormalMB* box = OpenNormalMB(m, {&owner, "Feed it?", c.style, c.enterIsOk, "", 280, 120, nullptr});
    box->SendMsg(nullptr, c.message);
    box->SendMsg(nullptr, WindowMsg::Command, kAnswerOk);  // a late second press answers nothing
    ASSERT_EQ(owner.answers.size(), 1u) << c.style << " " << MsgNumber(c.message);
    EXPECT_EQ(owner.answers[0].box, box);
    EXPECT_EQ(owner.answers[0].id, UINormalMB::kAnswered);
    EXPECT_EQ(owner.answers[0].value, c.answer) << c.style << " " << c.enterIsOk << " " << MsgNumber(c.message);
    h.Frame();
    EXPECT_TRUE(m.Windows().empty());
  }

  // Styles 1 and 3 make no button; the box sits in the middle of the screen
  // under the default caption.
  AnswerRecorder owner;
  UINormalMB* bare = OpenNormalMB(m, {&owner, "Note", 3, false, "", 300, 100, nullptr});
  EXPECT_TRUE(std::none_of(bare->GetChildren().begin(), bare->GetChildren().end(),
                           [](UIWindow* child) { return dynamic_cast<UIBitmapButton*>(child) != nullptr; }));
  EXPECT_EQ(bare->GetX(), (m.ScreenWidth() - 300) / 2);
  EXPECT_EQ(bare->GetY(), (m.ScreenHeight() - 100) / 2);
  EXPECT_EQ(bare->Caption(), h.State().MsgStrings().Text(3700));

  int called = 0;
  UINormalMB* withCallback = OpenNormalMB(m, {&owner, "Go?", 2, true, "Ask", 280, 120, nullptr});
  withCallback->OnButton(kAnswerYes, [&] { ++called; });
  withCallback->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(owner.answers.empty());
}

}  // namespace
}  // namespace uitest

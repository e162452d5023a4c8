// The edit control over the language object's input buffer: focus and
// typing, Enter, the maximum length at whole characters, scrolling that keeps
// the caret visible, the caret's blink on the clock, the disabled look and
// map-position links.
#include <functional>

#include "3dlib/text/DC.h"
#include "UiFixture.h"
#include "shell/Language.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIEditCtrl.h"

namespace uitest {
namespace {

class EditTest : public UiTest {
 protected:
  void SetUp() override { panel = Top("panel", 50, 50, 300, 100); }
  UIEditCtrl* Edit(int width = 200) {
    auto* edit = panel->NewChild<UIEditCtrl>();
    edit->Create(width, 18);
    edit->Move(10, 10);
    panel->AddChild(edit);
    return edit;
  }
  void Type(const std::string& text) {
    for (unsigned char c : text) Lang().OnChar(c, 0);
  }
  CLanguage& Lang() { return h.Keyboard().language; }
  // Pixels of the control's surface in the colour (alpha ignored).
  static int CountColour(UIWindow* w, uint32_t colour) {
    CDCBitmap* s = w->GetSurface();
    int n = 0;
    for (size_t i = 0; i < size_t(s->GetWidth()) * s->GetHeight(); ++i) n += (s->GetPixels()[i] & 0xFFFFFF) == colour;
    return n;
  }
  ProbeWindow* panel = nullptr;
};

TEST_F(EditTest, FocusSelectsTheTextAndTypingReplacesIt) {
  UIEditCtrl* edit = Edit();
  edit->SetText("hello");
  h.Click(70, 65);
  ASSERT_EQ(m.GetFocusEdit(), edit);
  EXPECT_EQ(Lang().anchor, 0);
  EXPECT_EQ(Lang().caret, 5);
  Type("xy");
  EXPECT_STREQ(edit->GetText(), "xy");
  m.SetFocusEdit(nullptr);
  EXPECT_STREQ(edit->GetText(), "xy");
  EXPECT_EQ(edit->GetTextLength(), 2);
}

TEST_F(EditTest, EnterHandsTheTextToTheParentThenEmptiesIt) {
  UIEditCtrl* edit = Edit();
  std::vector<std::string> seen;
  panel->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t, intptr_t) -> intptr_t {
    if (message == WindowMsg::DefaultCommand) seen.push_back(edit->GetText());
    return 0;
  };
  m.SetFocusEdit(edit);
  Type("one");
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_STREQ(edit->GetText(), "");
  edit->keepInput = 1;
  Type("two");
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_STREQ(edit->GetText(), "two");
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

// A parent that writes the line back and takes the focus away while it
// reads it keeps what it wrote: only the focused line empties.
TEST_F(EditTest, EnterLeavesTheTextAParentWroteWhenItTookTheFocus) {
  UIEditCtrl* edit = Edit();
  UIEditCtrl* other = Edit();
  struct Case {
    const char* what;
    std::function<void()> after;  // what the parent does once it read the line
    const char* left;
  };
  const Case cases[] = {
      {"keeps the focus", [] {}, ""},
      {"writes and lets go", [&] { edit->SetText("42"); m.SetFocusEdit(nullptr); }, "42"},
      {"lets go, then writes", [&] { m.SetFocusEdit(nullptr); edit->SetText("7"); }, "7"},
      {"hands the focus on", [&] { m.SetFocusEdit(other); }, "typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other->SetText("other");
    panel->onMessage = [&](ProbeWindow&, WindowMsg message, intptr_t, intptr_t) -> intptr_t {
      if (message == WindowMsg::DefaultCommand) c.after();
      return 0;
    };
    m.SetFocusEdit(edit);
    Type("typed");
    edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
    EXPECT_STREQ(edit->GetText(), c.left);
    EXPECT_STREQ(other->GetText(), "other");
  }
}

TEST_F(EditTest, MaximumLengthCutsAtWholeCharactersAndPadsWithBlanks) {
  const std::string dbcs = "\xB0\xA1";  // one double-byte character
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"ab" + dbcs + dbcs + dbcs + dbcs, "ab" + dbcs + dbcs + dbcs + dbcs},
      {"ab" + dbcs + dbcs + dbcs + dbcs + dbcs, "ab" + dbcs + dbcs + dbcs + dbcs},
      {"abcdefghi" + dbcs, "abcdefghi "},
      {"abcdefghijkl", "abcdefghij"},
  };
  UIEditCtrl* edit = Edit();
  edit->maxLength = 10;
  for (const Case& c : cases) {
    edit->SetText(c.text);
    EXPECT_EQ(std::string(edit->GetText()), c.shown);
  }
  // Typed past the limit: the buffer keeps the text, the control shows the
  // cut one and clamps the caret.
  m.SetFocusEdit(edit);
  Lang().ResetInput();
  Type("abcdefghi");
  Lang().InsertText(dbcs);
  EXPECT_EQ(std::string(edit->GetText()), "abcdefghi ");
  EXPECT_EQ(Lang().text.size(), 11u);
  EXPECT_EQ(edit->Caret(), 10);
}

TEST_F(EditTest, TypingPastTheRightEdgeScrollsAndHomeScrollsBack) {
  for (int password : {0, int('*')}) {
    UIEditCtrl* edit = Edit(60);
    edit->passwordChar = password;
    m.SetFocusEdit(edit);
    EXPECT_EQ(Lang().masked, password ? 1 : 0);
    for (int i = 0; i < 20; ++i) {
      Type("k");
      edit->GetText();
      const int caretX = 3 - edit->GetTextWidth("kkkkkkkkkkkkkkkkkkkk", int(edit->ScrollOffset()), 0, 12, false, false) *
                                 (edit->ScrollOffset() != 0) +
                         6 * (i + 1);
      EXPECT_LE(caretX, 60 - 7 + 6) << "after " << i + 1 << " characters";
    }
    EXPECT_GT(edit->ScrollOffset(), 0u);
    Lang().OnKeyDown(36, 0);  // Home
    edit->GetText();
    EXPECT_EQ(edit->ScrollOffset(), 0u);
    m.SetFocusEdit(nullptr);
    panel->RemoveChild(edit, true);
  }
}

TEST_F(EditTest, CaretBlinksOnTheClock) {
  UIEditCtrl* edit = Edit();
  m.SetFocusEdit(edit);
  std::vector<int> black;
  const uint32_t second = (platform::kTickStartMs / 1000 + 1) * 1000;
  for (uint32_t at : {0u, 499u, 500u, 1000u}) {
    h.Clock().Set(second + at);
    edit->OnDraw();
    black.push_back(CountColour(edit, 0));
  }
  EXPECT_GT(black[0], 0);
  EXPECT_EQ(black[1], black[0]);
  EXPECT_EQ(black[2], 0);
  EXPECT_EQ(black[3], black[0]);
}

TEST_F(EditTest, DisabledControlsDrawDarkerAndTakeNoFocus) {
  UIEditCtrl* edit = Edit();
  edit->SetBackColor(20, 100, 200);
  edit->disabled = 1;
  edit->OnDraw();
  const uint32_t darker = 20u << 16 | 70u << 8 | 170u;  // (20, 70, 170) as the surface holds it
  EXPECT_EQ(CountColour(edit, darker), edit->GetWidth() * edit->GetHeight());
  h.Click(70, 65);
  EXPECT_EQ(m.GetFocusEdit(), nullptr);
}

// Without the focus the whole text is drawn from x = 3, a text wider than the
// control as well (the surface ends it), a password as its mask; the focused
// line (which scrolls to the caret) is drawn as it is.
TEST_F(EditTest, WithoutTheFocusAWideTextIsDrawnWholeFromTheStart) {
  const std::string wide = "izlude Kafra Employee and more";
  struct Case {
    std::string text;
    bool focused;
    uint8_t password;
    std::string drawn;
  } cases[] = {
      {wide, false, 0, wide},
      {"Kafra", false, 0, "Kafra"},
      {wide, true, 0, wide},
      {wide, false, '*', std::string(wide.size(), '*')},
  };
  UIEditCtrl* edit = Edit(80);
  h.KeepTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.focused ? " (focused)" : "") + (c.password ? " (password)" : ""));
    m.SetFocusEdit(nullptr);
    edit->passwordChar = c.password;
    edit->SetText(c.text);
    if (c.focused) m.SetFocusEdit(edit);
    edit->Invalidate();
    h.Frame();
    std::string drawn;
    int x = -1;
    for (const auto& t : h.ShownTexts())
      if (t.window == edit && t.drawn.text != "|") {
        drawn = t.drawn.text;
        x = t.drawn.x;
      }
    EXPECT_EQ(edit->GetText(), c.text);
    EXPECT_EQ(drawn, c.drawn);
    if (!c.focused) {
      EXPECT_EQ(x, 3);
    }
  }
}

TEST_F(EditTest, MapLinksShowAsLabelsAndGoOutAsCodes) {
  UIEditCtrl* edit = Edit();
  m.SetFocusEdit(edit);
  Type("go ");
  const std::string first = MakeNaviLinkText("abc", 150, 80);
  edit->OnDraw();  // the frame's draw takes the typed text back
  edit->SendMsg(nullptr, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(first.c_str()));
  Type(" now");
  edit->OnDraw();
  EXPECT_STREQ(edit->GetText(), "go <abc 150,80> now");
  EXPECT_EQ(edit->GetSendText(), "go " + first + " now");
  ASSERT_EQ(edit->NaviButtons().size(), 1u);

  // A second link replaces the first label in place.
  const std::string second = MakeNaviLinkText("xyz", 5, 6);
  edit->SendMsg(nullptr, WindowMsg::InsertMapLink, reinterpret_cast<intptr_t>(second.c_str()));
  edit->OnDraw();
  EXPECT_STREQ(edit->GetText(), "go <xyz 5,6> now");
  ASSERT_EQ(edit->NaviButtons().size(), 1u);
  EXPECT_EQ(edit->GetChildren().size(), 1u);
  EXPECT_EQ(edit->GetSendText(), "go " + second + " now");

  // One step right at the label's start crosses it; Backspace on its ">" removes it whole.
  Lang().SetSelection(3, 3);
  Lang().OnKeyDown(39, 0);
  edit->OnDraw();
  EXPECT_EQ(Lang().caret, 12);
  Lang().OnChar(8, 0);
  edit->OnDraw();
  EXPECT_STREQ(edit->GetText(), "go  now");
  EXPECT_TRUE(edit->NaviButtons().empty());
}

}  // namespace
}  // namespace uitest

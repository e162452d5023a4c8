// The edit control's variants and the chat line: Enter moving the focus,
// recall lists, whisper names, reports with the control's id, the bitmap
// background's size, and the chat line's history.
#include "UiFixture.h"
#include "shell/Language.h"
#include "ui/controls/UIEditVariants.h"

namespace uitest {
namespace {

// Drives edit controls through a live window manager: the tests place them in a fresh panel, send
// them window messages, and read back their text, their stored entries or what the panel logged.
// SetUp makes the panel, Edit adds children to it, Type writes into the edit that has the focus,
// and Messages takes the log and keeps the panel's own lines. So the focus must be set before
// Type, and Take called before the step whose messages are compared.
class VariantsTest : public UiTest {
 protected:
  void SetUp() override { panel = Top("panel", 50, 50, 300, 150); }
  template <typename T>
  T* Edit(int y = 10) {
    T* edit = panel->NewChild<T>();
    edit->Create(150, 18);
    edit->Move(10, y);
    panel->AddChild(edit);
    return edit;
  }
  CLanguage& Lang() { return h.Keyboard().language; }
  void Type(const std::string& text) {
    // Resetting first makes the text replace what the edit held. With "line29" recalled, typing
    // "line29 edited" gives just that, not "line29" twice.
    Lang().ResetInput();
    Lang().InsertText(text);
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> out;
    // rfind at position 0 is a prefix test, and substr(6) cuts off "panel.", so "panel.Msg0(0,0)"
    // comes back as "Msg0(0,0)".
    for (const std::string& line : Take())
      if (line.rfind("panel.Msg", 0) == 0) out.push_back(line.substr(6));
    return out;
  }
  ProbeWindow* panel = nullptr;
};

TEST_F(VariantsTest, EnterMovesTheFocusOnAndKeepsTheTexts) {
  auto* a = Edit<UIEditCtrl2>(10);
  auto* b = Edit<UIEditCtrl2>(40);
  auto* c = Edit<UIEditCtrl2>(70);
  m.SetFocusEdit(c);
  Type("kept");
  // Drops what focusing and typing logged, so the final check sees the two Enters alone.
  Take();
  // c was added last, so Enter wraps round to the first edit, a; the second Enter then goes from a
  // to b.
  c->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(m.GetFocusEdit(), a);
  a->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(m.GetFocusEdit(), b);
  EXPECT_STREQ(c->GetText(), "kept");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Msg0(0,0)", "Msg0(0,0)"}));
}

TEST_F(VariantsTest, RecallListKeepsTheLastFiveAndWrapsAround) {
  auto* edit = Edit<UIEditCtrl_OldList>();
  edit->SendMsg(nullptr, WindowMsg::LineUp);  // nothing stored yet
  EXPECT_STREQ(edit->GetText(), "");
  // Six texts go into a list of five, so "one" falls out.
  for (const char* text : {"one", "two", "three", "four", "five", "six"}) {
    edit->SetText(text);
    edit->PushOldText();
  }
  EXPECT_EQ(edit->Entries(), (std::vector<std::string>{"two", "three", "four", "five", "six"}));
  std::vector<std::string> shown;
  // The two Ups give "six" and "five", Down returns to "six", the next Down wraps from the newest
  // to the oldest, "two", and the last gives "three".
  for (WindowMsg message :
       {WindowMsg::LineUp, WindowMsg::LineUp, WindowMsg::LineDown, WindowMsg::LineDown, WindowMsg::LineDown}) {
    edit->SendMsg(nullptr, message);
    shown.push_back(edit->GetText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"six", "five", "six", "two", "three"}));
  // A negative wheel step acts like Down, from "three" to "four".
  edit->OnWheel(-120);
  EXPECT_STREQ(edit->GetText(), "four");
}

TEST_F(VariantsTest, WhisperNamesAreDistinctAndHeldToThirty) {
  auto* names = Edit<UIWhisperEditCtrl>();
  auto* other = Edit<UIEditCtrl>(40);
  // Each name is typed into an emptied box (not browsing).
  auto typeAndLeave = [&](const std::string& name) {
    names->SetText("");
    m.SetFocusEdit(names);
    Type(name);
    // Losing the focus is what stores the name; there is no Enter here.
    m.SetFocusEdit(other);
  };
  typeAndLeave("Alice");
  typeAndLeave("Bob");
  typeAndLeave("Alice");
  // The second "Alice" is neither added nor moved to the end, so "Alice" is still the oldest.
  EXPECT_EQ(names->Names(), (std::vector<std::string>{"Alice", "Bob"}));
  EXPECT_STREQ(names->GetText(), "Alice") << "the typed name stays in the box";
  // Two names and 29 more make 31, one over the limit, so "Alice" drops out and "Bob" becomes the
  // first.
  for (int i = 0; i < 29; ++i) typeAndLeave("n" + std::to_string(i));
  ASSERT_EQ(names->Names().size(), 30u);
  EXPECT_EQ(names->Names().front(), "Bob");
  EXPECT_EQ(names->Names().back(), "n28");
  // Browsing: Up from the newest, Down past it empties the box.
  m.SetFocusEdit(names);
  // The box still holds "n28" from the loop; emptying it proves that the text seen next comes from
  // the list.
  names->SetText("");
  names->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(names->GetText(), "n28");
  names->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_STREQ(names->GetText(), "");
}

TEST_F(VariantsTest, VarIdReportsEnterAndFocusLossWithItsId) {
  auto* edit = Edit<UIEditCtrlVarId>();
  edit->SetId(321);
  auto* other = Edit<UIEditCtrl>(40);
  m.SetFocusEdit(edit);
  Type("12");
  Take();
  edit->SendMsg(nullptr, WindowMsg::DefaultCommand);
  m.SetFocusEdit(other);
  // One message comes from Enter and one from the focus loss, both with the id as first value.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Msg6(321,0)", "Msg6(321,0)"}));
  EXPECT_STREQ(edit->GetText(), "12");
}

TEST_F(VariantsTest, PlaceholderControlEmptiesOnFocusAndBitmapControlTakesItsSize) {
  auto* tip = Edit<UIEditCtrl4>();
  tip->SetText("old");
  m.SetFocusEdit(tip);
  EXPECT_STREQ(tip->GetText(), "");
  // The bitmap has to be registered before SetBitmap asks for it by name. Its 90 x 22 then
  // replaces the 150 x 18 that Edit created.
  h.Resources().bitmaps["field.bmp"] =
      std::make_shared<uiharness::SyntheticBitmap>(90, 22, [](int, int) { return 0xFFFFFFFFu; });
  auto* field = Edit<UIBitmapEditCtrl>(40);
  field->SetBitmap("field.bmp");
  EXPECT_EQ(field->GetWidth(), 90);
  EXPECT_EQ(field->GetHeight(), 22);
}

TEST_F(VariantsTest, ChatLineHistory) {
  auto* line = Edit<UIChatEditCtrl>();
  m.SetFocusEdit(line);
  auto send = [&](const std::string& text) {
    Type(text);
    // The line goes into the history while its text is still there; the edit is empty once send
    // has run.
    line->PushHistory();
    line->SendMsg(nullptr, WindowMsg::DefaultCommand);
  };
  for (int i = 0; i < 31; ++i) send("line" + std::to_string(i));
  ASSERT_EQ(line->History().size(), 30u);
  EXPECT_EQ(line->History().front(), "line1");
  EXPECT_STREQ(line->GetText(), "");
  line->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(line->GetText(), "line30");

  // Typed, Up, Down: the unsent line comes back.
  line->SetText("");
  // "line30" was recalled just above. Down steps past it, so the draft is typed as a new line and
  // not as an edit of that entry.
  line->SendMsg(nullptr, WindowMsg::LineDown);
  Type("draft");
  line->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(line->GetText(), "line30");
  line->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_STREQ(line->GetText(), "draft");

  // A recalled, edited and sent line replaces its entry.
  line->SendMsg(nullptr, WindowMsg::LineUp);
  line->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(line->GetText(), "line29");
  send("line29 edited");
  // With "line1" at index 0, "line29" sits at index 28. The edited text stays in that place and
  // the size does not grow.
  EXPECT_EQ(line->History()[28], "line29 edited");
  EXPECT_EQ(line->History().size(), 30u);
  EXPECT_STREQ(line->GetText(), "");
  // Up shows the entry just replaced, not the newest one, "line30".
  line->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(line->GetText(), "line29 edited");
  // Up at the oldest shows it again.
  for (int i = 0; i < 40; ++i) line->SendMsg(nullptr, WindowMsg::LineUp);
  EXPECT_STREQ(line->GetText(), "line1");
}

}  // namespace
}  // namespace uitest

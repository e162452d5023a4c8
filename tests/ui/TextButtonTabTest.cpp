// Text buttons and the tab control: sizes with the fixed-metric test font,
// link clicks (98 and 99), map links that start navigation and the texts
// they refuse, the tree-view caption button's press tracking, tab offsets
// and hits, cut captions with their tool tips, and renaming a tab.
#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UITabControl.h"
#include "ui/controls/UITextButton.h"

namespace uitest {
namespace {

class RecordingParent : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
    if (message == WindowMsg::ChatHistoryResized && a1 != 0) renamed = reinterpret_cast<const char*>(a1);
    messages.push_back({MsgNumber(message), a1, a2});
    return 0;
  }
  struct Msg {
    int message;
    intptr_t a1, a2;
    bool operator==(const Msg&) const = default;
  };
  std::vector<Msg> messages;
  std::string renamed;
};

class TextButtonTabTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    parent = new RecordingParent();
    m.Adopt(parent);
    parent->Create(300, 200);
    m.AddWindow(parent);
  }
  template <typename T>
  T* Button(int x, int y) {
    auto* button = parent->NewChild<T>();
    button->SetText("link", 0x0000FF, 0, 12, false, false);
    button->Move(x, y);
    button->SetId(459);
    button->linkValue = 31;
    parent->AddChild(button);
    return button;
  }
  UITabControl* Tabs(int kind, int margin) {
    auto* tabs = parent->NewChild<UITabControl>();
    tabs->Create(kind, 20, margin, 0, false, true, 0, 0, 0, 0, 0, 0x808080);
    tabs->Move(10, 10);
    parent->AddChild(tabs);
    return tabs;
  }
  RecordingParent* parent = nullptr;
};

TEST_F(TextButtonTabTest, TextButtonSizes) {
  struct Case {
    const char* text;
    int size;
    bool bold;
    int width, height;
  };
  const Case cases[] = {{"abc", 12, false, 30, 14}, {"abc", 12, true, 34, 14}, {"", 12, false, 12, 14},
                        {"abcdefgh", 16, false, 76, 18}};
  for (const Case& c : cases) {
    auto* button = parent->NewChild<UITextButton>();
    button->SetText(c.text, 0, 0, c.size, c.bold, false);
    EXPECT_EQ(button->GetWidth(), c.width) << c.text << " " << c.size << " " << c.bold;
    EXPECT_EQ(button->GetHeight(), c.height);
    UIWindow::DestroyWindow(button);
  }
  // Fitted to the measured caption (6 pixels a character at size 12), cut to a narrower room.
  auto* button = parent->NewChild<UITextButton>();
  button->SetText("abcdefghij", 0, 0, 12, false, false);
  button->FitText(100, 14);
  EXPECT_EQ(button->GetWidth(), 62);
  EXPECT_EQ(button->shownText, "abcdefghij");
  button->FitText(40, 14);
  EXPECT_EQ(button->GetWidth(), 40);
  EXPECT_EQ(button->shownText, "abc...");
  EXPECT_EQ(button->caption, "abcdefghij");
  button->FitToCaption();
  EXPECT_EQ(button->GetWidth(), 62);
  UIWindow::DestroyWindow(button);
}

TEST_F(TextButtonTabTest, TextButtonReportsLeftAndRightClicksInsideOnly) {
  auto* button = Button<UITextButton>(20, 20);
  h.Click(25, 25);
  EXPECT_EQ(parent->messages, (std::vector<RecordingParent::Msg>{{98, 459, 31}}));
  EXPECT_EQ(button->GetState(), 1);
  parent->messages.clear();

  h.MoveTo(25, 25);
  h.PressLeft();
  h.Frame();
  h.MoveTo(150, 150);
  h.Frame();
  EXPECT_EQ(button->GetState(), 0);
  EXPECT_EQ(button->textColour, button->normalColour);
  h.ReleaseLeft();
  h.Frame();
  EXPECT_TRUE(parent->messages.empty());
  EXPECT_EQ(m.GetCapture(), nullptr);

  h.MoveTo(25, 25);
  h.PressRight();
  h.Frame();
  EXPECT_EQ(parent->messages, (std::vector<RecordingParent::Msg>{{99, 459, 31}}));
}

TEST_F(TextButtonTabTest, MapLinksStartNavigationAndRefuseBrokenTexts) {
  struct Case {
    const char* link;
    bool navigates;
    const char* map;
    int x, y;
  };
  const Case cases[] = {
      {"<NAVIL>prontera0a0b</NAVIL>", true, "prontera", 10, 11},
      {"geffen0001</NAVIL>", true, "geffen", 0, 1},
      {"<NAVIL>prontera0a0b", false, "", 0, 0},  // no closing tag
      {"0a0b</NAVIL>", false, "", 0, 0},         // no name
      {"0b</NAVIL>", false, "", 0, 0},           // shorter than its coordinates
      {"</NAVIL>", false, "", 0, 0},
      {"", false, "", 0, 0},
  };
  for (const Case& c : cases) {
    auto* button = Button<UINaviLinkButton>(20, 20);
    button->linkText = c.link;
    h.Mode().naviTargets.clear();
    h.Click(25, 25);
    EXPECT_EQ(m.GetCapture(), nullptr) << c.link;
    ASSERT_EQ(h.Mode().naviTargets.size(), c.navigates ? 1u : 0u) << c.link;
    if (c.navigates) {
      EXPECT_EQ(h.Mode().naviTargets[0].map, c.map);
      EXPECT_EQ(h.Mode().naviTargets[0].x, c.x);
      EXPECT_EQ(h.Mode().naviTargets[0].y, c.y);
    }
    parent->RemoveChild(button, true);
  }
}

TEST_F(TextButtonTabTest, TreeCaptionButtonTellsAPressedReleaseFromAStrayOne) {
  auto* button = parent->NewChild<UITVTextButton>();
  button->Create(60, 16);
  button->Move(20, 20);
  button->node = 5;
  parent->AddChild(button);
  h.MoveTo(25, 25);
  h.Frame();
  h.Click(25, 25);
  std::vector<int> numbers;
  for (const auto& msg : parent->messages) numbers.push_back(msg.message);
  EXPECT_EQ(numbers, (std::vector<int>{108, 107, 98}));
  EXPECT_EQ(parent->messages.back().a1, 5);
  parent->messages.clear();
  // Pressed elsewhere, released on the button.
  h.MoveTo(150, 150);
  h.PressLeft();
  h.Frame();
  h.MoveTo(25, 25);
  h.ReleaseLeft();
  h.Frame();
  ASSERT_FALSE(parent->messages.empty());
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{109, 5, 0}));
}

TEST_F(TextButtonTabTest, TabOffsetsHitsAndLayout) {
  UITabControl* tabs = Tabs(1, 0);
  tabs->fontSize = 10;  // 5 pixels a character: captions of 8, 10 and 12 give 40, 50 and 60
  tabs->AddTab("abcdefgh", "");
  tabs->AddTab("abcdefghij", "");
  tabs->AddTab("abcdefghijkl", "");
  ASSERT_EQ(tabs->GetTabCount(), 3);
  EXPECT_EQ(tabs->TabSize(1), 50);
  EXPECT_EQ(tabs->GetTabOffset(0), 0);
  EXPECT_EQ(tabs->GetTabOffset(1), 39);
  EXPECT_EQ(tabs->GetTabOffset(2), 88);
  EXPECT_EQ(tabs->GetWidth(), 148);
  EXPECT_EQ(tabs->GetHeight(), 21);
  struct Hit {
    int x, tab;
  };
  for (const Hit& hit : {Hit{0, 0}, Hit{39, 0}, Hit{40, 1}, Hit{89, 1}, Hit{90, 2}, Hit{149, 2}, Hit{150, -1}})
    EXPECT_EQ(tabs->TabAt(hit.x, 100), hit.tab) << hit.x;

  // A column strip lays the same tabs out downwards.
  UITabControl* column = Tabs(0, 4);
  column->AddTab("ab", "");
  EXPECT_EQ(column->GetWidth(), 21);
  EXPECT_EQ(column->GetHeight(), 2 * 12 + 4);
  EXPECT_EQ(column->TabAt(100, 10), 0);
  EXPECT_EQ(column->TabAt(0, 28), -1);

  // Presses: a tab selects and reports 22; a press beside the tabs changes nothing.
  parent->messages.clear();
  h.Click(10 + 100, 15);
  EXPECT_EQ(tabs->GetSelected(), 2);
  ASSERT_FALSE(parent->messages.empty());
  EXPECT_EQ(parent->messages[0], (RecordingParent::Msg{22, 2, 0}));
  parent->messages.clear();
  tabs->OnLBtnDown(200, 5);
  EXPECT_EQ(tabs->GetSelected(), 2);
  EXPECT_TRUE(parent->messages.empty());
  EXPECT_EQ(m.GetCapture(), nullptr);

  // Every redraw tells the parent, with all arguments 0.
  tabs->OnDraw();
  EXPECT_EQ(parent->messages, (std::vector<RecordingParent::Msg>{{116, 0, 0}}));

  // The equal-size flag gives every tab the largest size.
  tabs->equalSize = 1;
  tabs->UpdateTabSizes();
  EXPECT_EQ(tabs->TabSize(0), 60);
  EXPECT_EQ(tabs->GetWidth(), 3 * 59 + 1);
}

TEST_F(TextButtonTabTest, CaptionsCutToTheRoomKeepTheirFullTextAsToolTip) {
  UITabControl* tabs = Tabs(1, 10);
  // 300 pixels for one tab: the caption fits.
  tabs->AddTab("Inventory items", "");
  EXPECT_EQ(tabs->Caption(0), "Inventory items");
  EXPECT_EQ(tabs->ToolTip(0), "");
  // Three tabs: 100 - 10 = 90 pixels each, 15 characters need 90: still fits.
  tabs->AddTab("Equipment", "equip tip");
  tabs->AddTab("A very long caption for a tab", "");
  EXPECT_EQ(tabs->Caption(0), "Inventory items");
  EXPECT_EQ(tabs->ToolTip(1), "equip tip");
  EXPECT_EQ(tabs->Caption(2).substr(tabs->Caption(2).size() - 3), "...");
  EXPECT_LE(tabs->GetTextWidth(tabs->Caption(2), 0, 0, 12, false, false), 90);
  EXPECT_EQ(tabs->ToolTip(2), "A very long caption for a tab");
  // A fourth tab cuts the first as well; a given tool tip is kept.
  tabs->AddTab("Four", "");
  EXPECT_EQ(tabs->ToolTip(0), "Inventory items");
  EXPECT_NE(tabs->Caption(0), "Inventory items");
  EXPECT_EQ(tabs->ToolTip(1), "equip tip");

  // The tool tip shows while the pointer rests on a cut tab.
  h.Mode().balloons.clear();
  tabs->OnMouseHover(tabs->GetTabOffset(2) + 3, 5);
  ASSERT_EQ(h.Mode().balloons.size(), 1u);
  EXPECT_EQ(h.Mode().balloons[0].text, "A very long caption for a tab");
  EXPECT_EQ(h.Mode().balloons[0].y, 10 - 20);
}

TEST_F(TextButtonTabTest, RenamingATab) {
  UITabControl* tabs = Tabs(1, 4);
  tabs->AddTab("Chat", "");
  tabs->AddTab("Log", "");
  UIEditCtrl2* edit = tabs->RenameEdit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetX(), -100);

  tabs->SelectTab(1);
  tabs->OnLBtnDblClk(tabs->GetTabOffset(1) + 3, 5);
  EXPECT_EQ(edit->GetX(), tabs->GetTabOffset(1) + 2);
  EXPECT_EQ(std::string(edit->GetText()), "Log");
  EXPECT_EQ(m.GetFocusEdit(), edit);

  // An empty name leaves the edit open.
  edit->SetText("");
  tabs->SendMsg(edit, WindowMsg::DefaultCommand);
  EXPECT_EQ(edit->GetX(), tabs->GetTabOffset(1) + 2);

  // A name that fits becomes the caption and is reported with message 116.
  edit->SetText("Party");
  parent->messages.clear();
  tabs->SendMsg(edit, WindowMsg::DefaultCommand);
  EXPECT_EQ(tabs->Caption(1), "Party");
  EXPECT_EQ(parent->renamed, "Party");
  EXPECT_EQ(edit->GetX(), -100);
  // Hiding the edit tells it it lost the focus; the manager keeps the pointer.
  EXPECT_EQ(m.GetFocusEdit(), edit);

  // A name too wide for the parent shows message 1577 and keeps the caption.
  tabs->OnLBtnDblClk(tabs->GetTabOffset(1) + 3, 5);
  edit->SetText(std::string(30, 'w'));
  std::string shown;
  h.Script([](uiharness::UiHarness&) {});
  h.Script([&](uiharness::UiHarness& harness) {
    if (auto* box = dynamic_cast<uiharness::HarnessMessageBox*>(harness.Mgr().CurrentMessageBox()))
      shown = box->Spec().text;
    harness.Mgr().SetModalResult(kAnswerOk);
  });
  tabs->SendMsg(edit, WindowMsg::DefaultCommand);
  EXPECT_EQ(shown, h.State().MsgStrings().Text(1577));
  EXPECT_EQ(tabs->Caption(1), "Party");
  EXPECT_EQ(edit->GetX(), -100);

  // Cancel only hides; message 0 from elsewhere goes to the parent.
  tabs->OnLBtnDblClk(tabs->GetTabOffset(1) + 3, 5);
  edit->SetText("Other");
  tabs->SendMsg(edit, WindowMsg::DefaultCommand, 1);
  EXPECT_EQ(tabs->Caption(1), "Party");
  parent->messages.clear();
  tabs->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_EQ(parent->messages, (std::vector<RecordingParent::Msg>{{0, 0, 0}}));

  // An invalid index only hides the edit; a valid one removes the tab.
  tabs->OnLBtnDblClk(tabs->GetTabOffset(1) + 3, 5);
  tabs->RemoveTab(7);
  EXPECT_EQ(edit->GetX(), -100);
  EXPECT_EQ(tabs->GetTabCount(), 2);
  tabs->RemoveTab(0);
  EXPECT_EQ(tabs->GetTabCount(), 1);
  EXPECT_EQ(tabs->Caption(0), "Party");
  tabs->ClearTabs();
  tabs->OnLBtnDblClk(3, 5);  // no tab to rename
  EXPECT_EQ(edit->GetX(), -100);
}

}  // namespace
}  // namespace uitest

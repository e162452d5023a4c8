// Combo boxes and drop-down lists: opening and closing by the drop button
// and the label, choices reported to the parent (and held back during replay
// playback without behaviour flag 3), the highlight that follows the mouse,
// the target window of a choice, the wheel of the newer combo and the
// floating combo window that the newest combo opens.
#include <functional>

#include "UiFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIStatics.h"

namespace uitest {
namespace {

class RecordingParent : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
    messages.push_back({MsgNumber(message), a1, a2});
    return 0;
  }
  struct Msg {
    int message;
    intptr_t a1, a2;
    bool operator==(const Msg&) const = default;
  };
  std::vector<Msg> messages;
};

class CombosTest : public UiTest {
 protected:
  void SetUp() override {
    // A 16 x 16 drop button in every art the combos ask for.
    auto square = std::make_shared<uiharness::SyntheticBitmap>(16, 16, [](int, int) { return 0xFF808080u; });
    for (const char* name : {"txtbox_btn_a.bmp", "txtbox_btn_b.bmp", "txtbox_btn_c.bmp", "combo_btn_a.bmp",
                             "combo_btn_b.bmp", "combo_btn_c.bmp"})
      h.Resources().bitmaps[std::string("유저인터페이스\\basic_interface\\") + name] = square;
    for (const char* look : {"normal", "mouseon", "pressed", "disabled"})
      h.Resources().bitmaps[std::string("v2_") + look + ".bmp"] = square;
    RegisterComboBoxWindows(m.Registry());
    parent = new RecordingParent();
    m.Adopt(parent);
    parent->Create(400, 300);
    parent->SetId(41);  // a window whose behaviour flag 3 is off
    m.AddWindow(parent);
  }
  template <typename T>
  T* Combo(int x, int y, int width, int height) {
    auto* combo = parent->NewChild<T>();
    combo->Create(width, height);
    combo->Move(x, y);
    parent->AddChild(combo);
    return combo;
  }
  std::vector<int> MessageNumbers() {
    std::vector<int> out;
    for (const auto& msg : parent->messages) out.push_back(msg.message);
    parent->messages.clear();
    return out;
  }
  RecordingParent* parent = nullptr;
};

TEST_F(CombosTest, DropDownControlOpensByButtonAndLabelAndReportsAChoice) {
  auto* combo = Combo<UIComboBoxDefWnd>(20, 20, 120, 16);
  for (const char* text : {"alpha", "beta", "gamma"}) combo->AddItem(text, 0);
  EXPECT_EQ(combo->GetText(), "(NO SELECT)");
  EXPECT_EQ(combo->DropButton()->GetX(), 104);
  EXPECT_EQ(combo->List()->GetY(), 16);

  h.Click(130, 25);  // the drop button
  EXPECT_TRUE(combo->IsOpen());
  EXPECT_EQ(combo->GetHeight(), 56);
  EXPECT_EQ(MessageNumbers(), std::vector<int>{23});
  h.Click(40, 26);  // the label closes it again
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->GetHeight(), 16);
  EXPECT_EQ(MessageNumbers(), std::vector<int>{23});

  combo->SetCurSel(2);  // two rows show: the list scrolls to it
  EXPECT_EQ(combo->GetText(), "gamma");
  EXPECT_EQ(combo->List()->firstRow, 1);
  combo->SetCurSel(0);
  EXPECT_EQ(combo->GetText(), "alpha");
  EXPECT_EQ(combo->List()->firstRow, 0);
  EXPECT_TRUE(parent->messages.empty());

  h.Click(40, 26);
  h.MoveTo(40, 20 + 16 + 16 + 4);
  h.Frame();
  EXPECT_EQ(combo->List()->GetSelected(), 1);  // the highlight follows the mouse
  h.Click(40, 20 + 16 + 16 + 4);
  EXPECT_EQ(combo->GetText(), "beta");
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, 1, 0}));

  // A release below the rows reports -1: ignored, the list stays open.
  h.Click(40, 26);
  parent->messages.clear();
  combo->SendMsg(combo->List(), WindowMsg::ChooseListRow, -1);
  EXPECT_TRUE(combo->IsOpen());
  EXPECT_TRUE(parent->messages.empty());
}

TEST_F(CombosTest, PlaybackHoldsChoicesBackUnlessTheParentAllowsThem) {
  auto* combo = Combo<UIComboBoxDefWnd>(20, 20, 120, 16);
  combo->AddItem("alpha", 0);
  combo->SendMsg(combo->DropButton(), WindowMsg::Command, 268);
  h.Replay().playing = true;
  combo->SendMsg(combo->List(), WindowMsg::ChooseListRow, 0);
  EXPECT_TRUE(combo->IsOpen());
  EXPECT_EQ(combo->GetText(), "(NO SELECT)");
  h.Replay().playing = false;
  combo->SendMsg(combo->List(), WindowMsg::ChooseListRow, 0);
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->GetText(), "alpha");
}

TEST_F(CombosTest, NewerComboSizesItsListAndWheelsThroughTheRows) {
  auto* combo = parent->NewChild<UIComboBoxV2Wnd>();
  combo->CreateWithArt(100, 16, "v2_");
  combo->Move(10, 200);
  parent->AddChild(combo);
  EXPECT_EQ(combo->List()->GetHeight(), 20);
  for (const char* text : {"one", "two", "three"}) combo->AddItem(text, 0);
  EXPECT_EQ(combo->List()->GetHeight(), 48);

  struct Step {
    int delta;
    int selection;
  };
  for (const Step& s : std::vector<Step>{{120, 0}, {-120, 1}, {-120, 2}, {-120, 2}, {120, 1}}) {
    combo->OnWheel(s.delta);
    EXPECT_EQ(combo->selection, s.selection);
    EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, s.selection, 0}));
  }
  EXPECT_EQ(combo->GetSelText(), "two");
  combo->ClearItems();
  EXPECT_EQ(combo->List()->GetHeight(), 20);
  EXPECT_EQ(combo->List()->GetSelected(), 0);
  EXPECT_EQ(combo->GetSelText(), "");
  combo->OnWheel(120);
  EXPECT_EQ(combo->selection, 0);
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, 0, 0}));

  combo->SendMsg(nullptr, WindowMsg::Command, 268);
  EXPECT_EQ(combo->GetHeight(), 16 + 20);
  combo->SendMsg(nullptr, WindowMsg::Command, 268);
  EXPECT_EQ(combo->GetHeight(), 16);
}

TEST_F(CombosTest, DropDownListsReportToTheirTargetAndScrollTheSelectionIntoView) {
  auto* ids = parent->NewChild<UIComboBoxID>();
  ids->CreateList(200, 20, 100, 48, 0);
  parent->AddChild(ids);
  ids->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("none"), 11, 0);
  ids->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("some"), 12, 5);
  for (int i = 0; i < 4; ++i) ids->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("more"), 20 + i, 0);
  EXPECT_EQ(ids->RowCount(), 6);

  // Without a target window the parent hears the choice: row id and data.
  h.Click(220, 20 + 4);
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, 11, 0}));
  h.Click(220, 20 + 16 + 4);
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, 12, 5}));

  // Message 19 past the page scrolls so that the selection is the last row shown.
  ids->SendMsg(nullptr, WindowMsg::SelectRow, 2);
  EXPECT_EQ(ids->firstRow, 0);
  ids->SendMsg(nullptr, WindowMsg::LineDown);
  EXPECT_EQ(ids->GetSelected(), 3);
  EXPECT_EQ(ids->firstRow, 1);
  ids->SendMsg(nullptr, WindowMsg::SelectRow, 99);
  EXPECT_EQ(ids->GetSelected(), 5);
  EXPECT_EQ(ids->firstRow, 3);

  // With a target window, message 0 commits to it and to nobody else.
  ProbeWindow* target = Open(61);
  ids->SendMsg(nullptr, WindowMsg::SetTarget, 61);
  parent->messages.clear();
  Take();
  ids->SendMsg(nullptr, WindowMsg::DefaultCommand);
  EXPECT_TRUE(parent->messages.empty());
  EXPECT_EQ(Take(), std::vector<std::string>{"w61.Msg39(23,0)"});
  (void)target;
}

// Confirming the selection (message 0) reports it to the registered window
// and closes the host that holds the list, 26 or 260, and no other.
TEST_F(CombosTest, ConfirmingClosesTheHostThatHoldsTheListAndNoOther) {
  ProbeWindow* target = Open(61);
  struct Case {
    const char* what;
    int host, other;
  };
  const Case cases[] = {
      {"the text list's host", UIComboBoxWnd::kWindowId, UIComboBoxIDWnd::kWindowId},
      {"the id list's host", UIComboBoxIDWnd::kWindowId, UIComboBoxWnd::kWindowId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIWindow* host = m.MakeWindow(c.host);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(m.MakeWindow(c.other), nullptr);
    for (int i = 0; i < 3; ++i) host->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("row"), 30 + i, 0);
    host->SendMsg(nullptr, WindowMsg::SetTarget, 61);
    host->SendMsg(nullptr, WindowMsg::SelectRow, 1);
    Take();
    host->SendMsg(nullptr, WindowMsg::DefaultCommand);
    h.Frame();
    const std::vector<std::string> taken = Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].rfind("w61.Msg39(", 0), 0u) << taken[0];
    EXPECT_EQ(m.GetWindow(c.host), nullptr);
    EXPECT_NE(m.GetWindow(c.other), nullptr);
    m.DeleteWindow(c.other);
    h.Frame();
  }
  (void)target;
}

TEST_F(CombosTest, ReleaseWithoutTargetOrParentStillClosesTheFloatingWindow) {
  UIWindow* host = m.MakeWindow(UIComboBoxWnd::kWindowId);
  ASSERT_NE(host, nullptr);
  auto* orphan = new UIComboBox();
  m.Adopt(orphan);
  orphan->CreateList(0, 0, 50, 50, 0);
  orphan->AddItem("x");
  orphan->OnLBtnUp(5, 5);
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIComboBoxWnd::kWindowId), nullptr);
  UIWindow::DestroyWindow(orphan);
}

TEST_F(CombosTest, APressOutsideTheFloatingWindowClosesItWithoutAChoice) {
  auto* host = dynamic_cast<UIComboBoxWnd*>(m.MakeWindow(UIComboBoxWnd::kWindowId));
  ASSERT_NE(host, nullptr);
  host->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("only"));
  host->Resize(80, 16);
  host->Move(100, 100);
  EXPECT_EQ(host->List()->RowCount(), 1);
  host->SendMsg(nullptr, WindowMsg::ChooseListRow, 0);  // no owner: the list takes it like any other message
  EXPECT_TRUE(parent->messages.empty());
  h.Click(10, 10);
  EXPECT_EQ(m.GetWindow(UIComboBoxWnd::kWindowId), nullptr);
  EXPECT_TRUE(parent->messages.empty());
}

// With an owner control the host hands the list's choice to it, with the host
// as sender; the style message sets the host's flag and still reaches the list.
TEST_F(CombosTest, TheHostHandsTheChoiceToItsOwnerAndKeepsTheStyleFlag) {
  struct Owner : UIWindow {
    intptr_t SendMsg(UIWindow* s, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
      if (message == WindowMsg::ChooseListRow) choices.push_back({s, a1});
      return 0;
    }
    std::vector<std::pair<UIWindow*, intptr_t>> choices;
  };
  auto* owner = parent->NewChild<Owner>();
  owner->Create(40, 16);
  parent->AddChild(owner);
  for (int id : {UIComboBoxWnd::kWindowId, UIComboBoxIDWnd::kWindowId}) {
    SCOPED_TRACE(id);
    auto* host = dynamic_cast<UIComboBoxWnd*>(m.MakeWindow(id));
    ASSERT_NE(host, nullptr);
    host->SetOwner(nullptr);
    EXPECT_EQ(host->Owner(), nullptr);
    host->SetOwner(owner);
    host->SetOwner(nullptr);  // a null control keeps the owner
    EXPECT_EQ(host->Owner(), owner);
    host->SendMsg(nullptr, WindowMsg::ChooseListRow, 2);
    ASSERT_EQ(owner->choices.size(), 1u);
    EXPECT_EQ(owner->choices[0].first, host);
    EXPECT_EQ(owner->choices[0].second, 2);
    owner->choices.clear();
    const struct {
      intptr_t argument;
      int flag;
    } styles[] = {{5, 1}, {0, 0}, {-1, 1}};
    for (const auto& style : styles) {
      host->SendMsg(nullptr, WindowMsg::ComboStyle, style.argument);
      EXPECT_EQ(host->StyleFlag(), style.flag) << style.argument;
    }
    host->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>("row"));
    EXPECT_EQ(host->List()->RowCount(), 1);
    EXPECT_TRUE(owner->choices.empty());
    m.DeleteWindow(id);
  }
}

TEST_F(CombosTest, NewestComboOpensTheFloatingWindowAndTakesItsChoice) {
  auto* combo = Combo<UINewComboBoxCtrl>(30, 100, 120, 16);
  for (const char* text : {"low", "mid", "high"}) combo->AddItem(text);
  combo->selection = 1;
  h.Click(140, 105);  // the drop button
  auto* host = dynamic_cast<UIComboBoxWnd*>(m.GetWindow(UIComboBoxWnd::kWindowId));
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(combo->IsOpen());
  EXPECT_EQ(host->Owner(), combo);
  EXPECT_EQ(host->GetX(), 30);
  EXPECT_EQ(host->GetY(), 116);
  EXPECT_EQ(host->GetHeight(), 48);
  EXPECT_EQ(host->List()->RowCount(), 3);
  EXPECT_EQ(host->List()->GetSelected(), 1);

  h.Click(50, 116 + 32 + 4);  // "high"
  EXPECT_FALSE(combo->IsOpen());
  EXPECT_EQ(combo->selection, 2);
  EXPECT_EQ(combo->Label()->Text(), "high");
  EXPECT_EQ(parent->messages.back(), (RecordingParent::Msg{39, 2, 0}));
  h.Frame();
  EXPECT_EQ(m.GetWindow(UIComboBoxWnd::kWindowId), nullptr);

  // Item texts outside the items change nothing.
  combo->SetItemText(-1, "bad");
  combo->SetItemText(3, "bad");
  EXPECT_EQ(combo->Items(), (std::vector<std::string>{"low", "mid", "high"}));
}

TEST_F(CombosTest, ItemStoreComboMovesToItsFixedPlaceAndOpensUpwards) {
  auto* combo = Combo<UIItemStoreComboBoxWnd>(50, 200, 80, 16);
  combo->SendMsg(nullptr, WindowMsg::Command, 268);
  EXPECT_EQ(combo->GetX(), 214);
  EXPECT_EQ(combo->GetY(), 160);
  EXPECT_EQ(combo->GetHeight(), 56);
  EXPECT_TRUE(combo->List()->IsShown());
  combo->SendMsg(nullptr, WindowMsg::Command, 268);
  EXPECT_EQ(combo->GetX(), 214);
  EXPECT_EQ(combo->GetY(), 200);
  EXPECT_FALSE(combo->List()->IsShown());
}

}  // namespace
}  // namespace uitest

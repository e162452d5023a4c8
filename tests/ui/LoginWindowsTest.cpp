// The login road's windows: the login window's length checks, placeholders and
// remembered account (never the password), the server list's remembered row
// and answers, the one-time password countdown, the character selection's
// slot table, keys and deletion buttons, and a dressed character drawn into a
// window against its golden picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ctime>
#include <fstream>
#include <sstream>

#include "CharacterFixtures.h"
#include "client/login/ClientLoginWindows.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "3dlib/text/DC.h"
#include "harness/BoxFont.h"
#include "harness/Image.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "shell/ClientInfo.h"
#include "shell/RegistryKey.h"
#include "state/ClientState.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/dialogs/UINoticeWnd.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIListBox.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITagTextViewer.h"
#include "fakes/ui/login/LoginRoadPortsFakes.h"

namespace uitest {
namespace {

using uiharness::HarnessMessageBox;

// Character records by slot, as the login mode keeps them.
struct Records {
  std::map<int, std::array<uint8_t, 175>> bySlot;
  void Add(int slot, uint32_t id, const std::string& name, int job = 0, int sex = 1, int32_t deleteTime = 0) {
    std::array<uint8_t, 175> r{};
    std::memcpy(&r[0], &id, 4);
    r[84] = uint8_t(job), r[85] = uint8_t(job >> 8);
    r[86] = 1;  // hair style
    r[92] = 50;  // base level
    std::memcpy(&r[108], name.data(), std::min<size_t>(name.size(), 23));
    r[138] = uint8_t(slot);
    std::memcpy(&r[142], "town01.gat", 10);
    std::memcpy(&r[158], &deleteTime, 4);
    r[174] = uint8_t(sex);
    bySlot[slot] = r;
  }
  intptr_t Find(intptr_t slot) {
    for (auto& [s, r] : bySlot)
      if (r[138] == slot) return reinterpret_cast<intptr_t>(r.data());
    return 0;
  }
};

class TestFacts : public ui::FakeLoginRoadFacts {
 public:
  ui::CharacterSlotCounts SlotCounts() override { return counts; }
  int HighestSlot() override { return highest; }
  bool LoginWindowShown() override { return shown; }
  uint32_t LoginStateTime() override { return start; }
  void DrawCharacter(UIWindow& window, const ui::WindowCharacterLook& look, int x, int y, int) override {
    drawn.push_back({look.job, x, y});
    if (files) DrawWindowCharacter(window, looks, *files, look, 1, x, y);
  }
  void SetPendingRecord(const uint8_t* record) override { std::memcpy(pending.data(), record, 175); }
  bool IsCleanName(const std::string& name) override { return name.find("bad") == std::string::npos; }
  int32_t MusicVolume() override { return musicVolume; }
  int LeftButtonState() override { return leftButton; }
  void ClearCharacterLists() override { ++listsCleared; }
  void SaveAccountSettings() override {
    ++saves;
    if (onSave) onSave();
  }
  void ShowSlotMenu(char entry, bool reuse) override {
    if (!reuse) menu.clear();
    menu += entry;
  }
  std::string menu;
  int leftButton = 0;
  int listsCleared = 0;
  int32_t musicVolume = 0;
  int saves = 0;
  std::function<void()> onSave;
  std::array<uint8_t, 175> pending{};
  ui::CharacterSlotCounts counts;
  int highest = -1;
  bool shown = true;
  uint32_t start = 0;
  struct Drawn {
    int job, x, y;
  };
  std::vector<Drawn> drawn;
  FixtureLooks looks;
  LayerFiles* files = nullptr;
};

class LoginWindowsTest : public UiTest {
 protected:
  void SetUp() override {
    uiharness::RegisterHarnessWindows(m);
    RegisterLoginWindows(m.Registry(), &facts);
    store = std::make_unique<platform::SettingsStore>(dir.Join("settings.json"));
    h.State().SetSettings(store.get());
    h.Mode().modeType = 0;
    h.Mode().forward = [this](int message, intptr_t a, intptr_t, intptr_t, intptr_t) -> intptr_t {
      if (message == 8) return records.Find(a);
      if (message == 10007 && a) passwordsSent.push_back(reinterpret_cast<const char*>(a));
      return 0;
    };
  }
  void TearDown() override { h.State().SetSettings(nullptr); }

  // Answers the next message box with an answer, keeping its text.
  void AnswerBox(int answer) {
    h.Script([this, answer](UiHarness& harness) {
      if (auto* box = dynamic_cast<HarnessMessageBox*>(harness.Mgr().CurrentMessageBox())) boxes.push_back(box->Spec().text);
      harness.Mgr().SetModalResult(answer);
    });
  }
  std::string FileText() {
    std::ifstream in(dir.Join("settings.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  int32_t Dword(const char* name) {
    CRegistryKey key(*store);
    int32_t v = -1;
    if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey()) || !key.QueryValue(name, REG_DWORD, &v, 4)) return -1;
    return v;
  }
  std::string IdValue() {
    CRegistryKey key(*store);
    char text[52] = {};
    if (!key.Open(RegistryRoot::LocalMachine, ProgramRegistryKey())) return "<none>";
    key.QueryValue("ID", REG_SZ, text, 51);
    return text;
  }
  UILoginWnd* OpenLogin() { return dynamic_cast<UILoginWnd*>(m.MakeWindow(3)); }
  std::vector<int> ModeNumbers() {
    std::vector<int> out;
    for (const auto& message : h.Mode().messages)
      if (message.message != 8) out.push_back(message.message);
    return out;
  }

  testsupport::TempDir dir;
  std::unique_ptr<platform::SettingsStore> store;
  TestFacts facts;
  Records records;
  std::vector<std::string> boxes;
  std::vector<std::string> passwordsSent;
};

TEST_F(LoginWindowsTest, LengthTableAndThePasswordPlaceholder) {
  struct Case {
    const char* account;
    const char* password;  // null: the placeholder left standing
    bool logsIn;
    bool accountTooShort;
  } cases[] = {
      {"abcd", "123456", true, false},   {"abc", "123456", false, true},  {"abcd", "12345", false, false},
      {"abc", "12345", false, true},     {"abcd", nullptr, false, false}, {"\xB0\xA1\xB0\xA1", "123456", true, false},
      {"ID", "123456", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.account) + " / " + (c.password ? c.password : "<PASSWORD>"));
    h.Mode().messages.clear();
    boxes.clear();
    UILoginWnd* w = OpenLogin();
    ASSERT_NE(w, nullptr);
    w->AccountField()->SetText(c.account);
    if (c.password) {
      m.SetFocusEdit(w->PasswordField());
      h.Frame();  // the placeholder goes when the field is focused
      w->PasswordField()->SetText(c.password);
    }
    if (!c.logsIn) AnswerBox(179);
    w->SendMsg(nullptr, WindowMsg::Command, 181);
    if (c.logsIn) {
      EXPECT_EQ(ModeNumbers(), (std::vector<int>{10037, 10007, 10008, 10038}));
      EXPECT_EQ(h.Mode().messages[0].a, 38);
      EXPECT_EQ(m.GetWindow(3), nullptr);
    } else {
      EXPECT_TRUE(ModeNumbers().empty());
      ASSERT_EQ(boxes.size(), 1u);
      m.DeleteWindow(3);
    }
  }
}

// The movie button plays the intro movie at the sound manager's music volume.
TEST_F(LoginWindowsTest, TheMovieButtonPlaysTheIntroAtTheMusicVolume) {
  facts.musicVolume = 77;
  Row(WindowId::Video);
  UILoginWnd* w = OpenLogin();
  ASSERT_NE(w, nullptr);
  Take();
  w->SendMsg(nullptr, WindowMsg::Command, 280);
  const std::vector<std::string> lines = Take();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "w304.Msg159(77,0)"), lines.end()) << testing::PrintToString(lines);
}

// The sign-up button ends the program and opens a page: abroad the client-info
// file's registration page; at home the partner's sign-up page (message 1308)
// for a partner-portal player, else after a yes to message 3336 the game's
// home page.
TEST_F(LoginWindowsTest, SignUpEndsTheProgramAndOpensThePageOfTheService) {
  std::string table;
  for (int n = 0; n < 3400; ++n) table += (n == 1308 ? "http://partner.invalid/join" : n == 3336 ? "Go to the home page?" : "") + std::string("#\r\n");
  h.State().MsgStrings().LoadText(table);
  ClientInfoSettings info;
  info.registrationWeb = "http://join.example.invalid/";
  h.State().SetClientInfo(&info);
  TagLinkActions actions;
  std::vector<std::string> opened;
  actions.openWebPage = [&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  m.linkActions = &actions;
  struct Case {
    int languageType;
    bool partner;
    int answer;  // 0: no box is shown (after a quit no box could be answered)
    const char* page;
  } cases[] = {{0, false, 183, nullptr},  // the box cases first: after a quit no box could be answered
               {0, false, 182, "http://home.invalid/"},
               {0, true, 0, "http://partner.invalid/join"},
               {1, false, 0, "http://join.example.invalid/"},
               {1, true, 0, "http://join.example.invalid/"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.languageType) + (c.partner ? " partner" : "") + " " + std::to_string(c.answer));
    info.languageType = c.languageType;
    const std::string xml = std::string("<clientinfo><homepage>http://home.invalid/</homepage>") +
                            "<partnerhomepage>http://partner.invalid/</partnerhomepage><partnerportal>" +
                            (c.partner ? "true" : "false") + "</partnerportal></clientinfo>";
    info.document->Parse(xml.data(), xml.data() + xml.size());
    opened.clear();
    boxes.clear();
    h.Mode().messages.clear();
    UILoginWnd* w = OpenLogin();
    ASSERT_NE(w, nullptr);
    if (c.answer) AnswerBox(c.answer);
    w->SendMsg(nullptr, WindowMsg::Command, 262);
    EXPECT_EQ(boxes.size(), c.answer ? 1u : 0u);
    EXPECT_EQ(opened, c.page ? std::vector<std::string>{c.page} : std::vector<std::string>{});
    EXPECT_EQ(ModeNumbers(), c.page ? std::vector<int>{2} : std::vector<int>{});
    m.DeleteWindow(3);
  }
  m.linkActions = nullptr;
  h.State().SetClientInfo(nullptr);
}

TEST_F(LoginWindowsTest, TheStoreHoldsTheAccountOnlyWhenRememberedAndNeverThePassword) {
  UILoginWnd* w = OpenLogin();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(m.GetFocusEdit(), w->AccountField());
  w->SendMsg(nullptr, WindowMsg::Command, 208, 1);  // the check box ticked
  w->AccountField()->SetText("alice");
  m.SetFocusEdit(w->PasswordField());
  h.Frame();
  w->PasswordField()->SetText("hunter22");
  w->SendMsg(nullptr, WindowMsg::Command, 181);
  EXPECT_EQ(Dword("CHECKSAVE"), 1);
  EXPECT_EQ(Dword("BITWISE"), 1);
  EXPECT_EQ(IdValue(), "alice");
  ASSERT_EQ(passwordsSent.size(), 1u);
  EXPECT_EQ(FileText().find("hunter22"), std::string::npos);

  // The next window starts with the name and focuses the password.
  w = OpenLogin();
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->AccountField()->GetText(), "alice");
  EXPECT_EQ(m.GetFocusEdit(), w->PasswordField());
  // Unticking forgets the name at once.
  w->SendMsg(nullptr, WindowMsg::Command, 208, 0);
  EXPECT_EQ(Dword("CHECKSAVE"), 0);
  EXPECT_EQ(IdValue(), "");
  m.SetFocusEdit(w->PasswordField());
  h.Frame();
  w->PasswordField()->SetText("hunter33");
  w->SendMsg(nullptr, WindowMsg::Command, 181);
  EXPECT_EQ(IdValue(), "");
  const std::string file = FileText();
  EXPECT_EQ(file.find("hunter"), std::string::npos);
  EXPECT_EQ(file.find("PASSWORD"), std::string::npos);
}

// With a settings key that does not save the account, the password field starts
// with its placeholder behind the mask; focused it empties, left empty it shows
// the placeholder as written.
TEST_F(LoginWindowsTest, ThePasswordPlaceholderStartsMasked) {
  CRegistryKey key(*store);
  ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey()));
  const uint32_t zero = 0;
  key.SetValue("CHECKSAVE", REG_DWORD, &zero, 4);
  UILoginWnd* w = OpenLogin();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(m.GetFocusEdit(), w->AccountField());
  h.Frame();
  const struct {
    const char* text;
    char mask;
  } seen[] = {{"PASSWORD", '*'}, {"", 0}, {"PASSWORD", 0}};
  UIEditCtrl* focus[] = {w->AccountField(), w->PasswordField(), w->AccountField()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    m.SetFocusEdit(focus[i]);
    h.Frame();
    EXPECT_STREQ(w->PasswordField()->GetText(), seen[i].text);
    EXPECT_EQ(w->PasswordField()->passwordChar, seen[i].mask);
  }
}

TEST_F(LoginWindowsTest, AStoredPlaceholderNameIsNoNameAndCheckSaveTwoIsOff) {
  CRegistryKey key(*store);
  ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey()));
  const uint32_t one = 1;
  key.SetValue("CHECKSAVE", REG_DWORD, &one, 4);
  key.SetValue("ID", REG_SZ, "ID", 3);
  UILoginWnd* w = OpenLogin();
  EXPECT_TRUE(w->AccountPlaceholder());
  EXPECT_EQ(m.GetFocusEdit(), w->AccountField());
  m.DeleteWindow(3);
  const uint32_t two = 2;
  key.SetValue("CHECKSAVE", REG_DWORD, &two, 4);
  key.SetValue("ID", REG_SZ, "bob", 4);
  w = OpenLogin();
  EXPECT_EQ(w->SaveFlag(), 0);
  EXPECT_STRNE(w->AccountField()->GetText(), "bob");
}

TEST_F(LoginWindowsTest, ServerListRemembersItsRowAndAnswersOnEnterAndDoubleClick) {
  auto* w = dynamic_cast<UISelectServerWnd*>(m.MakeWindow(2));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::SetModeMessage, 10003, reinterpret_cast<intptr_t>("NUMSERVER"));
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name));
  w->SendMsg(nullptr, WindowMsg::SelectRow);
  EXPECT_EQ(w->List()->GetSelected(), 0);  // first run: the service type's row
  EXPECT_GT(w->ExitButton()->GetX(), w->GetWidth());  // the exit button waits outside
  w->SendMsg(nullptr, WindowMsg::PlaceExit);
  EXPECT_EQ(w->ExitButton()->GetX(), 234);
  w->List()->SendMsg(nullptr, WindowMsg::LineDown);  // one row down
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);    // Enter
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(h.Mode().messages.back().message, 10003);
  EXPECT_EQ(h.Mode().messages.back().a, 1);
  EXPECT_EQ(Dword("NUMSERVER"), 1);
  h.Frame();
  EXPECT_EQ(m.GetWindow(2), nullptr);

  // The remembered row comes back; one beyond the list selects the last row.
  w = dynamic_cast<UISelectServerWnd*>(m.MakeWindow(2));
  w->SendMsg(nullptr, WindowMsg::SetModeMessage, 10003, reinterpret_cast<intptr_t>("NUMSERVER"));
  for (const char* name : {"Alpha", "Beta"}) w->SendMsg(nullptr, WindowMsg::AddRow, reinterpret_cast<intptr_t>(name));
  w->SendMsg(nullptr, WindowMsg::SelectRow);
  EXPECT_EQ(w->List()->GetSelected(), 1);
  h.Mode().messages.clear();
  w->List()->SendMsg(nullptr, WindowMsg::SelectRow, 7);
  EXPECT_EQ(w->List()->GetSelected(), 1);
  // A double click on the list answers as OK does.
  w->SendMsg(w->List(), WindowMsg::Command, 179, 1);
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].a, 1);
}

TEST_F(LoginWindowsTest, OneTimePasswordCountdownAndLength) {
  facts.start = h.Clock().TickMs();
  EXPECT_EQ(UILoginOTPWnd::CountdownText(facts.start, facts.start), "01 : 00");
  EXPECT_EQ(UILoginOTPWnd::CountdownText(facts.start + 500, facts.start), "00 : 59");
  EXPECT_EQ(UILoginOTPWnd::CountdownText(facts.start + 75000, facts.start), "00 : 00");
  auto* w = dynamic_cast<UILoginOTPWnd*>(m.MakeWindow(180));
  ASSERT_NE(w, nullptr);
  h.Frame();
  EXPECT_EQ(w->Countdown()->Text(), "00 : 59");  // 16 ms into the minute
  w->Field()->SetText("1234567");
  AnswerBox(179);
  w->SendMsg(nullptr, WindowMsg::Command, 377);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_NE(m.GetWindow(180), nullptr);
  w->SendMsg(nullptr, WindowMsg::Refresh);
  EXPECT_STREQ(w->Field()->GetText(), "");
  w->Field()->SetText("123456789");
  EXPECT_EQ(std::string(w->Field()->GetText()).size(), 8u);
  w->Field()->SetText("12345678");
  w->SendMsg(nullptr, WindowMsg::Command, 377);
  EXPECT_EQ(ModeNumbers(), (std::vector<int>{10024, 39}));
  EXPECT_EQ(m.GetWindow(180), nullptr);
}

class SelectCharTest : public LoginWindowsTest {
 protected:
  UINewSelectCharWnd* Open() { return dynamic_cast<UINewSelectCharWnd*>(m.MakeWindow(277)); }
};

// A character waiting for deletion shows the day and the time of its deletion
// in the forms of messages 3104 and 3349, each line centred on x 79.
TEST_F(SelectCharTest, TheDeletionTimeTakesTheMessageTablesForms) {
  std::string table;
  for (int n = 0; n < 4099; ++n) table += (n == 3104 ? "<<%d|%d>>" : n == 3349 ? "[[%d %d %d]]" : "") + std::string("#\r\n");
  h.State().MsgStrings().LoadText(table);
  const std::time_t when = std::time(nullptr) + 10 * 86400;
  records.Add(0, 5, "Gone", 0, 1, int32_t(when));
  auto* slot = new UISlotBmpButton(1);
  m.Adopt(slot);
  slot->Create(158, 70);
  slot->SetCharacterSlot(0);
  slot->OnDraw();
  std::tm local{};
  localtime_r(&when, &local);
  const std::string date = "<<" + std::to_string(local.tm_mon + 1) + "|" + std::to_string(local.tm_mday) + ">>";
  const std::string clock = "[[" + std::to_string(local.tm_hour) + " " + std::to_string(local.tm_min) + " " +
                            std::to_string(local.tm_sec) + "]]";
  // The leftmost glyph pixel of a text row.
  auto left = [&](int y) {
    const uint32_t* pixels = slot->GetSurface()->GetPixels();
    for (int x = 0; x < slot->GetWidth(); ++x)
      if (pixels[size_t(y) * size_t(slot->GetWidth()) + size_t(x)] != 0xFFFF00FFu) return x;
    return -1;
  };
  EXPECT_EQ(left(45), 79 - uiharness::BoxTextWidth(date, 11) / 2);
  EXPECT_EQ(left(57), 79 - uiharness::BoxTextWidth(clock, 11) / 2);
  UIWindow::DestroyWindow(slot);
}

// The selection's slots, buttons and labels are made when first needed,
// from the records as they were when it was made: one drawn after a record
// changed in place and after steps of its animation looks, names and counts
// its frames as one whose parts were made at once (the way it was made
// before); one replaced before it is seen makes none.
TEST_F(SelectCharTest, PartsMadeWhenFirstNeededLookAsPartsMadeAtOnce) {
  facts.highest = 1;
  uiharness::Image pictures[2];
  std::string names[2];
  int frames[2] = {};
  for (const bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce);
    records.Add(0, 150001, "First", 7);
    records.Add(1, 150003, "Second", 4001);
    UINewSelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Built());
    EXPECT_TRUE(w->GetChildren().empty());
    if (atOnce) w->SlotButton(0);
    EXPECT_EQ(w->Built(), atOnce);
    // The second character renamed in place, and steps without a frame.
    auto& second = records.bySlot[1];
    std::memcpy(&second[108], "Renamed\0", 8);
    for (int i = 0; i < 7; ++i) m.OnProcess();
    h.Frames(3);
    EXPECT_TRUE(w->Built());
    pictures[atOnce ? 0 : 1] = h.Picture();
    names[atOnce ? 0 : 1] = w->NameLabel(1)->Text();
    frames[atOnce ? 0 : 1] = w->SlotButton(w->CurrentSlot())->SelectionFrame();
    m.DeleteWindow(277);
    h.Frame();
  }
  EXPECT_EQ(names[0], "Second");
  EXPECT_EQ(names[1], names[0]);
  EXPECT_EQ(frames[1], frames[0]);
  EXPECT_GT(frames[0], 0);
  EXPECT_EQ(uiharness::CountDifferentPixels(pictures[0], pictures[1], 0), 0);

  // Replaced unseen: no parts.
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  m.RemoveAllWindows();
  EXPECT_EQ(m.GetWindow(277), nullptr);
}

TEST_F(SelectCharTest, NineSlotsWithOneCharacterInSlotTwelve) {
  facts.counts = {9, 0, 0, 9, 9};
  facts.highest = 12;
  records.Add(12, 77, "Twelve");
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(facts.listsCleared, 1);  // the last character's lists go as the selection opens
  EXPECT_EQ(w->TotalSlots(), 9);
  EXPECT_EQ(w->PageCount(), 1);
  EXPECT_FALSE(w->IsEmptySlot(12));
  h.Frame();
  for (int slot = 0; slot < 15; ++slot) {
    SCOPED_TRACE(slot);
    UISlotBmpButton* b = w->SlotButton(slot);
    if (slot == 12) {
      EXPECT_EQ(b->Kind(), 1);
      EXPECT_FALSE(b->IsDisabled());
    } else if (slot < 9) {
      EXPECT_EQ(b->Kind(), 0);
      EXPECT_FALSE(b->IsDisabled());
    } else {
      EXPECT_TRUE(b->IsDisabled());  // drawn with the lock look
    }
  }
  ASSERT_EQ(facts.drawn.size(), 1u);
  EXPECT_EQ(facts.drawn[0].x, 2 * 157 + 90);
  EXPECT_EQ(facts.drawn[0].y, 2 * 195 + 158);
  EXPECT_EQ(w->NameLabel(12)->Text(), "Twelve");
  // A locked slot selects without creating; an empty creatable slot opens
  // character creation in place of this window.
  w->SendMsg(w->SlotButton(10), WindowMsg::Command, 199);
  EXPECT_EQ(w->CurrentSlot(), 10);
  EXPECT_EQ(Dword("CURSLOT"), 10);
  EXPECT_EQ(m.GetWindow(278), nullptr);
  w->SendMsg(w->SlotButton(3), WindowMsg::Command, 199);
  EXPECT_EQ(facts.SelectedSlot(), 3);
  EXPECT_NE(m.GetWindow(278), nullptr);
  h.Frame();
  EXPECT_EQ(m.GetWindow(277), nullptr);
}

// Premium and billing slots carry their service mark: on the first row every
// 163 px from x 136, on the lower rows at the top of their own slot.
TEST_F(SelectCharTest, ServiceMarksOfPremiumAndBillingSlots) {
  facts.counts = {0, 5, 2, 7, 7};
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  h.KeepTexts();
  w->Invalidate();
  h.Frame();
  std::vector<std::tuple<std::string, int, int>> marks;
  for (const auto& t : h.ShownTexts())
    if (t.window == w && t.drawn.text != "" && (t.drawn.text == "Premium " || t.drawn.text == "Billing " ||
                                                 t.drawn.text == "Service"))
      marks.emplace_back(t.drawn.text, t.drawn.x, t.drawn.y);
  const std::vector<std::tuple<std::string, int, int>> expected = {
      {"Premium ", 136, 50}, {"Service", 142, 63}, {"Premium ", 299, 50}, {"Service", 305, 63},
      {"Premium ", 462, 50}, {"Service", 468, 63}, {"Premium ", 625, 50}, {"Service", 631, 63},
      {"Premium ", 788, 50}, {"Service", 794, 63}, {"Billing ", 136, 245}, {"Service", 142, 258},
      {"Billing ", 293, 245}, {"Service", 299, 258}};
  EXPECT_EQ(marks, expected);
}

// The exit button saves the account's settings before it asks anything,
// whether it offers the way back to the login window or the quit.
TEST_F(SelectCharTest, ExitSavesTheAccountSettingsBeforeEitherQuestion) {
  for (bool loginShown : {true, false}) {
    SCOPED_TRACE(loginShown);
    facts.shown = loginShown;
    facts.saves = 0;
    bool boxBeforeSave = false;
    facts.onSave = [&] { boxBeforeSave = !boxes.empty(); };
    boxes.clear();
    UINewSelectCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    AnswerBox(183);  // no: the player stays
    w->SendMsg(nullptr, WindowMsg::Command, 180);
    EXPECT_EQ(facts.saves, 1);
    EXPECT_FALSE(boxBeforeSave);
    EXPECT_EQ(boxes.size(), 1u);
    m.DeleteWindow(277);
  }
  facts.onSave = nullptr;
}

TEST_F(SelectCharTest, RememberedSlotBeyondThePagesAndTheKeyTable) {
  CRegistryKey key(*store);
  ASSERT_TRUE(key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey()));
  const int32_t slot = 37;
  key.SetValue("CURSLOT", REG_DWORD, &slot, 4);
  facts.counts = {40, 0, 0, 40, 40};  // three pages
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PageCount(), 3);
  EXPECT_EQ(w->Page(), 2);
  EXPECT_EQ(w->CurrentSlot(), 7);
  m.DeleteWindow(277);
  facts.counts = {20, 0, 0, 20, 20};  // two pages: page 2 is beyond them
  w = Open();
  EXPECT_EQ(w->Page(), 0);
  EXPECT_EQ(w->CurrentSlot(), 7);
  EXPECT_EQ(w->PageText(), "1 / 2");

  struct Step {
    WindowMsg key;
    int page, slot;
  } steps[] = {
      {WindowMsg::LineRight, 0, 8},  {WindowMsg::LineDown, 0, 13},
      {WindowMsg::LineRight, 0, 14}, {WindowMsg::LineRight, 1, 0},  // right from 14 turns the page
      {WindowMsg::LineRight, 1, 1},  {WindowMsg::LineRight, 1, 2},
      {WindowMsg::LineRight, 1, 3},  {WindowMsg::LineRight, 1, 4},  // slot 19 is the last below the total
      {WindowMsg::LineRight, 1, 4},  {WindowMsg::LineDown, 1, 4},   // past the total: stays
      {WindowMsg::LineLeft, 1, 3},   {WindowMsg::LineUp, 0, 13},    // up from the first row goes back a page
      {WindowMsg::LineLeft, 0, 12},
  };
  for (const Step& s : steps) {
    w->SendMsg(nullptr, s.key);
    EXPECT_EQ(w->Page(), s.page) << MsgNumber(s.key);
    EXPECT_EQ(w->CurrentSlot(), s.slot) << MsgNumber(s.key);
  }
  EXPECT_EQ(Dword("CURSLOT"), 12);
  EXPECT_EQ(w->PageText(), "1 / 2");
}

// The date comes from the calendar clock: a deletion time that comes while
// the window is open shows the button that deletes at once.
TEST_F(SelectCharTest, DeletionButtonsFollowTheDeletionTime) {
  const int32_t now = 1700000000;
  platform::FakeWallClock clock(now);
  platform::ScopedWallClock scoped(&clock);
  records.Add(0, 1, "Plain");
  records.Add(1, 2, "Waiting", 0, 1, now + 3600);
  records.Add(2, 3, "Due", 0, 1, now - 10);
  facts.highest = 3;
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    int slot;
    int deleteLook;
    bool cancelShown, deleteNowShown;
  } cases[] = {{0, 0, false, false}, {1, 3, true, false}, {2, 3, true, true}, {5, 3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    w->SendMsg(w->SlotButton(c.slot), WindowMsg::Command, 199, 221);  // a right click selects without creating
    h.Frame();
    EXPECT_EQ(w->Button(402)->GetState(), c.deleteLook);
    EXPECT_EQ(w->Button(403)->IsShown(), c.cancelShown);
    EXPECT_EQ(w->Button(206)->IsShown(), c.deleteNowShown);
  }
  EXPECT_EQ(w->ActIndex(1), 16);
  EXPECT_EQ(w->ActIndex(0), 0);
  // The waiting character's time comes: the next frame offers the deletion.
  w->SendMsg(w->SlotButton(1), WindowMsg::Command, 199, 221);
  h.Frame();
  EXPECT_FALSE(w->Button(206)->IsShown());
  clock.AdvanceSeconds(3599);
  h.Frame();
  EXPECT_FALSE(w->Button(206)->IsShown());
  clock.AdvanceSeconds(1);
  h.Frame();
  EXPECT_TRUE(w->Button(206)->IsShown());
  // Entering a character that waits for deletion does nothing.
  w->SendMsg(w->SlotButton(1), WindowMsg::Command, 199, 221);
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_TRUE(ModeNumbers().empty());
  // Button 402 asks for the deletion of the plain character; 403 cancels one.
  w->SendMsg(w->SlotButton(0), WindowMsg::Command, 199, 221);
  h.Commands().packets.clear();
  w->SendMsg(nullptr, WindowMsg::Command, 402);
  w->SendMsg(nullptr, WindowMsg::Command, 403);
  ASSERT_EQ(h.Commands().packets.size(), 2u);
  EXPECT_EQ(h.Commands().packets[0], (std::vector<uint8_t>{0x27, 0x08, 1, 0, 0, 0}));
  EXPECT_EQ(h.Commands().packets[1], (std::vector<uint8_t>{0x2B, 0x08, 1, 0, 0, 0}));
}

TEST_F(SelectCharTest, RightClickMenuMovesAndRenames) {
  records.Add(0, 1, "Mover");
  const int32_t one = 1;
  std::memcpy(&records.bySlot[0][166], &one, 4);  // a slot change left
  std::memcpy(&records.bySlot[0][170], &one, 4);  // a rename left
  facts.highest = 0;
  UINewSelectCharWnd* w = Open();
  w->SendMsg(w->SlotButton(0), WindowMsg::Command, 199, 221);
  EXPECT_EQ(facts.menu, "-/");
  w->SendMsg(nullptr, WindowMsg::Command, 427);
  EXPECT_EQ(w->MoveSource(), 0);
  w->SendMsg(w->SlotButton(5), WindowMsg::Command, 199, 221);
  EXPECT_EQ(facts.menu, ".");
  AnswerBox(182);
  w->SendMsg(nullptr, WindowMsg::Command, 428);
  EXPECT_EQ(w->MoveSource(), -1);
  ASSERT_FALSE(h.Commands().packets.empty());
  EXPECT_EQ(h.Commands().packets.back(), (std::vector<uint8_t>{0xD4, 0x08, 0, 0, 5, 0, 1, 0}));
}

// A record whose job does not suit its sex names its slot in message 2420 and
// ends the program; the records after it are not taken.
TEST_F(SelectCharTest, ARecordWhoseJobDoesNotFitItsSexEndsTheProgram) {
  records.Add(0, 1, "Fine");
  records.Add(1, 2, "Misfit", 19, 1);  // job 19 is for sex 1 only...
  records.Add(2, 3, "Wrong", 20, 1);   // ...and 20 for sex 0 only
  records.Add(3, 4, "After");
  facts.highest = 3;
  AnswerBox(179);
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(w->IsEmptySlot(0));
  EXPECT_FALSE(w->IsEmptySlot(1));
  EXPECT_TRUE(w->IsEmptySlot(2));
  EXPECT_TRUE(w->IsEmptySlot(3));
  const std::vector<int> numbers = ModeNumbers();
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), 2), numbers.end());  // the quit
}

// Choosing another empty slot (control 198) acts as a click on it: it is
// remembered before the creation window takes this window's place.
TEST_F(SelectCharTest, ChoosingAnEmptySlotRemembersItAndOpensTheCreation) {
  facts.counts = {9, 0, 0, 9, 9};
  records.Add(0, 1, "Fine");
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::Command, 198, 4);
  EXPECT_EQ(w->CurrentSlot(), 4);
  EXPECT_EQ(Dword("CURSLOT"), 4);
  EXPECT_NE(m.GetWindow(278), nullptr);
}

// The selected slot's frame runs its selection animation with the window's
// frames (eight frames of five window frames each).
TEST_F(SelectCharTest, TheSelectedSlotsAnimationRunsWithTheWindow) {
  records.Add(0, 1, "Fine");
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  UISlotBmpButton* selected = w->SlotButton(w->CurrentSlot());
  UISlotBmpButton* other = w->SlotButton(w->CurrentSlot() + 1);
  for (int frame = 0; frame < 10; ++frame) w->OnProcess();
  EXPECT_EQ(selected->SelectionFrame(), 2);
  EXPECT_EQ(other->SelectionFrame(), 0);
}

// The window's picture is drawn again only when something it shows changes,
// and is then what drawing the whole window gives: slots whose art has a hole
// the selection frames (each of another shape) show through, a selection
// that moves, a name that shortens, a record the login mode changes in place,
// a button hidden. Its characters are queued in every frame.
TEST_F(SelectCharTest, ThePictureIsDrawnAgainOnlyWhenWhatItShowsChanges) {
  const std::string art = "유저인터페이스\\select_character_ver3\\";
  auto holed = std::make_shared<uiharness::SyntheticBitmap>(161, 197, [](int x, int y) {
    return x >= 40 && x < 120 && y >= 40 && y < 150 ? 0xFFFF00FFu : 0xFF406080u;
  });
  for (const char* look : {"_normal.bmp", "_over.bmp", "_press.bmp"}) {
    h.Resources().bitmaps[art + "img_slot" + look] = holed;
    h.Resources().bitmaps[art + "img_slot2" + look] = holed;
  }
  for (int frame = 0; frame < 8; ++frame)
    h.Resources().bitmaps[art + "img_slot_select" + std::to_string(frame) + ".bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(161, 197, [frame](int, int y) {
          return y >= 50 + 10 * frame && y < 56 + 10 * frame ? 0xFF000000u + uint32_t(frame) * 0x1F1F1Fu : 0xFFFF00FFu;
        });
  facts.counts = {9, 0, 0, 9, 9};
  facts.highest = 1;
  records.Add(0, 1, "Oneandonly");
  records.Add(1, 2, "Two");
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  // A slot with a character has the used slot's looks, an empty one keeps
  // those it was made with.
  EXPECT_EQ(w->SlotButton(1)->BitmapName(1), art + "img_slot_over.bmp");
  EXPECT_EQ(w->SlotButton(5)->BitmapName(1), art + "img_slot2_over.bmp");
  h.Frame();
  const size_t pixels = size_t(w->GetWidth()) * size_t(w->GetHeight());
  // A pixel no slot covers, written behind the window's back: it stays
  // while the picture is kept.
  const size_t marker = size_t(w->GetHeight() - 1) * size_t(w->GetWidth()) + 1;
  auto markedFrame = [&] {
    w->GetSurface()->GetPixels()[marker] = 0xFF123456u;
    const size_t characters = facts.drawn.size();
    h.Frame();
    EXPECT_EQ(facts.drawn.size() - characters, 2u);
    return w->GetSurface()->GetPixels()[marker] != 0xFF123456u;
  };
  auto expectWholeDrawing = [&](const char* step) {
    SCOPED_TRACE(step);
    const uint32_t* surface = w->GetSurface()->GetPixels();
    const std::vector<uint32_t> kept(surface, surface + pixels);
    w->InvalidateAll();
    w->Render(false);
    surface = w->GetSurface()->GetPixels();
    size_t differing = 0;
    // (The upload into the screen's textures makes every pixel opaque.)
    for (size_t i = 0; i < pixels; ++i) differing += ((kept[i] ^ surface[i]) & 0xFFFFFFu) != 0;
    EXPECT_EQ(differing, 0u);
  };
  // The selection animation changes its frame every fifth frame.
  std::vector<bool> drawn;
  for (int frame = 0; frame < 12; ++frame) {
    drawn.push_back(markedFrame());
    if (drawn.back()) expectWholeDrawing("animation");
  }
  EXPECT_EQ(drawn, (std::vector<bool>{false, false, false, true, false, false, false, false, true, false, false, false}));
  // Each change is drawn in the frame after it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the selection moves", [&] { w->SendMsg(w->SlotButton(1), WindowMsg::Command, 199, 221); }},
      {"a name shortens", [&] { w->NameLabel(0)->SetFitText("O"); }},
      {"a record changes in place",
       [&] {
         const int32_t past = int32_t(std::time(nullptr)) - 60;
         std::memcpy(&records.bySlot[1][158], &past, 4);
       }},
      {"a button is hidden", [&] { w->Button(179)->SetShow(false); }},
  };
  for (const auto& [step, change] : changes) {
    change();
    EXPECT_TRUE(markedFrame()) << step;
    expectWholeDrawing(step);
    EXPECT_FALSE(markedFrame()) << step;
  }
}

// The slot menu closes on a left release anywhere; no other button state of
// the frame closes it.
TEST_F(SelectCharTest, ALeftReleaseClosesTheSlotMenu) {
  m.Registry().RegisterClass("UIMenuWnd", [](int) { return new UIWindow(); });
  records.Add(0, 1, "Fine");
  UINewSelectCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  const struct {
    int state;
    bool open;
  } cases[] = {{0, true}, {1, true}, {2, true}, {4, true}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    ASSERT_NE(m.MakeWindow(18), nullptr);
    facts.leftButton = c.state;
    w->OnProcess();
    EXPECT_EQ(m.GetWindow(18) != nullptr, c.open);
    m.DeleteWindow(18);
  }
  facts.leftButton = 3;
  w->OnProcess();  // a release with no menu open closes nothing else
  EXPECT_EQ(m.GetWindow(277), w);
}

TEST_F(SelectCharTest, EnteringSendsTheModeMessageAndRecordSexNinetyNineTakesTheAccounts) {
  h.State().SetSex(0);
  records.Add(4, 9, "Nine", 0, 99);
  facts.highest = 4;
  UINewSelectCharWnd* w = Open();
  w->SendMsg(w->SlotButton(4), WindowMsg::Command, 199, 221);
  h.Mode().messages.clear();
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter
  ASSERT_EQ(ModeNumbers(), (std::vector<int>{0}));
  EXPECT_EQ(h.Mode().messages.back().a, 10002);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(records.Find(4))[174], 0);
}

class MakeCharTest : public LoginWindowsTest {
 protected:
  UINewMakeCharWnd* Open() { return dynamic_cast<UINewMakeCharWnd*>(m.MakeWindow(278)); }
};

TEST_F(MakeCharTest, NameChecks) {
  struct Case {
    const char* name;
    std::vector<int> boxes;  // how many boxes
    bool made;
    bool sent;  // the name and inputs handed to the login mode
  } cases[] = {
      {"abc", {1}, false, false},           {"abcd", {}, true, true},
      {"<ITEML>abc", {1}, false, false},    {" abcd", {1}, false, true},
      {"abcd ", {1}, false, true},          {"badname", {1}, false, true},
      {"\x01" "abcd", {1}, false, true},        {"Morvane1", {}, false, false},
      {"[GM]abc", {}, false, false},        {"x[gmabc", {}, false, false},
      {"abcd[gm", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Mode().messages.clear();
    boxes.clear();
    UINewMakeCharWnd* w = Open();
    ASSERT_NE(w, nullptr);
    w->NameField()->SetText(c.name);
    for (size_t i = 0; i < c.boxes.size(); ++i) AnswerBox(179);
    w->SendMsg(nullptr, WindowMsg::Command, 179);
    EXPECT_EQ(boxes.size(), c.boxes.size());
    const std::vector<int> numbers = ModeNumbers();
    const bool made = std::find(numbers.begin(), numbers.end(), 10005) != numbers.end();
    const bool sent = std::find(numbers.begin(), numbers.end(), 10015) != numbers.end();
    EXPECT_EQ(made, c.made);
    EXPECT_EQ(sent, c.sent);
    if (made) {
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&facts.pending[108])), c.name);
    }
    h.Frame();
    m.DeleteWindow(278);
  }
}

TEST_F(MakeCharTest, HairStyleBoundsSexAndTurning) {
  h.State().SetSex(1);
  facts.SetSelectedSlot(4);
  UINewMakeCharWnd* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->NewRecord()[138], 4);
  EXPECT_EQ(w->Sex(), 1);
  EXPECT_EQ(w->HairStyle(), 1);
  w->SendMsg(w->StyleButton(22), WindowMsg::Command, 519);
  EXPECT_EQ(w->HairStyle(), 23);
  EXPECT_TRUE(w->StyleButton(22)->Selected());
  EXPECT_FALSE(w->StyleButton(0)->Selected());
  w->SendMsg(w->StyleButton(23), WindowMsg::Command, 519);  // beyond the 23 styles: nothing
  EXPECT_EQ(w->HairStyle(), 23);
  EXPECT_FALSE(w->StyleButton(23)->Picture()->IsShown());
  EXPECT_TRUE(w->StyleButton(22)->Picture()->IsShown());
  // The picture is the button: hovering it lights the button, a click on it chooses the style.
  UIHairBitmap* picture = w->StyleButton(5)->Picture();
  picture->OnMouseMove(5, 5);
  EXPECT_EQ(w->StyleButton(5)->GetState(), 1);
  picture->OnLBtnDown(5, 5);
  picture->OnLBtnUp(5, 5);
  EXPECT_EQ(w->HairStyle(), 6);
  EXPECT_TRUE(w->StyleButton(5)->Selected());
  w->SendMsg(nullptr, WindowMsg::Command, 222);
  EXPECT_EQ(w->ActIndex(), 1);
  w->SendMsg(nullptr, WindowMsg::Command, 221);
  w->SendMsg(nullptr, WindowMsg::Command, 221);
  EXPECT_EQ(w->ActIndex(), 7);
  for (int i = 0; i < 1; ++i) w->SendMsg(nullptr, WindowMsg::Command, 222);
  EXPECT_EQ(w->ActIndex(), 0);
  // Cancel goes back to the selection.
  w->SendMsg(nullptr, WindowMsg::Command, 180);
  ASSERT_FALSE(h.Mode().messages.empty());
  EXPECT_EQ(h.Mode().messages.back().message, 0);
  EXPECT_EQ(h.Mode().messages.back().a, 10004);
}

class NoticeTest : public LoginWindowsTest {
 protected:
  UINoticeWnd* Open() {
    RegisterNoticeWindow(m.Registry(), dir.Path() + "/");
    return dynamic_cast<UINoticeWnd*>(m.MakeWindow(93));
  }
  // A notice of n numbered lines (markers where asked), its copy, and the state byte.
  void Files(int n, int state, const std::vector<int>& markers = {}) {
    std::string text;
    for (int i = 0; i < n; ++i)
      text += std::find(markers.begin(), markers.end(), i) != markers.end() ? "^\n" : "line " + std::to_string(i) + "\n";
    dir.WriteFile("notice_patch.txt", text);
    dir.WriteFile("notice_check.txt", text);
    dir.WriteFile("notice_read.txt", std::string(1, char(uint8_t(state))));
  }
  int StateByte() {
    std::ifstream in(dir.Join("notice_read.txt"), std::ios::binary);
    return in.get();
  }
};

TEST_F(NoticeTest, ReadingPlaceAcrossOpenings) {
  Files(100, 255);
  EXPECT_TRUE(Open()->Closing());  // read to its end and unchanged
  m.DeleteWindow(93);
  Files(100, 40);
  UINoticeWnd* w = Open();
  EXPECT_EQ(w->FirstLine(), 40);
  EXPECT_EQ(w->Label(0), "line 40");
  w->SendMsg(nullptr, WindowMsg::Command, 179);
  EXPECT_EQ(StateByte(), 59);
  Files(30, 20);
  w = Open();
  EXPECT_EQ(w->FirstLine(), 11);
  w->SendMsg(nullptr, WindowMsg::DefaultCommand);  // Enter is OK
  EXPECT_EQ(StateByte(), 255);
  // A changed notice starts at the top again.
  Files(30, 20);
  dir.WriteFile("notice_check.txt", "something else entirely\n");
  w = Open();
  EXPECT_FALSE(w->Closing());
  EXPECT_EQ(w->FirstLine(), 0);
  EXPECT_EQ(StateByte(), 0);
}

TEST_F(NoticeTest, ShortPagesAndPaging) {
  Files(25, 0, {10});  // page 0: lines 0-9, page 1: lines 11-24
  UINoticeWnd* w = Open();
  EXPECT_EQ(w->PageCount(), 1);
  EXPECT_EQ(w->PageEnd(0), 10);
  EXPECT_EQ(w->PageStart(1), 11);
  EXPECT_EQ(w->ScrollBar()->range, 0);
  EXPECT_EQ(w->ScrollBar()->page, 19);
  EXPECT_EQ(w->ScrollBar()->total, 19);
  EXPECT_EQ(w->Label(9), "line 9");
  EXPECT_EQ(w->Label(10), "");
  EXPECT_EQ(w->SendMsg(nullptr, WindowMsg::ScrollBy, 6), 0);  // nothing to scroll
  w->SendMsg(nullptr, WindowMsg::Command, 241);               // back on page 0 stays
  EXPECT_EQ(w->Page(), 0);
  w->SendMsg(nullptr, WindowMsg::Command, 213);
  EXPECT_EQ(w->Page(), 1);
  EXPECT_EQ(w->Label(0), "line 11");
  w->SendMsg(nullptr, WindowMsg::Command, 213);  // next on the last page stays
  EXPECT_EQ(w->Page(), 1);
  // More markers than the page table holds stay lines of the last page.
  std::vector<int> many;
  for (int i = 1; i < 40; i += 2) many.push_back(i);
  Files(41, 0, many);
  m.DeleteWindow(93);
  w = Open();
  EXPECT_EQ(w->PageCount(), UINoticeWnd::kMaxPages - 1);
}

// The frame's side strips lie against both edges whatever their width (green
// on the right, blue on the left, neither the body's colour).
TEST_F(NoticeTest, TheSideStripsLieAgainstTheWindowsEdges) {
  for (const int stripWidth : {12, 20}) {
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\itemwin_left.bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(stripWidth, 8, [](int, int) { return 0xFF0000FFu; });
    h.Resources().bitmaps["유저인터페이스\\basic_interface\\itemwin_right.bmp"] =
        std::make_shared<uiharness::SyntheticBitmap>(stripWidth, 8, [](int, int) { return 0xFF00FF00u; });
    Files(30, 0);
    UINoticeWnd* w = Open();
    ASSERT_NE(w, nullptr);
    h.Frame();
    const uiharness::Image& screen = h.Picture();
    const int right = w->GetX() + w->GetWidth(), y = w->GetY() + 60;
    const uint32_t strip = screen.At(right - 1, y);
    EXPECT_EQ(screen.At(right - stripWidth, y), strip) << stripWidth;
    EXPECT_NE(strip, screen.At(w->GetX(), y)) << stripWidth;  // the left strip's colour differs
    EXPECT_NE(screen.At(right - stripWidth - 1, y), strip) << stripWidth;
    m.DeleteWindow(93);
    h.Frame();
  }
}

// A panel that draws dressed characters over itself every frame.
class CharacterPanel : public uiharness::PanelWindow {
 public:
  CharacterPanel() : PanelWindow("Characters", 0x00D8E0E8) {}
  void OnProcess() override { Invalidate(); }
  void OnDraw() override {
    PanelWindow::OnDraw();
    if (drawHook) drawHook(*this);
  }
  std::function<void(UIWindow&)> drawHook;
};

// A dressed character drawn into a window: cape behind, body in its cloth
// palette, head in its hair palette, hat and ribbon by their priorities.
TEST(WindowCharacterTest, DressedCharacterMatchesItsGolden) {
  UiHarness h(160, 96);
  AddCharacterFiles(h.Resources());
  FixtureLooks looks;
  HarnessLayerFiles files(h.Resources());
  auto* panel = new CharacterPanel;
  h.Mgr().Adopt(panel);
  panel->Create(160, 96);
  panel->Move(0, 0);
  h.Mgr().AddWindow(panel);
  struct Look {
    int sex, head, lower, upper, garment, body, hair, x;
  } people[] = {{1, 1, 0, 0, 0, 0, 0, 24}, {0, 2, 10, 0, 5, 2, 1, 64}, {1, 1, 11, 10, 5, 1, 2, 104},
                {0, 2, 0, 11, 0, 0, 2, 140}};
  panel->drawHook = [&](UIWindow& window) {
    for (const Look& p : people) {
      ui::WindowCharacterLook look;
      look.sex = p.sex;
      look.head = p.head;
      look.headgearLower = p.lower;
      look.headgearUpper = p.upper;
      look.garment = p.garment;
      look.bodyPalette = p.body;
      look.headPalette = p.hair;
      DrawWindowCharacter(window, looks, files, look, 1, p.x, 84);
    }
  };
  h.Frames(2);
  const std::string golden = std::string(TIRNAVEL_UI_TEST_DATA) + "/dressed-characters.png";
  if (std::getenv("TIRNAVEL_UPDATE_GOLDEN")) {
    ASSERT_TRUE(h.WritePng(golden));
  }
  auto expected = uiharness::ReadPng(golden);
  ASSERT_TRUE(expected) << golden;
  const int different = uiharness::CountDifferentPixels(h.Picture(), *expected, 4);
  if (different != 0) h.WritePng("dressed-characters.actual.png");
  EXPECT_LE(different, 160 * 96 / 200) << "see dressed-characters.actual.png";
}

TEST(WindowCharacterTest, LayerOrderRules) {
  UiHarness h(64, 64);
  AddCharacterFiles(h.Resources());
  FixtureLooks looks;
  HarnessLayerFiles files(h.Resources());
  WindowCharacter c;
  c.sex = 1;
  c.head = 1;
  EXPECT_EQ(PlanWindowCharacter(looks, files, c).order, (std::vector<int>{1, 2}));
  // A headgear whose priority query fails goes beneath everything.
  c.headgear1 = 12;
  EXPECT_EQ(PlanWindowCharacter(looks, files, c).order, (std::vector<int>{5, 1, 2}));
  // Two headgears of one priority: the higher kind wins.
  looks.priorities[12] = 20;
  c.headgear2 = 10;
  EXPECT_EQ(PlanWindowCharacter(looks, files, c).order, (std::vector<int>{1, 2, 5}));
  // A garment on top above everything when it is a top layer; none with the gear variant.
  c.headgear1 = 0;
  c.garment = 5;
  looks.robeOnTop = true;
  looks.topLayer = true;
  EXPECT_EQ(PlanWindowCharacter(looks, files, c).order, (std::vector<int>{1, 2, 4, 7}));
  looks.topLayer = false;
  EXPECT_EQ(PlanWindowCharacter(looks, files, c).order, (std::vector<int>{1, 7, 2, 4}));
  c.gearVariant = 1;
  const WindowCharacterPlan plan = PlanWindowCharacter(looks, files, c);
  for (const WindowLayerDraw& d : plan.layers) EXPECT_NE(d.kind, 7);
  // A special headgear hides the head but keeps the headgears aligned on it.
  c = WindowCharacter{};
  c.sex = 1;
  c.head = 1;
  c.headgear2 = 331;
  looks.priorities[331] = 30;
  h.Resources().sprites["acc_331.spr"] = h.Resources().sprites["acc_10.spr"];
  h.Resources().actions["acc_331.act"] = FixtureAction({{0, 0, -1}, {-11, -17, 0}}, 0, 0);
  const WindowCharacterPlan hidden = PlanWindowCharacter(looks, files, c);
  ASSERT_EQ(hidden.layers.size(), 2u);
  EXPECT_EQ(hidden.layers[0].kind, 1);
  EXPECT_EQ(hidden.layers[1].kind, 4);
  EXPECT_EQ(hidden.layers[1].offsetY, -33);
}

}  // namespace
}  // namespace uitest

// The whisper windows: one per partner, what a typed line does, the lines
// delivered, resizing, the menu, the C-code and the logs (whose names come
// from other players' names and must stay inside their folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TagFixtures.h"
#include "TempDir.h"
#include "UiFixture.h"
#include "script/MsgStringTable.h"
#include "ui/chat/ChatLogFile.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/text/TagMgr.h"
#include "ui/whisper/UIWhisperWnd.h"
#include "fakes/ui/info/InfoWindowPortsFakes.h"
#include "fakes/ui/whisper/UIWhisperWndFakes.h"

namespace {

using uitest::ScopedItemKinds;
using uitest::UiTest;

class FakeLines : public ui::FakeChatLineServices {
 public:
  std::string CharName() override { return self; }
  int LanguageType() override { return language; }
  int ServerType() override { return serverType; }
  int ParseChatCommand(const std::string& line, int32_t* code, std::string words[3]) override {
    *code = 7;
    if (line == "/q") *code = UIWhisperWnd::kQuitCommand;
    if (line == "/savechat") *code = UIWhisperWnd::kSaveChatCommand;
    if (line == "/report") *code = UIWhisperWnd::kReportCommand;
    words[0] = line;
    return -1;
  }
  std::string GameFolder() override { return folder; }
  std::string self = "Me";
  int language = 0, serverType = 0;
  std::string folder = ".";
};

class FakeClipboard : public FakeClipboardPort {
 public:
  void SetClipboardText(const std::string& text) override { texts.push_back(text); }
  std::vector<std::string> texts;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WhisperWindowTest : public UiTest {
 protected:
  void SetUp() override {
    h.State().MsgStrings().Load(nullptr);
    RegisterWhisperWindow(m.Registry(), &lines, &clipboard);
  }
  UIWhisperWnd* OpenFor(const char* name, const char* tag = nullptr, const char* code = nullptr) {
    m.SendMsg(WindowMgrMsg::OpenWhisper, name, reinterpret_cast<intptr_t>(tag), reinterpret_cast<intptr_t>(code));
    return dynamic_cast<UIWhisperWnd*>(m.FindWhisperWnd(name));
  }
  void Type(UIWhisperWnd* w, const std::string& text) {
    w->Input()->SetText(text);
    w->SendMsg(nullptr, WindowMsg::Command, UIWhisperWnd::kHistoryId);
  }
  void Line(UIWhisperWnd* w, const char* text, uint32_t code) {
    w->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(text), code);
  }

  FakeLines lines;
  FakeClipboard clipboard;
};

TEST_F(WhisperWindowTest, OneWindowPerPartnerEachFurtherOneStepsDown) {
  UIWhisperWnd* bob = OpenFor("Bob", "Friend", "C123");
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->GetId(), UIWhisperWnd::kWindowId);
  EXPECT_EQ(bob->PartnerName(), "Bob");
  EXPECT_EQ(bob->TitleLine(), "With  Bob  (Friend)  *^_^* [C123]");
  EXPECT_EQ(m.SendMsg(WindowMgrMsg::OpenWhisper, "Bob"), 0);  // a second request builds nothing
  EXPECT_EQ(m.WhisperCount(), 1u);

  m.whisperPlace = WndInfo{40, 60, 280, 120};
  UIWhisperWnd* ann = OpenFor("Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->TitleLine(), "With  Ann");
  EXPECT_EQ(ann->GetX(), 57);
  EXPECT_EQ(ann->GetY(), 77);

  // Closing keeps the place for the next window and forgets the partner.
  ann->SendMsg(nullptr, WindowMsg::Command, UIWhisperWnd::kCloseId);
  h.Frame();
  EXPECT_EQ(m.FindWhisperWnd("Ann"), nullptr);
  EXPECT_EQ(m.whisperPlace.x, 57);
  EXPECT_EQ(m.FindWhisperWnd("Bob"), bob);
}

TEST_F(WhisperWindowTest, TypedLinesWhisperRunCommandsOrAreRefused) {
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  Type(w, "hello bob");
  ASSERT_EQ(h.Mode().messages.size(), 1u);
  EXPECT_EQ(h.Mode().messages[0].message, 11);
  EXPECT_STREQ(reinterpret_cast<const char*>(h.Mode().messages[0].a), "Bob");
  EXPECT_EQ(m.GetLastChatText(), "hello bob");
  EXPECT_STREQ(w->Input()->GetText(), "");

  Type(w, "/sit");  // another command goes to the mode
  ASSERT_EQ(h.Mode().messages.size(), 2u);
  EXPECT_EQ(h.Mode().messages[1].message, 42);
  EXPECT_EQ(h.Mode().messages[1].a, 7);

  // Refused lines: an item link, a non-ASCII line on service type 1, an empty line.
  Type(w, "look <ITEML>x</ITEML>");
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(std::string(h.State().MsgStrings().Text(3042)), 0x0000FFu));
  lines.language = 1;
  Type(w, "\xC7\xD1");
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(std::string(h.State().MsgStrings().Text(190)), 0x0000FFu));
  Type(w, "");
  EXPECT_EQ(h.Mode().messages.size(), 2u);

  // "/q" closes this window only.
  UIWhisperWnd* other = OpenFor("Ann");
  Type(w, "/q");
  h.Frame();
  EXPECT_EQ(m.FindWhisperWnd("Bob"), nullptr);
  EXPECT_EQ(m.FindWhisperWnd("Ann"), other);
}

TEST_F(WhisperWindowTest, DeliveredLinesAreColouredByWhoSpoke) {
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  Line(w, "Me : hi", UIWhisperWnd::kOwnLineCode);
  Line(w, "Bob : hey", 0x222222);
  EXPECT_EQ(w->History()->StoredLines(), (std::vector<std::string>{"Me : hi", "Bob : hey"}));
  EXPECT_EQ(w->History()->RowColours(), (std::vector<uint32_t>{0x0000FFFF, 0x00E8DDB6}));
}

// The line that fills the store past its limit stays in view: the store keeps
// its newest half, the rows are rebuilt from it, and the new line follows.
TEST_F(WhisperWindowTest, TheLineThatCrossesTheStoreLimitIsShown) {
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  for (int i = 1; i <= 241; ++i) Line(w, ("Bob : " + std::to_string(i)).c_str(), 0x222222);
  UIChatHisBox2* box = w->History();
  ASSERT_EQ(box->StoredLines().size(), 121u);
  EXPECT_EQ(box->StoredLines().front(), "Bob : 121");
  EXPECT_EQ(box->StoredLines().back(), "Bob : 241");
  ASSERT_EQ(box->RowCount(), 121);
  EXPECT_EQ(box->RowText(0), "Bob : 121");
  EXPECT_EQ(box->RowText(120), "Bob : 241");
}

// A maker's name that arrives rebuilds the rows, so an item label that showed
// the placeholder is made anew (and asks again while the name is unknown to
// it); a notice without a name changes nothing.
TEST_F(WhisperWindowTest, AnArrivedMakersNameRebuildsTheItemLabels) {
  ItemTables& tables = h.State().m_itemTables;
  ScopedItemKinds kinds{tables};
  kinds.Add(1201, "Knife", 2);
  std::vector<uint32_t> awaited;
  m.awaitMakerName = [&](uint32_t id) { awaited.push_back(id); };
  ITEM_INSTANCE forged;
  forged.SetItemId(1201);
  forged.type = 4;
  forged.cards[0] = 255;  // maker-named: the maker's id in cards 2 and 3
  forged.cards[2] = 0x1234;
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  const std::string line = "Bob : " + MakeItemLinkText(tables, forged);
  Line(w, line.c_str(), 0x222222);
  EXPECT_EQ(awaited, std::vector<uint32_t>{0x1234u});
  w->SendMsg(nullptr, WindowMsg::WhisperNotice, reinterpret_cast<intptr_t>("Smith"));
  EXPECT_EQ(awaited, (std::vector<uint32_t>{0x1234u, 0x1234u}));
  ASSERT_EQ(w->History()->ItemLinkGroups().size(), 1u);
  w->SendMsg(nullptr, WindowMsg::WhisperNotice, 0);
  EXPECT_EQ(awaited.size(), 2u);
  m.awaitMakerName = nullptr;
}

TEST_F(WhisperWindowTest, ResizesInSteps) {
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  const struct {
    int w, h, wantW, wantH;
  } sizes[] = {{300, 150, 280, 120}, {600, 500, 504, 376}, {100, 50, 280, 120}, {344, 184, 344, 184}};
  for (const auto& s : sizes) {
    w->SendMsg(nullptr, WindowMsg::Resize, 7, s.w, s.h);
    EXPECT_EQ(w->GetWidth(), s.wantW) << s.w;
    EXPECT_EQ(w->GetHeight(), s.wantH) << s.h;
    EXPECT_EQ(w->Input()->GetY(), s.wantH - 18);
    EXPECT_EQ(w->History()->GetHeight(), s.wantH - 38);
  }
}

TEST_F(WhisperWindowTest, MenuOffersFriendshipOnlyToStrangers) {
  using Entries = std::vector<std::pair<int, int>>;
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_EQ(w->MenuEntries(), (Entries{{312, 11}, {358, 21}}));
  EXPECT_EQ(ModeMessageNumbers().back(), 101);
  w->SendMsg(nullptr, WindowMsg::MenuCommand, 1);  // the friend request names the partner
  ASSERT_EQ(h.Commands().packets.size(), 1u);
  EXPECT_EQ(h.Commands().packets[0][0], 0x02);
  EXPECT_EQ(h.Commands().packets[0][1], 0x02);
  lines.serverType = 3;
  w->SendMsg(nullptr, WindowMsg::OpenMenu);
  EXPECT_EQ(w->MenuEntries(), (Entries{{312, 11}}));
}

TEST_F(WhisperWindowTest, DoubleClickOnTheTitleCopiesTheCode) {
  UIWhisperWnd* coded = OpenFor("Bob", nullptr, "C77");
  UIWhisperWnd* plain = OpenFor("Ann");
  ASSERT_TRUE(coded && plain);
  coded->OnLBtnDblClk(20, 30);  // below the title strip
  plain->OnLBtnDblClk(20, 5);   // no code
  EXPECT_TRUE(clipboard.texts.empty());
  coded->OnLBtnDblClk(20, 5);
  EXPECT_EQ(clipboard.texts, std::vector<std::string>{"C77"});
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(std::string("C-Code copied to clipboard"), 0x0064FFFFu));
}

// Partner names are chosen by other players: every log stays inside the
// Whisper folder, never replaces a file, and a name that leaves no file
// name saves nothing.
TEST_F(WhisperWindowTest, LogsStayInsideTheirFolderWhateverThePartnerIsCalled) {
  testsupport::TempDir dir;
  lines.folder = dir.Path();
  const struct {
    const char* partner;
    const char* file;  // "" when nothing may be saved
  } cases[] = {
      {"Bob", "Bob.txt"},
      {"../../escape", "__.__escape.txt"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.txt"},
      {"..", "_.txt"},
      {" . .", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner);
    UIWhisperWnd* w = OpenFor(c.partner);
    ASSERT_NE(w, nullptr);
    Line(w, "Bob : hi", 0x222222);
    const size_t linesBefore = h.Chat().lines.size();
    const std::string path = w->SaveWhisperLog();
    if (*c.file == 0) {
      EXPECT_EQ(path, "");
      EXPECT_EQ(h.Chat().lines.size(), linesBefore);
      continue;
    }
    EXPECT_EQ(path, dir.Path() + "/Whisper/" + c.file);
    EXPECT_EQ(ReadFile(path), "Bob : hi\r\n");
  }
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    if (entry.is_regular_file()) made.push_back(entry.path().parent_path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>(4, "Whisper"));
}

TEST_F(WhisperWindowTest, SavingAgainNumbersTheFileAndReportsCarryTheirKey) {
  testsupport::TempDir dir;
  lines.folder = dir.Path();
  UIWhisperWnd* w = OpenFor("Bob");
  ASSERT_NE(w, nullptr);
  Line(w, "Bob : hi", 0x222222);
  Type(w, "/savechat");
  Type(w, "/savechat");
  EXPECT_EQ(ReadFile(dir.Path() + "/Whisper/Bob.txt"), "Bob : hi\r\n");
  EXPECT_EQ(ReadFile(dir.Path() + "/Whisper/Bob001.txt"), "Bob : hi\r\n");
  EXPECT_EQ(h.Chat().lines.back(), std::make_pair(dir.Path() + "/Whisper/Bob001.txt is Saved.", 0x00FF00u));
  w->SendMsg(nullptr, WindowMsg::OpenMenu);
  w->SendMsg(nullptr, WindowMsg::MenuCommand, 0);  // the menu's save
  EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/Whisper/Bob002.txt"));

  // The report is named after the player, not the partner.
  lines.self = "../Me";
  Type(w, "/report");
  const std::string report = ReadFile(dir.Path() + "/Report/__Me.txt");
  EXPECT_EQ(report.rfind("Bob : hi\r\nKey value:", 0), 0u) << report;
  EXPECT_EQ(report.size(), std::string("Bob : hi\r\nKey value:").size() + 28);
}

}  // namespace

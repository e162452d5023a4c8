// The pet information window in the composed client: a new pet name with a
// forbidden word is refused and the old one stays; the pet is not fed while
// the mail compose window is open (message 2985); its picture is the one the
// pet scripts name. The monster report names the monster the player last used
// the report skill on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ResTestSupport.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "script/MannerFilter.h"
#include "script/MsgStringTable.h"
#include "shell/MainWindow.h"
#include "state/ClientState.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/UIMonsterDisplayWnd.h"
#include "ui/pets/UIPetTamingDeceiveWnd.h"
#include "shell/GameModeMsg.h"

namespace {

constexpr int kFeed = 462;

class ClientCompanionWindowsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    ASSERT_NE(dynamic_cast<CGameMode*>(mode_.get()), nullptr);
    CClientState& state = client.State();
    state.Companions().petId = 3000001;
    state.Companions().pet.monsterId = 1002;
    state.Companions().pet.name = "Poring";
    // A message table with the refusal's text (an empty table's lines are not shown).
    std::vector<std::string> texts(4099);
    texts[2985] = "(not while writing mail)";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    state.MsgStrings().LoadText(table);
  }
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
  }
  // Runs what may ask in boxes: the program is closing meanwhile, so every
  // box is answered at once (yes).
  template <class F>
  void Answered(F&& run) {
    CMainWindow& main = client.GetShell().mainWindow;
    main.closeRequested = true;
    run();
    main.closeRequested = false;
  }
  bool ChatSaid(int message) {
    const std::string text = client.State().MsgStrings().Text(message);
    for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
      if (line.text == text) return true;
    return false;
  }

  std::unique_ptr<CMode> mode_;
};

}  // namespace

TEST_F(ClientCompanionWindowsTest, APetNameWithAForbiddenWordIsRefused) {
  char word[] = "wolf";
  client.State().m_mannerFilter.AddWords({word});
  auto* pet = dynamic_cast<UIPetInfoWnd*>(client.WindowManager().MakeWindow(WindowId::PetInfo));
  ASSERT_NE(pet, nullptr);
  struct Case {
    const char* name;
    const char* kept;
  };
  for (const Case& c : {Case{"Wolfie", "Poring"}, Case{"Bouncy", "Bouncy"}}) {
    pet->ShowName(c.name);
    Answered([pet] { pet->SendMsg(nullptr, WindowMsg::Command, 179); });
    EXPECT_EQ(client.State().Companions().pet.name, c.kept) << c.name;
  }
}

TEST_F(ClientCompanionWindowsTest, ThePetIsNotFedWhileMailIsWritten) {
  UIWindowMgr& windows = client.WindowManager();
  auto* pet = dynamic_cast<UIPetInfoWnd*>(windows.MakeWindow(WindowId::PetInfo));
  ASSERT_NE(pet, nullptr);
  ASSERT_NE(windows.MakeWindow(WindowId::QydexCompose), nullptr);
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, kFeed);
  EXPECT_TRUE(ChatSaid(2985));
  EXPECT_EQ(windows.CurrentMessageBox(), nullptr);
  // Without the compose window the feeding asks first.
  windows.DeleteWindow(WindowId::QydexCompose);
  const size_t before = windows.RecentChatLines().size();
  pet->SendMsg(nullptr, WindowMsg::ChooseListRow, kFeed);
  EXPECT_EQ(windows.RecentChatLines().size(), before);
}

// The picture the window draws is the one the pet scripts name for the pet's
// class (the fixed no-picture file while no script answers); classes outside
// the two ranges of pets draw none.
TEST_F(ClientCompanionWindowsTest, ThePetPictureIsTheOneTheScriptsName) {
  const std::vector<uint8_t> picture = restest::MakeBmp24(4, 4, std::vector<uint32_t>(16, 0xFF808080));
  for (const char* name : {"userinterface/illust/pet_noimage.bmp", "illust/pet_1002.bmp", "illust/pet_5000.bmp",
                           "illust/pet_20021.bmp"})
    dir_.WriteFile(std::string("data/texture/") + name, picture);
  CResMgr& resources = client.Resources();
  const int bitmaps = resources.FindType("bmp");
  auto loaded = [&](const char* name) { return resources.FindCached(bitmaps, CResMgr::MakeFullName(name, "texture\\")) != nullptr; };
  auto* pet = dynamic_cast<UIPetInfoWnd*>(client.WindowManager().MakeWindow(WindowId::PetInfo));
  ASSERT_NE(pet, nullptr);
  // No script yet.
  pet->OnDraw();
  EXPECT_TRUE(loaded("userinterface\\illust\\pet_noimage.bmp"));
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(
      "function GetPetIllustName_V3(pet, flag) if flag then return 'illust\\\\pet_' .. pet .. '.bmp' end return '' end",
      "pets", &error))
      << error;
  const struct {
    int32_t monsterClass;
    const char* picture;
    bool drawn;
  } cases[] = {{1002, "illust\\pet_1002.bmp", true}, {5000, "illust\\pet_5000.bmp", false},
               {20021, "illust\\pet_20021.bmp", true}};
  for (const auto& c : cases) {
    state.Companions().pet.monsterId = c.monsterClass;
    pet->OnDraw();
    EXPECT_EQ(loaded(c.picture), c.drawn) << c.monsterClass;
  }
}

// The server's report on a monster (0x018C) opens window 77 with the record
// of the packet and the name of the monster the report skill (93) was last
// used on, cut before its "#"; the classes the report leaves out open nothing.
TEST_F(ClientCompanionWindowsTest, TheMonsterReportNamesTheMonsterTheSkillWasUsedOn) {
  auto* game = dynamic_cast<CGameMode*>(mode_.get());
  constexpr uint32_t kSensed = 5000001, kOther = 5000002;
  game->nameCards.SetName(kSensed, "Poring#12");
  game->nameCards.SetName(kOther, "Lunatic");
  const struct {
    uint32_t target;
    uint16_t monsterClass;
    const char* name;  // null: no window
  } cases[] = {{kSensed, 1002, "Poring"}, {kOther, 1063, "Lunatic"}, {kSensed, 1285, nullptr}, {kSensed, 1830, nullptr}};
  UIWindowMgr& windows = client.WindowManager();
  for (const auto& c : cases) {
    windows.DeleteWindow(WindowId::MonsterInfo);
    game->SendMsg(int(GameModeMsg::UseSkill), 93, intptr_t(c.target), 1, 1);
    std::vector<uint8_t> report(29, 0);
    report[0] = 0x8C, report[1] = 0x01;
    report[2] = uint8_t(c.monsterClass), report[3] = uint8_t(c.monsterClass >> 8);
    report[4] = 7;     // level
    report[18] = 23;   // element: kind 3
    report[20] = 100;  // the first element rate
    Deliver(report);
    auto* info = dynamic_cast<UIMonsterInfoWnd*>(windows.GetWindow(WindowId::MonsterInfo));
    ASSERT_EQ(info != nullptr, c.name != nullptr) << c.monsterClass;
    if (!info) continue;
    EXPECT_EQ(info->MonsterName(), c.name) << c.monsterClass;
    EXPECT_EQ(info->Record().level, 7) << c.monsterClass;
  }
}

// A taming attempt in the running client: the request (game-mode message 69
// with 10000) opens the slot machine for its target; only the first press
// sends 0x019F; the server's result (0x01A0) rolls the machine to frame 7
// (tamed) or 3 (failed) at 7 draws a frame, and it closes 2 s after it rests.
TEST_F(ClientCompanionWindowsTest, ATamingAttemptRollsTheSlotMachineToTheServersResult) {
  auto* game = dynamic_cast<CGameMode*>(mode_.get());
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  constexpr uint32_t kMonster = 5000123;  // BB 4B 4C 00
  const struct {
    uint8_t result;
    int32_t stopFrame;
  } cases[] = {{1, 7}, {0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.result));
    game->SendMsg(int(GameModeMsg::UseSkill), 10000, intptr_t(kMonster), 0, 0);
    auto* machine = dynamic_cast<UIPetTamingDeceiveWnd*>(windows.GetWindow(WindowId::PetTamingDeceive));
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->GetWidth(), 196);
    EXPECT_EQ(machine->GetHeight(), 256);
    EXPECT_EQ(machine->Target(), kMonster);
    machine->OnLBtnDown(10, 10);
    machine->OnLBtnDown(10, 10);
    Deliver({0xA0, 0x01, c.result});
    EXPECT_TRUE(server.Expect(testsupport::HexBytes("9F 01 BB 4B 4C 00"))) << server.LastError();
    EXPECT_EQ(machine->Reels().stopFrame, c.stopFrame);
    EXPECT_EQ(machine->Reels().ticksPerFrame, 7);
    EXPECT_EQ(machine->Reels().stopThreshold, 7);
    // Without the machine's frames it rests at once.
    machine->OnProcess();
    clock_.Advance(1999);
    machine->OnProcess();
    ASSERT_EQ(windows.GetWindow(WindowId::PetTamingDeceive), machine);
    clock_.Advance(1);
    machine->OnProcess();
    EXPECT_EQ(windows.GetWindow(WindowId::PetTamingDeceive), nullptr);
  }
  EXPECT_TRUE(server.ReadAvailable().empty()) << "one attempt per pull";
}

// The monster picture of a text link: one window (kept) takes each name and
// comes to the top; its title bar carries the base icon; its close button
// closes it.
TEST_F(ClientCompanionWindowsTest, TheMonsterPictureIsOneWindowUnderATitleBarWithTheBaseIcon) {
  const std::string icon = "유저인터페이스\\basic_interface\\sys_base_off.bmp";
  dir_.WriteFile(std::string(reinterpret_cast<const char*>(u8"data/texture/유저인터페이스/basic_interface/sys_base_off.bmp")),
                 restest::MakeBmp24(4, 4, std::vector<uint32_t>(16, 0xFF808080)));
  CResMgr& resources = client.Resources();
  const int bitmaps = resources.FindType("bmp");
  UIWindowMgr& windows = client.WindowManager();
  auto* picture = dynamic_cast<UIMonsterDisplayWnd*>(windows.MakeWindow(WindowId::MonsterDisplay));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetWidth(), 100);
  EXPECT_EQ(picture->GetHeight(), 150);
  for (const char* name : {"poring", "drops"}) {
    ASSERT_NE(windows.MakeWindow(WindowId::QuitMenu), nullptr);
    EXPECT_EQ(windows.MakeWindow(WindowId::MonsterDisplay), picture) << name;
    picture->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>(name), 1);
    EXPECT_EQ(picture->SpriteName(), name);
    EXPECT_EQ(windows.Windows().back(), picture) << name;
    windows.DeleteWindow(WindowId::QuitMenu);
  }
  picture->OnDraw();
  EXPECT_NE(resources.FindCached(bitmaps, CResMgr::MakeFullName(icon.c_str(), "texture\\")), nullptr);
  picture->SendMsg(nullptr, WindowMsg::Command, UIMonsterDisplayWnd::kClose);
  EXPECT_EQ(windows.GetWindow(WindowId::MonsterDisplay), nullptr);
}

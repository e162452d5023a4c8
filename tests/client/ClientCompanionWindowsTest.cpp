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
#include "state/StateNotify.h"
#include "state/companions/PetTalk.h"
#include "platform/SettingsStore.h"
#include "shell/RegistryKey.h"
#include "state/queries/NameQueries.h"
#include "ui/info/UICompanionWnds.h"
#include "ui/skills/UIListPickWnds.h"
#include "ui/status/UIBasicInfoWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"
#include "ui/pets/UIMonsterDisplayWnd.h"
#include "ui/pets/UIPetTamingDeceiveWnd.h"
#include "client/contents/ClientContents.h"
#include "contents/evolution/PetEvolutionMgr.h"
#include "script/ItemInstance.h"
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

// The evolution chosen from the pet's menu opens window 261 with the recipe
// of the evolution table; OK sends 0x09FB with the target egg and, for each
// material, the first identified stack's index and the needed count. Too
// little intimacy (2576), too small a first stack (2574) or a worn accessory
// (2607) says its line in red and sends nothing.
TEST_F(ClientCompanionWindowsTest, AnEvolutionGoesOutWithTheRecipesStacksOrSaysWhyNot) {
  constexpr int kEvolve = 466, kOk = 179;
  constexpr int32_t kEgg = 9001, kTarget = 9002, kJelly = 7010, kStone = 7011;
  roottest::LoadMessageTexts(client, {{2574, "(not enough material)"}, {2576, "(not close enough)"},
                                      {2607, "(take the accessory off)"}});
  // The evolution table as the client state makes it from the data file.
  dir_.WriteFile("system/PetEvolutionCln_vyk.lub",
                 "function main() InsertEvolutionRecipeLGU(9001, 9002, 7010, 3) "
                 "InsertEvolutionRecipeLGU(9001, 9002, 7011, 1) return true, 'good' end\n");
  client.State().Services().Managers().Destroy(state::StateManager::PetEvolution);
  ASSERT_TRUE(client.State().Services().Managers().Create(state::StateManager::PetEvolution));
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  ASSERT_NE(contents->PetEvolution(), nullptr);
  auto stack = [this](int16_t index, int32_t id, int count) {
    ITEM_INSTANCE item;
    item.index = index;
    item.SetItemId(id);
    item.identified = 1;
    item.count = count;
    client.State().Items().inventory.Append(item);
  };
  stack(2, kEgg, 1);
  stack(5, kJelly, 4);
  stack(6, kStone, 1);
  stack(7, kStone, 9);
  client.State().Companions().pet.eggIndex = 2;
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    int32_t intimacy, accessory, firstStone;
    const char* said;  // null when the request goes out
  };
  const Case cases[] = {
      {"too little intimacy", 900, 0, 1, "(not close enough)"},
      {"a worn accessory", 950, 10013, 1, "(take the accessory off)"},
      {"the first stack too small though the second would do", 950, 0, 0, "(not enough material)"},
      {"the request", 901, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Companions().pet.intimacy = c.intimacy;
    client.State().Companions().pet.accessory = c.accessory;
    for (ITEM_INSTANCE& item : client.State().Items().inventory.Entries())
      if (item.index == 6) item.count = c.firstStone;
    auto* pet = dynamic_cast<UIPetInfoWnd*>(windows.MakeWindow(WindowId::PetInfo));
    ASSERT_NE(pet, nullptr);
    const size_t before = windows.RecentChatLines().size();
    pet->SendMsg(nullptr, WindowMsg::ChooseListRow, kEvolve, kTarget);
    UIWindow* evolve = windows.GetWindow(WindowId::PetEvolution);
    if (c.intimacy <= 900) {
      EXPECT_EQ(evolve, nullptr);
    } else {
      ASSERT_NE(evolve, nullptr);
      evolve->SendMsg(nullptr, WindowMsg::Command, kOk);
    }
    if (c.said) {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.said);
      EXPECT_EQ(windows.RecentChatLines().back().colour, 0x0000FFu);
      EXPECT_EQ(server.ReadAvailable().size(), 0u);
    } else {
      EXPECT_TRUE(server.Expect(testsupport::HexBytes("FB 09 10 00 2A 23 00 00 05 00 03 00 06 00 01 00")))
          << server.LastError();
      EXPECT_EQ(windows.GetWindow(WindowId::PetEvolution), nullptr);
    }
    windows.DeleteWindow(WindowId::PetEvolution);
    windows.DeleteWindow(WindowId::PetInfo);
    windows.ProcessInput(client.GetShell().modeContext.mouse);
  }
}

// The menu's evolution rows (message 2568) name each target by the pet text of
// the class that hatches from its egg, or by that class's name when the
// scripts give it none.
TEST_F(ClientCompanionWindowsTest, TheEvolutionRowsNameTheTargetsByTheirPetTextOrClass) {
  constexpr int32_t kEgg = 9001;
  roottest::LoadMessageTexts(client, {{2568, "Evolve into %s"}});
  dir_.WriteFile("system/PetEvolutionCln_vyk.lub",
                 "function main() InsertEvolutionRecipeLGU(9001, 9002, 7010, 3) "
                 "InsertEvolutionRecipeLGU(9001, 9003, 7010, 1) return true, 'good' end\n");
  CClientState& state = client.State();
  state.Services().Managers().Destroy(state::StateManager::PetEvolution);
  ASSERT_TRUE(state.Services().Managers().Create(state::StateManager::PetEvolution));
  ITEM_INSTANCE egg;
  egg.index = 2;
  egg.SetItemId(kEgg);
  egg.identified = 1;
  egg.count = 1;
  state.Items().inventory.Append(egg);
  state.Companions().pet.eggIndex = 2;
  // The test client loads no data scripts: a script layer of the test's own.
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(R"(
    function GetPetJTID_by_PetEggITID(egg) if egg == 9002 then return 1031 end return 1032 end
    function GetPetString(pet) if pet == 1031 then return "Poporing" end return "" end)",
                                          "pets", &error))
      << error;
  if (state.m_jobNames.size() <= 1032) state.m_jobNames.resize(1033);
  state.m_jobNames[1031] = "POPORING";
  state.m_jobNames[1032] = "DROPS";
  auto* pet = dynamic_cast<UIPetInfoWnd*>(client.WindowManager().MakeWindow(WindowId::PetInfo));
  ASSERT_NE(pet, nullptr);
  std::vector<std::string> rows;
  for (const PetMenuEntry& entry : pet->MenuEntries())
    if (entry.command == 466) rows.push_back(entry.text);
  EXPECT_EQ(rows, (std::vector<std::string>{"Evolve into Poporing", "Evolve into DROPS"}));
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

namespace {

// A packet of a length with fields written at their offsets (little-endian).
struct Fields {
  std::vector<uint8_t> bytes;
  Fields(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Fields& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
};

// An actor standing in sight (0x09FF) of an object type and a job, on cell (18, 20).
std::vector<uint8_t> StandingActor(uint32_t id, int objectType, int job) {
  Fields p(0x09FF, 84);
  p.At(2, 84, 2).At(4, objectType, 1).At(5, id, 4).At(9, id + 1, 4).At(13, 150, 2).At(23, job, 2);
  p.At(63, 0x04, 1).At(64, 0x81, 1).At(65, 0x40, 1).At(69, 10, 2);
  return p.bytes;
}

std::vector<uint8_t> PetUpdate(int kind, uint32_t id, int32_t value) {
  return Fields(0x01A4, 11).At(2, uint8_t(kind), 1).At(3, id, 4).At(7, uint32_t(value), 4).bytes;
}

std::vector<uint8_t> HomunUpdate(int kind, uint32_t id, int32_t value) {
  return Fields(0x0230, 12).At(3, uint8_t(kind), 1).At(4, id, 4).At(8, uint32_t(value), 4).bytes;
}

// The text the player has in an edit field of the window.
bool HoldsTypedText(UIWindow& window, const std::string& text) {
  for (UIWindow* child : window.GetChildren())
    if (auto* edit = dynamic_cast<EditTextParts*>(child); edit && edit->EditText() == text) return true;
  return false;
}

}  // namespace

// The pet's updates (0x01A4) store its values whether or not it is in sight;
// in sight they follow its look, and the open pet window shows them (the
// intimacy's band text) without touching the name the player is typing.
TEST_F(ClientCompanionWindowsTest, PetUpdatesReachTheRecordAndLeaveTheNameBeingTyped) {
  roottest::LoadMessageTexts(client, {{669, "Shy"}, {674, "Loyal"}, {675, "Devoted"}});
  constexpr uint32_t kPet = 3000001, kAway = 3000005;
  Deliver(StandingActor(kPet, 7, 1002));
  Deliver(PetUpdate(0, kPet, 0));
  CClientState& state = client.State();
  PetInfo& pet = state.Companions().pet;
  ASSERT_EQ(state.Companions().petId, int32_t(kPet));
  EXPECT_EQ(pet.monsterId, 1002);
  pet.hunger = 50, pet.intimacy = 300;
  auto* window = dynamic_cast<UIPetInfoWnd*>(client.WindowManager().MakeWindow(WindowId::PetInfo));
  ASSERT_NE(window, nullptr);
  window->UpdateIntimacy();
  ASSERT_EQ(window->IntimacyText(), "Shy");
  window->ShowName("Bouncy");  // the player types a new name
  struct Case {
    const char* what;
    int kind;
    uint32_t id;
    int32_t value;
    int32_t hunger, previousHunger, intimacy, accessory;
    const char* intimacyText;
    bool redrawn;
  };
  const Case cases[] = {
      {"hunger", 2, kPet, 20, 20, 50, 300, 0, "Shy", true},
      {"intimacy", 1, kPet, 800, 20, 50, 800, 0, "Loyal", true},
      {"intimacy out of sight", 1, kAway, 950, 20, 50, 950, 0, "Devoted", true},
      {"hunger out of sight", 2, kAway, 10, 10, 20, 950, 0, "Devoted", true},
      {"accessory out of sight", 3, kAway, 10013, 10, 20, 950, 0, "Devoted", false},
      {"accessory", 3, kPet, 10013, 10, 20, 950, 10013, "Devoted", true},
      {"no accessory", 3, kPet, 0, 10, 20, 950, 0, "Devoted", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(PetUpdate(c.kind, c.id, c.value));
    EXPECT_EQ(pet.hunger, c.hunger);
    EXPECT_EQ(pet.previousHunger, c.previousHunger);
    EXPECT_EQ(pet.intimacy, c.intimacy);
    EXPECT_EQ(pet.accessory, c.accessory);
    EXPECT_EQ(window->IntimacyText(), c.intimacyText);
    EXPECT_EQ(window->IsDirty(), c.redrawn);
    EXPECT_TRUE(HoldsTypedText(*window, "Bouncy"));
    window->Render(true);
  }
  // The pet's own information sets the name field to the name it gives.
  Fields info(0x01A2, 37);
  for (size_t i = 0; i < 4; ++i) info.At(2 + i, uint8_t("Rolo"[i]), 1);
  info.At(27, 5, 2).At(29, 10, 2).At(31, 950, 2);
  Deliver(info.bytes);
  EXPECT_TRUE(HoldsTypedText(*window, "Rolo"));
}

// 0x01A4 kind 6: the pet hatched (1) from the egg chosen in the egg list
// marks that egg, makes it the active one and closes the list; the pet going
// back (0) unmarks the active egg, forgets it and closes the pet window, the
// egg list staying as it was.
TEST_F(ClientCompanionWindowsTest, HatchingAndReturningFollowTheChosenEgg) {
  CClientState& state = client.State();
  for (const int index : {5, 7}) {
    ITEM_INSTANCE egg;
    egg.index = index;
    egg.SetItemId(9001);
    egg.count = 1;
    egg.identified = 1;
    state.Items().inventory.Append(egg);
  }
  UIWindowMgr& windows = client.WindowManager();
  const auto eggList = [&] {
    Deliver(Fields(0x01A6, 8).At(2, 8, 2).At(4, 5, 2).At(6, 7, 2).bytes);
    return dynamic_cast<UIPetEggListWnd*>(windows.GetWindow(WindowId::PetEggList));
  };
  const auto closed = [&](int id) {
    windows.ProcessInput(client.GetShell().modeContext.mouse);  // closed windows go at the next frame
    return windows.GetWindow(id) == nullptr;
  };
  const auto flag = [&](int index) { return state.Items().inventory.Get(index).damaged; };
  PetInfo& pet = state.Companions().pet;

  UIPetEggListWnd* list = eggList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2);
  list->OnLBtnDown(20, UIListPickWnd::kListTop + UIListPickWnd::kRowHeight + 4);  // the second egg
  ASSERT_EQ(list->Selected(), 1);
  Deliver(PetUpdate(6, 0, 1));
  EXPECT_EQ(flag(7), 1);
  EXPECT_EQ(flag(5), 0);
  EXPECT_EQ(pet.eggIndex, 7);
  EXPECT_TRUE(closed(WindowId::PetEggList));

  // Hatching with the list closed changes nothing.
  Deliver(PetUpdate(6, 0, 1));
  EXPECT_EQ(pet.eggIndex, 7);

  ASSERT_NE(windows.MakeWindow(WindowId::PetInfo), nullptr);
  list = eggList();
  ASSERT_NE(list, nullptr);
  Deliver(PetUpdate(6, 0, 0));
  EXPECT_EQ(flag(7), 0);
  EXPECT_EQ(pet.eggIndex, -1);
  EXPECT_EQ(pet.monsterId, -1);
  EXPECT_TRUE(closed(WindowId::PetInfo));
  EXPECT_FALSE(closed(WindowId::PetEggList));
  // A value the packet does not name leaves the list open too.
  Deliver(PetUpdate(6, 0, 2));
  EXPECT_FALSE(closed(WindowId::PetEggList));
}

// The homunculus's updates (0x0230): its three values are stored, the
// fullness (2) also refreshes the status displays, the look goes back to the
// job for value 3's 0, and an account of special access 3 sees the first two
// as chat lines.
TEST_F(ClientCompanionWindowsTest, HomunculusUpdatesStoreTheirValuesAndTheFullnessRefreshesTheStatus) {
  constexpr uint32_t kHomun = 3000002;
  Deliver(StandingActor(kHomun, 8, 6001));
  Deliver(HomunUpdate(0, kHomun, 0));
  CClientState& state = client.State();
  ASSERT_EQ(state.Companions().homunId, int32_t(kHomun));
  const HomunInfo& homun = state.Companions().homun;
  EXPECT_TRUE(homun.present);
  EXPECT_EQ(homun.displayJob, 6001);
  auto* basic = dynamic_cast<UIBasicInfoWnd*>(client.WindowManager().MakeWindow(WindowId::BasicInfo));
  ASSERT_NE(basic, nullptr);
  // Account 42 has special access 3, in a settings file of the test's own.
  platform::SettingsStore settings(dir_.Join("settings.json"));
  platform::SettingsStore* const kept = state.Settings();
  state.SetSettings(&settings);
  const std::string key = ProgramRegistryKey() + "\\" + state::kSpecialAccessKey;
  settings.CreateKey(key);
  settings.SetValue(key, state::kSpecialAccessValue, platform::SettingValue::FromString("42:3"));
  struct Case {
    int kind;
    int32_t value;
    bool specialAccess;
    int which;                 // the value stored (0 to 2)
    bool statusRefreshed;
    const char* line;          // the chat line, or none
  };
  const Case cases[] = {
      {1, 250, false, 0, false, nullptr}, {1, 260, true, 0, false, "260"},
      {2, 70, false, 1, true, nullptr},   {2, 71, true, 1, true, "Full : 71"},
      {3, 9, true, 2, false, nullptr},    {3, 0, false, 2, false, nullptr},
  };
  int level = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.value);
    state.Character().accountId = c.specialAccess ? 42 : 2000001;
    basic->SendMsg(nullptr, WindowMsg::Refresh);
    state.Status().baseLevel = ++level;  // not yet shown
    const size_t mark = client.WindowManager().RecentChatLines().size();
    Deliver(HomunUpdate(c.kind, kHomun, c.value));
    EXPECT_EQ(homun.updateValues[size_t(c.which)], c.value);
    EXPECT_EQ(basic->Shown().baseLevel == std::to_string(level), c.statusRefreshed);
    const auto& lines = client.WindowManager().RecentChatLines();
    EXPECT_EQ(lines.size() - mark, c.line ? 1u : 0u);
    if (c.line && lines.size() > mark) { EXPECT_EQ(lines.back().text, c.line); }
  }
  state.SetSettings(kept);
}

// Feeding results: the fed pet says its feeding talk entry (0x01A9) and the
// line names the food with the count left; a refused feeding names the food
// it lacked, for the pet and the homunculus alike.
TEST_F(ClientCompanionWindowsTest, FeedingResultsSayTheirLinesAndTheFedPetTalks) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  roottest::LoadMessageTexts(client, {{2578, "%s fed, %d left"}, {3281, "%s eaten, %d left"}, {591, "No %s"}});
  CClientState& state = client.State();
  state.Companions().pet.hunger = 60;
  state.Companions().pet.intimacy = 950;
  ITEM_INSTANCE food;
  food.index = 3;
  food.SetItemId(537);
  food.count = 4;
  food.identified = 1;
  state.Items().inventory.Append(food);
  struct Case {
    uint16_t id;
    uint8_t fed;
    const char* ending;  // of the line said
    bool talks;
  };
  for (const Case c : {Case{0x01A3, 1, " fed, 4 left", true}, Case{0x01A3, 0, "", false},
                       Case{0x022F, 1, " eaten, 4 left", false}, Case{0x022F, 0, "", false}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << int(c.fed));
    server.ReadAvailable();
    const size_t mark = client.WindowManager().RecentChatLines().size();
    Deliver(Fields(c.id, 7).At(2, c.fed, 1).At(3, 537, 4).bytes);
    const auto& lines = client.WindowManager().RecentChatLines();
    ASSERT_GT(lines.size(), mark);
    const std::string& said = lines[mark].text;
    if (c.fed) {
      EXPECT_EQ(lines[mark].colour, 0xFFFF64u);
      ASSERT_GT(said.size(), std::string(c.ending).size());
      EXPECT_EQ(said.substr(said.size() - std::string(c.ending).size()), c.ending);
    } else {
      EXPECT_EQ(lines[mark].colour, 0x1E1EF5u);
      EXPECT_EQ(said.rfind("No ", 0), 0u) << said;
      EXPECT_GT(said.size(), 3u);
    }
    const testsupport::ByteString sent = server.ReadAvailable();
    if (!c.talks) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    const int32_t entry = companions::PetTalkEntry(1002, companions::kPetFeeding, companions::PetHungerLevel(60),
                                                   state.GetSex());
    const std::vector<uint8_t> talk = Fields(0x01A9, 6).At(2, uint32_t(entry), 4).bytes;
    ASSERT_GE(sent.size(), 6u);
    EXPECT_EQ(testsupport::ByteString(sent.begin(), sent.begin() + 6), testsupport::ByteString(talk.begin(), talk.end()));
  }
}

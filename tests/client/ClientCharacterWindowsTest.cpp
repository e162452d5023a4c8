// The character windows and the styling shop in the composed client: made by
// the client's window manager with the client's facts over a running game
// mode, drawn for a few frames on the null back end (the figures go through
// the character renderer and the window character drawing over the client
// state's looks), and the shop's purchase going out through the connection;
// the creation window offers the Doram race as the external settings allow;
// the skill window's two switches are the saved options; a tracked
// achievement brings its tracking window back with the basic window; the
// item description shows a restricted item's move-restriction button; the
// titles the achievement list gives are chosen on the equipment window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "client/contents/ClientContents.h"
#include "contents/achievements/AchievementMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/character/UICharacterWindows.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIListBox.h"
#include "ui/itemdesc/UIItemCollectionWnd.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/login/UIMakeCharWnd.h"
#include "ui/skills/UINewSkillListWnd.h"
#include "ui/status/UIItemParamChangeDisplayWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/skills/UISkillSmallWnds.h"
#include "ui/controls/UITextViewer.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"
#include "world/actors/Pc.h"
#include "world/view/World.h"
#include "ui/styling/UIStylingShopWnd.h"
#include "ui/styling/UIStylingTabs.h"
#include "ui/dressroom/UISecondCostumeWnd.h"
#include "ui/styling/UIMyStyleWnd.h"

namespace {

class ClientCharacterWindowsTest : public roottest::FieldClientTest {};

TEST_F(ClientCharacterWindowsTest, FiguresDrawOverTheRunningGame) {
  roottest::WriteFieldMap(dir_);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMemoryMgr));
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto* target = dynamic_cast<UIRenderTargetWnd*>(windows.MakeWindow(WindowId::RenderTarget));
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Look().job, 4073);
  // Its sample effect runs in the client's effect manager, at the top left.
  EXPECT_TRUE(target->EffectLaunched());
  EXPECT_EQ(target->GetX(), 0);
  EXPECT_EQ(target->GetY(), 0);
  auto* preview = dynamic_cast<UIPreviewEquipWnd*>(windows.MakeWindow(WindowId::PreviewEquip));
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->HasFigure());
  auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(shop->Display(UIStylingShopWnd::kHairTab), nullptr);
  for (int i = 0; i < 3; ++i) {
    windows.OnProcess();
    windows.Render();
  }
  // The dress room draws its figure the same way.
  ASSERT_NE(windows.MakeWindow(WindowId::SecondCostume), nullptr);
  windows.OnProcess();
  windows.Render();
  windows.DeleteWindow(WindowId::RenderTarget);
  windows.DeleteWindow(WindowId::PreviewEquip);
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::RenderTarget), nullptr);
  windows.DeleteWindow(WindowId::StylingShop);
  windows.DeleteWindow(WindowId::SecondCostume);
  windows.ProcessInput(client.GetShell().modeContext.mouse);
  client.Managers().DestroyManager(Manager::EffectMemoryMgr);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientCharacterWindowsTest, TheCreationWindowOffersDoramAsTheExternalSettingsSay) {
  for (uint8_t allowed : {uint8_t{0}, uint8_t{1}}) {
    client.State().Login().newCharRace = allowed;
    auto* make = dynamic_cast<UINewMakeCharWnd*>(client.WindowManager().MakeWindow(WindowId::NewMakeCharacter));
    ASSERT_NE(make, nullptr);
    ASSERT_NE(make->RaceButton(1), nullptr);
    // The Doram button answers only while the race is offered.
    make->SendMsg(make->RaceButton(1), WindowMsg::Command, 199);
    EXPECT_EQ(make->Race(), allowed == 1 ? 1 : 0);
    client.WindowManager().DeleteWindow(WindowId::NewMakeCharacter);
    client.WindowManager().OnProcess();
  }
}

TEST_F(ClientCharacterWindowsTest, TheSkillWindowsSwitchesAreTheSavedOptions) {
  state::SavedOptions& saved = client.State().Options().saved;
  saved.isSimpleSkillWnd = 1;  // "Simplicity_SkillList": the list layout
  saved.bShowSkillDescript = 0;
  auto* skills = dynamic_cast<UINewSkillListWnd*>(client.WindowManager().MakeWindow(WindowId::NewSkillList));
  ASSERT_NE(skills, nullptr);
  skills->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kDescription);
  EXPECT_EQ(saved.bShowSkillDescript, 1);
  // Minimising leaves the list layout for the tree (560 wide) and saves it.
  skills->SendMsg(nullptr, WindowMsg::Command, UINewSkillListWnd::kMinimise);
  EXPECT_EQ(saved.isSimpleSkillWnd, 0);
  EXPECT_EQ(skills->GetWidth(), 560);
}

// The parameter strip reads the item tables' two values and location of each
// item and the equipment worn in slots 0-7.
TEST_F(ClientCharacterWindowsTest, TheParameterStripComparesByTheItemTables) {
  ItemTables& tables = client.State().m_itemTables;
  struct Kind {
    int32_t id;
    std::vector<int32_t> params;
    uint32_t location;
  };
  for (const Kind& k : {Kind{1201, {30, 0}, 2}, Kind{1101, {55, 0}, 2}, Kind{2301, {0, 8}, 16}, Kind{1501, {5}, 4}}) {
    tables.Items()[k.id].params = k.params;
    tables.Items()[k.id].slotMask = k.location;
  }
  auto wear = [&](size_t slot, int32_t id, int32_t location) {
    ITEM_INSTANCE& item = client.State().Items().equipSlots[slot];
    item.SetItemId(id);
    item.count = 1, item.location = location;
  };
  wear(0, 1201, 34);
  wear(1, 2301, 16);
  wear(2, 1201, 34);  // a two-handed weapon fills two slots and counts once
  auto* strip = dynamic_cast<UIItemParamChangeDisplayWnd*>(
      client.WindowManager().MakeWindow(UIItemParamChangeDisplayWnd::kWindowId));
  ASSERT_NE(strip, nullptr);
  struct Case {
    const char* item;
    int32_t attackNow, attackAfter, defenceNow, defenceAfter;
  };
  // 1501 holds one value: the values compared before stay, and nothing is worn at its location.
  for (const Case& c : {Case{"1101", 30, 55, 8, 8}, Case{"1501", 30, 85, 8, 8}, Case{"2301", 30, 30, 8, 8}}) {
    strip->SendMsg(nullptr, WindowMsg::CompareItem, reinterpret_cast<intptr_t>(c.item), 0);
    EXPECT_EQ(strip->AttackNow(), c.attackNow) << c.item;
    EXPECT_EQ(strip->AttackAfter(), c.attackAfter) << c.item;
    EXPECT_EQ(strip->DefenceNow(), c.defenceNow) << c.item;
    EXPECT_EQ(strip->DefenceAfter(), c.defenceAfter) << c.item;
  }
}

TEST_F(ClientCharacterWindowsTest, TheItemDescriptionReadsTheMoveRestrictionTable) {
  // id drop trade storage cart npc mail auction guild
  client.State().m_itemTables.ReadMoveInfo("7003\t1\t0\t0\t0\t0\t0\t0\t0\t\n");
  UIWindowMgr& m = client.WindowManager();
  for (int32_t id : {7003, 7004}) {
    ITEM_INSTANCE item;
    item.SetItemId(id);
    item.type = 3;
    item.identified = 1;
    UIWindow* w = m.MakeWindow(WindowId::ItemCollection);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item), 0);
    auto* d = dynamic_cast<UIItemCollectionWnd*>(m.GetWindow(WindowId::ItemCollection));
    ASSERT_NE(d, nullptr);
    m.OnProcess();
    m.Render();
    EXPECT_EQ(d->MoveInfoShown(), id == 7003) << id;
    if (id == 7003) {
      EXPECT_EQ(d->MoveInfoButton()->toolTipKey, 7003);
    }
  }
}

// With several charsets shown the description's lines carry the charset tag.
TEST_F(ClientCharacterWindowsTest, TheItemDescriptionTagsItsLinesWithTheCharset) {
  UIWindowMgr& m = client.WindowManager();
  ITEM_INSTANCE egg;
  egg.SetItemId(9001);
  egg.type = 7;
  egg.identified = 1;
  for (bool multi : {false, true}) {
    client.ClientInfo().multiCharset = multi;
    egg.refine = multi ? 1 : 0;  // another record each round
    UIWindow* w = m.MakeWindow(WindowId::ItemCollection);
    ASSERT_NE(w, nullptr);
    w->SendMsg(nullptr, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&egg), 0);
    auto* d = dynamic_cast<UIItemCollectionWnd*>(m.GetWindow(WindowId::ItemCollection));
    ASSERT_NE(d, nullptr);
    ASSERT_FALSE(d->ViewerTexts().empty());
    EXPECT_EQ(d->ViewerTexts().back().rfind('|', 0) == 0, multi) << d->ViewerTexts().back();
  }
}

// The skill description asks the script with the player's job and the skill;
// on a client of several charsets its text carries the language's tag, and a
// skill the script fails on shows one row "Unknown Skill".
TEST_F(ClientCharacterWindowsTest, TheSkillDescriptionIsTheScriptsTextUnderTheCharsetTag) {
  UIWindowMgr& m = client.WindowManager();
  client.State().Character().job = 4;
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk(
      "function GetSkillDescript(job, skill, flag)\n"
      "  if skill == 28 then return 'Heal ' .. job .. ' ' .. flag end\n"
      "  error('no such skill')\n"
      "end\n",
      "skilldesc", &error))
      << error;
  const struct {
    bool multi;
    int32_t skill;
    std::string first;  // the first row
  } cases[] = {{false, 28, "Heal 4 0"}, {true, 28, "|"}, {false, 99, "Unknown Skill"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.multi) + " " + std::to_string(c.skill));
    client.ClientInfo().multiCharset = c.multi;
    auto* d = dynamic_cast<UISkillDescribeWnd*>(m.MakeWindow(WindowId::SkillDescribe));
    ASSERT_NE(d, nullptr);
    d->SendMsg(nullptr, WindowMsg::DescribeSkill, c.skill, 0, 0, 0);
    ASSERT_NE(d->Viewer(), nullptr);
    ASSERT_FALSE(d->Viewer()->Rows().empty());
    EXPECT_EQ(d->Viewer()->Rows()[0].rfind(c.first, 0), 0u) << d->Viewer()->Rows()[0];
    m.DeleteWindow(WindowId::SkillDescribe);
  }
}

// The equipment window's damage tab over the client's scripts: the skins the
// script names (a nameless one leaves no column of its own), scrolled
// sideways by whole columns as far as the client state's skin count allows,
// the nameless one counted, and not paged by the bar's track; a picked column
// and a direction are applied only by the apply button, which fills the
// client state's resource names, million unit and the saved skin and
// direction from the script; nothing goes to the server.
TEST_F(ClientCharacterWindowsTest, TheDamageTabAppliesTheScriptsSkinAndTheChosenDirection) {
  UIWindowMgr& m = client.WindowManager();
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
    client.State().m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk(
      "function GetDamageSkinName(i) if i == 2 then return end return 'skin' .. i, 'pre' .. i end\n"
      "function GetDamageResourceName(i) return 'a' .. i, 'b' .. i, 'c' .. i end\n"
      "function GetDamageMillionUnit(i) return 1000 * i end\n",
      "damageskins", &error))
      << error;
  client.State().m_damageSkinCount = 6;
  client.State().Options().saved.damageSkin = 0;
  client.State().Options().saved.damageDir = 0;
  auto* w = dynamic_cast<UIEquipWnd*>(m.MakeWindow(WindowId::Equipment));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->SkinNames(), (std::vector<std::string>{"skin0", "skin1", "skin3", "skin4", "skin5"}));
  w->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kDamage);
  ASSERT_NE(w->ApplyButton(), nullptr);
  EXPECT_TRUE(w->ApplyButton()->IsShown());
  ASSERT_NE(w->SkinBar(), nullptr);
  EXPECT_TRUE(w->SkinBar()->IsShown()) << "six skins need the bar";
  EXPECT_EQ(w->SkinBar()->range, 2) << "the bar spans the six skins the client state counts";
  EXPECT_EQ(w->SkinBar()->total, 6);
  UIScrollBar* bar = w->SkinBar();
  const int middle = bar->GetHeight() / 2;
  auto pressTrack = [bar, middle] {
    for (int x = 0; x < bar->GetWidth(); ++x)
      if (bar->HitPart(x, middle) == UIScrollBar::kTrackAfter) {
        bar->OnLBtnDown(x, middle);
        bar->OnLBtnUp(x, middle);
        return intptr_t(0);
      }
    ADD_FAILURE() << "no track after the thumb";
    return intptr_t(-1);
  };
  struct Step {
    const char* what;
    std::function<intptr_t()> act;
    intptr_t answer;
    int first, selected, direction;
  };
  const Step steps[] = {
      {"a press on the bar's track pages nothing", pressTrack, 0, 0, 0, 0},
      {"a scroll past the end stops at the last four of six",
       [&] { return w->SendMsg(nullptr, WindowMsg::ScrollHorizontallyBy, 5); }, 2, 2, 0, 0},
      {"the wheel turned up scrolls back", [&] { w->OnWheel(120); return intptr_t(0); }, 0, 1, 0, 0},
      {"and once more", [&] { w->OnWheel(120); return intptr_t(0); }, 0, 0, 0, 0},
      {"a press on the second column picks its skin", [&] { w->OnLBtnUp(6 + 68 + 10, 100); return intptr_t(0); }, 0, 0, 1, 0},
      {"a press below the columns picks nothing", [&] { w->OnLBtnUp(6 + 10, 151); return intptr_t(0); }, 0, 0, 1, 0},
      {"the third direction",
       [&] { return w->SendMsg(w->DirectionButton(2), WindowMsg::Command, UIEquipWnd::kDirection); }, 0, 0, 1, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    EXPECT_EQ(s.act(), s.answer);
    EXPECT_EQ(w->FirstSkin(), s.first);
    EXPECT_EQ(w->SelectedSkin(), s.selected);
    EXPECT_EQ(w->SelectedDirection(), s.direction);
  }
  EXPECT_EQ(client.State().Options().saved.damageSkin, 0) << "nothing is applied before the apply button";
  EXPECT_EQ(client.State().Options().saved.damageDir, 0);
  w->SendMsg(nullptr, WindowMsg::Command, UIEquipWnd::kApply);
  EXPECT_EQ(client.State().Options().saved.damageSkin, 1);
  EXPECT_EQ(client.State().Options().saved.damageDir, 2);
  EXPECT_EQ(client.State().m_msgEffectNames[0], "a1");
  EXPECT_EQ(client.State().m_msgEffectNames[2], "c1");
  EXPECT_EQ(client.State().m_damageMillionUnit, 1000);
  EXPECT_NE(m.GetWindow(WindowId::Equipment), nullptr) << "the window stays open";
}

// The titles of the rewards the server's achievement list (0x0A23) reports
// received fill the equipment window's title list after its release row, more
// than its box shows; the wheel reaches the last, and a double click on it
// asks the map server for that title (0x0A2E).
TEST_F(ClientCharacterWindowsTest, TheTitlesOfReceivedRewardsAreChosenOnTheEquipmentWindow) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  GameModeContext context(client.GameContext());
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(context, server));
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  constexpr int kTitles = 9;
  auto table = std::make_unique<CAchievementMgr>();
  for (int i = 0; i < kTitles; ++i) {
    ASSERT_TRUE(table->InsertInfo(10 + i, "Deed", "", "", 10).first);
    ASSERT_TRUE(table->SetReward(10 + i, CAchievementMgr::Reward::kTitle, 1001 + i).first);
  }
  contents->SetAchievements(std::move(table));
  // struct.pack('<HHiiHii', 0x0A23, 22 + 50 * n, n, 120, 3, 40, 100), then per
  // entry its id, completed, ten counters and the time, and the reward received.
  constexpr int kLength = 22 + 50 * kTitles;
  std::vector<uint8_t> list = {0x23, 0x0A, uint8_t(kLength), uint8_t(kLength >> 8), kTitles, 0, 0, 0, 120, 0, 0, 0,
                               3, 0, 40, 0, 0, 0, 100, 0, 0, 0};
  for (int i = 0; i < kTitles; ++i) {
    list.insert(list.end(), {uint8_t(10 + i), 0, 0, 0, 1});
    list.insert(list.end(), 44, 0);
    list.push_back(1);
  }
  Deliver(list);

  UIWindowMgr& windows = client.WindowManager();
  auto* w = dynamic_cast<UIEquipWnd*>(windows.MakeWindow(WindowId::Equipment));
  ASSERT_NE(w, nullptr);
  w->SendMsg(nullptr, WindowMsg::TabChanged, UIEquipWnd::kTitles);
  UIListBoxTitle* titles = w->TitleList();
  ASSERT_NE(titles, nullptr);
  ASSERT_TRUE(titles->IsShown());
  std::vector<int32_t> ids;
  for (const auto& [row, entry] : titles->Rows()) ids.push_back(entry.id);
  EXPECT_EQ(ids, (std::vector<int32_t>{0, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009}));
  ASSERT_GT(titles->RowCount(), titles->RowsPerPage());
  titles->OnWheel(-120);
  const int y = (titles->RowCount() - 1 - titles->firstRow) * titles->rowHeight + 5;
  ASSERT_LT(y, titles->GetHeight());
  titles->OnLBtnDown(20, y);
  titles->OnLBtnDblClk(20, y);
  const testsupport::ByteString sent = server.Read(6, 2000);
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.end()), (std::vector<uint8_t>{0x2E, 0x0A, 0xF1, 0x03, 0, 0}));
  windows.DeleteWindow(WindowId::Equipment);
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  mode->OnExit();
  context.link.Disconnect();
}

TEST_F(ClientCharacterWindowsTest, ATrackedAchievementComesBackWithTheBasicWindow) {
  UIWindowMgr& windows = client.WindowManager();
  ASSERT_NE(windows.MakeWindow(WindowId::BasicInfo), nullptr);
  EXPECT_EQ(windows.GetWindow(WindowId::AchievementTracing), nullptr);
  windows.DeleteWindow(WindowId::BasicInfo);
  windows.OnProcess();
  ClientContents* contents = ContentsOf(client.State());
  ASSERT_NE(contents, nullptr);
  contents->Progress().ToggleTrackedAchievement(
      101, [](int32_t) { return state::AchievementDescription{"First steps", 0, {}}; });
  ASSERT_FALSE(contents->Progress().Tracked().empty());
  ASSERT_NE(windows.MakeWindow(WindowId::BasicInfo), nullptr);
  EXPECT_NE(windows.GetWindow(WindowId::AchievementTracing), nullptr);
}

// The server's word (0x0A02) opens the dress room with the lists the four
// script functions give (n from 1 until no name comes; the clothes styles
// asked with the displayed job too); each list starts on the player's
// present value, or on its first entry when that value is not in it; an empty
// list gives the figure 0.
TEST_F(ClientCharacterWindowsTest, TheDressRoomListsAreTheScriptsAndStartOnThePresentLook) {
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk(
      "function _get_DressHeadPaletteList(sex, n) if n <= 3 then return 'dye ' .. n, n * 10 end end\n"
      "function _get_Headstylelist(sex, n) if n == 1 then return 'short', 4 elseif n == 2 then return 'long', 7 end end\n"
      "function _get_DressBodyPaletteList(sex, n) return nil end\n"
      "function _get_dresslist(sex, job, n) if n <= 2 then return 'dress ' .. job .. '/' .. sex, job + n end end\n",
      "dress lists", &error))
      << error;
  state.SetSex(1);
  state.Character().job = 7;
  state.Character().headPalette = 20;
  state.Character().head = 9;  // in no list: the first entry
  const int job = state.GetDisplayJob();
  state.Character().bodyStyle = job + 2;  // the dress worn: the second clothes style
  Deliver({0x02, 0x0A, 0, 0});
  auto* room = dynamic_cast<UISecondCostumeWnd*>(client.WindowManager().GetWindow(WindowId::SecondCostume));
  ASSERT_NE(room, nullptr);
  const struct {
    std::vector<std::string> names;
    int selection;
  } expected[] = {{{"dye 1", "dye 2", "dye 3"}, 1},
                  {{"short", "long"}, 0},
                  {{}, 0},
                  {{"dress " + std::to_string(job) + "/1", "dress " + std::to_string(job) + "/1"}, 1}};
  for (int c = 0; c < UISecondCostumeWnd::kCategories; ++c) {
    SCOPED_TRACE(c);
    std::vector<std::string> names;
    for (const DressEntry& e : room->Entries(c)) names.push_back(e.name);
    EXPECT_EQ(names, expected[c].names);
    EXPECT_EQ(room->Selection(c), expected[c].selection);
  }
  EXPECT_EQ(room->SelectedValue(0), 20);
  EXPECT_EQ(room->SelectedValue(1), 4);
  EXPECT_EQ(room->SelectedValue(2), 0);
  EXPECT_EQ(room->SelectedValue(3), job + 2);
  client.WindowManager().DeleteWindow(WindowId::SecondCostume);
}

// The hair tab's dye buttons: a chosen dye stays pressed after the click
// (released inside or outside, the tab is told), and
// the no-dye button, which has no mouse-over art, names itself in the mode's
// balloon 20 pixels above it.
TEST_F(ClientCharacterWindowsTest, DyesStayPressedAndNoDyeIsNamed) {
  roottest::WriteFieldMap(dir_);
  roottest::ClientNullRenderer renderer(client, 640, 480);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* display = shop->Display(UIStylingShopWnd::kHairTab);
  ASSERT_NE(display, nullptr);
  auto* hair = dynamic_cast<UIBasicStylingWnd*>(display->GetParent());
  ASSERT_NE(hair, nullptr);
  UIBitmapButton* noDye = hair->NoDye();
  ASSERT_NE(noDye, nullptr);
  const auto balloons = [&windows] {
    std::vector<UITransBalloonText*> out;
    for (UIWindow* w : windows.Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) out.push_back(b);
    return out;
  };

  struct Release {
    const char* what;
    int x, y;  // the release point in the button
  };
  for (const Release& r : {Release{"inside", 0, 0}, Release{"outside", -30, -30}}) {
    SCOPED_TRACE(r.what);
    display->Look().headPalette = 3;
    noDye->OnLBtnDown(0, 0);
    noDye->OnLBtnUp(r.x, r.y);
    EXPECT_EQ(noDye->GetState(), 2);
    EXPECT_EQ(windows.GetCapture(), nullptr);
    EXPECT_EQ(display->Look().headPalette, 0);  // the tab was told either way
  }

  ASSERT_TRUE(balloons().empty());
  noDye->OnMouseHover(0, 0);
  const std::vector<UITransBalloonText*> shown = balloons();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0]->Lines().size(), 1u);
  EXPECT_EQ(shown[0]->Lines()[0], "염색제거");
  int ax = 0, ay = 0;
  noDye->GetAbsolutePos(&ax, &ay);
  EXPECT_EQ(shown[0]->GetX(), ax);
  EXPECT_EQ(shown[0]->GetY(), ay - 20);
}

// The equipment preview copies the player's own character as it stands: a
// riding player is previewed on the mount, and a reset takes it again.
TEST_F(ClientCharacterWindowsTest, ThePreviewTakesThePlayersRidingBody) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  auto* player = dynamic_cast<CPc*>(game->World()->player);
  ASSERT_NE(player, nullptr);
  UIWindowMgr& windows = client.WindowManager();
  for (bool riding : {true, false}) {
    SCOPED_TRACE(riding ? "riding" : "on foot");
    player->SetAlternateBody(riding);
    auto* preview = dynamic_cast<UIPreviewEquipWnd*>(windows.MakeWindow(WindowId::PreviewEquip));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Look().alternateBody, riding ? 1 : 0);
    // The reset button copies the player again.
    player->SetAlternateBody(!riding);
    preview->SendMsg(nullptr, WindowMsg::Command, UIPreviewEquipWnd::kReset);
    EXPECT_EQ(preview->Look().alternateBody, riding ? 0 : 1);
    windows.DeleteWindow(WindowId::PreviewEquip);
    windows.OnProcess();
  }
}

// A right click on a headgear of the showcase describes the goods and, with
// the comparison switched on, the headgear worn at the place it would take.
TEST_F(ClientCharacterWindowsTest, ShowcaseGoodsIsComparedWithWornHeadgear) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/StylingShop/StylingShopInfo_F.lua", R"(
function StylingShop_GetSizeInTable(name) if name == "TopAccessory" then return 1 end return 0 end
function StylingShop_GetGoods(name, i) return 5001 end
)");
  client.State().LoadLuaDataFiles();
  ItemTables& tables = client.State().m_itemTables;
  tables.Items()[5001].slotMask = 256;  // an upper headgear
  tables.Items()[2220].slotMask = 256;
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    uint8_t comparison;
    int32_t worn;  // the item in the upper headgear slot (0: none)
    bool compared;
  };
  for (const Case& k : {Case{"worn, comparing", 1, 2220, true}, Case{"worn, not comparing", 0, 2220, false},
                        Case{"nothing worn", 1, 0, false}}) {
    SCOPED_TRACE(k.what);
    ITEM_INSTANCE& upper = client.State().Items().equipSlots[8];
    upper.SetItemId(k.worn);
    upper.location = k.worn ? 256 : 0;
    upper.count = k.worn ? 1 : 0;
    upper.index = k.worn ? 7 : 0;
    windows.itemComparison = k.comparison;
    auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
    ASSERT_NE(shop, nullptr);
    UIDisplayCharacter* display = shop->Display(UIStylingShopWnd::kHeadgearTab);
    ASSERT_NE(display, nullptr);
    auto* headgears = dynamic_cast<UIAccessoryCusWnd*>(display->GetParent());
    ASSERT_NE(headgears, nullptr);
    ASSERT_EQ(headgears->Showcase().size(), 1u);
    headgears->Showcase()[0].button->OnRBtnUp(0, 0);
    EXPECT_NE(windows.GetWindow(WindowId::ItemCollection), nullptr);
    EXPECT_EQ(windows.GetWindow(WindowId::ItemCollectionComparison) != nullptr, k.compared);
    for (int id : {WindowId::StylingShop, WindowId::ItemCollection, WindowId::ItemCollectionComparison})
      windows.DeleteWindow(id);
    windows.OnProcess();
  }
}

// The favourites tab keeps the player's looks in the favourites file over the
// shop's life: the shop reads the player's columns when it opens and writes
// them back when it closes, other characters' records kept before them and a
// deleted column gone.
TEST_F(ClientCharacterWindowsTest, FavouriteLooksLiveInTheFavouritesFile) {
  roottest::WriteFieldMap(dir_);
  const std::string other =
      "characterName:Hero2\r\nslotNum:1\r\nheadPaletteNum:2\r\nheadStyle:3\r\nbodyStyle:0\r\nbodyPaletteNum:4\r\n"
      "topAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:5\r\n*\r\n";
  const std::string mine =
      "characterName:Hero\r\nslotNum:2\r\nheadPaletteNum:7\r\nheadStyle:9\r\nbodyStyle:1\r\nbodyPaletteNum:3\r\n"
      "topAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:0\r\n*\r\n";
  dir_.WriteFile("savedata/LikeListInfoFile.lua", other + mine);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  client.State().SetCharName("Hero");
  UIWindowMgr& windows = client.WindowManager();
  const auto open = [&windows]() -> UIMyStyleWnd* {
    auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
    return shop ? shop->Favourites() : nullptr;
  };
  const auto close = [this, &windows] {
    windows.DeleteWindow(WindowId::StylingShop);
    windows.ProcessInput(client.GetShell().modeContext.mouse);  // closed windows go
  };

  UIMyStyleWnd* tab = open();
  ASSERT_NE(tab, nullptr);
  // Only the player's record is loaded, into the column it names.
  EXPECT_EQ(tab->Column(0), nullptr);
  EXPECT_EQ(tab->Column(1), nullptr);
  ASSERT_NE(tab->Column(2), nullptr);
  EXPECT_EQ(tab->Column(2)->Display()->Look().headStyle, 9);
  EXPECT_EQ(tab->Column(2)->Display()->Look().headPalette, 7);
  EXPECT_EQ(tab->Column(2)->Display()->Look().bodyStyle, 1);
  styling::Look added;
  added.headStyle = 12;
  added.robe = 6;
  ASSERT_TRUE(tab->AddSlot(added));
  ASSERT_NE(tab->Column(0), nullptr);
  close();

  tab = open();
  ASSERT_NE(tab, nullptr);
  ASSERT_NE(tab->Column(0), nullptr);
  EXPECT_EQ(tab->Column(0)->Display()->Look().headStyle, 12);
  EXPECT_EQ(tab->Column(0)->Display()->Look().robe, 6);
  ASSERT_NE(tab->Column(2), nullptr);
  tab->RemoveColumn(2);
  close();

  // The other character's record first, then the player's one column left.
  const std::vector<uint8_t> written = dir_.ReadFile("savedata/LikeListInfoFile.lua");
  EXPECT_EQ(std::string(written.begin(), written.end()),
            other +
                "characterName:Hero\r\nslotNum:0\r\nheadPaletteNum:0\r\nheadStyle:12\r\nbodyStyle:0\r\n"
                "bodyPaletteNum:0\r\ntopAccNum:0\r\nmidAccNum:0\r\nbottomAccNum:0\r\nRobe:6\r\n*\r\n");
  tab = open();
  ASSERT_NE(tab, nullptr);
  EXPECT_NE(tab->Column(0), nullptr);
  EXPECT_EQ(tab->Column(2), nullptr);
  close();
}

// A tried look's change list is what the shop's purchase request carries
// through the map connection: each checked row's sequence number from the
// script, the removed dye as -1, an unchecked row's field 0.
TEST_F(ClientCharacterWindowsTest, TheTriedLookGoesOutAsThePurchaseRequest) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/StylingShop/StylingShopInfo_F.lua", R"(
function StylingShop_GetSeqnumber_by_goods(name, goods) if name == "HeadStyle" then return goods + 10 end return goods end
function StylingShop_GetPayment_by_goods(name, goods) return 0, 0, 0 end
)");
  client.State().LoadLuaDataFiles();
  roottest::ClientNullRenderer renderer(client, 640, 480);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  GameModeContext context(client.GameContext());
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(context, server));
  client.State().Character().head = 2;
  client.State().Character().headPalette = 3;
  client.State().Character().bodyPalette = 0;
  UIWindowMgr& windows = client.WindowManager();

  struct Case {
    const char* what;
    int32_t headStyle, headPalette, bodyPalette;
    bool uncheckFirst;
    std::vector<int16_t> fields;  // the seven fields after the id
  };
  const Case cases[] = {
      {"style and dye removed", 5, 0, 0, false, {-1, 15, 0, 0, 0, 0, 0}},
      {"style and body palette", 5, 3, 4, false, {0, 15, 4, 0, 0, 0, 0}},
      {"the style unchecked", 5, 3, 4, true, {0, 0, 4, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
    ASSERT_NE(shop, nullptr);
    UIDisplayCharacter* display = shop->Display(UIStylingShopWnd::kHairTab);
    UIShowInfoWnd* changes = shop->Changes(UIStylingShopWnd::kHairTab);
    ASSERT_NE(display, nullptr);
    ASSERT_NE(changes, nullptr);
    display->Look().headStyle = c.headStyle;
    display->Look().headPalette = c.headPalette;
    display->Look().bodyPalette = c.bodyPalette;
    changes->Invalidate();
    windows.OnProcess();
    windows.Render();
    if (c.uncheckFirst) {
      // The first row lists the style here: its box (the topmost) unchecked.
      UIWindow* first = nullptr;
      for (UIWindow* box : changes->GetChildren())
        if (!first || box->GetY() < first->GetY()) first = box;
      ASSERT_NE(first, nullptr);
      changes->SendMsg(first, WindowMsg::Command, UIShowInfoWnd::kRowBox, 0);
    }
    ASSERT_TRUE(changes->SendBuyRequest());
    const testsupport::ByteString sent = server.Read(16, 2000);
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0] | sent[1] << 8, 0x0AFC);
    for (size_t i = 0; i < 7; ++i)
      EXPECT_EQ(int16_t(sent[2 + 2 * i] | sent[3 + 2 * i] << 8), c.fields[i]) << "field " << i;
    windows.DeleteWindow(WindowId::StylingShop);
    windows.ProcessInput(client.GetShell().modeContext.mouse);
    (void)server.Read(2, 300);  // the closing notice
  }
  Shell& shell = client.GetShell();
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  mode->OnExit();
  context.link.Disconnect();
}

// The shop's display steps the hair style through the script's table (the
// last goes round to the first and back, a style the table lacks goes to its
// ends), turns the figure round, and its reset takes the player's own look.
TEST_F(ClientCharacterWindowsTest, TheDisplaysButtonsStepThroughTheScriptsGoods) {
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/StylingShop/StylingShopInfo_F.lua", R"(
function StylingShop_GetSizeInTable(name) if name == "HeadStyle" then return 4 end return 0 end
function StylingShop_GetGoods(name, i) return i * 10 end
function StylingShop_GetSeqnumber_by_goods(name, goods)
  if goods % 10 == 0 and goods >= 10 and goods <= 40 then return math.floor(goods / 10) end
  return 0
end
)");
  client.State().LoadLuaDataFiles();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(dynamic_cast<CGameMode*>(mode.get()), nullptr);
  client.State().Character().head = 17;
  client.State().Character().bodyPalette = 2;
  UIWindowMgr& windows = client.WindowManager();
  auto* shop = dynamic_cast<UIStylingShopWnd*>(windows.MakeWindow(WindowId::StylingShop));
  ASSERT_NE(shop, nullptr);
  UIDisplayCharacter* display = shop->Display(UIStylingShopWnd::kHairTab);
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->Look().headStyle, 17);  // made with the player's look

  struct Case {
    const char* what;
    int32_t headStyle, bodyPalette;
    int id;
    int32_t wantStyle, wantPalette;
    int wantDirection;  // turned from the direction the case before left
  };
  const Case cases[] = {
      {"next style", 20, 2, UIDisplayCharacter::kHairNext, 30, 2, 0},
      {"next from the last", 40, 2, UIDisplayCharacter::kHairNext, 10, 2, 0},
      {"back from the first", 10, 2, UIDisplayCharacter::kHairBack, 40, 2, 0},
      {"next from a style not sold", 17, 2, UIDisplayCharacter::kHairNext, 10, 2, 0},
      {"back from a style not sold", 17, 2, UIDisplayCharacter::kHairBack, 40, 2, 0},
      {"an empty palette table", 20, 2, UIDisplayCharacter::kPaletteNext, 20, 2, 0},
      {"turn right from 0", 20, 2, UIDisplayCharacter::kTurnRight, 20, 2, 7},
      {"turn right from 7", 20, 2, UIDisplayCharacter::kTurnRight, 20, 2, 6},
      {"turn left from 6", 20, 2, UIDisplayCharacter::kTurnLeft, 20, 2, 7},
      {"turn left from 7", 20, 2, UIDisplayCharacter::kTurnLeft, 20, 2, 0},
      {"reset", 30, 5, UIDisplayCharacter::kReset, 17, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display->Look().headStyle = c.headStyle;
    display->Look().bodyPalette = c.bodyPalette;
    display->SendMsg(nullptr, WindowMsg::Command, c.id);
    EXPECT_EQ(display->Look().headStyle, c.wantStyle);
    EXPECT_EQ(display->Look().bodyPalette, c.wantPalette);
    EXPECT_EQ(display->Direction(), c.wantDirection);
  }
}

}  // namespace

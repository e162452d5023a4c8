// Start values and resets of the character data, and the path queries.
#include <gtest/gtest.h>

#include <cmath>

#include "StartupFixture.h"
#include "platform/WallClock.h"
#include "resource/ResMgr.h"
#include "resource/UIResourceMgr.h"
#include "state/SpritePaths.h"

using namespace statetest;

namespace {

class StartValues : public FolderTest {};

TEST_F(StartValues, PlayStateResetPutsCompanionsAndWindowsToTheirStart) {
  // A fixed time makes the clock base computed at the end of the test repeatable.
  platform::FakeWallClock wall(1700000000);
  platform::ScopedWallClock scopedWall(&wall);
  // Values other than the start values go in first, so the checks after the reset prove that it
  // wrote them and did not just find them.
  cs->Character().accountId = 5;
  cs->Companions().homun.windowValues[2] = 9;
  cs->Chat().tabLists[1] = {};
  cs->Shops().storeSearchResults = {1, 2};
  cs->Shops().cashShopTabs[3].Append(Item(1, "501", 1));
  cs->ResetPlayState();
  EXPECT_EQ(cs->Character().accountId, 0u);
  EXPECT_EQ(cs->Companions().homunId, -1);
  EXPECT_EQ(cs->Companions().mercId, -1);
  EXPECT_EQ(cs->Companions().merc.name, "용병");
  EXPECT_EQ(cs->Companions().homun.windowValues[2], 0);
  EXPECT_EQ(cs->Companions().homunStart.big[2], 999999);
  // The two companions differ in their start arrays: the mercenary has 999999 at index 1 and 0 at
  // index 2, where the homunculus has 999999.
  EXPECT_EQ(cs->Companions().mercStart.big[1], 999999);
  EXPECT_EQ(cs->Companions().mercStart.big[2], 0);
  EXPECT_TRUE(cs->Chat().tabLists.empty());
  EXPECT_TRUE(cs->Shops().storeSearchResults.empty());
  EXPECT_EQ(cs->Shops().storeSearchValues[2], -1);
  EXPECT_EQ(cs->Character().idSlots[0], -1);
  EXPECT_EQ(cs->Character().idSlots[2], -1);
  EXPECT_TRUE(cs->Shops().CashShopTabsEmpty());
  EXPECT_EQ(cs->Options().saved.itemWindowOptions.lockItemDrop, 0);
  EXPECT_EQ(cs->Options().saved.itemWindowOptions.noPriceWarning, 1);
  EXPECT_EQ(cs->Options().saved.bShowSkillDescript, 1);
  EXPECT_EQ(cs->m_playStart.modeBlock[2], 100);
  EXPECT_EQ(cs->m_playStart.skillWindowValues[1], 50);
  EXPECT_EQ(startup.mapPropertyClears, 1);
  // The clock base of 2023-11-14 22:13:20 UTC.
  const uint32_t expected = (((14u * 24 + 22 + 9) * 60 + 13) * 60 + 20) * 1000 + (2023u & 0xFF) * 2076028928u -
                            11u * 1616567296u - cs->m_playStart.startTime;
  // Day 14 and hour 22 + 9 = 31 give 367 hours, as the hour is not wrapped at 24. That makes 22033
  // minutes, 1322000 seconds and 1322000000 milliseconds. The year counts as 2023 & 0xFF = 231.
  // The products overflow, so the whole sum has to stay in uint32_t, where it wraps modulo 2^32.
  EXPECT_EQ(cs->m_playStart.clockBase, expected);
}

TEST_F(StartValues, StartValuesAndTheLowMemoryFlag) {
  // 128 MiB sets the flag and 256 MiB does not. The second call below also shows that the flag is
  // written anew each time, not only ever raised.
  startup.memory = 128ull << 20;
  cs->Login().charSlotRecords[5].bytes[3] = 7;
  cs->InitStartValues();
  EXPECT_EQ(cs->m_playStart.lowMemory, 1);
  EXPECT_FLOAT_EQ(cs->m_playStart.statusHead, std::sqrt(50.0f));
  EXPECT_EQ(cs->m_playStart.mapServerValues[4], 20);
  EXPECT_EQ(cs->Login().charSlotRecords[5].bytes[3], 0);
  EXPECT_EQ(cs->Status().statusTimes.size(), 13u);
  startup.memory = 256ull << 20;
  cs->InitStartValues();
  EXPECT_EQ(cs->m_playStart.lowMemory, 0);
}

TEST_F(StartValues, CharacterListsClearAndPartyMarkersEndOnlyInTheGameMode) {
  MemberInfo m;
  // The account id ties the member to the actor added below; the clearing finds the actor through
  // it.
  m.accountId = 9;
  cs->Party().members.push_back(m);
  cs->Party().name = "P";
  cs->Party().friends.push_back(m);
  cs->Shops().myExchangeOffer[2].count = 4;
  cs->Items().storage.Entries().push_back(Item(1, "501", 1));
  FakeActor& actor = game.AddActor(9);
  // Put straight into the set, so the actor carries the effect without a recorded launch.
  actor.effects.insert(160);
  cs->ClearCharacterLists();
  EXPECT_TRUE(actor.messages.empty());  // outside the game mode no actor is touched
  EXPECT_TRUE(cs->Party().members.empty() && cs->Party().friends.empty() && cs->Items().storage.Empty());
  EXPECT_EQ(cs->Shops().myExchangeOffer[2].count, 0);
  EXPECT_TRUE(cs->Party().name.empty());

  // The first clearing emptied the member list, so the member has to come back, or the second one
  // would have no actor to reach.
  cs->Party().members.push_back(m);
  game.gameMode = true;
  cs->ClearCharacterLists();
  ASSERT_EQ(actor.messages.size(), 1u);
  // The effect to end travels in the second argument. The fake only records the message, so 160
  // stays in its effects.
  EXPECT_EQ(actor.messages[0], (FakeActor::Message{ActorMsg::EndEffect, 0, 160}));

  cs->Items().inventory.Entries().push_back(Item(2, "502", 1));
  // The ping samples go together with the inventory and the equipment, although they belong to the
  // connection data.
  cs->Connection().pingSamples = {5};
  cs->Items().equipSlots[4] = Item(3, "1201", 1);
  cs->ClearInventoryAndEquipment();
  EXPECT_TRUE(cs->Items().inventory.Empty() && cs->Connection().pingSamples.empty());
  EXPECT_TRUE(cs->Items().equipSlots[4].itemIdText.empty());
}

class Paths : public FolderTest {
 protected:
  // The path builder and its resources are set before the name source is installed, so the source
  // finds a builder to attach to.
  Paths() {
    cs->SetResources(&resources_);
    cs->SetPathBuilder(&paths_);
    cs->BuildJobSpriteTables();
    cs->InstallNameSource();
  }
  // The builder goes before the client state: it is taken out first.
  ~Paths() override { cs->SetPathBuilder(nullptr); }
  // Declared before paths_, which is built from it: members are built in this order and destroyed
  // in reverse. Both go before the base fixture's cs, which is why the destructor has to detach
  // the builder.
  CResMgr resources_;
  CUIResourceMgr paths_{resources_};
};

TEST_F(Paths, BodyHeadPaletteAndLayerPathsFromTheTables) {
  EXPECT_EQ(cs->GetBodySprPath(7, 1, 0, 0), "인간족\\몸통\\남\\기사_남.spr");
  // Sex 0 gives the female folder and 1 the male one. Costume 1 adds a folder and a suffix, while
  // costume 2 in the next check falls back to the plain path.
  EXPECT_EQ(cs->GetBodyActPath(7, 0, 1, 0), "인간족\\몸통\\여\\costume_1\\기사_여_1.act");
  EXPECT_EQ(cs->GetBodyActPath(7, 0, 2, 0), "인간족\\몸통\\여\\기사_여.act");
  // rfind with position 0 can match only at the start, so this tests the prefix alone.
  EXPECT_EQ(cs->GetBodySprPath(4218, 1, 0, 0).rfind("도람족\\", 0), 0u);
  // The style is passed by reference and corrected in place: 50 comes back as 13, and the path
  // already uses 13.
  int32_t style = 50;
  EXPECT_EQ(cs->GetHeadSprPath(7, 1, style), "인간족\\머리통\\남\\13_남.spr");
  EXPECT_EQ(style, 13);
  EXPECT_EQ(cs->GetImfPath(4008, 0), "기사_여.imf");
  EXPECT_EQ(cs->GetBodyPalettePath(4001, 1, 0, 0, 0), "몸\\초보자_남_1.pal");
  EXPECT_EQ(cs->GetAccessorySprPath(7, 1, 0), "");
  cs->Character().head = 60;
  cs->Character().job = 7;
  cs->SetSex(1);
  EXPECT_EQ(cs->GetMyHeadActPath(), "인간족\\머리통\\남\\13_남.act");
  EXPECT_EQ(cs->Character().head, 13);  // the player's style was corrected
}

// The name tables reach a path builder handed in after they were loaded, and
// leave a builder that is taken out or replaced.
TEST_F(Paths, TheNamesFollowThePathBuilderInUse) {
  CUIResourceMgr later{resources_};
  cs->SetPathBuilder(nullptr);
  EXPECT_EQ(paths_.GetNameSource(), nullptr);
  cs->SetPathBuilder(&later);
  EXPECT_NE(later.GetNameSource(), nullptr);
  EXPECT_EQ(cs->GetImfPath(4008, 0), "기사_여.imf");
  // Put back before the local builder goes out of scope, as the client state would otherwise
  // outlive a builder it still points to.
  cs->SetPathBuilder(&paths_);
  EXPECT_EQ(later.GetNameSource(), nullptr);
  EXPECT_EQ(paths_.GetImfName(4008, 0), "기사_여.imf");
}

TEST_F(Paths, ItemAndWorldNames) {
  std::string out;
  const int written = GetItemBmpPathByName("apple", out);
  // The result is the length in bytes, not in characters; the two differ for the Korean folder
  // name.
  EXPECT_EQ(written, static_cast<int>(out.size()));
  EXPECT_EQ(out, "유저인터페이스\\item\\apple.bmp");
  EXPECT_EQ(cs->GetItemSpriteName("999999", true), "아이템\\사과");
  EXPECT_EQ(cs->GetItemActionName("nothing_here"), "아이템\\am_berserkpitcher");
  EXPECT_EQ(GetRswName("prontera.gat"), "prontera.rsw");
  EXPECT_EQ(GetRswName("a.gat"), "a.rsw");
  // A name without the extension comes back unchanged, even when it is just as long as ".gat"
  // itself.
  EXPECT_EQ(GetRswName("abcd"), "abcd");
}

}  // namespace

namespace {

TEST_F(Paths, RobeNamesComeFromTheScriptWithoutABoxWhenItIsMissing) {
  // Opens the bridge without running any text, so the function asked for does not exist yet.
  Scripts();
  EXPECT_EQ(paths_.GetRobeSprName(3), "");
  // Scripts keeps the bridge it opened before, so the function lands in the script state the
  // builder already asks.
  Scripts(R"(function ReqRobSprName(id) return "wings" .. id end)");
  EXPECT_EQ(paths_.GetRobeSprName(3), "wings3");
  EXPECT_EQ(boxes.Count(), 0u);
}

}  // namespace

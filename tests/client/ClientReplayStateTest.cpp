// A replay of the running client's state: a recording's character, party
// and item chunks written from one client state and given back to another
// when the file is loaded ("from the start": the lists hold only the file's).
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "TempDir.h"
#include "client/replay/ClientReplay.h"
#include "state/ClientState.h"

namespace {

TEST(ClientReplayStateTest, ALoadedReplayGivesBackTheCharacterAndOnlyTheFilesLists) {
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  auto recorded = std::make_unique<CClientState>();
  recorded->Character().accountId = 2000001;
  recorded->Character().charId = 150001;
  recorded->Status().Set(11, 87);                 // base level
  recorded->Status().Set(1, 0x1'2345'6789LL);     // base experience, above 32 bits
  recorded->Status().Set(20, 123456);             // zeny
  recorded->Status().Set(13, 90);                 // strength
  // The character chunk's values the state keeps beside the status: a value
  // each, distinct, set on the recorded state and checked on the live one.
  const struct {
    const char* what;
    int32_t& (*field)(CClientState&);
  } kept[] = {
      {"guild skill points", [](CClientState& s) -> int32_t& { return s.Guild().skillPoints; }},
      {"homunculus skill points", [](CClientState& s) -> int32_t& { return s.Companions().skillPoints[0]; }},
      {"first stat bonus", [](CClientState& s) -> int32_t& { return s.Status().statBonus[0]; }},
      {"last stat bonus", [](CClientState& s) -> int32_t& { return s.Status().statBonus[5]; }},
      {"hair", [](CClientState& s) -> int32_t& { return s.Character().head; }},
      {"clothes colour", [](CClientState& s) -> int32_t& { return s.Character().bodyPalette; }},
      {"hair colour", [](CClientState& s) -> int32_t& { return s.Character().headPalette; }},
      {"lower headgear", [](CClientState& s) -> int32_t& { return s.Character().headgearViews[0]; }},
      {"middle headgear", [](CClientState& s) -> int32_t& { return s.Character().headgearViews[2]; }},
      {"garment", [](CClientState& s) -> int32_t& { return s.Character().garment; }},
      {"cart count", [](CClientState& s) -> int32_t& { return s.Items().cartCount; }},
      {"cart weight limit", [](CClientState& s) -> int32_t& { return s.Items().cartWeightMax; }},
      {"balloon font (one byte)", [](CClientState& s) -> int32_t& { return s.Character().balloonFont; }},
      {"vending slots", [](CClientState& s) -> int32_t& { return s.Vending().vendingSlots; }},
      {"buying store slots", [](CClientState& s) -> int32_t& { return s.Vending().buyingStoreSlots; }},
  };
  int32_t value = 101;
  for (const auto& k : kept) k.field(*recorded) = value++;
  // The chosen character record's values the login area keeps (the body
  // style among them, which the character figures read).
  state::LoginArea::ChosenValues& chosen = recorded->Login().area.chosen;
  chosen.at139 = 200, chosen.look98 = 2104, chosen.bodyStyle = 1;
  chosen.at28 = 3, chosen.at32 = 4, chosen.at36 = 0x20;
  recorded->Items().viewed.name = "A name of all 24 bytes!!";  // no room for a terminator
  recorded->Party().expSetting = 2;
  recorded->Party().options = {true, false};
  MemberInfo friendOne;
  friendOne.accountId = 7;
  friendOne.charName = "Ayla";
  recorded->Party().friends.push_back(friendOne);

  ClientReplay writer;
  writer.SetSources({[&] { return recorded.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_EQ(writer.StartRecording(), 1);
  writer.WriteRecordingChunks();
  writer.StopRecording();

  // The player meanwhile has other values and lists.
  auto live = std::make_unique<CClientState>();
  live->Status().Set(11, 3);
  live->Party().friends.push_back(friendOne);
  live->Party().friends.push_back(friendOne);
  ITEM_INSTANCE apple;
  apple.SetItemId(512);
  live->Items().inventory.Entries().push_back(apple);

  ClientReplay reader;
  reader.SetSources({[&] { return live.get(); }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  ASSERT_EQ(reader.ScanFiles().size(), 1u);
  ASSERT_TRUE(reader.Files().Select(0));
  ASSERT_TRUE(reader.OpenSelected());
  reader.RestoreLoadedState();
  EXPECT_EQ(live->Character().accountId, 2000001u);
  EXPECT_EQ(live->Character().charId, 150001u);
  EXPECT_EQ(live->Status().baseLevel, 87);
  EXPECT_EQ(live->Status().baseExp, 0x1'2345'6789LL);
  EXPECT_EQ(live->Status().money, 123456);
  EXPECT_EQ(live->Status().stat[0], 90);
  value = 101;
  for (const auto& k : kept) EXPECT_EQ(k.field(*live), value++) << k.what;
  const state::LoginArea::ChosenValues& back = live->Login().area.chosen;
  EXPECT_EQ(back.at139, 200);
  EXPECT_EQ(back.look98, 2104);
  EXPECT_EQ(back.bodyStyle, 1);
  EXPECT_EQ((std::array<int32_t, 3>{back.at28, back.at32, back.at36}), (std::array<int32_t, 3>{3, 4, 0x20}));
  EXPECT_EQ(live->Items().viewed.name, "A name of all 24 bytes!!");
  EXPECT_EQ(live->Party().expSetting, 2u);
  EXPECT_EQ(live->Party().options, (std::array<bool, 2>{true, false}));
  ASSERT_EQ(live->Party().friends.size(), 1u);
  EXPECT_EQ(live->Party().friends.front().charName, "Ayla");
  // The items come back with the game mode's chunks; until then the list is empty.
  EXPECT_TRUE(live->Items().inventory.Entries().empty());
}

}  // namespace

// Party and friend lists: positions and colours, map names, the party marker
// on members' actors, lookups and the mini-party entries.
#include "StateFakes.h"

using namespace statetest;

namespace {

// The tests add members to the party and friend lists of the client state, then check what the
// lists give back and what reaches the fake actors and windows. Member builds the entries, with a
// character id 1000 above the account id so that the two cannot be confused: account 20 has
// character 1020. Markers on actors depend on the game mode and the loaded world, which tests
// switch on through game before adding anyone.
MemberInfo Member(uint32_t accountId, const char* name, const char* map = "prontera.gat") {
  MemberInfo member;
  member.accountId = accountId;
  member.charId = accountId + 1000;
  member.charName = name;
  member.mapName = map;
  return member;
}

class PartyLists : public StateTest {};

TEST_F(PartyLists, ColoursFollowTheListPosition) {
  // Positions 0 to 15 have a colour each; from position 16 on they share 0xFF323232, which the
  // last two entries check.
  const uint32_t expected[] = {0xFF0A3278, 0xFF007878, 0xFF000000, 0xFF780000, 0xFF007800, 0xFF787800,
                               0xFF780078, 0xFF783200, 0xFF787878, 0xFF000078, 0xFF003232, 0xFF320000,
                               0xFF003200, 0xFF323200, 0xFF320032, 0xFFFF3232, 0xFF323232, 0xFF323232};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(CClientState::GetMemberColor(i), expected[i]) << i;

  // Account ids start at 1 while positions start at 0, so the member with id 17 sits at position
  // 16.
  for (uint32_t i = 0; i < 17; ++i) cs->AddPartyMember(Member(i + 1, ("m" + std::to_string(i)).c_str()));
  EXPECT_EQ(cs->GetPartyMemberCount(), 17);
  EXPECT_EQ(cs->GetPartyMemberAt(16).color, 0xFF323232u);  // the 17th member
  EXPECT_EQ(cs->GetPartyMemberAt(15).color, 0xFFFF3232u);
}

TEST_F(PartyLists, AMemberAddedAgainKeepsPositionAndColour) {
  cs->AddPartyMember(Member(1, "Alpha"));
  cs->AddPartyMember(Member(2, "Beta"));
  cs->AddPartyMember(Member(3, "Gamma"));
  MemberInfo update = Member(2, "Beta", "geffen.gat");
  update.offline = 1;
  // The colour given with an update is ignored: position 1 keeps 0xFF007878, while the map and the
  // offline flag are taken over.
  update.color = 0x12345678;
  cs->AddPartyMember(update);
  EXPECT_EQ(cs->GetPartyMemberCount(), 3);
  MemberInfo beta = cs->GetPartyMemberAt(1);
  EXPECT_EQ(beta.charName, "Beta");
  EXPECT_EQ(beta.mapName, "geffen.rsw");
  EXPECT_EQ(beta.offline, 1);
  EXPECT_EQ(beta.color, 0xFF007878u);
  EXPECT_EQ(cs->GetOnlinePartyMemberCount(), 2);
}

TEST_F(PartyLists, MapNamesBecomeRswNames) {
  // Only a .gat ending is exchanged. The other names test the edges: four characters without the
  // ending, a name shorter than the ending, and an empty one.
  const std::pair<const char*, const char*> cases[] = {
      {"prontera.gat", "prontera.rsw"}, {"a.gat", "a.rsw"}, {"abcd", "abcd"}, {"x.g", "x.g"}, {"", ""},
  };
  uint32_t id = 1;
  for (const auto& [given, stored] : cases) {
    cs->AddPartyMember(Member(id, ("n" + std::to_string(id)).c_str(), given));
    EXPECT_EQ(cs->FindPartyMember(id).mapName, stored) << given;
    ++id;
  }
}

TEST_F(PartyLists, NewMembersGetTheMarkerOnlyInALoadedWorld) {
  FakeActor& first = game.AddActor(1);
  FakeActor& second = game.AddActor(2);
  FakeActor& third = game.AddActor(3);
  cs->AddPartyMember(Member(1, "Alpha"));  // not in the game mode
  game.gameMode = true;
  cs->AddPartyMember(Member(2, "Beta"));   // the world is not loaded yet
  game.worldLoaded = true;
  // The effect is put on the actor before its member is added, so that adding finds the marker
  // there and launches no second one.
  third.effects.insert(kPartyMarkerEffect);
  cs->AddPartyMember(Member(3, "Gamma"));  // carries it already
  cs->AddPartyMember(Member(4, "Delta"));  // no actor
  EXPECT_TRUE(first.launched.empty());
  EXPECT_TRUE(second.launched.empty());
  EXPECT_TRUE(third.launched.empty());
  // The first addition for which everything holds: game mode, loaded world, an actor, and no
  // marker on it yet.
  FakeActor& fifth = game.AddActor(5);
  cs->AddPartyMember(Member(5, "Epsilon"));
  EXPECT_EQ(fifth.launched, std::vector<int>{kPartyMarkerEffect});
  cs->AddPartyMember(Member(5, "Epsilon"));  // an update launches nothing
  EXPECT_EQ(fifth.launched.size(), 1u);
}

TEST_F(PartyLists, AMemberLeavingEndsTheMarker) {
  game.gameMode = true;
  game.worldLoaded = true;
  FakeActor& actor = game.AddActor(7);
  cs->AddPartyMember(Member(6, "Plain"));
  cs->AddPartyMember(Member(7, "Marked"));
  cs->RemovePartyMemberByName("Nobody");
  EXPECT_EQ(cs->GetPartyMemberCount(), 2);
  cs->RemovePartyMemberByName("Marked");
  // Comparing the whole list shows that one message was sent and that the unknown name before it
  // caused none.
  EXPECT_EQ(actor.messages, (std::vector<FakeActor::Message>{{ActorMsg::EndEffect, 0, kPartyMarkerEffect}}));
  EXPECT_EQ(cs->GetPartyMemberCount(), 1);
  EXPECT_EQ(cs->FindPartyMemberByName("Marked").present, 0);

  // Refreshing the party shows it in the messenger and the mini-party windows.
  cs->RefreshPartyWindow();
  // The list holds this call alone, so adding and removing members sent nothing to the windows by
  // themselves.
  EXPECT_EQ(windows.sent, (std::vector<WindowCall>{{StateWindow::MessengerGroup, 23, 0}}));
  EXPECT_EQ(windows.miniPartyRebuilds, 1);
}

TEST_F(PartyLists, LeavingThePartyOutsideTheGameModeTouchesNoActor) {
  FakeActor& actor = game.AddActor(1);
  // Outside the game mode adding a member launches no marker, so the actor gets it by hand;
  // otherwise there would be nothing to end.
  actor.effects.insert(kPartyMarkerEffect);
  cs->AddPartyMember(Member(1, "Alpha"));
  cs->Party().flag = 1;
  cs->Party().name = "Party";
  cs->ClearParty();
  EXPECT_TRUE(actor.messages.empty());
  EXPECT_EQ(cs->GetPartyMemberCount(), 0);
  EXPECT_EQ(cs->Party().flag, 0);
  EXPECT_TRUE(cs->Party().name.empty());

  // The world is still not loaded here, yet clearing the party ends the marker: the game mode is
  // enough for that, unlike for launching.
  game.gameMode = true;
  cs->AddPartyMember(Member(1, "Alpha"));
  cs->ClearParty();
  EXPECT_EQ(actor.messages.size(), 1u);
}

TEST_F(PartyLists, LookupsAndPartyValues) {
  cs->AddPartyMember(Member(10, "Alpha"));
  cs->AddPartyMember(Member(11, "Beta"));
  EXPECT_EQ(cs->GetPartyMemberIdByName("Beta"), 11u);
  // Names are compared with their case, and 0 stands for no match.
  EXPECT_EQ(cs->GetPartyMemberIdByName("beta"), 0u);
  MemberInfo none = cs->FindPartyMember(99);
  EXPECT_EQ(none.present, 0);
  EXPECT_TRUE(none.charName.empty());
  // Two members fill positions 0 and 1, so 2 is the first past the end. It and a negative position
  // give an entry with present 0.
  EXPECT_EQ(cs->GetPartyMemberAt(2).present, 0);
  EXPECT_EQ(cs->GetPartyMemberAt(-1).present, 0);

  cs->SetPartyMemberValue(11, -5);
  // The job must survive as 65535 and not turn into -1, as it would in a signed 16-bit field.
  cs->SetPartyMemberValues(11, 65535, 3);
  cs->SetPartyMemberState(11, 2);
  cs->SetPartyMemberValue(99, 1);  // absent: nothing
  MemberInfo beta = cs->FindPartyMemberByName("Beta");
  EXPECT_EQ(beta.present, 1);
  EXPECT_EQ(beta.dead, -5);
  EXPECT_EQ(beta.job, 65535);
  EXPECT_EQ(beta.level, 3);
  EXPECT_EQ(beta.state, 2);
  EXPECT_EQ(cs->FindPartyMember(10).dead, 0);
}

TEST_F(PartyLists, Friends) {
  EXPECT_EQ(cs->AddFriend(Member(1, "Alpha")), 1);
  EXPECT_EQ(cs->AddFriend(Member(2, "Beta")), 2);
  MemberInfo again = Member(20, "Beta");
  // Friends are matched by name here: the second Beta replaces the first at position 1, with its
  // new ids, and the returned count stays at 2.
  EXPECT_EQ(cs->AddFriend(again), 2);
  EXPECT_EQ(cs->GetFriendAt(1).accountId, 20u);
  EXPECT_EQ(cs->GetFriendAt(1).color, 0xFF007878u);
  EXPECT_EQ(cs->GetFriendAt(1).mapName, "prontera.gat");  // friends keep the name as given
  // Removal goes by character id, and 1020 belongs to the replaced Beta with account 20. The
  // second call finds nobody and answers 0.
  EXPECT_EQ(cs->RemoveFriend(1020), 1);
  EXPECT_EQ(cs->RemoveFriend(1020), 0);
  EXPECT_EQ(cs->GetFriendCount(), 1);
  EXPECT_EQ(cs->GetFriendAt(5).present, 0);
  cs->ClearFriends();
  EXPECT_EQ(cs->GetFriendCount(), 0);
}

TEST_F(PartyLists, MiniPartyEntries) {
  cs->Party().miniPartyEntries.push_back({1, 42, 3});
  // Both entries have the key 42, and the lookup returns the first one added, with docking value
  // 3.
  cs->Party().miniPartyEntries.push_back({1, 42, 5});
  MiniPartyEntry entry = cs->GetMiniPartyEntry(42);
  EXPECT_EQ(entry.present, 1);
  EXPECT_EQ(entry.dockingValue, 3);
  EXPECT_EQ(cs->GetMiniPartyEntry(43).present, 0);
  cs->ClearMiniPartyEntries();
  EXPECT_EQ(cs->GetMiniPartyEntry(42).present, 0);
}

}  // namespace

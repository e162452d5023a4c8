// The party handlers over the client state: a list fills the members, the
// leader flag and the details; a single member overwrites its entry; the
// leader moves; the player's own leaving empties the party.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientJournalHalves.h"
#include "client/party/ClientParty.h"
#include "journal/MapJournal.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"
#include "state/ClientState.h"
#include "fakes/state/FakeClientState.h"

namespace {

using Bytes = std::vector<uint8_t>;
const PacketLengthTable kLengths = PacketLengthTable::BuiltIn();

// Appends little-endian fields and fixed-width names.
struct Bytewise {
  Bytes b;
  explicit Bytewise(uint16_t id) { N(id, 2); }
  Bytewise& N(int64_t v, int width) {
    while (width--) b.push_back(static_cast<uint8_t>(v)), v >>= 8;
    return *this;
  }
  Bytewise& S(const std::string& text, size_t width) {
    std::string t = text;
    t.resize(width, '\0');
    b.insert(b.end(), t.begin(), t.end());
    return *this;
  }
};

class ClientPartyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal.facts.accountId = 2000001;
    journal.facts.charName = "Hero";
    journal.facts.mapName = "prontera";  // as the session keeps it: no extension
  }
  void Feed(const Bytes& p) { dispatcher.Handle(p.data(), p.size()); }
  Bytes List() {
    Bytewise w(0x0AE5);
    w.N(0, 2).S("Crew", 24);
    w.N(2000001, 4).N(150001, 4).S("Hero", 24).S("prontera.gat", 16).N(0, 1).N(0, 1).N(7, 2).N(55, 2);
    w.N(2000002, 4).N(150002, 4).S("Scout", 24).S("geffen.gat", 16).N(1, 1).N(1, 1).N(12, 2).N(48, 2);
    w.b[2] = static_cast<uint8_t>(w.b.size());
    return w.b;
  }
  MapJournal journal{kLengths};
  FakeClientState state;
  clienttest::JournalledParty party{state, journal};
  int installed = (journal.Ports().Install<PartyPort>(party), 0);
  MapPacketDispatcher dispatcher{journal.Context()};
};

}  // namespace

TEST_F(ClientPartyTest, AListFillsTheRecord) {
  Feed(List());
  const state::PartyRecord& r = state.Party();
  EXPECT_EQ(r.name, "Crew");
  EXPECT_EQ(r.flag, 1);
  EXPECT_TRUE(r.leader);
  ASSERT_EQ(state.GetPartyMemberCount(), 2);
  const MemberInfo scout = state.FindPartyMember(2000002);
  EXPECT_EQ(scout.charName, "Scout");
  EXPECT_EQ(scout.charId, 150002u);
  EXPECT_EQ(scout.mapName, "geffen.rsw");
  EXPECT_EQ(scout.state, 1);    // the role
  EXPECT_EQ(scout.offline, 1);
  EXPECT_EQ(scout.job, 12);
  EXPECT_EQ(scout.level, 48);
  // A new list replaces the old one whole.
  Feed(List());
  EXPECT_EQ(state.GetPartyMemberCount(), 2);
}

TEST_F(ClientPartyTest, MembersChangeAndTheLeaderMoves) {
  Feed(List());
  // Scout comes online on the player's map, with the options.
  Bytewise one(0x0AE4);
  one.N(2000002, 4).N(150002, 4).N(1, 4).N(12, 2).N(49, 2).N(0, 4).N(0, 1);
  one.S("Crew", 24).S("Scout", 24).S("prontera.gat", 16).N(0, 1).N(1, 1);
  Feed(one.b);
  EXPECT_EQ(state.GetPartyMemberCount(), 2);
  EXPECT_EQ(state.FindPartyMember(2000002).offline, 0);
  EXPECT_EQ(state.FindPartyMember(2000002).level, 49);
  EXPECT_EQ(state.Party().options, (std::array<bool, 2>{false, true}));
  // Hit points and a position land in the member's details.
  Feed(Bytewise(0x080E).N(2000002, 4).N(420, 4).N(900, 4).b);
  Feed(Bytewise(0x0107).N(2000002, 4).N(156, 2).N(190, 2).b);
  const state::PartyMemberDetails& d = state.Party().details.at(2000002);
  EXPECT_EQ(d.hp, 420);
  EXPECT_EQ(d.maxHp, 900);
  EXPECT_TRUE(d.placed);
  EXPECT_EQ(d.x, 156);
  EXPECT_EQ(d.y, 190);
  // The lead passes to Scout.
  Feed(Bytewise(0x07FC).N(2000001, 4).N(2000002, 4).b);
  EXPECT_FALSE(state.Party().leader);
  EXPECT_EQ(state.FindPartyMember(2000001).state, 1);
  EXPECT_EQ(state.FindPartyMember(2000002).state, 0);
  // Scout is expelled: gone with its details.
  Feed(Bytewise(0x0105).N(2000002, 4).S("Scout", 24).N(1, 1).b);
  EXPECT_FALSE(state.FindPartyMember(2000002).present);
  EXPECT_EQ(state.Party().details.count(2000002), 0u);
}

TEST_F(ClientPartyTest, LeavingYourselfEmptiesTheParty) {
  Feed(List());
  state.AddMiniPartyEntry(2000002, 1);
  Feed(Bytewise(0x0105).N(2000001, 4).S("Hero", 24).N(0, 1).b);
  const state::PartyRecord& r = state.Party();
  EXPECT_EQ(state.GetPartyMemberCount(), 0);
  EXPECT_EQ(r.flag, 0);
  EXPECT_TRUE(r.name.empty());
  EXPECT_FALSE(r.leader);
  EXPECT_TRUE(r.details.empty());
  EXPECT_FALSE(state.HasMiniPartyEntries());
}

TEST_F(ClientPartyTest, AnInvitationWaitsInTheRecord) {
  Feed(Bytewise(0x02C6).N(2000009, 4).S("Wanderers", 24).b);
  EXPECT_EQ(state.Party().pendingInvitation.inviter, 2000009u);
  EXPECT_EQ(state.Party().pendingInvitation.partyName, "Wanderers");
  EXPECT_EQ(state.Party().name, "Wanderers");
}

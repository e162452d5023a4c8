// The guild record in the composed client, filled by scripted packets: the
// roster, titles and rights, member positions (an unknown position id, the
// master from position 0), the information packets' name and master flag,
// leaving and the player's expulsion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "ResTestSupport.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "platform/ByteWriter.h"
#include "platform/FileSystem.h"
#include "resource/EmblemRes.h"
#include "script/PlayerNameDictionary.h"
#include "shell/GameModeMsg.h"
#include "shell/Ports.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/guild/GuildWindowPorts.h"
#include "ui/guild/UIGuildReasonWnds.h"
#include "ui/controls/UIButton.h"
#include "ui/guild/UIGuildCastleList.h"
#include "ui/guild/UIGuildInfoPage.h"
#include "ui/guild/UIGuildListPages.h"
#include "ui/guild/UIGuildSkillPage.h"
#include "ui/guild/UIGuildWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A variable packet: id, length word, then what `body` writes.
template <class Body>
Bytes Variable(uint16_t id, Body body) {
  Bytes p;
  platform::ByteWriter w(p);
  w.U16(id);
  w.U16(0);
  body(w);
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

void RosterEntry(platform::ByteWriter& w, uint32_t charId, uint32_t contribution, uint32_t position,
                 const std::string& name) {
  w.U32(charId + 1850000);
  w.U32(charId);
  for (int16_t v : {3, 1, 0, 7, 50}) w.I16(v);
  w.U32(contribution);
  w.U32(1);
  w.U32(position);
  w.FixedText("", 50);
  w.FixedText(name, 24);
}

class ClientGuildTest : public roottest::FieldClientTest {
 protected:
  // Runs a chunk of script in the client state's script bridge (opened first
  // when there is none yet).
  void RunScript(const char* chunk, const char* name) {
    if (!client.State().m_luaBridge) {
      client.State().m_luaBridge = std::make_unique<script::CLuaBridge>();
      client.State().m_luaBridge->Open();
    }
    std::string error;
    ASSERT_TRUE(client.State().m_luaBridge->RunChunk(chunk, name, &error)) << error;
  }
  // Castle 3 is "Keep", 5 is "Tower", every other castle has no name; moving
  // costs 100 zeny, 500 during a siege.
  void LoadCastleScripts() {
    RunScript(
        "function get_agit_name(id) if id == 3 then return 'Keep' end if id == 5 then return 'Tower' end return '' end\n"
        "function get_agit_costzeny(id, siege) if siege then return 500 end return 100 end\n",
        "castles");
  }
};

}  // namespace

TEST_F(ClientGuildTest, PacketsFillTheRecordAndLeavingClearsIt) {
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  Deliver(Variable(0x0166, [](platform::ByteWriter& w) {
    w.U32(0), w.FixedText("Master", 24);
    w.U32(1), w.FixedText("Member", 24);
  }));
  Deliver(Variable(0x0160, [](platform::ByteWriter& w) {
    for (uint32_t id : {1u, 0u, 6u}) w.U32(id), w.U32(0x11), w.U32(id), w.U32(10);
  }));
  Deliver(Variable(0x0154, [](platform::ByteWriter& w) {
    RosterEntry(w, 150002, 300, 0, "Gina");
    RosterEntry(w, 150001, 100, 1, "Hero");
  }));
  const state::GuildRecord& g = client.State().Guild();
  ASSERT_EQ(g.members.size(), 2u);
  EXPECT_EQ(g.numbers.memberCount, 2);
  EXPECT_EQ(g.members.front().positionTitle, "Master");
  EXPECT_FLOAT_EQ(g.members.front().share, 75.0f);
  ASSERT_EQ(g.positions.size(), 3u);
  EXPECT_EQ(g.positions[0].title, "Master");  // sorted by id
  EXPECT_TRUE(g.positions[0].canInvite && g.positions[0].canExpel);
  EXPECT_EQ(g.positions[2].title, "");  // position 6 has no title
  EXPECT_TRUE(client.State().IsGuildMemberOrMasterName("Gina"));

  // The player moves to position 0 and an unknown position 9: master, empty title.
  Deliver(Variable(0x0156, [](platform::ByteWriter& w) {
    w.U32(150001 + 1850000), w.U32(150001), w.U32(0);
    w.U32(150002 + 1850000), w.U32(150002), w.U32(9);
  }));
  EXPECT_TRUE(g.isMaster);
  EXPECT_EQ(g.masterCharId, 150001u);
  EXPECT_EQ(g.members.front().positionId, 9);
  EXPECT_EQ(g.members.front().positionTitle, "");
  EXPECT_EQ(g.positionTitles.count(9), 1u);

  Bytes left(46, 0);
  platform::ByteWriter w(left.data(), left.size());
  w.U16(0x0A83);
  w.U32(150001);
  Deliver(left);
  EXPECT_TRUE(g.members.empty());
  EXPECT_FALSE(g.isMaster);
  EXPECT_EQ(g.tabMask, -1);
}

// A member's log-on notice waits for the member's name; the name the server
// then gives, even an empty one, ends the wait.
TEST_F(ClientGuildTest, AnOnlineNoticeWaitsForTheNameAndAnEmptyNameEndsTheWait) {
  const auto name = [](uint32_t charId, std::string_view text) {
    std::vector<uint8_t> b(30, 0);
    b[0] = 0x94, b[1] = 0x01;
    for (int i = 0; i < 4; ++i) b[2 + i] = uint8_t(charId >> (8 * i));
    std::copy(text.begin(), text.end(), b.begin() + 6);
    return b;
  };
  for (const std::string_view given : {std::string_view("Mira"), std::string_view()}) {
    SCOPED_TRACE(given.empty() ? "an empty name" : "a name");
    // 0x016D: a member (account 7, character 5) logs on, its name not known yet.
    Deliver({0x6D, 0x01, 7, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0});
    ASSERT_EQ(client.State().Guild().pendingOnline.count(5), 1u);
    Deliver(name(5, given));
    EXPECT_EQ(client.State().Guild().pendingOnline.count(5), 0u);
  }
}

TEST_F(ClientGuildTest, CastlesFollowTheirOwnersAndLeavingTakesGuildSkillsOffTheBars) {
  client.State().Character().charId = 150001;
  state::GuildRecord& g = client.State().Guild();
  g.guildId = 77;
  auto castle = [](uint8_t number, int32_t former, int32_t taker) {
    Bytes p(11, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0B2B), w.U8(number), w.I32(former), w.I32(taker);
    return p;
  };
  Deliver(castle(3, 88, 77));
  Deliver(castle(5, 88, 77));
  Deliver(castle(5, 77, 88));
  EXPECT_EQ(g.castles, (std::vector<int32_t>{3}));

  client.State().Skills().shortcutBar[2] = {1, 10000, 1};
  client.State().Skills().shortcutBar2[4] = {1, 28, 5};
  // Leaving named by name (0x015A) keeps the guild skill on the bar.
  Bytes byName(66, 0);
  platform::ByteWriter n(byName.data(), byName.size());
  client.State().SetCharName("Hero");
  n.U16(0x015A);
  n.Bytes("Hero", 4);
  Deliver(byName);
  EXPECT_EQ(client.State().Skills().shortcutBar[2].id, 10000);
  Bytes left(46, 0);
  platform::ByteWriter w(left.data(), left.size());
  w.U16(0x0A83);
  w.U32(150001);
  Deliver(left);
  EXPECT_EQ(client.State().Skills().shortcutBar[2], ShortcutSlot{});
  EXPECT_EQ(client.State().Skills().shortcutBar2[4].id, 28);
}

// The guild's skill list keeps the guild skill ids with the packet's values;
// the id name (which the skill icons are drawn by) is the skill table's, not
// the name the entry carries; the points are kept and the list is replaced.
TEST_F(ClientGuildTest, TheGuildSkillListTakesItsIdNamesFromTheSkillTable) {
  RunScript(
      "function GetSkillIdName(id) if id == 10000 then return 'GD_APPROVAL' end "
      "if id == 10019 then return 'GD_ITEMEMERGENCYCALL' end return '' end\n",
      "guild skills");
  if (HasFatalFailure()) return;
  auto list = [](int16_t points, std::vector<int> ids) {
    return Variable(0x0162, [&](platform::ByteWriter& w) {
      w.I16(points);
      for (int id : ids) {
        w.U16(uint16_t(id)), w.U32(4), w.I16(int16_t(id % 10 + 1)), w.I16(30);
        w.U16(0x4141), w.FixedText("SENT_NAME", 24);  // two bytes and a name, neither read
        w.U8(1);
      }
    });
  };
  Deliver(list(7, {9999, 10000, 10019, 10020}));
  const state::SkillListRecord& lists = client.State().Skills().lists;
  struct Row {
    int id, level;
    const char* idName;
  };
  const Row rows[] = {{10000, 1, "GD_APPROVAL"}, {10019, 10, "GD_ITEMEMERGENCYCALL"}};
  ASSERT_EQ(lists.Guild().size(), std::size(rows));
  for (size_t n = 0; n < std::size(rows); ++n) {
    SCOPED_TRACE(rows[n].id);
    const state::SkillEntry e = lists.GuildAt(n);
    EXPECT_EQ(e.skillId, rows[n].id);
    EXPECT_EQ(e.level, rows[n].level);
    EXPECT_EQ(e.spCost, 30);
    EXPECT_EQ(e.range, 0);
    EXPECT_EQ(e.upgradable, 1);
    EXPECT_EQ(e.idName, rows[n].idName);
  }
  EXPECT_EQ(client.State().Guild().skillPoints, 7);
  Deliver(list(3, {}));
  EXPECT_TRUE(lists.Guild().empty());
  EXPECT_EQ(client.State().Guild().skillPoints, 3);
}

namespace {

// One 93-byte entry of 0x09DA.
void StorageLogEntry(platform::ByteWriter& w, uint32_t item, uint32_t count, uint8_t kind, const std::string& who,
                     const std::string& when, uint8_t mark) {
  w.U32(1), w.U32(item), w.U32(count), w.U8(kind), w.U32(0);
  w.FixedText("", 8);
  w.U8(1), w.I16(0);
  for (int card = 0; card < 4; ++card) w.U32(0);
  w.FixedText(who, 24), w.FixedText(when, 24), w.U8(mark);
}

}  // namespace

// The storage log arrives in pages: the last opens the log window newest
// first and split by kind; closing the window empties the lists.
TEST_F(ClientGuildTest, TheStorageLogsLastPageOpensItsWindow) {
  auto page = [](uint16_t result, auto entries) {
    return Variable(0x09DA, [&](platform::ByteWriter& w) {
      w.U16(result), w.I16(2);
      entries(w);
    });
  };
  Deliver(page(0, [](platform::ByteWriter& w) {
    StorageLogEntry(w, 501, 3, 1, "Gina", "2026-12-01 10:00", 0);
    StorageLogEntry(w, 502, 1, 2, "Hero", "2026-12-03 09:00", 1);
  }));
  UIWindowMgr& windows = client.WindowManager();
  EXPECT_EQ(windows.GetWindow(WindowId::GuildStorageLog), nullptr);
  Deliver(page(1, [](platform::ByteWriter& w) {
    StorageLogEntry(w, 503, 7, 1, "Gina", "2026-12-02 08:00", 0);
    StorageLogEntry(w, 504, 2, 2, "Gina", "2026-11-30 23:00", 0);
  }));
  ASSERT_NE(windows.GetWindow(WindowId::GuildStorageLog), nullptr);
  const auto& log = client.State().Guild().storageLog;
  ASSERT_EQ(log[0].size(), 4u);
  EXPECT_EQ(log[0][0].time, "2026-12-03 09:00");
  EXPECT_TRUE(log[0][0].highlight);
  EXPECT_EQ(log[0][3].time, "2026-11-30 23:00");
  ASSERT_EQ(log[1].size(), 2u);
  EXPECT_EQ(log[1][0].count, 7u);
  EXPECT_EQ(log[2].size(), 2u);
  windows.DeleteWindow(WindowId::GuildStorageLog);
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);
  for (const auto& list : log) EXPECT_TRUE(list.empty());
}

// The log's last page sorts by the second name's bytes, newest first ("9"
// before "10"), and names each row's item by its display name; a refusal
// (2: message 2543, any other: 1816) says its line in red and empties the
// three lists, the pages gathered before it too.
TEST_F(ClientGuildTest, TheStorageLogSortsByBytesAndARefusalEmptiesIt) {
  roottest::LoadMessageTexts(client, {{2543, "No rights to the log"}, {1816, "The log could not be read"}});
  auto page = [](uint16_t result, int16_t count, auto entries) {
    return Variable(0x09DA, [&](platform::ByteWriter& w) {
      w.U16(result), w.I16(count);
      entries(w);
    });
  };
  const auto& log = client.State().Guild().storageLog;
  Deliver(page(1, 3, [](platform::ByteWriter& w) {
    StorageLogEntry(w, 501, 1, 1, "Gina", "10", 0);
    StorageLogEntry(w, 502, 2, 0, "Hero", "9", 0);
    StorageLogEntry(w, 503, 3, 1, "Gina", "9a", 0);
  }));
  ASSERT_EQ(log[0].size(), 3u);
  EXPECT_EQ(log[0][0].time, "9a");
  EXPECT_EQ(log[0][1].time, "9");
  EXPECT_EQ(log[0][2].time, "10");
  ASSERT_EQ(log[2].size(), 1u);
  EXPECT_EQ(log[2][0].time, "9");
  ITEM_INSTANCE item;
  item.SetItemId(502);
  item.identified = 1;
  std::string name;
  item.GetDisplayName(client.State().m_itemTables, name);
  EXPECT_EQ(log[2][0].itemName, name);
  client.WindowManager().DeleteWindow(WindowId::GuildStorageLog);
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);

  struct Case {
    uint16_t result;
    const char* line;
  };
  for (const Case c : {Case{2, "No rights to the log"}, Case{3, "The log could not be read"},
                       Case{900, "The log could not be read"}}) {
    SCOPED_TRACE(c.result);
    Deliver(page(0, 1, [](platform::ByteWriter& w) { StorageLogEntry(w, 501, 1, 1, "Gina", "1", 0); }));
    ASSERT_EQ(log[0].size(), 1u);
    const size_t before = client.WindowManager().RecentChatLines().size();
    Deliver(page(c.result, 0, [](platform::ByteWriter&) {}));
    const auto& lines = client.WindowManager().RecentChatLines();
    ASSERT_EQ(lines.size(), before + 1);
    EXPECT_EQ(lines.back().text, c.line);
    EXPECT_EQ(lines.back().colour, 0x0000FFu);
    for (const auto& list : log) EXPECT_TRUE(list.empty());
    EXPECT_EQ(client.WindowManager().GetWindow(WindowId::GuildStorageLog), nullptr);
  }
}

// The information packets that count the members online store that count (the
// guild page shows it at once); the ones keyed by the master's id leave the
// member count the roster gave.
TEST_F(ClientGuildTest, InformationPacketsStoreTheMembersOnline) {
  client.State().SetCharName("Hero");
  const state::GuildRecord& g = client.State().Guild();
  auto info = [](uint16_t id, int32_t members) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(id), w.I32(77);
    for (int32_t v : {4, members, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
    w.I32(2), w.FixedText("Lanterns", 24);
    if (id == 0x01B6) w.FixedText("Hero", 24), w.FixedText("land", 20);
    if (id == 0x0150) w.FixedText("Hero", 24), w.FixedText("land", 16);
    if (id == 0x0A84 || id == 0x0B7B) w.FixedText("land", 20), w.U32(150001);
    if (id == 0x0B7B) w.FixedText("Hero", 24);
    return p;
  };
  const struct {
    uint16_t id;
    int32_t members, online;
  } cases[] = {{0x0150, 12, 0}, {0x01B6, 12, 9}, {0x0A84, 12, 9}, {0x0B7B, 12, 9}};
  for (const auto& c : cases) {
    client.State().Guild() = state::GuildRecord{};
    client.State().Guild().numbers.memberCount = 12;
    Deliver(info(c.id, 9));
    EXPECT_EQ(g.onlineCount, c.online) << std::hex << c.id;
    EXPECT_EQ(g.numbers.memberCount, c.id == 0x0150 || c.id == 0x01B6 ? 9 : c.members) << std::hex << c.id;
    EXPECT_EQ(g.name, "Lanterns") << std::hex << c.id;
  }
}

// The two information packets that carry the master's name: the older one
// filters a forbidden word out of the guild's name and takes the master flag
// back for another master; the longer one keeps the name as sent and leaves
// the player the master.
TEST_F(ClientGuildTest, TheInformationPacketsKeepTheNameAndTheMasterEachTheirWay) {
  client.State().SetCharName("Hero");
  char word[] = "wolf";
  client.State().m_mannerFilter.AddWords({word});
  const state::GuildRecord& g = client.State().Guild();
  auto info = [](uint16_t id, const std::string& name, const std::string& master) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(id), w.I32(77);
    for (int32_t v : {4, 2, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
    w.I32(2), w.FixedText(name, 24), w.FixedText(master, 24), w.FixedText("land", id == 0x01B6 ? 20 : 16);
    return p;
  };
  const struct {
    uint16_t id;
    std::string name;  // as kept for "wolf pack"
    bool master;       // after another master's packet
  } cases[] = {{0x0150, "**** pack", false}, {0x01B6, "wolf pack", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.id);
    client.State().Guild() = state::GuildRecord{};
    Deliver(info(c.id, "Lanterns", "Hero"));
    ASSERT_TRUE(g.isMaster);
    Deliver(info(c.id, "wolf pack", "Gina"));
    EXPECT_EQ(g.name, c.name);
    EXPECT_EQ(g.masterName, "Gina");
    EXPECT_EQ(g.isMaster, c.master);
  }
}

// Another member leaving (0x0A83) leaves the roster only once the guild's
// information has come; the lines of the leaving are written either way.
TEST_F(ClientGuildTest, AMemberLeavesTheRosterOnlyAfterTheGuildsInformation) {
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  const state::GuildRecord& g = client.State().Guild();
  auto roster = [&] {
    Deliver(Variable(0x0154, [](platform::ByteWriter& w) {
      RosterEntry(w, 150002, 300, 0, "Gina");
      RosterEntry(w, 150001, 100, 1, "Hero");
    }));
  };
  auto left = [&] {
    Bytes p(46, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0A83), w.U32(150002);
    Deliver(p);
  };
  roster();
  ASSERT_EQ(g.members.size(), 2u);
  ASSERT_FALSE(g.infoReceived);
  left();
  EXPECT_EQ(g.members.size(), 2u);

  Bytes info;
  platform::ByteWriter w(info);
  w.U16(0x0A84), w.I32(77);
  for (int32_t v : {4, 2, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
  w.I32(2), w.FixedText("Lanterns", 24), w.FixedText("land", 20), w.U32(150002);
  Deliver(info);
  ASSERT_TRUE(g.infoReceived);
  left();
  ASSERT_EQ(g.members.size(), 1u);
  EXPECT_EQ(g.members.front().charId, 150001u);
}

// The guild's store of emblems and the emblem loader share the bad-emblem
// names: an emblem the guild could not store shows blank at once (its name
// plate then asks for no download again), and one the loader cannot decode
// is marked for the guild too.
TEST_F(ClientGuildTest, TheGuildAndTheEmblemLoaderShareTheBadEmblems) {
  state::GuildEmblemCache& emblems = client.State().Emblems();
  std::vector<uint8_t> noise(70000);  // more than a stored emblem may hold, compressed
  uint32_t seed = 1;
  for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
  EXPECT_FALSE(
      emblems.SaveEmblem("_tmpEmblem/", "world", noise.data(), noise.size(), 7, 3, state::EmblemBytes::kPicture));
  const std::string unstored = state::GuildEmblemCache::FileName("world", 7, 3);
  auto* blank = client.Resources().GetAs<CEmblemRes>(unstored.c_str());
  ASSERT_NE(blank, nullptr) << "no file: the blank emblem";
  EXPECT_EQ(blank->GetImage().GetWidth(), 24);
  EXPECT_EQ(blank->GetImage().GetPixel(0, 0), 0xFFFFFFFFu);

  dir_.WriteFile("_tmpEmblem/broken.ebm", "not an emblem");
  ASSERT_NE(client.Resources().GetAs<CEmblemRes>("broken.ebm"), nullptr);
  EXPECT_TRUE(emblems.IsBadEmblem("broken.ebm"));
}

// The map server sends an emblem (0x0152) compressed already: the file keeps
// its bytes as they came, in place of the guild's older version, and reads
// as the picture; a picture put together from pieces (0x0B36) is compressed
// when stored and reads the same.
TEST_F(ClientGuildTest, AnEmblemFromTheMapServerIsStoredAsItCame) {
  client.State().Login().worldName = "Alpha";
  const std::vector<uint8_t> picture = restest::MakeBmp24(24, 24, std::vector<uint32_t>(576, 0xFF102030u));
  const std::vector<uint8_t> packed = restest::Compress(picture);
  auto emblem = [&](int32_t guild, int32_t version) {
    return Variable(0x0152, [&](platform::ByteWriter& w) {
      w.I32(guild), w.I32(version);
      w.Bytes(packed.data(), packed.size());
    });
  };
  auto piece = [&](uint16_t kind, int32_t version, std::span<const uint8_t> bytes) {
    return Variable(0x0B36, [&](platform::ByteWriter& w) {
      w.U16(kind), w.I32(78), w.I32(version);
      w.Bytes(bytes.data(), bytes.size());
    });
  };
  const std::string third = state::GuildEmblemCache::FileName("Alpha", 77, 3);
  const std::string fourth = state::GuildEmblemCache::FileName("Alpha", 77, 4);
  ASSERT_EQ(fourth, "Alpha_77_2147483651.ebm");
  Deliver(emblem(77, 3));
  ASSERT_TRUE(platform::FileExists("_tmpEmblem/" + third));
  Deliver(emblem(77, 4));
  EXPECT_FALSE(platform::FileExists("_tmpEmblem/" + third)) << "the older version goes";
  EXPECT_EQ(dir_.ReadFile("_tmpEmblem/" + fourth), packed);
  Deliver(piece(0, 1, {}));
  for (size_t at = 0; at < picture.size(); at += 1000)
    Deliver(piece(1, 1, std::span<const uint8_t>(picture).subspan(at, std::min<size_t>(1000, picture.size() - at))));
  Deliver(piece(2, 1, {}));
  const std::string pieced = state::GuildEmblemCache::FileName("Alpha", 78, 1);
  EXPECT_EQ(dir_.ReadFile("_tmpEmblem/" + pieced).size(), packed.size()) << "compressed once";
  for (const std::string& name : {fourth, pieced}) {
    SCOPED_TRACE(name);
    auto* shown = client.Resources().GetAs<CEmblemRes>(name.c_str());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetImage().GetWidth(), 24);
    EXPECT_EQ(shown->GetImage().GetPixel(3, 3), 0xFF102030u);
    EXPECT_FALSE(client.State().Emblems().IsBadEmblem(name));
  }
}

// A member added after the guild's information: a name the dictionary holds
// is the member's; an unknown one is asked for and the member is listed as
// the unknown name with the nameless mark until the name comes.
TEST_F(ClientGuildTest, AnAddedMemberWithoutAKnownNameIsNameless) {
  std::vector<std::string> texts(600);
  texts[581] = "Unknown";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  client.Managers().CreateManager(Manager::PlayerNameDictionary);
  CPlayerNameDictionary* names = client.Managers().NameDictionary();
  ASSERT_NE(names, nullptr);
  names->SetName(150007, "Kira");
  client.State().Guild().infoReceived = true;
  auto added = [](uint32_t charId) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(0x0AA6);
    w.U32(charId + 1850000), w.U32(charId);
    for (int16_t v : {3, 1, 0, 7, 50}) w.I16(v);
    w.U32(0), w.U32(1), w.U32(1), w.U32(0);
    return p;
  };
  struct Case {
    uint32_t charId;
    std::string name;
  };
  for (const Case& c : {Case{150007, "Kira"}, Case{150008, "Unknown<NAMELESS>"}}) {
    SCOPED_TRACE(c.charId);
    Deliver(added(c.charId));
    const state::GuildRecord& g = client.State().Guild();
    auto it = std::find_if(g.members.begin(), g.members.end(),
                           [&](const state::GuildMember& m) { return m.charId == c.charId; });
    ASSERT_NE(it, g.members.end());
    EXPECT_EQ(it->name, c.name);
  }
  // The names come (0x0194): the nameless member takes hers, a known name stays.
  auto answer = [](uint32_t charId, const std::string& name) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(0x0194);
    w.U32(charId);
    w.FixedText(name, 24);
    return p;
  };
  for (const Case& c : {Case{150008, "Zed"}, Case{150007, "Kira"}}) {
    SCOPED_TRACE(c.charId);
    Deliver(answer(c.charId, c.charId == 150008 ? "Zed" : "Other"));
    const state::GuildRecord& g = client.State().Guild();
    auto it = std::find_if(g.members.begin(), g.members.end(),
                           [&](const state::GuildMember& m) { return m.charId == c.charId; });
    ASSERT_NE(it, g.members.end());
    EXPECT_EQ(it->name, c.name);
  }
}

// The guild's answers in the composed client: each result says its line in
// its colour (kind 4 guild lines, yellow 0x00FFFF and cyan 0xFFFF00 as the
// result gives) or nothing; a made guild closes the making windows; the
// information's master name decides whether the player is the master; the
// relations change only while the guild window holds them.
TEST_F(ClientGuildTest, ResultsSayTheirLinesAndTheRecordFollowsTheMasterAndRelations) {
  client.State().SetCharName("Hero");
  roottest::LoadMessageTexts(client, {{374, "m374"}, {375, "m375"}, {378, "m378"}, {380, "m380"}, {387, "%s joined"},
                                      {367, "out: %s"}, {401, "m401"}, {495, "m495"}, {833, "m833"},
                                      {1717, "m1717"}, {1718, "m1718"}});
  UIWindowMgr& windows = client.WindowManager();
  auto fixed = [](uint16_t id, size_t size, uint32_t value, int width, const std::string& text = {}) {
    Bytes p(size, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(id);
    if (width == 4) w.U32(value);
    else w.U8(uint8_t(value));
    if (!text.empty()) w.FixedText(text, size - 2 - size_t(width));
    return p;
  };
  struct Case {
    Bytes packet;
    std::string line;  // empty: no line
    uint32_t colour;
  };
  const Case cases[] = {
      {fixed(0x0167, 3, 0, 1), "m374", 0xFFFF00},   {fixed(0x0167, 3, 1, 1), "m375", 0x00FFFF},
      {fixed(0x0167, 3, 9, 1), "", 0},              {fixed(0x0169, 3, 0, 1), "m378", 0x0000FF},
      {fixed(0x0169, 3, 2, 1), "m380", 0xFFFF00},   {fixed(0x0173, 3, 5, 1), "m1717", 0x00FFFF},
      {fixed(0x0181, 3, 0, 1), "m495", 0xFFFF00},   {fixed(0x0181, 3, 3, 1), "m1718", 0x0000FF},
      {fixed(0x015E, 6, 1, 4), "m401", 0x00FFFF},   {fixed(0x014A, 6, 4, 4), "m833", 0x00FFFF},
      {fixed(0x014A, 6, 1, 4), "", 0},              {fixed(0x014B, 27, 0, 1, "Mira"), "Mira joined", 0xFFFF00},
      {fixed(0x014B, 27, 1, 1, "Mira"), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << (c.packet[0] | c.packet[1] << 8) << " " << int(c.packet[2]));
    windows.MakeWindow(WindowId::CreateGuild);
    const size_t before = windows.RecentChatLines().size();
    Deliver(c.packet);
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
      EXPECT_EQ(windows.RecentChatLines().back().colour, c.colour);
    }
    const bool made = c.packet[0] == 0x67 && c.packet[2] == 0;
    EXPECT_EQ(windows.GetWindow(WindowId::CreateGuild) == nullptr, made);
  }
  Bytes expelled(42, 0);
  platform::ByteWriter ew(expelled.data(), expelled.size());
  ew.U16(0x015F), ew.FixedText("late", 40);
  Deliver(expelled);
  EXPECT_EQ(windows.RecentChatLines().back().text, "out: late");
  EXPECT_EQ(windows.RecentChatLines().back().colour, 0x00FFFFu);

  const state::GuildRecord& g = client.State().Guild();
  auto info = [](const std::string& master) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(0x0150), w.I32(77);
    for (int32_t v : {4, 2, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
    w.I32(2), w.FixedText("Lanterns", 24), w.FixedText(master, 24), w.FixedText("land", 16);
    return p;
  };
  Deliver(info("Hero"));
  EXPECT_TRUE(g.isMaster);
  EXPECT_EQ(g.masterName, "Hero");
  Deliver(info("Gina"));
  EXPECT_FALSE(g.isMaster);

  auto added = [](int32_t relation, int32_t guild, const std::string& name) {
    Bytes p(34, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0185), w.I32(relation), w.I32(guild), w.FixedText(name, 24);
    return p;
  };
  Bytes removed(10, 0);
  platform::ByteWriter rw(removed.data(), removed.size());
  rw.U16(0x0184), rw.I32(88), rw.I32(1);
  Deliver(added(1, 88, "Thorns"));
  Deliver(removed);
  EXPECT_TRUE(g.relatedGuilds.empty());
  client.State().Guild().pageRequested[0] = true;
  Deliver(added(1, 88, "Thorns"));
  Deliver(added(1, 88, "Thorns"));
  ASSERT_EQ(g.relatedGuilds.size(), 2u);
  EXPECT_EQ(g.relatedGuilds.front().name, "Thorns");
  Deliver(removed);
  EXPECT_EQ(g.relatedGuilds.size(), 1u);
}

// Another member expelled (0x0839 by name, 0x0A82 by id) leaves the roster
// only once the guild's information has come; the lines and the expelled
// list take the member either way. The guild's changed positions (0x0174)
// also wait for the information.
TEST_F(ClientGuildTest, AnExpelledMemberLeavesTheRosterOnlyAfterTheGuildsInformation) {
  roottest::LoadMessageTexts(client, {{370, "%s expelled"}, {371, "for %s"}, {581, "(nameless)"}});
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  const state::GuildRecord& g = client.State().Guild();
  auto roster = [&] {
    Deliver(Variable(0x0154, [](platform::ByteWriter& w) {
      RosterEntry(w, 150002, 300, 0, "Gina");
      RosterEntry(w, 150003, 200, 1, "Olaf");
      RosterEntry(w, 150001, 100, 1, "Hero");
    }));
  };
  auto byName = [](const std::string& name) {
    Bytes p(66, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0839), w.FixedText(name, 24), w.FixedText("idle", 40);
    return p;
  };
  auto byId = [](uint32_t charId) {
    Bytes p(46, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0A82), w.FixedText("idle", 40), w.U32(charId);
    return p;
  };
  auto positions = [] {
    return Variable(0x0174, [](platform::ByteWriter& w) {
      w.I32(1), w.U32(0x111), w.I32(2), w.I32(15), w.FixedText("Scout", 24);
    });
  };
  roster();
  // The member and position pages, as the guild's basics and its window ask for them.
  client.State().Guild().pageRequested[1] = client.State().Guild().pageRequested[2] = true;
  ASSERT_EQ(g.members.size(), 3u);
  ASSERT_FALSE(g.infoReceived);
  struct Case {
    const char* what;
    Bytes packet;
    size_t members;
    std::vector<std::string> said;
  };
  const std::vector<Case> before = {
      {"by name, before the information", byName("Olaf"), 3, {"Olaf expelled", "for idle"}},
      {"by id, before the information", byId(150002), 3, {"(nameless) expelled", "for idle"}},
      {"positions before the information", positions(), 3, {}},
  };
  const auto& lines = client.WindowManager().RecentChatLines();
  auto run = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const size_t mark = lines.size();
      Deliver(c.packet);
      EXPECT_EQ(g.members.size(), c.members);
      std::vector<std::string> said;
      for (size_t n = mark; n < lines.size(); ++n) said.push_back(lines[n].text);
      EXPECT_EQ(said, c.said);
    }
  };
  run(before);
  EXPECT_EQ(g.expelledMembers.size(), 2u);
  EXPECT_EQ(g.positionTitles.count(1) ? g.positionTitles.at(1) : std::string(), "");

  Bytes info;
  platform::ByteWriter w(info);
  w.U16(0x0A84), w.I32(77);
  for (int32_t v : {4, 3, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
  w.I32(2), w.FixedText("Lanterns", 24), w.FixedText("land", 20), w.U32(150002);
  Deliver(info);
  ASSERT_TRUE(g.infoReceived);
  run({{"by name", byName("Olaf"), 2, {"Olaf expelled", "for idle"}},
       {"by id", byId(150002), 1, {"(nameless) expelled", "for idle"}},
       {"positions", positions(), 1, {}}});
  ASSERT_EQ(g.members.size(), 1u);
  EXPECT_EQ(g.members.front().charId, 150001u);
  EXPECT_EQ(g.expelledMembers.size(), 4u);
  ASSERT_EQ(g.positionTitles.count(1), 1u);
  EXPECT_EQ(g.positionTitles.at(1), "Scout");

  // The player expelled: out of the guild, no entry is added to its list and
  // the roster stays (the table below has the rest).
  Deliver(byName("Hero"));
  EXPECT_EQ(g.guildId, 0);
  EXPECT_EQ(g.members.size(), 1u);
  EXPECT_EQ(g.expelledMembers.size(), 4u);
}

// Changed positions (0x0174) rename the title map and the position record;
// the members keep the titles they were shown until the roster comes again.
TEST_F(ClientGuildTest, ChangedPositionsRenameThePositionsButNotTheMembersTitles) {
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  const state::GuildRecord& g = client.State().Guild();
  Deliver(Variable(0x0166, [](platform::ByteWriter& w) {
    w.U32(0), w.FixedText("Master", 24);
    w.U32(1), w.FixedText("Old", 24);
  }));
  Deliver(Variable(0x0160, [](platform::ByteWriter& w) {
    for (uint32_t id : {0u, 1u}) w.U32(id), w.U32(0x11), w.U32(id), w.U32(10);
  }));
  auto roster = [&] {
    Deliver(Variable(0x0154, [](platform::ByteWriter& w) {
      RosterEntry(w, 150002, 300, 0, "Gina");
      RosterEntry(w, 150001, 100, 1, "Hero");
    }));
  };
  roster();
  Bytes info;
  platform::ByteWriter w(info);
  w.U16(0x0A84), w.I32(77);
  for (int32_t v : {4, 3, 40, 50, 1000, 2000, 3, 4, 5}) w.I32(v);
  w.I32(2), w.FixedText("Lanterns", 24), w.FixedText("land", 20), w.U32(150002);
  Deliver(info);
  ASSERT_TRUE(g.infoReceived);
  client.State().Guild().pageRequested[1] = client.State().Guild().pageRequested[2] = true;
  auto titleOf = [&](const std::string& name) {
    for (const state::GuildMember& m : g.members)
      if (m.name == name) return m.positionTitle;
    return std::string("(no such member)");
  };
  ASSERT_EQ(titleOf("Hero"), "Old");

  Deliver(Variable(0x0174, [](platform::ByteWriter& w) {
    w.I32(1), w.U32(0x101), w.I32(2), w.I32(15), w.FixedText("Scout", 24);
  }));
  ASSERT_EQ(g.positionTitles.count(1), 1u);
  EXPECT_EQ(g.positionTitles.at(1), "Scout");
  ASSERT_EQ(g.positions.size(), 2u);
  const state::GuildPosition& renamed = g.positions[1];
  EXPECT_EQ(renamed.positionId, 1);
  EXPECT_EQ(renamed.title, "Scout");
  EXPECT_EQ(renamed.ranking, 2);
  EXPECT_EQ(renamed.payRate, 15);
  EXPECT_TRUE(renamed.canInvite);
  EXPECT_FALSE(renamed.canExpel);
  EXPECT_TRUE(renamed.extraRight);
  EXPECT_EQ(titleOf("Hero"), "Old") << "the member tab keeps the title it showed";
  EXPECT_EQ(titleOf("Gina"), "Master");

  roster();
  EXPECT_EQ(titleOf("Hero"), "Scout") << "the next roster takes the new title";
}

// The player expelled, by name (0x0839) or by character id (0x0A82), is out
// of the guild: the guild window closes, the red line of message 490 is said
// and the members' minimap marks go, while the roster, positions, titles and
// pages the record holds stay. Only the packet by id also takes the guild's
// skills off the bars, gives the player's actor no guild and empties the
// castle list.
class ClientGuildOnFieldTest : public roottest::OnFieldMapTest {};

TEST_F(ClientGuildOnFieldTest, ThePlayerExpelledKeepsTheRecordAndTheIdPacketAlsoClearsActorCastlesAndSkills) {
  roottest::LoadMessageTexts(client, {{490, "You were expelled"}});
  EnterField();
  ASSERT_NE(game_->World()->player, nullptr);
  CGameActor* player = game_->World()->player;
  client.State().Character().accountId = 2000001;
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  state::GuildRecord& g = client.State().Guild();
  UIWindowMgr& windows = client.WindowManager();
  struct Case {
    const char* what;
    Bytes packet;
    int32_t actorGuild;
    std::vector<int32_t> castles;
    int32_t barSkill;  // the guild skill's slot on the bar
  };
  Bytes byName(66, 0), byId(46, 0);
  platform::ByteWriter n(byName.data(), byName.size()), i(byId.data(), byId.size());
  n.U16(0x0839), n.FixedText("Hero", 24), n.FixedText("idle", 40);
  i.U16(0x0A82), i.FixedText("idle", 40), i.U32(150001);
  const Case cases[] = {
      {"by name", byName, 77, {3, 5}, 10000},
      {"by id", byId, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g.Reset();
    g.guildId = 77;
    g.infoReceived = true;
    g.pageRequested[1] = g.pageRequested[2] = true;
    g.castles = {3, 5};
    g.expelledMembers.push_back({0, "Olaf", "", "idle"});
    Deliver(Variable(0x0166, [](platform::ByteWriter& w) { w.U32(0), w.FixedText("Master", 24); }));
    Deliver(Variable(0x0160, [](platform::ByteWriter& w) {
      for (uint32_t id : {0u, 1u}) w.U32(id), w.U32(0x11), w.U32(id), w.U32(10);
    }));
    Deliver(Variable(0x0154, [](platform::ByteWriter& w) {
      RosterEntry(w, 150002, 300, 0, "Gina");
      RosterEntry(w, 150001, 100, 1, "Hero");
    }));
    player->SetGuildId(77);
    client.State().Skills().shortcutBar[2] = {1, 10000, 1};
    game_->SendMsg(GameModeMsg::SetGuildMark, 2000002, 60, 70, 0);
    ASSERT_NE(windows.MakeWindow(WindowId::Guild), nullptr);
    const std::array<bool, 5> pages = g.pageRequested;
    const size_t mark = windows.RecentChatLines().size();

    Deliver(c.packet);
    EXPECT_EQ(g.guildId, 0);
    EXPECT_EQ(windows.GetWindow(WindowId::Guild), nullptr);
    EXPECT_EQ(SaidSince(mark), (std::vector<std::pair<std::string, uint32_t>>{{"You were expelled", 0x0000FF}}));
    EXPECT_TRUE(game_->ops.guildMarks.empty());
    // Kept by both.
    EXPECT_EQ(g.members.size(), 2u);
    EXPECT_EQ(g.positions.size(), 2u);
    EXPECT_EQ(g.positionTitles.count(0), 1u);
    EXPECT_EQ(g.expelledMembers.size(), 1u);  // the player is not listed
    EXPECT_TRUE(g.infoReceived);
    EXPECT_EQ(g.pageRequested, pages);
    // Cleared by the packet by id only.
    EXPECT_EQ(player->GetGuildId(), c.actorGuild);
    EXPECT_EQ(g.castles, c.castles);
    EXPECT_EQ(client.State().Skills().shortcutBar[2].id, c.barSkill);
  }
}

// The player leaving the guild (0x015A by name, 0x0A83 by id) or the guild
// broken up (0x015E) empties the record and tells the player's actor it has
// no guild; leaving also takes the members' minimap marks away, the break-up
// leaves them.
TEST_F(ClientGuildOnFieldTest, ThePlayerLeavingTellsItsActorItHasNoGuild) {
  EnterField();
  ASSERT_NE(game_->World()->player, nullptr);
  CGameActor* player = game_->World()->player;
  client.State().Character().accountId = 2000001;
  client.State().Character().charId = 150001;
  client.State().SetCharName("Hero");
  Bytes byName(66, 0), byId(46, 0);
  platform::ByteWriter n(byName.data(), byName.size()), i(byId.data(), byId.size());
  n.U16(0x015A), n.FixedText("Hero", 24), n.FixedText("bye", 40);
  i.U16(0x0A83), i.U32(150001), i.FixedText("bye", 40);
  const Bytes brokenUp = {0x5E, 0x01, 0, 0, 0, 0};
  for (const Bytes& left : {byName, byId, brokenUp}) {
    SCOPED_TRACE(left[0] == 0x5A ? "by name" : left[0] == 0x83 ? "by id" : "broken up");
    client.State().Guild().guildId = 77;
    player->SetGuildId(77);
    game_->SendMsg(GameModeMsg::SetGuildMark, 2000002, 60, 70, 0);
    Deliver(left);
    EXPECT_EQ(client.State().Guild().guildId, 0);
    EXPECT_EQ(player->GetGuildId(), 0);
    EXPECT_EQ(game_->ops.guildMarks.empty(), left[0] != 0x5E) << "the marks go with leaving only";
  }
}

// The two reason dialogs, from the window to the wire: leaving sends 0x0159
// with the player's own ids, expelling sends 0x015B with the member the tab
// handed over, only for the master or a position with the right to expel;
// each reason is cut to 39 characters and a terminating zero.
class ClientGuildReasonTest : public roottest::OnConnectedFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{523, "Why do you leave?"}, {524, "Why is the member expelled?"}});
    renderer_.emplace(client, 800, 600);
    EnterConnected();
    client.State().Character().accountId = 2000001;
    client.State().Character().charId = 150001;
    client.State().Guild().guildId = 77;
  }
  // Types the reason into the dialog and presses OK.
  void Confirm(UIWindow* dialog, const std::string& reason) {
    auto* leave = dynamic_cast<UIGuildLeaveReasonDescWnd*>(dialog);
    ASSERT_NE(leave, nullptr);
    leave->ReasonEdit()->SetText(reason);
    dialog->SendMsg(nullptr, WindowMsg::Command, UIGuildLeaveReasonDescWnd::kOk);
  }
  // The 54-byte request: id, three ids, the reason's 40 bytes.
  static Bytes Request(uint16_t id, uint32_t guild, uint32_t account, uint32_t charId, const std::string& reason) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(id), w.U32(guild), w.U32(account), w.U32(charId), w.FixedText(reason, 40);
    return p;
  }
  // The screen the dialogs are placed on.
  std::optional<roottest::ClientNullRenderer> renderer_;
};

TEST_F(ClientGuildReasonTest, TheDialogsSendTheirRequestsWithTheReason) {
  UIWindowMgr& windows = client.WindowManager();
  const std::string longReason(50, 'r');
  UIWindow* leave = windows.MakeWindow(WindowId::GuildLeaveReasonDesc);
  ASSERT_NE(leave, nullptr);
  // 280 x 80 at ((W - 640) / 2 + 200, H x 120 / 480) of the 800 x 600 screen.
  EXPECT_EQ(std::vector<int>({leave->GetX(), leave->GetY(), leave->GetWidth(), leave->GetHeight()}),
            std::vector<int>({280, 150, 280, 80}));
  auto* leaveDialog = dynamic_cast<UIGuildLeaveReasonDescWnd*>(leave);
  ASSERT_NE(leaveDialog, nullptr);
  EXPECT_EQ(windows.GetFocusEdit(), static_cast<UIWindow*>(leaveDialog->ReasonEdit()));
  Confirm(leave, longReason);
  EXPECT_EQ(Sent(54), Request(0x0159, 77, 2000001, 150001, longReason.substr(0, 39)));
  windows.OnProcess();
  EXPECT_EQ(windows.GetWindow(WindowId::GuildLeaveReasonDesc), nullptr);

  struct Case {
    bool master, canExpel, sends;
  };
  for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
    SCOPED_TRACE(testing::Message() << "master " << c.master << ", right to expel " << c.canExpel);
    client.State().Guild().isMaster = c.master;
    client.State().Guild().canExpel = c.canExpel;
    UIWindow* expel = windows.MakeWindow(WindowId::GuildBanReasonDesc);
    ASSERT_NE(expel, nullptr);
    // A second target handed over replaces the first.
    ui::GuildExpelTarget first{77, 2000009, 150009}, target{77, 2000002, 150002};
    expel->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&first));
    expel->SendMsg(nullptr, WindowMsg::SetupRecord, reinterpret_cast<intptr_t>(&target));
    Confirm(expel, "spam");
    if (c.sends)
      EXPECT_EQ(Sent(54), Request(0x015B, 77, 2000002, 150002, "spam"));
    else
      EXPECT_TRUE(Sent(54, 300).empty());
    windows.OnProcess();
    EXPECT_EQ(windows.GetWindow(WindowId::GuildBanReasonDesc), nullptr);
  }
}

// The guild skill tab follows the guild's skill list as it arrives: for the
// master, while the guild has points, each upgradable skill's row has its
// level-up button, whose press asks to raise that skill (0x0112); a member
// sees no buttons, and without points there are none either.
TEST_F(ClientGuildTest, TheSkillTabRaisesASkillOnlyForTheMasterWithPoints) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  state::GuildRecord& g = client.State().Guild();
  g.guildId = 7, g.tabMask = 0xFF, g.masterName = "Hero";
  UIWindowMgr& windows = client.WindowManager();
  auto list = [](int16_t points) {
    return Variable(0x0162, [&](platform::ByteWriter& w) {
      w.I16(points);
      for (int id : {10000, 10004}) {
        w.U16(uint16_t(id)), w.U32(4), w.I16(id == 10000 ? 1 : 0), w.I16(30);
        w.U16(0), w.FixedText("", 24);
        w.U8(1);
      }
    });
  };
  const struct {
    const char* what;
    bool master;
    int16_t points;
    bool buttons;
  } kCases[] = {
      {"a member", false, 5, false},
      {"the master without points", true, 0, false},
      {"the master with points", true, 5, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    g.isMaster = c.master;
    auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildSkill));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 03 00 00 00"))) << server.LastError();
    Deliver(list(c.points));
    auto& page = dynamic_cast<ui::guild::UIGuildSkillPage&>(frame->Page());
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE(row);
      ASSERT_NE(page.LevelUpButton(row), nullptr);
      EXPECT_EQ(page.LevelUpButton(row)->GetX() == 78, c.buttons);
      if (c.buttons) {
        EXPECT_EQ(page.LevelUpButton(row)->GetY(), 45 + 34 * row);
      }
    }
    frame->SendMsg(page.LevelUpButton(1), WindowMsg::Command, ui::guild::UIGuildSkillPage::kFirstLevelUpId + 1);
    if (c.points) {
      // The second row's skill, 10004 (level 0, learnable), listed in the list's order.
      EXPECT_TRUE(server.Expect(testsupport::HexBytes("12 01 14 27"))) << server.LastError();
    }
    windows.DeleteWindow(WindowId::Guild);
  }
  EXPECT_TRUE(server.ReadAvailable().empty());
}

// The expelled-member tab asks for its page (4) when made and shows the list
// that the answer (0x0163) brings: each name up to the nameless mark beside
// its reason; a click below the last entry clears the highlight. The ranking
// page asks for page 5 and stays empty.
TEST_F(ClientGuildTest, TheExpelledTabShowsTheListItsPageBrings) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  state::GuildRecord& g = client.State().Guild();
  g.guildId = 7, g.tabMask = 0xFF, g.masterName = "Hero";
  UIWindowMgr& windows = client.WindowManager();
  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildBanishedMember));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 04 00 00 00"))) << server.LastError();
  EXPECT_TRUE(g.pageRequested[4]);
  Deliver(Variable(0x0163, [](platform::ByteWriter& w) {
    w.FixedText("Rook", 24), w.FixedText("late dues", 40);
    w.FixedText("Unknown<NAMELESS>", 24), w.FixedText("noise", 40);
  }));
  auto& page = dynamic_cast<ui::guild::UIGuildBanishedPage&>(frame->Page());
  ASSERT_EQ(page.Count(g), 2);
  using Cell = ui::guild::UIGuildListPage::Cell;
  EXPECT_EQ(page.Cells(*frame, 0), (std::vector<Cell>{{8, "Rook"}, {91, "late dues"}}));
  EXPECT_EQ(page.Cells(*frame, 1), (std::vector<Cell>{{8, "Unknown"}, {91, "noise"}}));
  frame->OnLBtnDown(20, 65 + 19 + 5);
  EXPECT_EQ(page.SelectedRow(), 1);
  frame->OnLBtnDown(20, 65 + 19 * 2 + 5);
  EXPECT_EQ(page.SelectedRow(), -1);
  windows.DeleteWindow(WindowId::Guild);

  auto* ranking = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildTotalInfo));
  ASSERT_NE(ranking, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 05 00 00 00"))) << server.LastError();
  EXPECT_EQ(dynamic_cast<ui::guild::UIGuildListPage&>(ranking->Page()).Count(g), 0);
  windows.DeleteWindow(WindowId::Guild);
}

// The information tab lists the guild's castles by the scripts' names (a
// castle without one is left out); a right press on a row opens the castle
// menu beside it, whose second entry asks for the castle's values (0x0B2C)
// and whose first asks to move there after a confirmation that names the two
// costs (0x0B28 on OK). A press below the last row opens no menu.
TEST_F(ClientGuildTest, TheCastleMenuAsksForValuesAndMovesAfterAConfirmation) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  roottest::LoadMessageTexts(client, {{3631, "go to %s for %d (%d)?"}});
  LoadCastleScripts();
  state::GuildRecord& g = client.State().Guild();
  g.guildId = 7, g.tabMask = 0xFF, g.masterName = "Hero";
  Deliver(Variable(0x0B27, [](platform::ByteWriter& w) { w.U8(3), w.U8(9), w.U8(5); }));
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildInfoManage));
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("4F 01 04 00 00 00 4F 01 00 00 00 00 4F 01 01 00 00 00")))
      << server.LastError();
  auto& page = dynamic_cast<ui::guild::UIGuildInfoPage&>(frame->Page());
  UIListBoxAgit* list = page.Castles().list;
  UIListBoxAgitMenu* menu = page.Castles().menu;
  ASSERT_NE(list, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(list->CastleAt(0), 3);
  EXPECT_EQ(list->CastleAt(1), 5);
  EXPECT_EQ(list->CastleAt(2), 0);

  list->OnRBtnDown(10, 13 * 3 + 4);  // below the rows
  EXPECT_FALSE(menu->IsShown());
  list->OnRBtnDown(10, 13 + 4);
  ASSERT_TRUE(menu->IsShown());
  EXPECT_EQ(menu->CastleId(), 5);
  EXPECT_EQ(menu->GetX(), list->GetX() + list->GetWidth() - 3);
  menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kValues);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("2C 0B 05"))) << server.LastError();

  list->OnRBtnDown(10, 4);
  ASSERT_EQ(menu->CastleId(), 3);
  menu->SendMsg(nullptr, WindowMsg::MenuCommand, UIListBoxAgitMenu::kMove);
  UIAgitMessageBox* box = nullptr;
  for (UIWindow* w : windows.Windows())
    if (auto* b = dynamic_cast<UIAgitMessageBox*>(w)) box = b;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Text(), "go to Keep for 100 (500)?");
  box->SendMsg(nullptr, WindowMsg::Command, UIAgitMessageBox::kOk);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("28 0B 03"))) << server.LastError();
  windows.DeleteWindow(WindowId::Guild);
}

// The castle list packet stores the guild's castles (each once) and leaves an
// open information tab as it is: the tab lists them from its next refresh on.
TEST_F(ClientGuildTest, TheCastleListReachesTheOpenInformationTabAtItsNextRefresh) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  LoadCastleScripts();
  state::GuildRecord& g = client.State().Guild();
  g.guildId = 7, g.tabMask = 0xFF, g.masterName = "Hero";
  UIWindowMgr& windows = client.WindowManager();
  windows.SetScreenSize(1024, 768);
  auto* frame = dynamic_cast<UIGuildWnd*>(windows.MakeWindow(WindowId::GuildInfoManage));
  ASSERT_NE(frame, nullptr);
  auto& page = dynamic_cast<ui::guild::UIGuildInfoPage&>(frame->Page());
  UIListBoxAgit* list = page.Castles().list;
  ASSERT_NE(list, nullptr);

  Deliver(Variable(0x0B27, [](platform::ByteWriter& w) { w.U8(5), w.U8(9), w.U8(3), w.U8(5); }));
  EXPECT_EQ(g.castles, (std::vector<int32_t>{5, 9, 3}));
  EXPECT_EQ(list->CastleAt(0), 0);

  windows.RefreshGuildWnds();
  EXPECT_EQ(list->CastleAt(0), 5);
  EXPECT_EQ(list->CastleAt(1), 3);
  EXPECT_EQ(list->CastleAt(2), 0);
  windows.DeleteWindow(WindowId::Guild);
}

// The membership packet asks for the guild's skills (page 3) and members
// (page 1) unless they were asked for since the guild record was last
// cleared: a second membership asks nothing, leaving the guild clears the
// record so that the next membership asks again, and a page a guild tab has
// already asked for is not asked twice.
TEST_F(ClientGuildReasonTest, TheMembershipAsksForSkillsAndMembersOncePerGuildRecord) {
  const auto membership = [] {
    Bytes p(43, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x016C), w.U32(77), w.U32(1), w.U32(0x11);
    return p;
  };
  const auto page = [](uint32_t n) {
    Bytes p;
    platform::ByteWriter w(p);
    w.U16(0x014F), w.U32(n);
    return p;
  };
  const auto leave = [&] {
    Bytes p(46, 0);
    platform::ByteWriter w(p.data(), p.size());
    w.U16(0x0A83), w.U32(150001);
    Deliver(p);
  };
  struct Case {
    const char* step;
    std::function<void()> before;
    std::vector<uint32_t> pages;
  };
  const std::vector<Case> cases = {
      {"first membership", [] {}, {3, 1}},
      {"second membership", [] {}, {}},
      {"membership after leaving", leave, {3, 1}},
      {"membership after leaving, members already asked for",
       [&] {
         leave();
         client.State().Guild().pageRequested[1] = true;
       },
       {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    c.before();
    Deliver(membership());
    for (uint32_t n : c.pages) EXPECT_EQ(Sent(6), page(n));
    EXPECT_TRUE(Sent(6, 300).empty());
    EXPECT_TRUE(client.State().Guild().pageRequested[3] && client.State().Guild().pageRequested[1]);
  }
}

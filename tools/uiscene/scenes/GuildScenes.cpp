// The guild window's tabs filled from one sample guild, "Lanterns": the
// information tab of its master (emblem and disband buttons, allies and a
// hostile guild, the online count), the member tab sorted by level with a
// selected member, online rows and a member without a known name, and the
// master's position tab with its edit fields and right boxes.
#include <memory>
#include <string>
#include <vector>

#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/guild/UIGuildInfoPage.h"
#include "ui/guild/UIGuildMemberPage.h"
#include "ui/guild/UIGuildPositionPage.h"
#include "ui/guild/UIGuildStorageLogWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/guild/GuildWindowPortsFakes.h"

namespace uiharness {

// Fills a sample guild record and shows it through the guild window's information, member and
// position pages, and in a second scene through the storage log. FillGuild rebuilds the whole
// record from nothing, so both scenes start from the same guild however often they run. Windows
// read the record through SceneGuild by reference, so it is static and has to be filled before
// they are placed. The member page is then sorted and a row selected by simulated clicks, whose
// order matters.
void AddFrameArt(HarnessResources& r);

namespace {

using namespace item_art;

// The sample guild as the scene's windows read it.
class SceneGuild : public ui::FakeGuildWindowData {
 public:
  state::GuildRecord& Guild() override { return record; }
  uint32_t PlayerCharId() override { return 150001; }
  std::string PlayerName() override { return "Lantern Keeper"; }
  // Jobs 0 to 6 have names in the table; any other number, negative ones included, becomes
  // "Knight". The second argument is ignored.
  std::string JobName(int32_t job, int32_t) override {
    static const char* const kJobs[] = {"Novice", "Swordman", "Magician", "Archer", "Acolyte", "Merchant", "Thief"};
    return job >= 0 && job < 7 ? kJobs[job] : "Knight";
  }
  state::GuildRecord record;
};

void AddGuildArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  AddCrossCheckBoxArt(b);
  // The middle piece is 10 pixels wide and the ends 12. The colour depends on the row alone, so
  // the pieces join without a visible seam.
  for (const char* side : {"left", "mid", "right"})
    b[kBasic + "btnbar_" + side + "2.bmp"] = Art(side[0] == 'm' ? 10 : 12, 26, [](int, int y) -> uint32_t {
      return y == 0 ? 0xFF707070 : (y < 12 ? 0xFFDCD8D0 : 0xFFC8C4BC);
    });
  auto button = [&](const std::string& stem, int width, uint32_t fill) {
    // All four looks share one picture, so a disabled button looks the same as an enabled one
    // here.
    for (const char* look : {"", "_a", "_b", "_dis"}) b[kUi + stem + look + ".bmp"] = Block(width, 20, fill, 0xFF404040);
  };
  button("btn_edit", 42, 0xFFE8E0C8);
  button("btn_disBand", 56, 0xFFE8C8C8);
  button("btn_ok", 42, 0xFFD0E0F0);
  for (const char* look : {"a", "b", "c"}) b[kBasic + "txtbox_btn_" + look + ".bmp"] = Block(13, 14, 0xFFE0E0E8, 0xFF404060);
  // A filled disc of radius 4 around (4, 4), with magenta outside it.
  b[kBasic + "grp_online.bmp"] = Art(9, 9, [](int x, int y) -> uint32_t {
    const int dx = x - 4, dy = y - 4;
    return dx * dx + dy * dy <= 16 ? 0xFF30B040 : 0xFFFF00FF;
  });
  // The capture stores the direction as a bool, worked out from the first letter. Rows widen from
  // the tip as 1, 3, 5 and 7 pixels, and the fifth stays at 7 because the picture is no wider. The
  // down arrow reads the same rows in reverse.
  for (const char* arrow : {"up", "down"})
    b[kUi + "guild\\guild_arrow_" + arrow + ".bmp"] = Art(7, 5, [up = arrow[0] == 'u'](int x, int y) -> uint32_t {
      const int row = up ? y : 4 - y;
      return x >= 3 - row && x <= 3 + row ? 0xFF404040 : 0xFFFF00FF;
    });
}

// Order matters: members are added before the shares and the online count are worked out, and the
// position titles are set before the positions built from them. The first assignment drops the
// members and log lines of an earlier run.
void FillGuild(state::GuildRecord& g) {
  g = state::GuildRecord{};
  g.guildId = 7, g.name = "Lanterns", g.masterName = "Lantern Keeper", g.masterCharId = 150001;
  g.isMaster = true, g.canInvite = true, g.canExpel = true, g.tabMask = 0xFF;
  g.numbers = {12, 5, 16, 47, 103424, 200000, 0, 0, 0};
  g.manageLand = "Prontera";
  g.positionTitles = {{0, "Guild Master"}, {1, "Lamplighter"}, {2, "Wick"}, {3, "Recruit"}};
  // Abe's contribution is the largest int32_t value. With the other four, 103424 together, the
  // total is 2147587071, which no longer fits in 32 signed bits.
  const struct {
    uint32_t charId;
    const char* name;
    int32_t job, position, level, online, contribution;
  } members[] = {
      {150001, "Lantern Keeper", 5, 0, 92, 1, 52000},  {150002, "Gina", 4, 1, 78, 1, 31000},
      {150003, "무명<NAMELESS>", 2, 2, 61, 0, 8000}, {150004, "Abe", 3, 3, 45, 0, 2147483647},
      {150005, "Sol", 6, 2, 70, 1, 12424},
  };
  for (const auto& m : members) {
    state::GuildMember member;
    member.accountId = m.charId + 1850000, member.charId = m.charId, member.name = m.name, member.job = m.job;
    member.positionId = m.position, member.level = m.level, member.online = m.online;
    // The remainder by 7 spreads the times over different days: 150001 leaves 5 and so lies five
    // days of 86400 seconds after the base, while 150003 leaves 0 and gets the base itself.
    member.contribution = m.contribution, member.lastSeen = 1781000000 + int32_t(m.charId % 7) * 86400;
    g.AddMember(member);
  }
  g.UpdateMemberShares();
  // Taken from the members just added, so it cannot disagree with the rows: three of the five are
  // online.
  g.onlineCount = g.CountOnline();
  std::vector<state::GuildPosition> positions;
  for (const auto& [id, title] : g.positionTitles) {
    state::GuildPosition p;
    // The id doubles as the ranking, and the pay rate rises by 5 with each step: 0, 5, 10, 15.
    p.positionId = id, p.ranking = id, p.title = title, p.payRate = id * 5;
    // Rights shrink as the id grows: 0 has all three, 1 lacks expelling, 2 keeps just extraRight,
    // and 3 has none.
    p.canInvite = id <= 1, p.canExpel = id == 0, p.extraRight = id <= 2;
    positions.push_back(p);
  }
  g.SetPositions(positions);
  const std::vector<state::RelatedGuild> related = {{11, 0, "Fireflies"}, {12, 0, "Moth Wing"}, {21, 1, "Dusk Court"}};
  g.relatedGuilds.assign(related.begin(), related.end());
}

}  // namespace

void GuildWindows(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddGuildArt(h.Resources());
  static SceneGuild guild;
  FillGuild(guild.record);

  using namespace ui::guild;
  Place(m, new UIGuildWnd(guild, MakeInfoPage(guild)), 10, 10, kWidth, kHeight);
  auto* members = Place(m, new UIGuildWnd(guild, MakeMemberPage(guild)), 420, 10, kWidth, kHeight);
  // The x lands 5 pixels inside the level column. The first click sorts by level; the same click
  // again turns the order round.
  members->OnLBtnDown(6 + MemberColumnStart(3) + 5, 50);  // by level
  members->OnLBtnDown(6 + MemberColumnStart(3) + 5, 50);  // descending
  // Rows are 44 high and start at y 66, so y 115 is in the second one. It is clicked after
  // sorting, when the levels run 92, 78, 70 and so on, which makes it Gina's row.
  members->OnLBtnDown(20, 66 + 44 * 1 + 5);               // the second row
  Place(m, new UIGuildWnd(guild, MakePositionPage(guild)), 10, 337, kWidth, kHeight);
  h.Frame();
  h.Frame();
}

// The guild storage log on its first page: items put in and taken out, a
// highlighted line in red, a long item name cut with its whole text kept.
void GuildStorageLogScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddGuildArt(h.Resources());
  auto& b = h.Resources().bitmaps;
  // The first letter picks the size: btn_close is 42 by 20, the two stick buttons are 12 by 12.
  for (const char* stem : {"stickon", "stickoff", "btn_close"})
    for (const char* look : {"", "_a", "_b"})
      b[kBasic + stem + look + ".bmp"] = Block(stem[0] == 'b' ? 42 : 12, stem[0] == 'b' ? 20 : 12, 0xFFE8E0C8, 0xFF404040);
  b[kBasic + "in.bmp"] = Block(12, 12, 0xFF40A040, 0xFF206020);
  b[kBasic + "out.bmp"] = Block(12, 12, 0xFFC04040, 0xFF602020);
  static SceneGuild guild;
  // Also empties the storage log, since the record is replaced. Without it, the lines added below
  // would pile up on the static record from run to run.
  FillGuild(guild.record);
  const struct {
    const char* item;
    uint32_t count;
    uint8_t kind;
    const char* who;
    const char* when;
    bool red;
  } lines[] = {
      {"Red Potion", 30, 1, "Gina", "2026-12-14 21:05", false},
      {"+7 Blade [2]", 1, 2, "Sol", "2026-12-14 19:40", true},
      {"Elunium", 4, 1, "Lantern Keeper", "2026-12-13 08:12", false},
      {"Yggdrasil Berry of the Far North", 2, 2, "Abe", "2026-12-12 23:59", false},
      {"Jellopy", 120, 1, "Gina", "2026-12-12 07:30", false},
  };
  std::vector<state::GuildStorageLogLine> log;
  for (const auto& l : lines) log.push_back({l.item, l.count, l.kind, l.who, l.when, l.red});
  guild.record.AddStorageLog(log);
  // Called once, after the last batch of lines has been added and before the window opens on the
  // log.
  guild.record.FinishStorageLog();
  Place(m, new UIGuildStorageLogWnd(guild), 10, 10, 400, 250);
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

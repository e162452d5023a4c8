// The guild window's skill, notice and expelled-member pages side by side,
// and the clan window beside the guild helper with its creation window
// docked and the expel reason dialog.
#include <memory>

#include "harness/SceneWindows.h"
#include "harness/UiHarness.h"
#include "scenes/ItemArt.h"
#include "script/ChampionMonster.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/guild/GuildExtraPorts.h"
#include "ui/guild/UIClanInfoWnd.h"
#include "ui/guild/UIGuildHelperWnds.h"
#include "ui/guild/UIGuildListPages.h"
#include "ui/guild/UIGuildNoticePage.h"
#include "ui/guild/UIGuildReasonWnds.h"
#include "ui/guild/UIGuildSkillPage.h"
#include "ui/manager/UIWindowMgr.h"
#include "fakes/ui/guild/GuildExtraPortsFakes.h"
#include "fakes/ui/guild/GuildWindowPortsFakes.h"

namespace uiharness {

// Draws two guild pictures from sample records held in static objects. GuildPagesScene opens three
// guild windows that differ only in their page and read one SceneGuild, which points to a
// SceneExtra for the skills. ClanScene needs no guild record: its clan window and expel dialog
// read a SceneExtra of their own. In both scenes the art and the data are ready before the windows
// are placed, and the frames are drawn last.
void AddFrameArt(HarnessResources& r);

namespace {

using item_art::kUi;

class SceneGuild : public ui::FakeGuildWindowData {
 public:
  state::GuildRecord& Guild() override { return guild; }
  ui::GuildExtraData* Extra() override { return extra; }
  state::GuildRecord guild;
  // Not owned. It is null in a fresh SceneGuild, so a scene that wants skills must set it after
  // every reset.
  ui::GuildExtraData* extra = nullptr;
};

class SceneExtra : public ui::FakeGuildExtraData {
 public:
  // Hands out the address of the member, so the pointer is valid only as long as this object
  // lives. GuildSkills, in contrast, returns a copy of the list.
  CClanInfoMgr* Clan() override { return &clan; }
  std::vector<state::SkillEntry> GuildSkills() override { return skills; }
  std::string SkillName(const state::SkillEntry& skill) override { return skill.name; }
  CClanInfoMgr clan;
  std::vector<state::SkillEntry> skills;
};

state::SkillEntry SceneSkill(int32_t id, const char* name, int32_t level, int32_t upgradable, int32_t type, int32_t sp) {
  state::SkillEntry s;
  s.skillId = id;
  s.name = name;
  // Also the file name of the skill's icon: id 10001 gives GD_10001, and GuildPagesScene stores
  // the icon under item\GD_10001.bmp.
  s.idName = "GD_" + std::to_string(id);
  s.level = level;
  s.upgradable = upgradable;
  s.targetType = type;
  s.spCost = sp;
  return s;
}

// Small buttons of the guild pages' art.
void AddGuildButtonArt(HarnessResources& r) {
  auto& b = r.bitmaps;
  item_art::AddAnswerBoxArt(b);
  // Every button gets the same picture for its three looks, so hovering or pressing makes no
  // visible difference in this scene.
  for (const char* stem : {"btn_send", "btn_use", "btn_close", "guild_helper\\btn_help", "guild_helper\\create_guild",
                           "guild_helper\\btn_ok"})
    for (const char* look : {"", "_a", "_b"})
      b[kUi + stem + look + ".bmp"] = item_art::Block(42, 20, 0xFFD8E0E8, 0xFF506070);
  for (const char* look : {"a", "b", "c"})
    b[item_art::kBasic + "skill_up_" + look + ".bmp"] = item_art::Block(12, 12, 0xFFF0D060, 0xFF806020);
  b[item_art::kBasic + "grp_online.bmp"] = item_art::Block(8, 8, 0xFF40C040, 0xFF206020);
  // The 02 in this name and the next goes with the clanId of 2 that ClanScene sets; another id
  // would need its own pair of pictures.
  b[kUi + "clan_system\\clan_emblem02.bmp"] = item_art::Icon(0xFFC04040);
  b[kUi + "clan_system\\clan_illust02.bmp"] = item_art::Block(120, 150, 0xFFE8E0D0, 0xFF807060);
}

}  // namespace

void GuildPagesScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddGuildButtonArt(h.Resources());
  static SceneExtra extra;
  static SceneGuild data;
  extra.skills = {SceneSkill(10000, "Guild Approval", 1, 0, 0, 0), SceneSkill(10001, "Emergency Call", 1, 1, 4, 40),
                  SceneSkill(10002, "Battle Orders", 0, 1, 4, 1), SceneSkill(10003, "Regeneration", 2, 1, 4, 1)};
  // The id's remainder by 4 shifts the colour so that the four icons differ: 10000 keeps
  // 0xFF4080C0 and 10001 becomes 0xFF70A0C0. At the largest step, 3, the result is 0xFFD0E0C0, so
  // no colour byte overflows into the next.
  for (const auto& s : extra.skills)
    h.Resources().bitmaps[kUi + "item\\" + s.idName + ".bmp"] = item_art::Icon(0xFF4080C0 + uint32_t(s.skillId % 4) * 0x302000);
  // Clears whatever an earlier run left, including the extra pointer, so the pointer has to be set
  // after this line and not before.
  data = SceneGuild();
  data.extra = &extra;
  data.guild.guildId = 9;
  data.guild.name = "Lanterns";
  data.guild.masterName = "Boss";
  data.guild.isMaster = true;
  data.guild.skillPoints = 2;
  data.guild.noticeSubject = "Siege on Saturday";
  data.guild.noticeBody = "Meet at the north gate at eight. Bring potions.";
  // The second name contains angle brackets and Korean letters, so the list is also drawn with
  // text that could be mistaken for markup.
  data.guild.expelledMembers = {{1, "Rook", "acc1", "Left the siege early"},
                                {2, "무명<NAMELESS>", "acc2", "Spam in guild chat"},
                                {3, "Vane", "acc3", "Inactive for 90 days"}};
  using namespace ui::guild;
  // Each window receives its own page object through a unique_ptr, while the guild record behind
  // all three is the same. At 400 wide and 405 apart, they leave a gap of 5 pixels.
  Place(m, new UIGuildWnd(data, std::make_unique<UIGuildSkillPage>(&extra)), 0, 0, 400, 317);
  Place(m, new UIGuildWnd(data, std::make_unique<UIGuildNoticePage>()), 405, 0, 400, 317);
  Place(m, new UIGuildWnd(data, std::make_unique<UIGuildBanishedPage>()), 810, 0, 400, 317);
  h.Frame();
  h.Frame();
}

void ClanScene(UiHarness& h) {
  h.BuiltInMessages();
  UIWindowMgr& m = h.Mgr();
  AddFrameArt(h.Resources());
  AddGuildButtonArt(h.Resources());
  static SceneExtra extra;
  // The relations below are appended, so without this reset a second run would list every clan
  // twice.
  extra = SceneExtra();
  extra.clan.inClan = 1;
  extra.clan.clanId = 2;
  extra.clan.name = "Sword Clan";
  extra.clan.masterName = "Raymond";
  extra.clan.clanLevel = 3;
  extra.clan.memberCount = 128;
  extra.clan.territory = "prontera.gat";
  // The first field separates the two kinds of relation: 0 for these four allies, 1 for the clan
  // added after them.
  for (const char* ally : {"Golden Mace", "Crescent", "Arch Wand", "Fourth Ally"}) extra.clan.relations.push_back({0, ally});
  extra.clan.relations.push_back({1, "Vile Wind"});
  Place(m, new UIClanInfoManageWnd(&extra), 0, 0, 400, 317);
  auto* helper = Place(m, new UIGuildHelperWnd(), 410, 0, 200, 100);
  // The helper covers x 410 to 609, so 612 puts this window right beside it with a gap of 2
  // pixels.
  auto* create = Place(m, new UICreateGuildWnd(UICreateGuildWnd::kFound), 612, 0, 150, 100);
  create->NameEdit()->SetText("Lanterns");
  (void)helper;
  auto* expel = Place(m, new UIGuildBanReasonDescWnd(&extra), 410, 120, 280, 80);
  expel->ReasonEdit()->SetText("Spam in guild chat");
  h.Frame();
  h.Frame();
}

}  // namespace uiharness

// Name balloons: the colour rules, the level colours of monsters, where a
// balloon stands, and how the hover balloon follows the mouse.
#include "mode/game/overlay/NameBalloons.h"
#include "fakes/mode/game/overlay/NameBalloonsFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

class RecordingBalloon : public NameBalloon {
 public:
  void SetNameCard(const CActorNameCard& c, bool f, int boss) override {
    card = c, flag = f, bossKind = boss;
    ++fills;
  }
  void SetEmblem(const std::string& name, bool f) override { emblem = name, emblemFlag = f; }
  void SetItemText(const std::string& text) override { itemText = text; }
  void SetColours(uint32_t t, uint32_t o) override { text = t, outline = o; }
  int Width() const override { return 60; }
  int Height() const override { return 20; }
  void Move(int nx, int ny) override { x = nx, y = ny; }

  CActorNameCard card;
  bool flag = false, emblemFlag = false;
  int bossKind = -1, fills = 0, x = 0, y = 0;
  std::string emblem, itemText;
  uint32_t text = 0, outline = 0;
};

// Jobs: 0-99 players, 100-999 NPCs, 1000 and up monsters.
class FakeSources : public FakeNameBalloonSources {
 public:
  uint32_t PlayerId() override { return 100; }
  int16_t PlayerLevel() override { return 50; }
  int ServiceType() override { return service; }
  int ScreenWidth() override { return 640; }
  int ScreenHeight() override { return 480; }
  bool IsYellowAccount(uint32_t id) override { return yellow.count(id) > 0; }
  bool IsAdminAccount(uint32_t id) override { return admins.count(id) > 0; }
  bool IsNpcActor(uint32_t, int32_t job) override { return job >= 100 && job < 1000; }
  bool IsMonsterJob(int32_t job) override { return job >= 1000; }
  bool IsNpcJob(int32_t job) override { return job >= 100 && job < 1000; }
  bool IsPcJob(int32_t job) override { return job < 100; }
  bool NameCard(uint32_t id, CActorNameCard& card) override {
    card.texts[0] = "card";
    card.group = group;
    return !incomplete.count(id);
  }
  std::string ActorName(uint32_t id) override { return "name" + std::to_string(id); }
  std::string GuildEmblemFile(int32_t guild) override { return "emblem" + std::to_string(guild); }
  NameBalloon* Balloon(int which, int) override {
    shown[which] = true;
    return &balloons[which];
  }
  NameBalloon* ShownBalloon(int which) override { return shown[which] ? &balloons[which] : nullptr; }
  void RemoveBalloon(int which) override { shown[which] = false; }
  void SelectChatName(const std::string& name) override { selected = name; }
  std::optional<BalloonActor> Actor(uint32_t id) override {
    auto it = actors.find(id);
    return it == actors.end() ? std::nullopt : std::optional<BalloonActor>(it->second);
  }
  bool GroundItem(uint32_t id, std::string& name, BalloonActor& where) override {
    if (id != 900) return false;
    name = "Apple";
    where.screenX = 300, where.screenY = 200;
    return true;
  }
  BalloonActor& Add(uint32_t id, int job, int16_t level = 0) {
    BalloonActor& a = actors[id];
    a.id = id, a.displayJob = job, a.level = level, a.isMonster = job >= 1000;
    a.screenX = 320, a.screenY = 240;
    return a;
  }

  int service = 0, group = 0;
  std::set<uint32_t> yellow, admins, incomplete;
  std::map<uint32_t, BalloonActor> actors;
  RecordingBalloon balloons[2];
  bool shown[2] = {false, false};
  std::string selected;
};

TEST(NameBalloonsTest, NameColoursFollowTheFirstRuleThatMatches) {
  FakeSources sources;
  sources.yellow = {5};
  const std::vector<uint32_t> red = {5, 6, 7};
  struct Case {
    int job;
    uint32_t id, colour;
  } cases[] = {
      {1000, 5, 0x00FFFF},   // the yellow list beats everything
      {1000, 6, 0x6A6DEE},   // then the red names
      {200, 8, 0xF7B895},    // NPC
      {1000, 9, 0xC3C3FF},   // monster
      {1, 10, 0xFFFFFF},     // anyone else
  };
  for (const Case& c : cases) EXPECT_EQ(GetNameColor(c.job, c.id, red, sources), c.colour) << c.id;
}

TEST(NameBalloonsTest, MonsterLevelsFarFromThePlayersColourTheirNames) {
  struct Case {
    int16_t level;
    uint32_t colour;
  } cases[] = {{61, 0x0000FF}, {60, 0xC3C3FF}, {35, 0xC3C3FF}, {34, 0x9B9B9B}, {0, 0xC3C3FF}};
  for (const Case& c : cases) {
    FakeSources sources;
    NameBalloons balloons;
    balloons.FillHover(sources.Add(300, 1002, c.level), sources);
    EXPECT_EQ(sources.balloons[0].text, c.colour) << c.level;
    EXPECT_EQ(sources.balloons[0].outline, 0u);
  }
  // The player's own summons are grey; service 12's reserved ids red on grey.
  FakeSources sources;
  NameBalloons balloons;
  BalloonActor& pet = sources.Add(301, 1002, 50);
  pet.ownerId = 100;
  balloons.FillHover(pet, sources);
  EXPECT_EQ(sources.balloons[0].text, 0xC8C8C8u);
  sources.service = 12;
  balloons.FillHover(sources.Add(1610003, 1), sources);
  EXPECT_EQ(sources.balloons[0].text, 0x0000FFu);
  EXPECT_EQ(sources.balloons[0].outline, 0x646464u);
  balloons.FillHover(sources.Add(1610005, 1), sources);
  EXPECT_EQ(sources.balloons[0].text, 0xFFFFFFu);
}

TEST(NameBalloonsTest, BalloonsStandByTheirPlacementAndStayNearTheScreen) {
  BalloonActor a;
  a.isPlayerCharacter = true;
  a.screenX = 320, a.screenY = 240;
  a.screenScale = 1.5f;
  struct Case {
    int layout, x, y;
  } cases[] = {{0, 290, 270}, {1, 290, 90}, {2, 245, 193}, {3, 335, 193}};
  for (const Case& c : cases) {
    int x = 0, y = 0;
    PlaceNameBalloon(c.layout, 60, 20, a, false, std::nullopt, 640, 480, x, y);
    EXPECT_EQ(x, c.x) << c.layout;
    EXPECT_EQ(y, c.y) << c.layout;
  }
  int x = 0, y = 0;
  a.isPlayerCharacter = false;  // others always stand below
  PlaceNameBalloon(2, 60, 20, a, false, std::nullopt, 640, 480, x, y);
  EXPECT_EQ(y, 270);
  a.screenX = 2, a.screenY = 479;  // at most 3 pixels off the screen
  PlaceNameBalloon(0, 60, 20, a, false, std::nullopt, 640, 480, x, y);
  EXPECT_EQ(x, -3);
  EXPECT_EQ(y, 463);
  a.screenX = 320;
  PlaceNameBalloon(0, 60, 20, a, true, 400, 640, 480, x, y);  // under the player gauge
  EXPECT_EQ(y, 425);

  EXPECT_EQ(NameBalloonLayoutFromRegistry(1u), 1);
  EXPECT_EQ(NameBalloonLayoutFromRegistry(2u), 0);
  EXPECT_EQ(NameBalloonLayoutFromRegistry(3u), 0);
  EXPECT_EQ(NameBalloonLayoutFromRegistry(std::nullopt), 0);
}

TEST(NameBalloonsTest, TheHoverBalloonFillsOnTheSecondCallForANewActor) {
  FakeSources sources;
  sources.Add(300, 1002, 50).bossKind = 2;
  sources.Add(301, 200);
  sources.Add(302, 45);  // a warp portal
  NameBalloons balloons;
  RecordingBalloon& b = sources.balloons[0];
  balloons.ShowHover(300, sources);
  EXPECT_EQ(b.fills, 1);
  EXPECT_EQ(b.card.texts[0], "name300");
  EXPECT_EQ(b.bossKind, 2);
  balloons.ShowHover(301, sources);  // straight onto another actor
  EXPECT_EQ(b.fills, 1);
  EXPECT_EQ(balloons.hoverChanged, 1);
  EXPECT_EQ(balloons.hoveredId, 301u);
  balloons.ShowHover(301, sources);
  EXPECT_EQ(b.fills, 2);
  EXPECT_EQ(balloons.hoverChanged, 0);
  EXPECT_EQ(b.text, 0xF7B895u);

  NameBalloons portal;
  portal.ShowHover(302, sources);
  EXPECT_EQ(b.fills, 2);

  NameBalloons item;
  item.ShowHover(900, sources);
  EXPECT_EQ(b.itemText, "Apple");
  EXPECT_EQ(b.text, 0x95EFFFu);
  EXPECT_EQ(b.x, 270);
}

TEST(NameBalloonsTest, CardsImagesAndRedNames) {
  FakeSources sources;
  NameBalloons balloons;
  RecordingBalloon& b = sources.balloons[0];
  // A monster of a group shows the group icon; a guild member the guild's emblem.
  sources.group = 7;
  balloons.FillHover(sources.Add(300, 1002, 50), sources);
  EXPECT_EQ(b.emblem, "유저인터페이스\\group\\group_7.bmp");
  sources.group = 0;
  BalloonActor& member = sources.Add(301, 1);
  member.guildId = 44;
  balloons.FillHover(member, sources);
  EXPECT_EQ(b.emblem, "emblem44");
  BalloonActor& clan = sources.Add(302, 1);
  clan.hasClan = true, clan.clanId = 3;
  balloons.FillHover(clan, sources);
  EXPECT_EQ(b.emblem, "유저인터페이스\\clan_system\\clan_emblem03.bmp");
  // The target balloon shows no clan emblems.
  balloons.FillTarget(clan, sources);
  EXPECT_EQ(sources.balloons[1].emblem, "");

  // Hidden names on maps that hide them; an incomplete card leaves the
  // balloon alone and drops the id from the red names.
  BalloonActor& hidden = sources.Add(303, 1);
  hidden.nameHidden = 1;
  balloons.FillHover(hidden, sources);
  EXPECT_EQ(b.card.texts[0], "name303");
  balloons.SetRedName(304, true);
  balloons.SetRedName(304, true);
  EXPECT_EQ(balloons.redNames.size(), 1u);
  sources.incomplete = {304};
  const int fills = b.fills;
  balloons.FillHover(sources.Add(304, 1), sources);
  EXPECT_EQ(b.fills, fills);
  EXPECT_TRUE(balloons.redNames.empty());
}

}  // namespace

// A balloon stays up only while it is filled again between two frame steps;
// it is placed at its object (which may have moved) and goes with it.
TEST(NameBalloonsTest, BalloonsLastWhileFilledAgainAndFollowTheirObject) {
  FakeSources sources;
  NameBalloons balloons;
  sources.Add(300, 1002, 50);
  balloons.ShowHover(300, sources);
  ASSERT_TRUE(sources.shown[0]);
  sources.actors[300].screenX = 400;  // the monster walks on
  balloons.Update(sources);
  EXPECT_TRUE(sources.shown[0]);
  EXPECT_EQ(sources.balloons[0].x, 370);
  balloons.ShowHover(300, sources);  // the mouse stays
  balloons.Update(sources);
  EXPECT_TRUE(sources.shown[0]);
  balloons.Update(sources);  // the mouse went: one frame later the balloon goes
  EXPECT_FALSE(sources.shown[0]);

  // The target balloon goes as soon as its actor leaves the world.
  balloons.FillTarget(sources.actors[300], sources);
  ASSERT_TRUE(sources.shown[1]);
  sources.actors.erase(300);
  balloons.Update(sources);
  EXPECT_FALSE(sources.shown[1]);

  // Map entry: red names go, the hover values start over, the kept placement
  // is read as 0 or 1 only.
  balloons.SetRedName(7, true);
  balloons.hoveredId = 300;
  balloons.ResetForMap(1u);
  EXPECT_TRUE(balloons.redNames.empty());
  EXPECT_EQ(balloons.hoveredId, 0u);
  EXPECT_EQ(balloons.hoverChanged, 1);
  EXPECT_EQ(balloons.layout, 1);
  balloons.ResetForMap(3u);
  EXPECT_EQ(balloons.layout, 0);
}

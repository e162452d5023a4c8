// Map entry: the packet that tells the server the map is loaded, the windows
// of a map, the first-entry lines and the fog of the map.
#include <gtest/gtest.h>

#include "3dlib/Renderer.h"
#include "GameModeInputFixture.h"
#include "mode/game/MapEntry.h"
#include "world/actors/ActorPorts.h"
#include "world/actors/Player.h"
#include "fakes/world/actors/ActorPortsFakes.h"

namespace {

using modetest::InputTest;

TEST(FogColour, TheFirstTwoCharactersAreSkippedAndOtherCharactersAddNothing) {
  struct Row {
    const char* text;
    uint32_t value;
  } rows[] = {{"0x10", 16}, {"1010", 16}, {"0xFF8040", 0xFF8040}, {"0xa0B0", 0xA0B0}, {"0xZ1", 1}, {"0x", 0}, {"", 0}};
  for (const Row& row : rows) EXPECT_EQ(ParseFogColour(row.text), row.value) << row.text;
}

TEST_F(InputTest, EnteringAMapTellsTheServerAndMakesTheMapWindows) {
  EnterMap();
  EXPECT_EQ(link.Count(0x007D), 1u);
  EXPECT_EQ(link.Count(0x0360), 1u);
  const std::string text = journal.Text();
  for (const char* line : {"window 0 made", "window 349 made", "window 307 made", "window 350 made", "window 204 made",
                           "window 190 made", "window 159 made", "window 349 hidden"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(text.find("window 289 made"), std::string::npos);
  EXPECT_EQ(text.find("#22"), std::string::npos);  // not the first map after a login
}

// The memorial dungeon, party booking and store search windows that were open
// on the last map come back; the listener faces the camera.
TEST_F(InputTest, WindowsOpenOnTheLastMapComeBackAndTheListenerFacesTheCamera) {
  facts.openedBefore = {137, 181};
  CGameMode& m = EnterMap();
  const std::string text = journal.Text();
  EXPECT_NE(text.find("window 137 made"), std::string::npos);
  EXPECT_NE(text.find("window 181 made"), std::string::npos);
  EXPECT_EQ(text.find("window 164 made"), std::string::npos);
  ASSERT_EQ(facts.listenerTurns.size(), 1u);
  EXPECT_FLOAT_EQ(facts.listenerTurns[0], m.View()->rotation);
}

TEST_F(InputTest, TheEventMapGetsNoWindow190AndAReplayedMapSendsNothing) {
  folder.WriteFlatMap("new_event", 10, 10, {});
  facts.replayFlag = 1;
  CGameMode& m = EnterMap("new_event.rsw");
  EXPECT_EQ(journal.Text().find("window 190 made"), std::string::npos);
  EXPECT_EQ(link.Count(0x007D), 0u);
  // The held object and the gates start afresh.
  EXPECT_EQ(m.heldObject.kind, 0);
  EXPECT_EQ(platform::GetTickMs() - m.equipRequestTime, 2000u);
}

// The player of the test's maps: the actor whose id the client names.
class PlayerClient : public FakeActorClient {
 public:
  uint32_t ServerTime() const override { return 0; }
  uint32_t PlayerAccountId() const override { return 2000001; }
};

// A running upside-down picture (screen effect 2) turns the new map's view
// upside down too; one that a server change let run out ends on the new map.
TEST_F(InputTest, AnUpsideDownPictureGoesOnOnTheNextMapOrEndsThere) {
  PlayerClient client;
  actorServices.client = &client;
  actorServices.visuals = &actorPorts;
  struct Row {
    int32_t frames;
    uint8_t kind;
    float upY;
    int32_t framesAfter;
  } rows[] = {{10000, 2, -1.0f, 10000}, {1, 2, -1.0f, 10000}, {10001, 2, 1.0f, 0}, {0, 2, 1.0f, 0},
              {500, 1, 1.0f, 500}};
  for (const Row& row : rows) {
    FrameOverlayValues& overlays = null->Overlays();
    overlays.screenDistortionFrames = row.frames;
    overlays.screenDistortionMode = row.kind;
    CGameMode& m = EnterMap();
    ASSERT_NE(m.World()->player, nullptr);
    EXPECT_TRUE(m.World()->player->IsPlayer());
    EXPECT_EQ(m.View()->up.y, row.upY) << row.frames;
    EXPECT_EQ(overlays.screenDistortionFrames, row.framesAfter) << row.frames;
    EXPECT_EQ(overlays.screenDistortionMode, row.kind) << row.frames;
    m.OnExit();
  }
}

// The first map after a login also resets the guild record; every map entry
// empties the guild's castle list.
TEST_F(InputTest, TheFirstMapAfterALoginOpensTheChatWithTheHelpLine) {
  facts.firstEntry = true;
  journal.facts.messages[22] = "commands: /h";
  CGameMode& m = EnterMap();
  EXPECT_NE(journal.Text().find("chat 1 \"commands: /h\" colour=FFE6E6"), std::string::npos) << journal.Text();
  EXPECT_FALSE(facts.firstEntry);
  EXPECT_EQ(facts.guildResets, 1);
  EXPECT_EQ(facts.castleClears, 1);
  m.InitMapState();  // a same-server map change
  EXPECT_EQ(facts.guildResets, 1);
  EXPECT_EQ(facts.castleClears, 2);
}

// While the mileage service's notice is active, every map brings its panel
// back with the notice's values.
TEST_F(InputTest, AnActiveMileageNoticeReopensThePanelOnTheMap) {
  EnterMap();
  EXPECT_EQ(journal.Text().find("window 267 made"), std::string::npos);
  facts.mileage = std::array<int32_t, 4>{1, 5, 700, 2};
  EnterMap();
  EXPECT_NE(journal.Text().find("window 267 made"), std::string::npos) << journal.Text();
  EXPECT_NE(journal.Text().find("window 267 message 34 1 5 700"), std::string::npos) << journal.Text();
}

TEST_F(InputTest, EveryMapStartsTheMarksAndRedNamesOverAndTheExitKeepsThePlacement) {
  facts.storedLayout = 1;
  CGameMode& m = EnterMap();
  EXPECT_EQ(m.overlays.balloons.layout, 1);
  m.overlays.balloons.SetRedName(77, true);
  m.overlays.minimap.SetPartyMark(5, 10, 10, 0xFF);
  m.overlays.minimap.SetGuildMark(6, 11, 11);
  m.overlays.balloons.layout = 3;  // the slash command cycles it
  m.InitMapState();                 // a same-server map change
  EXPECT_TRUE(m.overlays.balloons.redNames.empty());
  EXPECT_TRUE(m.overlays.minimap.party.empty());
  EXPECT_EQ(m.overlays.minimap.guild.size(), 1u);  // guild marks wait for the server's new ones
  EXPECT_EQ(m.overlays.balloons.layout, 1);
  m.overlays.balloons.layout = 2;
  m.OnExit();
  EXPECT_EQ(facts.storedAtExit, 2);
  // A kept value other than 0 and 1 reads as 0.
  facts.storedLayout = 2;
  EXPECT_EQ(EnterMap().overlays.balloons.layout, 0);
}

// A same-server map change forgets the items asked to be picked up and the
// name cards of the last stay, all but the player's own name.
TEST_F(InputTest, AMapChangeForgetsThePickUpRequestsAndTheNameCardsButThePlayersName) {
  facts.accountId = 2000001;
  CGameMode& m = EnterMap();
  m.nameCards.SetName(2000001, "Me");
  m.nameCards.SetName(300, "Poring");
  m.AddPickupRequest(77);
  ASSERT_TRUE(m.PickupRequested(77));
  m.InitMapState();  // a same-server map change
  EXPECT_FALSE(m.PickupRequested(77));
  EXPECT_EQ(m.nameCards.Find(300), nullptr);
  EXPECT_EQ(m.nameCards.Name(2000001), "Me");
  EXPECT_EQ(m.nameCards.Count(), 1u);
}

TEST_F(InputTest, TheFogComesFromTheMapsRowAndStaysOffWithoutOne) {
  CGameMode& m = EnterMap();
  m.SetupFog(1);
  EXPECT_FALSE(null->FogOn());
  facts.fog["field.rsw"] = FogRow{"0.2", "0.8", "0x00C0C0FF", "0.5"};
  m.SetupFog(1);
  EXPECT_TRUE(null->FogOn());
  EXPECT_FLOAT_EQ(null->Fog().start, 0.2f);
  EXPECT_FLOAT_EQ(null->Fog().end, 0.8f);
  EXPECT_EQ(null->Fog().color, 0x00C0C0FFu);
  EXPECT_FLOAT_EQ(null->Fog().density, 0.5f);
  m.SetupFog(0);
  EXPECT_FALSE(null->FogOn());
  // "/fog" switches it through the same set-up.
  m.RunSlashCommand(60, nullptr);
  EXPECT_TRUE(null->FogOn());
  m.RunSlashCommand(60, nullptr);
  EXPECT_FALSE(null->FogOn());
}

}  // namespace

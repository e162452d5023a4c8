// The game mode's frame draws its screen furniture in order: the minimap
// box before the windows, the ranking and timer after them, the cursor
// number after the cursor; without the port nothing is drawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameModeFixture.h"
#include "PlayOverlaysFakes.h"
#include "mode/game/overlay/PlayOverlaysGame.h"
#include "fakes/mode/game/overlay/EmblemWindowsFakes.h"
#include "fakes/mode/game/overlay/NameBalloonsFakes.h"
#include "fakes/mode/game/overlay/PlayOverlaysGameFakes.h"
#include "fakes/mode/game/overlay/StateIconTipsFakes.h"

namespace modetest {
namespace {

// Supplies no actors, names or balloons, so that name balloons add nothing to the frame under
// test. The player id matches the one in NoEmblems, so both sources speak of the same player.
class NoBalloons : public FakeNameBalloonSources {
 public:
  uint32_t PlayerId() override { return 2000001; }
  int16_t PlayerLevel() override { return 1; }
  int ScreenWidth() override { return 640; }
  int ScreenHeight() override { return 480; }
  bool IsNpcActor(uint32_t, int32_t) override { return false; }
  bool IsMonsterJob(int32_t) override { return false; }
  bool IsNpcJob(int32_t) override { return false; }
  bool IsPcJob(int32_t) override { return true; }
  bool NameCard(uint32_t, CActorNameCard&) override { return false; }
  std::string ActorName(uint32_t) override { return {}; }
  std::string GuildEmblemFile(int32_t) override { return {}; }
  NameBalloon* Balloon(int, int) override { return nullptr; }
  NameBalloon* ShownBalloon(int) override { return nullptr; }
  void RemoveBalloon(int) override {}
  std::optional<BalloonActor> Actor(uint32_t) override { return std::nullopt; }
  bool GroundItem(uint32_t, std::string&, BalloonActor&) override { return false; }
};

class NoStateIcons : public FakeStateIconSources {
 public:
  bool TimeLimitInfo(int, bool&, int&) override { return false; }
  bool Descript(int, int, std::string&, int&, int&, int&) override { return false; }
  int IconOrder(int) override { return -1; }
  bool RowLayout() override { return false; }
  std::string Msg(int) override { return {}; }
  bool Ammunition(std::string&, int&) override { return false; }
  TipBalloon* StateBalloon(bool) override { return nullptr; }
  TipBalloon* QuestBalloon(bool) override { return nullptr; }
};

class NoEmblems : public FakeEmblemWindowSources {
 public:
  uint32_t PlayerId() override { return 2000001; }
  bool IsAdmin(uint32_t) override { return false; }
  bool MakeEmblemWnd(uint32_t, int32_t) override { return false; }
  bool MakeWordWnd(uint32_t) override { return false; }
};

// Hands the mode references to its own public members. A test can therefore change points or facts
// between frames and read the recorded calls after them, without going through the mode.
class FakeOverlayPorts : public FakeGameOverlayPorts {
 public:
  OverlayCanvas& Canvas() override { return canvas; }
  OverlayWindows& Windows() override { return windows; }
  OverlayFacts& Facts() override { return facts; }
  NameBalloonSources& Balloons() override { return balloons; }
  StateIconSources& StateIcons() override { return states; }
  EmblemWindowSources& Emblems() override { return emblems; }
  OverlayTimer& Timer() override { return timer; }
  void Ranking(int32_t& p, int32_t& q, uint32_t& first) override {
    p = points, q = position;
    // The time of the first rank stays 0 whatever points and position a test sets.
    first = 0;
  }
  const StatusIconList& ActiveStates() override { return icons; }

  overlaytest::RecordingCanvas canvas;
  overlaytest::RecordingWindows windows;
  overlaytest::FakeFacts facts;
  NoBalloons balloons;
  NoStateIcons states;
  NoEmblems emblems;
  OverlayTimer timer;
  StatusIconList icons;
  int32_t points = 0, position = 0;
};

class PlayOverlaysGameTest : public GameModeTest {
 protected:
  // Adds the recording ports to the fixture's usual context. A mode built from any context without
  // this pointer leaves the recorders below empty.
  GameModeContext OverlayContext() {
    GameModeContext context = Context();
    context.overlays = &ports;
    return context;
  }
  FakeOverlayPorts ports;
};

// Gives the position of the first call with the prefix, or calls.size() when there is none. A
// missing call thus sorts after every real one, which the order checks below rely on.
size_t IndexOf(const std::vector<std::string>& calls, const std::string& prefix) {
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].rfind(prefix, 0) == 0) return i;
  return calls.size();
}

TEST_F(PlayOverlaysGameTest, TheFrameDrawsTheMinimapBeforeAndTheOverlaysAfterTheWindows) {
  // The mode takes its ports from the context passed to the constructor, so it is built here by
  // hand with the overlay context.
  mode = std::make_unique<CGameMode>(fakes.shell.modeContext, OverlayContext(), camera);
  mode->OnInit("field.rsw");
  ports.points = 5, ports.position = 1;
  // The ranking is hidden by default in the fake facts; without this line the test would have no
  // rank glyphs to find.
  ports.facts.rankingShown = true;
  // The cursor number needs both a waiting click mode and a level: level 3 becomes the glyph
  // action 3 looked up below.
  mode->inputMode = 1;
  mode->pendingSkillLevel = 3;
  mode->OnUpdate();
  const std::vector<std::string>& calls = ports.canvas.calls;
  // Stops the test here on an empty list, since front() below would be undefined on it.
  ASSERT_FALSE(calls.empty());
  // The box is 128 pixels square and 16 from the top and right edges of the 640 wide screen: 640 -
  // 16 = 624 and 624 - 128 = 496. Being the first call of the frame, it comes before all other
  // drawing.
  EXPECT_EQ(calls.front().rfind("image 유저인터페이스\\map\\field.bmp 496 16 624 144", 0), 0u) << calls.front();
  const size_t arrow = IndexOf(calls, "image 유저인터페이스\\map\\map_arrow.bmp");
  const size_t rank = IndexOf(calls, "glyph 이팩트\\RankFont");
  const size_t number = IndexOf(calls, "glyph 이팩트\\숫자 3/0");
  EXPECT_LT(arrow, rank);
  EXPECT_LT(rank, number);
  // Also proves that all three calls exist: a missing one would have index calls.size(), and the
  // chain arrow < rank < number < size would break.
  EXPECT_LT(number, calls.size());
  // The player's cell went to the minimap window.
  EXPECT_NE(std::find(ports.windows.messages.begin(), ports.windows.messages.end(), "273:476 20 20 0 0"),
            ports.windows.messages.end());
}

TEST_F(PlayOverlaysGameTest, WithoutThePortNothingIsDrawnAndNothingBreaks) {
  CGameMode& m = Enter();
  m.inputMode = 1;
  m.pendingSkillLevel = 3;
  m.OnUpdate();
  // These two calls have no result to compare; they pass by returning normally with no port to
  // ask.
  m.ShowHoverBalloon(5);
  m.UpdateStateIconTooltip(10, 10);
  // Without a source for names the colour falls back to white.
  EXPECT_EQ(m.GetNameColor(1, 5), 0xFFFFFFu);
  EXPECT_TRUE(ports.canvas.calls.empty());
}

}  // namespace
}  // namespace modetest

// The login mode's start and end over the rest of the client: the music, the
// client state it resets, the opening movie's volume, the release when it
// ends, the display restore of its frame, the per-character resets of the
// character selection and the display option of some services.
#include <gtest/gtest.h>

#include "FakeServer.h"
#include "LoginFixture.h"

using namespace logintest;
using testsupport::ByteString;
using testsupport::PutU16;
using testsupport::PutU32;

TEST(LoginLifecycleTest, StartResetsTheCharacterLeftoversAndPlaysTheLoginMusic) {
  LoginFixture f;
  CClientState& s = f.state;
  s.Skills().shortcutBar[0] = ShortcutSlot{1, 501, 3};
  s.Skills().shortcutBar[35] = ShortcutSlot{2, 28, 10};
  f.run.openingVideo = true;
  f.services.volume = 77;
  CLoginMode& mode = f.Make(3);
  // The music stops before anything else, the login music starts after the
  // resets (the last character's guild record and screen distortion).
  EXPECT_EQ(f.services.life, (std::vector<std::string>{"stop music", "guild", "distortion", "music bgm\\01.mp3"}));
  EXPECT_EQ(s.Skills().shortcutBar[0].id, 0);
  EXPECT_EQ(s.Skills().shortcutBar[35].kind, 0);
  // The opening movie plays at the music volume.
  bool volumeSent = false;
  for (const auto& [id, message, a] : f.windows.messages)
    if (id == 304 && message == 159) volumeSent = a == 77;
  EXPECT_TRUE(volumeSent);
  f.services.life.clear();
  mode.OnExit();
  EXPECT_EQ(f.services.life, std::vector<std::string>{"release"});
}

// The terms screen: the agreement's text in a 400 x 300 dialog placed on the
// 640 x 480 frame, a disagree and an agree button, its answer 10018; the
// second value of the text is 53 on langtype 6 and 58 elsewhere.
TEST(LoginLifecycleTest, TheTermsScreenShowsTheAgreementWithItsTwoButtons) {
  for (const int lang : {1, 6}) {
    SCOPED_TRACE(lang);
    LoginFixture f;
    f.config.settings.languageType = lang;
    f.fakes.render.width = 800, f.fakes.render.height = 600;
    f.Make(1);
    EXPECT_EQ(f.windows.made, std::vector<int>{16});
    EXPECT_EQ(f.windows.placed, (std::vector<std::array<int, 5>>{{16, 400, 300, 80 + 120, 60 + 90}}));
    EXPECT_EQ(f.windows.buttons, (std::vector<std::pair<intptr_t, std::string>>{{196, "btn_disagree"}, {213, "btn_agree"}}));
    ASSERT_EQ(f.windows.dialogTexts.size(), 1u);
    EXPECT_EQ(f.windows.dialogTexts[0].first, "the terms");
    EXPECT_EQ(f.windows.dialogTexts[0].second, lang == 6 ? 53 : 58);
    EXPECT_EQ(std::get<1>(f.windows.messages.back()), 80);
    EXPECT_EQ(std::get<2>(f.windows.messages.back()), 10018);
  }
}

// A close asked for while the frame takes its window messages (a termination
// signal among its causes) ends the mode after this frame: nothing of the
// frame is drawn or polled, so the end does not wait for a frame's drawing.
TEST(LoginLifecycleTest, AFrameThatTakesTheWindowsCloseDrawsNothing) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing);
    LoginFixture f;
    CLoginMode& mode = f.Make(0);
    f.fakes.log.Clear();
    f.fakes.shell.mainWindow.closeRequested = closing;
    const int frames = f.fakes.render.frames;
    mode.OnUpdate();
    EXPECT_EQ(f.fakes.log.Has("RenderWindows"), !closing);
    EXPECT_EQ(f.fakes.render.frames - frames, closing ? 0 : 1);
    f.fakes.shell.mainWindow.closeRequested = false;
  }
}

TEST(LoginLifecycleTest, FlaggedDisplayIsRestoredOnceWithTheWallpaperAgain) {
  LoginFixture f;
  CLoginMode& mode = f.Make(0);  // the warning screen has a picture
  const std::string picture = f.windows.wallpaper;
  ASSERT_FALSE(picture.empty());
  f.fakes.log.Clear();
  f.windows.wallpaper.clear();
  const int sets = f.windows.wallpaperSets;
  f.fakes.shell.mainWindow.deviceReset = 1;
  mode.OnUpdate();
  EXPECT_EQ(f.fakes.shell.mainWindow.deviceReset, 0);
  EXPECT_TRUE(f.fakes.log.Has("Render.ResetDevice"));
  EXPECT_EQ(f.windows.invalidations, 1);
  EXPECT_EQ(f.windows.wallpaper, picture);
  // Without the flag the next frame leaves the display alone.
  f.fakes.log.Clear();
  mode.OnUpdate();
  EXPECT_FALSE(f.fakes.log.Has("Render.ResetDevice"));
  EXPECT_EQ(f.windows.invalidations, 1);
  EXPECT_EQ(f.windows.wallpaperSets, sets + 1);
}

TEST(LoginLifecycleTest, CharacterSelectionClearsThePerCharacterValues) {
  LoginFixture f;
  CClientState& s = f.state;
  CLoginMode& mode = f.Make(3);
  s.Character().idSlots[0] = 4001, s.Character().idSlots[1] = 0, s.Character().idSlots[2] = 7;
  s.Items().ammoIndex = 12;
  s.Options().hideOtherPlayers = 1;
  mode.OnChangeSubMode(7);
  // No override is left: the sprite job of every actor is its own again.
  EXPECT_EQ(s.GetSpriteOverrideJob(), -1);
  EXPECT_EQ(s.Items().ammoIndex, 0);
  EXPECT_EQ(s.Options().hideOtherPlayers, 0);
}

TEST(LoginLifecycleTest, DisplayOptionOfTheLoginAnswerAndTheReplayWarning) {
  // Services 6, 10 and 12 clear the option; 0 keeps it; only these four pass
  // it to the shell's flags.
  struct Case {
    int lang;
    uint8_t option;
    bool flags;
  } cases[] = {{6, 0, true}, {10, 0, true}, {12, 0, true}, {0, 1, true}, {1, 1, false}, {19, 1, false}};
  ByteString answer;
  PutU16(answer, 0x0AC9);
  PutU16(answer, 47);
  answer.resize(47, 0);
  for (const Case& c : cases) {
    for (bool replay : {false, true}) {
      LoginFixture f;
      f.config.settings.languageType = c.lang;
      CLoginMode& mode = f.Make(3);
      CClientState& s = f.state;
      s.Login().area.displayOption = 1;
      f.services.life.clear();
      if (replay)
        mode.OnChangeSubMode(29);
      else
        ASSERT_TRUE(mode.HandlePacket(answer));
      EXPECT_EQ(s.Login().area.displayOption, c.option) << c.lang << " replay " << replay;
      const std::vector<std::string> expected =
          c.flags ? std::vector<std::string>{"display " + std::to_string(c.option) + " " + std::to_string(c.option)}
                  : std::vector<std::string>{};
      EXPECT_EQ(f.services.life, expected) << c.lang << " replay " << replay;
    }
  }
}

TEST(LoginLifecycleTest, ChosenConnectionIsKeptInTheClientState) {
  LoginFixture f;
  f.config.connections = {{"One", "", ""}, {"Two", "", ""}};
  CLoginMode& mode = f.Make(2);
  CClientState& s = f.state;
  s.Login().area.chosenConnection = -1;
  mode.SendMsg(10019, 1, 0, 0, 0);
  EXPECT_EQ(s.Login().area.chosenConnection, 1);
  EXPECT_EQ(f.config.selected.back(), 1);
}

// The login's first frame is the fade-in's opaque black: nothing under it is
// drawn (the pictures load for the next frame); the next frame draws it all
// under the fading black, and only then come the start's tables and
// textures nothing on the login screen reads (the job tables, the atlas's
// spare sheets), once. Both kinds of service, with and without the grade
// notice.
TEST(LoginLifecycleTest, TheFadeInsBlackFirstFrameDrawsNothingUnderIt) {
  for (const int lang : {0, 6}) {
    SCOPED_TRACE(lang);
    LoginFixture f;
    f.config.settings.languageType = lang;
    CLoginMode& mode = f.Make(0);
    mode.fadeInPending = true;  // as the mode runner starts every mode
    f.fakes.log.Clear();
    f.fakes.render.rectColors.clear();
    f.clock.Advance(7);
    testing::internal::CaptureStderr();
    mode.OnUpdate();
    const std::string firstSaid = testing::internal::GetCapturedStderr();
    for (const char* drawn : {"RenderWallpaper", "RenderWindows", "DrawGameGradeNotice"})
      EXPECT_FALSE(f.fakes.log.Has(drawn)) << drawn;
    EXPECT_EQ(f.fakes.render.rectColors, std::vector<uint32_t>{0xFF000000u}) << "opaque, the clock moved or not";
    // The log says when the first frame and the first frame with the login
    // screen in it were shown (the second, once).
    EXPECT_NE(firstSaid.find("tirnavel: first frame\n"), std::string::npos);
    EXPECT_EQ(firstSaid.find("login picture"), std::string::npos);
    EXPECT_FALSE(f.fakes.log.Has("InitAfterFirstFrame"));
    EXPECT_EQ(f.fakes.render.spareSheetCalls, 0);
    f.clock.Advance(16);
    testing::internal::CaptureStderr();
    mode.OnUpdate();
    f.clock.Advance(16);
    mode.OnUpdate();
    const std::string laterSaid = testing::internal::GetCapturedStderr();
    EXPECT_EQ(laterSaid.find("tirnavel: login picture\n"), laterSaid.rfind("tirnavel: login picture\n"));
    EXPECT_NE(laterSaid.find("tirnavel: login picture\n"), std::string::npos);
    EXPECT_EQ(f.fakes.log.Count("InitAfterFirstFrame"), 1);
    EXPECT_EQ(f.fakes.render.spareSheetCalls, 1);
    EXPECT_TRUE(f.fakes.log.Has("RenderWallpaper"));
    EXPECT_TRUE(f.fakes.log.Has("RenderWindows"));
    EXPECT_EQ(f.fakes.log.Has("DrawGameGradeNotice"), lang == 0);
    ASSERT_EQ(f.fakes.render.rectColors.size(), 3u);
    EXPECT_EQ(f.fakes.render.rectColors[1], (255u - 16u) << 24);
  }
}

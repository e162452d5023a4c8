// The whole client, as the program runs it (start-up, main window, OpenGL
// render system on Mesa, mode runner), in the sample world (made once by the
// project's generator, tools/sampleworld) against the project's scripted
// local server (tools/loginserver/loginserver.py) on 127.0.0.1 with the
// sample's script, as scripts/run.sh starts them. A second thread plays the
// person: it types the account and password, picks the server and the
// character with the keyboard, and on the map closes the tips window that
// greets it, chats, clicks the NPC to talk,
// presses Print Screen and clicks a ground cell to walk. Everything it reads of
// the client it reads on the client's main thread, through the main thread's
// work queue. The server shows an NPC, another player who speaks and a
// monster, and records what the client sends; the screenshot is kept as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/Client.h"
#include "effect/core/EffectMgr.h"
#include "LocalLoginServer.h"
#include "LocalServerRun.h"
#include "PngImage.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "3dlib/Renderer.h"
#include "platform/MessageBox.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "resource/BitmapRes.h"
#include "mode/game/GameMode.h"
#include "shell/EmbeddedFont.h"
#include "state/ClientState.h"
#include "state/queries/QueryServices.h"
#include "state/queries/StateLookups.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "effect/ambience/MapAmbient.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/actors/Player.h"
#include "world/signboards/SignBoardObjects.h"
#include "world/view/View.h"
#include "world/view/World.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/npc/UINpcTalkWnds.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using localrun::SampleScriptWith;
using localrun::SampleWorld;
using platform::VK_RETURN;
using platform::VK_SNAPSHOT;
using platform::VK_TAB;

// The lines "SERVER ID HEX" the server recorded.
std::vector<std::string> LocalServerRecord(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool LocalServerRecorded(const std::string& path, const std::string& prefix) {
  for (const std::string& line : LocalServerRecord(path))
    if (line.rfind(prefix, 0) == 0) return true;
  return false;
}

// The JPEG screenshots the client wrote anywhere under the folder.
std::vector<std::string> LocalServerScreenshots(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() == ".jpg") found.push_back(it->path().string());
  }
  return found;
}

// The client's JPEG screenshot read back (colours without alpha) and written
// as a PNG; false when either fails.
bool ScreenshotAsPng(const std::string& jpegPath, const std::string& pngPath, pngimage::Image& image) {
  std::ifstream in(jpegPath, std::ios::binary);
  const std::vector<uint8_t> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  CBitmapRes shot;
  if (!shot.LoadJpeg(jpeg.data(), jpeg.size())) return false;
  image.width = shot.GetWidth();
  image.height = shot.GetHeight();
  image.pixels.assign(shot.GetPixels(), shot.GetPixels() + size_t(image.width) * size_t(image.height));
  for (uint32_t& p : image.pixels) p &= 0xFFFFFF;
  return pngimage::WritePng(pngPath, image);
}

// What the person saw and did, checked after the client has ended.
struct LocalServerRunResult {
  bool loginWindow = false, serverList = false, characterList = false, onTheMap = false, actors = false;
  bool npcIsNpc = false, otherIsPlayer = false;
  // The sample map's sign post: how many stand, and whether on their cell.
  int signPosts = 0;
  bool signPostOnItsCell = false;
  int otherJob = 0;
  // Mira's C-Code, the last line of her menu (empty: the line stands alone).
  std::string otherCCode;
  // What the client state's queries saw at the login window and on the map.
  bool queriesSawNoGameAtLogin = false;
  int queriedJob = 0, queriedLevel = 0;
  bool queriesSawPlayer = false;
  bool chatLine = false;
  // The tips window that greets the first entry came and was closed by its Close button.
  bool tipsClosed = false;
  // The typed line left through the chat window, and its echo came back to it.
  bool chatWindow = false, chatInputOn = false, chatSent = false, echoShown = false;
  bool clicked = false;
  bool moveSent = false;
  bool walked = false;
  // The click on the NPC went out and its lines came back.
  bool talkSent = false, npcAnswered = false, sayWindow = false;
  bool screenshotTaken = false;
  // The screen points of the player's, the other player's and the NPC's cells.
  std::vector<std::pair<int, int>> feet;
  std::string note;
};

}  // namespace

TEST(ClientSampleWorldRunTest, FromTheLoginWindowToTheActorsOfTheSampleWorld) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string record = dir.Join("record.txt");
  // The picture is written where the test runs (the build folder).
  const std::string picture = (std::filesystem::current_path() / "sample_world_run.png").string();
  // As scripts/run.sh starts it: on three free ports it takes itself, writing
  // the client-info file naming them once it listens; no display and no boxes
  // that wait for a person, also when run by hand; the sample world is the
  // current folder.
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, {"--record", record});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // Every box the run raises (a newcomer would have to click each away).
  std::mutex boxesMutex;
  std::vector<std::string> boxes;
  platform::SetMessageBoxSink([&](const platform::MessageBoxRequest& box) {
    std::lock_guard<std::mutex> lock(boxesMutex);
    boxes.push_back(box.caption + ": " + box.text);
    return platform::DefaultAnswer(box.flags);
  });
  Client client;
  LocalServerRunPerson person(client);
  LocalServerRunResult seen;

  std::thread personThread([&] {
    auto done = [&](const char* note) {
      seen.note = note;
      platform::RequestTermination();
    };
    // The login window: the account, Tab, the password, Enter.
    if (!(seen.loginWindow = person.ReachTheLoginWindow())) return done("no login window");
    seen.queriesSawNoGameAtLogin = person.OnMain([&] {
      state::QueryServices& queries = client.State().Services().Queries();
      return !queries.IsGameModeRunning() && !queries.GetWorldPlayer();
    }).value_or(false);
    person.Type("alice");
    person.Press(VK_TAB);
    person.Type("secret1");
    person.Press(VK_RETURN);
    // The one server, then the one character, each taken with Enter.
    if (!(seen.serverList = person.HasWindow(UISelectServerWnd::kWindowId))) return done("no server list");
    person.Press(VK_RETURN);
    if (!(seen.characterList = person.HasWindow(UINewSelectCharWnd::kWindowId))) return done("no character list");
    person.Press(VK_RETURN);
    // The map and the server's two actors on it.
    seen.onTheMap = person.WaitFor([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    });
    if (!seen.onTheMap) return done("the map was not entered");
    seen.actors = person.WaitFor([&] {
      CWorld* world = person.Game() ? person.Game()->World() : nullptr;
      return world && world->GetActor(110001) && world->GetActor(150002) && world->GetActor(120001);
    });
    if (!seen.actors) return done("the actors did not appear");
    person.OnMain([&] {
      CWorld& world = *person.Game()->World();
      seen.npcIsNpc = dynamic_cast<CNpc*>(world.GetActor(110001)) != nullptr;
      CGameActor* other = world.GetActor(150002);
      seen.otherIsPlayer = dynamic_cast<CPc*>(other) != nullptr;
      seen.otherJob = other->job;
      seen.otherCCode = MakeCCodeText(other->GetCharId());
      state::QueryServices& queries = client.State().Services().Queries();
      if (const state::QueryActor* actor = FindWorldActor(queries, 150002)) {
        seen.queriedJob = actor->Job();
        seen.queriedLevel = actor->Level();
      }
      seen.queriesSawPlayer = queries.GetWorldPlayer() != nullptr;
      float cellX = 0.0f, cellZ = 0.0f;
      world.CellToWorld(27, 22, cellX, cellZ);
      for (CGameObject* object : world.objects)
        if (auto* post = dynamic_cast<signboards::CIcon*>(object)) {
          ++seen.signPosts;
          seen.signPostOnItsCell = post->pos.x == cellX && post->pos.z == cellZ && post->GetSprRes() != nullptr;
        }
      return 0;
    });
    // The tips window greets the first entry, over the map; the person
    // closes it with its Close button.
    seen.tipsClosed = person.CloseTheTipsWindow();
    // The other player's line in the client's chat output.
    seen.chatLine = person.WaitFor([&] {
      for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
        if (line.text == "Mira : hi! Click the Guide to talk.") return true;
      return false;
    });
    // The chat window: Enter opens its input line (when it is not open), the
    // line is typed and Enter sends it; the server's echo shows in the window.
    seen.chatWindow = person.WaitFor([&] { return client.WindowManager().GetWindow(UINewChatWnd::kWindowId) != nullptr; });
    if (!seen.chatWindow) return done("no chat window");
    if (!person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
    seen.chatInputOn = person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false);
    person.Type("hello there");
    person.Press(VK_RETURN);
    const auto chatDeadline = std::chrono::steady_clock::now() + 5s;
    while (!(seen.chatSent = LocalServerRecorded(record, "map 00F3")) && std::chrono::steady_clock::now() < chatDeadline)
      std::this_thread::sleep_for(20ms);
    seen.echoShown = person.WaitFor([&] {
      auto* chat = dynamic_cast<UINewChatWnd*>(client.WindowManager().GetWindow(UINewChatWnd::kWindowId));
      if (!chat || chat->HistoryBoxes().empty()) return false;
      const UIChatHisBox* box = chat->HistoryBoxes()[size_t(chat->CurrentTab())];
      for (int i = 0; i < box->RowCount(); ++i)
        if (box->RowText(i) == "Aster : hello there") return true;
      return false;
    });
    // Print Screen: the client's own screenshot of the map with both actors
    // (and the player), whose feet are noted on the screen.
    person.Frames(20);
    const auto feet = person.OnMain([&] {
      std::vector<std::pair<int, int>> points;
      for (const auto& [x, y] : {std::pair{24, 24}, std::pair{20, 25}, std::pair{27, 26}})
        points.push_back(person.ScreenPointOfCell(x, y));
      return points;
    });
    if (feet) seen.feet = *feet;
    person.Press(VK_SNAPSHOT);
    seen.screenshotTaken = person.WaitFor([&] { return !LocalServerScreenshots(dir.Path()).empty(); }, 5s);
    // A click on the ground three cells north of the player: the move request.
    const auto target = person.OnMain([&] { return person.ScreenPointOfCell(24, 27); });
    if (!target || target->first < 0 || target->second < 0) return done("no screen point for the cell");
    person.Click(target->first, target->second);
    seen.clicked = true;
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!(seen.moveSent = LocalServerRecorded(record, "map 035F")) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(20ms);
    // The server's walk takes the player there.
    seen.walked = person.WaitFor([&] {
      CPlayer* player = person.Game()->World()->player;
      return player->cellX == 24 && player->cellY == 27;
    }, 5s);
    // A click on the NPC's body once the player stands still: the talk
    // request, answered with its lines (a click while the player still moves
    // is not taken, so it is made again; a loaded machine may need many).
    person.WaitFor([&] { return person.Game()->World()->player->state == 0; }, 10s);
    for (int attempt = 0; attempt < 20 && !seen.talkSent; ++attempt) {
      person.Frames(15);
      const auto npc = person.OnMain([&] { return person.ScreenPointOfCell(27, 26); });
      if (!npc || npc->first < 0 || npc->second < 0) return done("no screen point for the NPC");
      person.Click(npc->first, npc->second - 25);
      const auto talkDeadline = std::chrono::steady_clock::now() + 3s;
      while (!(seen.talkSent = LocalServerRecorded(record, "map 0090")) &&
             std::chrono::steady_clock::now() < talkDeadline)
        std::this_thread::sleep_for(20ms);
    }
    seen.npcAnswered = person.WaitFor(
        [&] {
          for (const UIWindowMgr::RecentChatLine& line : client.WindowManager().RecentChatLines())
            if (line.text.rfind("Guide : Welcome to the sample world", 0) == 0) return true;
          return false;
        },
        5s);
    // The Guide's script dialog opens the say window with its first lines.
    seen.sayWindow = person.WaitFor([&] {
      auto* say = dynamic_cast<UISayDialogWnd*>(client.WindowManager().GetWindow(UISayDialogWnd::kWindowId));
      return say && !say->Viewer()->lines.empty() && say->Viewer()->lines[0].find("how talking works") != std::string::npos;
    }, 5s);
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(nullptr);

  EXPECT_EQ(code, 0);
  std::string sent;
  for (const std::string& line : LocalServerRecord(record)) sent += line.substr(0, 24) + "\n";
  EXPECT_EQ(seen.note, "") << "the client sent:\n" << sent;
  for (const std::string& box : boxes) ADD_FAILURE() << "the sample world raised a box: " << box;
  EXPECT_TRUE(seen.loginWindow && seen.serverList && seen.characterList && seen.onTheMap && seen.actors);
  EXPECT_TRUE(seen.tipsClosed);
  // The login went out coded: the password is never sent in clear.
  bool loggedIn = false;
  for (const std::string& line : LocalServerRecord(record)) {
    if (line.rfind("account ", 0) == 0 && line.find("616c696365") != std::string::npos) loggedIn = true;  // "alice"
    EXPECT_EQ(line.find("73656372657431"), std::string::npos) << line;                                     // "secret1"
  }
  EXPECT_TRUE(loggedIn);
  EXPECT_TRUE(LocalServerRecorded(record, "character 0066"));
  EXPECT_TRUE(LocalServerRecorded(record, "map 0436"));
  EXPECT_TRUE(LocalServerRecorded(record, "map 007D"));
  EXPECT_TRUE(seen.npcIsNpc);
  EXPECT_TRUE(seen.otherIsPlayer);
  EXPECT_EQ(seen.otherJob, 4020);
  EXPECT_EQ(seen.otherCCode, MakeCCodeText(150002));
  EXPECT_NE(seen.otherCCode, "");
  EXPECT_TRUE(seen.queriesSawNoGameAtLogin);
  EXPECT_EQ(seen.queriedJob, 4020);
  EXPECT_EQ(seen.queriedLevel, 50);
  EXPECT_TRUE(seen.queriesSawPlayer);
  EXPECT_EQ(seen.signPosts, 1);
  EXPECT_TRUE(seen.signPostOnItsCell);
  EXPECT_TRUE(seen.chatLine);
  EXPECT_TRUE(seen.chatWindow);
  EXPECT_TRUE(seen.chatInputOn);
  EXPECT_TRUE(seen.chatSent);
  EXPECT_TRUE(seen.echoShown);
  // "F3 00", the length (the text has no end byte) and "Aster : hello there".
  bool typedLine = false;
  std::string chatPackets;
  for (const std::string& line : LocalServerRecord(record)) {
    if (line.rfind("map 00F3", 0) != 0) continue;
    chatPackets += line + "\n";
    if (line.rfind("map 00F3 f3001700", 0) == 0 && line.find("4173746572203a2068656c6c6f207468657265") != std::string::npos)
      typedLine = true;
  }
  EXPECT_TRUE(typedLine) << chatPackets;
  // The chat window wrote its tab layout when it went.
  bool layoutSaved = false;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir.Path(), ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().filename() != "ChatWndInfo_U.lua") continue;
    std::ifstream saved(it->path());
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    layoutSaved = text.find("ChatSubWnd_1 = {") != std::string::npos;
  }
  EXPECT_TRUE(layoutSaved);
  EXPECT_TRUE(seen.clicked);
  EXPECT_TRUE(seen.moveSent);
  EXPECT_TRUE(seen.walked);
  // "5F 03" and the packed cell (24, 27).
  bool moveToTheCell = false;
  for (const std::string& line : LocalServerRecord(record))
    if (line.rfind("map 035F 5f030601b", 0) == 0) moveToTheCell = true;
  EXPECT_TRUE(moveToTheCell);
  EXPECT_TRUE(seen.talkSent);
  EXPECT_TRUE(seen.npcAnswered);
  EXPECT_TRUE(seen.sayWindow);
  // "90 00", the NPC's id 110001 and the click's kind 1.
  EXPECT_TRUE(LocalServerRecorded(record, "map 0090 9000b1ad010001"));

  // The screenshot as a PNG.
  const std::vector<std::string> shots = LocalServerScreenshots(dir.Path());
  ASSERT_TRUE(seen.screenshotTaken && !shots.empty());
  pngimage::Image image;
  ASSERT_TRUE(ScreenshotAsPng(shots.front(), picture, image)) << shots.front();

  // Each figure stands above its cell in its clothes' colour: the player
  // blue, the other player red, the NPC yellow (the picture is a JPEG:
  // colours are near, not exact).
  ASSERT_EQ(seen.feet.size(), 3u);
  const uint32_t bodies[3] = {0x3C64DC, 0xD23232, 0xF0C828};
  for (size_t i = 0; i < 3; ++i) {
    const auto [fx, fy] = seen.feet[i];
    int near = 0;
    for (int y = std::max(fy - 90, 0); y < std::min(fy, image.height); ++y)
      for (int x = std::max(fx - 30, 0); x < std::min(fx + 30, image.width); ++x) {
        const uint32_t p = image.At(x, y), want = bodies[i];
        int distance = 0;
        for (int shift : {0, 8, 16}) distance += std::abs(int((p >> shift) & 0xFF) - int((want >> shift) & 0xFF));
        if (distance < 90) ++near;
      }
    EXPECT_GT(near, 60) << "figure " << i << " above " << fx << "," << fy << "; see " << picture;
  }
}

// The local server's effect parade seen in the running client of the sample
// world: ground items with each drop display value and the level-150 aura
// (978, whose pictures the sample world holds) on the player and on the NPC
// come in over the network; the client runs the beams on their items and the
// auras on their actors, and draws the auras. The picture is kept as
// "sample_world_parade.png".
TEST(ClientSampleWorldRunTest, TheEffectParadeShowsOnTheMap) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  // The picture is written where the test runs (the build folder).
  const std::string picture = (std::filesystem::current_path() / "sample_world_parade.png").string();
  // The sample's script with a parade of the aura alone, long enough to be seen.
  const std::string script =
      SampleScriptWith(dir, R"("effect_parade": {"seconds": 60, "ids": [978], "auras": [], "skills": []})");
  ASSERT_FALSE(script.empty());
  LocalServerRunSetup run(dir, script);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  bool auras = false, beams = false, screenshot = false;
  std::pair<int, int> npcFeet{-1, -1};

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    auto running = [&](uint32_t owner, int32_t type) {
      CEffectMgr* manager = client.Effects().Manager();
      return manager && manager->FindEffect(static_cast<int32_t>(owner), type) != nullptr;
    };
    auras = person.WaitFor([&] { return running(2000001, 978) && running(110001, 978); });
    if (!auras) return done("the auras did not start");
    // The items 900001 to 900006 carry the values 0 to 5: the beams of 1 to 5.
    beams = person.WaitFor([&] {
      return !running(900001, 1869) && running(900002, 1869) && running(900003, 1189) && running(900004, 1190) &&
             running(900005, 1870) && running(900006, 1871);
    });
    person.Frames(30);
    npcFeet = person.OnMain([&] { return person.ScreenPointOfCell(27, 26); }).value_or(npcFeet);
    person.Press(VK_SNAPSHOT);
    screenshot = person.WaitFor([&] { return !LocalServerScreenshots(dir.Path()).empty(); }, 5s);
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  EXPECT_TRUE(auras);
  EXPECT_TRUE(beams);
  const std::vector<std::string> shots = LocalServerScreenshots(dir.Path());
  ASSERT_TRUE(screenshot && !shots.empty());
  pngimage::Image image;
  ASSERT_TRUE(ScreenshotAsPng(shots.front(), picture, image)) << shots.front();
  // The bright bowl and rings around the NPC: near-white pixels, which
  // neither the ground nor the figures have.
  const auto [fx, fy] = npcFeet;
  int lit = 0;
  for (int y = std::max(fy - 90, 0); y < std::min(fy + 20, image.height); ++y)
    for (int x = std::max(fx - 50, 0); x < std::min(fx + 50, image.width); ++x) {
      const uint32_t p = image.At(x, y);
      if ((p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && ((p >> 16) & 0xFF) > 200) ++lit;
    }
  EXPECT_GT(lit, 1000) << "no aura around the NPC at " << fx << "," << fy << "; see " << picture;
}

// The chat line "!weather" on the sample map: the local server moves the
// player to the snowy copy of the map, which the sample's "etcinfo.txt" lists
// with snow; the client loads it and the snow starts on the player. The
// picture is kept as "sample_world_snow.png".
TEST(ClientSampleWorldRunTest, TheWeatherLineLeadsToTheSnowyField) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string picture = (std::filesystem::current_path() / "sample_world_snow.png").string();
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note, mapBefore, mapAfter;
  bool snowing = false, snowBefore = true, screenshot = false;

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.LogInToTheMap()) return done(failed);
    auto player = [&]() -> CPlayer* {
      CGameMode* game = person.Game();
      return game && game->World() ? game->World()->player : nullptr;
    };
    auto map = [&] { return person.OnMain([&] { return person.Game()->World()->MapName(); }).value_or(""); };
    if (!person.WaitFor([&] { return player() != nullptr; })) return done("the map was not entered");
    person.Frames(10);
    mapBefore = map();
    snowBefore = person.OnMain([&] { return player()->HasEffect(CMapAmbient::kSnowEffect); }).value_or(true);
    if (!person.WaitFor([&] { return client.WindowManager().GetWindow(UINewChatWnd::kWindowId) != nullptr; }))
      return done("no chat window");
    // A picture of the sample map without weather.
    person.Frames(60);
    person.Press(VK_SNAPSHOT);
    if (!person.WaitFor([&] { return LocalServerScreenshots(dir.Path()).size() == 1; }, 5s))
      return done("no screenshot before the weather");
    if (!person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
    person.Type("!weather");
    person.Press(VK_RETURN);
    if (!person.WaitFor([&] { return player() && person.Game()->World()->MapName() != mapBefore; }))
      return done("the weather map was not entered");
    mapAfter = map();
    snowing = person.WaitFor([&] { return player() && player()->HasEffect(CMapAmbient::kSnowEffect); });
    // Long enough for the flakes to fill the sky whatever the machine's load.
    person.Frames(300);
    person.Press(VK_SNAPSHOT);
    screenshot = person.WaitFor([&] { return LocalServerScreenshots(dir.Path()).size() == 2; }, 5s);
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  EXPECT_EQ(note, "");
  EXPECT_EQ(mapBefore, "sample.rsw");
  EXPECT_FALSE(snowBefore);
  EXPECT_EQ(mapAfter, "sample_snow.rsw");
  EXPECT_TRUE(snowing);
  std::vector<std::string> shots = LocalServerScreenshots(dir.Path());
  ASSERT_TRUE(screenshot && shots.size() == 2);
  std::sort(shots.begin(), shots.end());
  pngimage::Image before, after;
  ASSERT_TRUE(ScreenshotAsPng(shots[0], dir.Join("before.png"), before)) << shots[0];
  ASSERT_TRUE(ScreenshotAsPng(shots[1], picture, after)) << shots[1];
  // The flakes: pixels much lighter on the snowy map than on the map without
  // weather (the clock's line at the top and the chat window left out); the
  // actors and windows stand where they stood.
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  auto lighter = [](uint32_t now, uint32_t was) {
    for (int shift : {0, 8, 16})
      if (int((now >> shift) & 0xFF) < int((was >> shift) & 0xFF) + 40) return false;
    return true;
  };
  int flakes = 0;
  for (int y = 20; y < after.height - 120; ++y)
    for (int x = 0; x < after.width; ++x) flakes += lighter(after.At(x, y), before.At(x, y));
  EXPECT_GT(flakes, 20) << "no snow flakes on the snowy map; see " << picture;
}

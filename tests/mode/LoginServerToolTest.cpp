// The login road against the project's scripted local server
// (tools/loginserver/loginserver.py) on 127.0.0.1: from the login request
// through the character list to the map server's accept.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LocalLoginServer.h"
#include "LoginFixture.h"
#include "TempDir.h"
#include "effect/core/EffectMgr.h"
#include "journal/MapJournal.h"
#include "journal/MapScript.h"
#include "mode/handlers/quests/QuestPort.h"
#include "mode/router/MapDispatcher.h"
#include "network/PacketLengthTable.h"

using namespace logintest;

namespace {

// What the map server sends after the client's enter request and its "map
// loaded", until the text appears or ten seconds have passed.
std::vector<uint8_t> MapServerStream(uint16_t mapPort, const std::string& until,
                                     const std::vector<uint8_t>& more = {}) {
  std::vector<uint8_t> got;
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(mapPort);
  bool connected = false;
  for (int attempt = 0; attempt < 100 && !connected; ++attempt) {
    connected = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (!connected) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!connected) {
    close(s);
    return got;
  }
  std::vector<uint8_t> requests(23, 0);  // 0x0436: enter the map
  requests[0] = 0x36, requests[1] = 0x04;
  requests.push_back(0x7D), requests.push_back(0x00);  // 0x007D: the map is loaded
  requests.insert(requests.end(), more.begin(), more.end());
  send(s, requests.data(), requests.size(), MSG_NOSIGNAL);
  timeval wait{0, 200 * 1000};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline &&
         std::search(got.begin(), got.end(), until.begin(), until.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }) == got.end()) {
    uint8_t buffer[4096];
    const ssize_t n = recv(s, buffer, sizeof buffer, 0);
    if (n == 0) break;
    if (n > 0) got.insert(got.end(), buffer, buffer + n);
  }
  close(s);
  return got;
}

// Runs passes of the login mode until done holds, for at most five seconds of
// real time (the server answers from its own process).
template <class F>
bool RunWhile(LoginFixture& f, F done, int ms = 5000) {
  for (int waited = 0; waited < ms; ++waited) {
    if (done()) return true;
    f.mode->Step();
    usleep(1000);
  }
  return done();
}

const PacketLengthTable& Lengths() {
  static const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  return lengths;
}

// Plays what a server sent through the client's map handlers into the journal.
void PlayStream(MapJournal& journal, const std::vector<uint8_t>& stream) {
  MapScript played;
  played.polls.push_back(stream);
  MapPacketDispatcher dispatcher{journal.Context()};
  PlayMapScript(played, journal, dispatcher);
}

}  // namespace

TEST(LoginServerToolTest, LoginRoadToTheMapServer) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::TempDir dir;
  const std::string script = dir.Path() + "/road.json";
  std::ofstream(script) << R"({"blocked": [{"id": 150001, "date": "2027-01-01"}], "character_limit": 12,
    "web_token": "00112233445566778899aabbccddeeff", "newer_accept": true})";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {"--script", script});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";

  LoginFixture f;
  f.config.settings.port = std::to_string(port);
  f.run.loginWindowShown = true;
  CLoginMode& mode = f.Make(3);
  CClientState& s = f.state;
  s.Login().area = {};
  mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
  // The server may still be starting: ask again until it listens.
  bool listed = false;
  for (int attempt = 0; attempt < 50 && !listed && server.Running(); ++attempt) {
    f.windows.answers = {264};  // a refused connection keeps the state
    mode.SendMsg(10007, reinterpret_cast<intptr_t>("secret"), 0, 0, 0);
    mode.SendMsg(10000, 0, 0, 0, 0);
    listed = RunWhile(f, [&] { return mode.subMode == 6 && mode.ServerCount() == 1; }, 300);
    if (!listed) usleep(100 * 1000);
  }
  ASSERT_TRUE(listed);
  EXPECT_EQ(s.Character().accountId, 2000001u);
  EXPECT_TRUE(s.Login().area.hasWebToken);
  EXPECT_EQ(s.Login().area.webToken[15], 0xFF);

  mode.SendMsg(10003, 0, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return mode.CharCount() == 1 && s.Login().area.characterLimit == 12; }));
  // The listed character carries what the map server enters it with: its
  // experience, hit and spell points and six stats, which the list's
  // details panel shows.
  {
    const CharRecord& r = mode.Character(0);
    auto i64 = [&](size_t at) {
      int64_t v = 0;
      for (int i = 7; i >= 0; --i) v = (v << 8) | r[at + size_t(i)];
      return v;
    };
    EXPECT_EQ(i64(4), 340);
    EXPECT_EQ(i64(50), 420);
    EXPECT_EQ(i64(66), 80);
    EXPECT_EQ(std::vector<int>(r.begin() + 132, r.begin() + 138), (std::vector<int>{9, 7, 5, 3, 8, 1}));
  }
  ASSERT_EQ(s.Login().area.blocked.size(), 1u);
  EXPECT_EQ(s.Login().area.blocked[0].date, "2027-01-01");

  f.run.pending[charrec::kSlot] = 0;
  mode.SendMsg(0, 10002, 0, 0, 0);
  ASSERT_TRUE(RunWhile(f, [&] { return f.fakes.shell.modes.nextModeType == 1; }));
  EXPECT_STREQ(f.fakes.shell.modes.nextMapName, "town01.rsw");
  EXPECT_EQ(s.Character().charId, 150001u);
  EXPECT_EQ(s.Map().startX, 100);
  EXPECT_EQ(s.Map().startY, 100);
  ASSERT_FALSE(s.m_nameList.empty());
  EXPECT_EQ(s.m_nameList[0], "Tester");
  s.Login().area = {};
}

// The effect parade, played through the client's own map-server handlers:
// every id the main-road effect classes serve (and the rolling cutter) on the
// player and on the NPC, the skill effects (hit flashes, casting circles, fire
// walls, bolts, spikes, heals, glass walls, wings, fire ivy, the lock-on sight,
// the king's grace, Blitz Beat) on both, the orb auras of each kind, and ground
// items with each drop display value, whose beams the journal names.
TEST(LoginServerToolTest, TheEffectParadeLaunchesEveryMainRoadEffect) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::TempDir dir;
  const std::string script = dir.Path() + "/parade.json";
  std::ofstream(script) << R"({"effect_parade": {"seconds": 0}})";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {"--script", script});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";
  const std::vector<uint8_t> stream = MapServerStream(static_cast<uint16_t>(port + 2), "the effect parade is over");
  ASSERT_FALSE(stream.empty());

  MapJournal journal{Lengths()};
  journal.facts.accountId = 2000001;
  PlayStream(journal, stream);
  const std::string text = journal.Text();
  auto has = [&](const std::string& line) { return text.find(line + "\n") != std::string::npos; };
  // The NPC names each effect in the chat, up to the parade's end.
  EXPECT_NE(text.find("Guide : effect 991"), std::string::npos);
  EXPECT_NE(text.find("Guide : the effect parade is over"), std::string::npos);

  std::vector<int32_t> ids = {837};
  for (const char* name :
       {"CSmokeEffect", "CLevel99Effect", "CEnergyOrbEffect", "CHealEffect", "CThrowItemEffect", "CStormKickEffect",
        "CEmitterEffect", "CLevel99Orb1Effect", "CLevel99Orb2Effect", "CLevel150Effect", "CLevel150SubEffect",
        "CRotateItemEffect", "CRotateLineEffect", "CSpriteEffect", "CSquareRangeEffect", "CScatterEffect",
        "CCellRangeEffect", "CCherryBlossomEffect", "CMapChainEffect", "CMagicFloorEffect", "CEvilsPawEffect",
        "CCommonFloorEffect", "CAnimatedEmitterEffect", "CCloudKillEffect", "CCloud", "CBrisingamenEffect",
        "CLightSphereEffect", "CEvilLandEffect", "CAxeBoomerang", "CAstralStrikeEffect", "CAMachineEffect",
        "CAcidifiedThrow", "CBlastForge", "CWindEffect"})
    for (int32_t id : FixedEffectIds(name)) ids.push_back(id);
  EXPECT_EQ(ids.size(), 128u);
  // The second half of the classes (storms, overlays, counted, traps, clips, walls).
  for (const char* name :
       {"CSevereRainStorm", "CFullScreenEffect", "CCylinderEffect", "CNewCloudKillEffect", "CRichsCoinEffect",
        "CFromTheAbyssEffect", "CRandomOptEffect", "CJupitelThunderHit", "CBindTrapEffect", "CFriggSongEffect",
        "CCartCannon", "CFuumaShouakuEffect", "CChangeSizeEffect", "CChargingPierceEffect", "CCurseOfCubeEffect",
        "CClimaxEffect", "CNyanggrassEffect", "CCompetentia", "CRectUpEffect", "CPowderingEffect",
        "CWarningPlaneEffect", "CGaleStorm", "CFloralFlareRoad", "CRandomHitEffect", "CPetitioEffect",
        "CPneumaticusProcellaEffect", "CSavageImpactEffect", "CCrimsonArrowEffect", "CCresciveBolt",
        "CJupitelThunderStormEffect", "CHawkVumerangEffect", "CDancingKnifeEffect", "CEternalSlashAttackEffect",
        "CEternalSlashCountEffect", "CFallenAngelEffect", "CCaneOfEvilEyeEffect", "CStormCannonEffect",
        "CTriangleShotArrow", "CViolentQuakeEffect", "CMeteorEffect", "CStemSpearEffect", "CSvgSpiritEffect",
        "CRootTwistEffect", "CSpriteMableEffect", "CTunaPartyEffect", "CMassControlEffect", "CShadowExceed",
        "CStarEmperorEffect", "CSunStanceEffect", "CSoulUnityEffect", "CSoulCollectEffect", "CTetraBallEffect",
        "CServantWeaponEffect", "CTalismanMarkEffect"})
    for (int32_t id : FixedEffectIds(name)) ids.push_back(id);
  EXPECT_EQ(ids.size(), 128u + 58u + 11u + 14u);
  for (int32_t id : ids)
    for (const char* actor : {"2000001", "110001"})
      EXPECT_TRUE(has("effect " + std::to_string(id) + " launched on actor " + actor)) << id << " on " << actor;

  // Then the skill effects (no class of their own: the actors carry them).
  EXPECT_NE(text.find("Guide : skill effect 12: casting circle"), std::string::npos);
  EXPECT_NE(text.find("Guide : skill effect 1051: king's grace"), std::string::npos);
  for (int32_t id : {0, 1, 5, 12, 54, 56, 59, 25, 138, 24, 26, 31, 32, 27, 79, 142, 7, 14, 37, 42, 17, 6,
                     13, 114, 137, 118, 60, 1051, 115, 163, 223, 224, 262, 304, 321, 338, 345, 347, 159, 229,
                     945, 162, 297}) {
    for (const char* actor : {"2000001", "110001"})
      EXPECT_TRUE(has("effect " + std::to_string(id) + " launched on actor " + actor)) << id << " on " << actor;
  }

  // The counts of a coin job and the shadow-ball job, up and down.
  for (int count = 1; count <= 5; ++count) {
    EXPECT_TRUE(has("effect 1135 on actor 150101 shows count " + std::to_string(count))) << count;
    EXPECT_TRUE(has("effect 2109 on actor 150102 shows count " + std::to_string(count) +
                    " (the running one when there is one)"))
        << count;
  }
  EXPECT_TRUE(has("effect 1135 of actor 150101 stopped"));
  EXPECT_TRUE(has("effect 2109 of actor 150102 stopped"));
  // Servant weapons (0x01D0) and souls (0x0B73) kept at each count, 0 included.
  for (int count = 0; count <= 5; ++count) {
    EXPECT_TRUE(has("servant weapons of actor 150103 kept at " + std::to_string(count))) << count;
    EXPECT_TRUE(has("soul orbs of actor 150104 kept at " + std::to_string(count))) << count;
  }

  const int32_t auras[] = {737, 738, 735, 736, 228};
  for (int kind = 1; kind <= 5; ++kind)
    EXPECT_TRUE(has("actor 110001 aura " + std::to_string(kind) + " amount 5, effect " +
                    std::to_string(auras[kind - 1])))
        << kind;
  // Ground items 900001 to 900006 with the drop display values 0 to 5.
  const char* const beams[] = {"", ", beam effect 1869", ", beam effect 1189", ", beam effect 1190",
                               ", beam effect 1870", ", beam effect 1871"};
  for (int value = 0; value <= 5; ++value) {
    const std::string item = "ground item " + std::to_string(900001 + value) + " made:";
    const size_t at = text.find(item);
    ASSERT_NE(at, std::string::npos) << value;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("drop 1/" + std::to_string(value) + beams[value]), std::string::npos) << line;
    if (value == 0) {
      EXPECT_EQ(line.find("beam"), std::string::npos) << line;
    }
  }
}

TEST(LoginServerToolTest, TheMapServerSendsTheStatusAndAnswersARaise) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";
  // A raise of STR (9, costing 2 of the 9 points) after the map is loaded.
  const std::vector<uint8_t> raise = {0xBB, 0x00, 13, 0, 1};
  // The answer 0x00BC comes first, then the points left (0x00B0 kind 9 = 7):
  // reading stops only once the points have come.
  const std::string pointsLeft = {char(0xB0), 0, 9, 0, 7, 0, 0, 0};
  const std::vector<uint8_t> stream = MapServerStream(static_cast<uint16_t>(port + 2), pointsLeft, raise);
  ASSERT_FALSE(stream.empty());
  MapJournal journal{Lengths()};
  PlayStream(journal, stream);
  EXPECT_EQ(journal.facts.status[6], 560);
  EXPECT_EQ(journal.facts.status[24], 480);
  EXPECT_EQ(journal.facts.status[22], 1000);
  EXPECT_EQ(journal.facts.status.count(11), 0u) << "the level comes with the character's record";
  EXPECT_EQ(journal.facts.status[53], 1500);
  EXPECT_EQ(journal.facts.status[13], 10) << "the raise was granted";
  EXPECT_EQ(journal.facts.status[9], 7) << "two points spent";
}

// The skill stream: the lists at entry, and a level-up request answered with
// the raised skill and the skill points left.
TEST(LoginServerToolTest, TheMapServerSendsTheSkillListsAndAnswersALevelUp) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::TempDir dir;
  const std::string script = dir.Path() + "/skills.json";
  std::ofstream(script) << R"({"skills": true})";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {"--script", script});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";
  const std::vector<uint8_t> levelUp = {0x12, 0x01, 6, 0};  // skill 6, level 1 -> 2
  const std::string pointsLeft = {char(0xB0), 0, 12, 0, 1, 0, 0, 0};
  const std::vector<uint8_t> stream = MapServerStream(static_cast<uint16_t>(port + 2), pointsLeft, levelUp);
  ASSERT_FALSE(stream.empty());
  MapJournal journal{Lengths()};
  PlayStream(journal, stream);
  auto has = [&](const std::string& prefix) {
    return std::any_of(journal.lines.begin(), journal.lines.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("skill put player #28 lv=4"));
  EXPECT_TRUE(has("skill put homunculus #8002 lv=1"));
  EXPECT_TRUE(has("skill put player #6 lv=2 base=2 sp=4 range=9 type=1 up=1 refresh=on"));
  EXPECT_EQ(journal.facts.status[12], 1) << "one skill point spent";
}

// The shortcut stream: both bars and the quick slots at entry with a delay
// still running, then the delay of a skill used.
TEST(LoginServerToolTest, TheShortcutStreamSendsBarsAndDelays) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {"--shortcuts"});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";
  // 0x0438: skill 28 at level 5 on the player.
  const std::vector<uint8_t> use = {0x38, 0x04, 5, 0, 28, 0, 0xD1, 0x84, 0x1E, 0};
  const std::string delay = {char(0x3D), 0x04, 28, 0, char(0x88), 0x13, 0, 0};
  const std::vector<uint8_t> stream = MapServerStream(static_cast<uint16_t>(port + 2), delay, use);
  ASSERT_FALSE(stream.empty());
  MapJournal journal{Lengths()};
  PlayStream(journal, stream);
  auto has = [&](const std::string& line) {
    return std::find(journal.lines.begin(), journal.lines.end(), line) != journal.lines.end();
  };
  EXPECT_TRUE(has("shortcut list bar=1 rotation=0 0:1/5/10 37:0/501/0"));
  EXPECT_TRUE(has("shortcut list bar=0 rotation=0 0:0/501/0 1:0/502/0 3:1/28/5 9:1/28/3 37:0/501/0"));
  EXPECT_TRUE(has("skill delays cleared"));
  EXPECT_TRUE(has("skill delay listed 5 6000 8000"));
  EXPECT_TRUE(has("skill delay 28 5000"));
}

namespace {

// A map-server connection that sends the client's packets and gathers what
// comes back until a text appears.
class MapTalk {
 public:
  explicit MapTalk(uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    for (int attempt = 0; attempt < 100 && !connected_; ++attempt) {
      connected_ = connect(s_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      if (!connected_) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    timeval wait{0, 100 * 1000};
    setsockopt(s_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~MapTalk() { close(s_); }
  bool Connected() const { return connected_; }
  // Sends the bytes, then reads until the text has come (at most five seconds).
  bool SendAndWait(const std::vector<uint8_t>& bytes, const std::string& until) {
    send(s_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    const size_t from = got.size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      // Byte for byte: the text may hold bytes above 0x7F.
      if (std::search(got.begin() + long(from), got.end(), until.begin(), until.end(),
                      [](uint8_t a, char b) { return a == uint8_t(b); }) != got.end())
        return true;
      uint8_t buffer[4096];
      const ssize_t n = recv(s_, buffer, sizeof buffer, 0);
      if (n == 0) break;
      if (n > 0) got.insert(got.end(), buffer, buffer + n);
    }
    return false;
  }
  // Whether the bytes have come so far.
  bool Got(const std::vector<uint8_t>& bytes) const {
    return std::search(got.begin(), got.end(), bytes.begin(), bytes.end()) != got.end();
  }
  std::vector<uint8_t> got;

 private:
  int s_ = socket(AF_INET, SOCK_STREAM, 0);
  bool connected_ = false;
};

std::vector<uint8_t> Le(std::initializer_list<std::pair<uint32_t, int>> fields) {
  std::vector<uint8_t> out;
  for (auto [value, width] : fields)
    for (int i = 0; i < width; ++i) out.push_back(uint8_t(i < 8 ? value >> (8 * i) : 0));
  return out;
}

std::string AsText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

// The local server with the sample world's script, and a map connection that
// has entered the map and seen the first chat line.
class SampleWorldServerTest : public ::testing::Test {
 protected:
  void Enter() {
    if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::string sample = std::string(TIRNAVEL_LOGINSERVER);
    const std::string script = sample.substr(0, sample.rfind("/loginserver/")) + "/sampleworld/server.json";
    server_ = std::make_unique<testsupport::LocalLoginServer>(TIRNAVEL_LOGINSERVER,
                                                              std::vector<std::string>{"--script", script});
    const uint16_t port = server_->Port();
    ASSERT_NE(port, 0) << "the local server did not come up";
    talk_ = std::make_unique<MapTalk>(static_cast<uint16_t>(port + 2));
    ASSERT_TRUE(talk_->Connected());
    std::vector<uint8_t> enter(23, 0);
    enter[0] = 0x36, enter[1] = 0x04;
    enter.push_back(0x7D), enter.push_back(0x00);
    ASSERT_TRUE(talk_->SendAndWait(enter, "Click the Guide"));
  }
  std::unique_ptr<testsupport::LocalLoginServer> server_;
  std::unique_ptr<MapTalk> talk_;
};

// The sample world's Guide talks: a click opens its dialog, and each answer
// (next, a menu choice, a number, a text, close) brings the next step, which
// the client's own handlers turn into the say window's lines and the prompts.
TEST_F(SampleWorldServerTest, TheSampleWorldsGuideRunsItsDialog) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const uint32_t guide = 110001;
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0090, 2}, {guide, 4}, {1, 1}}), "how talking works"));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00B9, 2}, {guide, 4}}), "What would you like"));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00B8, 2}, {guide, 4}, {2, 1}}), "give me a number"));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0143, 2}, {guide, 4}, {42, 4}}), "a word or two"));
  std::vector<uint8_t> text = Le({{0x01D5, 2}, {8 + 5, 2}, {guide, 4}});
  for (char c : std::string("hello")) text.push_back(uint8_t(c));
  ASSERT_TRUE(talk.SendAndWait(text, "Farewell"));

  MapJournal journal{Lengths()};
  journal.facts.actors[guide] = 86;
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"say text window=16 \"You chose answer 2. Now give me a number.\" npc=110001",
                           "add answer window=17 \"Some words\"", "window 56 message 28 110001 0 0",
                           "say text window=16 \"42, a fine number. And now a word or two.\" npc=110001",
                           "window 100 message 28 110001 0 0",
                           "say text window=16 \"\\\"hello\\\" - I will remember that. Farewell!\" npc=110001",
                           "window 16 message 63 0 0 0"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's merchant: the click offers the trade, the choice brings
// the goods or the sellable items, and the purchase and the sale are answered
// with their results and the money left.
TEST_F(SampleWorldServerTest, TheSampleWorldsMerchantBuysAndSells) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const uint32_t merchant = 110003;
  const auto got = [&talk](const std::vector<uint8_t>& v) { return talk.Got(v); };
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0090, 2}, {merchant, 4}, {1, 1}}), AsText(Le({{0x00C4, 2}, {merchant, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00C5, 2}, {merchant, 4}, {0, 1}}), AsText(Le({{0x00C6, 2}}))));
  // Two red potions at 50 of the 12,345 zeny.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00C8, 2}, {10, 2}, {2, 2}, {501, 4}}), AsText(Le({{0x00B1, 2}, {20, 2}, {12245, 4}}))));
  EXPECT_TRUE(got(Le({{0x00CA, 2}, {0, 1}})));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00C5, 2}, {merchant, 4}, {1, 1}}), AsText(Le({{0x00C7, 2}}))));
  // One of the carried potions (index 2) back at half the price; more than is carried is refused.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00C9, 2}, {8, 2}, {2, 2}, {1, 2}}), AsText(Le({{0x00B1, 2}, {20, 2}, {12270, 4}}))));
  EXPECT_TRUE(got(Le({{0x00CB, 2}, {0, 1}})));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00C9, 2}, {8, 2}, {2, 2}, {999, 2}}), AsText(Le({{0x00CB, 2}, {1, 1}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"shop window 25 messages 28 npc=110003",
                           "shop item item=\"501\" index=-1 price=50 second=50 type=0 marker=1",
                           "shop window 23 messages 36 23 npc=0", "shop sell mode",
                           "sell shop item item=\"\" index=2 price=25 second=25 type=0 marker=1",
                           "shop window 24 messages 23 npc=0"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's Keeper opens the storage as container pieces; a deposit
// is answered with the inventory's removal, the storage's addition (merged
// with the stored stack of the same item) and the capacity; the close with
// the storage's close.
TEST_F(SampleWorldServerTest, TheSampleWorldsKeeperOpensTheStorageAndAnswersItsMoves) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const uint32_t keeper = 110002;
  // The open ends with the capacity: 6 stored of 600.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0090, 2}, {keeper, 4}, {1, 1}}), std::string("\xF2\x00\x06\x00\x58\x02", 6)));
  // Five of the red potions (inventory index 2) into the storage: onto stored stack 1.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0364, 2}, {2, 2}, {5, 4}}), std::string("\xF2\x00\x06\x00\x58\x02", 6)));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0193, 2}}), std::string("\xF8\x00", 2)));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"storage title \"Kafra storage\"", "storage list complete", "inventory remove count 2 5",
                           "window 33 message 55 6 600 0"})
    EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
  EXPECT_NE(lines.find("storage add #1 501 x5"), std::string::npos) << lines;
  EXPECT_NE(lines.find("window 33 closed\nstorage clear\n"), std::string::npos) << lines;
}

// The sample world's trader: Mira takes the trade request and puts her offer
// in; the money added is taken, the lock is echoed for both sides and the
// commit concludes the trade with the money sent again.
TEST_F(SampleWorldServerTest, TheSampleWorldsTraderTradesStepByStep) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const auto got = [&talk](const std::vector<uint8_t>& v) { return talk.Got(v); };
  // Her money comes last of her offer.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00E4, 2}, {150002, 4}}), AsText(Le({{0x080F, 2}, {0, 4}, {0, 1}, {500, 4}}))));
  EXPECT_TRUE(got(Le({{0x00E7, 2}, {3, 1}})));
  EXPECT_TRUE(got(Le({{0x080F, 2}, {512, 4}, {0, 1}, {3, 4}})));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00E8, 2}, {0, 2}, {1000, 4}}), AsText(Le({{0x00EA, 2}, {0, 2}, {0, 1}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00EB, 2}}), AsText(Le({{0x00EC, 2}, {1, 1}}))));
  // 12,345 - 1,000 + 500.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00EF, 2}}), AsText(Le({{0x00B1, 2}, {20, 2}, {11845, 4}}))));
  EXPECT_TRUE(got(Le({{0x00F0, 2}, {0, 1}})));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"trade opened char=0 level=0", "partner item #-1 512 x3 ident=1", "partner money 500",
                           "clear trade add pending"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// Chat lines ask the local server for the pick lists; an identification is
// answered as a success.
TEST_F(SampleWorldServerTest, TheSampleWorldsPickListsComeOnChatLines) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const auto chat = [](const std::string& line) {
    std::vector<uint8_t> p = Le({{0x00F3, 2}, {uint32_t(4 + line.size() + 1), 2}});
    p.insert(p.end(), line.begin(), line.end());
    p.push_back(0);
    return p;
  };
  ASSERT_TRUE(talk.SendAndWait(chat("Aster : !carts"), AsText(Le({{0x097F, 2}, {11, 2}, {0, 4}, {0x030201, 3}}))));
  ASSERT_TRUE(talk.SendAndWait(chat("Aster : !make"), AsText(Le({{0x01AD, 2}, {12, 2}, {501, 4}, {512, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(chat("Aster : !identify"), AsText(Le({{0x0177, 2}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0178, 2}, {2, 2}}), AsText(Le({{0x0179, 2}, {2, 2}, {0, 1}}))));
}

// The sample world's store search: "!search" opens it, a search for an item
// gets the offers of the stores that sell it, opening a store marks it, and
// the client's own handlers keep the offers.
TEST_F(SampleWorldServerTest, TheSampleWorldsStoreSearchFindsOffers) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const std::string say = "Me : !search";
  std::vector<uint8_t> chat = Le({{0x00F3, 2}, {uint32_t(5 + say.size()), 2}});
  chat.insert(chat.end(), say.begin(), say.end());
  chat.push_back(0);
  // No confirmation word; five searches left, four after the search.
  ASSERT_TRUE(talk.SendAndWait(chat, AsText(Le({{0x083A, 2}, {0, 2}, {5, 1}}))));
  // A sell search for item 512 with no price range: two stores offer it.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0835, 2}, {19, 2}, {0, 1}, {0, 4}, {0, 4}, {1, 1}, {0, 1}, {512, 4}}),
                               AsText(Le({{0x0836, 2}, {7 + 2 * 141, 2}, {1, 1}, {0, 1}, {4, 1}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x083C, 2}, {150002, 4}, {301, 4}, {512, 4}}), AsText(Le({{0x083D, 2}, {52, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"store search open kind=5 left=0", "searched shop at 52,48"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
  EXPECT_NE(lines.find("store search result store=301 owner=150002 name=\"Mira's corner\" price=120 count=30"),
            std::string::npos)
      << lines;
}

// Mira's chat room: its sign comes with the map, entering it gives the member
// list with the player last, a guest comes in, and leaving closes it and
// shows the sign over the host again.
TEST_F(SampleWorldServerTest, TheSampleWorldsHostKeepsAChatRoomToEnter) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> enter = Le({{0x00D9, 2}, {42, 4}});
  enter.resize(14, 0);
  ASSERT_TRUE(talk.SendAndWait(enter, AsText(Le({{0x00DB, 2}, {64, 2}, {42, 4}, {0, 4}}))));
  std::vector<uint8_t> guest = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!guest")) guest.push_back(uint8_t(c));
  guest.resize(12, 0);
  ASSERT_TRUE(talk.SendAndWait(guest, AsText(Le({{0x00DC, 2}, {3, 2}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x00E3, 2}}), AsText(Le({{0x00DD, 2}, {1, 2}}))));
  ASSERT_TRUE(talk.SendAndWait({}, AsText(Le({{0x00D7, 2}, {30, 2}, {150002, 4}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"room sign over 150002: room 42 \"Mira's corner\" type=1 1/20",
                           "chat room window room 42 \"Mira's corner\" type=1 2/20", "chat room member \"Mira\" 0",
                           "chat room member \"Tomo\" 1"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
  // The sign with the map, and again after leaving.
  const std::string sign = "room sign over 150002: room 42";
  const size_t first = lines.find(sign);
  ASSERT_NE(first, std::string::npos) << lines;
  EXPECT_NE(lines.find(sign, first + 1), std::string::npos) << lines;
}

// What the client may send the map server, each framed by the client's own
// length table and answered as a map server answers it: the quit request is
// granted, a cash purchase from the "!cashshop" list is bought (it was once
// dropped as an unknown packet), and "!norooms" says that rooms are forbidden
// and refuses one (instead of a status that held the player's figure still)
// until it is said again.
TEST_F(SampleWorldServerTest, TheMapServerTakesTheClientsPacketsAndAnswersThem) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  auto line = [](const std::string& text) {
    std::vector<uint8_t> packet = Le({{0x00F3, 2}, {uint32_t(4 + text.size()), 2}});
    packet.insert(packet.end(), text.begin(), text.end());
    return packet;
  };
  std::vector<uint8_t> room = Le({{0x00D5, 2}, {15 + 4, 2}, {20, 2}, {1, 1}});
  room.resize(15, 0);
  for (char c : std::string("mine")) room.push_back(uint8_t(c));
  struct Case {
    const char* what;
    std::vector<uint8_t> sent;
    std::string answer;
  } cases[] = {
      {"the cash list", line("Aster : !cashshop"), AsText(Le({{0x0287, 2}}))},
      // One red potion (50) with 20 of the free cash: 30 of 300 cash, 20 of 500 free cash.
      {"a cash purchase", Le({{0x0288, 2}, {16, 2}, {20, 4}, {1, 2}, {1, 2}, {501, 4}}),
       AsText(Le({{0x0289, 2}, {270, 4}, {480, 4}, {0, 2}}))},
      {"rooms forbidden", line("Aster : !norooms"), "Chat rooms are forbidden on this map now."},
      {"a room while they are", room, AsText(Le({{0x00D6, 2}, {1, 1}}))},
      {"rooms allowed", line("Aster : !norooms"), "Chat rooms are allowed on this map again."},
      {"a room again", room, AsText(Le({{0x00D6, 2}, {0, 1}}))},
      {"the quit request", Le({{0x018A, 2}, {0, 2}}), AsText(Le({{0x018B, 2}, {0, 2}}))},
  };
  for (const Case& c : cases) EXPECT_TRUE(talk.SendAndWait(c.sent, c.answer)) << c.what;
  // Status 29 holds a figure still: the server never puts it on the player.
  EXPECT_FALSE(talk.Got(Le({{0x043F, 2}, {29, 2}})));
}

// The people the server brings in by itself stand around the sample's start
// cell (24, 24) on its 48 x 48 map, not around the default script's (100, 100).
TEST_F(SampleWorldServerTest, TheServersOwnPeopleStandOnTheSampleMap) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  // The stand packet of Bram (0x09FF) carries his packed cell at 63: within 12 cells of the start.
  const std::vector<uint8_t>& got = talk_->got;
  bool found = false;
  for (size_t i = 0; i + 84 <= got.size(); ++i) {
    if (got[i] != 0xFF || got[i + 1] != 0x09) continue;
    const uint32_t id = uint32_t(got[i + 5]) | uint32_t(got[i + 6]) << 8 | uint32_t(got[i + 7]) << 16 |
                        uint32_t(got[i + 8]) << 24;
    if (id != 150003) continue;
    const int x = got[i + 63] << 2 | got[i + 64] >> 6, y = (got[i + 64] & 0x3F) << 4 | got[i + 65] >> 4;
    EXPECT_LE(std::abs(x - 24), 12) << x;
    EXPECT_LE(std::abs(y - 24), 12) << y;
    found = true;
  }
  EXPECT_TRUE(found);
}

// "!orbs": a servant-weapon job and a soul job step in beside the player; their
// counts go up to five and back, and the client keeps weapons and souls at each.
TEST_F(SampleWorldServerTest, TheOrbsChatLineCountsWeaponsAndSoulsUpAndDown) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> orbs = Le({{0x00F3, 2}, {11, 2}});
  for (char c : std::string("!orbs")) orbs.push_back(uint8_t(c));
  orbs.resize(11, 0);
  ASSERT_TRUE(talk.SendAndWait(orbs, AsText(Le({{0x0B73, 2}, {150104, 4}, {0, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (int count : {1, 2, 3, 4, 5, 0})
    for (const std::string said : {"servant weapons of actor 150103 kept at ", "soul orbs of actor 150104 kept at "})
      EXPECT_NE(lines.find(said + std::to_string(count) + "\n"), std::string::npos) << said << count << "\n" << lines;
}

// The chat line "!style" opens the styling shop; a purchase of a removed dye
// and the second hair style and top headgear changes the player's look.
TEST_F(SampleWorldServerTest, TheStyleChatLineOpensTheShopAndAPurchaseChangesTheLook) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> style = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!style")) style.push_back(uint8_t(c));
  style.resize(12, 0);
  ASSERT_TRUE(talk.SendAndWait(style, AsText(Le({{0x0A38, 2}, {1, 1}}))));
  // struct.pack('<H7h', 0x0AFC, -1, 2, 0, 1, 0, 0, 0)
  const std::vector<uint8_t> buy = {0xFC, 0x0A, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  // struct.pack('<HIBII', 0x01D7, 2000001, 4, 1, 0): the top headgear's view comes last.
  ASSERT_TRUE(talk.SendAndWait(buy, AsText(Le({{0x01D7, 2}, {2000001, 4}, {4, 1}, {1, 4}, {0, 4}}))));
  for (const auto& change : {Le({{0x01D7, 2}, {2000001, 4}, {6, 1}, {0, 4}, {0, 4}}),
                             Le({{0x01D7, 2}, {2000001, 4}, {1, 1}, {2, 4}, {0, 4}})})
    EXPECT_NE(AsText(talk.got).find(AsText(change)), std::string::npos);
}

// The private airship window's requests: a flight paid with an item is
// refused for want of items, one paid with the pass says the pass is in use,
// and obtaining the pass succeeds.
TEST_F(SampleWorldServerTest, TheAirshipRequestsGetTheirResults) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  auto flight = [](int32_t item) {
    // struct.pack('<H16si', 0x0A49, b'geffen.gat', item)
    std::vector<uint8_t> p = {0x49, 0x0A};
    for (char c : std::string("geffen.gat")) p.push_back(uint8_t(c));
    p.resize(18, 0);
    for (int k = 0; k < 4; ++k) p.push_back(uint8_t(uint32_t(item) >> (8 * k)));
    return p;
  };
  // struct.pack('<Hi', 0x0A4A, result)
  ASSERT_TRUE(talk.SendAndWait(flight(6909), AsText(Le({{0x0A4A, 2}, {2, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(flight(6910), AsText(Le({{0x0A4A, 2}, {7, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0B23, 2}, {6910, 4}}), AsText(Le({{0x0A4A, 2}, {6, 4}}))));
}

// The sample world's merchant: browsing its shop gets its goods, a purchase
// takes the money and sends it again; the chat line "!vend" grants the client
// a shop whose open request is answered with its list and the open result.
TEST_F(SampleWorldServerTest, TheSampleWorldsMerchantSellsAndGrantsAShop) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  // Its two goods: 12 header bytes and 63 per entry.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0130, 2}, {150003, 4}}), AsText(Le({{0x0133, 2}, {12 + 2 * 63, 2}, {150003, 4}}))));
  // Two pieces of the first at 50: 12,345 - 100.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0801, 2}, {16, 2}, {150003, 4}, {7001, 4}, {2, 2}, {2, 2}}),
                               AsText(Le({{0x00B1, 2}, {20, 2}, {12245, 4}}))));
  // Its buying store wants five of item 512 and twenty of 909 (which the player carries).
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0817, 2}, {150003, 4}}), AsText(Le({{0x0818, 2}, {16 + 22, 2}, {150003, 4}}))));
  // "!vend" grants five slots; the open request of one entry gets the own list and result 0.
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {4 + 11, 2}});
  for (char c : std::string("Tester:!vend")) line.push_back(uint8_t(c));
  line[2] = uint8_t(line.size());
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x012D, 2}, {5, 2}}))));
  std::vector<uint8_t> open = Le({{0x01B2, 2}, {85 + 8, 2}});
  open.resize(84, 0);
  const std::string title = "My shop";
  std::copy(title.begin(), title.end(), open.begin() + 4);
  open.push_back(1);
  for (uint8_t b : Le({{2, 2}, {1, 2}, {900, 4}})) open.push_back(b);
  // The shop's sign goes up over the player, as over every owner, and comes
  // down when the shop closes.
  ASSERT_TRUE(talk.SendAndWait(open, AsText(Le({{0x0131, 2}, {2000001, 4}})) + title));
  EXPECT_TRUE(talk.Got(Le({{0x0A28, 2}, {0, 1}})));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x012E, 2}}), AsText(Le({{0x0132, 2}, {2000001, 4}}))));
}

// What is bought joins the carried stack of the item: the answer names the
// stack's index and the count bought, a first purchase of an item a new
// index that the next purchase of it names again.
TEST_F(SampleWorldServerTest, TheSampleWorldsPurchasesJoinTheirStacks) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> cashShop = Le({{0x00F3, 2}, {0, 2}});
  for (char c : std::string("Tester : !cashshop")) cashShop.push_back(uint8_t(c));
  cashShop.push_back(0);
  cashShop[2] = uint8_t(cashShop.size());
  struct Case {
    const char* what;
    std::vector<uint8_t> before, request, added;
  };
  const Case cases[] = {
      // One of Bram's apples (his entry 2, 50 zeny), twice: the player
      // carries none, so the first comes under a new index (14, past the
      // carried 2 to 13) and the second joins it.
      {"a first apple from Bram", {}, Le({{0x0801, 2}, {16, 2}, {150003, 4}, {7001, 4}, {1, 2}, {2, 2}}),
       Le({{0x00A0, 2}, {14, 2}, {1, 2}, {512, 4}})},
      {"a second apple from Bram", {}, Le({{0x0801, 2}, {16, 2}, {150003, 4}, {7001, 4}, {2, 2}, {2, 2}}),
       Le({{0x00A0, 2}, {14, 2}, {2, 2}, {512, 4}})},
      // Three red potions of the merchant's cash-point list join the twelve at index 2.
      {"red potions for cash points", cashShop, Le({{0x0288, 2}, {16, 2}, {0, 4}, {1, 2}, {3, 2}, {501, 4}}),
       Le({{0x00A0, 2}, {2, 2}, {3, 2}, {501, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.before.empty()) {
      ASSERT_TRUE(talk.SendAndWait(c.before, AsText(Le({{0x0287, 2}}))));
    }
    const size_t from = talk.got.size();
    ASSERT_TRUE(talk.SendAndWait(c.request, AsText(c.added)));
    // No whole inventory list comes instead.
    const std::vector<uint8_t> after(talk.got.begin() + long(from), talk.got.end());
    const std::vector<uint8_t> list = Le({{0x0B09, 2}});
    EXPECT_EQ(std::search(after.begin(), after.end(), list.begin(), list.end()), after.end());
  }
}

// "!buffs": the player's timed status with its icon, and the size change of
// the NPC status action on the Guide, the script's first NPC (a player's
// figure takes no size from it); said again, both end.
TEST_F(SampleWorldServerTest, TheBuffsLineTimesAStatusAndResizesTheGuide) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {0, 2}});
  for (char c : std::string("Tester : !buffs")) line.push_back(uint8_t(c));
  line.push_back(0);
  line[2] = uint8_t(line.size());
  for (uint32_t on : {1u, 0u}) {
    SCOPED_TRACE(on);
    ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x0983, 2}, {1420, 2}, {110001, 4}, {on, 1}, {30000, 4},
                                                  {30000, 4}, {150, 4}}))));
    EXPECT_TRUE(talk.Got(Le({{0x0983, 2}, {8, 2}, {2000001, 4}, {on, 1}, {120000, 4}, {90000, 4}})));
    EXPECT_FALSE(talk.Got(Le({{0x0983, 2}, {1420, 2}, {2000001, 4}})));
  }
}

// A potion used heals (the HP the server sends after the use), and the map
// change of "!weather" keeps what is carried: the list sent with the new
// map holds the potions left, not the count of the first entry.
TEST_F(SampleWorldServerTest, APotionHealsAndTheMapChangeKeepsWhatIsCarried) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  // The red potion of index 2: one of the twelve goes, 420 of 560 HP + 50.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0439, 2}, {2, 2}, {2000001, 4}}), AsText(Le({{0x00B0, 2}, {5, 2}, {470, 4}}))));
  EXPECT_TRUE(talk.Got(Le({{0x01C8, 2}, {2, 2}, {501, 4}, {2000001, 4}, {11, 2}, {1, 1}})));
  // Four more (50 each) stop at the maximum.
  for (int i = 0; i < 3; ++i) talk.SendAndWait(Le({{0x0439, 2}, {2, 2}, {2000001, 4}}), AsText(Le({{0x01C8, 2}})));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0439, 2}, {2, 2}, {2000001, 4}}), AsText(Le({{0x00B0, 2}, {5, 2}, {560, 4}}))));
  std::vector<uint8_t> weather = Le({{0x00F3, 2}, {0, 2}});
  for (char c : std::string("Tester : !weather")) weather.push_back(uint8_t(c));
  weather.push_back(0);
  weather[2] = uint8_t(weather.size());
  ASSERT_TRUE(talk.SendAndWait(weather, "sample_snow.gat"));
  const size_t from = talk.got.size();
  // The new map loaded: the list again, the red potions at seven.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x007D, 2}}), AsText(Le({{0x0B0B, 2}, {0, 1}}))));
  const std::vector<uint8_t> after(talk.got.begin() + long(from), talk.got.end());
  const auto holds = [&after](const std::vector<uint8_t>& entry) {
    return std::search(after.begin(), after.end(), entry.begin(), entry.end()) != after.end();
  };
  EXPECT_TRUE(holds(Le({{2, 2}, {501, 4}, {0, 1}, {7, 2}}))) << "the potions left";
  EXPECT_FALSE(holds(Le({{2, 2}, {501, 4}, {0, 1}, {12, 2}}))) << "the first count again";
  // The HP stays as the potions left it.
  EXPECT_TRUE(holds(Le({{0x00B0, 2}, {5, 2}, {560, 4}})));
}

// A shop placed on a chosen cell: "!cellstore" grants it, the merchant's own
// cell is refused, another cell opens it with the own list; "!merchantlist"
// shows the merchant's store through the newer list.
TEST_F(SampleWorldServerTest, TheSampleWorldsMerchantGrantsAShopOnACell) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  auto say = [](const std::string& text) {
    std::vector<uint8_t> line = Le({{0x00F3, 2}, {0, 2}});
    for (char c : "Tester:" + text) line.push_back(uint8_t(c));
    line[2] = uint8_t(line.size());
    return line;
  };
  ASSERT_TRUE(talk.SendAndWait(say("!cellstore"), AsText(Le({{0x0A93, 2}, {5, 1}}))));
  auto request = [](int x, int y) {
    std::vector<uint8_t> open = Le({{0x0A92, 2}, {96 + 10, 2}, {4000, 4}});
    open.resize(92, 0);
    for (uint8_t b : Le({{uint32_t(x), 2}, {uint32_t(y), 2}, {512, 4}, {2, 2}, {30, 4}})) open.push_back(b);
    return open;
  };
  // Bram stands at 22,27: the sample's start cell moves the default 98,103 there.
  ASSERT_TRUE(talk.SendAndWait(request(22, 27), AsText(Le({{0x0A81, 2}, {101, 1}, {2, 1}}))));
  ASSERT_TRUE(talk.SendAndWait(request(90, 100), AsText(Le({{0x0A81, 2}, {101, 1}, {0, 1}, {0x0A91, 2}, {25 + 11, 2}}))));
  ASSERT_TRUE(talk.SendAndWait(say("!merchantlist"), AsText(Le({{0x0A91, 2}, {25 + 22, 2}, {150003, 4}}))));
}

// "!asks": Mira's requests come one after another, each once the client has
// answered the one before; Mira answers each in the chat with her name in
// front, as a player of the map speaks (never the raw answer), and the
// client's own handlers open a box for each request.
TEST_F(SampleWorldServerTest, TheSampleWorldsRequestsComeOneByOne) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const std::string say = "Me : !asks";
  std::vector<uint8_t> chat = Le({{0x00F3, 2}, {uint32_t(5 + say.size()), 2}});
  chat.insert(chat.end(), say.begin(), say.end());
  chat.push_back(0);
  ASSERT_TRUE(talk.SendAndWait(chat, AsText(Le({{0x016A, 2}, {700, 4}}))));
  const struct {
    std::vector<uint8_t> answer;
    std::string told;
    std::vector<uint8_t> next;
  } steps[] = {
      {Le({{0x016B, 2}, {700, 4}, {1, 4}}), "Mira : Welcome to my guild!", Le({{0x01E2, 2}, {150002, 4}})},
      {Le({{0x01E3, 2}, {150002, 4}, {2000001, 4}, {0, 4}}), "Mira : Oh. I understand.",
       Le({{0x01F6, 2}, {150002, 4}})},
      {Le({{0x01F7, 2}, {150002, 4}, {2000001, 4}, {1, 4}}), "Mira : Then you are my child now. Welcome home!",
       Le({{0x0207, 2}, {150002, 4}})},
      {Le({{0x0208, 2}, {150002, 4}, {2000001, 4}, {1, 4}}), "Mira : We are friends now!",
       Le({{0x0253, 2}, {10, 1}})},
      {Le({{0x0254, 2}, {10, 1}}), "Mira : Your star place is recorded.", {}},
  };
  // The next request comes after the told answer, in the same reply.
  for (const auto& step : steps) {
    ASSERT_TRUE(talk.SendAndWait(step.answer, step.next.empty() ? step.told : AsText(step.next))) << step.told;
    EXPECT_TRUE(talk.Got(std::vector<uint8_t>(step.told.begin(), step.told.end()))) << step.told;
  }

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"guild invitation 700 \"Mira's guild\"", "proposal 150002 2000001 \"Mira\"",
                           "adoption 150002 2000001 \"Mira\"", "friend request 150002 2000001 \"Mira\"",
                           "star place 10"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's guild: entering brings the basics, information,
// positions, roster, notice and emblem; "!guild" expels a member, which the
// client's own handlers take out of the roster.
// Mira's name card comes with her, and a character number the server knows is
// answered with its name.
TEST_F(SampleWorldServerTest, NameCardsComeWithActorsAndNamesAreAnswered) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> oren = Le({{0x0194, 2}, {150004, 4}});
  for (char c : std::string("Oren")) oren.push_back(uint8_t(c));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0369, 2}, {150004, 4}}), AsText(oren)));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"name card 150002 \"Mira\" \"Wanderers\" \"Lanterns\" \"Lamplighter\" \"\" \"\"",
                           "name dictionary 150004 \"Oren\""})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The mouse resting on anyone the server shows asks for the name (0x0368):
// every one is answered with a whole card, so that its name balloon shows
// (an NPC, a monster and the merchant, who have no party or guild, with the
// name alone); an id nobody has gets no answer.
TEST_F(SampleWorldServerTest, EveryonesNameIsAnsweredWithAWholeCard) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const struct {
    uint32_t id;
    const char* card;
  } cases[] = {
      {110001, "name card 110001 \"Guide\" \"\" \"\" \"\""},
      {120001, "name card 120001 \"Jelly\" \"\" \"\" \"\""},
      {110005, "name card 110005 \"Wanderer\" \"\" \"\" \"\""},
      {150002, "name card 150002 \"Mira\" \"Wanderers\" \"Lanterns\" \"Lamplighter\""},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> answer = Le({{0x0A30, 2}, {c.id, 4}});
    ASSERT_TRUE(talk.SendAndWait(Le({{0x0368, 2}, {c.id, 4}}), AsText(answer))) << c.id;
  }
  talk.SendAndWait(Le({{0x0368, 2}, {999999, 4}}), "never");
  EXPECT_FALSE(talk.Got(Le({{0x0A30, 2}, {999999, 4}})));
  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const auto& c : cases) EXPECT_NE(lines.find(c.card), std::string::npos) << c.card << "\n" << lines;
}

TEST_F(SampleWorldServerTest, TheSampleWorldsGuildComesAtEntryAndExpelsOnChat) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> expel = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!guild")) expel.push_back(uint8_t(c));
  expel.resize(12, 0);
  std::vector<uint8_t> expelled = Le({{0x0A82, 2}});
  for (char c : std::string("Too loud at night")) expelled.push_back(uint8_t(c));
  ASSERT_TRUE(talk.SendAndWait(expel, AsText(expelled)));

  MapJournal journal{Lengths()};
  journal.facts.charId = 150001;
  journal.facts.charName = "Aster";
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"guild basics 77 mode 17 master", "guild tabs 255",
                           "guild 77 \"Lanterns\" master \"Aster\" level 3 members 3/20 emblem 1",
                           "guild titles 0=\"Master\" 1=\"Lamplighter\" 2=\"Wick\"", "guild position list 3",
                           "guild members 3 \"Aster\" \"Mira\" \"Oren\"",
                           "guild notice \"Welcome to the Lanterns\" \"Meet at the fountain when the lamps are lit.\"",
                           "guild 77 emblem 1 of 1782 bytes", "guild member removed 150004"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

TEST_F(SampleWorldServerTest, TheSampleWorldsGuildTakesTheMastersPositionAndTitleEdits) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  // Mira (account 2000002, character 150002) becomes a Wick (position 2).
  const std::vector<uint8_t> moved = Le({{2000002, 4}, {150002, 4}, {2, 4}});
  std::vector<uint8_t> positions = Le({{0x0155, 2}, {16, 2}});
  positions.insert(positions.end(), moved.begin(), moved.end());
  std::vector<uint8_t> answer = Le({{0x0156, 2}, {16, 2}});
  answer.insert(answer.end(), moved.begin(), moved.end());
  ASSERT_TRUE(talk.SendAndWait(positions, AsText(answer)));
  // Position 1 is renamed with a new pay rate; an unknown position 9 is left out.
  std::vector<uint8_t> edit = Le({{1, 4}, {0x11, 4}, {1, 4}, {20, 4}});
  const std::string title = "Torchbearer";
  edit.insert(edit.end(), title.begin(), title.end());
  edit.resize(40, 0);
  std::vector<uint8_t> unknown = Le({{9, 4}, {0, 4}, {9, 4}, {0, 4}});
  unknown.resize(40, 0);
  std::vector<uint8_t> titles = Le({{0x0161, 2}, {84, 2}});
  titles.insert(titles.end(), edit.begin(), edit.end());
  titles.insert(titles.end(), unknown.begin(), unknown.end());
  std::vector<uint8_t> changed = Le({{0x0174, 2}, {44, 2}});
  changed.insert(changed.end(), edit.begin(), edit.end());
  ASSERT_TRUE(talk.SendAndWait(titles, AsText(changed)));
  // The next page of positions tells the new title.
  ASSERT_TRUE(talk.SendAndWait(Le({{0x014F, 2}, {2, 4}}), title));
}

// The sample world's clan comes at entry: its record with two allies and a
// hostile clan, then its member counts.
TEST_F(SampleWorldServerTest, TheSampleWorldsClanComesAtEntry) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  // The clan comes before the chat lines that Enter waits for.
  ASSERT_TRUE(talk_->Got(Le({{0x0988, 2}, {128, 2}, {500, 2}})));
  MapJournal journal{Lengths()};
  PlayStream(journal, talk_->got);
  const std::string lines = journal.Text();
  for (const char* line : {"clan 2 \"Sword Clan\" \"Raymond\" \"prontera.gat\" 2 1", "clan member counts 128 500"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The reputation points come at entry in one part, the last: the
// reputation window lists them at once.
TEST_F(SampleWorldServerTest, TheSampleWorldsReputationsComeAtEntry) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  // Four entries of a 64-bit id and a 64-bit point; the first 1 with 2350, the third -800.
  EXPECT_TRUE(talk_->Got(Le({{0x0B8D, 2}, {5 + 4 * 16, 2}, {1, 1}, {1, 4}, {0, 4}, {2350, 4}, {0, 4}})));
  EXPECT_TRUE(talk_->Got(Le({{3, 4}, {0, 4}, {uint32_t(-800), 4}, {0xFFFFFFFFu, 4}})));
}

// "!skills": Mira uses a skill with damage on the player, a ground skill
// beside her and two without damage; the client's own handlers hand them to
// her and show their built-in effects.
TEST_F(SampleWorldServerTest, TheSampleWorldsMiraUsesSkillsOnChat) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> say = Le({{0x00F3, 2}, {13, 2}});
  for (char c : std::string("!skills")) say.push_back(uint8_t(c));
  say.resize(13, 0);
  ASSERT_TRUE(talk.SendAndWait(say, AsText(Le({{0x09CB, 2}, {9, 2}, {70000, 4}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line :
       {"actor 150002 uses skill 5 on 2000001: damage 42 level 5 hits 1 type 6 cell -1,-1 delays 300/200",
        "actor 150002 uses skill 736 on cell 22,25 level 3", "sound \"effect\\\\S\\xBB\\xE7\\xC0\\xCC\\xC5\\xB1\\xBF\\xFE\\xC0\\xCC\\xBA\\xEA.wav\" at (0,0,0)",
        "start 1289 owner 0 at (0,0,0) target 0 extra -1 delay 2000", "shout skill 28 by 150002 value 500",
        "attach 312 to T(2000001)", "msg 88 70000 4278190335 114 on T(2000001)"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's "!weather" line moves the player to the snowy copy of
// the map (0x0091 with its name and the start cell), which the client's own
// handlers take as a map change.
TEST_F(SampleWorldServerTest, TheSampleWorldsWeatherLineMovesToTheSnowyMap) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const std::string line = "Aster : !weather";
  std::vector<uint8_t> chat = Le({{0x00F3, 2}, {uint32_t(4 + line.size() + 1), 2}});
  chat.insert(chat.end(), line.begin(), line.end());
  chat.push_back(0);
  std::vector<uint8_t> move = Le({{0x0091, 2}});
  const std::string map = "sample_snow.gat";
  move.insert(move.end(), map.begin(), map.end());
  move.resize(18, 0);
  const std::vector<uint8_t> cell = Le({{24, 2}, {24, 2}});
  move.insert(move.end(), cell.begin(), cell.end());
  ASSERT_TRUE(talk.SendAndWait(chat, AsText(move)));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  EXPECT_NE(lines.find("mode 1 \"sample_snow.rsw\"\n"), std::string::npos) << lines;
}

// The sample world's casts: "!cast" makes Mira cast Heal on the player and a
// monster come in to cast Fire Bolt at the player and Fire Wall on a cell; the
// client's own handlers show each cast.
TEST_F(SampleWorldServerTest, TheSampleWorldsCastsComeOnChat) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> cast = Le({{0x00F3, 2}, {11, 2}});
  for (char c : std::string("!cast")) cast.push_back(uint8_t(c));
  cast.resize(11, 0);
  ASSERT_TRUE(talk.SendAndWait(cast, AsText(Le({{0x07FB, 2}, {160001, 4}, {0, 4}, {100, 2}, {102, 2}, {18, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"cast 28 by 150002 on 2000001 at 0,0 element 6 for 1500 ms", "cast state 8 of 150002",
                           "cast actor message 85 to 150002 (58, 93)",
                           "cast 19 by 160001 on 2000001 at 0,0 element 3 for 2000 ms",
                           "cast actor message 86 to 2000001 (60, 125)",
                           "cast scope of 18 by 160001 at 100,102 for 1000 ms"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// Mira's looks on chat: "!orcface" gives her the orc face's option bit,
// "!helm" a full helm (view 331) as her top headgear, "!plainlook" both off.
TEST_F(SampleWorldServerTest, MirasLooksChangeOnChat) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  auto say = [](const std::string& text) {
    std::vector<uint8_t> line = Le({{0x00F3, 2}, {uint32_t(5 + text.size()), 2}});
    line.insert(line.end(), text.begin(), text.end());
    line.push_back(0);
    return line;
  };
  ASSERT_TRUE(talk.SendAndWait(say("Aster : !orcface"),
                               AsText(Le({{0x0229, 2}, {150002, 4}, {0, 2}, {0, 2}, {0x800, 4}, {0, 1}}))));
  ASSERT_TRUE(talk.SendAndWait(say("Aster : !helm"), AsText(Le({{0x01D7, 2}, {150002, 4}, {4, 1}, {331, 4}, {0, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(say("Aster : !plainlook"),
                               AsText(Le({{0x0229, 2}, {150002, 4}, {0, 2}, {0, 2}, {0, 4}, {0, 1}, {0x01D7, 2},
                                          {150002, 4}, {4, 1}, {0, 4}, {0, 4}}))));
}

// The sample world's friends come at entry, Mira whispers on "!whisper", and
// a whisper to her is reported delivered and answered.
TEST_F(SampleWorldServerTest, FriendsComeAtEntryAndMiraWhispersAndAnswers) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> ask = Le({{0x00F3, 2}, {14, 2}});
  for (char c : std::string("!whisper")) ask.push_back(uint8_t(c));
  ask.resize(14, 0);
  ASSERT_TRUE(talk.SendAndWait(ask, "Psst, over here!"));
  std::vector<uint8_t> whisper = Le({{0x0096, 2}, {28 + 3, 2}});
  for (char c : std::string("Mira")) whisper.push_back(uint8_t(c));
  whisper.resize(28, 0);
  for (char c : std::string("hi")) whisper.push_back(uint8_t(c));
  whisper.push_back(0);
  ASSERT_TRUE(talk.SendAndWait(whisper, "Got it."));

  MapJournal journal{Lengths()};
  journal.facts.charId = 150001;
  journal.facts.charName = "Aster";
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"friends cleared", "friend 150002 150002 \"Mira\" off-line", "friend 150005 150005 \"Sam\" off-line",
                           "friend state 150002 150002 0"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
  EXPECT_NE(lines.find("Psst, over here!"), std::string::npos) << lines;
  EXPECT_NE(lines.find("Got it."), std::string::npos) << lines;
}

// "!pet": the player's pet comes in with its information, gets hungrier,
// shows an emotion and talks; a fourth own unit comes in with its gauge values
// and a homunculus with its information.
TEST_F(SampleWorldServerTest, ThePetChatLineBringsAPetAndAHomunculus) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> pet = Le({{0x00F3, 2}, {10, 2}});
  for (char c : std::string("!pet")) pet.push_back(uint8_t(c));
  pet.resize(10, 0);
  ASSERT_TRUE(talk.SendAndWait(pet, AsText(Le({{0x0BA4, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"pet id 160101", "object type 160101 7", "actor 160101 message 21 1234 0 0",
                           "homunculus id 160102", "own unit 160103 gauge 180/200 40/60"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
  EXPECT_NE(lines.find("pet \"Poring\" level=5 hunger=20 was=50 intimacy=300"), std::string::npos) << lines;
  EXPECT_NE(lines.find("homunculus \"Lif\" present=on job=6001 state=1 level=12 hunger=5"), std::string::npos)
      << lines;
}

// The party stream: "!party" makes Mira invite the client; accepting brings
// the list, Mira's move and falling hit points and Tomo's join request, whose
// acceptance makes Tomo a member.
TEST_F(SampleWorldServerTest, MiraInvitesOnChatAndTomoAsksToJoin) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> ask = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!party")) ask.push_back(uint8_t(c));
  ask.resize(12, 0);
  ASSERT_TRUE(talk.SendAndWait(ask, "Wanderers"));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x02C7, 2}, {7001, 4}, {1, 1}}), "Tomo"));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0AF8, 2}, {150006, 4}, {150006, 4}, {1, 1}}), "Tomo"));
  // The party list holds the player at its own job and level (a member, Mira leading).
  std::vector<uint8_t> me = Le({{2000001, 4}, {2000001, 4}});
  for (const std::string& text : {std::string("Aster"), std::string("sample.gat")}) {
    std::vector<uint8_t> field(text.size() == 5 ? 24 : 16, 0);
    std::copy(text.begin(), text.end(), field.begin());
    me.insert(me.end(), field.begin(), field.end());
  }
  const std::vector<uint8_t> roleJobLevel = Le({{1, 1}, {0, 1}, {0, 2}, {42, 2}});
  me.insert(me.end(), roleJobLevel.begin(), roleJobLevel.end());
  EXPECT_TRUE(talk.Got(me));

  MapJournal journal{Lengths()};
  journal.facts.charName = "Aster";
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"party invitation from 7001 to \"Wanderers\"", "member 150002 hp 310/1000",
                           "party mark 150002 at 23,25", "join request 150006 150006 \"Tomo\" 42 7",
                           "party member 150006"})
    EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
}

// "!notices": one sample of each server notice kind; the client's handlers
// turn them into the rates, a book, the ranking, the bank
// window, the boss mark, the options and the experience line.
TEST_F(SampleWorldServerTest, TheNoticesChatLineSendsOneOfEachNotice) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> notices = Le({{0x00F3, 2}, {14, 2}});
  for (char c : std::string("!notices")) notices.push_back(uint8_t(c));
  notices.resize(14, 0);
  ASSERT_TRUE(talk.SendAndWait(notices, AsText(Le({{0x0210, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"chat 1 \"#3718\" colour=62B0FF kind=0", "skill tab seen",
                           "bank balance 123456789", "window 275 made",
                           "boss mark 120 80", "config option 0 1", "homunculus option on",
                           "chat 1 \"#3220#1615\" colour=BE58BE kind=17", "npc sound \"se_bell.wav\" 0",
                           "chat 1 \"MY POINT    :    42 POINT \" colour=CDFFCD kind=0"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// "!memorial": the party's memorial dungeon booked, then ready to enter; the
// client's handlers keep the record and open the memorial window.
TEST_F(SampleWorldServerTest, TheMemorialChatLineBooksAndReadiesTheDungeon) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {15, 2}});
  for (char c : std::string("!memorial")) line.push_back(uint8_t(c));
  line.resize(15, 0);
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x02CD, 2}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* expected : {"memorial name \"Sealed Shrine\"", "memorial queue 2", "memorial state 1",
                               "window 137 made"})
    EXPECT_NE(lines.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << lines;
}

// "!queue": queued for the sample world's first battleground, then called
// in; an application is answered with success and the queue state.
TEST_F(SampleWorldServerTest, TheQueueChatLineQueuesAndCallsThePlayerIn) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {11, 2}});
  for (char c : std::string("!queue")) line.push_back(uint8_t(c));
  line.resize(11, 0);
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x08DF, 2}}))));
  // struct.pack('<HH24s', 0x08D7, 1, b'Flavius')
  std::vector<uint8_t> apply = Le({{0x08D7, 2}, {1, 2}});
  for (char c : std::string("Flavius")) apply.push_back(uint8_t(c));
  apply.resize(28, 0);
  ASSERT_TRUE(talk.SendAndWait(apply, AsText(Le({{0x08D9, 2}})) + "Flavius"));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* expected : {"queue queued on", "window 209 made", "queue stand-by info \"Tierra\" 2",
                               "queue notified second name \"Team Blue\"", "window 210 made",
                               "queue stand-by info \"Flavius\" 2"})
    EXPECT_NE(lines.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << lines;
}

// "!marks": every NPC of the sample world gets a quest mark (0x0446), which the
// client's handlers show as the whole list again after each.
TEST_F(SampleWorldServerTest, TheMarksChatLineGivesEveryNpcAQuestMark) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {11, 2}});
  for (char c : std::string("!marks")) line.push_back(uint8_t(c));
  line.resize(11, 0);
  // struct.pack('<HI', 0x0446, 110004): the last NPC's mark
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x0446, 2}, {110004, 4}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* expected : {"quest mark 1 colour 1 at (27,26)", "quest mark 1 colour 3 at (18,28)",
                               "quest mark 1 colour 2 at (21,28)", "quest mark 1 colour 1 at (29,22)"})
    EXPECT_NE(lines.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << lines;
}

// "!master": Mira becomes the master of the player's guild (0x0B7B naming her
// character) and comes into sight again as a member of it with her character
// number; told that the master is near (0x0BB0), she answers; said again, the
// mastership goes back to the player.
TEST_F(SampleWorldServerTest, TheMasterChatLineMakesMiraTheGuildsMasterWhoAnswersWhenNear) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> line = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!master")) line.push_back(uint8_t(c));
  line.push_back(0);
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x09FF, 2}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0BB0, 2}, {150002, 4}, {1, 2}, {1, 1}}), "Here I am, Aster!"));

  MapJournal journal{Lengths()};
  journal.facts.charId = 150001;
  journal.facts.charName = "Aster";
  PlayStream(journal, talk.got);
  std::string lines = journal.Text();
  for (const char* expected : {"guild 77 \"Lanterns\" master \"Mira\"", "headgears 0,0,0 option 0 guild 77\n",
                               "actor 150002 filed at (20,25)"})
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << "\n" << lines;

  const size_t before = talk.got.size();
  ASSERT_TRUE(talk.SendAndWait(line, AsText(Le({{0x0B7B, 2}, {77, 4}}))));
  MapJournal back{Lengths()};
  back.facts.charId = 150001;
  back.facts.charName = "Aster";
  PlayStream(back, std::vector<uint8_t>(talk.got.begin() + long(before), talk.got.end()));
  EXPECT_NE(back.Text().find("guild 77 \"Lanterns\" master \"Aster\""), std::string::npos) << back.Text();
}

// The sample world's guild news and whole name cards: asking for Mira's name
// brings her card with its title and clan text, "!alliance" the Wolves'
// alliance request (the answer is told back), "!castle" a castle won and its
// notice; the client's own handlers take each.
TEST_F(SampleWorldServerTest, TheSampleWorldsGuildNewsAndWholeNameCards) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  auto say = [](const std::string& text) {
    std::vector<uint8_t> line = Le({{0x00F3, 2}, {uint32_t(5 + text.size()), 2}});
    line.insert(line.end(), text.begin(), text.end());
    line.push_back(0);
    return line;
  };
  std::vector<uint8_t> clan = Le({{0x0AFD, 2}, {18, 2}, {150002, 4}});
  for (char c : std::string("Sword Clan")) clan.push_back(uint8_t(c));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0368, 2}, {150002, 4}}), AsText(clan)));
  ASSERT_TRUE(talk.SendAndWait(say("Aster : !alliance"), AsText(Le({{0x0171, 2}, {2000005, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0172, 2}, {2000005, 4}, {1, 4}}), "alliance answered 2000005 1"));
  ASSERT_TRUE(talk.SendAndWait(say("Aster : !castle"), AsText(Le({{0x0B2D, 2}, {3, 1}, {10, 4}, {20, 4}}))));

  MapJournal journal{Lengths()};
  journal.facts.guildId = 77;
  journal.facts.openWindows.insert(60);
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"name card 150002 \"Mira\" \"Wanderers\" \"Lanterns\" \"Lamplighter\" \"\" \"title7\" group=7",
                           "clan name 150002 \"Sword Clan\"", "alliance request 2000005 \"Wolves\"",
                           "guild castle 3 won", "guild castle notice \"#3632\""})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's mail: "!mail" sends the general mailbox, opening the
// inbox brings every mailbox, and reading and deleting the mail whose id is
// past 32 bits are answered for that id; the client's own handlers keep them.
TEST_F(SampleWorldServerTest, TheSampleWorldsMailIsListedReadAndDeleted) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> say = Le({{0x00F3, 2}, {10, 2}});
  for (char c : std::string("!mail")) say.push_back(uint8_t(c));
  say.push_back(0);
  ASSERT_TRUE(talk.SendAndWait(say, AsText(Le({{0x0A7D, 2}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x0AC0, 2}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}),
                               AsText(Le({{0x0AC2, 2}}))));
  const std::vector<uint8_t> wide = Le({{5, 4}, {1, 4}});
  std::vector<uint8_t> read = Le({{0x09EA, 2}, {0, 1}});
  read.insert(read.end(), wide.begin(), wide.end());
  ASSERT_TRUE(talk.SendAndWait(read, "Take these with you."));
  std::vector<uint8_t> remove = Le({{0x09F5, 2}, {0, 1}});
  remove.insert(remove.end(), wide.begin(), wide.end());
  std::vector<uint8_t> removed = Le({{0x09F6, 2}, {0, 1}});
  removed.insert(removed.end(), wide.begin(), wide.end());
  ASSERT_TRUE(talk.SendAndWait(remove, AsText(removed)));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line :
       {"mail list form=2 kind=0 end=on",
        "mail listed kind=0 id=4294967301 read=0 flags=6 \"Stranger\" left=2592000 \"A gift for you\"",
        "mail listed kind=1 id=9 read=0 flags=8 \"Staff\" left=2592000 \"Welcome to Tirnavel\"",
        "mail opened kind=0 id=4294967301 \"Take these with you.\" zeny=1500 items=1", "window 265 made",
        "mail deleted kind=0 4294967301"})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
}

// The sample world's cash shop: "!cash" fills the tabs and opens the shop,
// a purchase of two goods with free cash is answered with the balances less
// its price; "!macro" sends a picture in pieces and a round, a wrong answer
// takes a chance and the right one ends the check.
TEST_F(SampleWorldServerTest, TheSampleWorldsCashShopSellsAndItsMacroCheckIsAnswered) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  const auto say = [](const std::string& text) {
    std::vector<uint8_t> bytes = Le({{0x00F3, 2}, {static_cast<uint32_t>(text.size() + 5), 2}});
    for (char c : text) bytes.push_back(uint8_t(c));
    bytes.push_back(0);
    return bytes;
  };
  ASSERT_TRUE(talk.SendAndWait(say("!cash"), AsText(Le({{0x0845, 2}, {5400, 4}, {300, 4}}))));
  // struct.pack('<HHHi', 0x0848, 30, 2, 50) + pack('<IIH', 12208, 3, 0) + pack('<IIH', 12622, 1, 1)
  const std::vector<uint8_t> buy = Le({{0x0848, 2}, {30, 2}, {2, 2}, {50, 4}, {12208, 4}, {3, 4}, {0, 2},
                                       {12622, 4}, {1, 4}, {1, 2}});
  // 900 + 2500 less the 50 of free cash, from 5400.
  ASSERT_TRUE(talk.SendAndWait(buy, AsText(Le({{0x0849, 2}, {0, 4}, {0, 2}, {2050, 4}, {250, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(say("!macro"), AsText(Le({{0x0A5B, 2}, {3, 1}, {60000, 4}}))));
  std::vector<uint8_t> wrong = Le({{0x0A5C, 2}}), right = Le({{0x0A5C, 2}});
  for (char c : std::string("nope")) wrong.push_back(uint8_t(c));
  for (char c : std::string("xk7q")) right.push_back(uint8_t(c));
  wrong.resize(18, 0), right.resize(18, 0);
  ASSERT_TRUE(talk.SendAndWait(wrong, AsText(Le({{0x0A5B, 2}, {2, 1}, {60000, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(right, AsText(Le({{0x0A5D, 2}, {2, 4}}))));

  MapJournal journal{Lengths()};
  journal.facts.openWindows.insert(285);
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"cash shop good tab=0 item=12208 price=300", "cash shop good tab=1 item=616 price=1200",
                           "limited sale goods=2", "window 318 made", "window 318 message 120 5400 300 0",
                           "window 318 message 122 2050 250 0", "check picture key=\"4D433031\" size=",
                           "check round chances=2 limit=60000", "window 285 closed"})
    EXPECT_NE(lines.find(line), std::string::npos) << line << "\n" << lines;
}

// The sample world's quests: "!quest" brings the quest list, a quest added
// and its new kill counts, which the client's own handlers put into the quest
// book; a quest (de)activated is answered with its new state.
TEST_F(SampleWorldServerTest, TheSampleWorldsQuestsComeOnChatAndStateRequestsAreAnswered) {
  ASSERT_NO_FATAL_FAILURE(Enter());
  if (IsSkipped()) return;
  MapTalk& talk = *talk_;
  std::vector<uint8_t> say = Le({{0x00F3, 2}, {12, 2}});
  for (char c : std::string("!quest")) say.push_back(uint8_t(c));
  say.resize(12, 0);
  ASSERT_TRUE(talk.SendAndWait(say, AsText(Le({{0x0AFE, 2}, {22, 2}, {1, 2}, {7200, 4}}))));
  ASSERT_TRUE(talk.SendAndWait(Le({{0x02B6, 2}, {7101, 4}, {1, 1}}), AsText(Le({{0x02B7, 2}, {7101, 4}, {1, 1}}))));

  MapJournal journal{Lengths()};
  PlayStream(journal, talk.got);
  const std::string lines = journal.Text();
  for (const char* line : {"quest loaded 7100 active=1 target(key=71001 mob=1002 \"Poring\" 3/10)",
                           "quest loaded 7200 active=1 target(key=72001 mob=1013 \"Wolf\" 0/6)",
                           "quest balloon \"Wolf [ 2 / 6 ]\""})
    EXPECT_NE(lines.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << lines;
  const state::QuestBook& book = journal.Port<QuestPort>().Book();
  EXPECT_EQ(book.Info(7101).state, 1);
  EXPECT_EQ(book.Info(7101).targets[0].conditions, 0x20010u);
  EXPECT_EQ(book.Info(7200).targets[0].current, 2);
}

namespace {

// The keypad positions of four digits for a seed (the keypad's generator,
// written out independently of the client's).
std::vector<uint8_t> PinCheck(uint16_t id, uint32_t account, uint32_t seed, const char* digits) {
  uint8_t order[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  uint32_t state = seed;
  for (uint32_t k = 1; k < 10; ++k) {
    state = state * 1664525u + 1013904223u;
    const uint32_t j = state % (k + 1);
    if (j != k) std::swap(order[k], order[j]);
  }
  std::vector<uint8_t> p = {uint8_t(id), uint8_t(id >> 8), uint8_t(account), uint8_t(account >> 8),
                            uint8_t(account >> 16), uint8_t(account >> 24)};
  for (int i = 0; i < 4; ++i)
    for (uint8_t at = 0; at < 10; ++at)
      if (order[at] == digits[i] - '0') p.push_back(uint8_t('0' + at));
  return p;
}

}  // namespace

TEST(LoginServerToolTest, ThePinStreamAsksAgainForAWrongPinAndLetsTheRightOneIn) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  testsupport::TempDir dir;
  const std::string script = dir.Path() + "/pin.json";
  std::ofstream(script) << R"({"pin": {"pin": "1234", "tries": 3}})";
  testsupport::LocalLoginServer server(TIRNAVEL_LOGINSERVER, {"--script", script});
  const uint16_t port = server.Port();
  ASSERT_NE(port, 0) << "the local server did not come up";

  LoginFixture f;
  f.config.settings.port = std::to_string(port);
  f.run.loginWindowShown = true;
  CLoginMode& mode = f.Make(3);
  CClientState& s = f.state;
  s.Login().area = {};
  mode.SendMsg(10008, reinterpret_cast<intptr_t>("alice"), 0, 0, 0);
  bool listed = false;
  for (int attempt = 0; attempt < 50 && !listed && server.Running(); ++attempt) {
    f.windows.answers = {264};
    mode.SendMsg(10007, reinterpret_cast<intptr_t>("secret"), 0, 0, 0);
    mode.SendMsg(10000, 0, 0, 0, 0);
    listed = RunWhile(f, [&] { return mode.subMode == 6 && mode.ServerCount() == 1; }, 300);
    if (!listed) usleep(100 * 1000);
  }
  ASSERT_TRUE(listed);
  mode.SendMsg(10003, 0, 0, 0, 0);
  // The list, then the question: enter the PIN (keypad 199).
  ASSERT_TRUE(RunWhile(f, [&] { return f.run.secondPasswordState == 2; }));
  ASSERT_TRUE(RunWhile(f, [&] { return std::count(f.windows.made.begin(), f.windows.made.end(), 199) == 1; }));
  const uint32_t account = s.Login().area.secondPasswordAccount;
  const uint32_t firstSeed = f.run.secondPasswordValue;
  std::vector<uint8_t> wrong = PinCheck(0x08B8, account, firstSeed, "4321");
  ASSERT_EQ(wrong.size(), 10u);
  f.connection.Send(wrong.size(), wrong.data());
  // A wrong PIN: asked again with a new seed.
  ASSERT_TRUE(RunWhile(f, [&] { return f.run.secondPasswordValue != firstSeed; }));
  EXPECT_EQ(f.run.secondPasswordState, 2);
  std::vector<uint8_t> right = PinCheck(0x08B8, account, f.run.secondPasswordValue, "1234");
  f.connection.Send(right.size(), right.data());
  ASSERT_TRUE(RunWhile(f, [&] { return f.run.secondPasswordState == 0; }));
  s.Login().area = {};
}

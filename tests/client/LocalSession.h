#pragma once
// The local server's recorded session played by the composed client: in the
// sample world on its map, under a fake clock, the client takes the map
// server's side of a session recorded from the local server
// (tests/client/data/local-session.txt, made by
// tools/loginserver/sessionrecord.py: the map load, then one chat command after
// the other) and the play writes a journal of what the client did after each
// step — the packets it sent, the windows open, the actors in sight, the chat
// lines — and the message boxes of the whole session. The journal is the same
// on every run: scripts/session-journal.sh writes it (TIRNAVEL_SESSION_JOURNAL
// names the file) and compares two builds, so that a change of the client's
// structure shows it changed no behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <utility>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "LocalServerRun.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "network/PacketLengthTable.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace localsession {

using testsupport::ByteString;

struct SessionStep {
  std::string name;
  ByteString bytes;
};

inline std::vector<SessionStep> ReadSession(const std::string& path) {
  std::ifstream in(path);
  std::vector<SessionStep> steps;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("step ", 0) == 0) {
      steps.push_back({line.substr(5), {}});
    } else if (!line.empty() && !steps.empty()) {
      const ByteString bytes = testsupport::HexBytes(line);
      steps.back().bytes.insert(steps.back().bytes.end(), bytes.begin(), bytes.end());
    }
  }
  return steps;
}

// The packets of a byte stream by the packet-length table (the rest, when the
// stream ends inside a packet or meets an unknown id, as one piece).
inline std::vector<ByteString> SplitPackets(const PacketLengthTable& lengths, const ByteString& bytes) {
  std::vector<ByteString> packets;
  size_t at = 0;
  while (at + 2 <= bytes.size()) {
    const int id = bytes[at] | (bytes[at + 1] << 8);
    const PacketLengthInfo info = lengths.GetLength(id);
    size_t length = 0;
    if (info.kind == kPacketFixed) {
      length = static_cast<size_t>(info.value);
    } else if (info.kind == kPacketVariable && at + 4 <= bytes.size()) {
      length = bytes[at + 2] | (bytes[at + 3] << 8);
    }
    if (length < 2 || at + length > bytes.size()) break;
    packets.emplace_back(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + length));
    at += length;
  }
  if (at < bytes.size()) packets.emplace_back(bytes.begin() + static_cast<long>(at), bytes.end());
  return packets;
}

inline std::string Hex(const ByteString& bytes) {
  std::string out;
  char digits[3];
  for (uint8_t b : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", b);
    out += digits;
  }
  return out;
}

// The play: the settings and user folders in a test folder, the sample world
// as the current folder, message boxes recorded and a fake clock, then the
// client (on the null back end) and its renderer. Play() runs the session and
// returns the journal (empty on a failure the test was told of); the client
// stays for the caller's own questions until the play ends.
class LocalSessionPlay {
 public:
  LocalSessionPlay()
      : settings_("TIRNAVEL_SETTINGS", dir_.Join("settings.json")),
        userData_("XDG_DATA_HOME", dir_.Join("xdg")),
        cwd_(localrun::SampleWorld()),
        client_(std::make_unique<Client>(ClientOptions{.nullRenderBackEnd = true})),
        renderer_(*client_, 640, 480) {}
  ~LocalSessionPlay() {
    if (game_) {
      Shell& shell = client_->GetShell();
      shell.modes.currentMode = nullptr;
      shell.modes.modeType = 0;
      game_->OnExit();
      client_->GameContext().link.Disconnect();
    }
  }
  Client& GetClient() { return *client_; }

  std::string Play() {
    const std::vector<SessionStep> steps = ReadSession(TIRNAVEL_SESSION_RECORD);
    EXPECT_GT(steps.size(), 10u) << TIRNAVEL_SESSION_RECORD;
    EXPECT_FALSE(localrun::SampleWorld().empty());
    if (steps.size() <= 10 || localrun::SampleWorld().empty()) return {};
    Shell& shell = client_->GetShell();
    shell.frameTimer.SetCatchUp(0);  // one logic frame per update
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    EXPECT_NE(game_, nullptr);
    if (!game_) return {};
    game_->OnInit("sample.rsw");
    shell.modes.currentMode = game_;
    shell.modes.modeType = 1;
    EXPECT_NE(game_->World(), nullptr);
    GameModeContext context = client_->GameContext();
    const ::testing::AssertionResult connected = roottest::ConnectMapLink(context, server_);
    EXPECT_TRUE(connected);
    if (!game_->World() || !connected) return {};
    const PacketLengthTable& lengths = context.link.Lengths();
    std::vector<uint8_t> buffer;
    Frames(5);
    Note("entered", context);
    for (const SessionStep& step : steps) {
      std::fprintf(stderr, "local session: step %s\n", step.name.c_str());
      const size_t packets = SplitPackets(lengths, step.bytes).size();
      EXPECT_TRUE(server_.Send(step.bytes)) << step.name;
      // Every packet of the step is handled before the frames run.
      size_t taken = 0;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (taken < packets && std::chrono::steady_clock::now() < deadline) {
        context.link.Poll();
        taken += DispatchQueuedPackets(context.link, context.packets, buffer);
      }
      EXPECT_EQ(taken, packets) << step.name;
      if (taken != packets) return {};
      Frames(25);
      Note(step.name, context);
    }
    NoteBoxes();
    const std::string text = journal_.str();
    if (const char* out = std::getenv("TIRNAVEL_SESSION_JOURNAL")) {
      std::ofstream file(out, std::ios::binary);
      file << text;
      EXPECT_TRUE(file.good()) << out;
    }
    return text;
  }

 private:
  void Frames(int count) {
    for (int i = 0; i < count && game_->World(); ++i) {
      clock_.Advance(40);
      game_->OnUpdate();
    }
  }
  void Note(const std::string& stepName, GameModeContext& context) {
    journal_ << "step " << stepName << "\n";
    // What the client sent: its frames flush the link; the bytes are on the
    // loopback once the send returns.
    context.link.Poll();
    ByteString sent;
    for (int quiet = 0; quiet < 3;) {
      const ByteString more = server_.ReadAvailable();
      if (more.empty()) {
        ++quiet;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        continue;
      }
      quiet = 0;
      sent.insert(sent.end(), more.begin(), more.end());
    }
    for (const ByteString& packet : SplitPackets(context.link.Lengths(), sent))
      journal_ << "sent " << Hex(packet) << "\n";
    std::vector<std::string> windows;
    for (const UIWindow* window : client_->WindowManager().Windows())
      windows.push_back(std::to_string(window->GetId()) + ":" + typeid(*window).name());
    std::sort(windows.begin(), windows.end());
    journal_ << "windows";
    for (const std::string& w : windows) journal_ << " " << w;
    journal_ << "\n";
    if (game_->World()) {
      std::vector<std::string> actors;
      for (const CGameActor* actor : game_->World()->actors)
        actors.push_back(std::to_string(actor->gid) + "/" + std::to_string(actor->job) + "@" +
                         std::to_string(actor->cellX) + "," + std::to_string(actor->cellY));
      std::sort(actors.begin(), actors.end());
      journal_ << "actors";
      for (const std::string& a : actors) journal_ << " " << a;
      journal_ << "\n";
      if (const CGameActor* player = game_->World()->player)
        journal_ << "player " << player->cellX << "," << player->cellY << "\n";
    }
    // The chat lines since the last step (the manager keeps the latest).
    std::vector<std::string> lines;
    for (const UIWindowMgr::RecentChatLine& line : client_->WindowManager().RecentChatLines())
      lines.push_back(line.text);
    for (const std::string& line : NewLines(lines)) journal_ << "chat " << line << "\n";
  }
  // The lines of the latest chat lines that came after those seen at the last step.
  std::vector<std::string> NewLines(const std::vector<std::string>& lines) {
    // The longest tail of the lines seen that is a head of the lines now.
    size_t kept = std::min(lines.size(), chatSeen_.size());
    while (kept > 0 && !std::equal(lines.begin(), lines.begin() + static_cast<long>(kept),
                                   chatSeen_.end() - static_cast<long>(kept)))
      --kept;
    chatSeen_ = lines;
    return std::vector<std::string>(lines.begin() + static_cast<long>(kept), lines.end());
  }
  // The message boxes of the whole session, sorted (the resource loader's
  // boxes come from its own thread, at no fixed step).
  void NoteBoxes() {
    std::vector<std::string> texts;
    for (const platform::MessageBoxRequest& box : boxes_.Boxes()) texts.push_back(box.text);
    std::sort(texts.begin(), texts.end());
    for (const std::string& text : texts) journal_ << "box " << text << "\n";
  }

  testsupport::TempDir dir_;
  localrun::LocalServerRunEnv settings_, userData_;
  testsupport::ScopedCurrentDir cwd_;
  platform::RecordingMessageBoxSink boxes_;
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_{&clock_};
  std::unique_ptr<Client> client_;
  roottest::ClientNullRenderer renderer_;
  testsupport::FakeServer server_;
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  std::ostringstream journal_;
  std::vector<std::string> chatSeen_;
};

}  // namespace localsession

#pragma once
// What the fuzz targets that drive the whole client share: a game folder (the
// sample world the project generates) in a folder of their own, the user's
// folders moved there too, the composed client on the null render back end,
// and a server end on 127.0.0.1 that takes the client's connections and
// throws away what the client sends, so that the client's link stays open
// while the fuzzer's bytes are put into its receive queue.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/personality.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SampleWorld.h"
#include "UserFiles.h"
#include "client/Client.h"
#include "network/Connection.h"
#include "network/PacketReader.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "platform/ScopedOverride.h"
#include "platform/Socket.h"
#include "platform/WallClock.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace fuzz {

// Some of the client's paths depend on where its blocks lie (the order of
// containers keyed or hashed by address), so the same inputs reached other
// edges in each run. A client target's process starts itself again once
// with the address layout fixed, before anything else runs: the same binary
// over the same inputs reaches the same edges. Where the layout cannot be
// fixed the run goes on as it is.
inline bool FixAddressLayout() {
  const int current = ::personality(0xFFFFFFFF);
  if (current == -1 || (current & ADDR_NO_RANDOMIZE)) return false;
  if (::personality(static_cast<unsigned long>(current) | ADDR_NO_RANDOMIZE) == -1) return false;
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<char*> args;
  for (size_t at = 0; at < line.size(); at = line.find('\0', at) + 1) {
    args.push_back(const_cast<char*>(line.c_str() + at));
    if (line.find('\0', at) == std::string::npos) break;
  }
  if (args.empty()) return false;
  args.push_back(nullptr);
  ::execv("/proc/self/exe", args.data());
  return false;  // execv failed: the run goes on with the layout it has
}
inline const bool kAddressLayoutFixed = FixAddressLayout();

// The folder of the run (made once, under $TMPDIR, removed when the process
// exits, or by the next one when it stops without exiting): the sample world
// in "game" (without its video clip), the user's folders beside it. The
// process works in the game folder.
inline const std::string& GameFolder() {
  static const std::string folder = [] {
    // The run's folder goes with the process (a run that stops on a finding
    // leaves it until the next fuzz process starts: ProcessFolder).
    static const std::string root = ProcessFolder("tirnavel-fuzz");
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
      ::setenv(variable, (root + "/user").c_str(), 1);
    ::setenv("TIRNAVEL_SETTINGS", (root + "/user/settings.json").c_str(), 1);
    std::string error;
    if (!sampleworld::WriteSampleWorld(root + "/game", &error)) {
      std::fprintf(stderr, "fuzz: the sample world could not be written: %s\n", error.c_str());
      std::abort();
    }
    // The map's video clip goes: decoding its frames was a third of a client
    // target's time, and no byte of an input reaches it.
    std::error_code ignored;
    std::filesystem::remove_all(root + "/game/data/video", ignored);
    if (!platform::ChangeDirectory(root + "/game")) std::abort();
    return root + "/game";
  }();
  return folder;
}

// A listening socket on 127.0.0.1 (a free port) that takes every connection
// made to it and reads and drops what arrives.
class LoopbackServer {
 public:
  LoopbackServer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_, 16) != 0)
      std::abort();
    socklen_t length = sizeof address;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackServer() {
    Drop();
    ::close(listen_);
  }
  uint16_t Port() const { return port_; }
  // The connections taken since the server end was made.
  size_t Accepted() const { return accepted_; }
  // Takes the waiting connections and empties every open one.
  void Serve() {
    for (int fd; (fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
      // Closed, a connection is reset (Drop): the side that ends a connection
      // first keeps its port waiting for a minute, and the client's ports,
      // one or more an input, took the machine's whole range of ports in a
      // minute of a client target (other programs then found no free port).
      const linger reset{1, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
      open_.push_back(fd);
      ++accepted_;
    }
    // A connection the client closed (it connects elsewhere) is reset at
    // once: its port waits no minute either, and no descriptor stays open.
    char sink[4096];
    std::erase_if(open_, [&](int fd) {
      long n;
      while ((n = ::recv(fd, sink, sizeof sink, 0)) > 0) {
      }
      if (n == 0) ::close(fd);
      return n == 0;
    });
  }
  // Resets the connections taken so far. Called before the client closes its
  // end, it leaves no port of either side waiting.
  void Drop() {
    for (int fd : open_) ::close(fd);
    open_.clear();
  }

 private:
  int listen_ = -1;
  uint16_t port_ = 0;
  std::vector<int> open_;
  size_t accepted_ = 0;
};

// A modal box runs the mode's frames until a person answers it; here nobody
// will, so a box made while the fuzzer's bytes are read takes OK on its first
// frame (after its own step, so a countdown box still runs its code).
// A mode whose frames end before the windows' step while the program is in
// the background (the login mode's, with a full screen) would never get that
// far: given the shell's active flag, the box is answered in the background
// at the frame's input step, which every frame runs.
template <class Box>
class AnsweredBox : public Box {
 public:
  explicit AnsweredBox(const int32_t* appActive) : appActive_(appActive) {}
  void OnProcess() override {
    Box::OnProcess();
    Answer();
  }
  void OnMouseOut(int x, int y) override {
    Box::OnMouseOut(x, y);
    if (appActive_ && !*appActive_) Answer();
  }

 private:
  void Answer() {
    UIWindowMgr* manager = this->Manager();
    if (manager && manager->GetModalWindow() == this && manager->GetModalResult() == 0)
      manager->SetModalResult(kAnswerOk);
  }
  const int32_t* appActive_;
};

// The manager's box constructors made with answered boxes (the same
// initialisation as the client's own); with the shell's active flag they are
// answered in the background too.
inline void AnswerBoxes(WindowRegistry& registry, const int32_t* appActive = nullptr) {
  registry.constructors.messageBox = [appActive](UIWindowMgr& m, const MessageBoxSpec& spec) -> UIWindow* {
    auto* box = new AnsweredBox<UIMessageBox>(appActive);
    m.Adopt(box);
    box->Init(spec.text, spec.buttons, spec.defaultButton, spec.countdownMs, spec.caption, spec.width, spec.height,
              spec.modal, nullptr);
    return box;
  };
  registry.constructors.autoReturnBox = [appActive](UIWindowMgr& m, const std::string& text,
                                                    intptr_t value) -> UIWindow* {
    auto* box = new AnsweredBox<UIMessageBoxAutoreturn>(appActive);
    m.Adopt(box);
    box->Init(text, int(value));
    return box;
  };
  // The e-mail box has no answer a fuzzer could give; it is not made.
  registry.constructors.emailAddressBox = nullptr;
}

// The port of the server end, where every connection of the client goes.
// The packets name servers anywhere (a server change carries an address and a
// host name; the login road's lists name the character and map servers):
// connected where they said, the runs sent connection attempts to hosts of the
// local network and the internet and asked the name server for the names, and
// a connection still under way when its input ended failed a later input; one
// refused instead never took the road on to the map.
inline uint16_t serverEndPort = 0;
inline bool ToTheServerEnd(uint32_t& addressNetworkOrder, uint16_t& port) {
  addressNetworkOrder = htonl(INADDR_LOOPBACK);
  port = serverEndPort;
  return true;
}

// The composed client over the game folder, with its render objects on the
// null back end (a 800 x 600 screen, textures without texels) and a fixed clock, calendar date and random sequence;
// its modal boxes are answered at once, and its connections all go to the server end.
class FuzzClient {
 public:
  FuzzClient()
      : folder_(GameFolder()),
        userFolder_(platform::DefaultUserFolder(folder_)),
        userFiles_(platform::UserFolder()),
        scopedClock_(&clock_),
        scopedWallClock_(&wallClock_),
        connectRoute_(platform::SetConnectRoute, &ToTheServerEnd) {
    serverEndPort = server_.Port();
    QuietBoxes();
    client_ = std::make_unique<Client>(ClientOptions{.nullRenderBackEnd = true});
    RenderObjects& render = client_->Render();
    // Nobody looks at the pictures: the textures keep their sizes only.
    render.system.InitNull(800, 600, NullTexels::kSizesOnly);
    render.MakeRenderer();
    client_->WindowManager().SetScreenSize(800, 600);
    AnswerBoxes(client_->WindowManager().Registry());
  }
  ~FuzzClient() {
    RenderObjects& render = client_->Render();
    render.textures.Clear();
    render.DestroyRenderer();
    render.system.Shutdown();
    render.system.Reset();
  }
  Client& Get() { return *client_; }
  platform::FakeClock& Clock() { return clock_; }
  LoopbackServer& Server() { return server_; }
  // The user's folder, where the client writes.
  UserFiles& Files() { return userFiles_; }
  // Ends the client's connection: the server end resets its own first
  // (LoopbackServer::Drop), then the client closes its end and empties its
  // queues.
  void CloseConnection() {
    server_.Serve();
    server_.Drop();
    client_->Network().Connection().Disconnect();
    client_->Network().Connection().ResetQueues();
  }
  // The next input starts from the same clock, date and random sequence; the
  // logic frames are counted from there (the clock went back: counted from
  // where the last input left it, a drawn frame ran as many logic frames as
  // a frame may, or none).
  void Rewind() {
    clock_.Set(platform::kTickStartMs);
    client_->GetShell().frameTimer.Reset();
    wallClock_.SetSeconds(kFuzzDate);
    platform::SRand(7);
  }
  // Bytes from the server: put into the connection's receive queue behind
  // what it holds (what waits to be sent is dropped on the way).
  // (The bytes go through one buffer kept from call to call: a target gives
  // its input in pieces, and a new buffer for each was a hundredth of its time.)
  void Receive(const uint8_t* bytes, size_t size) {
    CTovConnection& connection = client_->Network().Connection();
    queued_.assign(connection.RecvQueue().Data(), connection.RecvQueue().Data() + connection.RecvQueue().GetSize());
    queued_.insert(queued_.end(), bytes, bytes + size);
    connection.ResetQueues();
    connection.InjectReceived(queued_.size(), queued_.data());
  }
  // Whether the receive queue's first packet has all arrived (or its header
  // is broken, which the client's framing handles): a poll before then finds
  // nothing to take.
  bool WholePacketQueued() {
    const CTovConnection& connection = client_->Network().Connection();
    const std::span<const uint8_t> queued(connection.RecvQueue().Data(), connection.RecvQueue().GetSize());
    const PacketHeader header = ReadPacketHeader(queued, connection.Lengths());
    return header.state == PacketHeaderState::Broken ||
           (header.state == PacketHeaderState::Complete && header.length <= queued.size());
  }

 private:
  std::string folder_;
  // The user's folder of the run, as the program's start-up sets one.
  platform::ScopedUserFolder userFolder_;
  UserFiles userFiles_;
  platform::FakeClock clock_;
  platform::ScopedClock scopedClock_;
  // The calendar date every input starts from (2023-11-14 22:13:20 UTC).
  static constexpr int64_t kFuzzDate = 1700000000;
  platform::FakeWallClock wallClock_{kFuzzDate};
  platform::ScopedWallClock scopedWallClock_;
  LoopbackServer server_;
  platform::ScopedOverride<platform::ConnectRoute> connectRoute_;
  std::unique_ptr<Client> client_;
  std::vector<uint8_t> queued_;
};

// The server's bytes of a recorded session of the local server, from
// fuzz/sessions/ (made by seed_corpus.py; each file is an input of a client
// target, its option byte first); the run stops when it is missing.
inline std::vector<uint8_t> SessionFile(const char* name) {
  const std::string path = std::string(TIRNAVEL_FUZZ_SESSIONS) + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    std::fprintf(stderr, "fuzz: %s is missing (fuzz/seed_corpus.py makes it)\n", path.c_str());
    std::abort();
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
  std::fclose(file);
  if (!bytes.empty()) bytes.erase(bytes.begin());
  return bytes;
}

// A variable-length packet: id, total length, body.
inline std::vector<uint8_t> Packet(uint16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = {uint8_t(id), uint8_t(id >> 8), 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  bytes[2] = uint8_t(bytes.size());
  bytes[3] = uint8_t(bytes.size() >> 8);
  return bytes;
}

inline void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v) {
  out[at] = uint8_t(v), out[at + 1] = uint8_t(v >> 8);
}
inline void PutU32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The stand packet 0x09FF of an actor in sight (type 0 a player, 5 a
// monster, 6 an NPC, 7 a pet ...) on a cell, with its name.
inline std::vector<uint8_t> StandPacket(uint32_t id, uint8_t type, int16_t job, int x, int y, const std::string& name,
                                        int16_t head = 0) {
  std::vector<uint8_t> r(84, 0);
  PutU16(r, 0, 0x09FF);
  r[4] = type;
  PutU32(r, 5, id);
  PutU16(r, 13, 150);  // speed
  PutU16(r, 23, uint16_t(job));
  PutU16(r, 25, uint16_t(head));
  r[62] = 1;  // sex
  r[63] = uint8_t(x >> 2);
  r[64] = uint8_t((x & 3) << 6 | (y >> 4 & 0x3F));
  r[65] = uint8_t((y & 15) << 4 | 2);
  r[66] = r[67] = 5;
  PutU16(r, 69, 50);  // level
  r.insert(r.end(), name.begin(), name.end());
  r.push_back(0);
  PutU16(r, 2, uint16_t(r.size()));
  return r;
}

}  // namespace fuzz

// The map server's packets through the whole client: the composed client's
// real game mode (its packet router and handler groups, windows, world,
// actors, effects and balloons, the real resource manager) in the sample
// world, on the null render back end. Each input enters the map anew on a
// link connected to a server end on 127.0.0.1, sees a player, an NPC, a
// monster and a pet come into sight, then receives its bytes in pieces (the
// first byte picks the piece size), each piece followed by a frame of the
// game mode, which frames and routes whatever packets the pieces complete.
#include <memory>

#include "ClientFuzz.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModePorts.h"
#include "state/ClientState.h"

namespace {

// The actors in sight before the input's bytes, around the start cell.
std::vector<uint8_t> ActorsInSight() {
  std::vector<uint8_t> bytes;
  for (const std::vector<uint8_t>& packet :
       {fuzz::StandPacket(150002, 0, 4020, 22, 24, "Mira", 7), fuzz::StandPacket(110001, 6, 86, 26, 24, "Guide"),
        fuzz::StandPacket(2000003, 5, 1002, 24, 27, "Poring"), fuzz::StandPacket(2000004, 7, 1002, 25, 25, "Pet"),
        fuzz::StandPacket(150005, 0, 7, 23, 22, "Sam", 2)})
    bytes.insert(bytes.end(), packet.begin(), packet.end());
  // One of them speaks (0x008D).
  const std::string line = "Mira : hi";
  std::vector<uint8_t> body(4, 0);
  fuzz::PutU32(body, 0, 150002);
  body.insert(body.end(), line.begin(), line.end());
  body.push_back(0);
  const std::vector<uint8_t> chat = fuzz::Packet(0x008D, body);
  bytes.insert(bytes.end(), chat.begin(), chat.end());
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzClient* const run = new fuzz::FuzzClient;  // lives as long as the process
  static const std::vector<uint8_t> prelude = ActorsInSight();
  run->Rewind();
  Client& client = run->Get();
  Shell& shell = client.GetShell();
  client.State().SetPlayerStartPos(sampleworld::kStartX, sampleworld::kStartY, 0);
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(1, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  if (!game) std::abort();
  game->OnInit("sample.rsw");
  shell.modes.currentMode = game;
  shell.modes.modeType = 1;
  GameModeContext context = client.GameContext();
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = run->Server().Port();
  context.link.Connect(address);
  run->Server().Serve();

  auto frame = [&] {
    run->Clock().Advance(40);
    game->OnUpdate();
    run->Server().Serve();
  };
  run->Receive(prelude.data(), prelude.size());
  frame();
  const size_t piece = size ? 1 + data[0] % 64 : 1;
  for (size_t at = size ? 1 : 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    fuzz::Exact bytes(data + at, n);
    run->Receive(bytes.data(), n);
    frame();
  }
  frame();

  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game->OnExit();
  mode.reset();
  context.link.Disconnect();
  client.Network().Connection().ResetQueues();
  run->Server().Drop();
  return 0;
}

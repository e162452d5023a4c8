// The account and character servers' packets through the whole client: the
// composed client's real login mode (its packet router and handler groups,
// the login road's windows, the client state) in the sample world, on the
// null render back end. The first byte chooses the server (its high bit:
// set, the character server, whose first four bytes are the account id) and
// the piece size (its low six bits); the login mode connects to a server end
// on 127.0.0.1 as it does on its road, sends its request and receives the
// input's bytes in pieces, each followed by a step of the mode.
#include <memory>

#include "ClientFuzz.h"
#include "mode/login/LoginMode.h"
#include "shell/ClientInfo.h"
#include "ui/manager/UIWindowMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::FuzzClient* const run = new fuzz::FuzzClient;  // lives as long as the process
  run->Rewind();
  Client& client = run->Get();
  ClientInfoSettings& info = client.ClientInfo();
  info.languageType = 1;
  info.serverType = 0;
  info.clientVersion = 20;
  info.serverAddress = "127.0.0.1";
  info.serverPort = std::to_string(run->Server().Port());
  info.serverDomain = "127.0.0.1:" + info.serverPort;
  LoginRunState& road = client.Login();
  // A fresh road state (it holds a secret, which is neither copied nor moved).
  std::destroy_at(&road);
  std::construct_at(&road);
  road.charServer.SetAddress("127.0.0.1");
  road.charServer.port = run->Server().Port();
  road.serverName = "Local";

  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(0, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* login = dynamic_cast<CLoginMode*>(mode.get());
  if (!login) std::abort();
  shell.modes.currentMode = login;
  shell.modes.modeType = 0;
  shell.modes.nextModeType = 0;
  login->OnInit("login.rsw");

  auto step = [&] {
    run->Clock().Advance(40);
    login->Step();
    client.WindowManager().OnProcess();
    run->Server().Serve();
  };
  const bool character = size && (data[0] & 0x80);
  login->RequestSubMode(character ? 5 : 4);
  step();
  const size_t piece = size ? 1 + (data[0] & 0x3F) : 1;
  for (size_t at = size ? 1 : 0; at < size; at += piece) {
    const size_t n = std::min(piece, size - at);
    fuzz::Exact bytes(data + at, n);
    run->Receive(bytes.data(), n);
    step();
  }
  step();

  shell.modes.currentMode = nullptr;
  login->OnExit();
  mode.reset();
  client.Network().Connection().Disconnect();
  client.Network().Connection().ResetQueues();
  client.WindowManager().RemoveAllWindows();
  run->Server().Drop();
  return 0;
}

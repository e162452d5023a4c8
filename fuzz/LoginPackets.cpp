// The account and character servers' packets through the whole client: the
// composed client's real login mode (its packet router and handler groups,
// the login road's windows, the client state) in the sample world, on the
// null render back end.
//
// The login mode is made once per process. Each input starts from the login
// window, as the road starts over there (a fresh road state, sub-mode 3),
// and the first byte chooses the server (its high bit: set, the character
// server, whose first four bytes are the account id), whether the input ends
// with a drawn step (bit 6) and the piece size (its low six bits): the login
// mode connects to a server end on 127.0.0.1 as it does on its road, sends
// its request and receives the input's bytes in pieces, each followed by the
// mode's packet step without drawing (and, after some of them, at most
// kWindowSteps an input, the windows' step, always after the last piece). A
// piece with the windows' step is a frame: the sub-mode the packets before it
// asked for is entered first, as the client enters it at its next frame, so
// a selection asked for again and again within a frame is made once. An
// input with its drawing bit ends with one whole step of the mode, its drawing
// included; drawing was most of an input's time, so the others end after
// their last piece and run as the program does with its full screen in the
// background: the frames a modal box runs until it is answered draw nothing
// (they were three fifths of the time when drawn; the mutator gives the
// drawing bit to one mutant in sixteen). A custom mutator
// (FramedMutator.h) keeps the packets framed: ids of the login routing table
// with their lengths.
#include <algorithm>
#include <memory>

#include "3dlib/null/RenderSystemNull.h"
#include "ClientFuzz.h"
#include "FramedMutator.h"
#include "mode/login/LoginMode.h"
#include "shell/ClientInfo.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The most window steps (frames) an input runs; the pieces between them only
// have their packets taken.
constexpr size_t kWindowSteps = 16;

class LoginRoad {
 public:
  LoginRoad() {
    Client& client = run_.Get();
    ClientInfoSettings& info = client.ClientInfo();
    info.languageType = 1;
    info.serverType = 0;
    info.clientVersion = 20;
    info.serverAddress = "127.0.0.1";
    info.serverPort = std::to_string(run_.Server().Port());
    info.serverDomain = "127.0.0.1:" + info.serverPort;
    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    mode_ = factory(0, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    login_ = dynamic_cast<CLoginMode*>(mode_.get());
    if (!login_) std::abort();
    shell.modes.currentMode = login_;
    shell.modes.modeType = shell.modes.nextModeType = 0;
    login_->OnInit("login.rsw");
    // The screen is a full screen: while the program is in the background
    // the login mode's frames (the modal boxes' loops) end before drawing,
    // and its boxes are answered at their frames' input step.
    auto* system = dynamic_cast<CRenderSystemNull*>(client.Render().system.Backend());
    if (!system) std::abort();
    system->SetFullScreen(true);
    fuzz::AnswerBoxes(client.WindowManager().Registry(), &shell.mainWindow.appActive);
    // Every input starts from the files of the user's folder as they are now.
    run_.Files().Keep();
  }

  const fuzz::FramedTable& Table() {
    if (table_.ids.empty()) {
      table_.ids = login_->Routes().HandledIds();
      table_.lengths = &lengths_;
      // The account and the characters of the sample world.
      table_.values = {2000001, 150001, 150003, 11, 22};
      // A character server's input holds the account id before its packets.
      table_.headerOf = [](const uint8_t* data, size_t size) -> size_t {
        return size && (data[0] & 0x80) ? 5 : 1;
      };
      // A drawn input costs several times what the others cost: one mutant
      // in sixteen draws, whatever its parent did. (At one in eight the
      // drawing was three tenths of all the time, the character selection's
      // window two thirds of it.)
      table_.rareBits = 0x40;
      table_.rareOdds = 16;
    }
    return table_;
  }

  void RunInput(const uint8_t* data, size_t size) {
    run_.Rewind();
    run_.Files().Restore();
    Client& client = run_.Get();
    Shell& shell = client.GetShell();
    shell.modes.running = 1;
    login_->loopFlag = 1;
    // An input without its drawing bit runs in the background: the frames a
    // modal box runs until it is answered draw nothing. A drawn input draws
    // them too.
    const bool drawn = size && (data[0] & 0x40);
    shell.mainWindow.appActive = drawn ? 1 : 0;
    // The road starts over: a fresh road state (it holds a secret, which is
    // neither copied nor moved), then the login window.
    LoginRunState& road = client.Login();
    std::destroy_at(&road);
    std::construct_at(&road);
    road.charServer.SetAddress("127.0.0.1");
    road.charServer.port = run_.Server().Port();
    road.serverName = "Local";
    login_->RequestSubMode(3);
    login_->ApplyPendingSubMode();
    const bool character = size && (data[0] & 0x80);
    login_->RequestSubMode(character ? 5 : 4);
    login_->ApplyPendingSubMode();
    run_.Server().Serve();
    const size_t piece = size ? 1 + (data[0] & 0x3F) : 1;
    const size_t first = size ? 1 : 0;
    const size_t pieces = (size - first + piece - 1) / piece;
    const size_t stepEvery = std::max<size_t>(1, (pieces + kWindowSteps - 1) / kWindowSteps);
    size_t count = 0;
    for (size_t at = first; at < size; at += piece) {
      const size_t n = std::min(piece, size - at);
      // The client reads the piece from its receive queue, where it is copied.
      run_.Receive(data + at, n);
      run_.Clock().Advance(16);
      const bool windowStep = ++count % stepEvery == 0 || at + n >= size;
      if (windowStep) login_->ApplyPendingSubMode();
      // A piece that completes no packet is read at the next poll (as in the
      // map target; here the inputs took a seventh less time).
      if (windowStep || run_.WholePacketQueued()) login_->PollNetwork();
      if (windowStep) {
        client.WindowManager().OnProcess();
        run_.Server().Serve();
      }
    }
    if (drawn) {
      run_.Clock().Advance(40);
      login_->Step();
      run_.Server().Serve();
    }
    run_.CloseConnection();
  }

 private:
  fuzz::FuzzClient run_;
  std::unique_ptr<CMode> mode_;
  CLoginMode* login_ = nullptr;
  PacketLengthTable lengths_ = PacketLengthTable::BuiltIn();
  fuzz::FramedTable table_;
};

}  // namespace

TIRNAVEL_FRAMED_FUZZ_TARGET(LoginRoad)

// AddressSanitizer keeps the allocation and free stacks of every block for its
// reports; an input makes and frees a few thousand blocks (windows, their
// surfaces and texts), and unwinding and storing 30 frames of each was a
// tenth of an input's time. A use after free is still caught (the quarantine
// is left as it is); its report shows the innermost frames of the two stacks.
// ASAN_OPTIONS given to the run still win. The allocator keeps the pages it
// freed: handing them back every few seconds had every input after it fault
// them in again.
extern "C" const char* __asan_default_options() {
  return "malloc_context_size=4:allocator_release_to_os_interval_ms=-1";
}

// The whole client against a hostile server: the local server
// (tools/loginserver) with --hostile sends escaping names and huge counts on
// the login road, then floods the map with actors, 60 KB whispers, absurd
// font sizes, actors sent past the map's edge, every packet id with random
// fields, odd ids and lying counts.
// The client stays on the map and keeps running frames, its memory stays
// bounded, and a SIGTERM ends it cleanly. A person types a chat line every
// two seconds as a player would (answering the boxes, closing the NPC's
// windows that are up, putting the focus back in the chat line): every line
// is sent or held back by something in the game the player sees (a window that takes
// Enter, the hot keys held until the server confirms the map), none is lost,
// and every line sent reaches the server. The server names files the client
// lacks: the error boxes they raise stay up a while, as a person reads them,
// and meanwhile the frames, the typed lines and the connection go on (a last
// run leaves one up past the keep-alive's interval).
// The suite runs it for a few seconds; TIRNAVEL_HOSTILE_SECONDS runs it
// longer, TIRNAVEL_HOSTILE_MUTATE=1 makes the server's hostility the recorded
// sessions mutated packet by packet (--mutate), TIRNAVEL_HOSTILE_SEED=N its
// seed (scripts/streamfuzz.sh runs it so, several sessions in a row). The
// mutated sessions of a table of seeds run in the suite too, paced so that a
// person keeps up with the windows they open: there at least half the lines
// typed reach the server. The main thread's answers are
// measured against the run's own usual answer, so that a loaded machine
// slows them all without making stalls of them.
// A second run floods the map with a crowd of marked actors (--crowd) and
// ends it on SIGTERM with the shutdown's saves written.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <typeinfo>
#include <string>
#include <thread>
#include <vector>

#include "LocalLoginServer.h"
#include "LocalServerRun.h"
#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/login/UISelectCharWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/quests/UIQuestDialogWnd.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using platform::VK_RETURN;
using platform::VK_TAB;

// The resident memory of this process (kB of VmRSS), 0 when unknown.
size_t ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtoull(line.c_str() + 6, nullptr, 10);
  return 0;
}

int HostileSeconds() {
  const char* asked = std::getenv("TIRNAVEL_HOSTILE_SECONDS");
  const int seconds = asked ? std::atoi(asked) : 0;
  return seconds > 0 ? seconds : 6;
}

// The mutated stream's runs of the seed table: long enough for a handful of
// typed lines.
constexpr int kStreamSeconds = 12;
// Their sessions paced (some 70 a second, a few thousand packets a run): at
// the stream fuzzer's full pace each of the sessions is replayed several
// times a second and opens its windows again each time, more often than a
// slow frame (a loaded machine, the sanitizer build) lets a person close them.
constexpr int kStreamSessionGapMs = 10;

// How the server rages: for how long, with the recorded sessions mutated or
// its own flood, and with which seed ("" for its own choice).
struct HostileOptions {
  int seconds = 6;
  bool mutate = false;
  std::string seed;
  int sessionGapMs = -1;  // the pause after each mutated session (-1: the server's own)
  // Whether at least half the lines typed must reach the server: under the
  // paced sessions, where a person keeps up with the windows they open.
  bool halfTheLinesHeard = false;
};

// The options the environment asks for.
HostileOptions AskedOptions() {
  HostileOptions options;
  options.seconds = HostileSeconds();
  const char* mutate = std::getenv("TIRNAVEL_HOSTILE_MUTATE");
  options.mutate = mutate && std::string(mutate) == "1";
  if (const char* seed = std::getenv("TIRNAVEL_HOSTILE_SEED"); seed && *seed) options.seed = seed;
  return options;
}

// The server's arguments beside its script: --hostile for longer than the
// run, and the mode and seed asked for.
std::vector<std::string> HostileArgs(const HostileOptions& options) {
  std::vector<std::string> args = {"--hostile", std::to_string(options.seconds + 30)};
  if (options.mutate) args.push_back("--mutate");
  if (!options.seed.empty()) {
    args.push_back("--seed");
    args.push_back(options.seed);
  }
  if (options.sessionGapMs >= 0) {
    args.push_back("--session-gap");
    args.push_back(std::to_string(options.sessionGapMs));
  }
  return args;
}

// The text as the record writes packets: lower-case hex.
std::string Hex(const std::string& text) {
  std::string hex;
  for (unsigned char c : text) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", c);
    hex += digits;
  }
  return hex;
}

// The map packets the server recorded, one "ID HEX" a line.
std::vector<std::string> RecordedMapPackets(const std::string& record) {
  std::ifstream in(record);
  std::vector<std::string> packets;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("map ", 0) == 0) packets.push_back(line.substr(4));
  return packets;
}

// Whether a packet the client sent the map server carries the text (a public
// line, or a party, guild or whispered one: the channel is the game's choice).
bool Heard(const std::vector<std::string>& packets, const std::string& text) {
  const std::string hex = Hex(text);
  return std::any_of(packets.begin(), packets.end(),
                     [&](const std::string& p) { return p.find(hex) != std::string::npos; });
}

int CountPackets(const std::vector<std::string>& packets, const char* id) {
  return int(std::count_if(packets.begin(), packets.end(), [&](const std::string& p) { return p.rfind(id, 0) == 0; }));
}

// How long the main thread took to answer the person's questions. A stall is
// an answer that took many times what the run's answers take as a rule (their
// median, about a frame's time) and a second at least: a frame loop that hangs
// on something stands out so however loaded the machine is, while a machine
// busy with other work makes every frame slower alike. A question left
// unanswered for a minute is a stall too.
constexpr auto kNoAnswer = std::chrono::milliseconds(60s);
constexpr int kStallFactor = 50;
constexpr auto kStallFloor = std::chrono::milliseconds(1s);
struct AnswerTimes {
  std::vector<std::chrono::steady_clock::duration> times;
  int unanswered = 0;
  void Add(std::chrono::steady_clock::duration time) { times.push_back(time); }
  std::chrono::steady_clock::duration Median() const {
    if (times.empty()) return {};
    std::vector<std::chrono::steady_clock::duration> sorted = times;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
  }
  std::chrono::steady_clock::duration Longest() const {
    return times.empty() ? std::chrono::steady_clock::duration{} : *std::max_element(times.begin(), times.end());
  }
  int Stalls() const {
    const auto limit = std::max<std::chrono::steady_clock::duration>(kStallFactor * Median(), kStallFloor);
    return unanswered + int(std::count_if(times.begin(), times.end(), [&](auto t) { return t > limit; }));
  }
};

long long Ms(std::chrono::steady_clock::duration time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time).count();
}

// What the person saw while the server raged.
struct HostileRun {
  bool onTheMap = false;
  int frames = 0;             // questions the main thread answered during the flood
  AnswerTimes answers;        // how long the main thread took to answer them
  int typed = 0;              // chat lines typed during the flood
  int boxesAnswered = 0;      // modal boxes answered before a line was typed
  int windowsAnswered = 0;    // windows that took Enter, answered before a line was typed
  int windowsClosed = 0;      // of them those closed with their Cancel or Close button
  int retyped = 0;            // lines typed again (the focus or a box had taken the first try)
  int framesWhileBoxUp = 0;   // questions answered while a system box was up
  int framesWithEnterTaker = 0;  // questions answered while a window that takes Enter was open
  int typedWhileBoxUp = 0;    // chat lines typed while a system box was up
  // The lines the chat line sent (Enter took them: they went to the line's
  // history), and of them those sent while the game holds chat back itself
  // (the server's chat ban): the rest must reach the server.
  std::vector<std::string> sent;
  std::set<std::string> sentWhileBanned;
  std::vector<std::string> sentWhileBoxUp;
  // The lines the game held back for a reason a player sees (a window the
  // server opened takes Enter, the server's state holds the keys), by reason;
  // and those lost with no such reason.
  std::map<std::string, int> held, lost;
  std::set<std::string> modalWindows;  // the kinds of modal window that held the chat line (a box's text)
  bool stayedOnTheMap = false;
  size_t settledKb = 0, peakKb = 0;
  std::chrono::steady_clock::duration endedAfter{};
  std::string note;
};

// The windows whose default action Enter runs before the chat line's, in the
// window manager's order: the quit menu, an NPC's dialogs and lists, the combo
// lists, the warp and production lists, the party settings.
constexpr int kEnterTakers[] = {48, 56, 100, 17, 16, 351, 26, WindowId::ComboBoxID, 39, 79, 80, 53};

UIWindow* EnterTaker(UIWindowMgr& windows) {
  for (int id : kEnterTakers)
    if (UIWindow* w = windows.GetWindow(id)) return w;
  return nullptr;
}

// The buttons a player closes a window that takes Enter with, when it shows
// one: its Cancel (the NPC's menu, the prompts) or its Close (the classic
// windows' and the edition's dialog's).
constexpr int kClosingButtons[] = {180, 196, 216};

// Where a player clicks to close the window: the centre of its Cancel or
// Close button; nullopt when it shows none.
std::optional<std::pair<int, int>> ClosingButton(const UIWindow& window) {
  for (int id : kClosingButtons)
    for (const UIWindow* child : window.GetChildren())
      if (child->GetId() == id && child->IsShown()) {
        int x = 0, y = 0;
        child->GetAbsolutePos(&x, &y);
        return std::pair{x + child->GetWidth() / 2, y + child->GetHeight() / 2};
      }
  return std::nullopt;
}

// The first of the windows that take Enter that shows a button that closes
// it (a player closes what can be closed first), else the first of them.
UIWindow* ClosableEnterTaker(const std::vector<UIWindow*>& takers) {
  for (UIWindow* w : takers)
    if (ClosingButton(*w)) return w;
  return takers.empty() ? nullptr : takers.front();
}

std::string KindOf(const UIWindow* window) { return window ? typeid(*window).name() : "nothing"; }

// Why Enter left a line in the chat line while the game has a reason for it
// that a player sees, or "" when it has none (main thread only).
std::string WhyEnterWaits(Client& client, UIWindowMgr& windows) {
  if (UIWindow* modal = windows.GetModalWindow()) return "a modal window came up: " + KindOf(modal);
  if (UIWindow* taker = EnterTaker(windows)) return "a window the server opened takes Enter first: " + KindOf(taker);
  // Enter reaches the chat line as a hot key; the game holds its hot keys
  // while the map's load is not confirmed and while these are open.
  if (client.State().GetInstantVar(5) >= 1) return "the hot keys wait for the server to confirm the map's load";
  if (windows.GetWindow(WindowId::PrivateAirplane)) return "the private airplane's window holds the hot keys";
  if (windows.GetModalResult() == 0 && windows.GetWindow(WindowId::ChoicePackageItemBox))
    return "a package's choice holds the hot keys";
  return "";
}

bool ChatBanned(Client& client) {
  const std::vector<StatusIcon>& icons = client.State().StatusIcons().Icons();
  return std::any_of(icons.begin(), icons.end(), [](const StatusIcon& icon) { return icon.status == 107; });
}

// The windows that take Enter, in the order Enter reaches them.
std::vector<UIWindow*> EnterTakers(UIWindowMgr& windows) {
  std::vector<UIWindow*> open;
  for (int id : kEnterTakers)
    if (UIWindow* w = windows.GetWindow(id)) open.push_back(w);
  return open;
}

// The windows Enter closes when it reaches the window, as a player knows the
// NPC's windows: the edition's dialog that shows only its Close (the talk's
// end, or its menu) closes with the classic dialog and menu; the NPC's menu
// with a chosen answer takes it and closes, one without answers is cancelled
// and closes with the classic dialog; a skill's warp list with a chosen
// destination takes it and closes. Empty when Enter leaves the window.
std::vector<int> ClosedByEnter(UIWindow& window) {
  if (auto* dialog = dynamic_cast<UIDakkNew_DialogWnd*>(&window)) {
    auto shown = [&](int id) { return dialog->Button(id) && dialog->Button(id)->IsShown(); };
    const bool menu = dialog->List() && dialog->List()->IsShown();
    if (!shown(UIDakkNew_DialogWnd::kNext) && !shown(UIDakkNew_DialogWnd::kOk) &&
        shown(UIDakkNew_DialogWnd::kClose) && (menu || dialog->ClosePending()))
      return {WindowId::Dialog, WindowId::SayDialog, WindowId::Choose};
    return {};
  }
  if (auto* menu = dynamic_cast<UIChooseWnd*>(&window)) {
    if (menu->RowMap().empty()) return {WindowId::Choose, WindowId::SayDialog};
    const int row = menu->List() ? menu->List()->GetSelected() : -1;
    if (row >= 0 && size_t(row) < menu->RowMap().size()) return {WindowId::Choose};
  }
  if (auto* warps = dynamic_cast<UIChooseWarpWnd*>(&window)) {
    const int row = warps->List() ? warps->List()->GetSelected() : -1;
    if (row >= 0 && size_t(row) < warps->Destinations().size()) return {WindowId::ChooseWarp};
  }
  return {};
}

// How many times the person looks at the screen for a moment to type a line
// in (a frame each, or the few frames a key or a click takes).
constexpr int kLooksPerLine = 40;

// A chat line typed as a person types it while the flood opens boxes and
// windows. Before typing the player closes what the stream opened, as a
// player does: a modal box that is up is answered (Enter or Escape), a window
// that takes Enter before the chat line (an NPC's menu or dialog the server
// opened) is closed with its Cancel or Close button when it shows one (after
// the window that lies over that button, closed the same way or with Escape,
// which closes the most recent window), else answered now and then with Enter
// (its next page) and Escape. Then, in one frame that has no modal box and no
// window that takes Enter, or only windows that Enter closes (the dialog that
// shows only its Close, a menu with a chosen answer), the player presses
// Enter on those, puts the focus in the chat line (a click on it does as
// much), types the line and presses Enter: the replayed sessions open their
// windows again within a few frames. The line is sent when Enter took it (it
// went to the chat line's history). When it was not, the person looks why, as
// a player does: a box or a window came up, the focus went elsewhere (a
// window the server opened took it), or the game holds Enter back for a
// reason a player sees (an NPC's dialog that waits for the server's next page
// shows no button to close it and keeps Enter whatever the player presses).
// The person keeps closing and trying for a while (the stream opens its
// windows again and again), and the reason of the last try is counted. A line
// left in the chat line or gone from it with none of these is lost: the
// client's fault.
void TypeChatLine(Client& client, LocalServerRunPerson& person, UIWindowMgr& windows, const std::string& line,
                  HostileRun& seen, bool boxUp) {
  const platform::Window* window = person.MainWindow();
  if (!window) return;
  auto chatEdit = [&]() -> UIChatEditCtrl* {
    auto* chat = dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat));
    return chat ? chat->ChatEdit() : nullptr;
  };
  auto sent = [&] {
    UIChatEditCtrl* edit = chatEdit();
    if (!edit) return false;
    const std::vector<std::string>& history = edit->History();
    return std::find(history.begin(), history.end(), line) != history.end();
  };
  // A number of looks rather than a time: a slow machine makes each look
  // find more of the stream's windows, not fewer looks (the time still runs
  // out on a machine that hardly runs frames at all).
  const auto giveUp = std::chrono::steady_clock::now() + 8s;
  std::string why = "no answer";
  int waited = 0;
  uint32_t clicked = 0;
  for (int attempt = 0, glance = 0; glance < kLooksPerLine && std::chrono::steady_clock::now() < giveUp; ++glance) {
    // What the player sees this frame: a modal box, a window that takes
    // Enter, or nothing in the way: then the line is typed in that frame.
    struct Step {
      enum { kNone, kBox, kWindow, kTyped } kind = kNone;
      uint32_t serial = 0;
      std::optional<std::pair<int, int>> close;
      std::string why;
      bool covered = false;
    };
    const Step step = person.OnMain([&]() -> Step {
      // The window a click just closed.
      if (clicked && !windows.FindWindowBySerial(clicked)) {
        ++seen.windowsAnswered;
        ++seen.windowsClosed;
      }
      clicked = 0;
      if (UIWindow* modal = windows.GetModalWindow()) {
        std::string kind = KindOf(modal);
        // A message box is told by its text: which of the server's packets raised it.
        if (auto* message = dynamic_cast<UIMessageBox*>(modal)) kind += " \"" + message->DisplayText().substr(0, 80) + "\"";
        seen.modalWindows.insert(kind);
        return Step{Step::kBox, modal->GetSerial(), std::nullopt, "a modal window came up: " + KindOf(modal), false};
      }
      // Nothing in the way, or a few presses of Enter close what is (the
      // NPC's windows take one press at a time: they refuse presses in quick
      // succession): those presses first, then the line. Else the window to
      // close first.
      const std::vector<UIWindow*> takers = EnterTakers(windows);
      std::vector<UIWindow*> left = takers;
      int presses = 0;
      for (bool npcPressed = false; !left.empty() && presses < 3; ++presses) {
        const std::vector<int> closed = ClosedByEnter(*left.front());
        const bool npc = left.front()->GetId() != WindowId::ChooseWarp;
        if (closed.empty() || (npc && npcPressed)) break;
        npcPressed = npcPressed || npc;
        std::erase_if(left, [&](UIWindow* w) { return std::find(closed.begin(), closed.end(), w->GetId()) != closed.end(); });
      }
      const bool enterFirst = !takers.empty() && left.empty();
      if (UIWindow* taker = left.empty() ? nullptr : ClosableEnterTaker(left)) {
        Step window{Step::kWindow, taker->GetSerial(), ClosingButton(*taker),
                    "a window the server opened takes Enter first: " + KindOf(taker)};
        // Another window the stream opened may lie over the button: then the
        // player closes that one first, with its own Cancel or Close button
        // when that one shows (and lies) uncovered.
        UIWindow* target = taker;
        for (int depth = 0; window.close; ++depth) {
          UIWindow* over = windows.HitTestWindows(window.close->first, window.close->second);
          if (over && over->GetRootWindow() == target) break;
          UIWindow* cover = over ? over->GetRootWindow() : nullptr;
          const std::optional<std::pair<int, int>> coverClose = cover ? ClosingButton(*cover) : std::nullopt;
          if (!coverClose || cover == taker || depth == 4) {
            window.covered = true;
            break;
          }
          target = cover;
          window.close = coverClose;
          window.serial = cover->GetSerial();
        }
        return window;
      }
      UIChatEditCtrl* edit = chatEdit();
      if (!edit) return Step{Step::kNone, 0, std::nullopt, "no chat line to type in"};
      // The line a try before left stays no part of this one.
      windows.SetFocusEdit(edit);
      edit->SetText("");
      if (windows.chatInput != 1) {
        if (auto* chat = dynamic_cast<UINewChatWnd*>(windows.GetWindow(WindowId::Chat))) chat->ToggleChatInput();
      }
      for (int i = 0; enterFirst && i < presses; ++i) {
        platform::PushScriptedKey(*window, VK_RETURN, true);
        platform::PushScriptedKey(*window, VK_RETURN, false);
        ++seen.windowsAnswered;
      }
      platform::PushScriptedText(*window, line);
      platform::PushScriptedKey(*window, VK_RETURN, true);
      return Step{Step::kTyped, 0, std::nullopt, ""};
    }).value_or(Step{Step::kNone, 0, std::nullopt, "no answer"});
    if (step.kind != Step::kTyped) {
      why = step.why;
      if (step.kind == Step::kBox) {
        person.Press(waited++ % 2 ? platform::VK_ESCAPE : VK_RETURN);
        if (person.OnMain([&] { return !windows.FindWindowBySerial(step.serial); }).value_or(false)) ++seen.boxesAnswered;
      } else if (step.kind == Step::kWindow && step.close && step.covered) {
        // What covers the button goes first: Escape closes the most recent
        // window (the first press closes the chat line's input when it holds
        // the focus).
        person.Press(platform::VK_ESCAPE);
      } else if (step.kind == Step::kWindow && step.close) {
        person.QuickClick(step.close->first, step.close->second);
        clicked = step.serial;
      } else if (step.kind == Step::kWindow && ++waited % 8 == 0) {
        // The window shows no way out: now and then Enter answers it (its
        // next page) or Escape closes the most recent window (the first one
        // closes the chat line's input when it holds the focus).
        person.Press(waited % 16 ? VK_RETURN : platform::VK_ESCAPE);
        if (person.OnMain([&] { return !windows.FindWindowBySerial(step.serial); }).value_or(false)) ++seen.windowsAnswered;
      }
      // Else the player waits a frame for the server's next page.
      continue;
    }
    if (attempt++ > 0) ++seen.retyped;
    person.Frames(2);
    platform::PushScriptedKey(*window, VK_RETURN, false);
    person.Frames(2);
    struct Look {
      bool sent = false, banned = false, lost = false;
      std::string why;
    };
    const Look look = person.OnMain([&]() -> Look {
      Look l;
      if (sent()) {
        l.sent = true;
        l.banned = ChatBanned(client);
        return l;
      }
      UIChatEditCtrl* edit = chatEdit();
      if (!edit) return Look{false, false, false, "the chat window went"};
      const std::string text = edit->GetText();
      const std::string reason = WhyEnterWaits(client, windows);
      if (!reason.empty()) return Look{false, false, false, reason};
      if (windows.GetFocusEdit() != edit)
        return Look{false, false, false, "a window the server opened took the focus: " + KindOf(windows.GetFocusEdit())};
      l.lost = true;
      l.why = text == line ? "Enter left the line in the chat line (chat input " + std::to_string(windows.chatInput) +
                                 ", enabled " + std::to_string(windows.chatInputEnabled) + ")"
                           : "the line went from the chat line unsent (it holds \"" + text.substr(0, 40) + "\")";
      return l;
    }).value_or(Look{false, false, false, "no answer"});
    if (look.sent) {
      seen.sent.push_back(line);
      if (look.banned) seen.sentWhileBanned.insert(line);
      if (boxUp) seen.sentWhileBoxUp.push_back(line);
      return;
    }
    if (look.lost) {
      ++seen.lost[look.why];
      return;
    }
    why = look.why;
  }
  ++seen.held[why];
}

// The run against the hostile server (python3 is there), and what the
// person saw.
void RunAgainstTheHostileServer(const HostileOptions& options) {
  const std::string world = localrun::SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const int seconds = options.seconds;
  std::vector<std::string> serverArgs = {"--record", dir.Join("record.txt")};
  for (const std::string& arg : HostileArgs(options)) serverArgs.push_back(arg);
  localrun::LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, serverArgs);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // A person leaves an error box up for a few seconds before the click (the
  // run's end lets it go); a question is answered at once.
  std::atomic<int> boxes{0};
  std::atomic<bool> holding{true};
  platform::SetMessageBoxSink([&](const platform::MessageBoxRequest& box) {
    ++boxes;
    const auto shown = std::chrono::steady_clock::now();
    while ((box.flags & platform::kMbButtonMask) == platform::kMbOk && holding.load() &&
           std::chrono::steady_clock::now() - shown < 4s)
      std::this_thread::sleep_for(20ms);
    return platform::DefaultAnswer(box.flags);
  });
  Client client;
  LocalServerRunPerson person(client);
  HostileRun seen;
  // The run may end before the person's signal (a stream that ends the
  // session): then no signal is sent, as no handler would take it.
  std::atomic<bool> runEnded{false};

  std::thread personThread([&] {
    auto done = [&](const char* note) {
      seen.note = note;
      platform::RequestTermination();
    };
    if (!person.ReachTheLoginWindow()) return done("no login window");
    person.Type("alice");
    person.Press(VK_TAB);
    person.Type("secret1");
    person.Press(VK_RETURN);
    if (!person.HasWindow(UISelectServerWnd::kWindowId)) return done("no server list");
    person.Press(VK_RETURN);
    if (!person.HasWindow(UINewSelectCharWnd::kWindowId)) return done("no character list");
    person.Press(VK_RETURN);
    seen.onTheMap = person.WaitFor([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    });
    if (!seen.onTheMap) return done("the map was not entered");
    // The flood: the main thread is asked a question every 50 ms and a chat
    // line is typed every two seconds from the first second on; the memory is
    // read once the caches have filled (after the first second; in a run of
    // 20 s or more after its first half, as the mutated sessions reach far
    // more windows and pictures, for some 30 s) and at its peak.
    UIWindowMgr& windows = client.WindowManager();
    const auto settleTime = seconds >= 20 ? std::chrono::milliseconds(seconds * 500) : std::chrono::milliseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    auto lastLine = start - 1s;
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
      if (runEnded.load()) return done("the client ended during the flood");
      const bool boxUp = platform::MessageBoxUp();
      const auto asked = std::chrono::steady_clock::now();
      if (const std::optional<bool> taker = person.OnMain([&] { return EnterTaker(windows) != nullptr; }, kNoAnswer)) {
        seen.answers.Add(std::chrono::steady_clock::now() - asked);
        ++seen.frames;
        if (boxUp && platform::MessageBoxUp()) ++seen.framesWhileBoxUp;
        if (*taker) ++seen.framesWithEnterTaker;
      } else {
        ++seen.answers.unanswered;
      }
      if (std::chrono::steady_clock::now() - lastLine >= 2s) {
        lastLine = std::chrono::steady_clock::now();
        // Each line its own text ("[n]" ends it), so that the server's
        // record tells which arrived.
        const bool boxUpNow = platform::MessageBoxUp();
        TypeChatLine(client, person, windows, "still here [" + std::to_string(seen.typed) + "]", seen, boxUpNow);
        if (boxUpNow) ++seen.typedWhileBoxUp;
        ++seen.typed;
      }
      const size_t kb = ResidentKb();
      if (std::chrono::steady_clock::now() - start < settleTime) seen.settledKb = kb;
      seen.peakKb = std::max(seen.peakKb, kb);
      std::this_thread::sleep_for(50ms);
    }
    seen.stayedOnTheMap = person.OnMain([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    }).value_or(false);
    // A SIGTERM while the flood goes on.
    holding.store(false);
    seen.endedAfter = std::chrono::steady_clock::now().time_since_epoch();
    if (runEnded.load()) return done("the client ended during the flood");
    ::kill(::getpid(), SIGTERM);
  });

  char program[] = "tirnavel", edition[] = "1tov1", account[] = "/account:localserver.xml";
  char* argv[] = {program, edition, account, nullptr};
  const int code = client.Run(3, argv);
  runEnded.store(true);
  const auto ended = std::chrono::steady_clock::now().time_since_epoch();
  personThread.join();
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();

  EXPECT_EQ(seen.note, "");
  ASSERT_TRUE(seen.onTheMap);
  // It ended cleanly (the main loop took the request; a process still busy a
  // second after the signal would have ended this one with status 143).
  EXPECT_EQ(code, 0);
  const std::vector<std::string> record = RecordedMapPackets(dir.Join("record.txt"));
  // The lines sent that the server did not get (the last one sent may still
  // be on its way when the signal comes), and those sent while a box was up
  // that it got.
  std::vector<std::string> missing;
  for (const std::string& line : seen.sent)
    if (!seen.sentWhileBanned.count(line) && !Heard(record, line)) missing.push_back(line);
  const bool lastOnItsWay = missing.size() == 1 && missing.back() == seen.sent.back();
  int heard = 0, heardWhileBoxUp = 0;
  for (const std::string& line : seen.sent) heard += Heard(record, line);
  for (const std::string& line : seen.sentWhileBoxUp) heardWhileBoxUp += Heard(record, line);
  int held = 0, lost = 0;
  for (const auto& [why, count] : seen.held) held += count;
  for (const auto& [why, count] : seen.lost) lost += count;
  std::printf("hostile run: %d s, %d answers (%d while a system box was up, %d while a window that takes Enter was "
              "open; %lld ms as a rule, %lld ms the longest), %d stalls, %zu kB once settled, %zu kB at the peak, %d "
              "boxes, ended %lld ms after the signal\n",
              seconds, seen.frames, seen.framesWhileBoxUp, seen.framesWithEnterTaker, Ms(seen.answers.Median()),
              Ms(seen.answers.Longest()), seen.answers.Stalls(), seen.settledKb, seen.peakKb, boxes.load(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(ended - seen.endedAfter).count()));
  std::printf("typed lines: %d typed (%d while a system box was up), %zu sent by Enter (%zu while a box was up, %zu "
              "while the server's chat ban held them), %d heard by the server (%d of those typed while a box was "
              "up), %d held back by the game, %d lost; %d modal boxes and %d windows taking Enter answered first (%d "
              "closed with their button), %d lines typed again\n",
              seen.typed, seen.typedWhileBoxUp, seen.sent.size(), seen.sentWhileBoxUp.size(),
              seen.sentWhileBanned.size(), heard, heardWhileBoxUp, held, lost, seen.boxesAnswered,
              seen.windowsAnswered, seen.windowsClosed, seen.retyped);
  for (const auto& [why, count] : seen.held) std::printf("  held back %d: %s\n", count, why.c_str());
  for (const auto& [why, count] : seen.lost) std::printf("  LOST %d: %s\n", count, why.c_str());
  for (const std::string& line : missing) std::printf("  sent, never heard: %s\n", line.c_str());
  for (const std::string& modal : seen.modalWindows) std::printf("a modal window held the chat line: %s\n", modal.c_str());
  EXPECT_EQ(seen.answers.Stalls(), 0) << "the longest answer took " << Ms(seen.answers.Longest()) << " ms, "
                                      << Ms(seen.answers.Median()) << " ms as a rule";
  EXPECT_GT(seen.settledKb, 0u) << "the memory was not read before the caches settled";
  EXPECT_GT(seen.frames, 0);
  // Input is taken: no line is lost with nothing in the game holding it, and
  // every line Enter sent reaches the server (but one the server banned from
  // chat, and the last one, which may be on its way).
  EXPECT_GT(seen.typed, 0);
  EXPECT_EQ(lost, 0) << "typed lines were lost with nothing in the game holding them";
  EXPECT_TRUE(missing.empty() || lastOnItsWay) << missing.size() << " lines sent never reached the server";
  // The boxes the server's missing files raise do not stop the game: frames
  // run while one is up.
  EXPECT_GT(boxes.load(), 0);
  EXPECT_GT(seen.framesWhileBoxUp, 0);
  if (options.mutate) {
    // However the stream is mangled, the player still plays: each line typed
    // is sent or held back by the game for a reason the player sees (the
    // NPC's dialogs of the mutated sessions wait for the server's next page
    // and keep Enter meanwhile), and those sent arrive. The player closes
    // what the stream opened before typing, and so at least half the lines
    // typed reach the server, though the replayed sessions keep opening the
    // NPC's windows again (or the server's boxes, which wait for their
    // answers, hold them).
    EXPECT_EQ(int(seen.sent.size()) + held, seen.typed);
    if (options.halfTheLinesHeard) {
      // A line the player could not get past the server's boxes (each waits
      // for its answer, and the replayed sessions raise them again and again,
      // the more so on a slow machine) is the stream's doing: half of the
      // others reach the server.
      int heldByBoxes = 0;
      for (const auto& [why, count] : seen.held)
        if (why.rfind("a modal window came up", 0) == 0) heldByBoxes += count;
      EXPECT_GE(2 * heard, seen.typed - heldByBoxes)
          << "of " << seen.typed << " lines typed (" << heldByBoxes << " held by boxes) " << heard
          << " reached the server";
    }
  } else {
    // The flood opens windows now and then: the lines typed reach the server,
    // those typed while a box is up too, but for those an NPC's dialog the
    // flood opened held back (it waits for a next page that never comes and
    // keeps Enter; on a slow run two lines may be all that were typed).
    EXPECT_GE(heard + held, seen.typed - 1);
    if (!seen.sentWhileBoxUp.empty()) {
      EXPECT_GT(heardWhileBoxUp, 0);
    }
    EXPECT_GT(heard + held, 0);
  }
  EXPECT_TRUE(seen.stayedOnTheMap);
  if (!options.mutate) {
    // The actors and the player sent past the map's edge were refused, and the
    // log said so.
    std::ifstream logFile(dir.Join("xdg-state") + "/tirnavel/tirnavel.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("map server: a cell outside the map is refused"), std::string::npos);
  }
  // Bounded memory: the flood repeats itself; what it leaves after the first
  // second does not keep growing (the allowance covers caches still filling
  // and the sanitizer's quarantine of freed blocks).
  EXPECT_LT(seen.peakKb, seen.settledKb + 384 * 1024) << seen.settledKb << " kB -> " << seen.peakKb << " kB";
}

}  // namespace

// The server's own flood, or what the environment asks for (the stream
// fuzzer's mutated sessions of a seed, for longer).
TEST(ClientHostileServerTest, TheClientSurvivesAHostileServerWithBoundedMemoryAndEndsOnSigterm) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  RunAgainstTheHostileServer(AskedOptions());
}

// The recorded sessions mutated, with the seeds of a table and paced: the
// same checks, and at least half the lines the person types reach the server.
class ClientHostileStreamTest : public ::testing::TestWithParam<int> {};

TEST_P(ClientHostileStreamTest, TheLinesTypedReachTheServerUnderTheMutatedStream) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  HostileOptions options;
  options.seconds = kStreamSeconds;
  options.mutate = true;
  options.seed = std::to_string(GetParam());
  options.sessionGapMs = kStreamSessionGapMs;
  options.halfTheLinesHeard = true;
  RunAgainstTheHostileServer(options);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClientHostileStreamTest, ::testing::Values(1, 2, 3));

// A map server's crowd: 3,000 actors come into sight with the health-state
// bits that give each three message sprites, walk and come and go in tens of
// thousands of packets, and stay. The client keeps its frames short enough
// for a SIGTERM that comes while the crowd is there to end it as a person's
// close would: the shutdown completes and writes the settings and the window
// layouts (a logic step that looked each sprite's owner up by walking every
// actor ran for seconds, and the termination watch ended the process
// without them, with status 143).
TEST(ClientHostileServerTest, ACrowdOfMarkedActorsEndsOnSigtermWithTheSavesWritten) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = localrun::SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  constexpr int kCrowdPackets = 40000;
  const std::string crowdDone = dir.Join("crowd.done");
  localrun::LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT,
                                    {"--crowd", std::to_string(kCrowdPackets), "--crowd-done", crowdDone});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  const std::string settingsFile = dir.Join("settings.json");
  platform::SetMessageBoxSink([](const platform::MessageBoxRequest& box) { return platform::DefaultAnswer(box.flags); });
  Client client;
  LocalServerRunPerson person(client);
  std::string note;
  size_t actorsAtTheSignal = 0;
  std::filesystem::file_time_type signalled{};

  std::thread personThread([&] {
    auto done = [&](const char* why) {
      note = why;
      platform::RequestTermination();
    };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    // The whole crowd was sent, and most of it is in sight.
    for (int i = 0; i < 1200 && !std::filesystem::exists(crowdDone); ++i) std::this_thread::sleep_for(50ms);
    if (!std::filesystem::exists(crowdDone)) return done("the crowd was not sent");
    person.WaitFor(
        [&] {
          CGameMode* game = person.Game();
          actorsAtTheSignal = game && game->World() ? game->World()->actors.size() : 0;
          return actorsAtTheSignal >= 2500;
        },
        60s);
    signalled = std::filesystem::file_time_type::clock::now();
    ::kill(::getpid(), SIGTERM);
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();

  EXPECT_EQ(note, "");
  EXPECT_GE(actorsAtTheSignal, 2500u) << "the crowd did not come into sight";
  EXPECT_EQ(code, 0);
  std::ifstream logFile(dir.Join("xdg-state") + "/tirnavel/tirnavel.log");
  const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("tirnavel: shutdown complete"), std::string::npos) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  EXPECT_EQ(log.find("still busy"), std::string::npos);
  // The settings and the window layouts were written by the shutdown.
  ASSERT_TRUE(std::filesystem::exists(settingsFile));
  EXPECT_GE(std::filesystem::last_write_time(settingsFile), signalled);
  std::ifstream saved(settingsFile);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("UIRectInfo"), std::string::npos);
}

// The box of a file the hostile server names stays up longer than the
// keep-alive's interval, as a box a person has not read yet does: while it is
// up the frames run, the client's keep-alive (0x0B1C) reaches the server and
// the session stays (a box that held the main thread stopped both, and the
// server's silence watch would end such a session).
TEST(ClientHostileServerTest, WhileABoxIsUpTheFramesAndTheKeepAliveGoOn) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string world = localrun::SampleWorld();
  ASSERT_FALSE(world.empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  const std::string recordFile = dir.Join("record.txt");
  // A short flood: the boxes come with it, then the server is quiet and the
  // client has nothing to send but what keeps the connection: its time sync
  // (every 12 s) and the keep-alive (after 10 s without a send; the time sync
  // often comes first, so a window of 22 s may hold no keep-alive at all).
  localrun::LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT, {"--record", recordFile, "--hostile", "3"});
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  // The first error box stays up until the person is done; the others and
  // the questions are answered at once.
  std::atomic<int> boxes{0};
  std::atomic<bool> holding{true};
  platform::SetMessageBoxSink([&](const platform::MessageBoxRequest& box) {
    if (++boxes == 1 && (box.flags & platform::kMbButtonMask) == platform::kMbOk)
      for (int i = 0; i < 3000 && holding.load(); ++i) std::this_thread::sleep_for(20ms);
    return platform::DefaultAnswer(box.flags);
  });
  Client client;
  LocalServerRunPerson person(client);
  constexpr auto kBoxUpFor = 22s;  // well past the keep-alive's 10 s of nothing sent, also on a slow build
  std::string note;
  int frames = 0, keptBefore = 0, keptWhileUp = 0;
  AnswerTimes answers;
  bool upAllTheTime = true, connected = false, onTheMap = false;
  std::thread personThread([&] {
    auto done = [&](const char* why) {
      note = why;
      holding.store(false);
      platform::RequestTermination();
    };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    for (int i = 0; i < 300 && !platform::MessageBoxUp(); ++i) std::this_thread::sleep_for(50ms);
    if (!platform::MessageBoxUp()) return done("no box came up");
    auto kept = [&] {
      const std::vector<std::string> sent = RecordedMapPackets(recordFile);
      return CountPackets(sent, "0B1C") + CountPackets(sent, "0360");
    };
    keptBefore = kept();
    const auto up = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - up < kBoxUpFor) {
      const auto asked = std::chrono::steady_clock::now();
      if (person.OnMain([] { return 0; }, kNoAnswer)) {
        answers.Add(std::chrono::steady_clock::now() - asked);
        ++frames;
      } else {
        ++answers.unanswered;
      }
      upAllTheTime = upAllTheTime && platform::MessageBoxUp();
      std::this_thread::sleep_for(50ms);
    }
    keptWhileUp = kept() - keptBefore;
    connected = person.OnMain([&] { return client.Network().Connection().IsOpen(); }).value_or(false);
    onTheMap = person.OnMain([&] {
      CGameMode* game = person.Game();
      return game && game->World() && game->World()->player;
    }).value_or(false);
    holding.store(false);
    ::kill(::getpid(), SIGTERM);
  });
  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  platform::SetMessageBoxSink(nullptr);
  platform::ClearTerminationRequest();

  std::printf("a box up for %lld s: %d answers (%lld ms as a rule, %lld ms the longest), %d stalls, %d keep-alives "
              "and time syncs sent (%d before it), %d boxes\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kBoxUpFor).count()), frames,
              Ms(answers.Median()), Ms(answers.Longest()), answers.Stalls(), keptWhileUp, keptBefore, boxes.load());
  EXPECT_EQ(note, "");
  EXPECT_TRUE(upAllTheTime) << "the box went before the person let it go";
  EXPECT_EQ(answers.Stalls(), 0) << "the longest answer took " << Ms(answers.Longest()) << " ms, "
                                 << Ms(answers.Median()) << " ms as a rule";
  // Some 20 questions a second are asked; a frame loop that waits for the box answers none.
  EXPECT_GT(frames, 100);
  EXPECT_GE(keptWhileUp, 1) << "neither a keep-alive nor a time sync reached the server while the box was up";
  EXPECT_TRUE(connected);
  EXPECT_TRUE(onTheMap);
  EXPECT_EQ(code, 0);
}

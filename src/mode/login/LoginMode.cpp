/*
 * Runs the login screens as a state machine, one frame at a time. Windows, packets and timers
 * request a state by writing nextSubMode; Step() takes the request when no message box is open,
 * and OnChangeSubMode() removes the old windows, builds the new screen and does the state's
 * connecting and sending. OnUpdate() then polls the network, handles input and timeouts, and
 * draws. The choices that outlast a screen travel in run_ and the client state: state 4 talks to
 * the account server, 5 to the character server and 12 to the map server, each over the same
 * connection after a reconnect.
 */
#include "mode/login/LoginMode.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "mode/login/LoginPackets.h"
#include "requests/characters/CharacterRequests.h"
#include "requests/login/LoginRequests.h"
#include "requests/session/SessionRequests.h"
#include "network/PacketKeyStream.h"
#include "network/PacketReader.h"
#include "platform/ByteReader.h"
#include "platform/Clock.h"
#include "script/PlayerNameDictionary.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/FramePacer.h"
#include "shell/FrameTimer.h"
#include "shell/MainWindow.h"
#include "shell/Mouse.h"
#include "shell/Ports.h"
#include "shell/RegistryKey.h"
#include "shell/RenderSeam.h"
#include "shell/TimeScheduler.h"
#include "state/ClientState.h"
#include "state/SpritePaths.h"
#include "ui/manager/WindowId.h"
#include "platform/input/EventPump.h"

namespace {
constexpr int kWaitWindow = WindowId::Wait;
constexpr uint32_t kKeepAliveMs = 12000;
const char* const kWarningPicture = "유저인터페이스\\login_interface\\warning.bmp";
const char* const kReplayWarningPicture = "유저인터페이스\\login_interface\\warning2.bmp";
}  // namespace

CLoginMode::CLoginMode(LoginModeContext context, LoginRunState& run)
    : CMode(context.mode),
      ctx_(context),
      run_(run),
      router_(LoginHandlerPorts{*this, ctx_.windows, ctx_.connection, ctx_.state, Services(), run_, settings_, servers_,
                                chars_, zones_, otp_, refusals_}) {
  field1 = 1;
  // The first keep-alive falls due 12 seconds after construction, whatever state the mode is in by
  // then.
  keepAliveDeadline_ = platform::GetTickMs() + kKeepAliveMs;
}

CLoginMode::~CLoginMode() = default;

int CLoginMode::OnRun() {
  FramePacer pacer(Context().frames.Period());
  // Any of three things ends the loop: the mode's own flag, the runner stopping, or a close
  // request. They are read between frames, so the frame in which one changes still passes through
  // EndModeFrame().
  while (loopFlag && Context().runner.running && !Context().mainWindow.closeRequested) {
    Step();
    EndModeFrame(pacer, Context().mainWindow, Context().env.render, false);
  }
  FadeOut(false);
  return 1;
}

void CLoginMode::Step() {
  // An open message box holds the request back instead of dropping it; it is taken in the first
  // frame after the box has closed.
  if (!ctx_.windows.IsMessageBoxOpen() && nextSubMode != -1) {
    const int state = nextSubMode;
    subMode = state;
    subModeCounter = 0;
    // The request is cleared before the handler runs, because the handler may make one of its own:
    // state 3 asks for 4 on an automatic login, and a failed connect asks for 3. Clearing it
    // afterwards would lose these.
    nextSubMode = -1;
    OnChangeSubMode(state);
  }
  OnUpdate();
  ++subModeCounter;
}

void CLoginMode::OnInit(const char*) {
  settings_ = ctx_.config.Settings();
  Services().StopMusic();
  makeInputs_ = {5, 5, 5, 5, 5, 5, 0, 1};
  newCharName_.clear();
  loopFlag = 1;
  nextSubMode = -1;
  confirmation_.clear();
  chars_.playTime.fill(0);
  servers_.count = 0;
  chars_.count = 0;
  otp_.answerPending = otp_.windowOpen = otp_.timeoutShown = false;
  refusals_.seconds = 0;
  subMode = run_.initialState;
  subModeCounter = 0;
  // The first state is entered directly, not through nextSubMode, so its screen exists before the
  // first update. nextSubMode was set to -1 above, so a request made inside this call survives for
  // Step().
  OnChangeSubMode(subMode);
  // Only the first entry uses the state chosen at the start; the next time the login mode is
  // entered it begins at state 3.
  run_.initialState = 3;
  run_.loginModeRan = true;
  // What the last character left in the client state: its guild record and
  // its first shortcut bar; the shadow and cursor sprites are loaded (and
  // kept) for the screens to come.
  Services().ResetGuildRecord();
  Services().EndScreenDistortion();
  ctx_.state.Skills().shortcutBar.fill(ShortcutSlot{});
  ctx_.state.PreloadCommonSprites();
  Services().PlayMusic("bgm\\01.mp3");
  // The flag lives in run_ and is cleared at once, so the video plays one time per run. Its window
  // has to be made after OnChangeSubMode(), which removes all windows.
  if (run_.openingVideo) {
    run_.openingVideo = false;
    if (ctx_.windows.MakeWindow(WindowId::Video)) {
      ctx_.windows.SendWindowMsg(WindowId::Video, WindowMsg::OpenVideo, reinterpret_cast<intptr_t>("openning.bik"));
      ctx_.windows.SendWindowMsg(WindowId::Video, WindowMsg::VideoVolume, Services().MusicVolume(), 0);
    }
  }
}

void CLoginMode::OnExit() {
  // The login requests wipe the password once it is sent; this covers leaving the mode with one
  // typed but not sent.
  password_.Wipe();
  Services().ReleaseOnExit();
}

// One frame: system messages, network and keep-alive, input, timeouts, scheduled work, then
// drawing. Two early returns cut it short: a close request skips everything after the messages,
// and an inactive full-screen window skips only the window processing and drawing.
void CLoginMode::OnUpdate() {
  ModeContext& context = Context();
  context.mainWindow.ProcessMessages();
  // The window's close (a termination signal among its causes) ends the
  // mode after this frame: nothing more of it is drawn.
  if (context.mainWindow.closeRequested) return;
  PollNetwork();
  SendKeepAlive();
  context.mouse.Update();
  WindowSystem& windows = context.env.windows;
  windows.ProcessInput(context.mouse);
  // A packet or the input just handled may have ended the mode, and then no timeout should put up
  // a box or ask for another state.
  if (loopFlag) {
    CheckTimeouts(subMode);
    ExpireBalloonText();
  }
  if (CTimeScheduler* scheduler = context.env.managers.Scheduler()) scheduler->Run();
  context.env.web.ProcessAsyncResponses(1000);
  // The window procedure flagged that the display must be restored: the
  // device is rebuilt, every window redrawn and the wallpaper set again.
  if (context.mainWindow.deviceReset) {
    context.mainWindow.deviceReset = 0;
    context.env.render.ResetDevice();
    ctx_.windows.InvalidateAllWindows();
    ctx_.windows.SetWallpaper(wallpaper_);
  }
  // A full-screen display behind an inactive window draws nothing.
  if (!context.mainWindow.IsAppActive() && context.env.render.IsFullScreen()) return;
  windows.OnProcess();
  // The fade-in's first frame is black all over: what it covers is neither
  // drawn nor loaded before the next frame shows some of it.
  const bool picturesDrawn = !FadeInCoversFrame();
  if (picturesDrawn) {
    // Most services show the game-grade notice over the login screens; they
    // draw the wallpaper under it only on the warning screen.
    static constexpr int kGradeNotice[] = {0, 1, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, 20};
    if (std::find(std::begin(kGradeNotice), std::end(kGradeNotice), settings_.languageType) !=
        std::end(kGradeNotice)) {
      windows.DrawGameGradeNotice(context.mouse);
      windows.DrawLoginFooterText();
      if (subMode == 0) windows.RenderWallpaper();
    } else {
      windows.RenderWallpaper();
    }
    windows.RenderWindows();
    DrawCursor();
  }
  RenderSeam& render = context.env.render;
  // The windows are already drawn at this point; this scene adds the fade over them, so it has to
  // come last before the frame is presented.
  if (render.BeginScene()) {
    DrawFadeIn();
    render.EndScene();
    render.CountFrame(1);
  }
  render.PresentFrame();
  SaveScreenShot();
  if (++frames_ == 1) std::fprintf(stderr, "tirnavel: first frame\n");
  // The first frame a person sees the login screen in (the fade's black
  // frame shows nothing of it).
  if (!pictureShown_ && picturesDrawn) {
    // Set before the slow preparation below, which must run once only; later frames find the flag
    // and skip it.
    pictureShown_ = true;
    std::fprintf(stderr, "tirnavel: login picture\n");
    // What the start made ready for later screens and nothing on the login
    // screen reads (the job tables of the character screens, the sprite
    // atlas's spare textures) comes now, over the shown picture, before the
    // next frame's input and packets.
    context.env.clientState.InitAfterFirstFrame();
    render.MakeSpareSheets();
  }
}

// ---- helpers ----

std::string CLoginMode::Msg(int n) { return ctx_.windows.MsgText(n); }
int CLoginMode::Box(const std::string& text, int style) { return ctx_.windows.ShowMessageBox(text, style); }
void CLoginMode::Quit() { Context().runner.Quit(); }

bool CLoginMode::SendPacket(std::vector<uint8_t> packet) {
  return ctx_.connection.Send(packet.size(), packet.data());
}

void CLoginMode::Disconnect() { ctx_.connection.Disconnect(); }

// Every login connection starts here. The queues are reset between the old connection and the new
// one, since bytes left over from the previous server would be read as the start of the new
// server's packets.
bool CLoginMode::Connect(const ServerAddress& address) {
  ctx_.connection.Disconnect();
  ctx_.connection.ResetQueues();
  return ctx_.connection.Connect(address);
}

void CLoginMode::ResetKeys(int reset) {
  // The key stream is optional, and without one the call does nothing. The callers reset it right
  // after connecting and before the first packet: 2 for the account and character servers, 1 for
  // the map server.
  if (ctx_.keys) ctx_.keys->NextKey(reset);
}

void CLoginMode::ShowWaiting(int message) {
  // Remembers whether the window exists, as CheckTimeouts() asks hasWaitWindow_ before it sends to
  // the window or makes it. The message number travels in the second argument, with 0 where a text
  // pointer would go.
  hasWaitWindow_ = ctx_.windows.MakeWindow(kWaitWindow);
  if (hasWaitWindow_) ctx_.windows.SendWindowMsg(kWaitWindow, WindowMsg::AddDialogText, 0, message);
}

void CLoginMode::SetWallpaperName(const std::string& name) {
  wallpaper_ = name;
  ctx_.windows.SetWallpaper(name);
}

void CLoginMode::Wallpaper() { SetWallpaperName(std::string()); }

void CLoginMode::ConnectFailure(bool clearExpect) {
  Disconnect();
  // The connect-failure box is an OK box.
  if (Box(Msg(1), 0) == 264) return;
  if (clearExpect) run_.expectAccountId = false;
  nextSubMode = 3;
}

// ---- the frame's timers ----

void CLoginMode::SendKeepAlive() {
  // Only these states sit on an open character server connection waiting for the player, so only
  // they need traffic to keep it open.
  if (subMode != 7 && subMode != 8 && subMode != 11 && subMode != 19) return;
  const uint32_t now = platform::GetTickMs();
  // The signed difference keeps working when the millisecond counter wraps: with a deadline of
  // 0xFFFFFFF0 and a time of 0x10 it is 32, so the packet is due, although a plain comparison
  // would say it is not.
  if (static_cast<int32_t>(now - keepAliveDeadline_) <= 0) return;
  // Counting from now, not from the old deadline, gives one packet after a long pause instead of a
  // burst to catch up.
  keepAliveDeadline_ = now + kKeepAliveMs;
  SendPacket(requests::RequestCharServerKeepAlive(ctx_.state.Character().accountId));
}

void CLoginMode::CheckTimeouts(int state) {
  // Unsigned subtraction gives the right time across a counter wrap too: from 0xFFFFFF00 to 0x100
  // is 512 ms. The start time is set on every state change and again where a timeout was answered.
  const uint32_t elapsed = platform::GetTickMs() - stateTime_;
  const int lang = settings_.languageType;
  switch (state) {
    case 4: {
      const bool slow = lang == 5 || lang == 7;
      // A slow account server: after 15 s the waiting box moves its Cancel button down (every frame; it only moves).
      if (slow && elapsed > 15000) {
        if (!hasWaitWindow_) hasWaitWindow_ = ctx_.windows.MakeWindow(kWaitWindow);
        if (hasWaitWindow_) ctx_.windows.SendWindowMsg(kWaitWindow, WindowMsg::CancelWait, 0, 0, 0);
      }
      // The limit is 120 seconds for languages 5 and 7 and 15 for the others. The loss goes
      // through SendMsg(), which disconnects, shows the box and restarts the clock.
      if (elapsed > (slow ? 120000u : 15000u)) SendMsg(LoginModeMsg::ConnectionLost, 0, 0, 0, 0);
      break;
    }
    case 5:
    case 12:
      // The character server (5) gets 80 seconds to answer and the map server (12) gets 15; both
      // then end in the same way.
      if (elapsed > 80000 && state == 5) {
        Disconnect();
        if (Box(Msg(1), 0) != 264) {
          stateTime_ = platform::GetTickMs();
          run_.expectAccountId = false;
          nextSubMode = 3;
        }
      } else if (elapsed > 15000 && state == 12) {
        Disconnect();
        if (Box(Msg(1), 0) != 264) {
          stateTime_ = platform::GetTickMs();
          run_.expectAccountId = false;
          nextSubMode = 3;
        }
      }
      break;
    case 6:
      if (elapsed > 15000) {
        Disconnect();
        if (Box(Msg(1), 0) != 264) Quit();
        // Restarting the clock keeps the box from coming back in the very next frame; if the mode
        // goes on, it can appear again after another 15 seconds.
        stateTime_ = platform::GetTickMs();
      }
      break;
    case 38:
      // With the code window open the limit is 60 seconds, and the box comes up only if an answer
      // is still awaited. Without the window the limit is 80 seconds, and a pending answer
      // suppresses the box. Every break leaves the state alone, so the checks are made again in
      // the next frame; only a box answered with 179 reaches the reset below.
      if (otp_.windowOpen) {
        if (elapsed < 60000) break;
        Disconnect();
        if (!(otp_.answerPending && otp_.windowOpen)) break;
        otp_.timeoutShown = true;
        // Another box is in the way: timeoutShown stays set and the branch is tried again each
        // frame until that box has gone.
        if (ctx_.windows.IsMessageBoxOpen()) break;
        if (Box(Msg(3350), 0) != 179) break;
        otp_.windowOpen = otp_.timeoutShown = false;
      } else {
        if (elapsed <= 80000) break;
        Disconnect();
        if (otp_.answerPending) break;
        if (Box(Msg(3440), 0) != 179) break;
      }
      otp_.answerPending = false;
      stateTime_ = platform::GetTickMs();
      nextSubMode = 3;
      break;
    default:
      break;
  }
}

// ---- the dispatch loop ----

bool CLoginMode::HandlePacket(std::span<const uint8_t> packet) { return router_.Dispatch(packet); }

void CLoginMode::PollNetwork() {
  std::vector<uint8_t>& buffer = packetBuffer_;
  // Every poll starts from a cleared buffer; only the bytes the last poll's
  // packets filled are not zero.
  std::memset(buffer.data(), 0, packetBufferUsed_);
  packetBufferUsed_ = 0;
  // A failed poll is reported as a message, and nothing is read afterwards, because the handler
  // has already disconnected.
  if (!ctx_.connection.Poll()) {
    SendMsg(LoginModeMsg::ConnectionFailed, 0, 0, 0, 0);
    return;
  }
  // State 5 sets this flag: the character server's first four bytes are no packet and must be
  // taken off before packets are read. They are not kept. With fewer than four received the flag
  // stays and the next poll tries again, and in either case packets wait for the next frame.
  if (run_.expectAccountId) {
    uint8_t id[4];
    if (ctx_.connection.Recv(id, 4, true) == 4) run_.expectAccountId = false;
    return;
  }
  uint16_t length = 0;
  while (!platform::TerminationRequested() && ctx_.connection.RecvPacket(buffer.data(), &length)) {
    // Keeps the longest length of this poll, which is how far the next poll has to clear the
    // buffer.
    packetBufferUsed_ = std::max<size_t>(packetBufferUsed_, length);
    // A packet the router refuses ends the poll and drops everything still queued, since what
    // follows it can no longer be split into packets with confidence.
    if (!HandlePacket(std::span<const uint8_t>(buffer.data(), length))) {
      ctx_.connection.ResetQueues();
      break;
    }
  }
}

// ---- states ----

void CLoginMode::ClearCharacterValues(bool lists) {
  CClientState& s = ctx_.state;
  s.SetHideOtherPlayers(0);
  s.SetEquippedAmmo(0);
  // State 19 passes false and keeps the quests, achievements and character data; state 7 passes
  // true and drops them for the next character.
  if (!lists) return;
  s.Quests().achievements.clear();
  s.Quests().book.ClearOngoing();
  Services().ResetCharacterData();
}

// The mail attachments handed back, the mailboxes emptied, the equipment, special equipment, cart
// and both swap sets cleared (entering the character selection or a replay).
void CLoginMode::ClearCarriedItems() {
  CClientState& s = ctx_.state;
  // The attached items go back first, because clearing the attachments loses the record of which
  // items and how many were attached. Empty places have a count of 0 and are passed over.
  for (const ITEM_INSTANCE& attached : s.Mail().attachments)
    if (attached.count > 0) s.ReturnMailAttachment(attached.index, attached.count);
  s.ClearMailAttachments();
  s.Mail().boxes.Clear();
  s.ClearEquipSlots();
  s.Items().specialEquipSlots = EquipArray{};
  s.Items().specialEquipViewSlots = EquipArray{};
  s.Items().cart.Clear();
  s.Items().swapSet = EquipArray{};
  s.Items().swapSetSpecial = EquipArray{};
  s.Items().swapSetSpare = EquipArray{};
  s.Items().swapSetAmmoIndex = 0;
  // The next character's personal tab starts in inventory order.
  s.Items().personalTabSorted = false;
}

// Shared by the account, server and zone lists. The window gets its mode message before any row is
// added; the callers add their rows afterwards and select one last, when there is something to
// select.
void CLoginMode::MakeListWindow(int message, const char* rowKey) {
  ctx_.windows.MakeWindow(WindowId::SelectServer);
  ctx_.windows.SendWindowMsg(WindowId::SelectServer, WindowMsg::SetModeMessage, message,
                             reinterpret_cast<intptr_t>(rowKey));
}

void CLoginMode::ShowAccountList(bool sub) {
  std::vector<AccountListEntry>& list = sub ? subAccounts_ : accounts_;
  // The lists are read once and then kept, so returning to the screen does not read them again.
  // ChooseSubConnection empties the sub list to force a new read.
  if (list.empty()) {
    if (sub) {
      list = ctx_.config.SubConnections(chosenConnection_);
      if (list.empty()) {
        const std::vector<AccountListEntry> all = ctx_.config.Connections();
        // A connection without sub-connections is listed as its own single entry. The index is
        // checked against the full list, as nothing before this point limits it.
        if (chosenConnection_ >= 0 && static_cast<size_t>(chosenConnection_) < all.size())
          list.push_back(all[static_cast<size_t>(chosenConnection_)]);
      }
    } else {
      list = ctx_.config.Connections();
    }
  }
  if (settings_.hideAccountList || list.empty()) {
    // With nothing to choose, or with the list hidden by the settings, the screen is skipped: the
    // message asks for state 3, which the next Step() enters.
    SendMsg(LoginModeMsg::BackToAccount, 0, 0, 0, 0);
    return;
  }
  Wallpaper();
  MakeListWindow(sub ? 10022 : 10019, "NUMACCOUNT");
  for (const AccountListEntry& entry : list) {
    ctx_.windows.AddListLine(2, entry.display);
    ctx_.windows.AddListToolTip(2, entry.balloon);
  }
  ctx_.windows.SendWindowMsg(WindowId::SelectServer, WindowMsg::SelectRow);
  ctx_.windows.SendWindowMsg(WindowId::SelectServer, WindowMsg::PlaceExit);
}

void CLoginMode::OnChangeSubMode(int state) {
  // What every state starts with: a fresh clock for CheckTimeouts(), no windows, and a connect
  // result of 1 until a connect fails. hasWaitWindow_ has to be cleared along with the windows, or
  // the timeout code would send to a window that is gone.
  stateTime_ = platform::GetTickMs();
  ctx_.windows.RemoveAllWindows();
  hasWaitWindow_ = false;
  field2 = 0;
  connectResult_ = 1;
  CClientState& s = ctx_.state;
  switch (state) {
    case 0:
      SetWallpaperName(kWarningPicture);
      ctx_.windows.MakeWindow(WindowId::NoticeConfirm);
      ctx_.windows.SendWindowMsg(WindowId::NoticeConfirm, WindowMsg::SetModeMessage, 10018);
      break;
    case 1: {
      // The terms: the agreement's text in a 400 x 300 dialog with a
      // disagree and an agree button.
      Wallpaper();
      ctx_.windows.MakeWindow(WindowId::SayDialog);
      RenderSeam& render = Context().env.render;
      // The offsets centre the dialog: on a 1024 x 768 screen it is placed at 312, 234, which
      // leaves its middle at 512, 384.
      ctx_.windows.PlaceWindow(WindowId::SayDialog, 400, 300, (render.GetWidth() - 640) / 2 + 120,
                               (render.GetHeight() - 480) / 2 + 90);
      ctx_.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::AddButton, 196,
                                 reinterpret_cast<intptr_t>("btn_disagree"));
      ctx_.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::AddButton, 213,
                                 reinterpret_cast<intptr_t>("btn_agree"));
      const std::string terms = ctx_.config.AgreementText();
      ctx_.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::AddDialogText, reinterpret_cast<intptr_t>(terms.c_str()),
                                 settings_.languageType == 6 ? 53 : 58);
      ctx_.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::SetModeMessage, 10018);
      break;
    }
    case 2:
      ShowAccountList(false);
      break;
    case 3:
      Services().ResetAccountData();
      Wallpaper();
      // On the first visit a launcher token may log in without the window. Once the login window
      // has been shown, each return wipes the token, so the branch below always shows the window
      // again.
      if (run_.loginWindowShown) {
        stateTime_ = platform::GetTickMs();
        run_.expectAccountId = false;
        otp_.answerPending = otp_.windowOpen = false;
        run_.launcherToken.Wipe();
      }
      if (run_.launcherToken.empty()) {
        run_.loginWindowShown = true;
        if (!ctx_.windows.HasWindow(WindowId::Login)) ctx_.windows.MakeWindow(WindowId::Login);
      } else if (run_.autoLogin) {
        run_.autoLogin = false;
        nextSubMode = 4;
      } else {
        Quit();
      }
      break;
    case 4: {
      // A new account starts without the names the last one looked up.
      if (CPlayerNameDictionary* names = s.Services().Scripts().NameDictionary()) names->Clear();
      Wallpaper();
      ServerAddress address;
      address.SetAddress(settings_.address);
      address.port = std::atoi(settings_.port.c_str());
      address.SetHost(settings_.domain.substr(0, 128));
      if (settings_.serverType == 13 && (settings_.languageType == 1 || settings_.languageType == 5)) {
        // The edition's fixed account servers, chosen by client variable 18.
        const std::string& fixed = settings_.fallbackAddresses[s.m_instantVars.Get(18) == 1 ? 1 : 0];
        if (!fixed.empty()) {
          address = ServerAddress{};
          // Language 1 reads the entry as a numeric address and sets the port itself. Language 5
          // reads it as a host name, cut to the 128 characters the address takes, and keeps the
          // port of a fresh ServerAddress.
          if (settings_.languageType == 1) {
            address.SetAddress(fixed);
            address.port = 6800;
          } else {
            address.SetHost(fixed.substr(0, 128));
          }
        }
      }
      connectResult_ = Connect(address) ? 1 : 0;
      if (!connectResult_) {
        ConnectFailure(true);
        break;
      }
      ResetKeys(2);
      // With encryption on, only a key is requested here and the password is kept:
      // SendDigestAnswer() needs it when the key arrives. Otherwise the login goes out at once and
      // wipes it.
      if (settings_.passwordEncrypt) {
        SendPacket(requests::RequestDigestKey());
      } else {
        SendLoginRequest();
      }
      ShowWaiting(122);
      break;
    }
    case 5:
      Wallpaper();
      Disconnect();
      connectResult_ = Connect(run_.charServer) ? 1 : 0;
      if (!connectResult_) {
        ConnectFailure(true);
        break;
      }
      ResetKeys(2);
      s.Booking().Reset();
      // Set after the connect succeeded and before the request goes out, so the next poll reads
      // the leading four bytes of the answer first.
      run_.expectAccountId = true;
      SendPacket(requests::RequestCharServerEnter(s.Character().accountId, run_.loginId1, run_.loginId2,
                                                  static_cast<uint8_t>(s.GetSex())));
      ShowWaiting(122);
      Services().LoadUserData(run_.serverName, s.Character().accountId, 0);
      break;
    case 6: {
      ctx_.replay.SetReplayState(1);
      Wallpaper();
      MakeListWindow(10003, "NUMSERVER");
      for (int i = 0; i < servers_.count; ++i) {
        const ServerRecord& r = servers_.records[static_cast<size_t>(i)];
        platform::ByteReader in{std::span<const uint8_t>(r)};
        // Passes the address (4 bytes) and port (2), which only ChooseServer() reads.
        in.Skip(6);
        std::string name = in.FixedString(20);
        const uint16_t load = in.U16(), property = in.U16(), isNew = in.U16();
        std::string line = isNew == 1 ? Msg(482) + name : name;
        static const char* const kColours[4] = {"^00B509", "^FF7800", "^FF0000", "^BA00FF"};
        // The load is an index into the four colours and the messages 3261 to 3264, so a value of
        // 4 or more gets no label. A load of 1 puts "^FF7800" and message 3262 in front of the
        // name.
        if (load < 4) line = std::string(kColours[load]) + Msg(3261 + load) + "  ^000000" + line;
        // Properties 2 to 4 add the messages 3258 to 3260.
        if (property >= 2 && property <= 4) line += Msg(3256 + property);
        // The cut comes last because prefix, colour codes and suffix all count towards the 63
        // bytes; a long line loses its end, not its load label.
        if (line.size() > 63) line.resize(63);
        ctx_.windows.AddListLine(2, line);
      }
      ctx_.windows.SendWindowMsg(WindowId::SelectServer, WindowMsg::SelectRow);
      break;
    }
    case 7:
    case 19:
      ClearCharacterValues(state == 7);
      Wallpaper();
      if (state == 7) {
        ctx_.windows.MakeWindow(WindowId::NewSelectCharacter);
        s.ResetStoreSearch();
        // -1 is "no override": a 0 would dress every actor as job 0.
        s.ResetIdSlots(true, true, true);
        ctx_.windows.DeleteWindow(WindowId::ReplayRecordControl);
        ctx_.windows.DeleteWindow(WindowId::Roulette);
        ClearCarriedItems();
        // The last character's shops, exchange, storage, skills, friends and
        // party go (after the mail attachments were handed back).
        s.ClearCharacterLists();
      } else {
        ctx_.windows.MakeWindow(WindowId::SelectCharacterForServer);
      }
      if (state == 7) {
        // Taken before the window is made: the window reads it when it is built.
        const int pin = run_.secondPasswordState;
        if (pin == 2 || pin == 3) run_.secondPasswordNewPin = false;
        if (pin == 4 || pin == 5) run_.secondPasswordNewPin = true;
        // 2 and 3 open the window that asks for the second password, 4 and 5 the one that edits
        // it; 3 and 4 also send commands to the window just made. Other values open neither.
        switch (run_.secondPasswordState) {
          case 2: ctx_.windows.MakeWindow(WindowId::SecondPasswordInput); break;
          case 3:
            ctx_.windows.MakeWindow(WindowId::SecondPasswordInput);
            ctx_.windows.SendWindowMsg(WindowId::SecondPasswordInput, WindowMsg::Command, 287);
            break;
          case 4:
            ctx_.windows.MakeWindow(WindowId::SecondPasswordEdit);
            ctx_.windows.SendWindowMsg(WindowId::SecondPasswordEdit, WindowMsg::Command, 287);
            ctx_.windows.SendWindowMsg(WindowId::SecondPasswordEdit, WindowMsg::Command, 179, 1);
            break;
          case 5: ctx_.windows.MakeWindow(WindowId::SecondPasswordEdit); break;
          default: break;
        }
      }
      break;
    case 8:
      Wallpaper();
      ctx_.windows.MakeWindow(WindowId::NewMakeCharacter);
      break;
    case 9:
      Wallpaper();
      SendPacket(requests::RequestSelectCharacter(run_.pending[charrec::kSlot]));
      ShowWaiting(122);
      break;
    case 10:
      Wallpaper();
      SendPacket(loginpackets::MakeCharacter(run_.pending));
      ShowWaiting(123);
      break;
    case 11: {
      Wallpaper();
      const CharRecord* record = chars_.FindSlot(run_.pending[charrec::kSlot]);
      if (record)
        SendPacket(loginpackets::DeleteCharacter(settings_.languageType, charrec::U32(*record, charrec::kCharId),
                                                 confirmation_));
      ShowWaiting(124);
      break;
    }
    case 12: {
      // The user data is loaded with the character's id this time; state 5 loaded it with 0,
      // before a character was chosen.
      Services().LoadUserData(run_.serverName, s.Character().accountId, s.Character().charId);
      Wallpaper();
      connectResult_ = Connect(run_.mapServer) ? 1 : 0;
      if (!connectResult_) {
        ConnectFailure(true);
        break;
      }
      ResetKeys(1);
      // The cash shop opens on its first tab in the new session.
      if (platform::SettingsStore* store = s.Settings()) {
        CRegistryKey key(*store);
        const uint32_t firstTab = 0;
        if (key.Create(RegistryRoot::LocalMachine, ProgramRegistryKey() + "\\Quelbit"))
          key.SetValue("CASH_CATEGORY", REG_DWORD, &firstTab, 4);
      }
      SendPacket(requests::RequestMapLogin(s.Character().accountId, s.Character().charId, run_.loginId1,
                                           platform::GetTickMs(), static_cast<uint8_t>(s.GetSex())));
      s.SetInstantVar(17, 1);
      // The hold begins only after the map login has been handed to the connection, so that
      // request is not among those it affects.
      ctx_.connection.SetHoldSend(true);
      ShowWaiting(122);
      break;
    }
    case 13:
      ShowAccountList(true);
      break;
    case 24:
      ctx_.windows.MakeWindow(WindowId::LoginOtp);
      break;
    case 25:
      // A replay that opens goes straight on to state 28; one that does not shows a message and
      // returns towards the replay list through 26.
      if (ctx_.replay.OpenSelected()) {
        nextSubMode = 28;
      } else {
        Box(Msg(3150), 4);
        nextSubMode = 26;
      }
      break;
    case 26:
      SendMsg(LoginModeMsg::ChooseReplays, 0, 0, 0, 0);
      subMode = 27;
      OnChangeSubMode(27);
      break;
    case 27: {
      Wallpaper();
      ctx_.windows.MakeWindow(WindowId::SelectReplayData);
      std::vector<std::string> files = ctx_.replay.ScanFiles();
      // A list with more files than kMaxServers is shown empty, not cut to the limit.
      if (files.size() > kMaxServers) files.clear();
      for (const std::string& file : files) ctx_.windows.AddListLine(186, file);
      ctx_.windows.SendWindowMsg(WindowId::SelectReplayData, WindowMsg::SelectRow);
      break;
    }
    case 28:
      StartReplay();
      break;
    case 29:
      SyncDisplayOption();
      SetWallpaperName(kReplayWarningPicture);
      ctx_.windows.MakeWindow(WindowId::NoticeConfirm);
      ctx_.windows.SendWindowMsg(WindowId::NoticeConfirm, WindowMsg::SetModeMessage, 10026);
      break;
    case 30:
      MakeListWindow(10028, "NUMZONE");
      // Each zone pairs a number with a map: the map gives the text shown here, and the number is
      // what state 31 sends.
      for (const auto& zone : zones_) ctx_.windows.AddListLine(2, s.GetMapDisplayName(GetRswName(zone.second)));
      break;
    case 31:
      if (!zones_.empty())
        SendPacket(requests::RequestZoneChoice(run_.pending[charrec::kSlot], static_cast<uint8_t>(zones_[0].first)));
      break;
    case 38: {
      ServerAddress address;
      address.SetHost(settings_.loginHost.substr(0, 128));
      connectResult_ = Connect(address) ? 1 : 0;
      if (!connectResult_) {
        // This state never sets expectAccountId, so the failure has no flag to clear.
        ConnectFailure(false);
        break;
      }
      SendCodedLogin();
      stateTime_ = platform::GetTickMs();
      ShowWaiting(122);
      break;
    }
    default:
      break;
  }
}

void CLoginMode::ShowSystemErrorBox(const std::string& text) { Context().env.ErrorBoxes().Show(text.c_str()); }

void CLoginMode::EnterMap(const std::string& map) { Context().runner.ChangeMode(1, map.c_str()); }

// Turns the recorded header into the client state of a character who has just logged in, then
// enters the map as EnterMap() would. Identity, position and map are set before
// RestoreRecordedState(), and the mode changes last, when all of it is in place.
void CLoginMode::StartReplay() {
  CClientState& s = ctx_.state;
  ctx_.windows.DeleteWindow(WindowId::Roulette);
  ClearCarriedItems();
  ctx_.replay.SetReplayState(6);
  const ReplayStartHeader header = ctx_.replay.RecordedHeader();
  if (header.mapName.empty()) {
    // Nothing was opened: back to the replay list.
    nextSubMode = 26;
    return;
  }
  s.SetCharName(header.characterName);
  s.Character().charId = header.characterId;
  s.Character().accountId = header.accountId;
  s.SetPlayerStartPos(header.x, header.y, header.direction);
  s.SetMapName(header.mapName);
  ctx_.replay.RestoreRecordedState();
  const std::string map = header.mapName + ".rsw";
  Context().runner.ChangeMode(1, map.c_str());
}

// Services 6, 10 and 12 clear the display option; the shell's flags of the
// services that keep them follow it.
void CLoginMode::SyncDisplayOption() {
  const int lang = settings_.languageType;
  uint8_t& option = ctx_.state.Login().area.displayOption;
  if (lang == 6 || lang == 10 || lang == 12) option = 0;
  if (lang == 0 || lang == 6 || lang == 10 || lang == 12) Services().SetShellDisplayFlags(option, option);
}

// ---- login requests ----

void CLoginMode::SendLoginRequest() {
  const uint8_t type = loginpackets::GetClientType(settings_.languageType, settings_.serverType);
  const int lang = settings_.languageType;
  // Languages 0, 12 and 18 log in with the launcher's token and account name, the others with the
  // typed account and password.
  if (lang == 0 || lang == 12 || lang == 18) {
    SendPacket(requests::RequestLauncherLogin(static_cast<uint32_t>(settings_.clientVersion), type,
                                              run_.launcherAccount, settings_.hardwareAddress,
                                              settings_.localAddress, run_.launcherToken.Reveal()));
  } else {
    SendPacket(loginpackets::AccountLogin(static_cast<uint32_t>(settings_.clientVersion), account_,
                                          password_.Reveal(), type, lang, settings_.cipherKeys));
  }
  // Done on both branches, so a typed password does not stay in memory even when the token was
  // what was sent.
  password_.Wipe();
}

void CLoginMode::SendDigestAnswer(std::span<const uint8_t> key) {
  // The digest has to be made before the wipe, as it is the last use of the password; from here on
  // only the digest is sent.
  const auto digest = loginpackets::LoginDigest(key, password_.Reveal(), settings_.passwordEncrypt2);
  password_.Wipe();
  // The start flag is folded into the connection number by adding 10: connection 3 is sent as 3,
  // or as 13 with the flag. The sum is cut to one byte.
  const uint8_t connection = static_cast<uint8_t>(chosenConnection_ + (run_.startupFlag ? 10 : 0));
  SendPacket(loginpackets::DigestAnswer(settings_.languageType, static_cast<uint32_t>(settings_.clientVersion),
                                        account_, digest,
                                        loginpackets::GetClientType(settings_.languageType, settings_.serverType),
                                        connection));
  ShowWaiting(122);
}

void CLoginMode::SendCodedLogin() {
  SendPacket(loginpackets::CodedLogin(account_, password_.Reveal(), accountClass_, settings_.cipherKeys));
  password_.Wipe();
}

// Counts on the records being filled from the front: the first character id of 0 ends the search.
// Ids in slots 0, 4 and 2 give 4, and an empty list gives -1.
int CLoginMode::GetHighestSlot() const {
  int highest = -1;
  for (const CharRecord& r : chars_.records) {
    if (charrec::U32(r, charrec::kCharId) == 0) break;
    highest = std::max(highest, static_cast<int>(r[charrec::kSlot]));
  }
  return highest;
}

bool CLoginMode::ShowSlotMenu(char character, bool reuse) {
  // A menu is built over several calls: the first passes reuse as false and starts an empty one,
  // the later ones add to it.
  if (!reuse) {
    slotMenu_.clear();
    ctx_.windows.DeleteWindow(WindowId::Menu);
    ctx_.windows.MakeWindow(WindowId::Menu);
  }
  if (!ctx_.windows.HasWindow(WindowId::Menu)) return false;
  // A character other than these three maps to 0 and adds no row, but the menu is still moved and
  // reported if it already has one.
  int message = character == '-' ? 2163 : character == '.' ? 2164 : character == '/' ? 2165 : 0;
  if (message) {
    const std::string text = Msg(message);
    ctx_.windows.SendWindowMsg(WindowId::Menu, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()));
    ctx_.windows.SendWindowMsg(WindowId::Menu, WindowMsg::FitMenu);
    // Added exactly when a row is added, which keeps the rows and slotMenu_ in step;
    // SlotMenuChoice relies on it to turn a row number back into its character.
    slotMenu_.push_back(character);
  }
  if (slotMenu_.empty()) return false;
  ctx_.windows.MoveToMouse(WindowId::Menu);
  return true;
}

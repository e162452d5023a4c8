/*
 * Runs the program as a series of modes and gives them a shared frame loop, fades, balloons and
 * quit handling. CModeRunner::Run owns each mode in a local pointer and takes it through OnInit,
 * OnRun and OnExit; currentMode only points at it. Requests travel through flags: ChangeMode, Quit
 * and message 2 clear loopFlag, RunFrameLoop sees that before its next frame and fades out, and
 * Run then looks at running, nextModeType and nextMapName.
 */
#include "shell/Mode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/input/EventPump.h"
#include "platform/input/Input.h"
#include "shell/ClientInfo.h"
#include "shell/Environment.h"
#include "shell/FrameTimer.h"
#include "shell/Language.h"
#include "shell/MainThreadQueue.h"
#include "shell/FramePacer.h"
#include "shell/MainWindow.h"
#include "shell/Mouse.h"
#include "shell/TimeScheduler.h"
#include "platform/text/LogText.h"

namespace {

// The page opened for language type 11 when the program is quit or closed.
constexpr const char* kOperatorHomePage = "https://www.tirnavel.example/";

// The length is tested before the copy, so a refused name leaves the field as it was: 39
// characters and the NUL fill the 40 bytes, 40 characters are refused. Null counts as an empty
// name.
bool CopyName(char (&field)[CModeRunner::kNameSize], const char* name) {
  if (!name) name = "";
  size_t n = std::strlen(name);
  if (n >= CModeRunner::kNameSize) return false;
  std::memcpy(field, name, n + 1);
  return true;
}

}  // namespace

void OpenOperatorHomePage() { platform::OpenWebPage(kOperatorHomePage); }

void SaveUserDataOnQuit(ModeContext& context) {
  WebServices& web = context.env.web;
  web.SaveAccountLinkedUserData();
  // GetGameMode returns null in the login mode and between modes; then only the account data and
  // the display log are handled.
  if (context.runner.GetGameMode()) {
    web.SaveCharacterLinkedUserData();
    web.StopRecruiting();
  }
  web.PostDisplayLog();
}

// ---------------------------------------------------------------------------
// CMode

CMode::CMode(ModeContext& context) : context_(context) {
  uint32_t now = platform::GetTickMs();
  balloonTextTime = pictureBalloonTime = cursorStart = now;
}

CMode::~CMode() = default;

int CMode::OnRun() { return 0; }
void CMode::OnInit(const char*) {}
void CMode::OnExit() {}
void CMode::OnUpdate() {}
void CMode::OnFrame(int) {}
void CMode::OnChangeSubMode(int) {}

intptr_t CMode::SendMsg(int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
  switch (message) {
    case 2: {
      SaveUserDataOnQuit(context_);
      CModeRunner& runner = context_.runner;
      // Both flags are needed: loopFlag ends this mode's frame loop, and running keeps Run from
      // building another mode.
      if (runner.currentMode) runner.currentMode->loopFlag = 0;
      if (context_.env.clientInfo.languageType == 11) OpenOperatorHomePage();
      runner.running = 0;
      return 0;
    }
    case 68:
      screenshotRequested = true;
      // The text to put before the file name comes as the first argument.
      if (a) modeText = reinterpret_cast<const char*>(a);
      return 0;
    default: return 0;
  }
}

void CMode::SetCursorAction(int action) {
  if (action == cursorAction) return;
  cursorAction = action;
  cursorFrame = 0;
  cursorStart = platform::GetTickMs();
  context_.env.windows.SendWindowMgrMsg(15, action, 0);
}

void CMode::DrawFadeIn() {
  // The fade starts with this frame, at no time elapsed: opaque however the
  // clock moved meanwhile.
  uint32_t elapsed = 0;
  if (fadeInPending) {
    context_.runner.fadeTime = platform::GetTickMs();
    context_.env.sound.FadeInBgm();
    fadeInPending = false;
  } else {
    elapsed = platform::GetTickMs() - context_.runner.fadeTime;
  }
  // The alpha in the top byte falls by one per millisecond: 0 ms gives 255, 100 ms gives 155, and
  // from 255 ms on nothing is drawn.
  if (elapsed < 255) {
    RenderSeam& r = context_.env.render;
    r.DrawSolidRect(0, 0, r.GetWidth(), r.GetHeight(), (255 - elapsed) << 24);
  }
}

void CMode::FadeOut(bool withLogo) {
  context_.env.sound.FadeOutBgm();
  uint32_t& fadeTime = context_.runner.fadeTime;
  fadeTime = platform::GetTickMs();
  RenderSeam& r = context_.env.render;
  r.EndScene();
  // Asked to end by the system (a signal, the session's logout): the
  // program goes at once, without the quarter second of fading.
  if (platform::TerminationRequested()) return;
  // In the background with a full screen nothing is shown: the fade takes
  // its time all the same, without drawing its frames (as the modes' frames
  // draw nothing there).
  if (!context_.mainWindow.IsAppActive() && r.IsFullScreen()) {
    const uint32_t elapsed = platform::GetTickMs() - fadeTime;
    // Time already spent since fadeTime was set is taken off: after 5 ms the sleep is 250 ms. The
    // test keeps the unsigned subtraction from wrapping.
    if (elapsed <= 254) platform::SleepMs(255 - elapsed);
    return;
  }
  for (;;) {
    // The alpha follows the clock and not a frame count, so a slow frame skips steps instead of
    // stretching the fade.
    uint32_t elapsed = platform::GetTickMs() - fadeTime;
    if (elapsed > 254) break;
    r.DrawSolidRect(0, 0, r.GetWidth(), r.GetHeight(), (elapsed & 0xFF) << 24);
    if (withLogo) context_.env.windows.DrawBitmap(r.GetWidth() - 192, r.GetHeight() - 122, "tov_logo.bmp");
    if (r.BeginScene()) r.CountFrame(1);
    r.PresentFrame();
    // One frame at a time (and time moves on under a test clock).
    platform::SleepMs(1);
  }
}

int CMode::ShowBalloonText(const char* text, int x, int y, uint32_t colorRgb, uint8_t style, bool underscores) {
  if (!text || !*text) return 0;
  std::string buffer = underscores ? ReplaceUnderscores(text, context_.env.clientInfo.codePage) : std::string(text);
  if (buffer.size() > 1023) buffer.resize(1023);
  // Each call restarts the 100 ms life that ExpireBalloonText checks, so a balloon stays up while
  // calls keep coming.
  balloonTextTime = platform::GetTickMs();
  WindowSystem& s = context_.env.windows;
  if (balloonText) {
    s.BringToTop(balloonText);
  } else {
    balloonText = s.MakeTextBalloon();
    if (!balloonText) return 0;
  }
  // Swaps the lowest and the third byte and keeps the middle one: 0x112233 becomes 0x332211.
  uint32_t swapped = ((colorRgb & 0xFF) << 16) | (colorRgb & 0xFF00) | ((colorRgb >> 16) & 0xFF);
  balloonText->SetBalloon(style, buffer, 35, swapped, 0, 0x88000000u);
  RenderSeam& r = context_.env.render;
  // The balloon may stick out 3 pixels at each edge: with a screen width of 800 and a balloon of
  // 100, x = 790 becomes 703 and x = -10 becomes -3. The right and bottom limits are applied last,
  // so they win when the balloon is larger than the screen.
  int bx = std::min(std::max(x, -3), r.GetWidth() - balloonText->Width() + 3);
  int by = std::min(std::max(y, -3), r.GetHeight() - balloonText->Height() + 3);
  return balloonText->Move(bx, by);
}

void CMode::ShowPictureBalloon(const char* bitmapName, int x, int y) {
  if (!bitmapName || !*bitmapName) return;
  WindowSystem& s = context_.env.windows;
  std::string name = s.GetUIPath(bitmapName);
  int width = 0, height = 0;
  // Returns before the time is refreshed, so a picture balloon already up is left to expire.
  if (!s.GetBitmapSize(name, &width, &height)) return;
  pictureBalloonTime = platform::GetTickMs();
  if (pictureBalloon) {
    s.BringToTop(pictureBalloon);
  } else {
    pictureBalloon = s.MakePictureBalloon(width, height);
    if (!pictureBalloon) return;
  }
  pictureBalloon->SetBitmapName(name);
  pictureBalloon->Move(x, y);
}

void CMode::RemoveBalloonText() {
  if (balloonText) {
    context_.env.windows.PostDeleteWindow(balloonText);
    balloonText = nullptr;
  }
  balloonTextTime = platform::GetTickMs();
}

void CMode::ExpireBalloonText() {
  if (balloonText && platform::GetTickMs() - balloonTextTime >= 100) {
    context_.env.windows.PostDeleteWindow(balloonText);
    balloonText = nullptr;
  }
}

void CMode::ExpirePictureBalloon() {
  // Strictly more than 100 ms, where the text balloon already goes at exactly 100.
  if (pictureBalloon && platform::GetTickMs() - pictureBalloonTime > 100) {
    context_.env.windows.PostDeleteWindow(pictureBalloon);
    pictureBalloon = nullptr;
  }
}

bool CMode::ApplyPendingSubMode() {
  // While the window manager holds, the request stays pending and is tried again before each
  // frame; a later request replaces it.
  if (context_.env.windows.IsWindowMgrHolding() || nextSubMode == -1) return false;
  subMode = nextSubMode;
  subModeCounter = 0;
  // Cleared before the handler runs, so a sub-mode requested inside OnChangeSubMode is kept for
  // the next frame.
  nextSubMode = -1;
  OnChangeSubMode(subMode);
  return true;
}

int CMode::RunFrameLoop(bool countSubMode, bool sleepAfterFrame) {
  FramePacer pacer(context_.frames.Period());
  while (loopFlag && !context_.mainWindow.closeRequested) {
    ApplyPendingSubMode();
    OnUpdate();
    if (countSubMode) ++subModeCounter;
    EndModeFrame(pacer, context_.mainWindow, context_.env.render, sleepAfterFrame);
  }
  FadeOut(false);
  return 1;
}

// ---------------------------------------------------------------------------
// CPlainMode

int CPlainMode::OnRun() { return RunFrameLoop(false, true); }

void CPlainMode::OnUpdate() {
  ModeContext& context = Context();
  context.mainWindow.ProcessMessages();
  // The messages just handled may have closed the window or ended the mode; then the rest of the
  // frame is skipped.
  if (!loopFlag || context.mainWindow.closeRequested) return;
  // Turns the mouse input queued during ProcessMessages into this frame's button states, so it
  // belongs between the pump and ProcessInput.
  context.mouse.Update();
  WindowSystem& windows = context.env.windows;
  windows.ProcessInput(context.mouse);
  windows.OnProcess();
  if (CTimeScheduler* scheduler = context.env.managers.Scheduler()) scheduler->Run();
  context.frames.DueFrames();
  // The windows' quads are queued before the scene draws the lists.
  windows.RenderWallpaper();
  windows.RenderWindows();
  RenderSeam& r = context.env.render;
  // When the scene cannot begin, fadeInPending stays set, so the fade still starts with the first
  // frame really drawn.
  if (r.BeginScene()) {
    DrawFadeIn();
    r.EndScene();
    r.CountFrame(1);
  }
  r.PresentFrame();
  ExpireBalloonText();
  ExpirePictureBalloon();
  if (++frames_ == 1) {
    std::fprintf(stderr, "tirnavel: first frame\n");
    context.env.clientState.InitAfterFirstFrame();
    r.MakeSpareSheets();
  }
}

// ---------------------------------------------------------------------------
// CModeRunner

ModeFactory CModeRunner::SetModeFactory(ModeFactory factory) {
  ModeFactory previous = std::move(factory_);
  factory_ = std::move(factory);
  return previous;
}

void CModeRunner::Reset() {
  running = 1;
  currentMode = nullptr;
  std::memset(mapName, 0, sizeof mapName);
  std::memset(nextMapName, 0, sizeof nextMapName);
  modeType = nextModeType = 0;
  fadeTime = 0;
}

std::unique_ptr<CMode> CModeRunner::BuildMode(int type) {
  if (factory_) return factory_(type, context_);
  return std::make_unique<CPlainMode>(context_);
}

void CModeRunner::Run(int type, const char* name) {
  if (!CopyName(mapName, name)) {
    std::fprintf(stderr, "tirnavel: mode name too long: %s\n", platform::LogText(name).c_str());
    return;
  }
  std::memcpy(nextMapName, mapName, sizeof(mapName));
  modeType = nextModeType = type;
  while (running == 1 && !context_.mainWindow.closeRequested) {
    // The requested values become the current ones only here, after the old mode is gone. A mode
    // that ends with no ChangeMode is built again with the same type and name, unless running or
    // closeRequested stops the loop.
    modeType = nextModeType;
    std::memcpy(mapName, nextMapName, sizeof(mapName));
    std::unique_ptr<CMode> mode = BuildMode(modeType);
    if (!mode) {
      // A mode that cannot be built ends the run.
      std::fprintf(stderr, "tirnavel: mode %d cannot be built\n", modeType);
      running = 0;
      break;
    }
    currentMode = mode.get();
    // The mode's first drawn frame fades the picture in from black and the
    // music back up from the previous mode's fade-out (CMode::DrawFadeIn).
    currentMode->fadeInPending = true;
    currentMode->OnInit(mapName);
    currentMode->OnRun();
    // A termination request ended the loop: the mode's exit and the shutdown
    // (where the settings, layouts and options are saved) run at their own
    // pace from here, however long the mode takes to go.
    if (platform::TerminationRequested()) platform::TerminationTaken();
    currentMode->OnExit();
    // Cleared before the mode is deleted, so GetGameMode and GetLoginMode return null while its
    // destructor runs.
    currentMode = nullptr;
    mode.reset();
  }
}

bool CModeRunner::ChangeMode(int type, const char* name) {
  if (type != 0 && type != 1) return false;
  // The local copy keeps a name that is too long from touching nextMapName. A request made before
  // Run starts has no effect, since Run sets both next fields from its own arguments.
  char copy[kNameSize];
  if (!CopyName(copy, name)) return false;
  if (currentMode) currentMode->loopFlag = 0;
  std::memcpy(nextMapName, copy, sizeof(copy));
  nextModeType = type;
  return true;
}

void CModeRunner::Quit() {
  if (context_.env.clientInfo.languageType == 11) OpenOperatorHomePage();
  if (currentMode) currentMode->loopFlag = 0;
  running = 0;
}

// modeType changes only at the next pass of Run, so the game mode is still found here during its
// OnExit, even after a ChangeMode to the login mode.
CMode* CModeRunner::GetGameMode() const { return modeType == 1 ? currentMode : nullptr; }
CMode* CModeRunner::GetLoginMode() const { return modeType == 0 ? currentMode : nullptr; }

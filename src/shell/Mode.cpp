#include "shell/Mode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/input/Input.h"
#include "shell/ClientInfo.h"
#include "shell/FrameTimer.h"
#include "shell/MainWindow.h"
#include "shell/Mouse.h"
#include "shell/RenderSeam.h"
#include "shell/Services.h"
#include "shell/TimeScheduler.h"

CModeRunner g_modeRunner;

namespace {

// The page opened for language type 11 when the program is quit or closed.
constexpr const char* kOperatorHomePage = "https://www.tirnavel.example/";

uint32_t g_fadeTime = 0;

ModeFactory& Factory() {
  static ModeFactory factory;
  return factory;
}

std::unique_ptr<CMode> BuildMode(int modeType) {
  if (Factory()) return Factory()(modeType);
  return std::make_unique<CPlainMode>();
}

bool CopyName(char (&field)[CModeRunner::kNameSize], const char* name) {
  if (!name) name = "";
  size_t n = std::strlen(name);
  if (n >= CModeRunner::kNameSize) return false;
  std::memcpy(field, name, n + 1);
  return true;
}

}  // namespace

ModeFactory SetModeFactory(ModeFactory factory) {
  ModeFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

void OpenOperatorHomePage() { platform::OpenWebPage(kOperatorHomePage); }

void SaveUserDataOnQuit() {
  ShellServices& s = Services();
  s.SaveAccountLinkedUserData();
  if (g_modeRunner.GetGameMode()) {
    s.SaveCharacterLinkedUserData();
    s.StopRecruiting();
  }
  s.PostDisplayLog();
}

// ---------------------------------------------------------------------------
// CMode

CMode::CMode() {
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
    case 2:
      SaveUserDataOnQuit();
      if (g_modeRunner.currentMode) g_modeRunner.currentMode->loopFlag = 0;
      if (g_clientInfo.languageType == 11) OpenOperatorHomePage();
      g_modeRunner.running = 0;
      return 0;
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
  Services().SendWindowMgrMsg(15, action, 0);
}

void CMode::DrawFadeIn() {
  if (fadeInPending) {
    g_fadeTime = platform::GetTickMs();
    Services().FadeInBgm();
    fadeInPending = false;
  }
  uint32_t elapsed = platform::GetTickMs() - g_fadeTime;
  if (elapsed < 255) {
    RenderSeam& r = GetRenderSeam();
    r.DrawSolidRect(0, 0, r.GetWidth(), r.GetHeight(), (255 - elapsed) << 24);
  }
}

void CMode::FadeOut(bool withLogo) {
  Services().FadeOutBgm();
  g_fadeTime = platform::GetTickMs();
  RenderSeam& r = GetRenderSeam();
  r.EndScene();
  for (;;) {
    uint32_t elapsed = platform::GetTickMs() - g_fadeTime;
    if (elapsed > 254) break;
    r.DrawSolidRect(0, 0, r.GetWidth(), r.GetHeight(), (elapsed & 0xFF) << 24);
    if (withLogo) Services().DrawBitmap(r.GetWidth() - 192, r.GetHeight() - 122, "tov_logo.bmp");
    if (r.BeginScene()) r.CountFrame(1);
    r.PresentFrame();
    // One frame at a time (and time moves on under a test clock).
    platform::SleepMs(1);
  }
}

int CMode::ShowBalloonText(const char* text, int x, int y, uint32_t colorRgb, uint8_t style, bool underscores) {
  if (!text || !*text) return 0;
  std::string buffer = underscores ? Services().ReplaceUnderscores(text) : std::string(text);
  if (buffer.size() > 1023) buffer.resize(1023);
  balloonTextTime = platform::GetTickMs();
  ShellServices& s = Services();
  if (balloonText) {
    s.BringToTop(balloonText);
  } else {
    balloonText = s.MakeTextBalloon();
    if (!balloonText) return 0;
  }
  uint32_t swapped = ((colorRgb & 0xFF) << 16) | (colorRgb & 0xFF00) | ((colorRgb >> 16) & 0xFF);
  balloonText->SetBalloon(style, buffer, 35, swapped, 0, 0x88000000u);
  RenderSeam& r = GetRenderSeam();
  int bx = std::min(std::max(x, -3), r.GetWidth() - balloonText->Width() + 3);
  int by = std::min(std::max(y, -3), r.GetHeight() - balloonText->Height() + 3);
  return balloonText->Move(bx, by);
}

void CMode::ShowPictureBalloon(const char* bitmapName, int x, int y) {
  if (!bitmapName || !*bitmapName) return;
  ShellServices& s = Services();
  std::string name = s.GetUIPath(bitmapName);
  int width = 0, height = 0;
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
    Services().PostDeleteWindow(balloonText);
    balloonText = nullptr;
  }
  balloonTextTime = platform::GetTickMs();
}

void CMode::ExpireBalloonText() {
  if (balloonText && platform::GetTickMs() - balloonTextTime >= 100) {
    Services().PostDeleteWindow(balloonText);
    balloonText = nullptr;
  }
}

void CMode::ExpirePictureBalloon() {
  if (pictureBalloon && platform::GetTickMs() - pictureBalloonTime > 100) {
    Services().PostDeleteWindow(pictureBalloon);
    pictureBalloon = nullptr;
  }
}

bool CMode::ApplyPendingSubMode() {
  if (Services().IsWindowMgrHolding() || nextSubMode == -1) return false;
  subMode = nextSubMode;
  subModeCounter = 0;
  nextSubMode = -1;
  OnChangeSubMode(subMode);
  return true;
}

int CMode::RunFrameLoop(bool countSubMode, bool sleepAfterFrame) {
  while (loopFlag && !g_closeRequested) {
    ApplyPendingSubMode();
    OnUpdate();
    if (countSubMode) ++subModeCounter;
    if (sleepAfterFrame) platform::SleepMs(1);
  }
  FadeOut(false);
  return 1;
}

// ---------------------------------------------------------------------------
// CPlainMode

int CPlainMode::OnRun() { return RunFrameLoop(false, true); }

void CPlainMode::OnUpdate() {
  ProcessWindowMessages();
  if (!loopFlag || g_closeRequested) return;
  g_mouse.Update();
  if (CTimeScheduler* scheduler = CTimeScheduler::GetInstance()) scheduler->Run();
  GetDueFrames();
  RenderSeam& r = GetRenderSeam();
  if (r.BeginScene()) {
    DrawFadeIn();
    r.EndScene();
    r.CountFrame(1);
  }
  r.PresentFrame();
  ExpireBalloonText();
  ExpirePictureBalloon();
  if (++frames_ == 1) std::fprintf(stderr, "tirnavel: first frame\n");
}

// ---------------------------------------------------------------------------
// CModeRunner

void CModeRunner::Run(int type, const char* name) {
  if (!CopyName(mapName, name)) {
    std::fprintf(stderr, "tirnavel: mode name too long: %s\n", name);
    return;
  }
  std::memcpy(nextMapName, mapName, sizeof(mapName));
  modeType = nextModeType = type;
  while (running == 1 && !g_closeRequested) {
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
    currentMode->OnInit(mapName);
    currentMode->OnRun();
    currentMode->OnExit();
    currentMode = nullptr;
    mode.reset();
  }
}

bool CModeRunner::ChangeMode(int type, const char* name) {
  if (type != 0 && type != 1) return false;
  char copy[kNameSize];
  if (!CopyName(copy, name)) return false;
  if (currentMode) currentMode->loopFlag = 0;
  std::memcpy(nextMapName, copy, sizeof(copy));
  nextModeType = type;
  return true;
}

void CModeRunner::Quit() {
  if (g_clientInfo.languageType == 11) OpenOperatorHomePage();
  if (currentMode) currentMode->loopFlag = 0;
  running = 0;
}

CMode* CModeRunner::GetGameMode() const { return modeType == 1 ? currentMode : nullptr; }
CMode* CModeRunner::GetLoginMode() const { return modeType == 0 ? currentMode : nullptr; }

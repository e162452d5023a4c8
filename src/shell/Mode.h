#pragma once
// Modes and the mode runner. The program is always in one mode (the login mode
// or the game mode); the one CModeRunner builds the mode of the requested type,
// runs it to its end, deletes it and builds the next one until the program is
// to end. Mode changes, quit requests and sub-mode changes only set flags; they
// take effect when the current frame has ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/GameModeMsg.h"
#include "shell/LoginModeMsg.h"

class CMainWindow;
class CModeRunner;
class FrameTimer;
class CMouse;
class MainThreadQueue;
class ModeWindow;
struct ShellEnvironment;

// What a mode receives from whoever makes it: the shell's environment of
// ports, the mode runner, the main window, the mouse and the frame timer.
// Modes reach nothing else of the shell.
struct ModeContext {
  ShellEnvironment& env;
  CModeRunner& runner;
  CMainWindow& mainWindow;
  CMouse& mouse;
  FrameTimer& frames;
};

class CMode {
 public:
  explicit CMode(ModeContext& context);
  virtual ~CMode();
  CMode(const CMode&) = delete;
  CMode& operator=(const CMode&) = delete;

  // Slot 1: the frame loop; returns when the mode ends.
  virtual int OnRun();
  // Slot 2: set-up with the map or screen name.
  virtual void OnInit(const char* name);
  // Slot 3: tear-down.
  virtual void OnExit();
  // Slot 4: one frame.
  virtual void OnUpdate();
  // Slot 5: a frame variant with a flag.
  virtual void OnFrame(int flag);
  // Slot 6: the message handler (2 quit, 68 screenshot).
  virtual intptr_t SendMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  // The same with a named message of the game mode or the login mode.
  intptr_t SendMsg(GameModeMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    return SendMsg(static_cast<int>(message), a, b, c, d);
  }
  intptr_t SendMsg(LoginModeMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    return SendMsg(static_cast<int>(message), a, b, c, d);
  }
  // Slot 7: called when nextSubMode is applied.
  virtual void OnChangeSubMode(int subMode);

  void SetCursorAction(int action);
  // The mouse cursor of the mode, animated from "cursors.act", and the
  // screenshot taken after a frame when screenshotRequested is set (both drawn
  // by the render layer, 3dlib/CursorMode.cpp).
  void DrawCursor();
  void SaveScreenShot();
  // Fade-in after drawing (every frame) and the fade-out at the end of a mode.
  // The fade-in's first frame is black all over (nothing under it shows).
  void DrawFadeIn();
  bool FadeInCoversFrame() const { return fadeInPending; }
  void FadeOut(bool withLogo);
  // Balloons; the text balloon returns the result of its move (0 when empty
  // or when the balloon cannot be made).
  int ShowBalloonText(const char* text, int x, int y, uint32_t colorRgb, uint8_t style, bool underscores);
  void ShowPictureBalloon(const char* bitmapName, int x, int y);
  void RemoveBalloonText();
  void ExpireBalloonText();
  void ExpirePictureBalloon();

  // Requests a sub-mode change before the next frame.
  void RequestSubMode(int subMode) { nextSubMode = subMode; }
  // Applies a pending sub-mode change (unless the window manager holds).
  bool ApplyPendingSubMode();
  // The frame loop of the modes: while loopFlag is set and the main window is
  // not closing, apply a pending sub-mode change, then run one frame
  // (OnUpdate); the login mode counts subModeCounter after each frame, the game
  // mode sleeps 1 ms. Ends with FadeOut without the logo; returns 1.
  int RunFrameLoop(bool countSubMode, bool sleepAfterFrame);

  ModeContext& Context() const { return context_; }

  int32_t subMode = 0;
  int32_t subModeCounter = 0;
  int32_t nextSubMode = -1;
  // The next drawn frame starts the fade-in (the runner sets it for a new mode).
  bool fadeInPending = false;
  int32_t loopFlag = 1;
  int32_t field1 = 1;
  ModeWindow* balloonText = nullptr;
  uint32_t balloonTextTime = 0;
  ModeWindow* pictureBalloon = nullptr;
  uint32_t pictureBalloonTime = 0;
  uint32_t cursorStart = 0;
  int32_t field2 = 0;
  bool screenshotRequested = false;
  float cursorOffsetX = 0, cursorOffsetY = 0;
  std::string modeText;
  int32_t cursorAction = 0;
  int32_t cursorFrame = 0;

 private:
  ModeContext& context_;
};

// The mode that runs until the login and game modes are built: it pumps the
// window messages, updates the mouse, runs the schedules and draws empty
// frames.
class CPlainMode : public CMode {
 public:
  using CMode::CMode;
  int OnRun() override;
  void OnUpdate() override;

 private:
  uint64_t frames_ = 0;
};

// Builds the mode of a type (0 login, 1 game) in a context. Until those modes
// exist every type gets a CPlainMode.
using ModeFactory = std::function<std::unique_ptr<CMode>(int modeType, ModeContext& context)>;

class CModeRunner {
 public:
  static constexpr size_t kNameSize = 40;  // 39 characters and the NUL

  // The modes it builds get the context (which holds this runner).
  explicit CModeRunner(ModeContext& context) : context_(context) {}
  CModeRunner(const CModeRunner&) = delete;
  CModeRunner& operator=(const CModeRunner&) = delete;

  // Installs a factory (an empty one restores the default); returns the previous one.
  ModeFactory SetModeFactory(ModeFactory factory);
  // Puts the runner back to its state at program start (the factory stays).
  void Reset();

  // The program's main loop. A name that does not fit 39 characters is refused.
  void Run(int modeType, const char* name);
  // Ends the current mode after its frame and builds the requested one next;
  // false (nothing changes) for a name that does not fit.
  bool ChangeMode(int modeType, const char* name);
  void Quit();
  // The current mode when it is the game mode (type 1) / the login mode (0).
  CMode* GetGameMode() const;
  CMode* GetLoginMode() const;

  int32_t running = 1;
  CMode* currentMode = nullptr;
  char mapName[kNameSize] = {};
  char nextMapName[kNameSize] = {};
  int32_t modeType = 0;
  int32_t nextModeType = 0;
  // When the last fade in or out started (the modes share it).
  uint32_t fadeTime = 0;

 private:
  std::unique_ptr<CMode> BuildMode(int type);

  ModeContext& context_;
  ModeFactory factory_;
};

// Opens the operator's home page (language type 11 on quit and close).
void OpenOperatorHomePage();
// Saves the web-service data that a quit or a close of the window saves.
void SaveUserDataOnQuit(ModeContext& context);

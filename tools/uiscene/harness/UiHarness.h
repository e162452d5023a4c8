#pragma once
// The UI harness: the real window manager over a window context of recording
// ports, a software screen, a text font (the box test font or real glyphs)
// and a fake clock, driven frame by frame with scripted mouse and keys. Scenes and tests build windows, run
// frames and look at what came out: the z-order, a text dump of the window
// tree, the input pointers, the frame's quad list and the composed picture.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "harness/BoxFont.h"
#include "harness/Image.h"
#include "harness/SoftSpriteBridge.h"
#include "harness/SoftScreen.h"
#include "harness/TextLog.h"
#include "harness/WorldArt.h"
#include "network/PacketLengthTable.h"
#include "platform/Clock.h"
#include "resource/ActRes.h"
#include "resource/BitmapRes.h"
#include "resource/SprRes.h"
#include "shell/Language.h"
#include "shell/Mouse.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/core/WindowContext.h"
#include "fakes/ui/core/WindowContextFakes.h"
#include "fakes/state/FakeClientState.h"
#include "fakes/ui/manager/WindowFactoryFakes.h"

namespace uiharness {

class UiHarness;
class BoxFontText;

// How the harness draws text. The box test font has fixed metrics that a
// test can compute a layout from by hand (the default); real glyphs go the
// client's way, through the font cache, FreeType and fontconfig, so that a
// person sees what a player reads.
enum class Glyphs { kBox, kFonts };

struct ModeMessage {
  int message;
  intptr_t a, b, c, d;
};

// The running mode: its type, the messages it received, its cursor actions,
// and one harness frame per CMode::OnUpdate (the modal loops run them).
class HarnessMode : public ui::FakeModeAccess {
 public:
  explicit HarnessMode(UiHarness& harness) : harness_(harness) {}
  int CurrentModeType() override { return modeType; }
  intptr_t SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void RunModeFrame() override;
  void SetCursorAction(int action) override { cursorActions.push_back(action); }
  bool ProgramClosing() override { return closing; }
  int ProgramStateValue(int key) override { return key == 20 ? stateValue20 : 0; }
  void OnFirstKeyPress(uint32_t key) override { firstPresses.push_back(key); }
  void CloseConnection() override { ++connectionsClosed; }
  void ClearChatCommandFlag() override { ++chatCommandFlagClears; }
  bool LoginReturnFlag() override { return loginReturn; }
  int NavigationState() override { return navigationState; }
  void StopNavigation() override { navigationState = 0; }
  bool SetNaviMapTarget(const std::string& map, int x, int y) override {
    naviTargets.push_back({map, x, y});
    return true;
  }
  void StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) override {
    navigations.push_back(map + " " + std::to_string(kind) + " " + std::to_string(flags) + " " + std::to_string(flag) +
                          " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(extra));
  }
  void SetNaviSearchTarget(const std::string& text, int kind, int flag) override {
    navigations.push_back("search " + text + " " + std::to_string(kind) + " " + std::to_string(flag));
  }
  // StartNavigation and SetNaviSearchTarget calls, as texts.
  std::vector<std::string> navigations;
  // Navigation routes restored from a replay.
  void RestoreNaviRoute(const std::vector<uint8_t>& route) override { naviRoutes.push_back(route); }
  std::vector<std::vector<uint8_t>> naviRoutes;
  void ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup, bool underscores) override {
    balloons.push_back({text, x, y, colour, markup, underscores});
  }
  void ShowImageBalloon(const std::string& bitmap, int x, int y) override {
    imageBalloons.push_back({bitmap, x, y, 0});
  }
  bool ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) override {
    auto it = actors.find(actorId);
    if (it == actors.end()) return false;
    *x = it->second.x;
    *y = it->second.y;
    *scale = it->second.scale;
    return true;
  }
  struct Balloon {
    std::string text;
    int x, y;
    int32_t colour = -1;
    bool markup = false, underscores = false;
  };
  struct ActorPlace {
    int x = 0, y = 0;
    float scale = 1.0f;
  };
  std::vector<Balloon> balloons;
  std::vector<Balloon> imageBalloons;  // the bitmap's name as the text
  struct NaviTarget {
    std::string map;
    int x, y;
  };
  std::vector<NaviTarget> naviTargets;
  std::map<uint32_t, ActorPlace> actors;

  // A real mode behind the harness (the login road's scenes): every mode
  // message is also handed to it and its answer returned.
  std::function<intptr_t(int, intptr_t, intptr_t, intptr_t, intptr_t)> forward;
  int modeType = 1;
  bool closing = false;
  int stateValue20 = 0;
  bool loginReturn = false;
  int navigationState = 0;
  std::vector<ModeMessage> messages;
  std::vector<int> cursorActions;
  std::vector<uint32_t> firstPresses;
  int connectionsClosed = 0;
  int chatCommandFlagClears = 0;
  // Modal-loop frames run with nothing left in the script; past the limit
  // the program counts as closing, so that no loop can hang a test.
  int idleModalFrames = 0;
  int idleModalFrameLimit = 200;
  bool ranOutOfScript = false;

 private:
  UiHarness& harness_;
};

class HarnessReplay : public ui::FakeReplayStatus {
 public:
  bool IsPlayingBack() override { return playing; }
  bool IsRecording() override { return recording; }
  uint8_t Option(int n) override { return n >= 0 && n < 30 ? options[n] : 0; }
  // The playback's rule for the menu: its own buttons always act, the
  // window icons while the options show their window, the rest never.
  bool IsControlBlocked(int controlId) override {
    if (!playing) return false;
    switch (controlId) {
      case 187: return options[8] != 1;
      case 189: return options[2] != 1;
      case 190: return options[1] != 1;
      case 191: return options[3] != 1;
      case 194: return options[5] != 1;
      case 196: case 266: case 281: case 505: case 575: return false;
      default: return true;
    }
  }
  void RecordEvent(const std::vector<uint8_t>& event, bool stamped) override { events.push_back({event, stamped}); }
  std::vector<std::pair<std::vector<uint8_t>, bool>> events;
  bool playing = false;
  bool recording = false;
  uint8_t options[30] = {};
};

class HarnessKeyboard : public ui::FakeKeyboard {
 public:
  bool IsKeyDown(uint32_t key) override { return held.count(key) != 0; }
  void SetTextInput(bool on) override {
    if (changes.empty() || changes.back() != on) changes.push_back(on);
    textInput = on;
  }
  void SetCompositionPlace(int x, int y, int width, int height) override { place = {x, y, width, height}; }
  CLanguage* TextInput() override { return &language; }
  CLanguage language;
  std::set<uint32_t> held;
  bool textInput = false;
  std::vector<bool> changes;  // each switch of text input, in order
  std::vector<int> place;
};

class RecordingCommands : public ui::CommandSink {
 public:
  void Send(const uint8_t* data, size_t length) override { packets.emplace_back(data, data + length); }
  int PacketLength(uint16_t id) const override { return lengths.SendLength(id); }
  std::vector<std::vector<uint8_t>> packets;
  PacketLengthTable lengths = PacketLengthTable::BuiltIn();
};

class RecordingChat : public ui::ChatOutput {
 public:
  void PrintChatLine(const char* text, uint32_t colour) override { lines.push_back({text, colour}); }
  void RaiseChatWindow() override {}
  std::vector<std::pair<std::string, uint32_t>> lines;
};

class RecordingSound : public ui::SoundPlayer {
 public:
  void PlayWave(std::string_view name) override { waves.emplace_back(name); }
  std::vector<std::string> waves;
};

// UI art: bitmaps the test puts under their names (they count as existing),
// or, over a game folder, only the folder's pictures. The UI path of a name
// is the name itself unless the test points it elsewhere (a skin's copy).
class HarnessResources : public ui::FakeUiResources {
 public:
  std::string GetUIPath(const std::string& name) override {
    auto it = uiPaths.find(name);
    return it == uiPaths.end() ? name : it->second;
  }
  bool GetBitmapSize(const std::string& name, int* width, int* height) override;
  bool Exists(const std::string& name) override {
    if (world) return world->Has(name);
    return existing.count(name) != 0 || bitmaps.count(name) != 0;
  }
  const CBitmapRes* GetBitmap(const std::string& name) override;
  const CActRes* GetAction(const std::string& name) override { return Find(actions, name); }
  const CSprRes* GetSprite(const std::string& name) override { return Find(sprites, name); }
  const CPaletteRes* GetPalette(const std::string& name) override { return Find(palettes, name); }
  std::set<std::string> existing;
  std::map<std::string, std::string> uiPaths;
  std::map<std::string, std::shared_ptr<CBitmapRes>> bitmaps;
  std::map<std::string, std::shared_ptr<CActRes>> actions;
  std::map<std::string, std::shared_ptr<CSprRes>> sprites;
  std::map<std::string, std::shared_ptr<CPaletteRes>> palettes;
  WorldArt* world = nullptr;

 private:
  template <typename T>
  static const T* Find(const std::map<std::string, std::shared_ptr<T>>& table, const std::string& name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
  }
};

class UiHarness {
 public:
  explicit UiHarness(int width = 640, int height = 480, Glyphs glyphs = Glyphs::kBox);
  ~UiHarness();
  UiHarness(const UiHarness&) = delete;
  UiHarness& operator=(const UiHarness&) = delete;

  UIWindowMgr& Mgr() { return *mgr_; }
  SoftScreen& Screen() { return screen_; }
  platform::FakeClock& Clock() { return clock_; }
  CMouse& Mouse() { return mouse_; }
  HarnessMode& Mode() { return mode_; }
  HarnessReplay& Replay() { return replay_; }
  HarnessKeyboard& Keyboard() { return keyboard_; }
  RecordingCommands& Commands() { return commands_; }
  RecordingChat& Chat() { return chat_; }
  RecordingSound& Sound() { return sound_; }
  HarnessResources& Resources() { return resources_; }
  const ui::WindowContext& Context() const { return *context_; }
  // The language (service) type the windows see (0 the home edition).
  void SetLanguageType(int type);
  // A scene's own text in the code page its windows draw: the Korean text
  // where they draw Korean, the English one where they draw a Latin code page
  // (an English edition's, the sample world's).
  const char* Say(const char* korean, const char* english) const { return LatinTexts() ? english : korean; }
  // Whether the windows draw a Latin code page.
  bool LatinTexts() const;
  // Whether the windows' texts may carry charset marks (off by default).
  void SetCharsetMarks(bool on);
  // The font the windows' text goes through (the box test font or real glyphs).
  ui::TextServices& Font() { return *font_; }
  // The box test font (null with real glyphs).
  BoxFontText* BoxText() const;
  // The client state the windows read (the scene fills it).
  CClientState& State() { return state_; }

  // The mouse of the next frame. Button changes last one frame: a press
  // becomes "held" and a release "up" after the frame that saw it.
  void MoveTo(int x, int y);
  void PressLeft();
  void ReleaseLeft();
  void DoubleClickLeft();
  void PressRight();
  void ReleaseRight();
  void Wheel(int delta);
  // Moves, presses and releases over two frames.
  void Click(int x, int y);

  // Steps run at the start of coming frames, one per frame.
  void Script(std::function<void(UiHarness&)> step) { script_.push_back(std::move(step)); }
  size_t ScriptLeft() const { return script_.size(); }

  // One frame as the modes run it: the next scripted step, the mouse, the
  // manager's input step (ProcessInput, OnProcess), the wallpaper and the
  // windows drawn, the picture composed. The clock moves frameMs first.
  int Frame();
  void Frames(int n);
  uint32_t frameMs = 16;
  uint64_t FrameCount() const { return frames_; }
  int LastInputResult() const { return lastInput_; }

  // Draws from now on only the pictures and message texts of a game folder
  // (the scene's own art and texts are left out); false when the folder has
  // no message table.
  bool UseWorld(const std::string& folder);
  bool InWorld() const { return world_ != nullptr; }
  // The game folder's art while the harness draws over one (UseWorld).
  WorldArt* World() { return world_.get(); }
  // Makes every message the game folder's table leaves empty read
  // "<<MSG n>>", so that a window drawing one shows which it is.
  void MarkEmptyMessages();
  // The scene's message texts (the rest read "NO MSG"), or the built-in
  // table; over a game folder its own table stays.
  void SceneMessages(const std::map<int, std::string>& texts);
  void BuiltInMessages();

  // A key as the main window hands it to the manager (WM_KEYDOWN, and WM_KEYUP
  // of Print Screen); true when a window took it.
  bool KeyDown(uint32_t key, bool firstPress = true, intptr_t keyData = 1);
  bool KeyUp(uint32_t key);

  // Observation.
  std::string ZOrder() const;
  std::string Tree() const;
  std::string InputState() const;
  std::string DrawList() const { return screen_.DrawList(); }
  const Image& Picture() const { return screen_.Picture(); }
  // A text a shown window's surface shows: the window, its place in the
  // tree ("Class>Class>..." from its root window) and the text.
  struct WindowText {
    const UIWindow* window;
    std::string path;
    TextLog::Drawn drawn;
  };
  // Keeps the texts the windows draw from now on (for ShownTexts).
  void KeepTexts() { text_->SetKeeping(true); }
  // The texts of every shown window (a window whose parent is hidden is not
  // shown), root windows in z-order, each tree depth first.
  std::vector<WindowText> ShownTexts() const;
  bool WritePng(const std::string& path) const { return uiharness::WritePng(path, screen_.Picture()); }
  // "Class#serial(id)" of a window, "-" for null.
  static std::string Describe(const UIWindow* window);

 private:
  void AdvanceMouse();

  platform::FakeClock clock_;
  platform::ScopedClock clockInstall_{&clock_};
  SoftScreen screen_;
  std::unique_ptr<ui::TextServices> font_;
  std::unique_ptr<TextLog> text_;  // the windows' text, over the font
  SoftSpriteBridge spriteBridge_;
  HarnessResources resources_;
  RecordingCommands commands_;
  RecordingChat chat_;
  RecordingSound sound_;
  HarnessMode mode_{*this};
  HarnessReplay replay_;
  HarnessKeyboard keyboard_;
  FakeClientState state_;
  // What the window factory reads outside the window system, until a test or
  // a scene hands the manager facts of its own.
  FakeWindowFactoryFacts factoryFacts_;
  std::unique_ptr<ui::WindowContext> context_;
  std::unique_ptr<UIWindowMgr> mgr_;
  std::unique_ptr<WorldArt> world_;
  CMouse mouse_;
  std::deque<std::function<void(UiHarness&)>> script_;
  uint64_t frames_ = 0;
  int lastInput_ = 0;
  int lastX_ = 0, lastY_ = 0;
};

}  // namespace uiharness

/*
 * Drives the window manager one frame at a time with made-up input and reports the result as text.
 * The constructor chains font, text log, context and manager, each built on the one before. Frame
 * is the centre: clicks, frame runs and the modal loops' RunModeFrame all go through it, and it
 * turns the mouse state set beforehand into input, processing and drawing. The dumps and
 * ShownTexts then read the manager's windows and the text log without changing them.
 */
#include "harness/UiHarness.h"

#include "harness/SceneWindows.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "harness/FontText.h"
#include "harness/Sweep.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"

namespace uiharness {

// On false the width and height are left as the caller had them.
bool HarnessResources::GetBitmapSize(const std::string& name, int* width, int* height) {
  const CBitmapRes* bitmap = GetBitmap(name);
  if (!bitmap) return false;
  *width = bitmap->GetWidth();
  *height = bitmap->GetHeight();
  return true;
}

// The pointer is borrowed. Over a game folder the scene's own bitmaps are not consulted, even for
// a name the folder lacks.
const CBitmapRes* HarnessResources::GetBitmap(const std::string& name) {
  if (world) return world->Bitmap(name);
  auto it = bitmaps.find(name);
  return it == bitmaps.end() ? nullptr : it->second.get();
}

namespace {

// Needs a window that is not null, since typeid of a null one throws; Describe checks first. The
// demangled buffer comes from malloc, hence the free, which also accepts null when demangling
// failed.
std::string ClassName(const UIWindow* window) {
  const char* mangled = typeid(*window).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

void DumpTree(const UIWindow* window, int depth, size_t index, std::string& out) {
  char line[200];
  // The empty string padded to depth * 2 makes the indent: a window at depth 3 starts after six
  // spaces.
  std::snprintf(line, sizeof line, "%*s[%zu] %s id=%d serial=%u (%d,%d %dx%d)%s alpha=%d%s\n", depth * 2, "", index,
                ClassName(window).c_str(), window->GetId(), window->GetSerial(), window->GetX(), window->GetY(),
                window->GetWidth(), window->GetHeight(), window->IsShown() ? "" : " hidden", window->GetAlpha(),
                window->HasRenderPrimitives() ? " rp" : "");
  out += line;
  size_t i = 0;
  for (const UIWindow* child : window->GetChildren()) DumpTree(child, depth + 1, i++, out);
}

}  // namespace

// The message is logged before it is forwarded, so any message sent while the real mode answers
// stands after it in the list.
intptr_t HarnessMode::SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  messages.push_back({message, a, b, c, d});
  if (message == 2) closing = true;  // quit
  return forward ? forward(message, a, b, c, d) : 0;
}

void HarnessMode::RunModeFrame() {
  if (harness_.ScriptLeft() == 0) {
    // Only frames in a row count, as a waiting step sets the counter back to zero. With the limit
    // at 200 the 201st idle frame marks the program as closing, and that frame is still run.
    if (++idleModalFrames > idleModalFrameLimit) {
      closing = true;
      ranOutOfScript = true;
    }
  } else {
    idleModalFrames = 0;
  }
  harness_.Frame();
}

UiHarness::UiHarness(int width, int height, Glyphs glyphs) : screen_(width, height) {
  if (glyphs == Glyphs::kFonts) {
    font_ = std::make_unique<FontText>();
    screen_.SetScreenText(font_.get());
  } else {
    font_ = std::make_unique<BoxFontText>();
  }
  // The log holds a reference to the font, so the font must exist first and must not be replaced
  // later.
  text_ = std::make_unique<TextLog>(*font_);
  screen_.SetSurfaceBridge(&spriteBridge_);
  context_ = std::make_unique<ui::WindowContext>(ui::WindowContext{resources_, *text_, state_,
                                                                   commands_, chat_, sound_, clock_, screen_, mode_,
                                                                   replay_, keyboard_});
  mgr_ = std::make_unique<UIWindowMgr>(*context_);
  mgr_->SetFactoryFacts(&factoryFacts_);
  mgr_->SetScreenSize(width, height);
  // The mouse starts off the screen, and the last position matches it, so the first frame sees no
  // movement unless a scene moves the mouse.
  mouse_.x = mouse_.curX = -100;
  mouse_.y = mouse_.curY = -100;
  lastX_ = lastY_ = -100;
}

// Members die in reverse order of declaration, which would free the world art before the manager.
// Dropping the manager first lets its windows go while the art that the resources point to still
// exists.
UiHarness::~UiHarness() { mgr_.reset(); }

void UiHarness::SetLanguageType(int type) {
  if (auto* box = dynamic_cast<BoxFontText*>(font_.get())) box->languageType = type;
  if (auto* font = dynamic_cast<FontText*>(font_.get())) font->SetLanguageType(type);
}

// The answer follows the font's language type, so set that before picking texts with Say.
bool UiHarness::LatinTexts() const { return DrawsLatinCodePage(font_->LanguageType()); }

BoxFontText* UiHarness::BoxText() const { return dynamic_cast<BoxFontText*>(font_.get()); }

void UiHarness::SetCharsetMarks(bool on) {
  if (auto* box = dynamic_cast<BoxFontText*>(font_.get())) box->multiCharset = on;
  if (auto* font = dynamic_cast<FontText*>(font_.get())) font->SetMultiCharset(on);
}

// The art is switched even when this returns false, and from then on SceneMessages and
// BuiltInMessages do nothing.
bool UiHarness::UseWorld(const std::string& folder) {
  world_ = std::make_unique<WorldArt>(folder);
  resources_.world = world_.get();
  screen_.SetWorld(world_.get());
  return world_->LoadMessages(state_.MsgStrings());
}

// Rebuilds the whole table as text and loads it again, so it must run after the folder's table is
// loaded.
void UiHarness::MarkEmptyMessages() {
  MsgStringTable& table = state_.MsgStrings();
  std::string bytes;
  for (int n = 0; n < kMessageCount; ++n) {
    const char* text = table.Raw(n);
    // A message's number is its position in the text, so each one is written, in order. If message
    // 12 is empty it becomes "<<MSG 12>>", ended by "#" and a line break.
    bytes += *text ? std::string(text) : "<<MSG " + std::to_string(n) + ">>";
    bytes += "#\r\n";
  }
  table.LoadText(bytes);
}

void UiHarness::SceneMessages(const std::map<int, std::string>& texts) {
  if (!world_) LoadSceneMessages(state_.MsgStrings(), texts);
}

void UiHarness::BuiltInMessages() {
  if (!world_) state_.MsgStrings().Load(nullptr);
}

void UiHarness::MoveTo(int x, int y) {
  mouse_.x = mouse_.curX = x;
  mouse_.y = mouse_.curY = y;
}

void UiHarness::PressLeft() { mouse_.leftState = CMouse::kPressed; }
void UiHarness::ReleaseLeft() { mouse_.leftState = CMouse::kReleased; }
void UiHarness::DoubleClickLeft() { mouse_.leftState = CMouse::kDoubleClick; }
void UiHarness::PressRight() { mouse_.rightState = CMouse::kPressed; }
void UiHarness::ReleaseRight() { mouse_.rightState = CMouse::kReleased; }
void UiHarness::Wheel(int delta) { mouse_.wheel = delta; }

// Both frames also take a waiting scripted step each, and such a step may change the mouse again.
void UiHarness::Click(int x, int y) {
  MoveTo(x, y);
  PressLeft();
  Frame();
  ReleaseLeft();
  Frame();
}

// Runs after the windows have seen the input. A double click turns into held just as a press does,
// so it too needs a release.
void UiHarness::AdvanceMouse() {
  for (int32_t* state : {&mouse_.leftState, &mouse_.rightState}) {
    if (*state == CMouse::kPressed || *state == CMouse::kDoubleClick)
      *state = CMouse::kHeld;
    else if (*state == CMouse::kReleased)
      *state = CMouse::kUp;
  }
  mouse_.wheel = 0;
}

int UiHarness::Frame() {
  clock_.Advance(frameMs);
  // The counter rises only at the end, so the running frame is frames_ + 1. Texts drawn before the
  // first frame belong to frame 0 and are dropped once their surface is drawn again.
  text_->SetFrame(frames_ + 1);
  if (!script_.empty()) {
    // The step leaves the queue before it runs, so a step that itself runs frames, as a modal loop
    // does, moves on to the next step instead of repeating itself.
    auto step = std::move(script_.front());
    script_.pop_front();
    step(*this);
  }
  // Taken after the step, so a move made by the step counts in this same frame: from x 100 to 130
  // gives dx 30.
  mouse_.dx = mouse_.x - lastX_;
  mouse_.dy = mouse_.y - lastY_;
  screen_.BeginFrame();
  lastInput_ = mgr_->ProcessInput(mouse_);
  mgr_->OnProcess();
  mgr_->RenderWallpaper();
  mgr_->Render();
  screen_.EndFrame();
  lastX_ = mouse_.x;
  lastY_ = mouse_.y;
  AdvanceMouse();
  ++frames_;
  return lastInput_;
}

void UiHarness::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

bool UiHarness::KeyDown(uint32_t key, bool firstPress, intptr_t keyData) {
  return mgr_->OnKeyInput(key, keyData, firstPress);
}

bool UiHarness::KeyUp(uint32_t key) {
  // Other keys are not passed on when released.
  if (key == 44) return mgr_->OnKeyInput(44, 1, true);
  return false;
}

std::string UiHarness::Describe(const UIWindow* window) {
  if (!window) return "-";
  return ClassName(window) + "#" + std::to_string(window->GetSerial()) + "(" + std::to_string(window->GetId()) + ")";
}

std::string UiHarness::ZOrder() const {
  std::string out;
  for (const UIWindow* w : mgr_->Windows()) {
    if (!out.empty()) out += ' ';
    out += Describe(w);
  }
  return out;
}

std::string UiHarness::Tree() const {
  std::string out;
  size_t i = 0;
  for (const UIWindow* w : mgr_->Windows()) DumpTree(w, 0, i++, out);
  return out;
}

namespace {

void CollectTexts(const UIWindow* window, const std::string& above, const TextLog& log,
                  std::vector<UiHarness::WindowText>& out) {
  // Returning here also skips the children, whatever their own shown state.
  if (!window->IsShown()) return;
  const std::string path = above.empty() ? ClassName(window) : above + ">" + ClassName(window);
  // On returns copies, so moving the texts out leaves the log intact; a window without a surface
  // yields none.
  for (TextLog::Drawn& drawn : log.On(window->GetSurface())) out.push_back({window, path, std::move(drawn)});
  for (const UIWindow* child : window->GetChildren()) CollectTexts(child, path, log, out);
}

}  // namespace

std::vector<UiHarness::WindowText> UiHarness::ShownTexts() const {
  std::vector<WindowText> out;
  for (const UIWindow* w : mgr_->Windows()) CollectTexts(w, "", *text_, out);
  return out;
}

std::string UiHarness::InputState() const {
  const UIWindowMgr& m = *mgr_;
  return "capture=" + Describe(m.GetCapture()) + " focus=" + Describe(m.GetFocusEdit()) +
         " modal=" + Describe(m.GetModalWindow()) + " hover=" + Describe(m.GetHover()) +
         " hoverSerial=" + std::to_string(m.HoverSerial()) + " clickedRoot=" + Describe(m.LastClickedRoot());
}

}  // namespace uiharness

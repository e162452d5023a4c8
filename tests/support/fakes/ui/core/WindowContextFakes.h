/*
 * Lets window code run in a test with no input, game mode, renderer, resources or connection
 * behind it, through fixed answers and empty bodies. None of the classes holds a field, so nothing
 * is remembered between calls: StartNavigation, for instance, leaves NavigationState at 0. Only
 * two methods work something out: MeasureText derives a size from its arguments, and GetUIBitmap
 * goes through GetBitmap. The casts to void mark parameters as deliberately unused, which keeps
 * compiler warnings quiet.
 */
#pragma once
// The neutral answers of the ports of ui/core/WindowContext.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "ui/core/WindowContext.h"

namespace ui {

class FakeKeyboard : public Keyboard {
 public:
  CLanguage* TextInput() override { return nullptr; }
};

class FakeModeAccess : public ModeAccess {
 public:
  int ProgramStateValue(int key) override { (void)key; return 0; }
  void RelaunchPlayerStatusAura() override {}
  void OnFirstKeyPress(uint32_t key) override { (void)key; }
  void CloseConnection() override {}
  void ClearChatCommandFlag() override {}
  void ClearReplayDropWait() override {}
  bool LoginReturnFlag() override { return false; }
  int NavigationState() override { return 0; }
  void StopNavigation() override {}
  bool SetNaviMapTarget(const std::string& map, int x, int y) override {
    (void)map; (void)x; (void)y;
    return false;
  }
  void StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) override {
    (void)map; (void)kind; (void)flags; (void)flag; (void)x; (void)y; (void)extra;
  }
  void SetNaviSearchTarget(const std::string& text, int kind, int flag) override {
    (void)text; (void)kind; (void)flag;
  }
  void RestoreNaviRoute(const std::vector<uint8_t>& route) override { (void)route; }
  void ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup,
                               bool underscores) override {
    (void)text; (void)x; (void)y; (void)colour; (void)markup; (void)underscores;
  }
  void ShowImageBalloon(const std::string& bitmap, int x, int y) override { (void)bitmap; (void)x; (void)y; }
  // Returns false and leaves x, y and scale as the caller had them, so they must not be read after
  // a false result. An override that returns true has to fill them in.
  bool ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) override {
    (void)actorId; (void)x; (void)y; (void)scale;
    return false;
  }
};

class FakeReplayStatus : public ReplayStatus {
 public:
  // Idle is the resting state, which is why this is true; it agrees with the zero clock and the
  // unblocked controls below. A test of playback should override these together.
  bool IsIdle() override { return true; }
  uint32_t PlaybackClockMs() override { return 0; }
  uint8_t Option(int n) override { (void)n; return 0; }
  bool IsControlBlocked(int controlId) override { (void)controlId; return false; }
  void RecordEvent(const std::vector<uint8_t>& event, bool stamped) override { (void)event; (void)stamped; }
};

class FakeScreenRenderer : public ScreenRenderer {
 public:
  float TexelOffsetU() override { return 0.5f; }
  float TexelOffsetV() override { return 0.5f; }
  void SetBreadcrumb(int step, const char* source) override { (void)step; (void)source; }
  void DrawScreenText(int x, int y, std::string_view text, uint32_t colour) override {
    (void)x; (void)y; (void)text; (void)colour;
  }
  // Zero for any text, unlike FakeTextServices::MeasureText, so a layout built on this width gets
  // no room for its text.
  int MeasureScreenText(std::string_view text) override { (void)text; return 0; }
  DcRenderBridge* SurfaceBridge() override { return nullptr; }
  CTexture* SharedTexture() override { return nullptr; }
  bool GetSpriteTexel(const SprImage& image, const uint32_t* palette, SpriteTexel* out) override {
    (void)image; (void)palette; (void)out;
    return false;
  }
};

class FakeTextServices : public TextServices {
 public:
  // Writes through both pointers without a check, so each must point to a real int. The height is
  // one line of the font size whatever the text holds: size 12 gives 12 for "abc" and 0 for an
  // empty string.
  void MeasureText(std::string_view text, const FontSpec& font, int* width, int* height) override {
    *width = TextWidth(text, font.size);
    *height = text.empty() ? 0 : font.size;
  }
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const FontSpec& font,
                        uint32_t colour) override {
    (void)surface; (void)x; (void)y; (void)text; (void)font; (void)colour;
  }
  int LanguageType() override { return 0; }
  // 949 is the Windows code page for Korean, where a character takes one or two bytes; test text
  // with bytes above 0x7F is subject to that.
  int CodePage() override { return 949; }
  bool MultiCharset() override { return false; }
};

class FakeUiResources : public UiResources {
 public:
  bool Exists(const std::string& name) override { (void)name; return false; }
  const CBitmapRes* GetBitmap(const std::string& name) override { (void)name; return nullptr; }
  // Calls the virtual GetBitmap with the path from GetUIPath, so a test that overrides GetBitmap
  // alone serves both calls, but must expect the converted path here and not the bare name.
  const CBitmapRes* GetUIBitmap(const std::string& name) override { return GetBitmap(GetUIPath(name)); }
  const CActRes* GetAction(const std::string& name) override { (void)name; return nullptr; }
  const CSprRes* GetSprite(const std::string& name) override { (void)name; return nullptr; }
  const CPaletteRes* GetPalette(const std::string& name) override { (void)name; return nullptr; }
};

// Sends nothing; every packet id has the length 2.
class FakeCommandSink : public CommandSink {
 public:
  void Send(const uint8_t* data, size_t length) override { (void)data; (void)length; }
  int PacketLength(uint16_t id) const override { (void)id; return 2; }
};

// Shows no chat line.
class FakeChatOutput : public ChatOutput {
 public:
  void PrintChatLine(const char* text, uint32_t colour) override { (void)text; (void)colour; }
  void RaiseChatWindow() override {}
};

// Plays no sound.
class FakeSoundPlayer : public SoundPlayer {
 public:
  void PlayWave(std::string_view name) override { (void)name; }
};

}  // namespace ui

#pragma once
// What a window (and the window system's helpers such as the mark-up codec)
// receives from the manager that makes it: the UI resources, the text
// services, read access to the client state, a sink for commands that
// become packets, the chat output, sound and the clock. Windows reach nothing
// else; the composition root fills one context for the window system and
// tests fill their own. The ports grow with the windows that need them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/GameModeMsg.h"
#include "shell/LoginModeMsg.h"

class CActRes;
class CBitmapRes;
class CPaletteRes;
class CSprRes;
class CClientState;
class CLanguage;
class CDCBitmap;
class DcRenderBridge;
class CSurface;
class CTexture;
struct RenderPrim;
struct RenderPrimQuad;
struct SprImage;

namespace platform {
class Clock;
}

namespace ui {

// The base of the window system's ports.
class WindowPort {
 public:
  virtual ~WindowPort() = default;
};

// The UI resources: the art path of a name and the size of a bitmap.
class UiResources : public WindowPort {
 public:
  virtual std::string GetUIPath(const std::string& name) = 0;
  virtual bool GetBitmapSize(const std::string& name, int* width, int* height) = 0;
  // Whether a resource of that name exists (cached or in the archives).
  virtual bool Exists(const std::string& name) = 0;
  // The bitmap of a resource name, kept by the resources; null when it
  // cannot be loaded.
  virtual const CBitmapRes* GetBitmap(const std::string& name) = 0;
  // The bitmap of an art name through its UI path: GetBitmap(GetUIPath(name)).
  virtual const CBitmapRes* GetUIBitmap(const std::string& name) = 0;
  // The action, sprite and palette files of resource names, kept by the
  // resources; null when they cannot be loaded.
  virtual const CActRes* GetAction(const std::string& name) = 0;
  virtual const CSprRes* GetSprite(const std::string& name) = 0;
  virtual const CPaletteRes* GetPalette(const std::string& name) = 0;
};

// A font of the windows: a face index (0 the language's default face), a
// height in pixels, bold and italic, and the font character set of the text
// when it is not the face's own (-1): a text the program holds itself is in
// the Korean code page whatever the edition's is.
struct FontSpec {
  int face = 0;
  int size = 12;
  bool bold = false;
  bool italic = false;
  int charset = -1;
};

// Text measuring in the fonts of the windows, and text drawn into a window's
// surface (8-bit text in the code page of the language).
class TextServices : public WindowPort {
 public:
  virtual int TextWidth(std::string_view text, int fontHeight) = 0;
  // Width and height of the text in the font.
  virtual void MeasureText(std::string_view text, const FontSpec& font, int* width, int* height) = 0;
  // Draws the text with its top-left at (x, y) in a COLORREF colour.
  virtual void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const FontSpec& font,
                        uint32_t colour) = 0;
  // The edition's language (service) type and the code page of its 8-bit
  // texts; by default those of the home edition.
  virtual int LanguageType() = 0;
  virtual int CodePage() = 0;
  // Whether texts may carry charset marks ("|" and two hex digits).
  virtual bool MultiCharset() = 0;
};

// Where a sprite image lies in a texture: the texture and the texture
// coordinates of the image's corners.
struct SpriteTexel {
  CTexture* texture = nullptr;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
};

// The renderer as the window system uses it: the screen size, quads from the
// renderer's pool and its 2D draw list, rendering a primitive list into a
// texture, the textures of window surfaces, the texture cache and the
// wallpaper surface. Every quad handed to AddPrim stays valid until the frame
// has been drawn.
class ScreenRenderer : public WindowPort {
 public:
  virtual int Width() = 0;
  virtual int Height() = 0;
  // The render layer's texel offsets (0.5 unless a device calibrated others).
  virtual float TexelOffsetU() = 0;
  virtual float TexelOffsetV() = 0;
  // The last step and source the drawing reached; the crash report prints them.
  virtual void SetBreadcrumb(int step, const char* source) = 0;
  // A reset quad of the renderer's pool (texture null, triangle strip); null
  // without a renderer.
  virtual RenderPrimQuad* NewQuad() = 0;
  virtual void AddPrim(RenderPrim* prim, int flags) = 0;
  // Renders the list into the texture (made width x height in 32-bit ARGB
  // when null; the caller owns it); false when it cannot be made.
  virtual bool RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list, CTexture*& texture) = 0;
  // Copies a window's surface into the texture with every pixel's alpha
  // forced to 255 (made at the surface's size when null; the caller owns it).
  virtual void UploadSurface(CDCBitmap& surface, CTexture*& texture) = 0;
  // A window's surface on the screen at (x, y), tinted with an ARGB colour.
  virtual void DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) = 0;
  // A texture's texels one to one on the screen at (x, y), tinted.
  virtual void DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) = 0;
  // A texture's whole image stretched over a rectangle (depth 0.0999 in front
  // of the world), tinted.
  virtual void DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom, uint32_t argb) = 0;
  virtual void DrawSolidRect(int x, int y, int width, int height, uint32_t argb) = 0;
  // A line of text straight on the screen (height 12, COLORREF colour) and its width.
  virtual void DrawScreenText(int x, int y, std::string_view text, uint32_t colour) = 0;
  virtual int MeasureScreenText(std::string_view text) = 0;
  // The texture cache's texture of an image name (null when none); the cache owns it.
  virtual CTexture* GetTexture(const std::string& name) = 0;
  // What makes the textures window surfaces are shown through and those of
  // the sprites drawn into them (null: none).
  virtual DcRenderBridge* SurfaceBridge() = 0;
  // The render layer's shared texture without an image.
  virtual CTexture* SharedTexture() = 0;
  // The texture and coordinates of a sprite image (indexed images from the
  // renderer's atlas in the palette); false when it cannot be had.
  virtual bool GetSpriteTexel(const SprImage& image, const uint32_t* palette, SpriteTexel* out) = 0;
  // The wallpaper surface (owned by the caller, given back with DestroySurface).
  virtual CSurface* CreateWallpaperSurface(int width, int height) = 0;
  virtual void DestroySurface(CSurface* surface) = 0;
};

// The running mode and the program around it, as the window system sees them.
class ModeAccess : public WindowPort {
 public:
  // -1 no mode runs, 0 the login mode, 1 the game mode.
  virtual int CurrentModeType() = 0;
  // CMode::SendMsg of the running mode (0 without one).
  virtual intptr_t SendModeMsg(int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) = 0;
  // The same with a named message of the game mode or the login mode.
  intptr_t SendModeMsg(GameModeMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    return SendModeMsg(static_cast<int>(message), a, b, c, d);
  }
  intptr_t SendModeMsg(LoginModeMsg message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0, intptr_t d = 0) {
    return SendModeMsg(static_cast<int>(message), a, b, c, d);
  }
  // One whole frame of the running mode (CMode::OnUpdate); the modal loops call it.
  virtual void RunModeFrame() = 0;
  // CMode::SetCursorAction of the running mode.
  virtual void SetCursorAction(int action) = 0;
  // The main window received its close message.
  virtual bool ProgramClosing() = 0;
  // The first value of an entry of the program's state table (0 when absent).
  virtual int ProgramStateValue(int key) = 0;
  // The game mode's player actor ends its status-icon row (object message
  // 109 with 164), launches effect 164 again and keeps it.
  virtual void RelaunchPlayerStatusAura() = 0;
  // The client state's pending request: sent when the key differs from the
  // key it was armed with, then the key is remembered as the last pressed.
  virtual void OnFirstKeyPress(uint32_t key) = 0;
  // Closes the server connection.
  virtual void CloseConnection() = 0;
  // The client state's byte that the game mode's chat-command routine uses
  // (Escape clears it while the auto-message window is open).
  virtual void ClearChatCommandFlag() = 0;
  // The game mode's replay wait flag (a replayed drop that a window takes):
  // cleared, the held object then ends with the next mode message 18.
  virtual void ClearReplayDropWait() = 0;
  // The client state's login return flag (Escape in the login mode offers the
  // way back to the login screen while it is 1).
  virtual bool LoginReturnFlag() = 0;
  // The navigation service: its state (2 guiding) and stopping the guidance.
  virtual int NavigationState() = 0;
  virtual void StopNavigation() = 0;
  // CNaviMgr::SetMapTarget: targets a map position (x 1000: the whole map);
  // false for a map the navigation does not know.
  virtual bool SetNaviMapTarget(const std::string& map, int x, int y) = 0;
  // CNaviMgr::StartNavigation (map, target kind, flags, a flag, x, y, a
  // further value) and CNaviMgr::SetSearchTarget (text, kind, flag).
  virtual void StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) = 0;
  virtual void SetNaviSearchTarget(const std::string& text, int kind, int flag) = 0;
  // CNaviMgr::RestoreRoute: a replayed navigation route (the route block the
  // service wrote); the service refreshes the navigation window's list.
  virtual void RestoreNaviRoute(const std::vector<uint8_t>& route) = 0;
  // CMode::ShowBalloonText: the mode's one tool-tip balloon with its top-left
  // at a screen point (colour -1 white, mark-up texts, underscores shown as
  // blanks); it goes 100 ms after it was last shown.
  virtual void ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup,
                               bool underscores) = 0;
  // CMode::ShowPictureBalloon: the mode's one picture balloon showing a UI
  // bitmap with its top-left at a screen point; it goes 100 ms after it was
  // last shown.
  virtual void ShowImageBalloon(const std::string& bitmap, int x, int y) = 0;
  // The screen point and scale factor of an actor of the world; false when
  // there is no such actor.
  virtual bool ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) = 0;
};

// Replay recording and playback, as the window system reads them.
class ReplayStatus : public WindowPort {
 public:
  virtual bool IsPlayingBack() = 0;
  virtual bool IsRecording() = 0;
  // Neither recording (nor between two maps of a recording) nor playing back.
  virtual bool IsIdle() = 0;
  // The playback's clock: milliseconds of the recording played so far.
  virtual uint32_t PlaybackClockMs() = 0;
  // Byte n of the replay's option block.
  virtual uint8_t Option(int n) = 0;
  // Whether a menu control (by its control id) is held back: never outside
  // playback; during playback only the menu's own buttons act, and the
  // status, items, equipment, skill and party icons while the recording
  // shows their window.
  virtual bool IsControlBlocked(int controlId) = 0;
  // Hands a window event to the replay's packet recorder; stamped events
  // carry the frame count and the milliseconds since recording began, the
  // others 0 and 0.
  virtual void RecordEvent(const std::vector<uint8_t>& event, bool stamped) = 0;
};

// The keyboard: the keys held down now, the program's text input (and with
// it the input method), switched on only while an edit control has the
// keyboard focus, and the place of the input method's composition box (the
// screen rectangle of the text being typed; the box opens below it).
class Keyboard : public WindowPort {
 public:
  // Whether a key (a virtual-key code: 9 Tab, 16 Shift, 17 Ctrl, 18 Alt) is held down.
  virtual bool IsKeyDown(uint32_t key) = 0;
  virtual void SetTextInput(bool on) = 0;
  virtual void SetCompositionPlace(int x, int y, int width, int height) = 0;
  // The language object whose text-input buffer the focused edit control
  // edits (null without one).
  virtual CLanguage* TextInput() = 0;
};

// Commands of the windows that become packets to the server.
class CommandSink : public WindowPort {
 public:
  virtual void Send(const uint8_t* data, size_t length) = 0;
  // The length a packet of the id is sent with (the connection's table).
  virtual int PacketLength(uint16_t id) const = 0;
};

// The chat output of the window manager (a line in a COLORREF colour).
class ChatOutput : public WindowPort {
 public:
  virtual void PrintChatLine(const char* text, uint32_t colour) = 0;
  // Shows the chat window and brings it to the front.
  virtual void RaiseChatWindow() = 0;
};

// The sounds of the windows (button clicks and others).
class SoundPlayer : public WindowPort {
 public:
  virtual void PlayWave(std::string_view name) = 0;
};

struct WindowContext {
  UiResources& resources;
  TextServices& text;
  const CClientState& state;
  CommandSink& commands;
  ChatOutput& chat;
  SoundPlayer& sound;
  platform::Clock& clock;
  ScreenRenderer& screen;
  ModeAccess& mode;
  ReplayStatus& replay;
  Keyboard& keyboard;
};

}  // namespace ui

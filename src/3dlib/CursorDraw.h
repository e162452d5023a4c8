#pragma once
// Two-dimensional drawing straight onto the screen: one motion of an action
// file with its sprite (the mouse cursor, score digits, window pictures) and a
// texture stretched, and optionally rotated, into a rectangle. Each makes
// screen quads from the renderer's quad pool and queues them.
#include <cstdint>
#include <functional>
#include <string>

class CActRes;
class CRenderer;
class CSprRes;
class CTexture;
struct RenderPrimQuad;

// Draws the clips of one motion with the motion's origin at (x, y): indexed
// clips from the renderer's texture atlas (in the sprite's palette), 32-bit
// clips from their own texture (its whole image). Mirrored clips are flipped
// when there is no angle; with an angle (whole degrees) every corner is turned
// about (x, y) and the mirror bit is not applied. Missing resources draw nothing.
void FuncDrawActMotion(CRenderer* renderer, float x, float y, const CActRes* act, const CSprRes* spr, int action,
                       int motion, float zoom, int angle, uint32_t colour, int32_t listFlags);

// One quad of the texture over the rectangle (rotated about its centre by the
// angle in whole degrees), depth from the rhw; the u values are scaled by the
// texture's image width over its texture width (v likewise), so 0 to 1 spans
// the image. Queued on the 2D list (flags 0x201); null without a renderer.
RenderPrimQuad* FuncDrawRotatedBitmap(CRenderer* renderer, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                      int angle, float rhw, uint32_t colour, CTexture* texture, float uLeft = 0.0f, float vTop = 0.0f,
                                      float uRight = 1.0f, float vBottom = 1.0f);

// What the screenshot of a mode takes from the client state: the player's id
// number (the stamp of language type 0) and the chosen server's name. The
// render objects hold them; their owner fills them in (empty: 0 and "").
struct ScreenshotSources {
  std::function<uint32_t()> playerId;
  std::function<std::string()> serverName;

  uint32_t PlayerId() const { return playerId ? playerId() : 0; }
  std::string ServerName() const { return serverName ? serverName() : std::string(); }
};

// The id number as letters, one per decimal digit (leading zeros left out).
std::string PlayerIdLetters(uint32_t id);
// The file name of the next screenshot in the folder: mode text + "screen" +
// server name + counter ("%03d") + ".jpg", the names made safe ('"', '*',
// '/', ':', '<', '>', '?', '\' and '|' become '_'); numbers taken by existing
// files are skipped. The counter (the run's, starting at 0) moves past the
// number used.
std::string NextScreenshotName(const std::string& folder, const std::string& modeText,
                               const std::string& serverName, int32_t& counter);

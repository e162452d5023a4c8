#pragma once
// What the game mode adds to a rendered frame before presenting it
// (CRenderer::DrawGameOverlays): the age-rating mark that fades in at every
// full hour on the home service, the two side scores on maps with property
// 19, and the screen distortion worked on the locked back buffer; their values
// are the renderer's (CRenderer::Overlays). Also the text helpers that write
// straight into the back buffer.
#include <cstdint>

#include "platform/text/Font.h"

class RenderSystem;

// Text style bits of MeasureTextGdi.
enum GdiTextStyle : int { kGdiTextBold = 1, kGdiTextItalic = 2 };

// The size of the first 'length' bytes (0: all) of the text in the font (face,
// height, style) on the device context of the render system's back buffer;
// 0 x 0 for no text or no render system.
void MeasureTextGdi(RenderSystem* system, platform::TextSize* size, const char* text, int length, int face,
                    int height, int style);
// Draws the text on the back buffer at (x, y): face 0, height 12, the colour a
// system colour value (0x00BBGGRR), transparent background.
void DrawTextGdi(RenderSystem* system, int x, int y, const char* text, uint32_t colour);
// The same, also called DrawScreenText.
inline void DrawScreenText(RenderSystem* system, int x, int y, const char* text, uint32_t colour) {
  DrawTextGdi(system, x, y, text, colour);
}

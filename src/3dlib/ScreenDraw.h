#pragma once
// Flat shapes in screen coordinates, queued on the renderer's draw lists:
// filled and textured rectangles, quads from four points, thick and dashed
// lines. Each takes a quad from the renderer's pool; nothing is drawn at once.
#include <cstdint>

class CRenderer;
class CTexture;

void DrawSolidRect(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void DrawSolidRectBlended(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void DrawTexturedRect(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, CTexture* texture);
void DrawTexturedRectUV(CRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, float uLeft, float vTop,
                        float uRight, float vBottom, CTexture* texture);
void DrawTextureImage(CRenderer* renderer, float x, float y, float width, float height, uint32_t color, CTexture* texture);
void DrawQuadPoints(CRenderer* renderer, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                    CTexture* texture, uint32_t color);
void DrawThickLine(CRenderer* renderer, float x0, float y0, float x1, float y1, int32_t halfWidth, CTexture* texture, uint32_t color);

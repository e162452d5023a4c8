#pragma once
// Flat shapes in screen coordinates, queued on the renderer's draw lists:
// filled and textured rectangles, quads from four points, thick and dashed
// lines. Each takes a quad from the renderer's pool; nothing is drawn at once.
#include <cstdint>

class CTexture;

void DrawSolidRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void DrawSolidRectBlended(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void DrawTexturedRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, CTexture* texture);
void DrawTexturedRectUV(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color, float uLeft, float vTop,
                        float uRight, float vBottom, CTexture* texture);
void DrawTextureImage(float x, float y, float width, float height, uint32_t color, CTexture* texture);
void DrawQuadPoints(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                    CTexture* texture, uint32_t color);
void DrawThickLine(float x0, float y0, float x1, float y1, int32_t halfWidth, CTexture* texture, uint32_t color);
void DrawDashedLine(float x0, float y0, float x1, float y1, int32_t dashLength, int32_t width, CTexture* texture,
                    uint32_t color);

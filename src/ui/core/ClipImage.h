#pragma once
// One clip's image copied into a window's surface as it is: at a given
// top-left corner in its own size, without the clip's offset, zoom or colour.
#include <cstdint>

class CDCBitmap;
class CSprRes;
struct ActClip;

// Copies the clip's image to the surface with its top-left at (x, y); rows
// and columns off the surface are cut. An indexed image takes the palette
// (null: the sprite's own).
void CopyClipImage(CDCBitmap& surface, const CSprRes& sprite, const ActClip& clip, int x = 0, int y = 0,
                   bool mirrored = false, const uint32_t* palette = nullptr);

/*
 * Wraps the clip's sprite reference in a temporary one-clip motion and lets the surface's motion
 * drawing do the copy.
 */
#include "ui/core/ClipImage.h"

#include "3dlib/text/DC.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"

void CopyClipImage(CDCBitmap& surface, const CSprRes& sprite, const ActClip& clip, int x, int y, bool mirrored,
                   const uint32_t* palette) {
  ActMotion motion;
  ActClip plain;
  plain.x = x;
  plain.y = y;
  plain.spriteIndex = clip.spriteIndex;
  plain.spriteType = clip.spriteType;
  // The source clip's own flags are not carried over, so mirroring follows the parameter alone.
  plain.flags = mirrored ? 1 : 0;
  motion.clips.push_back(plain);
  motion.clipCount = 1;
  surface.DrawActMotion(0, 0, int(surface.GetWidth()), int(surface.GetHeight()), &sprite, &motion, 0, 0, 1.0f,
                        palette);
}

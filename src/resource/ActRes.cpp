/*
 * Parses action files into nested lists of actions, motions and clips and answers lookups on them.
 * Load opens the file and passes its bytes to LoadFromMemory, which reads the records strictly in
 * sequence, with the version deciding which fields exist. Counts are checked against the bytes
 * left before a list is sized by them. A broken body discards all actions, while a short tail of
 * event names and delays is accepted. Lookups out of range return shared defaults, so callers get
 * a valid reference in either case.
 */
#include "resource/ActRes.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteReader.h"
#include "resource/ResMgr.h"
#include "resource/ResSupport.h"
#include "resource/SprRes.h"

using platform::ByteReader;

namespace {

const ActAction& EmptyAction() {
  static const ActAction empty;
  return empty;
}
const ActMotion& EmptyMotion() {
  static const ActMotion empty = [] {
    ActMotion m;
    // The shared empty motion reports event 0, unlike a default ActMotion, which has -1.
    m.eventId = 0;
    return m;
  }();
  return empty;
}
const ActClip& DefaultClip() {
  static const ActClip clip;
  return clip;
}

// Rounds an odd size up: 5 gives 2 + 1 = 3, 4 gives 2.
int32_t CeilHalf(int32_t n) { return n / 2 + n % 2; }

// Moves an offset of the image's centre to the offset of its top-left corner.
void ConvertOrigin(ActClip& clip, int32_t w, int32_t h) {
  // The result is in unzoomed pixels: x 10, width 5 and zoom 2 give (10 - 3 * 2) / 2 = 2.
  clip.x = resdetail::TruncToInt32((float(clip.x) - float(CeilHalf(w)) * clip.zoomX) / clip.zoomX);
  clip.y = resdetail::TruncToInt32((float(clip.y) - float(CeilHalf(h)) * clip.zoomY) / clip.zoomY);
}

void IllegalFormat(const ErrorBoxRoute& boxes, const char* name) {
  resdetail::ErrorBox(boxes, "Illegal file format");
  resdetail::ErrorBox(boxes, name ? name : "");
}
}  // namespace

const ActClip& ActMotion::GetClip(uint32_t n) const { return n < clips.size() ? clips[n] : DefaultClip(); }

void CActRes::Reset() {
  actions_.clear();
  eventNames_.clear();
}

const ActAction& CActRes::GetAction(uint32_t action) const {
  return action < actions_.size() ? actions_[action] : EmptyAction();
}

const ActMotion& CActRes::GetMotion(uint32_t action, uint32_t motion) const {
  if (action >= actions_.size() || actions_[action].empty()) return EmptyMotion();
  const ActAction& a = actions_[action];
  return motion < a.size() ? a[motion] : a[0];
}

void CActRes::ClearFirstClipFlags(uint32_t action, uint32_t motion) {
  if (action >= actions_.size() || motion >= actions_[action].size()) return;
  ActMotion& m = actions_[action][motion];
  // Clears the whole flag word, not just the mirror bit.
  if (!m.clips.empty()) m.clips[0].flags = 0;
}

int CActRes::GetMotionCount(uint32_t action) const {
  // With 1 for a missing or empty action, a caller can take a frame number modulo the count;
  // GetMotion then answers with the empty motion.
  if (action >= actions_.size() || actions_[action].empty()) return 1;
  return int(actions_[action].size());
}

float CActRes::GetDelay(uint32_t action) const { return action < delays_.size() ? delays_[action] : kDefaultDelay; }

const char* CActRes::GetEventName(uint32_t eventId) const {
  return eventId < eventNames_.size() ? eventNames_[eventId].c_str() : "";
}

bool CActRes::Load(const char* fullName) {
  resdetail::ResFile file;
  if (!file.Open(Files(), fullName)) {
    ReportMissingFile("Cannot find File : ", fullName);
    return false;
  }
  return LoadFromMemory(fullName, file.Data(), file.Size());
}

bool CActRes::LoadFromMemory(const char* name, const uint8_t* data, size_t size) {
  std::string path = name ? name : "";
  size_t slash = path.find_last_of("\\/:");
  actName_ = slash == std::string::npos ? path : path.substr(slash + 1);

  ByteReader in(data, size);
  uint16_t magic = 0, version = 0, actionCount = 0;
  if (!in.U16(magic) || !in.U16(version) || !in.U16(actionCount) || !in.Skip(10) || magic != 0x4341) {
    IllegalFormat(ErrorBoxes(), name);
    return false;
  }
  std::string spriteName = path.size() >= 4 ? path.substr(0, path.size() - 4) + ".spr" : ".spr";
  // Nothing but the name is stored before this point, so a refused header or version leaves the
  // actions of an earlier load in place.
  if (version > 0x205) {
    resdetail::ErrorBox(ErrorBoxes(), "Unsupported Version. Content may be corrupted");
    return false;
  }
  version_ = version;
  Reset();
  actions_.resize(actionCount);
  delays_.assign(actionCount, kDefaultDelay);

  // Bytes per clip, which must match the reads in the clip loop: four 4-byte fields make 16;
  // colour, zoom, angle and sprite type add 16; 0x204 adds a second zoom; 0x205 adds width and
  // height.
  const size_t clipSize = version < 0x200 ? 16 : version < 0x204 ? 32 : version == 0x204 ? 36 : 44;
  // The smallest motion record: two rectangles and the clip count, the event id
  // and the anchor count where the version has them.
  const size_t minMotionSize = 36 + (version >= 0x200 ? 4 : 0) + (version >= 0x203 ? 4 : 0);
  // These versions store offsets from the image's centre but no image size, so the size comes from
  // the sprite. Offsets of versions below 0x200 stay as read.
  const bool convertBySprite = version >= 0x200 && version <= 0x204;
  CSprRes* sprite = nullptr;
  // Set at the first clip that needs the sprite, so a failed fetch is not repeated for every
  // further clip.
  bool spriteFetched = false;

  auto fail = [&] {
    Reset();
    IllegalFormat(ErrorBoxes(), name);
    return false;
  };

  for (ActAction& action : actions_) {
    int32_t motionCount = 0;
    // Dividing the bytes left avoids an overflowing product and bounds the allocation: with 100
    // bytes left and 36 per motion, a count above 2 is refused. The sign is tested before the cast
    // to size_t.
    if (!in.I32(motionCount) || motionCount < 0 || size_t(motionCount) > in.Remaining() / minMotionSize) return fail();
    action.resize(size_t(motionCount));
    for (ActMotion& motion : action) {
      int32_t clipCount = 0;
      for (int32_t& v : motion.rect1) in.I32(v);
      for (int32_t& v : motion.rect2) in.I32(v);
      if (!in.I32(clipCount) || clipCount < 0 || size_t(clipCount) > in.Remaining() / clipSize) return fail();
      motion.clipCount = clipCount;
      motion.eventId = -1;
      maxClipCount_ = std::max(maxClipCount_, clipCount);
      // Only the storage is capped. A motion declaring 1200 clips keeps 1000, yet clipCount and
      // the file's maximum say 1200.
      motion.clips.resize(size_t(std::min(clipCount, int32_t(ActMotion::kMaxClips))));
      for (int32_t c = 0; c < clipCount; ++c) {
        ActClip clip;
        uint32_t flags = 0;
        in.I32(clip.x);
        in.I32(clip.y);
        in.I32(clip.spriteIndex);
        in.U32(flags);
        clip.flags = flags;
        int32_t w = 0, h = 0;
        if (version >= 0x200) {
          in.Read(clip.colour.data(), 4);
          if (version < 0x204) {
            in.F32(clip.zoomX);
            // Before 0x204 the file has one zoom, used for both axes.
            clip.zoomY = clip.zoomX;
          } else {
            in.F32(clip.zoomX);
            in.F32(clip.zoomY);
          }
          in.I32(clip.angle);
          in.I32(clip.spriteType);
          if (version == 0x205) {
            in.I32(w);
            in.I32(h);
          }
        }
        if (!in.Ok()) return fail();
        // Surplus clips are still read in full, since the next record starts after them.
        if (c >= ActMotion::kMaxClips) continue;
        if (clip.spriteIndex != -1) {
          if (version == 0x205) {
            ConvertOrigin(clip, w, h);
          } else if (convertBySprite) {
            if (!spriteFetched) {
              spriteFetched = true;
              if (CResMgr* manager = GetManager()) sprite = manager->GetAs<CSprRes>(spriteName.c_str());
            }
            // Without the sprite or the image the clip is kept with its offset unconverted.
            const SprImage* image = sprite ? sprite->GetImage(clip.spriteType, clip.spriteIndex) : nullptr;
            if (image) {
              // A halved image counts at its full size: a stored width of 64 is taken as 128.
              int32_t iw = image->halvedWidth ? image->width * 2 : image->width;
              int32_t ih = image->halvedHeight ? image->height * 2 : image->height;
              ConvertOrigin(clip, iw, ih);
            }
          }
        }
        motion.clips[size_t(c)] = clip;
      }
      if (version >= 0x200) {
        int32_t eventId = -1;
        if (!in.I32(eventId)) return fail();
        // Version 0x200 has the field too, so it is read to stay in step, but its value is dropped
        // and the motion keeps -1.
        if (version > 0x200) motion.eventId = eventId;
      }
      if (version >= 0x203) {
        int32_t anchorCount = 0;
        // An anchor takes 16 bytes: 4 skipped, then x, y and attribute.
        if (!in.I32(anchorCount) || anchorCount < 0 || size_t(anchorCount) > in.Remaining() / 16) return fail();
        motion.anchors.resize(size_t(anchorCount));
        for (ActAnchor& anchor : motion.anchors) {
          in.Skip(4);
          in.I32(anchor.x);
          in.I32(anchor.y);
          in.I32(anchor.attribute);
        }
        if (!in.Ok()) return fail();
      }
    }
  }

  // The event names and delays at the end: a file that ends early keeps the
  // names and delays it holds in full and the defaults for the rest.
  bool tailComplete = true;
  if (version >= 0x201) {
    uint32_t eventCount = 0;
    tailComplete = in.U32(eventCount);
    if (tailComplete) {
      // A name takes 40 bytes: 5 declared names with 100 bytes left give 2, and the tail counts as
      // incomplete.
      size_t fit = std::min<size_t>(eventCount, in.Remaining() / 40);
      tailComplete = fit == eventCount;
      eventNames_.reserve(fit);
      for (size_t i = 0; i < fit; ++i) eventNames_.push_back(in.FixedString(40));
    }
  }
  // The delays start right after the last name, so with names cut short the remaining bytes are no
  // delays and the defaults stay.
  if (version >= 0x202 && tailComplete) {
    for (float& delay : delays_) {
      if (!in.F32(delay)) break;
    }
  }
  return true;
}

#pragma once
// The id tables of the ".str" player, transcribed once as id-range texts.
#include <cstddef>

namespace strfx {

extern const char* const kHatIdsBelow2412;
extern const char* const kHeadAnchoredIds;
extern const char* const kOwnerBoundIds;
extern const char* const kSingleLoopIds;
extern const char* const kLoopIds;
// Clip loading rules of the fixed ids (random, numbered, own and full-only
// ids are few and named in the loader).
extern const char* const kPlainIds;
extern const char* const kLowDetailIds;
extern const char* const kChoiceIds;
// Ids whose launch only moves the clip before the characters (draw flags 13).
extern const char* const kLayer13OnlyIds;

// The head-height adjustment of a group of ids.
struct HeightRow {
  int adjustment;
  const char* ids;
};
extern const HeightRow kHeightRows[];
extern const size_t kHeightRowCount;

// Launches that add one wave cue and nothing else.
struct SingleCueRow {
  const char* ids;
  const char* wave;
  int frame;
};
extern const SingleCueRow kSingleCueRows[];
extern const size_t kSingleCueRowCount;

// The first folder of the clip of the fixed ids ("" for clips without one).
struct FolderRow {
  const char* folder;
  const char* ids;
};
extern const FolderRow kFolderRows[];
extern const size_t kFolderRowCount;

}  // namespace strfx

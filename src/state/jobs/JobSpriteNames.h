#pragma once
// The job and sprite name tables of the client state: sizes, defaults and the
// transcribed rows of the four job-indexed sprite tables (JobSpriteNamesData.cpp).
#include <cstddef>
#include <cstdint>

#include "state/SpriteNames.h"  // JobTableIndex, kJobTableSize, kFallbackAccessoryName

namespace state {

// The job-name table is indexed by the job id itself.
constexpr size_t kJobNameTableSize = 32003;
constexpr size_t kAccessoryNameCount = 3000;
constexpr size_t kShieldKindCount = 5;
constexpr size_t kDoramHeadNameCount = 11;
constexpr const char* kDefaultJobName = "Duruzu";
constexpr const char* kDefaultJobSpriteName = "초보자";
constexpr const char* kDefaultShieldFolder = "초보자\\초보자";

// One text of a sprite-name table and the compact job indexes that hold it
// ("1, 52, 74" or "138 to 145").
struct JobNameRow {
  const char* text;
  const char* indexes;
};

extern const JobNameRow kJobBodyNameRows[];
extern const size_t kJobBodyNameRowsCount;
extern const JobNameRow kJobImfNameRows[];
extern const size_t kJobImfNameRowsCount;
extern const JobNameRow kJobShieldFolderRows[];
extern const size_t kJobShieldFolderRowsCount;
extern const JobNameRow kJobBodyPaletteRows[];
extern const size_t kJobBodyPaletteRowsCount;

}  // namespace state

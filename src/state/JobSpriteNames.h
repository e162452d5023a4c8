#pragma once
// The job and sprite name tables of the client state: sizes, defaults, the
// compact job index, and the transcribed rows of the four job-indexed sprite
// tables (JobSpriteNamesData.cpp).
#include <cstddef>
#include <cstdint>

namespace state {

// Job-indexed sprite tables cover job ids up to 32002.
constexpr size_t kJobIndexTableSize = 28053;
// The job-name table is indexed by the job id itself.
constexpr size_t kJobNameTableSize = 32003;
constexpr size_t kAccessoryNameCount = 3000;
constexpr size_t kShieldKindCount = 5;
constexpr size_t kDoramHeadNameCount = 11;
constexpr const char* kDefaultJobName = "Duruzu";
constexpr const char* kDefaultJobSpriteName = "초보자";
constexpr const char* kDefaultShieldFolder = "초보자\\초보자";
constexpr const char* kDefaultAccessoryName = "_병아리모자";

// The index of a job id in the job-indexed tables: the id up to 3950, the id
// minus 3950 above it.
constexpr int32_t CompactJobIndex(int32_t job) { return job <= 3950 ? job : job - 3950; }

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

#pragma once
// Sprite name tables of the client state and the item view numbers that the
// character sprite paths use.
#include <cstddef>
#include <cstdint>
#include <string>

class CActRes;
struct ActMotion;

namespace state {

// The job index of the job-indexed name tables: the job id for 0-30 (and any
// id up to 3950), the id less 3950 from 4001 on.
constexpr int32_t JobTableIndex(int32_t job) { return job <= 3950 ? job : job - 3950; }

// The size of the job-indexed name tables.
constexpr size_t kJobTableSize = 28053;

// One text of the job folder table and the job indexes that hold it (0 ends
// the list; index 0 keeps the default).
struct JobFolderRow {
  const char* text;
  int16_t indexes[12];
};
extern const JobFolderRow kJobFolderRows[];
extern const size_t kJobFolderRowCount;

// The job folder of every index that no row names.
inline constexpr const char* kDefaultJobFolder = "초보자\\초보자";
// The accessory name of a view id outside the table.
inline constexpr const char* kFallbackAccessoryName = "_병아리모자";

}  // namespace state

class ItemTables;

// The view number of an item's description.
int32_t GetItemViewNumber(const ItemTables& tables, int32_t itemId);
// The same, except -1 for the item ids 2101-2199, 28901-28998 and
// 460000-469999 (items drawn without a view).
int32_t GetItemViewId(const ItemTables& tables, int32_t itemId);

// A layer whose action has several motions per motion of the body plays them
// in step with the body: the motion of the second resource that goes with
// motion m of the first, chosen by the time since start (ms). Null when either
// resource is missing, either count is not positive, the second has no more
// motions than the first or not a whole multiple of them. *out gets the motion
// number.
const ActMotion* GetSyncedMotion(const CActRes* first, const CActRes* second, uint32_t action, int32_t m,
                                 uint32_t startMs, int32_t* out);

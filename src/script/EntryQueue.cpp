/*
 * Fills the id-keyed record map from a packed binary file or from the first sheet of a workbook,
 * read through a spreadsheet library loaded at run time. Both loaders empty the map before they
 * read, so a failed load leaves no earlier records behind. The binary path checks the record count
 * against the bytes left and then reads the fields in a fixed order. The workbook path drops a bad
 * row with a message and goes on with the next. In both, the first record met for an id wins.
 */
#include "script/EntryQueue.h"

#include <freexl.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "platform/ByteReader.h"
#include "platform/text/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/LoadedLibrary.h"
#include "platform/MessageBox.h"

// At most fieldSize - 1 bytes are copied, a NUL inside the text ends it early, and the rest of the
// field is zeroed: "abcdef" in a 4-byte field becomes "abc" and a NUL. A field of size 0 is left
// alone, since fieldSize - 1 would wrap around.
void CopyBounded(char* field, size_t fieldSize, std::string_view text) {
  if (fieldSize == 0) return;
  size_t n = text.size() < fieldSize - 1 ? text.size() : fieldSize - 1;
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos && nul < n) n = nul;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, fieldSize - n);
}

namespace {

// A 260-byte text field into a record's char array; a field without its NUL
// is cut by one byte.
void ReadText(platform::ByteReader& in, char (&field)[260]) {
  in.Read(field, sizeof field);
  field[sizeof field - 1] = '\0';
}

void WarnLoadFailed(const char* text) {
  platform::ShowMessageBox(text, "Load Failed", platform::kMbOk | platform::kMbIconWarning);
}

}  // namespace


bool CTableMng::Reload() { return kUseBex ? LoadBex() : LoadXls(); }

// The pointer belongs to the table. Adding entries leaves it valid, but a load ends it, because
// the loaders clear the map first.
const ENTRY_QUEUE_INFO* CTableMng::GetEntry(int32_t id) const {
  auto it = records_.find(id);
  return it == records_.end() ? nullptr : it->second.get();
}

bool CTableMng::AddEntry(int32_t id, const ENTRY_QUEUE_INFO& record) {
  if (records_.count(id)) return false;
  records_[id] = std::make_unique<ENTRY_QUEUE_INFO>(record);
  return true;
}

bool CTableMng::LoadBexBytes(const uint8_t* data, size_t size) {
  records_.clear();
  platform::ByteReader in(data, size);
  uint32_t count = 0;
  // The product is taken in 64 bits so that a large count can't wrap and pass the check. One
  // record is 4 + 2*260 + 2*4 + 5 + 2*4 + 5*260 = 1845 bytes, so the reads in the loop need no
  // tests of their own. Bytes after the last record are ignored.
  if (!in.U32(count) || uint64_t(count) * kEntryQueueBexRecordSize > in.Remaining()) return false;
  for (uint32_t i = 0; i < count; ++i) {
    auto record = std::make_unique<ENTRY_QUEUE_INFO>();
    record->id = in.I32();
    ReadText(in, record->text1);
    ReadText(in, record->text2);
    record->number1 = in.I32();
    record->number2 = in.I32();
    for (uint8_t& b : record->byteNumbers) b = in.U8();
    record->number3 = in.I32();
    record->number4 = in.I32();
    for (auto& text : record->texts) ReadText(in, text);
    // An id met again keeps the record met first.
    const int32_t id = record->id;
    // The key is a copy, so it doesn't refer into the record whose ownership moves here.
    records_.emplace(id, std::move(record));
  }
  return true;
}

bool CTableMng::LoadBex() {
  records_.clear();
  auto bytes = platform::ReadWholeFile(kBexName);
  if (!bytes) {
    WarnLoadFailed(kBexName);
    return false;
  }
  if (!LoadBexBytes(bytes->data(), bytes->size())) {
    WarnLoadFailed("Data\\Table\\EntryQueue.bex is shorter than its record count");
    return false;
  }
  return true;
}

namespace {

// libfreexl is loaded when the first spreadsheet is read, not when the program
// starts: these are its functions, all set or (when it is missing) none.
struct FreeXlFunctions {
  decltype(&::freexl_open) open = nullptr;
  decltype(&::freexl_close) close = nullptr;
  decltype(&::freexl_get_info) info = nullptr;
  decltype(&::freexl_select_active_worksheet) selectSheet = nullptr;
  decltype(&::freexl_worksheet_dimensions) dimensions = nullptr;
  decltype(&::freexl_get_cell_value) cell = nullptr;
};

// The lookup runs once, at the first call, and its outcome is kept, a failure too. Since a partial
// set is replaced by an empty one, testing open alone tells whether all six functions are there.
const FreeXlFunctions* LoadFreeXl() {
  static const FreeXlFunctions functions = [] {
    FreeXlFunctions f;
    void* library = platform::LoadLibraryFile(TV_FREEXL_FILE);
    auto take = [library](auto& pointer, const char* name) {
      pointer = reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(platform::LibraryFunction(library, name));
      return pointer != nullptr;
    };
    if (!library || !take(f.open, "freexl_open") || !take(f.close, "freexl_close") ||
        !take(f.info, "freexl_get_info") || !take(f.selectSheet, "freexl_select_active_worksheet") ||
        !take(f.dimensions, "freexl_worksheet_dimensions") || !take(f.cell, "freexl_get_cell_value"))
      return FreeXlFunctions{};
    return f;
  }();
  return functions.open ? &functions : nullptr;
}

// A cell as an integer, or nullopt for a missing or empty cell.
bool CellInt(const FreeXlFunctions& xl, const void* handle, unsigned row, unsigned short col, int32_t& value) {
  FreeXL_CellValue cell;
  if (xl.cell(handle, row, col, &cell) != FREEXL_OK) return false;
  switch (cell.type) {
    case FREEXL_CELL_INT: value = cell.value.int_value; return true;
    // The fraction is dropped: 2.9 gives 2.
    case FREEXL_CELL_DOUBLE: value = static_cast<int32_t>(cell.value.double_value); return true;
    case FREEXL_CELL_TEXT:
    // Leading digits count, so "12a" gives 12. Text without a number gives 0, which in the id
    // column makes LoadXls skip the row.
    case FREEXL_CELL_SST_TEXT: value = static_cast<int32_t>(std::strtol(cell.value.text_value, nullptr, 10)); return true;
    default: return false;
  }
}

bool CellText(const FreeXlFunctions& xl, const void* handle, unsigned row, unsigned short col, char* field,
              size_t size) {
  FreeXL_CellValue cell;
  if (xl.cell(handle, row, col, &cell) != FREEXL_OK) return false;
  switch (cell.type) {
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
      // The reader gives UTF-8; the record holds the program's code page.
      std::string text = platform::Utf8ToCodePage(cell.value.text_value, platform::GetActiveCodePage());
      CopyBounded(field, size, text);
      return true;
    }
    case FREEXL_CELL_INT: CopyBounded(field, size, std::to_string(cell.value.int_value)); return true;
    case FREEXL_CELL_DOUBLE: {
      char buffer[64];
      // A whole number comes out without decimals, 12.0 as "12".
      std::snprintf(buffer, sizeof buffer, "%g", cell.value.double_value);
      CopyBounded(field, size, buffer);
      return true;
    }
    default: return false;
  }
}

}  // namespace

bool CTableMng::LoadXls() {
  records_.clear();
  static const char kFail[] = "Data\\Table\\EntryQueue.xls Load Fail";
  auto path = platform::ResolveExisting(kXlsName);
  const FreeXlFunctions* library = path ? LoadFreeXl() : nullptr;
  if (path && !library) std::fprintf(stderr, "EntryQueue: the spreadsheet reader (%s) is not installed\n", TV_FREEXL_FILE);
  const void* handle = nullptr;
  if (!library || library->open(path->c_str(), &handle) != FREEXL_OK) {
    // A failed open may still have handed out a handle, which has to be closed. Without a library
    // the handle is still null, so the null library pointer isn't used.
    if (handle) library->close(handle);
    WarnLoadFailed(kFail);
    return false;
  }
  const FreeXlFunctions& xl = *library;
  unsigned int sheets = 0;
  unsigned int rows = 0;
  unsigned short cols = 0;
  if (xl.info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      xl.selectSheet(handle, 0) != FREEXL_OK || xl.dimensions(handle, &rows, &cols) != FREEXL_OK) {
    xl.close(handle);
    return false;
  }
  // Rows count from 0, so the data starts at the sheet's fourth row.
  for (unsigned row = 3; row < rows; ++row) {
    ENTRY_QUEUE_INFO record;
    if (!CellInt(xl, handle, row, 0, record.id)) {
      WarnLoadFailed(kFail);
      continue;
    }
    // A row with id 0 is passed over without a message, before its other cells are read.
    if (record.id == 0) continue;
    int32_t byteValue = 0;
    // Columns 1 to 16 follow the order of the record's fields. The first cell that can't be read
    // clears ok, which stops the remaining reads and drops the whole row.
    bool ok = CellText(xl, handle, row, 1, record.text1, 260) && CellText(xl, handle, row, 2, record.text2, 260) &&
              CellInt(xl, handle, row, 3, record.number1) && CellInt(xl, handle, row, 4, record.number2);
    for (int i = 0; ok && i < 5; ++i) {
      ok = CellInt(xl, handle, row, static_cast<unsigned short>(5 + i), byteValue);
      record.byteNumbers[i] = static_cast<uint8_t>(byteValue);
    }
    ok = ok && CellInt(xl, handle, row, 10, record.number3) && CellInt(xl, handle, row, 11, record.number4);
    for (int i = 0; ok && i < 5; ++i)
      ok = CellText(xl, handle, row, static_cast<unsigned short>(12 + i), record.texts[i], 260);
    if (!ok) {
      WarnLoadFailed(kFail);
      continue;
    }
    if (!AddEntry(record.id, record)) {
      char caption[32];
      // The caption counts rows from 1: index 3 is reported as "Row [4]".
      std::snprintf(caption, sizeof caption, "Row [%u]", row + 1);
      platform::ShowMessageBox("EntryQueue Map Key is already Exist!!!", caption,
                               platform::kMbOk | platform::kMbIconWarning);
      WarnLoadFailed(kFail);
    }
  }
  xl.close(handle);
  return true;
}

bool CTableMng::SaveXls() {
  platform::ShowMessageBox("Writing Data\\Table\\EntryQueue.xls is not available in this client.",
                           "Save Failed", platform::kMbOk | platform::kMbIconWarning);
  return false;
}

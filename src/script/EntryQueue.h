#pragma once
// The battleground entry-queue record and the table holder that reads it from
// "Data\Table\EntryQueue.bex" or the workbook "Data\Table\EntryQueue.xls". The
// program's owner keeps the table of the run.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

struct ENTRY_QUEUE_INFO {
  int32_t id = 0;  // 0 is not a valid id
  char text1[260] = {};
  char text2[260] = {};  // the queue's display name
  int32_t number1 = 0;
  int32_t number2 = 0;
  uint8_t byteNumbers[5] = {};
  int32_t number3 = 0;
  int32_t number4 = 0;
  char texts[5][260] = {};  // texts 3 to 7
};

// Copies text into a fixed field, cut to the field's size minus the NUL.
void CopyBounded(char* field, size_t fieldSize, std::string_view text);

// Size of one record in the ".bex" file.
constexpr size_t kEntryQueueBexRecordSize = 1845;

class CTableMng {
 public:
  static constexpr const char* kBexName = "Data\\Table\\EntryQueue.bex";
  static constexpr const char* kXlsName = "Data\\Table\\EntryQueue.xls";
  // The fixed switch: the ".bex" file is read.
  static constexpr bool kUseBex = true;

  CTableMng() = default;
  virtual ~CTableMng() = default;
  CTableMng(const CTableMng&) = delete;
  CTableMng& operator=(const CTableMng&) = delete;

  bool Reload();
  bool LoadBex();
  bool LoadXls();
  // Writing workbooks is not available in this client: always false with a message.
  bool SaveXls();

  const ENTRY_QUEUE_INFO* GetEntry(int32_t id) const;
  bool AddEntry(int32_t id, const ENTRY_QUEUE_INFO& record);
  size_t Count() const { return records_.size(); }
  const std::map<int32_t, std::unique_ptr<ENTRY_QUEUE_INFO>>& Records() const { return records_; }

  // Reads ".bex" bytes; false (table left empty) for a file shorter than its count says.
  bool LoadBexBytes(const uint8_t* data, size_t size);

 private:
  std::map<int32_t, std::unique_ptr<ENTRY_QUEUE_INFO>> records_;
};

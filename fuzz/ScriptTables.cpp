// The table readers of the script layer: item blocks, the entry-queue table,
// text tables, item-move texts and the binary JSON loader; the first byte
// picks the reader.
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "script/EntryQueue.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/JsonCppLoader.h"
#include "script/TextTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  if (size < 1) return 0;
  fuzz::Exact bytes(data + 1, size - 1);
  switch (data[0] % 5) {
    case 0: {
      ITEM_INSTANCE item;
      if (item.ReadBlocks(bytes.data(), bytes.size()) > static_cast<int32_t>(bytes.size())) __builtin_trap();
      break;
    }
    case 1: {
      CTableMng entries;
      entries.LoadBexBytes(bytes.data(), bytes.size());
      break;
    }
    case 2: {
      CCommonObject object;
      std::vector<char*> fields;
      object.LoadTextTableFromBuffer(fields, bytes.text(), data[0] / 5 % 3);
      break;
    }
    case 3: {
      ItemTables tables;
      tables.ReadMoveInfo(bytes.text());
      break;
    }
    default: {
      JsonCppLoader loader;
      loader.Load(bytes.data(), bytes.data() + bytes.size(), 1);
      break;
    }
  }
  return 0;
}

// Speed of the signature call and of loading a large item text table.
#include <benchmark/benchmark.h>

#include <string>

#include "TempDir.h"
#include "platform/MessageBox.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"

namespace {

void BM_LuaBridgeCall(benchmark::State& state) {
  CLuaBridge bridge;
  bridge.Open();
  const char code[] = "function Add(a, b) return a + b end";
  bridge.LoadBuffer(code, sizeof code - 1);
  int32_t sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000000; ++i) bridge.Call("Add", "dd>d", i, 2, &sum);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_LuaBridgeCall)->Unit(benchmark::kMillisecond);

void BM_LoadItemTable30000(benchmark::State& state) {
  platform::RecordingMessageBoxSink boxes;
  testsupport::TempDir dir;
  testsupport::ScopedCurrentDir cwd(dir.Path());
  std::string file;
  for (int id = 1; id <= 30000; ++id) {
    std::string n = std::to_string(id);
    file += n + "#\r\nItem_" + n + "#\r\nA description line of item " + n + ".\r\nA second line.\r\n#\r\n";
    file += id % 2 ? "idenitfied equal unidentified#\r\n" : "Unknown_Item_" + n + "#\r\nUnknown.\r\n#\r\n";
  }
  dir.WriteFile("data/item.txt", file);
  for (auto _ : state) {
    LoadItemTables();
    benchmark::DoNotOptimize(GetItemDesc(30000).identifiedName);
  }
  state.SetLabel(std::to_string(file.size() / 1024) + " KiB, " + std::to_string(GetItemTable().size()) + " kinds");
}
BENCHMARK(BM_LoadItemTable30000)->Unit(benchmark::kMillisecond);

}  // namespace

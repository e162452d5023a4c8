// Speed of the signature call and of loading a large item text table.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <ctime>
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

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The goal: a call through the bridge within 1.2x of the same call made with
// the bare Lua API (look the global up, push the arguments, lua_pcall, take
// the result), both timed on the same state in every iteration (thread CPU
// time: the machine is shared).
void GoalLuaCall(benchmark::State& state) {
  constexpr int kCalls = 200000;
  CLuaBridge bridge;
  bridge.Open();
  const char code[] = "function Add(a, b) return a + b end";
  bridge.LoadBuffer(code, sizeof code - 1);
  lua_State* L = bridge.State();
  double bridgeSeconds = 0, bareSeconds = 0;
  int32_t sum = 0;
  double bareSum = 0;
  for (auto _ : state) {
    double t0 = ThreadSeconds();
    for (int i = 0; i < kCalls; ++i) {
      lua_getglobal(L, "Add");
      lua_pushnumber(L, i);
      lua_pushnumber(L, 2);
      if (lua_pcall(L, 2, 1, 0) != 0) {
        state.SkipWithError("bare call failed");
        return;
      }
      bareSum += lua_tonumber(L, -1);
      lua_settop(L, 0);
    }
    double t1 = ThreadSeconds();
    for (int i = 0; i < kCalls; ++i) bridge.Call("Add", "dd>d", i, 2, &sum);
    double t2 = ThreadSeconds();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bareSum);
    bareSeconds += t1 - t0;
    bridgeSeconds += t2 - t1;
    state.SetIterationTime(t2 - t1);
  }
  state.counters["ratio"] = bridgeSeconds / bareSeconds;
  state.counters["ns_per_call"] = bridgeSeconds * 1e9 / (static_cast<double>(state.iterations()) * kCalls);
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(GoalLuaCall)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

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
  ItemTables tables;
  for (auto _ : state) {
    tables.Load(nullptr);
    benchmark::DoNotOptimize(tables.Desc(30000).identifiedName);
  }
  state.SetLabel(std::to_string(file.size() / 1024) + " KiB, " + std::to_string(tables.Items().size()) + " kinds");
}
BENCHMARK(BM_LoadItemTable30000)->Unit(benchmark::kMillisecond);

}  // namespace

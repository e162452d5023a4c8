// Speed of the signature call and of loading a large item text table.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <ctime>
#include <string>

#include "TempDir.h"
#include "platform/MessageBox.h"
#include "script/ItemTables.h"
#include "script/LuaBridge.h"
#include "BenchFloor.h"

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
// the bare Lua API, both timed on the same state in every iteration (thread
// CPU time: the machine is shared).
// The reference is what a C program with no bridge writes for the call and
// nothing more: look the global up by its name (lua_getglobal), push the two
// numbers, lua_pcall with no handler, take the number, empty the stack. It
// checks nothing and reports nothing, so no call by name costs less through
// the plain API; the bridge adds its signature, its checks, the instruction
// budget and the result's conversion.
// Where the time goes (perf, one pinned core): most of a call, on both sides,
// is Lua's own (lua_pcall with its setjmp, the function's run, the number
// pushed and taken). The bridge's own share is CallSlots (the signature's
// letters, the pushes and the result's store: some 7% of the samples), the
// compare of the kept name (memcmp, some 3%) and the registry's look-up of
// it (lua_rawgeti, lua_rawget), where the bare call interns the name. At 33
// to 43 ns a call the ratio is 1.04 to 1.18.
// ratio_kept_name is an aside: the bare call once more, with the name's string
// kept in the registry the way the bridge keeps it (lua_rawgeti + lua_rawget
// in place of interning the name each time), which shows what the bridge's own
// work costs once the look-up is out of both.
void GoalLuaCall(benchmark::State& state) {
  constexpr int kCalls = 200000;
  CLuaBridge bridge;
  bridge.Open();
  const char code[] = "function Add(a, b) return a + b end";
  bridge.LoadBuffer(code, sizeof code - 1);
  lua_State* L = bridge.State();
  lua_pushlstring(L, "Add", 3);
  const int nameRef = luaL_ref(L, LUA_REGISTRYINDEX);
  double bridgeSeconds = 0, bareSeconds = 0, keptNameSeconds = 0;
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
    for (int i = 0; i < kCalls; ++i) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, nameRef);
      lua_rawget(L, LUA_GLOBALSINDEX);
      lua_pushnumber(L, i);
      lua_pushnumber(L, 2);
      if (lua_pcall(L, 2, 1, 0) != 0) {
        state.SkipWithError("bare call failed");
        return;
      }
      bareSum += lua_tonumber(L, -1);
      lua_settop(L, 0);
    }
    double t3 = ThreadSeconds();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bareSum);
    bareSeconds += t1 - t0;
    bridgeSeconds += t2 - t1;
    keptNameSeconds += t3 - t2;
    state.SetIterationTime(t2 - t1);
  }
  state.counters["ratio"] = bridgeSeconds / bareSeconds;
  testsupport::CheckFloor(state, bridgeSeconds / bareSeconds, "ratio");
  state.counters["ratio_kept_name"] = bridgeSeconds / keptNameSeconds;
  state.counters["ns_per_call"] = bridgeSeconds * 1e9 / (static_cast<double>(state.iterations()) * kCalls);
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(GoalLuaCall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(400);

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

// Speed of the signature call and of loading a large item text table.
#include <benchmark/benchmark.h>
#include <lua5.1/lua.hpp>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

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
// Where the heap puts the state's objects and where the stack lies move a
// call's cost, on either side, by some 3 to 5 % from one process to the next
// (pinned, six processes: bare 26.8 to 28.1 ns a call, the bridge 31.7 to 33.6,
// the ratio 1.14 to 1.24; with the addresses not randomised, 1.14 in each of
// three): one process's ratio was a draw of one layout. So the iterations take
// kLayouts set-ups in turn, each a state and bridge of its own (opened after a
// spacer of its own size on the heap) and its loops run below a stack frame of
// its own size, and the side that goes first rotates; each side's time is the
// sum over all of them. Three processes each in alternation with the measure
// of one layout: 1.10 / 1.10 / 1.11 against 1.09 / 1.10 / 1.14 (the period of
// the shared machine moves both: half an hour earlier 1.05 to 1.11).
constexpr int kLayouts = 8;
constexpr int kCalls = 200000;

struct LuaCallSetup {
  CLuaBridge bridge;
  lua_State* L = nullptr;
  int nameRef = 0;
  std::vector<char> spacer;  // held, so that the next set-up's state lies elsewhere
};

// The rest of a bare call once its function is pushed: the two numbers, the
// call with no handler, the number taken, the stack emptied.
[[gnu::always_inline]] inline bool BareCallOfPushedFunction(lua_State* L, int i, double& bareSum) {
  lua_pushnumber(L, i);
  lua_pushnumber(L, 2);
  if (lua_pcall(L, 2, 1, 0) != 0) return false;
  bareSum += lua_tonumber(L, -1);
  lua_settop(L, 0);
  return true;
}

// One side's loop; false when a bare call failed.
[[gnu::noinline]] bool RunLuaCallSide(LuaCallSetup& setup, int side, int32_t& sum, double& bareSum) {
  lua_State* L = setup.L;
  if (side == 1) {
    for (int i = 0; i < kCalls; ++i) setup.bridge.Call("Add", "dd>d", i, 2, &sum);
    return true;
  }
  // Each bare loop as the plain API writes it, with nothing else in it.
  if (side == 0) {
    for (int i = 0; i < kCalls; ++i) {
      lua_getglobal(L, "Add");
      if (!BareCallOfPushedFunction(L, i, bareSum)) return false;
    }
    return true;
  }
  const int nameRef = setup.nameRef;
  for (int i = 0; i < kCalls; ++i) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, nameRef);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!BareCallOfPushedFunction(L, i, bareSum)) return false;
  }
  return true;
}

// The side's loop below a stack frame of the layout's size; its thread time.
[[gnu::noinline]] double TimeLuaCallSide(LuaCallSetup& setup, int layout, int side, int32_t& sum, double& bareSum,
                                         bool& ok) {
  char* frame = static_cast<char*>(__builtin_alloca(static_cast<size_t>(layout) * 336 + 16));
  benchmark::DoNotOptimize(frame);
  const double t0 = ThreadSeconds();
  ok = RunLuaCallSide(setup, side, sum, bareSum) && ok;
  return ThreadSeconds() - t0;
}

void GoalLuaCall(benchmark::State& state) {
  const char code[] = "function Add(a, b) return a + b end";
  std::vector<std::unique_ptr<LuaCallSetup>> setups;
  for (int k = 0; k < kLayouts; ++k) {
    auto setup = std::make_unique<LuaCallSetup>();
    setup->spacer.resize(static_cast<size_t>(k) * 4160 + 64);
    setup->bridge.Open();
    setup->bridge.LoadBuffer(code, sizeof code - 1);
    setup->L = setup->bridge.State();
    lua_pushlstring(setup->L, "Add", 3);
    setup->nameRef = luaL_ref(setup->L, LUA_REGISTRYINDEX);
    setups.push_back(std::move(setup));
  }
  // The sides: the bare call, the bridge's, the bare call with the kept name.
  double seconds[3] = {};
  int32_t sum = 0;
  double bareSum = 0;
  int round = 0;
  for (auto _ : state) {
    const int layout = round % kLayouts;
    const int first = (round / kLayouts) % 3;
    double bridgeTime = 0;
    bool ok = true;
    for (int n = 0; n < 3; ++n) {
      const int side = (first + n) % 3;
      const double t = TimeLuaCallSide(*setups[static_cast<size_t>(layout)], layout, side, sum, bareSum, ok);
      seconds[side] += t;
      if (side == 1) bridgeTime = t;
    }
    if (!ok) {
      state.SkipWithError("bare call failed");
      return;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bareSum);
    state.SetIterationTime(bridgeTime);
    ++round;
  }
  const double bareSeconds = seconds[0], bridgeSeconds = seconds[1], keptNameSeconds = seconds[2];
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

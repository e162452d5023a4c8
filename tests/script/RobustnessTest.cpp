// Mutated and random inputs for every reader of outside bytes: each must end
// with a clear result and never read outside its input (run under the
// sanitizers to see the latter).
#include <nlohmann/json.hpp>

#include "ScriptTestSupport.h"
#include <lua5.1/lua.hpp>

#include "platform/Rand.h"
#include "script/EntryQueue.h"
#include "script/ItemInstance.h"
#include "script/ItemTables.h"
#include "script/JsonCppLoader.h"
#include "script/LuaBridge.h"
#include "script/LuaChunk.h"
#include "script/TextTable.h"

namespace {

// Takes its input by value, so the caller's valid sample stays whole for the next round. It makes
// one to four edits, each overwriting a byte, cutting the tail off or inserting a byte. A cut at
// position 0 empties the data and ends the loop, which also keeps the modulo from dividing by
// zero.
std::vector<uint8_t> Mutate(std::vector<uint8_t> bytes, platform::MsvcRand& rand) {
  int edits = 1 + rand.Next() % 4;
  for (int i = 0; i < edits && !bytes.empty(); ++i) {
    size_t at = static_cast<size_t>(rand.Next()) % bytes.size();
    switch (rand.Next() % 3) {
      case 0: bytes[at] = static_cast<uint8_t>(rand.Next()); break;
      case 1: bytes.resize(at); break;
      case 2: bytes.insert(bytes.begin() + at, static_cast<uint8_t>(rand.Next())); break;
    }
  }
  return bytes;
}

TEST(RobustnessTest, MutatedInputsEndCleanly) {
  // The fixed seed repeats the same sequence of inputs on every run, so a failure can be
  // reproduced.
  platform::MsvcRand rand(7);
  platform::RecordingMessageBoxSink boxes;

  CLuaBridge bridge;
  bridge.Open();
  const char source[] = "local t = { 1, 'two', 3.5, true } function f(a) return t[a] end";
  lua_State* L = bridge.State();
  // The size leaves out the array's terminating zero, which is not part of the source.
  ASSERT_TRUE(script::LoadChunk(L, std::string_view(source, sizeof source - 1), "src"));
  std::string compiled;
  // Dumps the function on top of the stack, so it must come before the stack is cleared. The
  // writer has no captures, as Lua needs a plain function pointer; the string reaches it through
  // the last argument. Returning 0 tells Lua to go on.
  lua_dump(L, [](lua_State*, const void* p, size_t n, void* ud) {
    static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
    return 0;
  }, &compiled);
  lua_settop(L, 0);
  std::vector<uint8_t> chunk(compiled.begin(), compiled.end());

  ITEM_INSTANCE item;
  item.SetItemId(501);
  item.name = "name";
  std::vector<uint8_t> blocks = item.WriteBlocks();
  std::vector<uint8_t> bex(4 + kEntryQueueBexRecordSize, 0);
  bex[0] = 1;
  std::string table = "1#a#\r\n//c#\r\n2#\r\nline\r\n#\r\n";
  std::vector<uint8_t> text(table.begin(), table.end());
  std::vector<uint8_t> bson = nlohmann::json::to_bson(nlohmann::json{{"k", {1, "x"}}});

  for (int round = 0; round < 3000; ++round) {
    auto c = Mutate(chunk, rand);
    std::string out, error;
    script::ConvertChunkToHost(std::string_view(reinterpret_cast<const char*>(c.data()), c.size()), out, error);

    auto b = Mutate(blocks, rand);
    ITEM_INSTANCE read;
    int32_t end = read.ReadBlocks(b.data(), b.size());
    // The reported end may not lie beyond the mutated input, whatever lengths its bytes claim.
    ASSERT_LE(end, static_cast<int32_t>(b.size()));

    auto x = Mutate(bex, rand);
    CTableMng entries;
    entries.LoadBexBytes(x.data(), x.size());

    auto t = Mutate(text, rand);
    CCommonObject object;
    std::vector<char*> fields;
    object.LoadTextTableFromBuffer(fields, std::string_view(reinterpret_cast<const char*>(t.data()), t.size()),
                                   round % 3);
    ItemTables items;
    items.ReadMoveInfo(std::string_view(reinterpret_cast<const char*>(t.data()), t.size()));

    auto j = Mutate(bson, rand);
    JsonCppLoader loader;
    loader.Load(j.data(), j.data() + j.size(), 1);
  }
  // The bridge survives mutated chunks too (loaded, not necessarily run).
  for (int round = 0; round < 300; ++round) {
    auto c = Mutate(chunk, rand);
    std::string out, error;
    if (script::ConvertChunkToHost(std::string_view(reinterpret_cast<const char*>(c.data()), c.size()), out, error)) {
      // luaL_loadbuffer pushes one value either way, the function or the error message, so both
      // branches pop one.
      if (luaL_loadbuffer(L, out.data(), out.size(), "m") == 0) lua_pop(L, 1);
      else lua_pop(L, 1);
    }
  }
  EXPECT_EQ(lua_gettop(L), 0);
}

}  // namespace

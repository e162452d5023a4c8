#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ResTestSupport.h"
#include "resource/ResMgr.h"
#include "resource/ResourceTypes.h"
#include "platform/FileCalls.h"
#include "platform/FileSystem.h"
#include "resource/ResMgr.h"
#include "resource/ResourceTypes.h"

namespace {

// A resource of the tests: loads any name whose file exists under data\,
// counts the loads per name and can be told to animate.
class TestRes : public CRes {
 public:
  ~TestRes() override { ++Deletes(); }
  std::unique_ptr<CRes> Clone() const override { return std::make_unique<TestRes>(); }
  bool Load(const char* fullName) override {
    {
      std::lock_guard<std::mutex> guard(Mutex());
      ++Loads()[fullName];
    }
    loadedName = fullName;
    // A load that asks its manager for more names than it remembers as asked
    // (as an action file asks for its sprite, many times over).
    if (GetManager() && loadedName.find("flood") != std::string::npos)
      for (size_t i = 0; i <= CResMgr::kMaxAskedNames; ++i)
        GetManager()->Get(("asked" + std::to_string(i) + "-always.tst2").c_str());
    std::string path = std::string("data/") + fullName;
    for (char& c : path)
      if (c == '\\') c = '/';
    return platform::FileExists(path) || std::string(fullName).find("always") != std::string::npos;
  }
  void Reset() override { ++Resets(); }
  bool IsAnimated() const override { return loadedName.find("anim") != std::string::npos; }
  void UpdateAnimation() override { ++steps; }

  static std::map<std::string, int>& Loads() {
    static std::map<std::string, int> loads;
    return loads;
  }
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static int& Resets() {
    static int n = 0;
    return n;
  }
  static int& Deletes() {
    static int n = 0;
    return n;
  }
  std::string loadedName;
  int steps = 0;
};

// The test's own types: one pair of prototypes for the program, registered
// with each test's own manager (a manager refuses a second registration, so a
// test may ask again; the indexes stay those of the first).
struct TestTypes {
  TestRes folderPrototype;
  TestRes plainPrototype;
  int folderType = -1;
  int plainType = -1;
};
TestTypes& RegisterTestTypes(CResMgr& mgr) {
  static TestTypes types;
  if (const int folder = mgr.RegisterType("tst", "test\\", &types.folderPrototype); folder >= 0) types.folderType = folder;
  if (const int plain = mgr.RegisterType("tst2", "", &types.plainPrototype); plain >= 0) types.plainType = plain;
  return types;
}

class ResMgrTest : public restest::ResTest {
 protected:
  ResMgrTest() {
    RegisterTestTypes(mgr);
    TestRes::Loads().clear();
    TestRes::Resets() = 0;
  }
  CResMgr& mgr = resources_;
};

TEST_F(ResMgrTest, TheClientsTypesAreRegisteredWithTheManager) {
  EXPECT_GE(RegisterTestTypes(mgr).folderType, 0);
  EXPECT_EQ(mgr.FindType("tst"), RegisterTestTypes(mgr).folderType);
  // Extensions match whole: "tst2" is a type of its own, not a prefix match.
  EXPECT_NE(mgr.FindType("tst2"), mgr.FindType("tst"));
  EXPECT_EQ(mgr.FindType("ts"), -1);
  for (const char* ext : {"act", "spr", "pal", "bmp", "tga", "jpg", "png", "gif", "ebm", "imf"})
    EXPECT_GE(mgr.FindType(ext), 0) << ext;
  EXPECT_EQ(mgr.GetTypeFolder(mgr.FindType("ebm")), "..\\_tmpEmblem\\");
  EXPECT_EQ(mgr.GetTypeFolder(mgr.FindType("pal")), "palette\\");
  EXPECT_EQ(mgr.GetTypeFolder(mgr.FindType("imf")), "imf\\");
  // A second registration of an extension is refused.
  EXPECT_EQ(mgr.RegisterType("tst", "x\\", &RegisterTestTypes(mgr).folderPrototype), -1);
  // Every type of the table is registered, under its folder, once.
  ASSERT_EQ(ResourceTypes().size(), 20u);
  std::set<std::string> extensions;
  for (const ResourceTypeInfo& type : ResourceTypes()) {
    int index = mgr.FindType(type.extension);
    EXPECT_GE(index, 0) << type.extension;
    EXPECT_EQ(mgr.GetTypeFolder(index), type.folder) << type.extension;
    EXPECT_TRUE(extensions.insert(type.extension).second) << type.extension;
  }
  for (const char* ext : {"wav", "rsw", "gnd", "gat", "rsm", "rsm2", "rsx", "rma", "str", "gr2"})
    EXPECT_TRUE(extensions.count(ext)) << ext;
  // Registering the table again changes nothing.
  const int spr = mgr.FindType("spr");
  RegisterResourceTypes(mgr);
  EXPECT_EQ(mgr.FindType("spr"), spr);
  EXPECT_EQ(mgr.GetTypeExtension(spr), "spr");
}

// A manager numbers its types in the order of the registration table, so its
// caches are walked (purges, the name dump) in that order.
TEST(ResMgrTypeTable, TypeIndexesFollowTheRegistrationTable) {
  struct Row {
    const char* extension;
    const char* folder;
  };
  const Row rows[] = {
      {"act", "sprite\\"},  {"rma", "model\\"},   {"gat", ""},          {"tga", "texture\\"},
      {"jpg", "texture\\"}, {"png", "texture\\"}, {"bmp", "texture\\"}, {"gif", "texture\\"},
      {"ebm", "..\\_tmpEmblem\\"}, {"str", "texture\\effect\\"}, {"gnd", ""}, {"imf", "imf\\"},
      {"rsx", "model\\"},   {"gr2", "model\\3dmob\\"}, {"rsm", "model\\"}, {"rsm2", "model\\"},
      {"pal", "palette\\"}, {"spr", "sprite\\"},  {"wav", "wav\\"},       {"rsw", ""},
  };
  CResMgr mgr;
  ASSERT_EQ(mgr.GetTypeCount(), int(std::size(rows)));
  for (int i = 0; i < int(std::size(rows)); ++i) {
    SCOPED_TRACE(rows[i].extension);
    EXPECT_EQ(mgr.FindType(rows[i].extension), i);
    EXPECT_EQ(mgr.GetTypeExtension(i), rows[i].extension);
    EXPECT_EQ(mgr.GetTypeFolder(i), rows[i].folder);
  }
}

TEST_F(ResMgrTest, NamesFoldAsciiCaseAndGetTheTypeFolderOnce) {
  WriteData("test/a.tst", {1});
  CRes* a = mgr.Get("A.TST");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetName(), "test\\a.tst");
  EXPECT_EQ(mgr.Get("test\\a.tst"), a);
  EXPECT_EQ(mgr.Get("Test\\A.Tst"), a);
  // A name that already starts with the folder (after lowering) gets no second one.
  EXPECT_EQ(TestRes::Loads()["test\\a.tst"], 1);
  // '/' is another character than '\': another resource.
  CRes* back = mgr.Get("test\\always\\x.tst");
  CRes* slash = mgr.Get("test\\always/x.tst");
  ASSERT_TRUE(back && slash);
  EXPECT_NE(slash, back);
  EXPECT_EQ(slash->GetName(), "test\\always/x.tst");
  // An empty folder leaves the lowered name as it is.
  WriteData("b.tst2", {1});
  CRes* b = mgr.Get("B.TST2");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetName(), "b.tst2");
  EXPECT_EQ(CResMgr::MakeFullName("x.spr", "sprite\\"), "sprite\\x.spr");
  EXPECT_EQ(CResMgr::MakeFullName("sprite\\x.spr", "sprite\\"), "sprite\\x.spr");
  EXPECT_EQ(CResMgr::MakeFullName("x.gnd", ""), "x.gnd");
}

TEST_F(ResMgrTest, UnknownExtensionsAndNamesWithoutDotGiveNullSilently) {
  EXPECT_EQ(mgr.Get(nullptr), nullptr);
  EXPECT_EQ(mgr.Get("readme.txt"), nullptr);
  EXPECT_EQ(mgr.Get("nodot"), nullptr);
  EXPECT_EQ(mgr.GetStr(""), nullptr);
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_TRUE(TestRes::Loads().empty());
}

TEST_F(ResMgrTest, FailedLoadIsReportedOncePerNameInABoxAndTheChat) {
  std::vector<std::pair<std::string, uint32_t>> chat;
  auto previous = resources_.Errors().SetChatSink(
      [&](const std::string& text, uint32_t colour) { chat.emplace_back(text, colour); });
  EXPECT_EQ(mgr.Get("Missing.TST"), nullptr);
  EXPECT_EQ(mgr.Get("missing.tst"), nullptr);
  resources_.Errors().SetChatSink(previous);

  auto boxes = boxes_.Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Resource File Loading fail\nMissing.TST\ntest\\missing.tst");
  EXPECT_EQ(boxes[0].caption, "Error");
  ASSERT_EQ(chat.size(), 3u);
  EXPECT_EQ(chat[0].first, "Resource File Loading fail");
  EXPECT_EQ(chat[1].first, "Missing.TST");
  EXPECT_EQ(chat[2].first, "test\\missing.tst");
  EXPECT_EQ(chat[0].second, 0x0000FFu);
  // The second request did not load again (the file is known missing); nothing was cached.
  EXPECT_EQ(TestRes::Loads()["test\\missing.tst"], 1);
  EXPECT_EQ(mgr.GetCachedCount(), 0u);
}

// A missing file is not tried again until its recheck time has passed (a
// clock set back does not shorten it), the file manager's archives changed or
// the program wrote into a data folder; a file that is there and fails to load
// is tried at every request.
TEST_F(ResMgrTest, AMissingFileIsNotLoadedAgainUntilTheFilesMayHaveChanged) {
  const auto loads = [] { return TestRes::Loads()["test\\gone.tst"]; };
  const auto ask = [&](int expectedLoads) {
    EXPECT_EQ(mgr.Get("gone.tst"), nullptr);
    EXPECT_EQ(loads(), expectedLoads);
  };
  ask(1);
  ask(1);
  clock_.Set(clock_.TickMs() - 1000);
  ask(1);
  clock_.Advance(1000 + CResMgr::kMissingRecheckMs);
  ask(2);
  ask(2);
  mgr.Files().AddPak("none.grf");
  ask(3);
  ask(3);
  platform::ForgetMissingFiles();  // as a write into a data folder does
  ask(4);
  ask(4);
  // There now (put by another program), and loaded at the next look.
  WriteData("test/gone.tst", {1});
  clock_.Advance(CResMgr::kMissingRecheckMs);
  EXPECT_NE(mgr.Get("gone.tst"), nullptr);

  // A damaged picture is there: it is read again at each request.
  WriteData("texture/damaged.bmp", {'B', 'M', 1, 2, 3});
  EXPECT_EQ(mgr.Get("damaged.bmp"), nullptr);
  const uint64_t calls = platform::FileSystemCallCount();
  EXPECT_EQ(mgr.Get("damaged.bmp"), nullptr);
  EXPECT_GT(platform::FileSystemCallCount(), calls);
}

TEST_F(ResMgrTest, EmblemFailuresAreNeverReported) {
  resources_.Errors().Report("x.ebm", "..\\_tmpEmblem\\x.EBM");
  EXPECT_EQ(mgr.Get("gone.ebm"), nullptr);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(ResMgrTest, TooLongFullNamesAreRefusedNotCut) {
  std::string name(248, 'a');
  name += ".tst";  // 252 characters, 257 with the folder
  EXPECT_EQ(mgr.Get((name.substr(0, 240) + "always.tst").c_str()), nullptr);
  EXPECT_EQ(mgr.GetCachedCount(), 0u);
  EXPECT_TRUE(TestRes::Loads().empty());
  std::string fits(246 - 5, 'b');
  fits += "always.tst";  // 251 with "test\"
  fits = fits.substr(fits.size() - 246);
  CRes* res = mgr.Get(fits.c_str());
  ASSERT_NE(res, nullptr);
  EXPECT_EQ(res->GetName().size(), 251u);
}

TEST_F(ResMgrTest, AliasesFromTheNameTable) {
  WriteData("ResNameTable.txt", restest::Bytes()
                                    .Raw("# comment line without pairs\r\n")
                                    .Raw("old.tst#new.tst#\r\n")
                                    .Raw("old.tst#second.tst#\n")
                                    .Raw("abc_x@y.tst#short.tst#\n")
                                    .Raw("d@e.tst#at3.tst#\n")
                                    .Raw("split.tst#\nsplit-target.tst#\n")
                                    .Raw("prontera.gat#prt_new.gat#\n")
                                    .data);
  WriteData("test/new.tst", {1});
  WriteData("test/short.tst", {1});
  mgr.LoadNameTable("ignored.txt");
  CRes* viaOld = mgr.Get("OLD.tst");
  ASSERT_NE(viaOld, nullptr);
  EXPECT_EQ(viaOld, mgr.Get("new.tst"));
  EXPECT_EQ(viaOld->GetName(), "test\\new.tst");
  // The first pair of a key wins.
  EXPECT_EQ(mgr.ResolveAlias("old.tst"), "new.tst");
  // A line end between key and value does not break the pair.
  EXPECT_EQ(mgr.ResolveAlias("split.tst"), "split-target.tst");
  // Last '@' at index 4 or later: the three characters before the one ahead of it go.
  EXPECT_EQ(mgr.ResolveAlias("abc_xyzx@y.tst"), "short.tst");
  EXPECT_EQ(mgr.ResolveAlias("1234d@e.tst"), "1234d@e.tst");  // "d@e.tst" needs the '@' at index 1
  EXPECT_EQ(mgr.ResolveAlias("abcd@e.tst"), "at3.tst");        // '@' at 4: "abc" removed
  EXPECT_EQ(mgr.ResolveAlias("abd@e.tst"), "abd@e.tst");       // '@' at 3: not shortened
  EXPECT_EQ(mgr.ResolveMapName("prontera"), "prt_new");
  EXPECT_EQ(mgr.ResolveMapName("Prontera"), "Prontera");  // case is not changed
  EXPECT_EQ(mgr.ResolveMapName("izlude"), "izlude");
}

// A name asked again finds what it came to (its resource, or that it has
// none) without loading again, whatever its spelling, until what it came to
// may have changed: its resource unloaded, a new alias table, a new type.
TEST_F(ResMgrTest, ANameAskedAgainFindsWhatItCameToUntilThatMayHaveChanged) {
  const auto loads = [](const char* full) { return TestRes::Loads()[full]; };
  WriteData("test/a.tst", {1});
  CRes* a = mgr.Get("A.tst");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(mgr.Get("A.tst"), a);
  EXPECT_EQ(mgr.Get("test\\a.TST"), a);
  EXPECT_EQ(loads("test\\a.tst"), 1);
  // Each way of removing it: the next request loads it anew.
  const std::vector<std::function<void()>> removals = {
      [&] { mgr.Unload(mgr.Get("a.tst")); },
      [&] { mgr.UnloadType("tst"); },
      [&] { mgr.UnloadAll(); },
      [&] {
        clock_.Advance(CResMgr::kPurgeAgeMs + 1);
        mgr.Purge();
      },
  };
  for (size_t i = 0; i < removals.size(); ++i) {
    removals[i]();
    ASSERT_NE(mgr.Get("A.tst"), nullptr) << i;
    EXPECT_EQ(mgr.Get("A.tst")->GetName(), "test\\a.tst");
    EXPECT_EQ(loads("test\\a.tst"), int(i) + 2) << i;
  }

  // A missing name: one load, one report; the report list cleared, it is
  // reported again.
  EXPECT_EQ(mgr.Get("old.tst"), nullptr);
  EXPECT_EQ(mgr.Get("old.tst"), nullptr);
  EXPECT_EQ(boxes_.Count(), 1u);
  resources_.Errors().Clear();
  EXPECT_EQ(mgr.Get("old.tst"), nullptr);
  EXPECT_EQ(mgr.Get("old.tst"), nullptr);
  EXPECT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(loads("test\\old.tst"), 1);
  // A new alias table renames it.
  WriteData("ResNameTable.txt", restest::Bytes().Raw("old.tst#a.tst#\n").data);
  mgr.LoadNameTable();
  EXPECT_EQ(mgr.Get("old.tst"), mgr.Get("a.tst"));

  // An extension registered after a name of it was refused.
  static TestRes latePrototype;
  EXPECT_EQ(mgr.Get("x-always.late"), nullptr);
  ASSERT_GE(mgr.RegisterType("late", "", &latePrototype), 0);
  ASSERT_NE(mgr.Get("x-always.late"), nullptr);
  EXPECT_EQ(mgr.Get("x-always.late")->GetName(), "x-always.late");
}

// A load that asks for so many names that the remembered ones start again
// still has its own name come to it.
TEST_F(ResMgrTest, ALoadThatAsksForManyNamesKeepsItsOwn) {
  CRes* flood = mgr.Get("flood-always.tst");
  ASSERT_NE(flood, nullptr);
  EXPECT_EQ(mgr.Get("flood-always.tst"), flood);
  EXPECT_EQ(TestRes::Loads()["test\\flood-always.tst"], 1);
  EXPECT_EQ(mgr.GetCachedCount(), CResMgr::kMaxAskedNames + 2);
}

TEST_F(ResMgrTest, PurgeRemovesUnlockedResourcesOlderThanFifteenSeconds) {
  WriteData("test/old.tst", {1});
  WriteData("test/locked.tst", {1});
  WriteData("test/recent.tst", {1});
  CRes* old = mgr.Get("old.tst");
  CRes* locked = mgr.Get("locked.tst");
  ASSERT_TRUE(old && locked);
  EXPECT_EQ(locked->Lock(), 1);
  clock_.Advance(10000);
  locked->Lock();
  locked->Unlock();  // still locked once
  CRes* recent = mgr.Get("recent.tst");
  ASSERT_NE(recent, nullptr);
  clock_.Advance(5001);
  mgr.Purge();
  EXPECT_EQ(mgr.FindCached(mgr.FindType("tst"), "test\\old.tst"), nullptr);
  EXPECT_EQ(mgr.FindCached(mgr.FindType("tst"), "test\\locked.tst"), locked);
  EXPECT_EQ(mgr.FindCached(mgr.FindType("tst"), "test\\recent.tst"), recent);
  EXPECT_EQ(TestRes::Resets(), 1);

  // Unlocked now: it stays for 15000 ms after the unlock, then goes.
  locked->Unlock();
  clock_.Advance(15000);
  mgr.Purge();
  EXPECT_EQ(mgr.FindCached(mgr.FindType("tst"), "test\\locked.tst"), locked);
  clock_.Advance(1);
  mgr.Purge();
  EXPECT_EQ(mgr.FindCached(mgr.FindType("tst"), "test\\locked.tst"), nullptr);
  // A name unloaded loads again on the next request.
  EXPECT_NE(mgr.Get("old.tst"), nullptr);
  EXPECT_EQ(TestRes::Loads()["test\\old.tst"], 2);
}

TEST_F(ResMgrTest, UnloadsByTypeAllAndOne) {
  WriteData("test/a.tst", {1});
  WriteData("test/b.tst", {1});
  WriteData("c.tst2", {1});
  CRes* a = mgr.Get("a.tst");
  CRes* b = mgr.Get("b.tst");
  CRes* c = mgr.Get("c.tst2");
  ASSERT_TRUE(a && b && c);
  a->Lock();
  mgr.UnloadType("TST");  // looked up as given: no such type
  EXPECT_EQ(mgr.GetCachedCount(), 3u);
  mgr.UnloadType("tst");
  EXPECT_EQ(mgr.GetCachedCount(), 2u);  // the locked one stays
  mgr.UnloadType("none");
  mgr.UnloadAllUnlocked();
  EXPECT_EQ(mgr.GetCachedCount(), 1u);
  mgr.Unload(a);  // regardless of its lock
  EXPECT_EQ(mgr.GetCachedCount(), 0u);
  EXPECT_EQ(TestRes::Resets(), 3);
  // UnloadAll empties every resource; one still locked (a pooled effect's
  // clip at shutdown) stays a live object until the manager goes, so that its
  // holder's later unlock touches no freed memory.
  a = mgr.Get("a.tst");
  b = mgr.Get("b.tst");
  a->Lock();
  const int resets = TestRes::Resets(), deletes = TestRes::Deletes();
  mgr.UnloadAll();
  EXPECT_EQ(mgr.GetCachedCount(), 0u);
  EXPECT_EQ(TestRes::Resets(), resets + 2);
  EXPECT_EQ(TestRes::Deletes(), deletes + 1);  // b only
  a->Unlock();
  EXPECT_EQ(a->GetLockCount(), 0);
  EXPECT_NE(mgr.Get("a.tst"), a);  // asked for again: loaded anew
}

TEST_F(ResMgrTest, AnimatedResourcesAreSteppedUntilUnloaded) {
  WriteData("test/anim1.tst", {1});
  WriteData("test/still.tst", {1});
  auto* anim = dynamic_cast<TestRes*>(mgr.Get("anim1.tst"));
  auto* still = dynamic_cast<TestRes*>(mgr.Get("still.tst"));
  ASSERT_TRUE(anim && still);
  EXPECT_EQ(mgr.GetAnimatedCount(), 1u);
  mgr.UpdateAnimated();
  mgr.UpdateAnimated();
  EXPECT_EQ(anim->steps, 2);
  EXPECT_EQ(still->steps, 0);
  mgr.Unload(anim);
  EXPECT_EQ(mgr.GetAnimatedCount(), 0u);
  mgr.UpdateAnimated();
}

TEST_F(ResMgrTest, IsExistLooksAtTheCacheThenTheFiles) {
  WriteData("test/disk.tst", {1});
  EXPECT_TRUE(mgr.IsExist("DISK.tst"));
  EXPECT_FALSE(mgr.IsExist("none.tst"));
  EXPECT_FALSE(mgr.IsExist("disk.txt"));
  EXPECT_FALSE(mgr.IsExistStr(""));
  ASSERT_NE(mgr.Get("cached-always.tst"), nullptr);
  EXPECT_TRUE(mgr.IsExist("cached-always.tst"));
}

TEST_F(ResMgrTest, DumpNamesWritesOneNamePerLine) {
  WriteData("test/a.tst", {1});
  WriteData("b.tst2", {1});
  ASSERT_TRUE(mgr.Get("a.tst") && mgr.Get("b.tst2"));
  ASSERT_TRUE(mgr.DumpNames("names.txt"));
  auto text = dir_.ReadFile("names.txt");
  std::string s(text.begin(), text.end());
  EXPECT_EQ(s, "test\\a.tst\nb.tst2\n");
}

TEST_F(ResMgrTest, TwoThreadsAskingForTheSameNamesLoadEachOnce) {
  constexpr int kNames = 64;
  std::vector<std::string> names;
  for (int i = 0; i < kNames; ++i) names.push_back("shared" + std::to_string(i) + "-always.tst");
  std::vector<CRes*> seen[2];
  std::atomic<int> ready{0};
  auto worker = [&](int t) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (int round = 0; round < 3; ++round)
      for (const auto& n : names) seen[t].push_back(mgr.Get(n.c_str()));
  };
  std::thread a(worker, 0), b(worker, 1);
  a.join();
  b.join();
  for (const auto& n : names) EXPECT_EQ(TestRes::Loads()["test\\" + n], 1) << n;
  for (int i = 0; i < kNames; ++i) {
    EXPECT_NE(seen[0][i], nullptr);
    EXPECT_EQ(seen[0][i], seen[1][i]);
  }
}

}  // namespace

// The emblem cache: file names, the download queue under a fake clock, bad
// names, replayed names, pieces, emblems too large to keep, and the stored
// files of a guild's versions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <random>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "platform/FileSystem.h"
#include "state/guild/GuildEmblemCache.h"

namespace {

using Requests = std::vector<std::pair<int32_t, int32_t>>;

}  // namespace

TEST(GuildEmblemCache, NamesAndQueueFollowTheKnownVersion) {
  state::GuildEmblemCache cache;
  EXPECT_EQ(state::GuildEmblemCache::FileName("alpha", 1234, 1), "alpha_1234_2147483648.ebm");
  EXPECT_EQ(state::GuildEmblemCache::FileName("a/b", -1, -1), "a_b_4294967295_2147483646.ebm");
  auto missing = [](const std::string&) { return false; };
  for (int32_t version : {0, -3}) {
    cache.SetEmblemVersion(7, version);
    EXPECT_EQ(cache.EmblemFileName("alpha", 7, missing, false), "");
  }
  EXPECT_EQ(cache.EmblemFileName("alpha", 8, missing, false), "");  // unknown guild
  EXPECT_EQ(cache.PendingCount(), 0u);
  cache.SetEmblemVersion(7, 2);
  EXPECT_EQ(cache.EmblemFileName("alpha", 7, missing, true), "alpha_7_2147483649.ebm");
  EXPECT_EQ(cache.PendingCount(), 0u);  // a replay asks for nothing
  cache.EmblemFileName("alpha", 7, [](const std::string&) { return true; }, false);
  EXPECT_EQ(cache.PendingCount(), 0u);  // present: nothing to ask
}

TEST(GuildEmblemCache, AMissingEmblemIsAskedForOnceAMinute) {
  state::GuildEmblemCache cache;
  cache.SetEmblemVersion(7, 2);
  cache.SetEmblemVersion(9, 1);
  Requests sent;
  auto request = [&](int32_t g, int32_t v) { sent.emplace_back(g, v); };
  // Near the 32-bit wrap of the millisecond clock.
  const uint32_t start = 0xFFFFFFFFu - 30000;
  for (uint32_t t = 0; t <= 130000; t += 100) {
    cache.EmblemFileName("w", 7, nullptr, false);  // every frame asks again
    cache.Process(start + t, request);
  }
  EXPECT_EQ(sent, (Requests{{7, 2}, {7, 2}, {7, 2}}));  // at 0, 60 s and 120 s
  // At most one request a frame; a new version is a new request.
  sent.clear();
  cache.SetEmblemVersion(7, 3);
  cache.EmblemFileName("w", 7, nullptr, false);
  cache.EmblemFileName("w", 9, nullptr, false);
  cache.Process(start + 130100, request);
  EXPECT_EQ(sent, (Requests{{7, 3}}));
  cache.Process(start + 130200, request);
  EXPECT_EQ(sent, (Requests{{7, 3}, {9, 1}}));
}

TEST(GuildEmblemCache, ReplayedNamesAreAcceptedOnlyWhenWellFormed) {
  struct Case {
    const char* name;
    bool ok;
  } const cases[] = {
      {"alpha_1234_2147483648.ebm", true}, {"a_b_1_2.EBM", true},        {"../x_1_2.ebm", false},
      {"a\\b_1_2.ebm", false},             {"*_1_2.ebm", false},         {".._1_2.ebm", false},
      {"alpha_1_2.bmp", false},            {"alpha_x_2.ebm", false},     {"_1_2.ebm", false},
      {"alpha_1_99999999999.ebm", false},  {"alpha_1_.ebm", false},      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(state::IsWellFormedEmblemName(c.name), c.ok) << c.name;
}

TEST(GuildEmblemCache, PiecesAndEmblemsTooLargeToKeep) {
  state::GuildEmblemCache cache;
  const uint8_t a[] = {1, 2}, b[] = {3};
  cache.ReceivePiece(0, 5, 1, nullptr, 0);
  cache.ReceivePiece(1, 5, 1, a, 2);
  cache.ReceivePiece(1, 6, 1, b, 1);  // another guild: ignored
  cache.ReceivePiece(1, 5, 1, b, 1);
  EXPECT_FALSE(cache.ReceivePiece(2, 5, 2, nullptr, 0));
  ASSERT_TRUE(cache.ReceivePiece(2, 5, 1, nullptr, 0));
  EXPECT_EQ(cache.Received(), (std::vector<uint8_t>{1, 2, 3}));
  // Pieces past the size a stored emblem may have drop it.
  const std::vector<uint8_t> big(40000, 1);
  cache.ReceivePiece(0, 5, 2, nullptr, 0);
  cache.ReceivePiece(1, 5, 2, big.data(), big.size());
  cache.ReceivePiece(1, 5, 2, big.data(), big.size());
  EXPECT_FALSE(cache.ReceivePiece(2, 5, 2, nullptr, 0));

  // Data whose packed form exceeds the limit is never written; its name is bad.
  testsupport::TempDir dir;
  std::vector<uint8_t> noise(70000);
  std::mt19937 random(1);
  for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
  const std::string folder = dir.Path() + "/_tmpEmblem/";
  EXPECT_FALSE(cache.SaveEmblem(folder, "w", noise.data(), noise.size(), 5, 1, state::EmblemBytes::kPicture));
  EXPECT_TRUE(cache.IsBadEmblem("..\\_tmpEmblem\\w_5_2147483648.ebm"));
  EXPECT_FALSE(platform::FileExists(folder + "w_5_2147483648.ebm"));
  EXPECT_TRUE(cache.SaveEmblem(folder, "w", a, sizeof a, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_TRUE(platform::FileExists(folder + "w_5_2147483649.ebm"));
}

// A guild's emblem is stored once per version: a new version replaces the
// old file, the same emblem received again leaves its file as it is (not
// written again), other bytes under the same version are written over it.
TEST(GuildEmblemCache, TheSameEmblemAgainIsNotWrittenAgain) {
  state::GuildEmblemCache cache;
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/_tmpEmblem/";
  const auto path = [&](int32_t version) { return folder + state::GuildEmblemCache::FileName("w", 5, version); };
  const auto modified = [&](int32_t version) {
    struct stat st{};
    return ::stat(path(version).c_str(), &st) == 0 ? st.st_mtime : time_t(-1);
  };
  const uint8_t first[] = {1, 2, 3}, other[] = {9, 9};
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", first, sizeof first, 5, 1, state::EmblemBytes::kPicture));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", first, sizeof first, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_EQ(modified(1), time_t(-1)) << "the old version goes";
  // Dated long ago: a write would date it now.
  const struct timeval longAgo[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimes(path(2).c_str(), longAgo), 0);
  const auto stored = platform::ReadWholeFile(path(2));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", first, sizeof first, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_EQ(modified(2), time_t(1000));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", other, sizeof other, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_NE(modified(2), time_t(1000));
  const auto replaced = platform::ReadWholeFile(path(2));
  ASSERT_TRUE(stored && replaced);
  EXPECT_NE(*replaced, *stored);
  EXPECT_EQ(platform::ListDirectory(folder, "*.ebm").size(), 1u);
}

// The same emblem once more is compared with its file as it is now: a file
// changed or removed since the last save is written again, and an emblem
// kept stored stays the one stored (its file not written).
TEST(GuildEmblemCache, TheSameEmblemAgainFollowsItsFileAsItIsNow) {
  state::GuildEmblemCache cache;
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/_tmpEmblem/";
  const std::string path = folder + state::GuildEmblemCache::FileName("w", 5, 2);
  const uint8_t emblem[] = {1, 2, 3, 4};
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 2, state::EmblemBytes::kPicture));
  const auto stored = platform::ReadWholeFile(path);
  ASSERT_TRUE(stored);
  const uint8_t damaged[] = {7, 7};
  ASSERT_TRUE(platform::WriteFileAtomic(path, damaged, sizeof damaged));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_EQ(platform::ReadWholeFile(path), stored) << "a changed file is written again";
  ASSERT_TRUE(platform::RemoveFile(path));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_EQ(platform::ReadWholeFile(path), stored) << "a removed file is written again";
  // Another version of the guild removes this one; the first again replaces it.
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", damaged, sizeof damaged, 5, 3, state::EmblemBytes::kPicture));
  EXPECT_FALSE(platform::FileExists(path));
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 2, state::EmblemBytes::kPicture));
  EXPECT_EQ(platform::ReadWholeFile(path), stored);
  EXPECT_EQ(platform::ListDirectory(folder, "*.ebm").size(), 1u);
}

// A name shown on every frame (a hover, a name balloon) asks the file system
// once: a file found stays known; a missing one is looked for again only once
// its request's minute is over, and not at all once the cache stored it; a
// version whose file the cache removed is looked for again.
TEST(GuildEmblemCache, AShownEmblemAsksTheFileSystemOnce) {
  state::GuildEmblemCache cache;
  testsupport::TempDir dir;
  const std::string folder = dir.Path() + "/_tmpEmblem/";
  int asks = 0;
  const auto present = [&](const std::string& name) {
    ++asks;
    return platform::FileExists(folder + name);
  };
  Requests sent;
  const auto request = [&](int32_t g, int32_t v) { sent.emplace_back(g, v); };
  const uint8_t emblem[] = {1, 2, 3};
  // Stored before it is shown: never asked for.
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 1, state::EmblemBytes::kPicture));
  cache.SetEmblemVersion(5, 1);
  for (uint32_t t = 0; t < 1000; t += 16) {
    cache.EmblemFileName("w", 5, present, false);
    cache.Process(t, request);
  }
  EXPECT_EQ(asks, 0);
  // Found in the folder (a file an earlier run stored): asked once.
  state::GuildEmblemCache later;
  later.SetEmblemVersion(5, 1);
  for (int frame = 0; frame < 100; ++frame) later.EmblemFileName("w", 5, present, false);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(later.PendingCount(), 0u);
  // Missing: asked once a minute while its download is awaited, and every
  // frame still queues it (one request a minute goes out).
  asks = 0;
  cache.SetEmblemVersion(5, 2);
  for (uint32_t t = 0; t <= 130000; t += 100) {
    cache.EmblemFileName("w", 5, present, false);
    cache.Process(1000 + t, request);
  }
  EXPECT_EQ(asks, 3);
  EXPECT_EQ(sent, (Requests{{5, 2}, {5, 2}, {5, 2}}));
  // Received and stored: not asked again, nor requested.
  asks = 0, sent.clear();
  ASSERT_TRUE(cache.SaveEmblem(folder, "w", emblem, sizeof emblem, 5, 2, state::EmblemBytes::kPicture));
  for (uint32_t t = 0; t <= 130000; t += 100) {
    cache.EmblemFileName("w", 5, present, false);
    cache.Process(200000 + t, request);
  }
  EXPECT_EQ(asks, 0);
  EXPECT_TRUE(sent.empty());
  // Version 1's file went with the save of version 2: it is looked for anew
  // (and found missing) when that version is shown again.
  cache.SetEmblemVersion(5, 1);
  cache.EmblemFileName("w", 5, present, false);
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(cache.PendingCount(), 1u);
}

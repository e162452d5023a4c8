// The user's folder of the client fuzz targets put back after an input
// (fuzz/UserFiles.h): what the input added goes, what it changed or removed
// comes back as it was, and what it left alone is not written again.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "../../fuzz/UserFiles.h"
#include "TempDir.h"

namespace {

// Every file under the folder (relative path to content), folders as "/".
std::map<std::string, std::string> Tree(const testsupport::TempDir& dir) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path())) {
    const std::string name = std::filesystem::relative(entry.path(), dir.Path()).string();
    if (entry.is_directory()) {
      tree[name] = "/";
    } else {
      const std::vector<uint8_t> bytes = dir.ReadFile(name);
      tree[name] = std::string(bytes.begin(), bytes.end());
    }
  }
  return tree;
}

int64_t ChangeNs(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec;
}

TEST(UserFiles, AnInputsAddedChangedAndRemovedFilesArePutBack) {
  testsupport::TempDir dir;
  dir.WriteFile("SaveData/OptionInfo.lua", "Bgm = 1\n");
  dir.WriteFile("SaveData/MiniPartyInfo.lua", "party\n");
  dir.WriteFile("_tmpEmblem/__1_2.ebm", "emblem");
  dir.WriteFile("kept.txt", "left alone");
  dir.MakeDir("Empty");
  fuzz::UserFiles files(dir.Path());
  files.Keep();
  const auto start = Tree(dir);
  const int64_t untouched = ChangeNs(dir.Join("kept.txt"));

  // What one input does: reports in a new folder, a file beside the kept
  // ones, a kept file changed at its own length and one shortened, a kept
  // file and a kept folder removed.
  dir.WriteFile("PackageItemTest/box(2023_11_14).txt", "report");
  dir.WriteFile("PackageItemTest/box(2023_11_14)_1.txt", "report");
  dir.WriteFile("SaveData/LikeListInfoFile.lua", "");
  dir.WriteFile("SaveData/OptionInfo.lua", "Bgm = 0\n");
  dir.WriteFile("SaveData/MiniPartyInfo.lua", "");
  std::filesystem::remove_all(dir.Join("_tmpEmblem"));
  std::filesystem::remove(dir.Join("Empty"));
  files.Restore();
  EXPECT_EQ(Tree(dir), start);
  EXPECT_EQ(ChangeNs(dir.Join("kept.txt")), untouched);

  // The next input starts from the same files, whatever the last one did.
  dir.WriteFile("SaveData/OptionInfo.lua", "Bgm = 1\nSound = 0\n");
  files.Restore();
  EXPECT_EQ(Tree(dir), start);
  files.Restore();
  EXPECT_EQ(Tree(dir), start);
}

TEST(UserFiles, AFolderThatIsMissingOrEmptyAtTheStartStaysSo) {
  testsupport::TempDir dir;
  fuzz::UserFiles empty(dir.Path());
  empty.Keep();
  dir.WriteFile("a/b/c.txt", "x");
  empty.Restore();
  EXPECT_TRUE(Tree(dir).empty());

  fuzz::UserFiles missing(dir.Join("none"));
  missing.Keep();
  missing.Restore();
  EXPECT_FALSE(std::filesystem::exists(dir.Join("none")));
}

}  // namespace

// The client fuzz targets' arguments made absolute before libFuzzer reads
// them (the targets work in a temporary game folder of their own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../fuzz/FuzzArguments.h"

namespace {

using Args = std::vector<std::string>;

TEST(FuzzArguments, PathsAreMadeAbsoluteAndTheRestKept) {
  struct Case {
    Args given;
    Args expected;
  };
  const std::string cwd = "/home/run";
  const Case cases[] = {
      // Folders and inputs; an artifact prefix is added where none is named.
      {{"./fuzz_MapPackets", "corpus/MapPackets", "/abs/seeds", "crash-1"},
       {"./fuzz_MapPackets", "/home/run/corpus/MapPackets", "/abs/seeds", "/home/run/crash-1",
        "-artifact_prefix=/home/run/"}},
      // Flags naming a path; a prefix that is a folder keeps its slash.
      {{"p", "-artifact_prefix=out/", "-dict=d.txt", "-max_len=4096", "-runs=10"},
       {"p", "-artifact_prefix=/home/run/out/", "-dict=/home/run/d.txt", "-max_len=4096", "-runs=10"}},
      {{"p", "-exact_artifact_path=repro", "-merge_control_file=/tmp/m"},
       {"p", "-exact_artifact_path=/home/run/repro", "-merge_control_file=/tmp/m"}},
      // The seed list, comma-separated or from a file.
      {{"p", "-seed_inputs=a,/b,c/d", "-artifact_prefix=/x/"},
       {"p", "-seed_inputs=/home/run/a,/b,/home/run/c/d", "-artifact_prefix=/x/"}},
      {{"p", "-seed_inputs=@list.txt", "-artifact_prefix=/x/"},
       {"p", "-seed_inputs=@/home/run/list.txt", "-artifact_prefix=/x/"}},
      // Flags without a value and libFuzzer's ignored "--" flags stay.
      {{"p", "-help", "--verbose=x", "-artifact_prefix=/x/"}, {"p", "-help", "--verbose=x", "-artifact_prefix=/x/"}},
  };
  for (const Case& c : cases) EXPECT_EQ(fuzz::AbsolutePathArguments(c.given, cwd), c.expected) << c.given[1];
  EXPECT_EQ(fuzz::AbsolutePathArguments({"p", "c"}, "/")[1], "/c");
}

TEST(FuzzArguments, TheProcessArgumentsAreRewrittenInPlace) {
  std::string program = "prog", folder = "corpus";
  char* given[] = {program.data(), folder.data(), nullptr};
  int argc = 2;
  char** argv = given;
  fuzz::MakePathArgumentsAbsolute(&argc, &argv);
  ASSERT_EQ(argc, 3);
  EXPECT_STREQ(argv[0], "prog");
  EXPECT_EQ(argv[1][0], '/');
  EXPECT_TRUE(std::string(argv[1]).ends_with("/corpus"));
  EXPECT_TRUE(std::string(argv[2]).starts_with("-artifact_prefix=/"));
  EXPECT_EQ(argv[3], nullptr);
}

}  // namespace

/*
 * Checks how start arguments become settings, in two steps. ParseCommandLine turns the argument
 * list into flags, and ApplyCommandLine takes those flags with the same list and fills the startup
 * state and the launcher's hand-over record. Most tests run both steps on fresh records and then
 * look at the two results.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "shell/CommandLine.h"

namespace {

// One row of the token table: the arguments and what both steps must make of them. Rows are filled
// by position and five neighbouring fields are bool, so changing their order would still compile
// and silently check the wrong flags.
struct Case {
  std::vector<std::string> args;
  bool replay, hasEdition, pc, handOver, accountFile;
  std::string clientInfoName, payType;
};

class CommandLineTest : public ::testing::Test {
 protected:
  // Also called by hand in the table loop, so that a pay type or flag from one row cannot reach
  // the next.
  void SetUp() override {
    handOver_ = LauncherHandOver();
    startup_ = StartupState();
  }
  LauncherHandOver handOver_;
  StartupState startup_;
};

// "1xq1" sets a pay type that depends on the other tokens: "Dev" by itself, "XqVykmor" when
// "1vyk1" is present, even if that comes later. A name such as pc.xml after "/account:" does not
// count as the "pc" token.
TEST_F(CommandLineTest, TokenTable) {
  const Case cases[] = {
      {{"1tov1"}, false, true, false, false, false, "sclientinfo.xml", ""},
      {{}, false, false, false, false, false, "sclientinfo.xml", ""},
      {{"1vyk1", "Replay"}, true, true, false, false, false, "sclientinfo.xml", ""},
      {{"1gld1", "pc"}, false, true, true, false, false, "sclientinfo.xml", ""},
      {{"2tov2", "/account:other.xml"}, false, true, false, false, true, "other.xml", ""},
      {{"1eve1", "1xq1"}, false, true, false, false, false, "sclientinfo.xml", "Dev"},
      {{"1pk1", "1xq1", "1vyk1"}, false, true, false, false, false, "sclientinfo.xml", "XqVykmor"},
      {{"1tov1", "-t:TOKEN", "player", "1", "Premium"}, false, true, false, true, false, "sclientinfo.xml",
       "Premium"},
      // Tokens are whole arguments: pieces of longer arguments do not count.
      {{"x1tov1x", "pcs", "NoReplay"}, false, false, false, false, false, "sclientinfo.xml", ""},
      {{"1tov1", "/account:pc.xml"}, false, true, false, false, true, "pc.xml", ""},
      // A hand-over together with "Replay" is ignored.
      {{"1tov1", "Replay", "-t:TOKEN", "a", "b", "c"}, true, true, false, false, false, "sclientinfo.xml", ""},
  };
  for (const Case& c : cases) {
    SetUp();
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    CommandLineInfo info = ParseCommandLine(c.args);
    EXPECT_EQ(info.replay, c.replay);
    EXPECT_EQ(info.hasEdition, c.hasEdition);
    EXPECT_EQ(info.pc, c.pc);
    EXPECT_EQ(info.handOver, c.handOver);
    EXPECT_EQ(info.accountFile, c.accountFile);
    ApplyCommandLine(info, c.args, startup_, handOver_);
    EXPECT_EQ(startup_.clientInfoName, c.clientInfoName);
    EXPECT_STREQ(handOver_.payType, c.payType.c_str());
    EXPECT_EQ(handOver_.present, c.handOver);
    EXPECT_EQ(startup_.replay, c.replay);
    EXPECT_EQ(startup_.pcFlag, c.pc);
  }
}

// The fields after the token go by position: name, flag, pay type. The flag keeps a single
// character, and whatever follows is joined to the pay type with spaces, giving "NonPayTov extra".
TEST_F(CommandLineTest, HandOverFieldsAndPayClass) {
  std::vector<std::string> args = {"1tov1", "-t:abc123", "someone", "Y", "NonPayTov", "extra"};
  ApplyCommandLine(ParseCommandLine(args), args, startup_, handOver_);
  EXPECT_TRUE(handOver_.present);
  EXPECT_STREQ(handOver_.authToken, "abc123");
  EXPECT_STREQ(handOver_.accountName, "someone");
  EXPECT_EQ(handOver_.handOverFlag, 'Y');
  EXPECT_STREQ(handOver_.payType, "NonPayTov extra");
  EXPECT_EQ(startup_.payClass, 2);
  EXPECT_EQ(startup_.commandLine, "1tov1 -t:abc123 someone Y NonPayTov extra");
}

// "1xq1" alone would leave "Dev"; the hand-over is applied over it, so "Event" remains and the pay
// class follows that.
TEST_F(CommandLineTest, XqPayTypeIsOverwrittenByHandOver) {
  std::vector<std::string> args = {"1tov1", "1xq1", "-t:tok", "name", "0", "Event"};
  ApplyCommandLine(ParseCommandLine(args), args, startup_, handOver_);
  EXPECT_STREQ(handOver_.payType, "Event");
  EXPECT_EQ(startup_.payClass, 2);
}

// Each field is cut and still ends in a zero: 600 characters become 499, and 40 and 60 become 23.
TEST_F(CommandLineTest, OverlongFieldsAreCut) {
  std::string token(600, 'T');
  std::string name(40, 'N');
  std::string pay(60, 'P');
  std::vector<std::string> args = {"1tov1", "-t:" + token, name, "F", pay};
  ApplyCommandLine(ParseCommandLine(args), args, startup_, handOver_);
  EXPECT_EQ(std::strlen(handOver_.authToken), 499u);
  EXPECT_EQ(std::string(handOver_.authToken), token.substr(0, 499));
  EXPECT_EQ(std::string(handOver_.accountName), name.substr(0, 23));
  EXPECT_EQ(std::string(handOver_.payType), pay.substr(0, 23));
}

TEST_F(CommandLineTest, ShortHandOverLeavesMissingFieldsEmpty) {
  // The token is the last argument: no name, flag or pay type follow.
  std::vector<std::string> args = {"1tov1", "-t:only"};
  ApplyCommandLine(ParseCommandLine(args), args, startup_, handOver_);
  EXPECT_TRUE(handOver_.present);
  EXPECT_STREQ(handOver_.authToken, "only");
  EXPECT_STREQ(handOver_.accountName, "");
  EXPECT_EQ(handOver_.handOverFlag, 0);
  EXPECT_STREQ(handOver_.payType, "");
}

TEST_F(CommandLineTest, WithoutHandOverTheRecordIsZeroed) {
  // Fills both arrays without a terminating zero. Comparing them as strings afterwards would check
  // only the first byte, so the loops below go through every one.
  std::memset(handOver_.authToken, 'x', sizeof(handOver_.authToken));
  std::memset(handOver_.accountName, 'y', sizeof(handOver_.accountName));
  std::vector<std::string> args = {"1tov1"};
  ApplyCommandLine(ParseCommandLine(args), args, startup_, handOver_);
  EXPECT_FALSE(handOver_.present);
  for (char c : handOver_.authToken) EXPECT_EQ(c, 0);
  for (char c : handOver_.accountName) EXPECT_EQ(c, 0);
}

// The limit applies to the name after "/account:". Here it has 64 + 4 = 68 characters and is
// refused, which leaves the default name in place; the 63 characters further down are accepted.
TEST_F(CommandLineTest, OverlongClientInfoNameIsRefused) {
  std::vector<std::string> args = {"1tov1", "/account:" + std::string(64, 'a') + ".xml"};
  CommandLineInfo info = ParseCommandLine(args);
  EXPECT_TRUE(info.accountNameTooLong);
  EXPECT_FALSE(info.accountFile);
  ApplyCommandLine(info, args, startup_, handOver_);
  EXPECT_EQ(startup_.clientInfoName, "sclientinfo.xml");
  EXPECT_FALSE(startup_.accountFile);

  std::vector<std::string> fits = {"1tov1", "/account:" + std::string(63, 'b')};
  EXPECT_TRUE(ParseCommandLine(fits).accountFile);
}

}  // namespace

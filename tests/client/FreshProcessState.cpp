// Every test of the composed client starts as a fresh process would: a run
// that ended by a termination request leaves no request behind (the game
// would take no more logic steps), and the code page is the start-up one
// (a run over another language's client information sets its own).
#include <gtest/gtest.h>

#include "platform/input/EventPump.h"
#include "platform/text/CodePage.h"

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    platform::ClearTerminationRequest();
    platform::SetActiveCodePage(platform::kCodePageKorean);
  }
};

const bool kRegistered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  return true;
}();

}  // namespace

#include <gtest/gtest.h>

#include "platform/MessageBox.h"

using namespace platform;

TEST(MessageBox, RecordingSinkRecordsAndAnswers) {
  RecordingMessageBoxSink sink;
  EXPECT_EQ(ShowMessageBox("Cannot find File : a.spr", "Error", kMbOk | kMbIconError), kIdOk);
  EXPECT_EQ(ShowMessageBox("Quit?", "Question", kMbYesNo), kIdYes);
  sink.SetAnswer(kIdNo);
  EXPECT_EQ(ShowMessageBox("Quit?", "Question", kMbYesNo), kIdNo);
  auto boxes = sink.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Cannot find File : a.spr");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].flags, kMbOk | kMbIconError);
}

TEST(MessageBox, SinksNestAndRestore) {
  RecordingMessageBoxSink outer;
  {
    RecordingMessageBoxSink inner;
    ShowMessageBox("inner", "x");
    EXPECT_EQ(inner.Count(), 1u);
  }
  ShowMessageBox("outer", "x");
  ASSERT_EQ(outer.Count(), 1u);
  EXPECT_EQ(outer.Boxes()[0].text, "outer");
}

TEST(MessageBox, DefaultAnswerIsTheFirstButton) {
  EXPECT_EQ(DefaultAnswer(kMbOk), kIdOk);
  EXPECT_EQ(DefaultAnswer(kMbOkCancel), kIdOk);
  EXPECT_EQ(DefaultAnswer(kMbYesNo | kMbIconQuestion), kIdYes);
  EXPECT_EQ(DefaultAnswer(kMbYesNoCancel), kIdYes);
  EXPECT_EQ(DefaultAnswer(kMbRetryCancel), kIdRetry);
}

TEST(MessageBox, HeadlessDefaultSinkNeverBlocks) {
  // The tests run with TIRNAVEL_HEADLESS set: the default sink logs and answers.
  ASSERT_TRUE(IsHeadless());
  EXPECT_EQ(ShowMessageBox("headless box", "Error", kMbYesNo), kIdYes);
}

// The local server's recorded session plays through the composed client the
// same way each time (see LocalSession.h; scripts/session-journal.sh compares
// the journals of two builds).
#include <gtest/gtest.h>

#include <string>

#include "LocalSession.h"

TEST(ClientSessionJournalTest, TheLocalServersSessionPlays) {
  localsession::LocalSessionPlay play;
  const std::string journal = play.Play();
  ASSERT_FALSE(journal.empty());
  // The client answered the server (its requests of the map load, the clock,
  // names and windows).
  EXPECT_NE(journal.find("\nsent "), std::string::npos);
}

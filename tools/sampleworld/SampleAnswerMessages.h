#pragma once
// The second part of the sample world's message table: the server's answers
// and the windows' texts that the table's main rows (SampleWorld.cpp) do not
// carry. MessageTable() writes both; a number in both takes the main row.
#include <cstddef>

namespace sampleworld {

struct SampleAnswerMessage {
  int number;
  const char* text;
};

// The rows, and how many there are.
const SampleAnswerMessage* SampleAnswerMessages(size_t* count);

}  // namespace sampleworld

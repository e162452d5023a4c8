#pragma once
// The chat rows of status beginnings and endings; the player's status icons
// themselves are the client state's (state/status/StatusIconList.h).
#include <cstdint>

#include "state/status/StatusIconList.h"

// What a status beginning or ending writes to the chat.
struct StatusRow {
  enum Kind {
    Text,     // message `msg` in `colour`
    Silent,   // no line, the usual end steps
    Special,  // a row with its own actions (and maybe a text)
    Unknown,  // not in the tables: the aura is refreshed and nothing else
  };
  Kind kind = Unknown;
  int msg = 0;
  uint32_t colour = 0;
};
StatusRow StatusBeginRow(int32_t status);
StatusRow StatusEndRow(int32_t status);
// The rows of the short status packet (its own tables).
StatusRow StatusIconBeginRow(int32_t status);
StatusRow StatusIconEndRow(int32_t status);

// The chat-ban log file: read whole or up to its fault, written again from
// what was read, and the written bytes read back to the same bans.
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "state/chatban/ChatBanLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  std::vector<state::ChatBanRecord> records;
  state::ChatBanLog::Parse({data, size}, records);
  const std::vector<uint8_t> written = state::ChatBanLog::Serialize(records);
  std::vector<state::ChatBanRecord> again;
  if (!state::ChatBanLog::Parse(written, again) || again != records) std::abort();
  state::ChatBanLog::TextLines(records);
  return 0;
}

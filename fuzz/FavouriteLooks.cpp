// The favourite looks file: read for a character, written again with that
// character's columns, and the written text read back to the same columns.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "state/styling/FavouriteLooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const state::FavouriteColumns columns = state::ReadFavourites(text, "Ann");
  const std::string written = state::WriteFavourites(text, "Ann", columns);
  if (state::ReadFavourites(written, "Ann") != columns) std::abort();
  state::ReadFavourites(written, "Bo");
  return 0;
}

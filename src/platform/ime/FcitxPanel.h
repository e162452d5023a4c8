#pragma once
// What Fcitx 5 tells an input context that draws the input panel itself,
// made into the events every input method gives (InputMethodEvents):
// - the pre-edit comes in segments with a cursor in bytes of their joined
//   text; the events carry the text and the cursor in code points;
// - the candidates come one page at a time, with the selected one's index on
//   that page and whether pages come before and after it; the events carry
//   the list of the pages seen since the list opened (page after page, as
//   the method turned them) with the selection's index in it, and the
//   method's page size (its first page's length);
// - a key the method hands back (a forwarded key) that types a character is
//   typed as committed text.
// Everything here comes from the daemon: counts, indices and cursors out of
// range are brought into range, never trusted.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ime/InputMethod.h"

namespace platform {

class FcitxPanel {
 public:
  explicit FcitxPanel(const InputMethodEvents& events) : events_(events) {}

  // The pre-edit: its segments' texts (UTF-8) and the cursor, a byte offset
  // into their joined text (negative: none shown, at the end; inside a
  // character: before it).
  void Preedit(const std::vector<std::string>& segments, int32_t cursorBytes);
  // The page of candidates shown (empty: the list closed), the selected
  // one's index on it (out of range: the page's first), and whether the
  // method has pages before it.
  void Page(const std::vector<std::string>& candidates, int32_t index, bool hasPrevious);
  void Commit(const std::string& utf8);
  // A key handed back to the program (an X key symbol, the X modifier state).
  void Forward(uint32_t keyval, uint32_t state, bool release);

 private:
  void TellLookup() const;

  const InputMethodEvents& events_;
  std::vector<std::vector<std::string>> pages_;
  size_t page_ = 0;
  int32_t index_ = 0;
};

}  // namespace platform

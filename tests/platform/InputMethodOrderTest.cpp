// Which input method the program speaks to first, from what the desktop's
// environment names.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ime/InputMethod.h"

namespace {

using platform::InputMethodKind;
using platform::InputMethodOrder;

TEST(InputMethodOrderTest, TheMethodTheEnvironmentNamesFirstIsTriedFirst) {
  constexpr InputMethodKind I = InputMethodKind::Ibus, F = InputMethodKind::Fcitx;
  struct Case {
    const char* sdl;
    const char* gtk;
    const char* xmodifiers;
    std::vector<InputMethodKind> order;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, {I, F}},
      {"", "", "", {I, F}},
      {nullptr, nullptr, "@im=fcitx", {F, I}},
      {nullptr, nullptr, "@im=ibus", {I, F}},
      {nullptr, "fcitx", nullptr, {F, I}},
      {nullptr, "fcitx5", "@im=ibus", {F, I}},
      {nullptr, "ibus", "@im=fcitx", {I, F}},
      {"fcitx", "ibus", "@im=ibus", {F, I}},
      {"ibus", "fcitx", "@im=fcitx", {I, F}},
      // An empty variable is no answer: the next one counts.
      {"", "", "@im=fcitx", {F, I}},
      {"", "Fcitx", nullptr, {F, I}},
      // Other methods (XIM servers, none) leave IBus first.
      {nullptr, "xim", "@im=fcitx", {I, F}},
      {nullptr, nullptr, "@im=none", {I, F}},
      {nullptr, nullptr, "@im=kinput2", {I, F}},
      {nullptr, nullptr, "fcitx", {I, F}},
      {nullptr, nullptr, "@locale=C@im=fcitx", {F, I}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InputMethodOrder(c.sdl, c.gtk, c.xmodifiers), c.order)
        << (c.sdl ? c.sdl : "-") << " " << (c.gtk ? c.gtk : "-") << " " << (c.xmodifiers ? c.xmodifiers : "-");
}

}  // namespace

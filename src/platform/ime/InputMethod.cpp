/*
 * Picks which input method to try first and connects to the first that answers. InputMethodOrder
 * turns the environment's values into an order that holds both kinds, and Connect tries them in
 * turn, gathering the reason for each failure.
 */
#include "platform/ime/InputMethod.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace platform {
namespace {

bool Set(const char* value) { return value && *value; }

// A prefix match that ignores case, so "Fcitx5" matches "fcitx". A null value matches nothing.
bool Names(const char* value, const char* prefix) {
  return value && ::strncasecmp(value, prefix, std::strlen(prefix)) == 0;
}

}  // namespace

std::vector<InputMethodKind> InputMethodOrder(const char* sdlImModule, const char* gtkImModule,
                                              const char* xModifiers) {
  // The first variable set decides even if it names neither method: "xim" in the first and "fcitx"
  // in the second still puts IBus first.
  const char* named = nullptr;
  if (Set(sdlImModule)) {
    named = sdlImModule;
  } else if (Set(gtkImModule)) {
    named = gtkImModule;
  } else if (Set(xModifiers)) {
    // "@im=NAME", with other modifiers around it.
    if (const char* im = std::strstr(xModifiers, "@im=")) named = im + 4;
  }
  // "fcitx" and "fcitx5" both name Fcitx (Fcitx 5 answers for Fcitx 4's name).
  if (Names(named, "fcitx")) return {InputMethodKind::Fcitx, InputMethodKind::Ibus};
  return {InputMethodKind::Ibus, InputMethodKind::Fcitx};
}

std::unique_ptr<InputMethod> InputMethod::Connect(InputMethodEvents events, InputMethodKind* kind,
                                                  std::string* why) {
  std::string reasons;
  for (InputMethodKind tried :
       InputMethodOrder(std::getenv("SDL_IM_MODULE"), std::getenv("GTK_IM_MODULE"), std::getenv("XMODIFIERS"))) {
    std::string reason;
    std::unique_ptr<InputMethod> method =
        tried == InputMethodKind::Ibus ? ConnectIbus(events, &reason) : ConnectFcitx(events, &reason);
    if (method) {
      if (kind) *kind = tried;
      return method;
    }
    // Reported only if both attempts fail.
    reasons += (reasons.empty() ? "" : "; ") + reason;
  }
  if (why) *why = reasons;
  return nullptr;
}

}  // namespace platform

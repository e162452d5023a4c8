// GLib is loaded with the first input method connected to (a desktop without
// one loads nothing).
#include "platform/ime/MethodLoop.h"

#include <glib.h>

#include <cstdio>

#include "platform/LoadedLibrary.h"

namespace platform {
namespace {

#define TV_GLIB_FUNCTIONS(X)                                                                                 \
  X(g_main_context_new) X(g_main_context_unref) X(g_main_context_iteration) X(g_main_context_push_thread_default) \
  X(g_main_context_pop_thread_default)
TV_LIBRARY_FUNCTIONS(TV_GLIB_FUNCTIONS, LoadGlib, TV_GLIB_FILE)

// Signals dispatched by one Pump at most: a flood from the daemon must not
// hold the frame.
constexpr int kPumpLimit = 256;

}  // namespace

std::unique_ptr<MethodLoop> MethodLoop::Make() {
  if (!LoadGlib()) return nullptr;
  return std::unique_ptr<MethodLoop>(new MethodLoop(g_main_context_new()));
}

MethodLoop::~MethodLoop() {
  {
    Scope scope(*this);
    while (g_main_context_iteration(context_, FALSE)) {
    }
  }
  g_main_context_unref(context_);
}

MethodLoop::Scope::Scope(MethodLoop& loop) : loop_(loop) { g_main_context_push_thread_default(loop_.context_); }
MethodLoop::Scope::~Scope() { g_main_context_pop_thread_default(loop_.context_); }

void MethodLoop::Pump() {
  Scope scope(*this);
  for (int i = 0; i < kPumpLimit && g_main_context_iteration(context_, FALSE); ++i) {
  }
}

void MethodLoop::Wait(const MethodKeyAnswer& answer) {
  Scope scope(*this);
  while (!answer.done) g_main_context_iteration(context_, TRUE);
}

void TellMethodGone(const InputMethodEvents& events) {
  std::fprintf(stderr, "tirnavel: the input method's bus went away; typing goes on without it\n");
  // Whatever was being composed is gone with the method.
  if (events.preedit) events.preedit(std::string(), 0);
  if (events.lookup) events.lookup({}, 0, 0, false);
}

}  // namespace platform

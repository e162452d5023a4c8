#pragma once
// What every input method spoken to over D-Bus shares: a GLib main context
// of the method's own, on which its replies and signals are dispatched. It
// is iterated without blocking by Pump, and (until the call's own timeout
// ends it) while a key waits for its answer, so that a toolkit iterating the
// default context elsewhere never runs the method's callbacks.
#include <memory>
#include <string>

#include "platform/ime/InputMethod.h"

// GLib's main context (glib.h names it GMainContext).
struct _GMainContext;

namespace platform {

// How long a key waits for the method's answer: a local daemon answers in
// well under a millisecond; one that hangs must not stop the frame.
constexpr int kMethodKeyTimeoutMs = 150;

// A key's answer, filled by the reply's callback.
struct MethodKeyAnswer {
  bool done = false;
  bool taken = false;
};

class MethodLoop {
 public:
  // Null when GLib cannot be loaded.
  static std::unique_ptr<MethodLoop> Make();
  // Dispatches what is left (the replies of calls still under way) and
  // frees the context.
  ~MethodLoop();
  MethodLoop(const MethodLoop&) = delete;
  MethodLoop& operator=(const MethodLoop&) = delete;

  // While a Scope lives the loop's context is the thread's default: calls
  // started, objects made and signals subscribed meanwhile answer through it.
  class Scope {
   public:
    explicit Scope(MethodLoop& loop);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    MethodLoop& loop_;
  };

  // Dispatches what has arrived, without blocking.
  void Pump();
  // Dispatches until the answer is in (the call's timeout bounds the wait).
  void Wait(const MethodKeyAnswer& answer);

 private:
  explicit MethodLoop(_GMainContext* context) : context_(context) {}
  _GMainContext* context_;
};

// The method's daemon went away: said once, and what it was composing and
// listing is closed.
void TellMethodGone(const InputMethodEvents& events);

}  // namespace platform

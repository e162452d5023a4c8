#pragma once
// Puts an implementation in force for a scope through a setter that returns
// the previous one (pointers, sinks, hooks), and puts the previous one back
// when the scope ends. Tests swap implementations with it, never by hand.
#include <utility>

namespace platform {

template <class Value>
class ScopedOverride {
 public:
  using Setter = Value (*)(Value);
  ScopedOverride(Setter set, Value value) : set_(set), previous_(set(std::move(value))) {}
  ~ScopedOverride() { set_(std::move(previous_)); }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

 private:
  Setter set_;
  Value previous_;
};

}  // namespace platform

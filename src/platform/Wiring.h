#pragma once
// The parts a part of the client is made with. A port the composed client
// must hand in is never answered by a neutral answer of its own: a part that was
// put together without it stops the program at once, naming what is missing.

namespace platform {

// Says on standard error that the client was put together without a part it
// needs ("the client was put together without <what>") and ends the process.
[[noreturn]] void WiringFault(const char* what);

// The part handed in; the program stops when there is none.
template <class T>
T& Wired(T* part, const char* what) {
  if (!part) WiringFault(what);
  return *part;
}

}  // namespace platform

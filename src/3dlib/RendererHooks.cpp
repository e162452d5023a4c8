/*
 * Keeps one process-wide set of renderer queries behind a mutex, replaced as a whole and asked one
 * at a time.
 */
#include "3dlib/RendererHooks.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& QueriesMutex() {
  static std::mutex mutex;
  return mutex;
}
RendererQueries& Queries() {
  static RendererQueries queries;
  return queries;
}

template <typename Member>
bool Ask(Member member, bool fallback) {
  std::function<bool()> f;
  {
    std::lock_guard<std::mutex> lock(QueriesMutex());
    // Copied under the lock but called after it is released, so an answer may itself ask or
    // replace queries without deadlock.
    f = Queries().*member;
  }
  return f ? f() : fallback;
}

}  // namespace

RendererQueries SetRendererQueries(RendererQueries queries) {
  std::lock_guard<std::mutex> lock(QueriesMutex());
  return std::exchange(Queries(), std::move(queries));
}

bool QueryPlayerInState3() { return Ask(&RendererQueries::isPlayerInState3, false); }
bool QueryWorldBackgroundFlag() { return Ask(&RendererQueries::worldBackgroundFlag, false); }
bool QueryWorldProperty19() { return Ask(&RendererQueries::isWorldProperty19Set, false); }
// Unlike the others, an unset query here answers true.
bool QueryEffectsOption() { return Ask(&RendererQueries::effectsOption, true); }

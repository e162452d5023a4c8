/*
 * Keeps a mutex-guarded map from each name to its first answer and a count, and prints a line only
 * when the name is new. StandIn reports to the log held in an atomic pointer, or to a process-wide
 * log built on first use when that is null. The pointer owns nothing, so a log must leave force
 * before it is destroyed.
 */
#include "platform/StandIn.h"

#include <atomic>
#include <cstdio>

#include "platform/text/LogText.h"

namespace platform {

namespace {

StandInLog& ProcessLog() {
  static StandInLog log;
  return log;
}

std::atomic<StandInLog*> g_inForce{nullptr};

}  // namespace

bool StandInLog::Say(std::string_view name, std::string_view answer) {
  {
    // The lock is released before the line is written, so slow output does not hold up other
    // callers; the entry made first stops a second thread from printing the same name.
    std::lock_guard lock(mutex_);
    auto it = said_.find(name);
    if (it != said_.end()) {
      ++it->second.count;
      return false;
    }
    said_.emplace(std::string(name), Said{std::string(answer), 1});
  }
  const std::string line = answer.empty() ? "stand-in for " + LogText(name) + "\n"
                                          : "stand-in for " + LogText(name) + ": " + LogText(answer) + "\n";
  std::fputs(line.c_str(), stderr);
  return true;
}

std::vector<std::string> StandInLog::Names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& [name, said] : said_) names.push_back(name);
  return names;
}

int StandInLog::Count(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = said_.find(name);
  return it == said_.end() ? 0 : it->second.count;
}

std::string StandInLog::Answer(std::string_view name) const {
  std::lock_guard lock(mutex_);
  auto it = said_.find(name);
  return it == said_.end() ? std::string() : it->second.answer;
}

void StandIn(std::string_view name, std::string_view answer) { CurrentStandInLog().Say(name, answer); }

StandInLog* SetStandInLog(StandInLog* log) { return g_inForce.exchange(log); }

StandInLog& CurrentStandInLog() {
  StandInLog* log = g_inForce.load();
  return log ? *log : ProcessLog();
}

}  // namespace platform

#pragma once
// The tests' stand-ins (the neutral answers of the ports, fakes/shell and the
// mode fixture) say what they stand in for through StandIn: the first time a
// name comes in a run, one line goes to standard error,
//
//   stand-in for <name>: <what it answers instead>
//
// and the name joins the inventory of the log in force, which is made only of
// the calls that happened.
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LogText.h"

namespace fakes {

// The stand-ins said in a run (or in a test), each once.
class StandInLog {
 public:
  StandInLog() = default;
  StandInLog(const StandInLog&) = delete;
  StandInLog& operator=(const StandInLog&) = delete;

  // The line on its first coming (true then); later ones only count.
  bool Say(std::string_view name, std::string_view answer) {
    {
      std::lock_guard lock(mutex_);
      auto it = said_.find(name);
      if (it != said_.end()) {
        ++it->second.count;
        return false;
      }
      said_.emplace(std::string(name), Said{std::string(answer), 1});
    }
    const std::string line = answer.empty()
                                 ? "stand-in for " + platform::LogText(name) + "\n"
                                 : "stand-in for " + platform::LogText(name) + ": " + platform::LogText(answer) + "\n";
    std::fputs(line.c_str(), stderr);
    return true;
  }
  // The names said so far, sorted.
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& [name, said] : said_) names.push_back(name);
    return names;
  }
  // How often a name was said (0: never).
  int Count(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = said_.find(name);
    return it == said_.end() ? 0 : it->second.count;
  }
  // What the first call of a name answered ("" when never said).
  std::string Answer(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = said_.find(name);
    return it == said_.end() ? std::string() : it->second.answer;
  }

 private:
  struct Said {
    std::string answer;
    int count = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Said, std::less<>> said_;
};

namespace standin_detail {
inline StandInLog& ProcessLog() {
  static StandInLog log;
  return log;
}
inline std::atomic<StandInLog*> inForce{nullptr};
}  // namespace standin_detail

// Puts a log in force and returns the previous one (null: the process's own
// log, in force while no other is); with platform::ScopedOverride for a scope.
inline StandInLog* SetStandInLog(StandInLog* log) { return standin_detail::inForce.exchange(log); }

// The log in force.
inline StandInLog& CurrentStandInLog() {
  StandInLog* log = standin_detail::inForce.load();
  return log ? *log : standin_detail::ProcessLog();
}

// Reports a stand-in to the log in force.
inline void StandIn(std::string_view name, std::string_view answer) { CurrentStandInLog().Say(name, answer); }

}  // namespace fakes

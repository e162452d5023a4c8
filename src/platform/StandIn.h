#pragma once
// Stand-ins: code that answers for a part of the client not made yet (or not
// reachable in a client put together without a feature) says so through
// StandIn, the one way to report it. The first time a name comes in a run, one
// line goes to standard error,
//
//   stand-in for <name>: <what it answers instead>
//
// and the name joins the run's inventory of stand-ins, which is made only of
// the calls that happened. The name says what is missing, so that every place
// standing in for the same part shares one line.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The stand-ins said in a run (or in a test), each once.
class StandInLog {
 public:
  StandInLog() = default;
  StandInLog(const StandInLog&) = delete;
  StandInLog& operator=(const StandInLog&) = delete;

  // The line on its first coming (true then); later ones only count.
  bool Say(std::string_view name, std::string_view answer);
  // The names said so far, sorted.
  std::vector<std::string> Names() const;
  // How often a name was said (0: never).
  int Count(std::string_view name) const;
  // What the first call of a name answered ("" when never said).
  std::string Answer(std::string_view name) const;

 private:
  struct Said {
    std::string answer;
    int count = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Said, std::less<>> said_;
};

// Reports a stand-in to the log in force.
void StandIn(std::string_view name, std::string_view answer);

// Puts a log in force and returns the previous one (null: the process's own
// log, in force while no other is). The client puts its run's log in force for
// its lifetime; tests put their own with platform::ScopedOverride.
StandInLog* SetStandInLog(StandInLog* log);

// The log in force.
StandInLog& CurrentStandInLog();

}  // namespace platform

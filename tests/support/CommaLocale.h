#pragma once
// Puts the C library's numeric locale on one whose decimal separator is a comma
// (printf("%f", 1.5) gives "1,500000") for the lifetime of the scope, and puts
// the previous locale back afterwards.
//
// An installed German or French locale is used when there is one. Otherwise a
// locale that defines only the numbers is compiled into a temporary folder with
// the system's localedef and found through LOCPATH. When neither works,
// Active() is false and the test should skip.
#include <memory>
#include <string>

namespace testsupport {

class TempDir;

class ScopedCommaNumericLocale {
 public:
  ScopedCommaNumericLocale();
  ~ScopedCommaNumericLocale();
  ScopedCommaNumericLocale(const ScopedCommaNumericLocale&) = delete;
  ScopedCommaNumericLocale& operator=(const ScopedCommaNumericLocale&) = delete;

  bool Active() const { return active_; }
  // The locale's name, for messages.
  const std::string& Name() const { return name_; }

 private:
  bool TryLocale(const char* name);
  bool CompileLocale();

  bool active_ = false;
  std::string name_;
  std::string previous_;
  bool hadLocPath_ = false;
  std::string previousLocPath_;
  bool changedLocPath_ = false;
  std::unique_ptr<TempDir> folder_;
};

}  // namespace testsupport

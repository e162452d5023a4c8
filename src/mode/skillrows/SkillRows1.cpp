// The built-in rows of skill ids 1 to 499.
#include <iterator>
#include <string_view>

#include "mode/skillrows/SkillRowSteps.h"

extern const std::string_view kSkillRows1 = R"rows(
6 | T | attach 67 to T
7 | S | attach 17 to S
)rows";

extern const SkillRowCall kSkillRowCalls1[] = {{nullptr, nullptr}};
extern const std::size_t kSkillRowCallCount1 = 0;

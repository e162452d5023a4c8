// The built-in rows of skill ids 8000 and above.
#include <string_view>

#include "mode/skillrows/SkillRowSteps.h"

// Row 8001 calls s28_heal, which kSkillRowCalls5 does not bind, so that name has to be resolved
// outside this table. Some sound names hold Korean letters; saving the file in another encoding
// can change their bytes and with them the file that is looked up.
extern const std::string_view kSkillRows5 = R"rows(
8001 | T | call s28_heal; number amount colour 0xFF00FF00 on T
8002 | - | attach 456 to S; attach 456 to T
8004 | S | attach 505 to S
8005 | - | sound "effect\h_castling.wav"; attach 570 to S; attach 570 to T
8006 | - | sound "effect\h_defence.wav"; attach 569 to S; attach 569 to T
8008 | S | attach 571 to S
8010,8011 | S | attach 564 to S
8016 | S | attach 183 to S
8026 | S | attach 961 to S
8039 | S | attach 962 to S
8045 | S | start 2340 on S
8051 | S | attach 2338 to S; start 2339 on S
8053 | T | start 2320 on T; start 2321 on T
8057 | T | start 2331 on T; start 2332 on T
8058 | S | start 2334 on S
8204,8220 | S | msg 126 on S
8206 | S | restart 368 on S; shake; sound "effect\버서크.wav"
8219 | S | attach 222 to S
8222 | S | attach 76 to S
8238 | S | attach 112 to S
8239 | T | attach 42 to T
8240 | T | attach 37 to T
8443 | T | start 2262 on T; start 2263 on T
8444 | T | start 2040 on T; start 2040 on O; sound "effect\EM_SUMMON_ELEMENTAL_ARDOR_1.wav" at P-O
8446 | T | start 2260 on T; start 2261 on T
8447 | T | start 2024 on T; start 2024 on O; sound "effect\EM_SUMMON_ELEMENTAL_DILUVIO_1.wav" at P-O
8449 | T | start 2264 on T; start 2265 on T
8450 | T | start 2103 on T; start 2103 on O; sound "effect\EM_SUMMON_ELEMENTAL_PROCELLA_1.wav" at P-O
8452 | T | start 2266 on T; start 2267 on T
8453 | T | start 2108 on T; start 2108 on O; sound "effect\EM_SUMMON_ELEMENTAL_TERREMOTUS_1.wav" at P-O
8455 | T | start 2258 on T; start 2259 on T
8456 | T | start 2013 on T; start 2013 on O; sound "effect\EM_SUMMON_ELEMENTAL_SERPENS_1.wav" at P-O
8603 | T | attach 313 to T; not S runs 1903: start 1903 on S
8604 | T | attach 253 to T; not S runs 1904: start 1904 on S
)rows";

// C++ allows no array of zero length, so one null entry fills the place.
extern const SkillRowCall kSkillRowCalls5[] = {{nullptr, nullptr}};
// Written by hand as 0, because std::size would give 1 and lead a reader to the null entry. When a
// real call is added, replace the placeholder and change this count together.
extern const std::size_t kSkillRowCallCount5 = 0;

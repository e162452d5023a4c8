// The built-in rows of skill ids 500 to 1999.
#include <iterator>
#include <string_view>

#include "math/Math3d.h"
#include "mode/skillrows/SkillRowSteps.h"

namespace {

using skillrows::Obj;

// Ten effects 801 on S, each aimed 80 units from S into its own 36-degree
// sector at a random whole degree.
void SkillRing(SkillRowContext& c) {
  // The ring is laid out around S, so without S there is no centre and nothing is attached.
  if (!c.Has(Obj::S)) return;
  const C3dVector centre = c.ops->Position(c[Obj::S]);
  for (int i = 0; i < 10; ++i) {
    // Sector i runs from 36 * i to 36 * i + 35 degrees, so no two aims share a sector: i = 3 with
    // a random 10 gives 118, and i = 9 ends at 359.
    const int a = 36 * i + c.ops->Rand() % 36;
    // The offset lies in the x-z plane and leaves y alone, so the aim is level with S. At 90
    // degrees it is (0, 0, 80).
    const C3dVector aim = centre + C3dVector(80.0f * CosDeg(a), 0.0f, 80.0f * SinDeg(a));
    c.ops->Attach(c[Obj::S], 801, aim);
  }
}

}  // namespace

// Row 729 calls s28_heal, which slice 1 exports; steps are pooled over the slices, so listing it
// here again would be reported as a duplicate. Sound paths are raw text, so their backslashes stay
// single.
extern const std::string_view kSkillRows2 = R"rows(
500 | - | sound "effect\플립.wav"
504 | S | attach 625 to S
505,517 | S | attach 626 to S
506 | S | attach 456 to S
508 | - | sound "effect\크래커.wav"
513 | T | attach 627 to T aimed T.pos
516 | S | attach 637 to S
527 | - | sound "effect\다다미뒤집기.wav"
536 | T | attach 635 to T
539 | S | attach 636 to S
541 | S | attach 622 to S
555 | - | msg 63 on S; msg 63 on T; attach 344 to T
572-575 | T | attach 503 to T aimed id(T); restart 424 on T
578 | S | attach 220 to S
689 | T | attach 42 to T
690 | T | attach 37 to T
691 | T | attach 375 to T; attach 440 to T
692 | S | sound "effect\2008cat.wav"
693 | T | attach 699 to T
694 | T | attach 91 to T
695 | S | sound "dream_device_edq.wav"
698 | S | sound "effect\wewish.wav"; attach 717 to S
707 | S | attach 441 to S; attach 749 to S; sound "effect\ef_soulstrike.wav"
716,717 | S | attach 1032 to S
718 | S | attach 1033 to S
719 | S | attach 25 to S
720 | S,T | call s720_ring; sound "jack_frost.wav"
721 | S | attach 1053 to S
722 | S,T | attach 1052 to T aimed S.pos
724 | S | attach 183 to S
727 | T | attach 85 to T
729 | T | call s28_heal; number amount colour 0xFF00FF00 on T
730 | S | attach 886 to S; sound "effect\SR_CURSEDCIRCLE.wav"
735 | S | attach 886 to S; shake; sound "effect\G하울링오브만드라고라.wav"
738 | T | attach 768 to T; sound "effect\수둔.wav"
740 | - | sound "effect\wl_jackfrost.wav"; attach 722 to S
741 | S,T | attach 538 to S; attach 441 to S; attach 538 to T; attach 441 to T
743 | S | sound "effect\HALLUCINATIONWALK.wav"
746 | T | attach 235 to T
747,748 | - | start 1113 on T at T.pos; start 1113 on S at S.pos
771 | T | attach 1600 to T
1002 | S | attach 599 to S
1005 | T | attach 602 to T
1008 | T | attach 256 to T
1010 | S,T | play 96,4,5,96,4,1,1800,1 on S; sound "amon_ra_die01.wav"; attach 606 to S aimed T.pos
1011 | S,T | msg 21 30 on S; sound "effect\vallentine.wav"; attach 607 to S aimed T.pos
1013 | S | sound "effect\ef_entry.wav"
1017 | T | attach 258 to T
1018 | T | attach 255 to T
1019 | T | attach 257 to T
)rows";

// s720_ring serves skill 2204 too.
extern const SkillRowCall kSkillRowCalls2[] = {
    {"s720_ring", &SkillRing},
};
// Follows the array's length by itself, so a new step needs just its entry above.
extern const std::size_t kSkillRowCallCount2 = std::size(kSkillRowCalls2);

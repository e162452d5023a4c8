/*
 * Removes status icons and works out their remaining time, and tells what a status does when it
 * begins or ends. StatusBeginRow and StatusEndRow each hand their own constant tables to Row,
 * which sorts the id into special, text, silent or none of these. The tables for begin and end are
 * separate because many ids behave differently at the two moments. The lookups keep no state.
 */
#include "mode/StatusIcons.h"

#include <algorithm>

// Without a value every icon of the status goes; with one, only those that also carry that value.
// Returns how many were removed, 0 when none matched. The icons that stay keep their order.
int StatusIconList::Remove(int32_t status, std::optional<int32_t> value) {
  const auto gone = [&](const StatusIcon& i) { return i.status == status && (!value || i.value == *value); };
  const auto before = icons_.size();
  // remove_if only moves the kept icons to the front; erase then cuts off the tail, and the change
  // in size is the count.
  icons_.erase(std::remove_if(icons_.begin(), icons_.end(), gone), icons_.end());
  return static_cast<int>(before - icons_.size());
}

// No value means that the icon never runs out, which callers must keep apart from 0, an icon whose
// time is up.
std::optional<uint32_t> StatusIconList::Left(const StatusIcon& icon, uint32_t now) {
  if (icon.endless) return std::nullopt;
  // The clock test has to come before the subtraction, which is unsigned: an end of 5000 at 4200
  // leaves 800, but an end of 1000 at 1005 would wrap to 4294967291.
  return ClockAtOrAfter(now, icon.endTime) ? 0u : icon.endTime - now;
}

namespace {

// Both ends belong to the span, so a single id is written twice, as in {11, 11}.
struct Span {
  int32_t first, last;
};

// Ids that begin without a text or an action. Row looks here last, so an id that is also in the
// special or text table would not come out as silent.
constexpr Span kSilentBegin[] = {
    {0, 1}, {3, 5}, {11, 11}, {27, 28}, {34, 34}, {54, 57}, {61, 61}, {70, 84}, {86, 87}, {95, 95}, {97, 98},
    {103, 105}, {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139},
    {141, 141}, {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 181}, {184, 184},
    {186, 186}, {191, 191}, {197, 201}, {203, 236}, {238, 240}, {254, 259}, {261, 270}, {282, 282}, {286, 286},
    {289, 302}, {313, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337}, {341, 353},
    {355, 355}, {357, 357}, {360, 367}, {374, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394}, {396, 399},
    {401, 405}, {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 438}, {440, 440}, {442, 448}, {450, 450},
    {452, 454}, {461, 461}, {463, 464}, {472, 473}, {476, 476}, {491, 496}, {571, 571}, {577, 577}, {580, 581},
    {584, 584}, {605, 608}, {611, 611}, {613, 613}, {618, 618}, {645, 646}, {648, 649}, {655, 657}, {659, 660},
    {670, 670}, {674, 674}, {716, 722}, {728, 728}, {730, 730}, {734, 737}, {755, 755}, {760, 760}, {779, 779},
    {822, 823}, {825, 826}, {849, 849}, {856, 857}, {859, 859}, {863, 864}, {868, 869}, {872, 872}, {895, 896},
    {917, 917}, {919, 919}, {937, 937}, {982, 982}, {1014, 1014}, {1016, 1025}, {1038, 1041}, {1043, 1043},
    {1050, 1050}, {1055, 1059}, {1121, 1121}, {1126, 1126}, {1139, 1139}, {1141, 1142}, {1148, 1148},
    {1150, 1150}, {1165, 1167}, {1172, 1176}, {1178, 1178}, {1184, 1184}, {1190, 1190}, {1193, 1193},
    {1196, 1197}, {1205, 1216}, {1222, 1222}, {1230, 1234}, {1258, 1258}, {1337, 1339},
};
// Not a copy of the begin spans: 32 and 33 write a text when they begin and are silent when they
// end, so a change to one table has to be weighed separately for the other.
constexpr Span kSilentEnd[] = {
    {0, 1}, {3, 5}, {11, 11}, {27, 28}, {32, 34}, {54, 57}, {70, 84}, {86, 87}, {95, 95}, {97, 98}, {103, 105},
    {107, 107}, {110, 110}, {112, 118}, {120, 125}, {130, 130}, {132, 135}, {137, 137}, {139, 139}, {141, 141},
    {143, 143}, {145, 145}, {149, 153}, {156, 160}, {165, 167}, {169, 171}, {181, 182}, {184, 184}, {186, 186},
    {191, 191}, {197, 201}, {203, 236}, {238, 240}, {250, 252}, {254, 259}, {261, 270}, {282, 282}, {286, 286},
    {289, 302}, {312, 314}, {316, 316}, {318, 323}, {328, 328}, {330, 330}, {333, 334}, {336, 337}, {341, 355},
    {357, 357}, {360, 362}, {373, 375}, {377, 377}, {379, 379}, {381, 390}, {393, 394}, {396, 399}, {401, 405},
    {407, 419}, {421, 423}, {425, 427}, {429, 430}, {436, 448}, {450, 454}, {461, 461}, {463, 464}, {472, 473},
    {476, 476}, {491, 496}, {571, 571}, {577, 577}, {580, 581}, {584, 584}, {605, 608}, {611, 611}, {613, 613},
    {618, 618}, {636, 636}, {648, 649}, {670, 670}, {673, 674}, {716, 722}, {728, 728}, {730, 730}, {734, 737},
    {779, 779}, {822, 823}, {825, 826}, {849, 849}, {856, 857}, {859, 859}, {863, 864}, {868, 869}, {872, 872},
    {895, 896}, {917, 917}, {919, 919}, {937, 937}, {982, 982}, {1014, 1014}, {1016, 1025}, {1038, 1041},
    {1043, 1043}, {1050, 1050}, {1055, 1059}, {1121, 1121}, {1126, 1126}, {1139, 1139}, {1141, 1142},
    {1149, 1149}, {1165, 1167}, {1172, 1173}, {1176, 1176}, {1184, 1184}, {1193, 1193}, {1197, 1197},
    {1204, 1204}, {1227, 1227},
};

// Tries the spans one after another, so their order doesn't matter. The count is passed along
// because the array arrives as a bare pointer.
bool InSpans(const Span* spans, size_t count, int32_t status) {
  return std::any_of(spans, spans + count, [&](const Span& s) { return status >= s.first && status <= s.last; });
}

// The message number and colour that one status writes.
struct TextRow {
  int32_t status;
  int msg;
  uint32_t colour;
};

// The names give the usual use, not a rule: 1013 writes in kEnd when it begins and in kBegin when
// it ends, and 1250, 1259 and 1260 begin in kEnd.
constexpr uint32_t kBegin = 0x00FFFF00, kEnd = 0x000000FF, kRed = 0x00FF0000;

// Several statuses may share a message, as 2, 37 and 68 share 463, but a status needs a single
// row: Row stops at the first match.
constexpr TextRow kBeginText[] = {
    {2, 463, kBegin},    {37, 463, kBegin},   {38, 463, kBegin},   {39, 463, kBegin},   {40, 463, kBegin},
    {68, 463, kBegin},   {161, 463, kBegin},  {6, 469, kBegin},    {7, 620, kBegin},    {8, 622, kBegin},
    {9, 3435, kBegin},   {10, 3434, kBegin},  {12, 209, kBegin},   {41, 209, kBegin},   {42, 209, kBegin},
    {13, 210, kBegin},   {14, 630, kBegin},   {20, 632, kBegin},   {21, 634, kBegin},   {22, 636, kBegin},
    {15, 3463, kBegin},  {16, 467, kBegin},   {17, 470, kBegin},   {18, 472, kBegin},   {19, 474, kBegin},
    {23, 638, kBegin},   {147, 638, kBegin},  {24, 476, kBegin},   {26, 480, kBegin},   {25, 465, kBegin},
    {188, 465, kBegin},  {30, 3433, kBegin},  {31, 648, kBegin},   {32, 650, kBegin},   {33, 652, kBegin},
    {241, 1231, kBegin}, {271, 1231, kBegin}, {242, 1233, kBegin}, {272, 1233, kBegin}, {243, 1235, kBegin},
    {273, 1235, kBegin}, {244, 1239, kBegin}, {274, 1239, kBegin}, {245, 1237, kBegin}, {275, 1237, kBegin},
    {246, 1241, kBegin}, {276, 1241, kBegin}, {247, 1243, kBegin}, {248, 1245, kBegin}, {249, 1247, kBegin},
    {251, 1250, kBegin}, {1013, 3247, kEnd},  {1152, 3760, kRed},  {1160, 3726, kRed},  {1161, 3730, kRed},
    {1162, 3728, kRed},  {1194, 3764, kRed},  {1195, 3766, kRed},  {1198, 3742, kRed},  {1199, 3740, kRed},
    {1200, 3738, kRed},  {1201, 3736, kRed},  {1202, 3750, kRed},  {1203, 3748, kRed},  {1204, 3752, kRed},
    {1217, 3754, kRed},  {1220, 3756, kRed},  {1221, 3758, kRed},  {1227, 3734, kRed},  {1228, 3732, kRed},
    {1236, 3786, kRed},  {1237, 3788, kRed},  {1245, 3815, kRed},  {1247, 3782, kRed},  {1248, 3778, kRed},
    {1249, 3784, kRed},  {1250, 3807, kEnd},  {1252, 3805, kRed},  {1256, 3793, kRed},  {1257, 3791, kRed},
    {1259, 3795, kEnd},  {1260, 3797, kEnd},  {1261, 3799, kRed},  {1262, 3801, kRed},  {1263, 3803, kRed},
    {1271, 3812, kRed},
};

// Messages are not tied to one direction: status 12 begins with 209 and ends with 210, while 13
// does the reverse. No status above 1013 has an end text; 1204 ends silent and 1152 gets the
// default row.
constexpr TextRow kEndText[] = {
    {2, 464, kEnd},    {37, 464, kEnd},   {38, 464, kEnd},   {39, 464, kEnd},   {68, 464, kEnd},   {161, 464, kEnd},
    {6, 471, kEnd},    {17, 471, kEnd},   {7, 621, kEnd},    {8, 623, kEnd},    {9, 625, kEnd},    {10, 627, kEnd},
    {12, 210, kEnd},   {40, 210, kEnd},   {41, 210, kEnd},   {42, 210, kEnd},   {13, 209, kEnd},   {14, 631, kEnd},
    {20, 633, kEnd},   {21, 635, kEnd},   {22, 637, kEnd},   {15, 3464, kEnd},  {16, 468, kEnd},   {18, 473, kEnd},
    {19, 475, kEnd},   {23, 639, kEnd},   {147, 639, kEnd},  {24, 477, kEnd},   {26, 481, kEnd},   {25, 466, kEnd},
    {188, 466, kEnd},  {30, 647, kEnd},   {31, 649, kEnd},   {241, 1232, kEnd}, {271, 1232, kEnd}, {242, 1234, kEnd},
    {272, 1234, kEnd}, {243, 1236, kEnd}, {273, 1236, kEnd}, {244, 1240, kEnd}, {274, 1240, kEnd}, {245, 1238, kEnd},
    {275, 1238, kEnd}, {246, 1242, kEnd}, {276, 1242, kEnd}, {247, 1244, kEnd}, {248, 1246, kEnd}, {249, 1248, kEnd},
    {1013, 3247, kBegin},
};

// Rows with actions of their own (some also write a text).
constexpr int32_t kBeginSpecial[] = {29,  182, 250, 252, 253, 260, 312, 339, 354, 358, 373, 432, 433, 434,
                                     435, 439, 441, 451, 621, 636, 651, 665, 673, 675, 676, 710, 893, 933,
                                     1125, 1149, 1192};
// Differs from the begin list in both directions: 182 is special when it begins and silent when it
// ends, 363 the other way round.
constexpr int32_t kEndSpecial[] = {29, 253, 260, 339, 358, 363, 364, 365, 366, 367, 433, 434, 435, 893, 933, 1125};

// Takes the array by reference so that its length comes from the type; a plain pointer would not
// compile.
template <size_t N>
bool In(const int32_t (&list)[N], int32_t status) {
  return std::find(list, list + N, status) != list + N;
}

// The order of the tests is the precedence: special, then text, then silent. A special row carries
// message 0 and colour 0, so any text it writes has to come from the code that handles it.
template <size_t N>
StatusRow Row(const TextRow (&texts)[N], int32_t status, bool special, bool silent) {
  // Specials first: 1192 and 253 both act and write.
  if (special) return StatusRow{StatusRow::Special, 0, 0};
  for (const TextRow& t : texts)
    if (t.status == status) return StatusRow{StatusRow::Text, t.msg, t.colour};
  if (silent) return StatusRow{StatusRow::Silent, 0, 0};
  // An id in none of the tables gets the default row, which keeps it apart from one listed as
  // silent.
  return StatusRow{};
}

}  // namespace

// For example 29 gives Special, 2 gives message 463 in kBegin, and 0 gives Silent.
StatusRow StatusBeginRow(int32_t status) {
  return Row(kBeginText, status, In(kBeginSpecial, status),
             InSpans(kSilentBegin, std::size(kSilentBegin), status));
}

// Here 2 gives message 464 in kEnd and 32 gives Silent, while 61, silent when it begins, is in no
// end table and gets the default row.
StatusRow StatusEndRow(int32_t status) {
  return Row(kEndText, status, In(kEndSpecial, status), InSpans(kSilentEnd, std::size(kSilentEnd), status));
}

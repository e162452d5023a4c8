// The rows of the sprite motion tables, as the client has them built in.
//
// Player-character bodies have 13 actions (104 indices) and share a few row
// shapes, named below; monster and NPC bodies each have rows of their own.
// The frame delays are 4.0 ticks wherever a row names nothing else.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "world/sprites/SpriteMotionTables.h"

namespace {

// The tables are flat: the entry for an action and a direction sits at action * 8 + direction, so
// action 5, direction 3 is index 43. Every literal index further down relies on this layout.
constexpr int kDirections = 8;
// Gives the 13 * 8 = 104 entries of an ordinary player row. The one shape with a fourteenth action
// grows its row itself in PlayerCounts, so this number stays at 13.
constexpr int kPlayerActions = 13;
// PlayerDelays fills a whole row with this value first and then overwrites the exceptions, so a
// shape has to spell out only what differs.
constexpr float kPlainDelay = 4.0f;

// Frame delays of player bodies.
enum DelayShape : uint8_t {
  // These names carry no numbers themselves; PlayerDelays turns each into values. Its switch has
  // no default, so a shape added here without a case there would come out as plain.
  kDelayPlain,    // 4.0 throughout
  kDelayBasic,    // action 1 at 3.0
  kDelayGryphon,  // 9.5 for action 5, directions 0, 1, 6, 7 of action 6, actions 7 to 9 and directions 2 to 5 of action 11
  kDelayWolf,     // action 10 at 8.5 (directions 0, 1, 6, 7) and 8.0 (2 to 5), action 11 at 7.5
  kDelayDancer,   // direction 0 of action 2 at 5.0
  kDelaySummer,   // directions 2 and 6 of action 1 at 5.0
};

// Motion counts of player bodies.
enum CountShape : uint8_t {
  // PlayerCounts gives these their values, starting from the common row in each case. A shape
  // without a case of its own would therefore yield the common row unchanged.
  kCountCommon,      // by action: 3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6
  kCountRiding,      // the common row with 5 for action 12
  kCountWizard,      // the common row with 4 for action 5
  kCountMercenary,   // the common row with 2 for action 6
  kCountGameMaster,  // 8 for every action
  kCountLordKnight,  // fourteen actions: the common row for 0 to 11, then 12 and 8
  kCountFusion,      // the common row with 4 for direction 7 of action 0
};

// One number per action, not per direction; PlayerCounts repeats each eight times. The 9 of action
// 10, for example, fills indices 80 to 87. The array is sized by kPlayerActions, so the two have
// to change together.
constexpr int kCommonCounts[kPlayerActions] = {3, 8, 3, 3, 6, 5, 3, 1, 1, 1, 9, 8, 6};

// Pairs a file name with two shapes chosen independently of each other. BuildSpriteMotionRows
// expands every entry into one full row, so the long table below stays compact and a changed shape
// reaches all the bodies that name it.
struct PlayerBody {
  // Names need not be unique. An entry filed twice carries the same shapes both times and produces
  // two equal rows, one at each place in the order.
  const char* name;
  // The shape cannot be inferred from a sibling's name. "그리폰가드_남.act" uses the gryphon delays
  // while "그리폰가드_여.act" is plain, and "레인져늑대_여.act" uses the wolf delays while its "_1" body is
  // plain.
  DelayShape delay;
  // Counts differ between siblings as well: "위저드_여.act" has the wizard row but "위저드_남.act" the
  // common one, and "권성융합_남.act" has the fusion row but "권성융합_여.act" the common one.
  CountShape count;
};

// In the order in which the tables take them.
constexpr PlayerBody kPlayerBodies[] = {
    // male bodies (153)
    {"frog_kagerou_남.act", kDelayPlain, kCountCommon},
    {"kagerou_남.act", kDelayPlain, kCountCommon},
    {"peco_rebellion_남.act", kDelayPlain, kCountCommon},
    {"rebellion_남.act", kDelayPlain, kCountCommon},
    {"rebellion_남_권총.act", kDelayPlain, kCountCommon},
    {"rebellion_남_기관총.act", kDelayPlain, kCountCommon},
    {"가드_남.act", kDelayPlain, kCountCommon},
    {"건너_남.act", kDelayPlain, kCountCommon},
    {"검사_남.act", kDelayBasic, kCountCommon},
    {"검용병.act", kDelayPlain, kCountMercenary},
    {"결혼_남.act", kDelayPlain, kCountCommon},
    {"결혼_남.act", kDelayPlain, kCountCommon},  // filed a second time
    {"구페코크루세이더_남.act", kDelayPlain, kCountCommon},
    {"구페코크루세이더_남.act", kDelayPlain, kCountCommon},  // filed a second time
    {"궁수_남.act", kDelayBasic, kCountCommon},
    {"권성_남.act", kDelayPlain, kCountCommon},
    {"권성융합_남.act", kDelayPlain, kCountFusion},
    {"권성포링_남.act", kDelayPlain, kCountCommon},
    {"그리폰가드_남.act", kDelayGryphon, kCountCommon},
    {"기사_h_남.act", kDelayPlain, kCountCommon},
    {"기사_남.act", kDelayPlain, kCountCommon},
    {"길로틴크로스_남.act", kDelayPlain, kCountCommon},
    {"노비스포링_남.act", kDelayPlain, kCountCommon},
    {"닌자_남.act", kDelayPlain, kCountCommon},
    {"도둑_남.act", kDelayBasic, kCountCommon},
    {"두꺼비닌자_남.act", kDelayPlain, kCountCommon},
    {"두꺼비소울링커_남.act", kDelayPlain, kCountCommon},
    {"레인져_남.act", kDelayPlain, kCountCommon},
    {"레인져늑대_남.act", kDelayWolf, kCountCommon},
    {"로그_h_남.act", kDelayPlain, kCountRiding},
    {"로그_남.act", kDelayPlain, kCountRiding},
    {"로드나이트_남''.act", kDelayPlain, kCountLordKnight},
    {"로드나이트_남.act", kDelayPlain, kCountCommon},
    {"로드페코_남.act", kDelayPlain, kCountRiding},
    {"룬나이트_남.act", kDelayPlain, kCountCommon},
    {"룬나이트쁘띠2_남.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠3_남.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠4_남.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠5_남.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠_남.act", kDelayPlain, kCountRiding},
    {"마도기어_남.act", kDelayPlain, kCountCommon},
    {"마도아머_남.act", kDelayPlain, kCountCommon},
    {"마법사_남.act", kDelayBasic, kCountCommon},
    {"몽크_h_남.act", kDelayPlain, kCountCommon},
    {"몽크_남.act", kDelayPlain, kCountCommon},
    {"몽크알파카_남.act", kDelayPlain, kCountCommon},
    {"무희바지_남.act", kDelayDancer, kCountCommon},
    {"미케닉_남.act", kDelayPlain, kCountCommon},
    {"미케닉멧돼지_남.act", kDelayPlain, kCountCommon},
    {"민스트럴_남.act", kDelayPlain, kCountCommon},
    {"바드_h_남.act", kDelayPlain, kCountCommon},
    {"바드_남.act", kDelayPlain, kCountCommon},
    {"복사알파카_남.act", kDelayPlain, kCountCommon},
    {"사자기사_남.act", kDelayPlain, kCountCommon},
    {"사자로드나이트_남.act", kDelayPlain, kCountCommon},
    {"사자로얄가드_남.act", kDelayPlain, kCountCommon},
    {"사자룬나이트_남.act", kDelayPlain, kCountCommon},
    {"사자크루세이더_남.act", kDelayPlain, kCountCommon},
    {"사자팔라딘_남.act", kDelayPlain, kCountCommon},
    {"산타_남.act", kDelayPlain, kCountCommon},
    {"상인_남.act", kDelayBasic, kCountCommon},
    {"상인멧돼지_남.act", kDelayPlain, kCountCommon},
    {"성제_남.act", kDelayPlain, kCountCommon},
    {"성제융합_남.act", kDelayPlain, kCountFusion},
    {"성직자_h_남.act", kDelayBasic, kCountCommon},
    {"성직자_남.act", kDelayBasic, kCountCommon},
    {"성투사2_남.act", kDelayPlain, kCountCommon},
    {"성투사_남.act", kDelayPlain, kCountCommon},
    {"세이지_h_남.act", kDelayPlain, kCountCommon},
    {"세이지_남.act", kDelayPlain, kCountCommon},
    {"소서러_남.act", kDelayPlain, kCountCommon},
    {"소울리퍼_남.act", kDelayPlain, kCountCommon},
    {"소울링커_남.act", kDelayPlain, kCountCommon},
    {"쉐도우체이서_남.act", kDelayPlain, kCountCommon},
    {"슈라_남.act", kDelayPlain, kCountCommon},
    {"슈라알파카_남.act", kDelayPlain, kCountCommon},
    {"슈퍼노비스_남.act", kDelayBasic, kCountCommon},
    {"슈퍼노비스포링_남.act", kDelayPlain, kCountCommon},
    {"스나이퍼_남.act", kDelayPlain, kCountCommon},
    {"스토커_남.act", kDelayPlain, kCountRiding},
    {"신페코크루세이더_h_남.act", kDelayGryphon, kCountCommon},
    {"신페코크루세이더_남.act", kDelayPlain, kCountCommon},
    {"아크비숍_남.act", kDelayPlain, kCountCommon},
    {"아크비숍알파카_남.act", kDelayPlain, kCountCommon},
    {"어세신_h_남.act", kDelayPlain, kCountCommon},
    {"어세신_남.act", kDelayPlain, kCountCommon},
    {"어쌔신크로스_남.act", kDelayPlain, kCountWizard},
    {"여름2_남.act", kDelaySummer, kCountCommon},
    {"여름_남.act", kDelaySummer, kCountCommon},
    {"여우마법사_남.act", kDelayPlain, kCountCommon},
    {"여우마법사_남.act", kDelayPlain, kCountCommon},  // filed a second time
    {"여우세이지_남.act", kDelayPlain, kCountCommon},
    {"여우소서러_남.act", kDelayPlain, kCountCommon},
    {"여우워록_남.act", kDelayPlain, kCountCommon},
    {"여우위저드_남.act", kDelayPlain, kCountCommon},
    {"여우프로페서_남.act", kDelayPlain, kCountCommon},
    {"여우하이위저드_남.act", kDelayPlain, kCountCommon},
    {"연금술사_h_남.act", kDelayPlain, kCountCommon},
    {"연금술사_남.act", kDelayPlain, kCountCommon},
    {"연금술사멧돼지_남.act", kDelayPlain, kCountCommon},
    {"운영자2_남.act", kDelayPlain, kCountGameMaster},
    {"운영자_남.act", kDelayPlain, kCountCommon},
    {"워록_남.act", kDelayPlain, kCountCommon},
    {"위저드_h_남.act", kDelayPlain, kCountCommon},
    {"위저드_남.act", kDelayPlain, kCountCommon},
    {"제네릭_남.act", kDelayPlain, kCountCommon},
    {"제네릭멧돼지_남.act", kDelayPlain, kCountCommon},
    {"제철공_h_남.act", kDelayPlain, kCountCommon},
    {"제철공_남.act", kDelayPlain, kCountCommon},
    {"제철공멧돼지_남.act", kDelayPlain, kCountCommon},
    {"창용병.act", kDelayPlain, kCountCommon},
    {"챔피온_남.act", kDelayPlain, kCountCommon},
    {"챔피온알파카_남.act", kDelayPlain, kCountCommon},
    {"초보자_남.act", kDelayBasic, kCountCommon},
    {"켈베로스길로틴크로스_남.act", kDelayPlain, kCountCommon},
    {"켈베로스도둑_남.act", kDelayPlain, kCountCommon},
    {"켈베로스로그_남.act", kDelayPlain, kCountCommon},
    {"켈베로스쉐도우체이서_남.act", kDelayPlain, kCountCommon},
    {"켈베로스스토커_남.act", kDelayPlain, kCountCommon},
    {"켈베로스어쎄신_남.act", kDelayPlain, kCountCommon},
    {"켈베로스어쎄신크로스_남.act", kDelayPlain, kCountCommon},
    {"크루세이더_h_남.act", kDelayPlain, kCountCommon},
    {"크루세이더_남.act", kDelayPlain, kCountCommon},
    {"크리에이터_남.act", kDelayPlain, kCountCommon},
    {"크리에이터멧돼지_남.act", kDelayPlain, kCountCommon},
    {"클라운_남.act", kDelayPlain, kCountCommon},
    {"타조궁수_남.act", kDelayPlain, kCountCommon},
    {"타조레인져_남.act", kDelayPlain, kCountCommon},
    {"타조민스트럴_남.act", kDelayPlain, kCountCommon},
    {"타조바드_남.act", kDelayPlain, kCountCommon},
    {"타조바드_남.act", kDelayPlain, kCountCommon},  // filed a second time
    {"타조스나이퍼_남.act", kDelayPlain, kCountCommon},
    {"타조크라운_남.act", kDelayPlain, kCountCommon},
    {"타조헌터_남.act", kDelayPlain, kCountCommon},
    {"태권소년_남.act", kDelayPlain, kCountCommon},
    {"태권소년포링_남.act", kDelayPlain, kCountCommon},
    {"턱시도_남.act", kDelayPlain, kCountCommon},
    {"팔라딘_남.act", kDelayPlain, kCountCommon},
    {"페코건너_남.act", kDelayPlain, kCountCommon},
    {"페코검사_남.act", kDelayPlain, kCountCommon},
    {"페코팔라딘_남.act", kDelayPlain, kCountCommon},
    {"페코페코_기사_h_남.act", kDelayPlain, kCountRiding},
    {"페코페코_기사_남.act", kDelayPlain, kCountRiding},
    {"프로페서_남.act", kDelayPlain, kCountCommon},
    {"프리스트_h_남.act", kDelayPlain, kCountCommon},
    {"프리스트_남.act", kDelayPlain, kCountCommon},
    {"프리스트알파카_남.act", kDelayPlain, kCountCommon},
    {"하이위저드_남.act", kDelayPlain, kCountCommon},
    {"하이프리_남.act", kDelayPlain, kCountCommon},
    {"하이프리스트알파카_남.act", kDelayPlain, kCountCommon},
    {"한복_남.act", kDelayPlain, kCountCommon},
    {"해태성제_남.act", kDelayPlain, kCountCommon},
    {"해태소울리퍼_남.act", kDelayPlain, kCountCommon},
    {"헌터_h_남.act", kDelayPlain, kCountCommon},
    {"헌터_남.act", kDelayPlain, kCountCommon},
    {"화이트스미스_남.act", kDelayPlain, kCountCommon},
    {"화이트스미스멧돼지_남.act", kDelayPlain, kCountCommon},
    // male "_1" bodies (35)
    {"가드_남_1.act", kDelayPlain, kCountCommon},
    {"결혼_남_1.act", kDelayPlain, kCountCommon},
    {"그리폰가드_남_1.act", kDelayGryphon, kCountCommon},
    {"길로틴크로스_남_1.act", kDelayPlain, kCountCommon},
    {"레인져_남_1.act", kDelayPlain, kCountCommon},
    {"레인져늑대_남_1.act", kDelayWolf, kCountCommon},
    {"룬나이트_남_1.act", kDelayPlain, kCountCommon},
    {"룬나이트쁘띠_남_1.act", kDelayPlain, kCountRiding},
    {"마도기어_남_1.act", kDelayPlain, kCountCommon},
    {"마도아머_남_1.act", kDelayPlain, kCountCommon},
    {"미케닉_남_1.act", kDelayPlain, kCountCommon},
    {"미케닉멧돼지_남_1.act", kDelayPlain, kCountCommon},
    {"민스트럴_남_1.act", kDelayPlain, kCountCommon},
    {"사자로얄가드_남_1.act", kDelayPlain, kCountCommon},
    {"사자룬나이트_남_1.act", kDelayPlain, kCountCommon},
    {"산타_남_1.act", kDelayPlain, kCountCommon},
    {"소서러_남_1.act", kDelayPlain, kCountCommon},
    {"쉐도우체이서_남_1.act", kDelayPlain, kCountCommon},
    {"슈라_남_1.act", kDelayPlain, kCountCommon},
    {"슈라알파카_남_1.act", kDelayPlain, kCountCommon},
    {"아크비숍_남_1.act", kDelayPlain, kCountCommon},
    {"아크비숍알파카_남_1.act", kDelayPlain, kCountCommon},
    {"여름2_남_1.act", kDelaySummer, kCountCommon},
    {"여름_남_1.act", kDelaySummer, kCountCommon},
    {"여우소서러_남_1.act", kDelayPlain, kCountCommon},
    {"여우워록_남_1.act", kDelayPlain, kCountCommon},
    {"옥토버패스트_남_1.act", kDelayPlain, kCountCommon},
    {"운영자_남_1.act", kDelayPlain, kCountCommon},
    {"워록_남_1.act", kDelayPlain, kCountCommon},
    {"제네릭_남_1.act", kDelayPlain, kCountCommon},
    {"제네릭멧돼지_남_1.act", kDelayPlain, kCountCommon},
    {"켈베로스길로틴크로스_남_1.act", kDelayPlain, kCountCommon},
    {"켈베로스쉐도우체이서_남_1.act", kDelayPlain, kCountCommon},
    {"타조레인져_남_1.act", kDelayPlain, kCountCommon},
    {"타조민스트럴_남_1.act", kDelayPlain, kCountCommon},
    // female bodies (153)
    {"frog_oboro_여.act", kDelayPlain, kCountCommon},
    {"oboro_여.act", kDelayPlain, kCountCommon},
    {"peco_rebellion_여.act", kDelayPlain, kCountCommon},
    {"rebellion_여.act", kDelayPlain, kCountCommon},
    {"rebellion_여_권총.act", kDelayPlain, kCountCommon},
    {"rebellion_여_기관총.act", kDelayPlain, kCountCommon},
    {"가드_여.act", kDelayPlain, kCountCommon},
    {"건너_여.act", kDelayPlain, kCountCommon},
    {"검사_여.act", kDelayBasic, kCountCommon},
    {"결혼_여.act", kDelayPlain, kCountCommon},
    {"결혼_여.act", kDelayPlain, kCountCommon},  // filed a second time
    {"구페코크루세이더_여.act", kDelayPlain, kCountCommon},
    {"궁수_여.act", kDelayBasic, kCountCommon},
    {"권성_여.act", kDelayPlain, kCountCommon},
    {"권성융합_여.act", kDelayPlain, kCountCommon},
    {"권성포링_여.act", kDelayPlain, kCountCommon},
    {"그리폰가드_여.act", kDelayPlain, kCountCommon},
    {"기사_h_여.act", kDelayPlain, kCountCommon},
    {"기사_여.act", kDelayPlain, kCountCommon},
    {"길로틴크로스_여.act", kDelayPlain, kCountCommon},
    {"노비스포링_여.act", kDelayPlain, kCountCommon},
    {"닌자_여.act", kDelayPlain, kCountCommon},
    {"도둑_여.act", kDelayBasic, kCountCommon},
    {"두꺼비닌자_여.act", kDelayPlain, kCountCommon},
    {"두꺼비소울링커_여.act", kDelayPlain, kCountCommon},
    {"레인져_여.act", kDelayPlain, kCountCommon},
    {"레인져늑대_여.act", kDelayWolf, kCountCommon},
    {"로그_h_여.act", kDelayPlain, kCountRiding},
    {"로그_여.act", kDelayPlain, kCountRiding},
    {"로드나이트_여.act", kDelayPlain, kCountCommon},
    {"로드페코_여.act", kDelayPlain, kCountRiding},
    {"룬나이트_여.act", kDelayPlain, kCountCommon},
    {"룬나이트쁘띠2_여.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠3_여.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠4_여.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠5_여.act", kDelayPlain, kCountRiding},
    {"룬나이트쁘띠_여.act", kDelayPlain, kCountRiding},
    {"마도기어_여.act", kDelayPlain, kCountCommon},
    {"마도아머_여.act", kDelayPlain, kCountCommon},
    {"마법사_여.act", kDelayBasic, kCountCommon},
    {"몽크_h_여.act", kDelayPlain, kCountCommon},
    {"몽크_여.act", kDelayPlain, kCountCommon},
    {"몽크알파카_여.act", kDelayPlain, kCountCommon},
    {"무희_h_여.act", kDelayDancer, kCountCommon},
    {"무희_여.act", kDelayDancer, kCountCommon},
    {"무희_여_바지.act", kDelayDancer, kCountCommon},
    {"무희바지_여.act", kDelayDancer, kCountCommon},
    {"미케닉_여.act", kDelayPlain, kCountCommon},
    {"미케닉멧돼지_여.act", kDelayPlain, kCountCommon},
    {"복사알파카_여.act", kDelayPlain, kCountCommon},
    {"사자기사_여.act", kDelayPlain, kCountCommon},
    {"사자로드나이트_여.act", kDelayPlain, kCountCommon},
    {"사자로얄가드_여.act", kDelayPlain, kCountCommon},
    {"사자룬나이트_여.act", kDelayPlain, kCountCommon},
    {"사자크루세이더_여.act", kDelayPlain, kCountCommon},
    {"사자팔라딘_여.act", kDelayPlain, kCountCommon},
    {"산타_여.act", kDelayPlain, kCountCommon},
    {"상인_여.act", kDelayBasic, kCountCommon},
    {"상인멧돼지_여.act", kDelayPlain, kCountCommon},
    {"성제_여.act", kDelayPlain, kCountCommon},
    {"성제융합_여.act", kDelayPlain, kCountFusion},
    {"성직자_h_여.act", kDelayBasic, kCountCommon},
    {"성직자_여.act", kDelayBasic, kCountCommon},
    {"성투사2_여.act", kDelayPlain, kCountCommon},
    {"성투사_여.act", kDelayPlain, kCountCommon},
    {"세이지_h_여.act", kDelayPlain, kCountCommon},
    {"세이지_여.act", kDelayPlain, kCountCommon},
    {"소서러_여.act", kDelayPlain, kCountCommon},
    {"소울리퍼_여.act", kDelayPlain, kCountCommon},
    {"소울링커_여.act", kDelayPlain, kCountCommon},
    {"쉐도우체이서_여.act", kDelayPlain, kCountCommon},
    {"슈라_여.act", kDelayPlain, kCountCommon},
    {"슈라알파카_여.act", kDelayPlain, kCountCommon},
    {"슈퍼노비스_여.act", kDelayBasic, kCountCommon},
    {"슈퍼노비스포링_여.act", kDelayPlain, kCountCommon},
    {"스나이퍼_여.act", kDelayPlain, kCountCommon},
    {"스토커_여.act", kDelayPlain, kCountRiding},
    {"신페코크루세이더_h_여.act", kDelayPlain, kCountCommon},
    {"신페코크루세이더_여.act", kDelayPlain, kCountCommon},
    {"아크비숍_여.act", kDelayPlain, kCountCommon},
    {"아크비숍알파카_여.act", kDelayPlain, kCountCommon},
    {"어세신_h_여.act", kDelayPlain, kCountCommon},
    {"어세신_여.act", kDelayPlain, kCountCommon},
    {"어쌔신크로스_여.act", kDelayPlain, kCountWizard},
    {"여름2_여.act", kDelayPlain, kCountCommon},
    {"여름_여.act", kDelayPlain, kCountCommon},
    {"여우마법사_여.act", kDelayPlain, kCountCommon},
    {"여우세이지_여.act", kDelayPlain, kCountCommon},
    {"여우소서러_여.act", kDelayPlain, kCountCommon},
    {"여우워록_여.act", kDelayPlain, kCountCommon},
    {"여우위저드_여.act", kDelayPlain, kCountCommon},
    {"여우프로페서_여.act", kDelayPlain, kCountCommon},
    {"여우하이위저드_여.act", kDelayPlain, kCountCommon},
    {"연금술사_h_여.act", kDelayPlain, kCountCommon},
    {"연금술사_여.act", kDelayPlain, kCountCommon},
    {"연금술사멧돼지_여.act", kDelayPlain, kCountCommon},
    {"운영자2_여.act", kDelayPlain, kCountGameMaster},
    {"운영자_여.act", kDelayPlain, kCountCommon},
    {"워록_여.act", kDelayPlain, kCountCommon},
    {"원더러_여.act", kDelayDancer, kCountCommon},
    {"웨딩.act", kDelayPlain, kCountCommon},
    {"위저드_h_여.act", kDelayPlain, kCountWizard},
    {"위저드_여.act", kDelayPlain, kCountWizard},
    {"제네릭_여.act", kDelayPlain, kCountCommon},
    {"제네릭멧돼지_여.act", kDelayPlain, kCountCommon},
    {"제철공_h_여.act", kDelayPlain, kCountCommon},
    {"제철공_여.act", kDelayPlain, kCountCommon},
    {"제철공멧돼지_여.act", kDelayPlain, kCountCommon},
    {"집시_여.act", kDelayDancer, kCountCommon},
    {"챔피온_여.act", kDelayPlain, kCountCommon},
    {"챔피온알파카_여.act", kDelayPlain, kCountCommon},
    {"초보자_여.act", kDelayBasic, kCountCommon},
    {"켈베로스길로틴크로스_여.act", kDelayPlain, kCountCommon},
    {"켈베로스도둑_여.act", kDelayPlain, kCountCommon},
    {"켈베로스로그_여.act", kDelayPlain, kCountCommon},
    {"켈베로스쉐도우체이서_여.act", kDelayPlain, kCountCommon},
    {"켈베로스스토커_여.act", kDelayPlain, kCountCommon},
    {"켈베로스어쎄신_여.act", kDelayPlain, kCountCommon},
    {"켈베로스어쎄신크로스_여.act", kDelayPlain, kCountCommon},
    {"크루세이더_h_여.act", kDelayPlain, kCountCommon},
    {"크루세이더_여.act", kDelayPlain, kCountCommon},
    {"크리에이터_여.act", kDelayPlain, kCountCommon},
    {"크리에이터멧돼지_여.act", kDelayPlain, kCountCommon},
    {"타조궁수_여.act", kDelayPlain, kCountCommon},
    {"타조레인져_여.act", kDelayPlain, kCountCommon},
    {"타조무희_여.act", kDelayPlain, kCountCommon},
    {"타조스나이퍼_여.act", kDelayPlain, kCountCommon},
    {"타조원더러_여.act", kDelayPlain, kCountCommon},
    {"타조짚시_여.act", kDelayPlain, kCountCommon},
    {"타조헌터_여.act", kDelayPlain, kCountCommon},
    {"태권소녀포링_여.act", kDelayPlain, kCountCommon},
    {"태권소년_여.act", kDelayPlain, kCountCommon},
    {"태권소년포링_여.act", kDelayPlain, kCountCommon},
    {"팔라딘_여.act", kDelayPlain, kCountCommon},
    {"페코건너_여.act", kDelayPlain, kCountCommon},
    {"페코검사_여.act", kDelayPlain, kCountCommon},
    {"페코팔라딘_여.act", kDelayPlain, kCountCommon},
    {"페코페코_기사_h_여.act", kDelayPlain, kCountRiding},
    {"페코페코_기사_여.act", kDelayPlain, kCountRiding},
    {"프로페서_여.act", kDelayPlain, kCountCommon},
    {"프리스트_h_여.act", kDelayPlain, kCountCommon},
    {"프리스트_여.act", kDelayPlain, kCountCommon},
    {"프리스트알파카_여.act", kDelayPlain, kCountCommon},
    {"하이위저드_여.act", kDelayPlain, kCountCommon},
    {"하이프리_여.act", kDelayPlain, kCountCommon},
    {"하이프리스트알파카_여.act", kDelayPlain, kCountCommon},
    {"한복_여.act", kDelayPlain, kCountCommon},
    {"해태성제_여.act", kDelayPlain, kCountCommon},
    {"해태소울리퍼_여.act", kDelayPlain, kCountCommon},
    {"헌터_h_여.act", kDelayPlain, kCountCommon},
    {"헌터_여.act", kDelayPlain, kCountCommon},
    {"화이트스미스_여.act", kDelayPlain, kCountCommon},
    {"화이트스미스멧돼지_여.act", kDelayPlain, kCountCommon},
    {"활용병.act", kDelayPlain, kCountMercenary},
    // female "_1" bodies (35)
    {"가드_여_1.act", kDelayPlain, kCountCommon},
    {"결혼_여_1.act", kDelayPlain, kCountCommon},
    {"그리폰가드_여_1.act", kDelayPlain, kCountCommon},
    {"길로틴크로스_여_1.act", kDelayPlain, kCountCommon},
    {"레인져_여_1.act", kDelayPlain, kCountCommon},
    {"레인져늑대_여_1.act", kDelayPlain, kCountCommon},
    {"룬나이트_여_1.act", kDelayPlain, kCountCommon},
    {"룬나이트쁘띠_여_1.act", kDelayPlain, kCountRiding},
    {"마도기어_여_1.act", kDelayPlain, kCountCommon},
    {"마도아머_여_1.act", kDelayPlain, kCountCommon},
    {"미케닉_여_1.act", kDelayPlain, kCountCommon},
    {"미케닉멧돼지_여_1.act", kDelayPlain, kCountCommon},
    {"사자로얄가드_여_1.act", kDelayPlain, kCountCommon},
    {"사자룬나이트_여_1.act", kDelayPlain, kCountCommon},
    {"산타_여_1.act", kDelayPlain, kCountCommon},
    {"소서러_여_1.act", kDelayPlain, kCountCommon},
    {"쉐도우체이서_여_1.act", kDelayPlain, kCountCommon},
    {"슈라_여_1.act", kDelayPlain, kCountCommon},
    {"슈라알파카_여_1.act", kDelayPlain, kCountCommon},
    {"아크비숍_여_1.act", kDelayPlain, kCountCommon},
    {"아크비숍알파카_여_1.act", kDelayPlain, kCountCommon},
    {"여름2_여_1.act", kDelayPlain, kCountCommon},
    {"여름_여_1.act", kDelayPlain, kCountCommon},
    {"여우소서러_여_1.act", kDelayPlain, kCountCommon},
    {"여우워록_여_1.act", kDelayPlain, kCountCommon},
    {"옥토버패스트_여_1.act", kDelayPlain, kCountCommon},
    {"운영자_여_1.act", kDelayPlain, kCountCommon},
    {"워록_여_1.act", kDelayPlain, kCountCommon},
    {"원더러_여_1.act", kDelayDancer, kCountCommon},
    {"제네릭_여_1.act", kDelayPlain, kCountCommon},
    {"제네릭멧돼지_여_1.act", kDelayPlain, kCountCommon},
    {"켈베로스길로틴크로스_여_1.act", kDelayPlain, kCountCommon},
    {"켈베로스쉐도우체이서_여_1.act", kDelayPlain, kCountCommon},
    {"타조레인져_여_1.act", kDelayPlain, kCountCommon},
    {"타조원더러_여_1.act", kDelayPlain, kCountCommon},
    // summoner bodies (4)
    {"cart_summoner_남.act", kDelayPlain, kCountCommon},
    {"summoner_남.act", kDelayPlain, kCountCommon},
    {"cart_summoner_여.act", kDelayPlain, kCountCommon},
    {"summoner_여.act", kDelayPlain, kCountCommon},
};

// Builds a delay row of the given length, all plain, and then overwrites the stretches in which
// the shape differs. The highest index written is 95, so length must be at least 96; the count
// rows that supply it have 104 or 112 entries.
std::vector<float> PlayerDelays(DelayShape shape, size_t length) {
  std::vector<float> d(length, kPlainDelay);
  // Both ends are included, so set(8, 15, ...) writes eight entries. There is no range check,
  // which is why the length above matters.
  auto set = [&](size_t from, size_t to, float value) {
    for (size_t i = from; i <= to; ++i) d[i] = value;
  };
  switch (shape) {
    case kDelayPlain:
      break;
    // Action 1 starts at 1 * 8 = 8 and ends with direction 7 at 15.
    case kDelayBasic:
      set(8, 15, 3.0f);
      break;
    // Traced by index: action 5 is 40 to 47; action 6 starts at 48, so directions 0 and 1 are 48
    // and 49 and directions 6 and 7 are 54 and 55; actions 7 to 9 run from 56 to 79; action 11
    // starts at 88, so its directions 2 to 5 are 90 to 93. Indices 50 to 53 keep 4.0.
    case kDelayGryphon:
      set(40, 47, 9.5f);
      set(48, 49, 9.5f);
      set(54, 55, 9.5f);
      set(56, 79, 9.5f);
      set(90, 93, 9.5f);
      break;
    // Action 10 occupies 80 to 87 and is split in three because its outer directions, 0, 1, 6 and
    // 7, lie at both ends of the block. Action 11 follows as one stretch from 88 to 95.
    case kDelayWolf:
      set(80, 81, 8.5f);
      set(82, 85, 8.0f);
      set(86, 87, 8.5f);
      set(88, 95, 7.5f);
      break;
    // Index 16 is 2 * 8 + 0; the other seven directions of action 2, indices 17 to 23, stay plain.
    case kDelayDancer:
      d[16] = 5.0f;
      break;
    // Action 1 starts at 8, so direction 2 is index 10 and direction 6 is index 14. Its other six
    // directions stay at 4.0.
    case kDelaySummer:
      d[10] = 5.0f;
      d[14] = 5.0f;
      break;
  }
  return d;
}

// Every shape starts as the common row and is then patched, so a change to kCommonCounts reaches
// all of them except the game master row, which overwrites everything. The length of the result
// also fixes the length of the delay row.
std::vector<int32_t> PlayerCounts(CountShape shape) {
  std::vector<int32_t> c;
  // Appends eight copies per action in ascending order, which is what puts action a at index 8 *
  // a. After the loop the row holds 104 entries.
  for (int action = 0; action < kPlayerActions; ++action) c.insert(c.end(), kDirections, kCommonCounts[action]);
  // Writes to entries that already exist and never grows the row, so the action must lie within
  // the current size. The capture by reference lets it see the row after a resize.
  auto setAction = [&](int action, int32_t value) {
    for (int dir = 0; dir < kDirections; ++dir) c[size_t(action * kDirections + dir)] = value;
  };
  switch (shape) {
    case kCountCommon:
      break;
    // Indices 96 to 103 go from 6 to 5.
    case kCountRiding:
      setAction(12, 5);
      break;
    // Indices 40 to 47 go from 5 to 4.
    case kCountWizard:
      setAction(5, 4);
      break;
    // Indices 48 to 55 go from 3 to 2.
    case kCountMercenary:
      setAction(6, 2);
      break;
    // Keeps the 104 entries and replaces their values, so this row still has thirteen actions.
    case kCountGameMaster:
      c.assign(c.size(), 8);
      break;
    // The resize to 14 * 8 = 112 has to come first: setAction(13, 8) writes indices 104 to 111,
    // which do not exist before it. Action 12 is replaced as well, going from the common 6 to 12.
    // PlayerDelays later receives 112 and makes a delay row of the same length.
    case kCountLordKnight:
      c.resize(size_t(14 * kDirections));
      setAction(12, 12);
      setAction(13, 8);
      break;
    // Index 7 is direction 7 of action 0, the last entry of the first block. It goes from 3 to 4
    // while directions 0 to 6 keep 3.
    case kCountFusion:
      c[7] = 4;
      break;
  }
  return c;
}

// The values of one action: one for all eight directions, or one each (D).
struct PerAction {
  // Holds doubles because the same type serves whole motion counts and fractional delays; Body
  // converts them to int32_t or float. The counts are small integers and the delays multiples of
  // 0.5, so neither conversion loses anything.
  std::array<double, kDirections> v;
  PerAction(double all) { v.fill(all); }  // implicit: one value stands for every direction
  // Explicit, unlike the constructor above, so that a row with separate directions shows itself by
  // a call to D.
  explicit PerAction(const std::array<double, kDirections>& each) : v(each) {}
};

// Takes exactly eight values, in direction order from 0 to 7, so leaving one out fails to compile
// instead of shifting the rest of the row. It can stand beside plain numbers in the same list.
PerAction D(double d0, double d1, double d2, double d3, double d4, double d5, double d6, double d7) {
  return PerAction(std::array<double, kDirections>{d0, d1, d2, d3, d4, d5, d6, d7});
}

// Expands both lists to eight entries per action and appends one finished row. The lists must name
// the same number of actions, in the same order, so that an index means the same action and
// direction in both; nothing here compares their lengths. Every call below keeps to this.
void Body(std::vector<SpriteMotionRow>& rows, const char* name, std::initializer_list<PerAction> counts,
          std::initializer_list<PerAction> delays) {
  SpriteMotionRow row;
  row.name = name;
  // Actions on the outside and directions inside give the same order as in the player rows: {6, 8}
  // becomes six eight times, then eight eight times, so action 1 starts at index 8.
  for (const PerAction& action : counts)
    for (double value : action.v) row.motionCounts.push_back(int32_t(value));
  for (const PerAction& action : delays)
    for (double value : action.v) row.frameDelays.push_back(float(value));
  // The row is not used again, so its vectors are moved instead of copied.
  rows.push_back(std::move(row));
}

}  // namespace

// Returns the player rows first, in table order, and the monster and NPC rows after them.
// Everything is built anew on each call and nothing is kept between calls, so the result belongs
// to the caller.
std::vector<SpriteMotionRow> BuildSpriteMotionRows() {
  std::vector<SpriteMotionRow> rows;
  // Makes room for all rows at once, 52 being the number of Body calls below. It is only a
  // capacity: another Body call without a new number still works, at the price of a reallocation.
  rows.reserve(std::size(kPlayerBodies) + 52);
  for (const PlayerBody& body : kPlayerBodies) {
    SpriteMotionRow row;
    row.name = body.name;
    row.motionCounts = PlayerCounts(body.count);
    // Has to follow the line that fills motionCounts, because the delay row takes its length from
    // there. With the counts still empty, any shape but the plain one would write outside its
    // vector.
    row.frameDelays = PlayerDelays(body.delay, row.motionCounts.size());
    rows.push_back(std::move(row));
  }

  // Monster and NPC bodies: motion counts, then frame delays, by action.
  Body(rows, "FACEWORM.act", {6, 8, 12, 3, 6},
       {4.0, 4.0, 2.5, 4.0, 4.0});
  // Five actions, thus 40 counts and 40 delays. The 14 and the 2.5 are both third in their lists
  // and belong together as action 2, indices 16 to 23.
  Body(rows, "FACEWORM_QUEEN.act", {8, 8, 14, 3, 8},
       {4.0, 4.0, 2.5, 4.0, 4.0});
  Body(rows, "GRIM_REAPER_ANKOU.act", {8, 8, 10, 3, 12},
       {4.0, 4.0, 4.0, 4.0, 7.0});
  Body(rows, "MM_MOROCC_ADT.act", {6, 6, 12, 3, 9},
       {3.0, 3.0, 2.5, 3.0, 4.0});
  Body(rows, "abyss_arthur.act", {6, 8, 10, 3, 5},
       {4.0, 4.0, 3.0, 4.0, 4.0});
  Body(rows, "alphoccio.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  // Action 3 has 2 motions here, where most of these rows have 3; eddga.act is the other row with
  // 2.
  Body(rows, "antonio.act", {4, 8, 10, 2, 5},
       {4.0, 2.0, 1.5, 2.0, 2.0});
  // Eight actions, 64 entries per list. In action 0 the directions 2 to 5 have 8 motions at 4.0
  // and the other four have 10 at 8.0. Action 1 splits its delays in the same way but has 8
  // motions in every direction, so its count needs no D.
  Body(rows, "bacsojin.act", {D(10, 10, 8, 8, 8, 8, 10, 10), 8, 12, 3, 6, 14, 9, 11},
       {D(8.0, 8.0, 4.0, 4.0, 4.0, 4.0, 8.0, 8.0), D(8.0, 8.0, 4.0, 4.0, 4.0, 4.0, 8.0, 8.0), 4.0, 4.0, 5.5, 8.0, 8.0, 8.0});
  Body(rows, "banshee.act", {6, 8, 9, 3, 6},
       {4.0, 2.5, 3.0, 3.0, 4.0});
  // Seven actions, so both lists expand to 56 entries.
  Body(rows, "bigfoot.act", {6, 8, 8, 3, 5, 4, 7},
       {2.0, 1.0, 3.5, 2.0, 3.5, 2.5, 2.0});
  // Nine actions, 72 entries. The split applies to the delays of action 5 alone: indices 40, 41,
  // 46 and 47 hold 8.0 and indices 42 to 45 hold 4.0, while all eight directions have 12 motions.
  Body(rows, "bon_gun.act", {4, 8, 9, 3, 5, 12, 6, 6, 4},
       {4.0, 4.0, 4.0, 4.0, 4.0, D(8.0, 8.0, 4.0, 4.0, 4.0, 4.0, 8.0, 8.0), 4.0, 4.0, 4.0});
  Body(rows, "celia.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "chen.act", {6, 8, 8, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "chung_e.act", {6, 8, 11, 3, 6},
       {4.0, 2.5, 2.0, 3.5, 3.0});
  Body(rows, "deviruchi.act", {7, 8, 10, 3, 6, 9, 4, 5},
       {1.5, 2.0, 2.0, 1.5, 2.0, 1.5, 4.0, 4.0});
  Body(rows, "eddga.act", {6, 8, 9, 2, 5},
       {1.5, 2.0, 1.0, 2.0, 2.0});
  // A single direction differs: index 2 * 8 + 7 = 23 holds 2.5, and 16 to 22 hold 2.0. One value
  // for the whole action would lose that.
  Body(rows, "eremes.act", {6, 8, 8, 3, 1},
       {4.0, 3.0, D(2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.5), 4.0, 4.0});
  Body(rows, "flamel.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "gazeti.act", {6, 8, 10, 3, 7},
       {3.0, 3.0, 2.5, 3.0, 3.5});
  Body(rows, "gertie.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  // Direction 0 of action 1, index 8, holds 2.0 and indices 9 to 15 hold 1.0.
  Body(rows, "ghoul.act", {6, 10, 9, 3, 7},
       {2.0, D(2.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0), 1.0, 1.5, 2.0});
  // Action 5 is split in both lists along the same directions: indices 42 to 45 have 10 motions at
  // 9.0, and indices 40, 41, 46 and 47 have 9 at 8.0. The two D calls have to stay in step.
  Body(rows, "golem.act", {18, 16, 21, 11, 13, D(9, 9, 10, 10, 10, 10, 9, 9), 13, 9},
       {2.5, 1.0, 2.0, 1.5, 1.5, D(8.0, 8.0, 9.0, 9.0, 9.0, 9.0, 8.0, 8.0), 6.0, 6.0});
  Body(rows, "grand_pere.act", {4, 8, 6, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "harword.act", {6, 8, 9, 3, 1},
       {4.0, 3.0, 2.0, 4.0, 4.0});
  Body(rows, "horn_scaraba2.act", {5, 6, 9, 3, 6},
       {3.5, 3.0, 2.5, 3.0, 4.0});
  Body(rows, "katrinn.act", {6, 8, 9, 3, 1},
       {4.0, 3.0, 2.0, 4.0, 4.0});
  Body(rows, "kobold_archer.act", {5, 8, 10, 3, 6},
       {3.0, 2.5, 1.5, 2.0, 3.0});
  Body(rows, "lunatic.act", {4, 6, 7, 3, 5, 6, 8, 4},
       {2.0, 1.0, 1.0, 2.0, 1.0, 2.0, 2.0, 4.0});
  Body(rows, "magaleta.act", {6, 8, 9, 3, 1},
       {4.0, 3.0, 2.0, 4.0, 4.0});
  Body(rows, "marduk.act", {6, 8, 12, 3, 6},
       {3.0, 1.5, 1.5, 3.0, 3.0});
  Body(rows, "mavka.act", {6, 8, 9, 3, 7},
       {4.0, 3.0, 4.0, 3.0, 4.0});
  // The only row with a single action, so each list has just 8 entries and an index is simply the
  // direction. Direction 3 holds 7.5 and the other seven 8.0.
  Body(rows, "mavka_bullet.act", {7},
       {D(8.0, 8.0, 8.0, 7.5, 8.0, 8.0, 8.0, 8.0)});
  Body(rows, "mm_sarah.act", {4, 8, 6, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "moonlight.act", {8, 8, 12, 3, 9, 10, 6, 6},
       {3.0, 2.0, 1.0, 2.0, 2.5, 4.0, 4.0, 4.0});
  Body(rows, "munak.act", {6, 8, 9, 3, 7, 12, 8, 5},
       {3.0, 3.0, 4.0, 4.0, 4.0, 3.5, 3.5, 6.0});
  Body(rows, "nasarin.act", {6, 8, 10, 3, 5},
       {4.0, 4.0, 3.0, 4.0, 4.0});
  Body(rows, "necromancer.act", {8, 8, 11, 3, 9},
       {2.5, 2.0, 2.5, 3.5, 4.0});
  Body(rows, "nine_tail.act", {6, 8, 10, 3, 7},
       {2.0, 2.0, 2.5, 1.5, 2.0});
  Body(rows, "piamette.act", {6, 8, 12, 3, 8},
       {4.0, 3.0, 2.0, 3.0, 3.5});
  // Nine actions with two opposite splits. In action 5 directions 2 to 5 hold 2.5 and the others
  // 4.0; in action 8, which starts at index 64, directions 2 to 5 hold 4.0 and the others 2.5.
  Body(rows, "duruzu.act", {4, 10, 28, 5, 17, 16, 13, 10, 18},
       {4.0, 1.0, 1.0, 4.0, 1.0, D(4.0, 4.0, 2.5, 2.5, 2.5, 2.5, 4.0, 4.0), 4.0, 2.5, D(2.5, 2.5, 4.0, 4.0, 4.0, 4.0, 2.5, 2.5)});
  Body(rows, "randel.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  Body(rows, "raydric_archer.act", {6, 8, 12, 3, 8},
       {2.5, 1.5, 1.5, 2.0, 3.0});
  Body(rows, "s_nydhog.act", {10, 8, 14, 3, 12},
       {4.5, 4.0, 3.0, 4.0, 3.0});
  Body(rows, "seyren.act", {6, 8, 9, 3, 1},
       {4.0, 3.0, 2.0, 4.0, 4.0});
  Body(rows, "shecil.act", {6, 8, 9, 3, 1},
       {4.0, 3.0, 2.0, 4.0, 4.0});
  Body(rows, "skel_archer.act", {5, 8, 10, 3, 9},
       {4.0, 4.0, 4.0, 4.0, 2.0});
  // Has the highest count in these tables, 81 motions for action 6 at indices 48 to 55. Its eight
  // actions take 64 entries like those of any other row, since a count is a value and does not
  // lengthen the list.
  Body(rows, "smokie.act", {17, 7, 12, 7, 47, 42, 81, 33},
       {4.5, 2.0, 2.0, 2.5, 1.0, 2.5, 2.5, 6.0});
  Body(rows, "sohee.act", {7, 8, 9, 3, 6, 12, 14, 8},
       {2.5, 1.0, 1.5, 2.0, 2.0, 2.0, 2.0, 2.0});
  Body(rows, "trentini.act", {6, 8, 9, 3, 1},
       {4.0, 4.0, 4.0, 4.0, 4.0});
  // Seven actions; only the last two, at indices 40 to 47 and 48 to 55, leave the plain 4.0. The
  // plain values are still written out, because Body has no default to fill in.
  Body(rows, "wander_man.act", {6, 8, 10, 3, 7, 16, 14},
       {4.0, 4.0, 4.0, 4.0, 4.0, 7.0, 6.5});
  Body(rows, "wind_ghost.act", {6, 8, 9, 3, 6},
       {3.0, 2.5, 2.0, 2.0, 4.0});
  Body(rows, "zombie.act", {5, 8, 8, 3, 8},
       {2.0, 1.0, 2.0, 2.0, 2.0});
  return rows;
}

// The texts of the navigation service: result messages, chat lines, monster
// properties and the keyword forms of the search.
#include <cstddef>
#include <string>

#include "navigation/NaviMgr.h"
#include "navigation/NavigationRequests.h"

namespace {

struct CodeMessage {
  int code;
  int message;
};

constexpr CodeMessage kCodeMessages[] = {
    {0, 2303},    {1, 2304},    {2, 2305},    {3, 2306},    {4, 2307},    {5, 2308},    {6, 2309},
    {7, 2310},    {8, 2311},    {9, 2313},    {10, 2312},   {11, 2314},   {-100, 2294}, {-99, 2295},
    {-98, 2296},  {-97, 2297},  {-96, 2298},  {-95, 2299},  {-94, 2300},  {-93, 2301},  {-92, 2302},
};

struct MessageText {
  int number;
  const char* text;
};

// Keyword forms as the navigation help names them: "$$lv30" a level,
// "$$lv20~30" a level range, "$$all" everything, "$$DB" a monster's db name.
constexpr MessageText kTexts[] = {
    {2230, "보스"},
    {2263, "수속성%d"}, {2264, "지속성%d"}, {2265, "화속성%d"}, {2266, "풍속성%d"}, {2267, "독속성%d"},
    {2268, "성속성%d"}, {2269, "암속성%d"}, {2270, "염속성%d"}, {2271, "불사%d"}, {2272, "무속성%d"},
    {2273, "중형"}, {2274, "대형"}, {2275, "소형"},
    {2276, "불사형"}, {2277, "동물형"}, {2278, "식물형"}, {2279, "곤충형"}, {2280, "어패형"},
    {2281, "악마형"}, {2282, "인간형"}, {2283, "천사형"}, {2284, "용족"}, {2285, "무형"},
    {2293, "내비게이션이 지원 되지 않는 지역 입니다."},
    {2294, "찾고자 하는 목적이 불분명 합니다."},
    {2295, "매칭이 맞지 않는 맵이다."},
    {2296, "출발 지역에 대한 정보 설정 실패!"},
    {2297, "도착 지점에 대한 정보 설정 실패!"},
    {2298, "길 찾기 실패"},
    {2299, "플레이어 위치 찾기 실패"},
    {2300, "내비게이션에 정보가 없습니다."},
    {2301, "해당 맵은 길찾기가 지원 되지 않는 맵입니다."},
    {2302, "목표를 지정 하시기 바랍니다."},
    {2303, "도착."},
    {2304, "길 안내가 시작 되었습니다."},
    {2305, "찾고자 하는 몬스터가 있는 맵 입니다."},
    {2306, "찾고자 하는 맵이 해당 맵 입니다."},
    {2307, "아이템을 사용하여 이동하여 주시기 바랍니다."},
    {2308, "안내하는 위치로 이동하시기 바랍니다."},
    {2309, "목표 맵에 도착하였습니다."},
    {2310, "찾고자 하는 Npc가 있는 맵에 도착 하였습니다. Npc로 이동하시기 바랍니다."},
    {2311, "찾고자 하는 Mob이 서식하는 맵에 도착 하였습니다."},
    {2312, "이전과 동일한 목표 입니다."},
    {2313, "가리키는 방향으로 가시기 바랍니다."},
    {2314, "목표가 여기 입니다."},
    {2315, "Navigation >: %s"},
    {2316, "Navigation >: 안내하는 %s(을)를 이용하여"},
    {2317, "Navigation >: 맵(%s)으로 이동하시기 바랍니다"},
    {2319, "Navigation >: 비공정으로 이동 하시기 바랍니다"},
    {2320, "Navigation >: 워프를 이용하여 다음 지역으로 이동하시기 바랍니다."},
    {2322, "$$"},
    {2323, "$$lv"},
    {2324, "~"},
    {2325, "$$all"},
    {3585, "목적지"},
};

}  // namespace

int NaviResultMessage(int code) {
  for (const CodeMessage& row : kCodeMessages)
    if (row.code == code) return row.message;
  return 0;
}

const char* NaviBuiltinText(int number) {
  for (const MessageText& row : kTexts)
    if (row.number == number) return row.text;
  return nullptr;
}

std::string NaviMapStem(const std::string& name) {
  if (name.size() > 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
    if (end == ".rsw" || end == ".gat") return name.substr(0, name.size() - 4);
  }
  return name;
}

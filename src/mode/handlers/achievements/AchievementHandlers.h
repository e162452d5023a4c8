#pragma once
// The achievement group of the map-server handlers: the list at map entry,
// each update, the result of claiming a reward and of choosing a title.
#include "mode/handlers/common/MapGroupKit.h"

class AchievementPort;

struct AchievementContext {
  AchievementPort& achievements;
};

void RegisterAchievements(MapGroupKit& kit);

class AttendancePort;

// The attendance group: the window opened by the server and the claim's answer.
struct AttendanceContext {
  AttendancePort& attendance;
};

void RegisterAttendance(MapGroupKit& kit);

class ReputePort;

// The reputation group: the points at map entry (in parts) and the notices.
struct ReputeContext {
  ReputePort& repute;
};

void RegisterRepute(MapGroupKit& kit);

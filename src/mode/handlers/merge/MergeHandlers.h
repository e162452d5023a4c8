#pragma once
// The merge group of the map-server handlers: the stacks offered for joining
// (0x096D) and the merge's result (0x096F).
#include "mode/handlers/common/MapGroupKit.h"

class MapServerLink;
class MergePort;
class TextsPort;
class WindowsPort;

struct MergeContext {
  MergePort& merge;
  WindowsPort& windows;
  TextsPort& texts;
  MapServerLink& link;
};

void RegisterMerge(MapGroupKit& kit);

#pragma once
// The remembered camera of the run: the current latitude (degrees) and
// distance (world units), the pair of indoor maps and the pair of the others,
// and the distance limits (the outdoor maximum is 400, or 480 while the zoom
// option is on). The options file restores the two pairs and the outdoor
// maximum at start-up and writes the pairs back at shutdown; each game mode
// starts its camera from them and leaves its last camera in them.
struct CameraMemory {
  float latitude = -45.0f;
  float distance = 300.0f;
  float indoorLatitude = -45.0f, indoorDistance = 300.0f;
  float outdoorLatitude = -45.0f, outdoorDistance = 300.0f;
  float minDistance = 230.0f;
  float indoorMaxDistance = 300.0f;
  float outdoorMaxDistance = 400.0f;
};

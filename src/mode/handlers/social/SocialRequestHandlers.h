#pragma once
// The social-requests group of the map-server handlers: the guild invitation
// (0x016A), the alliance request (0x0171), the proposal (0x01E2), the adoption (0x01F6), the friend request
// (0x0207) and the star place (0x0253), each opening its box.
#include "mode/handlers/common/MapGroupKit.h"

class SocialRequestPort;

struct SocialRequestContext {
  SocialRequestPort& requests;
};

void RegisterSocialRequests(MapGroupKit& kit);

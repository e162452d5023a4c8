#pragma once
// The root's list of the client's features: one row each, naming the
// feature and its Register<Feature>, which the map-server handlers call in
// this order when they are made (see ClientFeatures.cpp).
#include <span>

class ClientMapHandlers;

struct ClientFeature {
  const char* name;
  void (*registerFeature)(ClientMapHandlers& map);
};

std::span<const ClientFeature> ClientFeatures();

#pragma once
// The map server in the client: the map connection's link, the session and
// the map-server handlers (whose features register from ClientFeatures).

class ClientObjects;

// Makes the map link, the session and the map-server handlers.
void RegisterMapServer(ClientObjects& root);

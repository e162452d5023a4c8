#pragma once
// The client state of the run in the client: made over the script layer's and
// the state's ports, and handed to its readers.

class ClientObjects;

// Makes the client state with its services and the connection's hooks, and
// hands it to the ports that read it.
void RegisterClientState(ClientObjects& root);

#pragma once
// The login mode in the client: its windows, configuration, services and the
// login road's facts.

class ClientObjects;

// Makes the login mode's ports and the login road's facts.
void RegisterLoginMode(ClientObjects& root);

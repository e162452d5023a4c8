// The tirnavel executable: makes the one client object, which wires every
// subsystem into the ports of the others, and runs it with the command line.
#include "client/Client.h"

int main(int argc, char** argv) {
  Client client;
  return client.Run(argc, argv);
}

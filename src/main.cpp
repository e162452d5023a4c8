// The tirnavel executable: makes the one client object, which wires every
// subsystem into the ports of the others, and runs it with the command line.
#include "client/Client.h"
#include "platform/MessageBox.h"

int main(int argc, char** argv) {
  // The program run again to show one notice box of the client.
  if (const int answer = platform::MessageBoxChildMain(argc, argv); answer >= 0) return answer;
  Client client;
  return client.Run(argc, argv);
}

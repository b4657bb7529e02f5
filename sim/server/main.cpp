// ecusim: the virtual control unit on a pseudo-terminal. See `ecusim --help`.

#include <signal.h>

#include <QCoreApplication>
#include <atomic>
#include <cstdio>

#include "LineServer.h"
#include "PseudoTerminal.h"
#include "ServerOptions.h"
#include "unit/VirtualEcu.h"

namespace {

// Set from the signal handler and handed to the server's Run.
std::atomic<bool> g_stop{false};

void RequestStop(int) {
  g_stop.store(true);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int exitCode = 0;
  const auto options = ParseServerOptions(QCoreApplication::arguments(), exitCode);
  // The parser has already printed help or the error and chosen the exit code.
  if (!options) return exitCode;

  PseudoTerminal terminal;
  std::string error;
  if (!terminal.Open(error)) {
    std::fprintf(stderr, "ecusim: %s\n", error.c_str());
    return 1;
  }
  // No flags are set, so SA_RESTART is off and a blocking call interrupted by SIGTERM or SIGINT
  // returns EINTR instead of resuming.
  struct sigaction action {};
  action.sa_handler = RequestStop;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);

  VirtualEcu unit(options->unit);
  // The slave path is flushed at once, so a process reading standard output gets it before the
  // server loop starts.
  std::printf("%s\n", terminal.SlavePath().c_str());
  std::fflush(stdout);
  LineServer server(*options, terminal, unit);
  const int result = server.Run(g_stop);
  // Repeated requests are the library's retries: tests read this line.
  std::fprintf(stderr, "ecusim: %ld exchanges, %ld repeated requests\n", server.Exchanges(),
               server.Repeats());
  return result;
}

#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>

#include "unit/VirtualEcuOptions.h"

// What ecusim does on the line besides being the unit (the unit's own options are in `unit`).
struct ServerOptions {
  VirtualEcuOptions unit;
  int baudRate = 0;             // 0: bytes go out as fast as the pty takes them
  int dropAfter = 0;            // exchanges after which the line goes silent once (0: never)
  int dropMs = 2000;            // how long a dropped line stays silent
  int restartSilenceMs = 1000;  // silence after command 18 or a programmed image
  double garbleRate = 0.0;      // probability that a reply byte is damaged
  int replyDelayMs = 0;         // wait before every reply
  std::uint32_t seed = 1;       // of the garbling
  bool verbose = false;         // one line per exchange on standard error
  bool logChanges = false;      // one line per write, command or programming step on stderr
};

// Parses the command line (`arguments` includes the program name). Prints help or the error and
// returns nothing when the program should end; `exitCode` says how.
std::optional<ServerOptions> ParseServerOptions(const QStringList& arguments, int& exitCode);

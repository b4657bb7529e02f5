#pragma once

#include <string>

// The master side of a pseudo-terminal whose slave device the library opens as a serial port.
// The server keeps a slave descriptor of its own open, raw, so that the line survives clients
// that come and go (without it the master would read end-of-file whenever no client has it).
class PseudoTerminal {
 public:
  PseudoTerminal() = default;
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // False with `error` set when the system gives no pseudo-terminal.
  bool Open(std::string& error);
  const std::string& SlavePath() const { return slavePath_; }
  int MasterFd() const { return master_; }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

#pragma once

#include <QString>
#include <vector>

// How the program's "ComPort" numbers name devices. 1 ... 8 are /dev/ttyUSB0 ... 7 (USB serial
// adapters), 9 ... 16 /dev/ttyACM0 ... 7 (USB modem-class devices), 17 ... 20 /dev/ttyS0 ... 3
// (built-in serial ports). 0 tries, in that order, every candidate the system lists as a serial
// port. The environment variable ECU_LINK_DEVICE, when set, names the one device to use whatever
// the number (e.g. the pseudo-terminal printed by ecusim).
class PortMap {
 public:
  static constexpr const char* kDeviceVariable = "ECU_LINK_DEVICE";
  static constexpr const char* kBaudVariable = "ECU_LINK_BAUD";
  static constexpr int kAutomatic = 0;

  struct Candidate {
    int number;      // the "ComPort" number of the device (0 for the ECU_LINK_DEVICE device)
    QString device;  // its path
  };

  // The path of a port number, or empty outside 1 ... PortCount().
  static QString DeviceFor(int number);
  static int PortCount();
  // What Connect tries for `number`, in order.
  static std::vector<Candidate> CandidatesFor(int number);
  // The baud rate from ECU_LINK_BAUD, or `fallback` when unset or not a positive number.
  static int BaudRate(int fallback);
};

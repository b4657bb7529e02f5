#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// How the program's "ComPort" numbers name devices. 1 ... 8 are /dev/ttyUSB0 ... 7 (USB serial
// adapters), 9 ... 16 /dev/ttyACM0 ... 7 (USB modem-class devices), 17 ... 20 /dev/ttyS0 ... 3
// (built-in serial ports). 0 tries, in that order, only those of them the system lists as serial
// ports, so a machine without one answers at once. The environment variable ECU_LINK_DEVICE,
// when set, names the one device to use whatever the number (e.g. the pseudo-terminal printed by
// ecusim).
class PortMap {
 public:
  static constexpr const char* kDeviceVariable = "ECU_LINK_DEVICE";
  static constexpr const char* kBaudVariable = "ECU_LINK_BAUD";
  static constexpr int kAutomatic = 0;

  struct Candidate {
    int number;      // the "ComPort" number of the device (0 for the ECU_LINK_DEVICE device)
    QString device;  // its path
  };
  // The paths of the serial devices the system has; asked only for the automatic search.
  using DeviceList = std::function<QStringList()>;

  // The path of a port number, or empty outside 1 ... PortCount().
  static QString DeviceFor(int number);
  static int PortCount();
  // True when `number` makes Connect search the system's ports: 0 without ECU_LINK_DEVICE.
  static bool Searches(int number);
  // What Connect tries for `number`, in order.
  static std::vector<Candidate> CandidatesFor(int number,
                                              const DeviceList& present = SystemSerialDevices);
  // The devices QSerialPortInfo lists.
  static QStringList SystemSerialDevices();
  // The baud rate from ECU_LINK_BAUD, or `fallback` when unset or not a positive number.
  static int BaudRate(int fallback);
};

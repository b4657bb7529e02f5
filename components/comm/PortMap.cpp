/*
 * Turns "ComPort" numbers into device paths by counting through the device families in order. It
 * also builds the list of devices a connect tries: the ECU_LINK_DEVICE path alone, one numbered
 * device, or every device the system lists, in number order.
 */
#include "PortMap.h"

#include <QSerialPortInfo>

namespace {

struct DeviceFamily {
  const char* prefix;
  int count;
};

// In the order of the port numbers, which is also the order of the automatic search: adapters
// a technician plugs in come before the machine's own ports.
constexpr DeviceFamily kFamilies[] = {
    {"/dev/ttyUSB", 8},
    {"/dev/ttyACM", 8},
    {"/dev/ttyS", 4},
};

}  // namespace

int PortMap::PortCount() {
  int count = 0;
  for (const DeviceFamily& family : kFamilies) count += family.count;
  return count;
}

// Numbers count on across families. For 9, the 8 ttyUSB numbers end at 8, so first becomes 9 and
// the result is /dev/ttyACM0; 21 lies past all 20 numbers and gives empty.
QString PortMap::DeviceFor(int number) {
  if (number < 1) return {};
  int first = 1;
  for (const DeviceFamily& family : kFamilies) {
    if (number < first + family.count) {
      return QString::fromLatin1(family.prefix) + QString::number(number - first);
    }
    first += family.count;
  }
  return {};
}

bool PortMap::Searches(int number) {
  return number == kAutomatic && qEnvironmentVariableIsEmpty(kDeviceVariable);
}

std::vector<PortMap::Candidate> PortMap::CandidatesFor(int number, const DeviceList& present) {
  const QString chosen = qEnvironmentVariable(kDeviceVariable);
  // The environment variable wins over any number and is reported as number 0.
  if (!chosen.isEmpty()) return {{0, chosen}};
  if (!Searches(number)) {
    const QString device = DeviceFor(number);
    if (device.isEmpty()) return {};
    return {{number, device}};
  }
  const QStringList listed = present();
  std::vector<Candidate> candidates;
  // A device is tried only when the system lists it under exactly this path.
  for (int n = 1; n <= PortCount(); ++n) {
    if (listed.contains(DeviceFor(n))) candidates.push_back({n, DeviceFor(n)});
  }
  return candidates;
}

QStringList PortMap::SystemSerialDevices() {
  QStringList devices;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    devices << info.systemLocation();
  }
  return devices;
}

int PortMap::BaudRate(int fallback) {
  bool ok = false;
  const int baud = qEnvironmentVariableIntValue(kBaudVariable, &ok);
  return ok && baud > 0 ? baud : fallback;
}

/*
 * Writes a configuration's vehicle description into one INI section: the certified flag, the
 * file's name, the five info texts, the vehicle's numbers and a format version. The transfer's
 * ReadVehicleKeys reads these keys back, except the name and the version.
 */
#include "persistence/VehicleRecordKeys.h"

#include "link/Iodata.h"
#include "persistence/IniDocument.h"

namespace persistence {

namespace {
constexpr int kFileVersion = 1;
}

void WriteVehicleRecordKeys(const TStreamDati& data, IniDocument& ini, const char* section,
                            QByteArrayView configName) {
  const VehicleDetails& vehicle = data.Vehicle();
  ini.WriteBoolean(section, "Ufficiale", data.GetCertifiedFlag() != 0);
  ini.WriteText(section, "NomeConfigurazione", configName);
  ini.WriteText(section, "DescrizAuto", data.GetInfoText(1));
  ini.WriteText(section, "Euro", data.GetInfoText(2));
  ini.WriteInteger(section, "CentCubici", vehicle.displacement);
  ini.WriteInteger(section, "Valvole", vehicle.valves);
  ini.WriteInteger(section, "N cilindri", vehicle.cylinders);
  // The stored value is rounded by adding 0.5 before truncation: a power of 73.456 is written as
  // 7346.
  ini.WriteInteger(section, "Potenza",
                   static_cast<std::int32_t>(vehicle.power * kPowerScale + 0.5));
  ini.WriteText(section, "Motore", data.GetInfoText(3));
  ini.WriteText(section, "Centralina", data.GetInfoText(4));
  ini.WriteText(section, "Cambio", data.GetInfoText(5));
  ini.WriteInteger(section, "AnnoVettura", vehicle.year);
  // The version key is written as 1 on every call.
  ini.WriteInteger(section, "VersioneFile", kFileVersion);
}

}  // namespace persistence

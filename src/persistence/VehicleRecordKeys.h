#pragma once

#include <QByteArrayView>

class IniDocument;
class TStreamDati;

// The vehicle description keys of a configuration file, as a written file holds them. Shared by
// the transfer's write and by whatever shows a configuration key by key.
namespace persistence {

// "Potenza" is kept in hundredths of a kW.
inline constexpr double kPowerScale = 100.0;

// Writes the description keys into `section`; `configName` is the file's own name in the code
// page of the language (empty when the configuration has no file).
void WriteVehicleRecordKeys(const TStreamDati& data, IniDocument& ini, const char* section,
                            QByteArrayView configName);

}  // namespace persistence

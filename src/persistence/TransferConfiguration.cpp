/*
 * Both entry points turn their arguments into a TransferRequest and run it through
 * ConfigurationTransfer. The services come from the data store and its personalisation: the app
 * name, the default KMap rows and columns, and whether feature 4 is present.
 */
#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "persistence/ConfigurationTransfer.h"

namespace {

constexpr int kInjectorNamesFeature = 4;

bool RunTransfer(TStreamDati& data, transfer::TransferRequest request) {
  const Personalisation& personalisation = data.PersonalisationService();
  transfer::TransferServices services{data.ClockService(),
                                      data.MessengerService(),
                                      data.DialogsService(),
                                      personalisation.GetAppName(),
                                      personalisation.GetDefRowKMap(),
                                      personalisation.GetDefColKMap(),
                                      personalisation.HasFeature({kInjectorNamesFeature}),
                                      data.ConfigResources()};
  // The services and the request are moved into the run. The result of Run is returned as is.
  transfer::ConfigurationTransfer run(data, std::move(services), std::move(request));
  return run.Run();
}

}  // namespace

bool TransferConfiguration(TStreamDati& data, int mode, const QString& fileName, int resourceId,
                           int groups, bool notify) {
  // This positional initialiser depends on TransferRequest declaring mode, fileName, resourceId,
  // groups and notify in this order.
  return RunTransfer(data, {mode, fileName, resourceId, groups, notify});
}

bool SnapshotConfiguration(TStreamDati& data, const QString& fileName) {
  // A snapshot is a file write with the snapshot flag set. The fields not named here keep their
  // defaults.
  return RunTransfer(data, {.mode = transfer::TxWriteFile, .fileName = fileName, .snapshot = true});
}

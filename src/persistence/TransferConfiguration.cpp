#include "bindings/Personalisation.h"
#include "link/Iodata.h"
#include "persistence/ConfigurationTransfer.h"

namespace {

constexpr int kInjectorNamesFeature = 4;

}  // namespace

bool TransferConfiguration(TStreamDati& data, int mode, const QString& fileName, int resourceId,
                           int groups, bool notify) {
  const Personalisation& personalisation = data.PersonalisationService();
  transfer::TransferServices services{data.ClockService(),
                                      data.MessengerService(),
                                      data.DialogsService(),
                                      personalisation.GetAppName(),
                                      personalisation.GetDefRowKMap(),
                                      personalisation.GetDefColKMap(),
                                      personalisation.HasFeature({kInjectorNamesFeature}),
                                      data.ConfigResources()};
  transfer::ConfigurationTransfer run(data, std::move(services),
                                      {mode, fileName, resourceId, groups, notify});
  return run.Run();
}

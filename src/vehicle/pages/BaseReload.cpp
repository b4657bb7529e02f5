/*
 * Implements the scope object that brackets a base-configuration reload. The constructor pauses,
 * begins the long operation and opens the wait window. ResourceId asks the configuration base
 * library for the resource that matches the store's model, fuel and injection options, configured
 * injector and customer code. Finish tells the host the maps changed and closes the window, and
 * the destructor closes it only when Finish never ran.
 */
#include "vehicle/pages/BaseReload.h"

#include "bindings/AnimationIds.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/WaitDisplay.h"
#include "platform/Clock.h"
#include "vehicle/pages/InstallationFacts.h"
#include "windowkit/WindowServices.h"

namespace vehicle {
BaseReload::BaseReload(ConfigPageHost& host, WaitDisplay& wait) : host_(host), wait_(wait) {
  const WindowServices& services = host_.Services();
  services.clock.Sleep(kSettleMs);
  operation_.emplace(host_);
  TTranslator& texts = services.Translator();
  wait_.ShowWait(kAnimationTransfer, texts.GetStringCP(kTextWriteUnitCaption),
                 texts.GetStringCP(kTextWriteUnitMessage),
                 QLatin1Char(' ') + texts.GetStringCP(kTextCompleted) + QLatin1Char(' '));
}

// The wait window closes before the long operation ends (the members go after this body).
BaseReload::~BaseReload() {
  // Finish clears open_, so a reload that reached Finish does not close the wait window a second
  // time.
  if (open_) wait_.CloseWait();
}

int BaseReload::ResourceId() const {
  const WindowServices& services = host_.Services();
  TStreamDati& data = services.data;
  return host_.ConfigBase().GetResourceId(
      data.EcuModel(), data.GetOption(kOptionNaturalGas), data.GetOption(kOptionFullGroup),
      data.GetInjectorType(kConfiguredInjector), services.personalisation.GetCliCode());
}

void BaseReload::Finish() {
  host_.MapsChangedElsewhere();
  host_.RecomputeMapCursors();
  wait_.CloseWait();
  open_ = false;
}

}  // namespace vehicle

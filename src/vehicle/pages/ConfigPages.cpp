/*
 * Builds one page per configuration tab, each given the shared host and parented to `parent`, and
 * returns them indexed by ConfigTab value.
 */
#include "vehicle/pages/ConfigPages.h"

#include "vehicle/common/ConfigTabs.h"
#include "vehicle/pages/AutoTarPage.h"
#include "vehicle/pages/CambioGasPage.h"
#include "vehicle/pages/CorrectionsPage.h"
#include "vehicle/pages/EmissionsPage.h"
#include "vehicle/pages/GasBenzinaPage.h"
#include "vehicle/pages/KMapPage.h"
#include "vehicle/pages/LambdaPage.h"
#include "vehicle/pages/LivelloGasPage.h"

std::vector<ConfigPage*> CreateConfigPages(ConfigPageHost& host, QWidget* parent) {
  using vehicle::ConfigTab;
  // The vector is sized to kConfigTabCount and filled with null, so a tab that no place call fills
  // stays null. The index comes from the enum value, so the vector follows ConfigTab order, not
  // the order of the calls.
  std::vector<ConfigPage*> pages(vehicle::kConfigTabCount, nullptr);
  const auto place = [&pages](ConfigTab tab, ConfigPage* page) {
    pages[static_cast<std::size_t>(tab)] = page;
  };
  place(ConfigTab::ChangeOver, new CambioGasPage(host, parent));
  place(ConfigTab::Lambda, new LambdaPage(host, parent));
  place(ConfigTab::Emissions, new EmissionsPage(host, parent));
  place(ConfigTab::LevelSensor, new LivelloGasPage(host, parent));
  place(ConfigTab::KMap, new KMapPage(host, parent));
  place(ConfigTab::Corrections, new CorrectionsPage(host, parent));
  place(ConfigTab::Petrol, new GasBenzinaPage(host, parent));
  place(ConfigTab::Carburation, new AutoTarPage(host, parent));
  return pages;
}

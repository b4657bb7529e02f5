/*
 * Builds the configuration window's tab pages, each with the shared host and `parent` as its Qt
 * parent. It returns them in a vector indexed by the ConfigTab value rather than by the order of
 * creation, so a caller can look a page up by its tab.
 */
#include "vehicle/ConfigPages.h"

#include "vehicle/AutoTarPage.h"
#include "vehicle/CambioGasPage.h"
#include "vehicle/ConfigTabs.h"
#include "vehicle/CorrectionsPage.h"
#include "vehicle/EmissionsPage.h"
#include "vehicle/GasBenzinaPage.h"
#include "vehicle/KMapPage.h"
#include "vehicle/LambdaPage.h"
#include "vehicle/LivelloGasPage.h"

std::vector<ConfigPage*> CreateConfigPages(ConfigPageHost& host, QWidget* parent) {
  using vehicle::ConfigTab;
  std::vector<ConfigPage*> pages(vehicle::kConfigTabCount, nullptr);
  // Slots that are not placed stay null; eight tabs are filled here.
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

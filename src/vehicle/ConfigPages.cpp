#include "vehicle/ConfigPages.h"

#include "vehicle/AutoTarPage.h"
#include "vehicle/CambioGasPage.h"
#include "vehicle/ConfigTabs.h"
#include "vehicle/GasBenzinaPage.h"
#include "vehicle/KMapPage.h"
#include "vehicle/LambdaPage.h"
#include "vehicle/LivelloGasPage.h"

namespace {

// A tab whose contents the tool does not have yet.
class EmptyConfigPage final : public ConfigPage {
 public:
  using ConfigPage::ConfigPage;
  void ShowStep() override {}
  void TranslateTexts() override {}
};

}  // namespace

std::vector<ConfigPage*> CreateConfigPages(ConfigPageHost& host, QWidget* parent) {
  using vehicle::ConfigTab;
  std::vector<ConfigPage*> pages(vehicle::kConfigTabCount, nullptr);
  const auto place = [&pages](ConfigTab tab, ConfigPage* page) {
    pages[static_cast<std::size_t>(tab)] = page;
  };
  place(ConfigTab::ChangeOver, new CambioGasPage(host, parent));
  place(ConfigTab::Lambda, new LambdaPage(host, parent));
  place(ConfigTab::LevelSensor, new LivelloGasPage(host, parent));
  place(ConfigTab::KMap, new KMapPage(host, parent));
  place(ConfigTab::Petrol, new GasBenzinaPage(host, parent));
  place(ConfigTab::Carburation, new AutoTarPage(host, parent));
  for (ConfigPage*& page : pages) {
    if (page == nullptr) page = new EmptyConfigPage(host, parent);
  }
  return pages;
}

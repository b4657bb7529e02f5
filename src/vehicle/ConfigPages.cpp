#include "vehicle/ConfigPages.h"

#include "vehicle/CambioGasPage.h"
#include "vehicle/ConfigTabs.h"
#include "vehicle/CorrectionsPage.h"
#include "vehicle/EmissionsPage.h"
#include "vehicle/LambdaPage.h"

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
  std::vector<ConfigPage*> pages;
  pages.push_back(new CambioGasPage(host, parent));
  pages.push_back(new LambdaPage(host, parent));
  for (int tab = static_cast<int>(vehicle::ConfigTab::Emissions); tab < vehicle::kConfigTabCount;
       ++tab) {
    switch (static_cast<vehicle::ConfigTab>(tab)) {
      case vehicle::ConfigTab::Emissions:
        pages.push_back(new EmissionsPage(host, parent));
        break;
      case vehicle::ConfigTab::Corrections:
        pages.push_back(new CorrectionsPage(host, parent));
        break;
      default:
        pages.push_back(new EmptyConfigPage(host, parent));
        break;
    }
  }
  return pages;
}

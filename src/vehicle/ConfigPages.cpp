#include "vehicle/ConfigPages.h"

#include "vehicle/CambioGasPage.h"
#include "vehicle/ConfigTabs.h"
#include "vehicle/KMapPage.h"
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
    if (tab == static_cast<int>(vehicle::ConfigTab::KMap))
      pages.push_back(new KMapPage(host, parent));
    else
      pages.push_back(new EmptyConfigPage(host, parent));
  }
  return pages;
}

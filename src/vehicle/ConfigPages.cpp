#include "vehicle/ConfigPages.h"

#include "vehicle/ConfigTabs.h"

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
  for (int tab = 0; tab < vehicle::kConfigTabCount; ++tab)
    pages.push_back(new EmptyConfigPage(host, parent));
  return pages;
}

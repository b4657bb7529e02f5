/*
 * Tests the pure tab logic behind the vehicle configuration window. It checks which keys count as
 * tab keys, and which tab a key selects for a given visibility mask and active tab. Function keys
 * count only the visible tabs and wrap around that count; page keys step, wrap or jump among the
 * visible tabs, skipping hidden ones. The tests also check the "F<n>" caption numbering and the
 * caption texts taken from the translator.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "l10n/Translator.h"
#include "vehicle/common/ConfigTabs.h"

namespace {

using vehicle::ConfigTab;
using vehicle::TabVisibility;

// As designed before the first show: Emissions, KMap and Corrections hidden.
constexpr TabVisibility kDesign = {true, true, false, true, false, false, true, true};
// Masks list the eight tabs in enum order: ChangeOver, Lambda, Emissions, LevelSensor, KMap,
// Corrections, Petrol, Carburation. The cases below bear this order out.
constexpr TabVisibility kAll = {true, true, true, true, true, true, true, true};
// Value-initialized, so every tab is hidden; with this mask no key selects anything.
constexpr TabVisibility kNone = {};

constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// F<n> picks the visible tab at position (n-1) mod the visible count. With kAll, F12 gives 11 % 8
// = 3, which is LevelSensor; with kDesign's five tabs, F6 gives 5 % 5 = 0, which is ChangeOver.
// Ctrl+PgDn and Ctrl+PgUp jump to the last and first visible tab.
TEST(ConfigTabs, KeysSelectAmongTheVisibleTabs) {
  struct Case {
    const char* what;
    TabVisibility visible;
    ConfigTab active;
    int key;
    Qt::KeyboardModifiers modifiers;
    ConfigTab expected;
  } const cases[] = {
      {"F1 first", kAll, ConfigTab::Petrol, Qt::Key_F1, kPlain, ConfigTab::ChangeOver},
      {"F3 third", kAll, ConfigTab::ChangeOver, Qt::Key_F3, kPlain, ConfigTab::Emissions},
      {"F3 third visible", kDesign, ConfigTab::ChangeOver, Qt::Key_F3, kPlain,
       ConfigTab::LevelSensor},
      {"F12 wraps to fourth", kAll, ConfigTab::ChangeOver, Qt::Key_F12, kPlain,
       ConfigTab::LevelSensor},
      {"F6 wraps past five", kDesign, ConfigTab::Lambda, Qt::Key_F6, kPlain, ConfigTab::ChangeOver},
      {"F-key with Ctrl", kAll, ConfigTab::ChangeOver, Qt::Key_F2, kCtrl, ConfigTab::Lambda},
      {"PgDn next", kAll, ConfigTab::Lambda, Qt::Key_PageDown, kPlain, ConfigTab::Emissions},
      {"PgDn skips hidden", kDesign, ConfigTab::LevelSensor, Qt::Key_PageDown, kPlain,
       ConfigTab::Petrol},
      {"PgDn wraps", kDesign, ConfigTab::Carburation, Qt::Key_PageDown, kPlain,
       ConfigTab::ChangeOver},
      {"PgUp previous skips hidden", kDesign, ConfigTab::LevelSensor, Qt::Key_PageUp, kPlain,
       ConfigTab::Lambda},
      {"PgUp wraps", kDesign, ConfigTab::ChangeOver, Qt::Key_PageUp, kPlain,
       ConfigTab::Carburation},
      {"Ctrl+PgDn last visible", kDesign, ConfigTab::Lambda, Qt::Key_PageDown, kCtrl,
       ConfigTab::Carburation},
      {"Ctrl+PgUp first visible", kDesign, ConfigTab::Petrol, Qt::Key_PageUp, kCtrl,
       ConfigTab::ChangeOver},
      {"PgDn from a hidden tab", kDesign, ConfigTab::KMap, Qt::Key_PageDown, kPlain,
       ConfigTab::Petrol},
  };
  for (const Case& c : cases) {
    // Each key must first pass IsTabKey, so TabForKey is checked only for keys that count as tab
    // keys.
    ASSERT_TRUE(vehicle::IsTabKey(c.key, c.modifiers)) << c.what;
    EXPECT_EQ(vehicle::TabForKey(c.visible, c.active, c.key, c.modifiers), c.expected) << c.what;
  }
}

// Alt, keys past F12 and non-tab keys are not tab keys. With no visible tab, even a tab key yields
// an empty result.
TEST(ConfigTabs, OtherKeysAndNoVisibleTabSelectNothing) {
  EXPECT_FALSE(vehicle::IsTabKey(Qt::Key_F1, Qt::AltModifier));
  EXPECT_FALSE(vehicle::IsTabKey(Qt::Key_F13, kPlain));
  EXPECT_FALSE(vehicle::IsTabKey(Qt::Key_Escape, kPlain));
  EXPECT_FALSE(vehicle::TabForKey(kAll, ConfigTab::Lambda, Qt::Key_F1, Qt::AltModifier));
  EXPECT_FALSE(vehicle::TabForKey(kAll, ConfigTab::Lambda, Qt::Key_Down, kPlain));
  EXPECT_FALSE(vehicle::TabForKey(kNone, ConfigTab::Lambda, Qt::Key_F1, kPlain));
  EXPECT_FALSE(vehicle::TabForKey(kNone, ConfigTab::Lambda, Qt::Key_PageDown, kPlain));
}

// A caption's number is the tab's position among the visible tabs. LevelSensor is third of
// kDesign's five but fourth of all eight, and a hidden tab gets no caption.
TEST(ConfigTabs, CaptionNumbersCountVisibleTabsOnly) {
  EXPECT_EQ(vehicle::TabCaption(kDesign, ConfigTab::LevelSensor, "Sensori"), "F3 Sensori");
  EXPECT_EQ(vehicle::TabCaption(kAll, ConfigTab::LevelSensor, "Sensori"), "F4 Sensori");
  EXPECT_EQ(vehicle::TabCaption(kDesign, ConfigTab::Carburation, "X"), "F5 X");
  EXPECT_FALSE(vehicle::TabCaption(kDesign, ConfigTab::KMap, "Mappa"));
  // The caption's number is the key that selects the tab.
  for (int i = 0; i < vehicle::kConfigTabCount; ++i) {
    const auto tab = static_cast<ConfigTab>(i);
    const auto caption = vehicle::TabCaption(kDesign, tab, "");
    if (!caption) continue;
    // Reads the number between 'F' and the first space. An empty text gives "F3 ", so mid(1, 1) is
    // "3" and the key is Key_F1 + 2.
    const int key = Qt::Key_F1 + caption->mid(1, caption->indexOf(' ') - 1).toInt() - 1;
    EXPECT_EQ(vehicle::TabForKey(kDesign, ConfigTab::ChangeOver, key, kPlain), tab) << i;
  }
}

// The texts carry no F-number prefix; TabCaption adds the prefix to whatever text it is given.
TEST(ConfigTabs, CaptionTextsFromTheTranslator) {
  TTranslator translator;  // built-in Italian table
  EXPECT_EQ(vehicle::TabCaptionText(translator, ConfigTab::ChangeOver), "Cambio");
  EXPECT_EQ(vehicle::TabCaptionText(translator, ConfigTab::LevelSensor), "Sensori");
  EXPECT_EQ(vehicle::TabCaptionText(translator, ConfigTab::Petrol), "Gas/benzina");
  EXPECT_EQ(vehicle::TabCaptionText(translator, ConfigTab::Carburation), "Modifica carb.");
}

}  // namespace

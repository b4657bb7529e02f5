/*
 * Turns a key press into the tab it selects, and builds tab captions, from a visibility array
 * indexed by ConfigTab. Visible tabs are counted in ConfigTab order. A caption's F-number is a
 * tab's position among them plus one, and that is the F-key TabForKey maps back to the same tab.
 */
#include "vehicle/common/ConfigTabs.h"

#include <vector>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"

namespace vehicle {
namespace {

// A tab caption's text id, and the built-in text used when the current language lacks it.
struct TabText {
  int id;
  const char* fallback;
};
// In ConfigTab order.
constexpr TabText kTabTexts[kConfigTabCount] = {
    {kTextTabChangeOver, "Cambio"},   {kTextTabLambda, "Lambda"},
    {kTextTabEmissions, "Emissioni"}, {kTextTabLevelSensor, "Livello gas"},
    {kTextTabKMap, "Mappa"},          {kTextTabCorrections, "Correzioni"},
    {kTextTabPetrol, "Gas/benzina"},  {kTextTabCarburation, "Modifica carb."},
};

constexpr int kFunctionKeyCount = 12;

std::vector<int> VisibleTabs(const TabVisibility& visible) {
  std::vector<int> tabs;
  for (int i = 0; i < kConfigTabCount; ++i) {
    if (visible[static_cast<std::size_t>(i)]) tabs.push_back(i);
  }
  return tabs;
}

// Qt's F-key codes are consecutive: F1 gives 0 and F12 gives 11. Keys below F1 give negative
// numbers, which IsFunctionKey rejects.
int FunctionKeyIndex(int key) {
  return key - Qt::Key_F1;
}

bool IsFunctionKey(int key, Qt::KeyboardModifiers modifiers) {
  const int n = FunctionKeyIndex(key);
  // With Alt held, an F-key is not a tab key.
  return n >= 0 && n < kFunctionKeyCount && !modifiers.testFlag(Qt::AltModifier);
}

// The next visible tab after `from` in `step` direction (+1 or -1), wrapping; `from` itself
// may be hidden.
int StepVisible(const TabVisibility& visible, int from, int step) {
  int tab = from;
  for (int i = 0; i < kConfigTabCount; ++i) {
    // Adding kConfigTabCount keeps the sum non-negative for a step of -1: from tab 0 it gives (0 -
    // 1 + 8) % 8 = 7. Eight steps come back round to `from`, so a lone visible tab returns itself.
    tab = (tab + step + kConfigTabCount) % kConfigTabCount;
    if (visible[static_cast<std::size_t>(tab)]) return tab;
  }
  return from;
}

}  // namespace

bool IsTabKey(int key, Qt::KeyboardModifiers modifiers) {
  return IsFunctionKey(key, modifiers) || key == Qt::Key_PageDown || key == Qt::Key_PageUp;
}

std::optional<ConfigTab> TabForKey(const TabVisibility& visible, ConfigTab active, int key,
                                   Qt::KeyboardModifiers modifiers) {
  const std::vector<int> tabs = VisibleTabs(visible);
  // With no tab visible, even a tab key selects nothing.
  if (tabs.empty() || !IsTabKey(key, modifiers)) return std::nullopt;
  const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
  const int from = static_cast<int>(active);
  int tab = 0;
  if (key == Qt::Key_PageDown) {
    tab = ctrl ? tabs.back() : StepVisible(visible, from, 1);
  } else if (key == Qt::Key_PageUp) {
    tab = ctrl ? tabs.front() : StepVisible(visible, from, -1);
  } else {
    const auto n = static_cast<std::size_t>(FunctionKeyIndex(key));
    // The modulo counts F-keys round past the visible tabs: with five visible, F7 (n = 6) selects
    // tabs[1], the second visible tab.
    tab = tabs[n % tabs.size()];
  }
  return static_cast<ConfigTab>(tab);
}

std::optional<QString> TabCaption(const TabVisibility& visible, ConfigTab tab,
                                  const QString& caption) {
  const auto index = static_cast<std::size_t>(tab);
  if (!visible[index]) return std::nullopt;
  int position = 0;
  // Counts the visible tabs before this one: with tabs 0 and 2 visible, tab 2 gets position 1 and
  // the caption "F2 ...".
  for (std::size_t i = 0; i < index; ++i) position += visible[i] ? 1 : 0;
  return QStringLiteral("F%1 %2").arg(position + 1).arg(caption);
}

QString TabCaptionText(TTranslator& translator, ConfigTab tab) {
  const TabText& text = kTabTexts[static_cast<int>(tab)];
  return translator.GetStringCP(text.id, QString::fromUtf8(text.fallback));
}

}  // namespace vehicle

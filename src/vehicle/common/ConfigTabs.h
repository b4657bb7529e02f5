#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <optional>

class TTranslator;

// The eight tabs of the vehicle configuration window, their keys and captions, without the
// window: which tab a key selects among the visible ones, and the caption drawn on each.
namespace vehicle {

enum class ConfigTab {
  ChangeOver,
  Lambda,
  Emissions,
  LevelSensor,
  KMap,
  Corrections,
  Petrol,
  Carburation,
};
inline constexpr int kConfigTabCount = 8;

// Indexed by ConfigTab.
using TabVisibility = std::array<bool, kConfigTabCount>;

// Whether the key moves to another tab (F1 ... F12 without Alt, Page Up and Page Down). The
// window asks first whether leaving the active tab is allowed, then calls TabForKey.
bool IsTabKey(int key, Qt::KeyboardModifiers modifiers);

// The tab the key makes active: F<n> the n-th visible tab, counting round again past the last;
// Page Down / Page Up the next / previous visible tab after `active`, wrapping; with Ctrl the
// last / first visible tab. Nothing for any other key or when no tab is visible.
std::optional<ConfigTab> TabForKey(const TabVisibility& visible, ConfigTab active, int key,
                                   Qt::KeyboardModifiers modifiers);

// "F<n> <caption>", n counting visible tabs from 1 so that it names the key that selects the
// tab; nothing for a hidden tab.
std::optional<QString> TabCaption(const TabVisibility& visible, ConfigTab tab,
                                  const QString& caption);

// The tab's caption in the current language.
QString TabCaptionText(TTranslator& translator, ConfigTab tab);

}  // namespace vehicle

/*
 * Guards every tab change through MayLeaveActiveTab, which both SelectTab and the tab keys in
 * WindowKeyDown consult, and keeps the page stack and the limit hint in step with the tab bar
 * through PageControlChange. The tab bar's index is taken as the ConfigTab value everywhere, and
 * pages_ is indexed the same way. Numeric edits get two hooks: Enter writes the value through the
 * generic handler, and entering an edit shows a "(min;max)" hint placed beside it among its
 * siblings. Long operations nest through a counter, which holds the busy cursor from the first
 * Begin to the last matching End.
 */
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <span>
#include <vector>

#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/SettingTables.h"
#include "platform/Dialogs.h"
#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/GenericValueHandler.h"
#include "vehicle/entry/LimitHintPlace.h"
#include "vehicle/entry/NumberText.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/window/ConfigTabBar.h"
#include "vehicle/window/FormConfig.h"
#include "windowkit/ScreenScaling.h"

// The tabs and their keys, the window's key preview, the limit hint and the rest of the page
// host; construction, showing and the live bar are in FormConfig.cpp.

vehicle::ConfigTab TFormConfig::ActiveTab() const {
  // The index is cast straight to ConfigTab, the same way SelectTab sets it, so tab bar order and
  // enumerator order must agree.
  return static_cast<vehicle::ConfigTab>(PageControl->CurrentIndex());
}

ConfigPage* TFormConfig::Page(vehicle::ConfigTab tab) const {
  // No bounds check: pages_ must hold one page for every tab, in ConfigTab order.
  return pages_[static_cast<std::size_t>(tab)];
}

bool TFormConfig::SelectTab(vehicle::ConfigTab tab) {
  // Reselecting the active tab succeeds without asking, even while the PC switch mode is on.
  if (tab == ActiveTab()) return true;
  if (!MayLeaveActiveTab()) return false;
  PageControl->SetCurrentIndex(static_cast<int>(tab));
  return true;
}

bool TFormConfig::MayLeaveActiveTab() {
  TStreamDati& data = services_.data;
  // Only leaving KMap while the option is non-zero needs the question; any other tab, or the mode
  // off, may be left at once.
  if (ActiveTab() != vehicle::ConfigTab::KMap || data.GetOption(datastore::kOptionPcSwitch) == 0)
    return true;
  // Any answer but Yes keeps the current tab and leaves the mode on.
  if (services_.dialogs.ShowMessage(Text(kTextEndPcSwitchQuestion), Caption(),
                                    MessageIcon::Question,
                                    MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  // The page ends the mode as its own button does, so its captions follow.
  Page(vehicle::ConfigTab::KMap)->EndPcSwitch();
  // The option is written only if the page's EndPcSwitch left it set.
  if (data.GetOption(datastore::kOptionPcSwitch) != 0)
    data.SetOption(datastore::kOptionPcSwitch, false);
  return true;
}

void TFormConfig::PageControlChange(int index) {
  // A negative index, or one with no page, changes nothing.
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  // The hint belongs to an edit on the page being left.
  LabelLimite->hide();
  stack_->setCurrentIndex(index);
  pages_[static_cast<std::size_t>(index)]->ShowStep();
}

int TFormConfig::ScreenWidth() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the design width stands in, so LayOutTabs then compares against that.
  return screen != nullptr ? screen->geometry().width() : kDesignScreenWidth;
}

// The tabs' extent follows a change of screen width; their height follows the strip's.
void TFormConfig::LayOutTabs() {
  const int screenWidth = ScreenWidth();
  // Scales only when a width was already known and it changed; with lastScreenWidth_ at 0 nothing
  // is divided. Example: tabs 800 wide, screen going from 1024 to 1280, gives 800 * 1280 / 1024 =
  // 1000.
  if (screenWidth != lastScreenWidth_ && lastScreenWidth_ > 0) {
    PageControl->SetTabExtent(PageControl->width() * screenWidth / lastScreenWidth_);
    lastScreenWidth_ = screenWidth;
  }
  PageControl->updateGeometry();
  PageControl->update();
}

bool TFormConfig::WindowKeyDown(QWidget* target, QKeyEvent& key) {
  const int code = key.key();
  if (code == Qt::Key_Escape) {
    // Escape goes through the menu action, so closing runs exactly as the menu item's does.
    MenuEsci->trigger();
    return true;
  }
  // A tab key is consumed even when leaving is refused or TabForKey finds no tab, so the focused
  // control never receives it.
  if (vehicle::IsTabKey(code, key.modifiers())) {
    if (!MayLeaveActiveTab()) return true;
    const std::optional<vehicle::ConfigTab> tab =
        vehicle::TabForKey(PageControl->Visibility(), ActiveTab(), code, key.modifiers());
    if (tab) PageControl->SetCurrentIndex(static_cast<int>(*tab));
    return true;
  }
  // Enter on a focused check box clicks it, so its signals fire as they would for a mouse click.
  if ((code == Qt::Key_Return || code == Qt::Key_Enter) && qobject_cast<QCheckBox*>(target)) {
    static_cast<QCheckBox*>(target)->click();
    return true;
  }
  return false;
}

bool TFormConfig::FeatureSwitch(std::initializer_list<unsigned> masks) const {
  // HasFeature takes ints, so the masks are copied into an int vector first.
  const std::vector<int> asInts(masks.begin(), masks.end());
  return services_.personalisation.HasFeature(std::span<const int>(asInts));
}

void TFormConfig::UseGenericValueHandler(TNumericEdit& edit) {
  connect(&edit, &TNumericEdit::OnKeyPress, this, [this, &edit](QChar key) {
    // Only Enter writes the value; other keys pass to the edit untouched.
    if (key == vehicle::kEnterKey) vehicle::ApplyGenericValue(services_.data, edit);
  });
}

void TFormConfig::UseLimitHint(TNumericEdit& edit) {
  connect(&edit, &TNumericEdit::OnEnter, this, [this, &edit] { ShowLimitHint(edit); });
  // Leaving any edit hides the single shared hint label.
  connect(&edit, &TNumericEdit::OnExit, LabelLimite, &QWidget::hide);
}

void TFormConfig::ShowLimitHint(const TNumericEdit& edit) {
  const QLocale locale = edit.locale();
  // The one hint label moves into the edit's parent, so its position is measured in the same
  // coordinates as the edit and its siblings. Example: limits 0 and 255 give "(0;255)", with
  // numbers in the edit's locale.
  LabelLimite->setParent(edit.parentWidget());
  LabelLimite->setText(QStringLiteral("(") + vehicle::NumberText(edit.MinValue(), locale) +
                       QStringLiteral(";") + vehicle::NumberText(edit.MaxValue(), locale) +
                       QStringLiteral(")"));
  LabelLimite->adjustSize();
  std::vector<QRect> labels;
  std::vector<QRect> controls;
  // Visible direct siblings, other than the hint and the edit, are split into labels and other
  // controls so that LimitHintPlace can place the hint clear of them.
  for (const QWidget* other :
       edit.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == LabelLimite || other == &edit || !other->isVisible()) continue;
    (qobject_cast<const QLabel*>(other) != nullptr ? labels : controls)
        .push_back(other->geometry());
  }
  LabelLimite->move(vehicle::LimitHintPlace(edit.geometry(), limitHintDistance_,
                                            LabelLimite->size(), edit.parentWidget()->width(),
                                            labels, controls));
  LabelLimite->show();
  // Raised so that no sibling created after it covers the hint.
  LabelLimite->raise();
}

void TFormConfig::BeginLongOperation() {
  // Only the first of nested calls creates the busy cursor, yet every call pauses the refresh, so
  // each Begin needs its own End. Example: Begin, Begin, End leaves the count at 1 and keeps the
  // cursor.
  if (longOperations_++ == 0) busy_.emplace();
  refresh_.Pause();
}

void TFormConfig::EndLongOperation() {
  refresh_.Resume();
  // An End without a Begin leaves the count at 0 instead of going negative.
  if (longOperations_ > 0 && --longOperations_ == 0) busy_.reset();
}

/*
 * Adapts the main window and a WaitWindowView to what the reprogramming sequence needs. The plain
 * wait calls pass straight through to the wait view. The caption and phase changes reach into
 * whatever wait window it currently shows, and do nothing when none is shown. The wait cursor is
 * held as a guard in an optional, which SetHourglass and RestoreCursor only create and drop.
 */
#include "reprogram/ReprogrammingWaitView.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include "bindings/AnimationIds.h"
#include "windowkit/AnimationPlayer.h"
#include "windowkit/Attesa.h"
#include "windowkit/WaitWindowView.h"

ReprogrammingWaitView::ReprogrammingWaitView(QWidget* mainWindow, const QString& caption,
                                             WaitWindowView& wait)
    : mainWindow_(mainWindow), caption_(caption), wait_(wait) {}

void ReprogrammingWaitView::RepaintMainWindow() {
  // mainWindow_ is a QPointer, so it reads null once the main window has been destroyed, and the
  // repaint is then skipped.
  if (mainWindow_ != nullptr) mainWindow_->repaint();
}

void ReprogrammingWaitView::SetHourglass() {
  // The old guard is dropped before the new one is made, so two calls in a row still hold a single
  // guard.
  cursor_.reset();
  cursor_.emplace(Qt::WaitCursor);
}

void ReprogrammingWaitView::RestoreCursor() {
  cursor_.reset();
}

void ReprogrammingWaitView::ShowWait(int animation, const QString& caption, const QString& label,
                                     const QString& completion) {
  wait_.ShowWait(animation, caption, label, completion);
}

void ReprogrammingWaitView::UpdateWait(const QString& caption, const QString& label) {
  wait_.UpdateWait(caption, label);
}

void ReprogrammingWaitView::CloseWait() {
  wait_.CloseWait();
}

void ReprogrammingWaitView::SetWaitCaption(const QString& caption) {
  TFormAttesa* window = wait_.Window();
  if (window == nullptr) return;
  window->setWindowTitle(caption);
  window->repaint();
}

void ReprogrammingWaitView::ShowConfigurationPhase(const QString& label) {
  TFormAttesa* window = wait_.Window();
  if (window == nullptr) return;
  // The busy animation is started only when its resource is accepted; the label and bar change
  // either way.
  if (window->Animate->SetResId(kAnimationBusy)) window->Animate->SetActive(true);
  window->LabelCompleted->hide();
  window->ProgressBar->hide();
  window->Label->setText(label);
  // The progress goes back to 0, so the bar that ShowWaitProgress brings back for the
  // configuration starts from the beginning.
  window->SetProgress(0, true);
  window->repaint();
}

void ReprogrammingWaitView::ShowWaitProgress(const QString& label) {
  TFormAttesa* window = wait_.Window();
  if (window == nullptr) return;
  window->Label->setText(label);
  window->LabelCompleted->show();
  window->ProgressBar->show();
  window->repaint();
}

/*
 * Implements the wait display by creating a fresh wait window on each show, updating its texts in
 * place, and closing and deleting it on close or destruction.
 */
#include "windowkit/WaitWindowView.h"

#include <QLabel>

#include "windowkit/AnimationPlayer.h"
#include "windowkit/Attesa.h"

WaitWindowView::WaitWindowView(QWidget* owner) : owner_(owner) {}

WaitWindowView::~WaitWindowView() {
  CloseWait();
}

TFormAttesa* WaitWindowView::Window() const {
  return window_;
}

void WaitWindowView::ShowWait(int animation, const QString& caption, const QString& label,
                              const QString& completion) {
  // Any earlier window is closed first, so at most one wait window exists.
  CloseWait();
  // The owner becomes the window's Qt parent.
  window_ = new TFormAttesa(owner_);
  window_->setWindowTitle(caption);
  window_->Label->setText(label);
  window_->SetCompletionText(completion);
  // The animation runs only when its resource was found.
  if (window_->Animate->SetResId(animation)) window_->Animate->SetActive(true);
  window_->ShowAndUpdate();
}

void WaitWindowView::UpdateWait(const QString& caption, const QString& label) {
  if (window_ == nullptr) return;
  window_->setWindowTitle(caption);
  window_->Label->setText(label);
  // repaint draws at once, so the new texts show even while the caller keeps the event loop busy.
  window_->repaint();
}

void WaitWindowView::CloseWait() {
  if (window_ == nullptr) return;
  window_->close();
  // The QPointer turns null when the window is destroyed, so a second CloseWait does nothing.
  delete window_;
}

#include "monitor/GestioneTracce.h"

#include <QCheckBox>
#include <QPushButton>

#include "windowkit/CommandButton.h"
#include "windowkit/WindowPlacement.h"

namespace {

// The dialog's size on the design screen before any box is added; each box adds 1.5 box heights.
constexpr QSize kDesignSize(240, 70);
constexpr int kBoxMargin = 20;
constexpr int kBoxHeight = 17;
constexpr int kBoxWidthInset = 30;  // a box is this much narrower than the dialog
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 10;

QString BoxName(int index) {
  return QStringLiteral("CheckTrack%1").arg(index);
}

}  // namespace

TFormGestioneTracce::TFormGestioneTracce(const std::vector<Trace>& traces, const QString& caption,
                                         const QString& ok, const QString& cancel, QWidget* owner)
    : QDialog(owner, Qt::Tool) {
  setObjectName(QStringLiteral("FormGestioneTracce"));
  setWindowTitle(caption);
  QSize size = kDesignSize;
  const int step = kBoxHeight * 3 / 2;  // 1.5 box heights, truncated
  int top = kBoxMargin;
  for (const Trace& trace : traces) {
    auto* box = new QCheckBox(trace.title, this);
    box->setObjectName(BoxName(trace.index));
    box->setChecked(trace.visible);
    box->setGeometry(kBoxMargin, top, size.width() - kBoxWidthInset, kBoxHeight);
    top += step;
    size.setHeight(size.height() + step);
  }
  // Made after the boxes, so that they follow them in tab order.
  ButtonOk = new CommandButton(ok, this);
  ButtonCancel = new CommandButton(cancel, this);
  ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  ButtonOk->setDefault(true);
  connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
  const int buttonsTop = top + kButtonGap;
  const int buttonsLeft = (size.width() - 2 * kButtonWidth - kButtonGap) / 2;
  ButtonOk->setGeometry(buttonsLeft, buttonsTop, kButtonWidth, kButtonHeight);
  ButtonCancel->setGeometry(buttonsLeft + kButtonWidth + kButtonGap, buttonsTop, kButtonWidth,
                            kButtonHeight);
  PlaceCentred(this, size);
}

QCheckBox* TFormGestioneTracce::CheckTrack(int index) const {
  return findChild<QCheckBox*>(BoxName(index), Qt::FindDirectChildrenOnly);
}

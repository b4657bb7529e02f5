#include "windowkit/Attesa.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>

#include "platform/WindowMessages.h"
#include "windowkit/AnimationPlayer.h"
#include "windowkit/ApplicationWindows.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WaitProgress.h"
#include "windowkit/WindowColours.h"
#include "windowkit/WindowPlacement.h"

namespace {
constexpr QSize kDesignSize(322, 102);
constexpr QSize kAnimationSize(80, 40);
const char* const kDefaultMessage = "Messaggio di attesa...";

// Paints every open window now: the thread that reports progress does not return to the event
// loop until its work is done.
void RepaintOpenWindows() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && !w->isMinimized()) w->repaint();
  }
}
}  // namespace

TFormAttesa::TFormAttesa(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowMinMaxButtonsHint),
      Label(new QLabel(QString::fromUtf8(kDefaultMessage), this)),
      ProgressBar(new QProgressBar(this)),
      LabelCompleted(new QLabel(this)),
      Animate(new AnimationPlayer(this)) {
  setObjectName(QStringLiteral("FormAttesa"));
  Label->setObjectName(QStringLiteral("Label"));
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  LabelCompleted->setObjectName(QStringLiteral("LabelCompleted"));
  Animate->setObjectName(QStringLiteral("Animate"));

  QPalette colours = palette();
  colours.setColor(QPalette::Window, kCreamBackground);
  colours.setColor(QPalette::WindowText, kTealText);
  setPalette(colours);
  setAutoFillBackground(true);

  Label->setAlignment(Qt::AlignCenter);
  Label->setWordWrap(true);
  LabelCompleted->setAlignment(Qt::AlignCenter);
  ProgressBar->setRange(kProgressMinimum, kProgressMaximum);
  ProgressBar->setValue(kProgressMinimum);
  ProgressBar->setTextVisible(false);
  Animate->setFixedSize(kAnimationSize);

  auto* column = new QVBoxLayout;
  column->addWidget(Label, 1);
  column->addWidget(ProgressBar);
  column->addWidget(LabelCompleted);
  auto* row = new QHBoxLayout(this);
  row->addWidget(Animate);
  row->addLayout(column, 1);

  GiveControlsTheWindowFont(this);
  PlaceCentred(this, kDesignSize);

  activationHook_ = connect(qApp, &QGuiApplication::applicationStateChanged, this,
                            &TFormAttesa::ApplicationActivate);
}

TFormAttesa::~TFormAttesa() {
  RemoveActivationHook();
}

void TFormAttesa::RemoveActivationHook() {
  if (activationHook_) disconnect(activationHook_);
  activationHook_ = {};
}

void TFormAttesa::ShowAndUpdate() {
  show();
  raise();
  activateWindow();
  // The thread stays busy, so the window system's answer to activateWindow would wait for the
  // next event loop: the program's progress, sent to the active window, would miss this one
  // and it would never be painted. It is the active window from now on.
  QApplication::setActiveWindow(this);
  repaint();
}

void TFormAttesa::ApplyProgress(std::int64_t value, bool absolute) {
  const int position = NextProgressPosition(ProgressBar->value(), value, absolute);
  ProgressBar->setValue(position);
  LabelCompleted->setText(CompletedText(position, completion_));
}

void TFormAttesa::SetProgress(std::uint8_t value, bool absolute) {
  ApplyProgress(value, absolute);
  LabelCompleted->repaint();
}

void TFormAttesa::WMProgress(const WindowMessageEvent& message) {
  ApplyProgress(message.WParam(), message.LParam() == 0);
  RepaintOpenWindows();
  // Window-state changes and activations waiting in the queue are what the user asked for
  // meanwhile (minimise, restore, pick the program again); clicks and keys stay queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFormAttesa::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(kMsgProgress)) {
    if (const auto* message = dynamic_cast<const WindowMessageEvent*>(e)) {
      WMProgress(*message);
      return true;
    }
  }
  return QWidget::event(e);
}

void TFormAttesa::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange && isMinimized()) MinimiseApplication();
}

void TFormAttesa::ApplicationActivate(Qt::ApplicationState state) {
  if (state != Qt::ApplicationActive) return;
  RestoreApplication();
  if (isVisible()) raise();
}

void TFormAttesa::closeEvent(QCloseEvent* e) {
  RemoveActivationHook();
  QWidget::closeEvent(e);
}

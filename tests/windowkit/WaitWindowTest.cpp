/*
 * Tests the wait window, the progress arithmetic behind it and the animations it plays.
 * NextProgressPosition holds the rule that a report either sets the bar's position or adds to it,
 * clamped to 0..100; TFormAttesa applies it to reports that come either as a WindowMessageEvent
 * delivered with QCoreApplication::sendEvent or as a direct SetProgress call. The two ways differ
 * in what they repaint and in whether queued events run during the report. Other tests tie the
 * wait window's minimising and activation to its owner, check that its texts follow the window
 * font under a style sheet, and check that AnimationResources and AnimationPlayer agree. Each test
 * builds its own windows, so no state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <limits>
#include <memory>
#include <vector>

#include "platform/WidgetMessenger.h"
#include "platform/WindowMessages.h"
#include "windowkit/AnimationPlayer.h"
#include "windowkit/AnimationResources.h"
#include "windowkit/Attesa.h"
#include "windowkit/WaitProgress.h"

namespace {

// Absolute sets the position and relative adds to it, then the result is clamped: 90 + 30 = 120
// gives 100, 50 - 80 = -30 gives 0 and an absolute -5 gives 0. The int64 extremes must still give
// 100 and 0, so the sum may not wrap around.
TEST(WaitProgress, PositionStaysInsideTheBar) {
  constexpr auto kHuge = std::numeric_limits<std::int64_t>::max();
  constexpr auto kHugeNegative = std::numeric_limits<std::int64_t>::min();
  const struct {
    int position;
    std::int64_t value;
    bool absolute;
    int next;
  } cases[] = {
      {0, 10, true, 10},    {10, 30, false, 40},   {40, 30, false, 70},
      {90, 30, false, 100}, {70, 255, false, 100}, {50, kHuge, false, 100},
      {0, 255, true, 100},  {50, -80, false, 0},   {50, kHugeNegative, false, 0},
      {50, -5, true, 0},    {100, 0, true, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NextProgressPosition(c.position, c.value, c.absolute), c.next)
        << c.position << (c.absolute ? " = " : " + ") << c.value;
  }
}

// sendEvent delivers the event synchronously, so the form has handled the report before this
// returns; an lParam of 0 means an absolute value and 1 a relative step.
void SendProgress(QWidget* window, std::intptr_t value, std::intptr_t lParam) {
  WindowMessageEvent message(kMsgProgress, value, lParam);
  QCoreApplication::sendEvent(window, &message);
}

enum class Way { Message, DirectCall };

// One progress report by message 33169 or by the direct call.
void Report(TFormAttesa& form, Way way, int value, bool absolute) {
  if (way == Way::Message) {
    SendProgress(&form, value, absolute ? 0 : 1);
  } else {
    // The direct call takes a uint8_t, so every value it is given here must lie within 0..255.
    form.SetProgress(static_cast<std::uint8_t>(value), absolute);
  }
}

TEST(FormAttesa, StartsEmptyWithTheDefaultMessage) {
  TFormAttesa form;
  EXPECT_EQ(form.Label->text(), QStringLiteral("Messaggio di attesa..."));
  EXPECT_EQ(form.ProgressBar->value(), 0);
  EXPECT_TRUE(form.LabelCompleted->text().isEmpty());
  EXPECT_TRUE(form.CompletionText().isEmpty());
}

// The shown text is the percent, one space, then the completion text exactly as set, so "
// Connessione " gives "100%  Connessione ".
TEST(FormAttesa, ProgressBothWaysShowsPositionPercentAndCompletionText) {
  struct Step {
    int value;
    bool absolute;
  };
  const struct {
    QString completion;
    std::vector<Step> steps;
    int position;
    QString shown;
  } cases[] = {
      {QStringLiteral("completato"), {{100, true}}, 100, QStringLiteral("100% completato")},
      {QStringLiteral(" Connessione "), {{100, true}}, 100, QStringLiteral("100%  Connessione ")},
      {QString(), {{10, true}, {30, false}, {30, false}}, 70, QStringLiteral("70% ")},
      {QString(), {{70, true}, {250, false}}, 100, QStringLiteral("100% ")},
      {QString(), {{90, true}, {20, false}, {5, true}}, 5, QStringLiteral("5% ")},
  };
  // A fresh form is built for each case, so no position carries over; in the last case 90 + 20
  // clamps to 100, then the absolute 5 replaces it.
  for (Way way : {Way::Message, Way::DirectCall}) {
    for (const auto& c : cases) {
      TFormAttesa form;
      form.SetCompletionText(c.completion);
      for (const Step& step : c.steps) Report(form, way, step.value, step.absolute);
      EXPECT_EQ(form.ProgressBar->value(), c.position) << c.shown.toStdString();
      EXPECT_EQ(form.LabelCompleted->text(), c.shown);
    }
  }
}

// The message carries an intptr_t, which is wider than the direct call's byte, so even the largest
// relative step must clamp to 100. From there, -30 gives 70, and an absolute 1000 gives 100.
TEST(FormAttesa, MessageStepsBeyondTheBarAreClamped) {
  TFormAttesa form;
  SendProgress(&form, 60, 0);
  SendProgress(&form, std::numeric_limits<std::intptr_t>::max(), 1);
  EXPECT_EQ(form.ProgressBar->value(), 100);
  SendProgress(&form, -30, 1);
  EXPECT_EQ(form.ProgressBar->value(), 70);
  SendProgress(&form, 1000, 0);
  EXPECT_EQ(form.ProgressBar->value(), 100);
  EXPECT_EQ(form.LabelCompleted->text(), QStringLiteral("100% "));
}

// A top-level window that counts its paint events.
class PaintCounter final : public QWidget {
 public:
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++paints; }
};

// The message path repaints every open window, while the direct call repaints only the form's own
// label.
TEST(FormAttesa, ProgressMessageRepaintsEveryOpenWindowTheDirectCallOnlyItsLabel) {
  PaintCounter other;
  other.resize(100, 100);
  other.show();
  TFormAttesa form;
  form.ShowAndUpdate();
  // Flushes the paints that showing the windows queued, so the count reset below starts from a
  // quiet state.
  QCoreApplication::processEvents();

  other.paints = 0;
  form.SetProgress(20, true);
  EXPECT_EQ(other.paints, 0);
  SendProgress(&form, 30, 0);
  EXPECT_GE(other.paints, 1);
}

// Emits the application's activation signal directly, without an activation from the window
// system.
void Activate() {
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
}

// Restoring is tied to an open wait window: once the form is closed, activating the program leaves
// the owner minimised.
TEST(FormAttesa, ActivationRestoresTheMinimisedProgramOnlyWhileTheWaitWindowIsOpen) {
  QWidget main;
  main.show();
  main.setWindowState(Qt::WindowMinimized);
  Activate();
  EXPECT_TRUE(main.isMinimized());  // no wait window: nothing restores it

  auto form = std::make_unique<TFormAttesa>(&main);
  form->ShowAndUpdate();
  Activate();
  EXPECT_FALSE(main.isMinimized());

  form->close();
  main.setWindowState(Qt::WindowMinimized);
  Activate();
  EXPECT_TRUE(main.isMinimized());
}

TEST(FormAttesa, MinimisingTheWaitWindowMinimisesTheProgramAndActivationBringsBothBack) {
  QWidget main;
  main.show();
  TFormAttesa form(&main);
  form.ShowAndUpdate();

  form.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(main.isMinimized());
  Activate();
  EXPECT_FALSE(main.isMinimized());
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());
}

// The activation is queued with invokeMethod. SetProgress does not run the event queue, so the
// owner stays minimised; the progress message does run it, so the queued activation restores the
// owner during SendProgress.
TEST(FormAttesa, PendingActivationIsHonouredDuringAProgressMessageWhileTheThreadIsBusy) {
  QWidget main;
  main.show();
  TFormAttesa form(&main);
  form.ShowAndUpdate();
  QCoreApplication::processEvents();
  main.setWindowState(Qt::WindowMinimized);

  // The user picks the program while the caller is busy: the activation waits in the queue.
  QMetaObject::invokeMethod(qApp, &Activate, Qt::QueuedConnection);
  form.SetProgress(10, true);  // the direct call leaves the queue alone
  EXPECT_TRUE(main.isMinimized());
  SendProgress(&form, 20, 0);
  EXPECT_FALSE(main.isMinimized());
  EXPECT_EQ(form.ProgressBar->value(), 20);
}

// The window system answers an activation only in the next event loop, which a busy thread
// does not run: the progress sent to the active window went to the main window, and the wait
// window was never painted.
TEST(FormAttesa, ProgressForTheActiveWindowReachesAWaitWindowShownByABusyThread) {
  QWidget main;
  main.show();
  main.activateWindow();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &main);
  TFormAttesa form(&main);
  form.ShowAndUpdate();
  WidgetMessenger messenger;
  messenger.SendToActiveWindow(kMsgProgress, 40, 0);
  EXPECT_EQ(form.ProgressBar->value(), 40);
}

// The main window's style sheet keeps a window's font from reaching its controls: the wait
// window's texts used to keep their size while the window grew on a wider screen. CTest runs it
// again at 1280 x 1024 (windowkit_at_1280).
TEST(FormAttesa, TextsGrowWithTheWindowUnderTheMainWindowsStyleSheet) {
  QWidget main;
  main.setStyleSheet(QStringLiteral("QMainWindow { background-color: #a6caf0; }"));
  TFormAttesa form(&main);
  const int windowPixels = QFontInfo(form.font()).pixelSize();
  // At an 800-pixel-wide screen the scale factor is 1, so the window font grows past the
  // application font only on a wider screen.
  if (QGuiApplication::primaryScreen()->geometry().width() > 800) {
    EXPECT_GT(windowPixels, QFontInfo(QApplication::font()).pixelSize());
  }
  EXPECT_EQ(QFontInfo(form.Label->font()).pixelSize(), windowPixels);
  EXPECT_EQ(QFontInfo(form.LabelCompleted->font()).pixelSize(), windowPixels);
}

TEST(AnimationResources, BothAnimationsAreLoopingGifs) {
  for (int id : {kAnimationTransfer, kAnimationBusy}) {
    QByteArray bytes = AnimationResourceBytes(id);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "gif");
    EXPECT_TRUE(reader.canRead()) << id;
    EXPECT_TRUE(reader.supportsAnimation()) << id;
    EXPECT_GT(reader.imageCount(), 1) << id;
    EXPECT_EQ(reader.loopCount(), -1) << id;  // loops forever
  }
  // An id that names no animation yields empty bytes.
  EXPECT_TRUE(AnimationResourceBytes(9999).isEmpty());
}

// A refused SetResId resets ResId to 0 and leaves no movie to play.
TEST(AnimationPlayer, PlaysTheChosenAnimationAndRefusesOthers) {
  AnimationPlayer player;
  ASSERT_TRUE(player.SetResId(kAnimationBusy));
  EXPECT_FALSE(player.Active());
  player.SetActive(true);
  EXPECT_TRUE(player.Active());
  ASSERT_NE(player.movie(), nullptr);
  EXPECT_FALSE(player.movie()->currentPixmap().isNull());
  player.SetActive(false);
  EXPECT_FALSE(player.Active());

  EXPECT_FALSE(player.SetResId(1));
  EXPECT_EQ(player.ResId(), 0);
  EXPECT_EQ(player.movie(), nullptr);
}

}  // namespace

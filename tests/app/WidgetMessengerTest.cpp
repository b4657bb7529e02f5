/*
 * Checks how WidgetMessenger delivers window messages as Qt events. A posted message is queued for
 * every top-level window. A sent message reaches only the active window at once, including a tool
 * window shown above a modal dialog. Recorder widgets capture each WindowMessageEvent with its
 * event type and both parameters. The tests compare those records with the expected messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <vector>

#include "platform/WidgetMessenger.h"

namespace {

// A window that records the window messages it receives.
class Recorder final : public QWidget {
 public:
  // One received message: the event type stands for the message number, and the two parameters are
  // kept as sent.
  struct Received {
    int message;
    std::intptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const Received&) const = default;
  };
  std::vector<Received> received;

  explicit Recorder(QWidget* parent = nullptr, Qt::WindowFlags flags = {})
      : QWidget(parent, flags) {}

 protected:
  // Window messages are recorded and reported handled; every other event goes on to QWidget so
  // showing and activation still work.
  bool event(QEvent* e) override {
    if (const auto* m = dynamic_cast<const WindowMessageEvent*>(e)) {
      received.push_back({static_cast<int>(e->type()), m->WParam(), m->LParam()});
      return true;
    }
    return QWidget::event(e);
  }
};

// processEvents lets the show and activation requests take effect before a test asserts which
// window is active.
void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QCoreApplication::processEvents();
}

TEST(WidgetMessenger, PostReachesEveryTopLevelWindowLater) {
  Recorder first;
  Recorder second;
  // A child widget is owned and deleted by first. It must receive nothing, because posting reaches
  // only top-level windows.
  Recorder* child = new Recorder(&first);
  WidgetMessenger messenger;

  messenger.PostToAllWindows(kMsgNotify, 0, kNotifyTitleChanged);
  // Nothing is delivered until the event loop runs, which proves the post is queued.
  EXPECT_TRUE(first.received.empty());  // queued, not handled at once
  QCoreApplication::processEvents();

  const std::vector<Recorder::Received> expected{{kMsgNotify, 0, kNotifyTitleChanged}};
  EXPECT_EQ(first.received, expected);
  EXPECT_EQ(second.received, expected);
  EXPECT_TRUE(child->received.empty());
}

// Sending is synchronous: the active window's record is filled before the call returns, with no
// processEvents in between.
TEST(WidgetMessenger, SendReachesOnlyTheActiveWindowAtOnce) {
  Recorder inactive;
  Recorder active;
  inactive.show();
  ShowActive(active);
  ASSERT_EQ(QApplication::activeWindow(), &active);

  WidgetMessenger().SendToActiveWindow(kMsgProgress, 40, 0);
  EXPECT_EQ(active.received, (std::vector<Recorder::Received>{{kMsgProgress, 40, 0}}));
  EXPECT_TRUE(inactive.received.empty());
}

TEST(WidgetMessenger, ProgressReachesAWaitWindowShownOverAModalDialog) {
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  // A Qt::Tool child of the modal dialog becomes the active window while the dialog stays the
  // active modal widget.
  Recorder wait(&dialog, Qt::Tool);
  ShowActive(wait);
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  ASSERT_EQ(QApplication::activeWindow(), &wait);

  WidgetMessenger().SendToActiveWindow(kMsgProgress, 10, 0);
  EXPECT_EQ(wait.received.size(), 1u);
}

}  // namespace

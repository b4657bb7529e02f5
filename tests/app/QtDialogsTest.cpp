/*
 * Tests the Qt dialog layer: turning program filter strings into Qt name filters, setting up a
 * QFileDialog from a request, and showing message boxes and save dialogs that are answered by
 * code. Because a modal dialog blocks its caller until it closes, each modal test first calls
 * OnNextModal to arm a polling timer, then opens the dialog; the timer's callback reads the dialog
 * and closes it. The tests are table-driven and check each case in a loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "platform/QtDialogs.h"

namespace {

// Per the cases, a description keeps its text without the trailing space, and ';'-separated
// patterns are joined with spaces inside parentheses. An empty description leaves the bare
// pattern, and a description with no pattern gives no filter.
TEST(QtNameFilters, ProgramFiltersBecomeQtFilters) {
  const struct {
    QString filter;
    QStringList expected;
  } cases[] = {
      {QStringLiteral("Configurazioni |*.cfg"), {QStringLiteral("Configurazioni (*.cfg)")}},
      {QStringLiteral("A|*.a|B files |*.b; *.c"),
       {QStringLiteral("A (*.a)"), QStringLiteral("B files (*.b *.c)")}},
      {QStringLiteral("*.txt"), {QStringLiteral("*.txt")}},
      {QStringLiteral("|*.x"), {QStringLiteral("*.x")}},
      {QStringLiteral("Nothing |"), {}},
      {QString(), {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(QtDialogs, FileDialogFollowsTheRequest) {
  QTemporaryDir folder;
  for (bool overwritePrompt : {true, false}) {
    QFileDialog dialog;
    // A non-native dialog keeps its settings readable through the QFileDialog API.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ConfigureFileDialog(
        dialog, {QStringLiteral("Salva"), folder.path(), QStringLiteral("Configurazioni |*.cfg"),
                 QStringLiteral("cfg"), QStringLiteral("auto"), overwritePrompt});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Salva"));
    // Both sides are canonicalised so that symlinks or other path spellings of the temporary
    // folder still compare equal.
    EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Configurazioni (*.cfg)")});
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("cfg"));
    // Both loop passes check the inverse mapping, so a prompt request must leave
    // DontConfirmOverwrite clear.
    EXPECT_EQ(dialog.testOption(QFileDialog::DontConfirmOverwrite), !overwritePrompt);
  }
  QFileDialog twoFilters;
  twoFilters.setOption(QFileDialog::DontUseNativeDialog);
  FileDialogRequest request;
  request.filter = QStringLiteral("A|*.a|B|*.b");
  // Index 2 picks the second filter, "B (*.b)", so the index counts from 1.
  request.filterIndex = 2;
  ConfigureFileDialog(twoFilters, request);
  EXPECT_EQ(twoFilters.selectedNameFilter(), QStringLiteral("B (*.b)"));
}

// Runs `act` on the next modal window as soon as it is shown.
void OnNextModal(std::function<void(QWidget*)> act) {
  // Parented to qApp so it outlives this call, it polls every 5 ms, because the dialog only
  // appears once the caller enters its modal loop.
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // The timer stops before act runs, so it cannot fire again while act closes the dialog.
      // deleteLater defers the deletion because this slot runs inside the timer's own signal.
      poll->stop();
      poll->deleteLater();
      act(modal);
    }
  });
  poll->start(5);
}

TEST(QtDialogs, MessageBoxShowsItsIconAndTextsAndMapsTheAnswer) {
  enum class Action { Click, Escape, Enter };
  const struct {
    MessageIcon icon;
    MessageButtons buttons;
    Action action;
    QMessageBox::StandardButton clicked;
    QMessageBox::Icon shownIcon;
    MessageAnswer answer;
  } cases[] = {
      {MessageIcon::Question, MessageButtons::YesNoCancel, Action::Click, QMessageBox::No,
       QMessageBox::Question, MessageAnswer::No},
      {MessageIcon::Error, MessageButtons::RetryCancel, Action::Click, QMessageBox::Retry,
       QMessageBox::Critical, MessageAnswer::Retry},
      {MessageIcon::Warning,
       MessageButtons::YesNo,
       Action::Escape,
       {},
       QMessageBox::Warning,
       MessageAnswer::No},
      {MessageIcon::Information,
       MessageButtons::OkCancel,
       Action::Escape,
       {},
       QMessageBox::Information,
       MessageAnswer::Cancel},
      {MessageIcon::Question,
       MessageButtons::YesNo,
       Action::Enter,
       {},
       QMessageBox::Question,
       MessageAnswer::Yes},
      {MessageIcon::Warning,
       MessageButtons::YesNoDefaultNo,
       Action::Enter,
       {},
       QMessageBox::Warning,
       MessageAnswer::No},
  };
  QtDialogs dialogs;
  for (const auto& c : cases) {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Text, caption and icon are copied out while the box is still open, since the box is gone
    // once ShowMessage returns.
    OnNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      text = box->text();
      caption = box->windowTitle();
      icon = box->icon();
      if (c.action == Action::Click) {
        box->button(c.clicked)->click();
      } else {
        // Escape gives the cancelling answer (No for YesNo, Cancel for OkCancel). Return gives the
        // default button (Yes for YesNo, No for YesNoDefaultNo).
        QKeyEvent key(QEvent::KeyPress, c.action == Action::Enter ? Qt::Key_Return : Qt::Key_Escape,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(box, &key);
      }
    });
    const MessageAnswer answer =
        dialogs.ShowMessage(QStringLiteral("Testo"), QStringLiteral("Titolo"), c.icon, c.buttons);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(text, QStringLiteral("Testo"));
    EXPECT_EQ(caption, QStringLiteral("Titolo"));
    EXPECT_EQ(icon, c.shownIcon);
  }
}

TEST(QtDialogs, SaveDialogAddsTheDefaultSuffixInTheStartFolder) {
  QTemporaryDir folder;
  OnNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QStringLiteral("officina"));
    static_cast<QDialog*>(dialog)->accept();  // public in QDialog, QFileDialog's own runs
  });
  QtDialogs dialogs;
  const auto path = dialogs.AskSaveFile({QStringLiteral("Salva"), folder.path(),
                                         QStringLiteral("Configurazioni |*.cfg"),
                                         QStringLiteral("cfg"), QString(), true});
  ASSERT_TRUE(path.has_value());
  // The name "officina" has no suffix, so the request's default suffix "cfg" is added, and the
  // path resolves inside the start folder.
  EXPECT_EQ(*path, QDir(folder.path()).absoluteFilePath(QStringLiteral("officina.cfg")));
}

}  // namespace

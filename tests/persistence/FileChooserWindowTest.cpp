// The chooser window driven through its controls, offscreen: a save typed into the name field
// and an open picked from the list with the mouse.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "FileChooserFixture.h"
#include "persistence/FormFile.h"
#include "platform/WindowMessages.h"

namespace {

// Stands in for the main window: records the notifications the chooser sends it.
class OwnerWindow final : public QWidget {
 public:
  // notices holds the LParam of each kMsgNotify event in the order it arrived.
  std::vector<std::intptr_t> notices;
  // onSaveRequest lets a test do what the main window's save would do when the chooser asks for
  // one.
  std::function<void()> onSaveRequest;

 protected:
  bool event(QEvent* e) override {
    // Events of any other type go to QWidget; notifications are consumed here.
    if (e->type() != static_cast<QEvent::Type>(kMsgNotify)) return QWidget::event(e);
    const auto* message = static_cast<const WindowMessageEvent*>(e);
    notices.push_back(message->LParam());
    if (message->LParam() == kNotifySaveRequest && onSaveRequest) onSaveRequest();
    return true;
  }
};

class FileChooserWindow : public FileChooserFixture {
 protected:
  // The centre is in viewport coordinates, which is where the mouse events are sent.
  QPoint ItemCentre(TFormFile& form, int row) {
    return form.ListFile->visualItemRect(form.ListFile->topLevelItem(row)).center();
  }

  // A double click as the system delivers it: press, release, double click, release.
  static void DoubleClick(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
  }

  // owner_ is passed to each form as its owner and receives its notifications.
  OwnerWindow owner_;
};

// The old file's time is set after saving, so the date column can be compared with FileDateText of
// that time.
TEST_F(FileChooserWindow, SaveUnderATypedName) {
  const QDateTime written(QDate(2006, 3, 5), QTime(9, 7));
  SaveConfiguration(InLpg("Old.g34"), "OLD");
  QFile old(InLpg("Old.g34"));
  ASSERT_TRUE(old.open(QIODevice::ReadWrite));
  old.setFileTime(written, QFileDevice::FileModificationTime);
  old.close();
  // The title "A.B/C" is offered as the name "ABC" by the title rules.
  Retitle("A.B/C");

  // Save mode is given no flag to report whether files exist.
  TFormFile form(&owner_, nullptr, TFormFile::kModeSave, BaseFolder(), Services());
  form.show();
  EXPECT_EQ(form.windowTitle(), Text(282));
  EXPECT_TRUE(form.EditName->isVisible());
  EXPECT_EQ(form.LabelFile->text(), Text(289));
  EXPECT_EQ(form.EditName->text(), QStringLiteral("ABC"));
  EXPECT_TRUE(form.ComboEcuType->isEnabled());
  EXPECT_EQ(form.ComboEcuType->count(), 4);
  ASSERT_EQ(form.ListFile->topLevelItemCount(), 1);
  EXPECT_EQ(form.ListFile->topLevelItem(0)->text(0), QStringLiteral("Old"));
  EXPECT_EQ(form.ListFile->topLevelItem(0)->text(1), FileDateText(written));

  // Selecting all makes the typed text replace the suggestion, and Return accepts it.
  form.EditName->selectAll();
  QTest::keyClicks(form.EditName, QStringLiteral("Panda"));
  QTest::keyClick(form.EditName, Qt::Key_Return);

  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(QFileInfo(InLpg("Panda.g34")).isFile());
  // The typed name becomes info text 1 and is written into the file itself.
  EXPECT_EQ(data().GetInfoText(1), "Panda");
  EXPECT_EQ(TitleInFile(InLpg("Panda.g34")), "Panda") << "the file carries the typed name";
  // The working folder is back at the base folder after the save, and no message box was shown.
  EXPECT_EQ(QDir::currentPath(), BaseFolder());
  EXPECT_TRUE(dialogs_.History().empty());
}

// Changing the title marks the configuration modified, so opening a file first asks whether to
// save.
TEST_F(FileChooserWindow, OpenPickedWithTheMouseAfterSavingThroughTheMainWindow) {
  SaveConfiguration(InLpg("Alpha.g34"), "ALPHA");
  SaveConfiguration(InLpg("Beta.g34"), "BETA");
  Retitle("CHANGED");
  ASSERT_TRUE(data().ConfigModified);

  bool filesExist = false;
  // The constructor sets filesExist because the folder holds files.
  TFormFile form(&owner_, &filesExist, TFormFile::kModeOpen, BaseFolder(), Services());
  EXPECT_TRUE(filesExist);
  form.show();
  EXPECT_EQ(form.windowTitle(), Text(283));
  EXPECT_FALSE(form.EditName->isVisible());
  ASSERT_EQ(form.ListFile->topLevelItemCount(), 2);
  // In open mode the first file is current, and its caption fills the hidden name field.
  EXPECT_EQ(form.ListFile->currentItem(), form.ListFile->topLevelItem(0));
  EXPECT_EQ(form.EditName->text(), QStringLiteral("Alpha"));

  // Another model has no files: the name is emptied; back again, the first file is chosen.
  QTest::keyClick(form.ComboEcuType, Qt::Key_Down);
  EXPECT_EQ(form.ListFile->topLevelItemCount(), 0);
  EXPECT_TRUE(form.EditName->text().isEmpty());
  QTest::keyClick(form.ComboEcuType, Qt::Key_Up);
  ASSERT_EQ(form.ListFile->topLevelItemCount(), 2);
  EXPECT_EQ(form.EditName->text(), QStringLiteral("Alpha"));

  QWidget* viewport = form.ListFile->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, ItemCentre(form, 1));
  EXPECT_EQ(form.EditName->text(), QStringLiteral("Beta"));

  const QRect last = form.ListFile->visualItemRect(form.ListFile->topLevelItem(1));
  // The point lies three rows below the last item; the assertion makes sure it is still inside the
  // viewport.
  const QPoint below(last.center().x(), last.bottom() + 3 * last.height());
  ASSERT_TRUE(viewport->rect().contains(below));
  DoubleClick(viewport, below);
  EXPECT_TRUE(form.isVisible()) << "a double click on empty space does nothing";
  EXPECT_TRUE(dialogs_.History().empty());

  // Yes answers the save question (Text 293), and the chooser then sends kNotifySaveRequest; the
  // callback clears ConfigModified, as a finished save would.
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  owner_.onSaveRequest = [&] { data().ConfigModified = false; };
  DoubleClick(viewport, ItemCentre(form, 1));

  // The second message reports a file loaded with no unit connected.
  EXPECT_EQ(dialogs_.MessageTexts(), (QStringList{Text(293), Text(kTextFileLoadedWithoutUnit)}));
  EXPECT_EQ(owner_.notices, std::vector<std::intptr_t>{kNotifySaveRequest});
  EXPECT_EQ(data().GetConfigTitle(), "BETA");
  // After loading, the name field shows the file name with its extension.
  EXPECT_EQ(form.EditName->text(), QStringLiteral("Beta.g34"));
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

}  // namespace

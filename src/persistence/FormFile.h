#pragma once

#include <QDialog>
#include <QSize>
#include <functional>
#include <optional>

#include "persistence/FileChooserFlow.h"
#include "persistence/FileChooserView.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/WaitWindowView.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The configuration file chooser: saves the current configuration under a new name (mode 0) or
// loads a stored one, into the unit too when one is connected (mode 1); either way a listed file
// can be sent by e-mail. Created for one use, shown modally with exec(), then destroyed.
//
// exec() returns Accepted when a file was saved or loaded, Rejected otherwise. When the window
// goes (closed, or destroyed without being shown), the base folder becomes the current folder
// again and the pass phrase is asked of the personalisation again.
class TFormFile final : public QDialog, private FileChooserView {
  Q_OBJECT

 public:
  static constexpr int kModeSave = 0;
  static constexpr int kModeOpen = 1;
  static constexpr QSize kDesignSize{808, 580};
  static constexpr int kNameMaxLength = 50;

  // `owner` is the main window: it receives the save request. In open mode `filesExist`, when
  // given, tells at once whether the folder holds any configuration file of the unit's model.
  TFormFile(QWidget* owner, bool* filesExist, int mode, const QString& baseFolder,
            const WindowServices& services);
  ~TFormFile() override;

  QTreeWidget* ListFile;
  QLineEdit* EditName;
  QLabel* LabelFile;
  QLabel* LabelEcuType;
  QComboBox* ComboEcuType;
  QPushButton* ButtonSend;
  QPushButton* ButtonCompare;
  QPushButton* ButtonOk;
  QPushButton* ButtonAnnulla;

  void done(int result) override;

  // What "Compare..." does with the chosen file's path; the button shows only once it is set.
  // The window folders above this one provide the comparison.
  void SetCompareHook(std::function<void(const QString& path)> compare);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void FormActivate();
  void FillList();
  void SelectFirstItem();
  void ComboEcuTypeChange(int index);
  void ListFileSelectItem();
  void ButtonOkClick();
  void ButtonSendClick();
  void ButtonCompareClick();
  void CloseOnce();

  void ShowWait(const WaitWindowText& text) override;
  void CloseWait() override;
  void RequestSave() override;

  WindowServices services_;
  FileChooserFlow flow_;
  WaitWindowView wait_;
  std::optional<BusyCursorGuard> waitCursor_;  // while a wait window is shown
  bool itemUnderMouse_ = false;
  bool activated_ = false;
  bool closed_ = false;
  std::function<void(const QString&)> compare_;
};

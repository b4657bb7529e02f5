#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include "platform/Dialogs.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WindowServices.h"

class QLabel;
class QPushButton;

// The programming dialog: the firmware file chosen, its name and date, and the buttons to
// program with it, choose another or cancel. One instance lives for the whole run, so the file
// and the open dialog's folder and filter are remembered between uses.
class TFormScarica final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{440, 110};

  TFormScarica(QWidget* owner, const WindowServices& services);

  // Where the open dialog starts until a file is chosen (the main window sets it when it is
  // first shown).
  void SetFirmwareFolder(const QString& folder) { openDialog_.folder = folder; }
  // Prepares the open dialog's filters for the connected (or stored) model and shows the dialog
  // modally; before the first file is chosen the open dialog comes first, and cancelling it
  // leaves the dialog unshown. Accepted (Programma) or Rejected.
  int Run();
  // The file chosen, with its folder; empty before the first choice.
  const QString& FileName() const { return fileName_; }
  const FileDialogRequest& OpenDialogFile() const { return openDialog_; }

  // ---- handlers ----
  void ButtonCambiaClick();

  // ---- what tests look at ----
  QLabel* LabelN = nullptr;
  QLabel* LabelD = nullptr;
  QPushButton* ButtonRiprogr = nullptr;
  QPushButton* ButtonCambia = nullptr;
  QPushButton* ButtonAnnulla = nullptr;

 private:
  void BuildControls();
  void PrepareFilters();
  // Runs the open dialog; true when a file was chosen (and shown).
  bool ChooseFile();
  void ShowFileDetails();

  WindowServices services_;
  ControlTexts texts_;
  FileDialogRequest openDialog_;
  QString fileName_;
};

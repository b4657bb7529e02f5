#pragma once

#include <QString>
#include <vector>

#include "persistence/ConfigFolders.h"
#include "persistence/FileChooserView.h"
#include "windowkit/WindowServices.h"

enum class FileChooserMode { Save = 0, Open = 1 };

// The configuration file chooser without its window: the folder of the current fuel, the
// control-unit model whose files are listed, and what OK and "send by e-mail" do in each mode.
// Questions and errors go through Dialogs, waits through Clock, the wait window and the main
// window's save command through the view.
//
// Every name the user types or picks passes SafeFileName before it is used, so it always names
// a file directly inside the configuration folder.
class FileChooserFlow {
 public:
  // Whether the chooser stays open or closes with OK (a file was loaded or saved).
  enum class Outcome { Stay, Done };

  // The unit's model (identity byte 1) chooses the extension and the preselected entry. The
  // configuration folder of the fuel of option 1 is created when missing and made the current
  // folder.
  FileChooserFlow(const WindowServices& services, FileChooserView& view, FileChooserMode mode,
                  const QString& baseFolder);

  FileChooserMode Mode() const { return mode_; }
  // The window's caption, which also titles its boxes.
  QString Caption() const;
  QString ConfigFolder() const { return configFolder_; }
  // The model can be changed only while no unit is connected.
  bool UnitConnected() const;

  // Entries of the model list that are offered (the first ListedEntryCount of kEcuTypeEntries).
  int ListedEntryCount() const;
  // The entry chosen; at the start the unit's model's entry, which may be one not offered.
  int SelectedEntry() const { return entry_; }
  // Another entry: its model's extension from now on. Ignored outside the offered entries.
  void SelectEntry(int entry);
  QString Extension() const { return extension_; }
  std::vector<ConfigFileItem> Files() const;

  // Save mode: the configuration title without the characters a file name must not have.
  QString OfferedName() const;

  // OK with `name` from the name field; nothing for an empty name. `name` is changed as the field
  // should show it (the safe form; in open mode with the extension).
  //   Save: asks before replacing a file; the title, the certified bit and the description take
  //   the new name; the configuration is written to the file.
  //   Open: with unsaved changes asks whether to save them first; the file is read; with a unit
  //   connected it is written into the unit (after the injector check) and the unit's serial
  //   number asked for, otherwise the identity takes the chosen entry's model. A load into the
  //   unit that went through to the end (file read, unit written, serial number set and the
  //   unit back) is confirmed with a box.
  // Done once a transfer has run, whatever its outcome: the transfer shows its own failures.
  Outcome Ok(QString& name);
  // "Send by e-mail" of the file `name` (changed as in Ok).
  void Send(QString& name);
  // The path of the listed file `name` (changed as in Ok); empty, after the file-problem box,
  // when there is no such file, and for an empty name.
  QString ExistingFile(QString& name);
  // The window closes: the base folder becomes the current folder again and the pass phrase is
  // asked of the personalisation again.
  void Close();

 private:
  Outcome Save(const QString& name);
  Outcome Open(QString& name);
  // After a file went into the unit: its serial number (commands 17 and 18). False when the unit
  // refused a command or did not come back after its restart.
  bool AskSerialNumber();
  bool Command(int command);
  void ShowError(const QString& text) const;
  QString Text(int id) const;
  WaitWindowText WaitText(int animation, int captionId, int messageId) const;

  WindowServices services_;
  FileChooserView& view_;
  FileChooserMode mode_;
  QString baseFolder_;
  QString configFolder_;
  int entry_ = 0;
  QString extension_;
};

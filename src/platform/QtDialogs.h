#pragma once

#include <QStringList>

#include "platform/Dialogs.h"

class QFileDialog;

// Dialogs shown as real Qt boxes, each modal and owned by the active window.
class QtDialogs final : public Dialogs {
 public:
  MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                            MessageButtons buttons = MessageButtons::Ok) override;
  std::optional<QString> AskText(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
  std::optional<QString> AskOpenFile(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFile(const FileDialogRequest& request) override;
};

// The program's filter text ("Description |*.ext", several pairs joined by '|', several patterns
// in one pair joined by ';') as Qt name filters ("Description (*.ext)"). A text without '|' is a
// pattern list on its own; a description left without patterns at the end is dropped.
QStringList QtNameFilters(const QString& filter);

// Sets up `dialog` for `request`: title, start folder, filters, default suffix, pre-filled name
// and whether replacing an existing file must be confirmed.
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);

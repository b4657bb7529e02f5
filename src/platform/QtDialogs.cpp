/*
 * Implements the dialog port with Qt's standard boxes. A message request goes through small lookup
 * tables to set a QMessageBox's buttons, default button, escape button and icon, and the button
 * pressed is looked up back into a MessageAnswer. Open and save requests share one runner that
 * sets the mode and lets ConfigureFileDialog apply the request, converting the program's filter
 * text through QtNameFilters. Each box is parented by BoxOwner, so it stays modal over whatever
 * window is in front.
 */
#include "platform/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace {

struct ButtonSet {
  MessageButtons buttons;
  QMessageBox::StandardButtons shown;
  QMessageBox::StandardButton defaultButton;  // the first one, as the design's boxes have it,
                                              // but No where Yes would lose something
  QMessageBox::StandardButton escapeButton;   // what closing the box answers
};

// ButtonSetOf answers from the first row that matches and falls back to the lone Ok row for a
// value missing here, so every request shows at least one button.
const ButtonSet kButtonSets[] = {
    {MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
    {MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok,
     QMessageBox::Cancel},
    {MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No},
    {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::Yes, QMessageBox::Cancel},
    {MessageButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
     QMessageBox::Cancel},
    {MessageButtons::YesNoDefaultNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No,
     QMessageBox::No},
};

struct AnswerOf {
  QMessageBox::StandardButton button;
  MessageAnswer answer;
};

const AnswerOf kAnswers[] = {
    {QMessageBox::Ok, MessageAnswer::Ok},       {QMessageBox::Cancel, MessageAnswer::Cancel},
    {QMessageBox::Yes, MessageAnswer::Yes},     {QMessageBox::No, MessageAnswer::No},
    {QMessageBox::Retry, MessageAnswer::Retry},
};

struct IconOf {
  MessageIcon icon;
  QMessageBox::Icon shown;
};

const IconOf kIcons[] = {
    {MessageIcon::None, QMessageBox::NoIcon},
    {MessageIcon::Information, QMessageBox::Information},
    {MessageIcon::Warning, QMessageBox::Warning},
    {MessageIcon::Error, QMessageBox::Critical},
    {MessageIcon::Question, QMessageBox::Question},
};

const ButtonSet& ButtonSetOf(MessageButtons buttons) {
  for (const ButtonSet& set : kButtonSets) {
    if (set.buttons == buttons) return set;
  }
  return kButtonSets[0];
}

QMessageBox::Icon IconShown(MessageIcon icon) {
  for (const IconOf& entry : kIcons) {
    if (entry.icon == icon) return entry.shown;
  }
  return QMessageBox::NoIcon;
}

// A pressed button outside kAnswers, as when the box was closed without one, is answered as the
// set's escape button. The recursion stops after one step because every escapeButton in
// kButtonSets is listed in kAnswers.
MessageAnswer AnswerFor(QMessageBox::StandardButton button, const ButtonSet& set) {
  for (const AnswerOf& entry : kAnswers) {
    if (entry.button == button) return entry.answer;
  }
  return AnswerFor(set.escapeButton, set);
}

// The modal widget wins, so a box raised while a dialog is open belongs to that dialog; with
// neither, the box gets no parent.
QWidget* BoxOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

std::optional<QString> RunFileDialog(const FileDialogRequest& request,
                                     QFileDialog::AcceptMode mode) {
  QFileDialog dialog(BoxOwner());
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  ConfigureFileDialog(dialog, request);
  // Cancelling and accepting with nothing selected both give nullopt; a relative selection is made
  // absolute against the current directory.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
}

}  // namespace

// Worked case: "Pictures |*.bmp; *.png|All |*.*" splits into four parts, paired as (0,1) and
// (2,3), giving "Pictures (*.bmp *.png)" and "All (*.*)". Each pattern list is split on ';' with
// empty pieces dropped, trimmed, cleared of pieces that trimming left empty, and joined with
// spaces.
QStringList QtNameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  const auto patterns = [](const QString& list) {
    QStringList each = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : each) pattern = pattern.trimmed();
    each.removeAll(QString());
    return each.join(QLatin1Char(' '));
  };
  QStringList filters;
  if (parts.size() == 1) {
    const QString only = patterns(parts.constFirst());
    if (!only.isEmpty()) filters << only;
    return filters;
  }
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString list = patterns(parts[i + 1]);
    // A pair whose patterns are all blank is left out; a blank description leaves the bare pattern
    // list as the filter.
    if (list.isEmpty()) continue;
    filters << (description.isEmpty() ? list : description + QStringLiteral(" (") + list + ')');
  }
  return filters;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
  dialog.setWindowTitle(request.title);
  if (!request.folder.isEmpty()) dialog.setDirectory(request.folder);
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  // filterIndex counts from 1, so 2 selects filters[1]; a value outside 1 to the filter count
  // keeps the dialog's own choice.
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  dialog.setDefaultSuffix(request.defaultSuffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
  // The option is set in both directions, so the dialog asks before replacing a file only when the
  // request wants it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
}

MessageAnswer QtDialogs::ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                                     MessageButtons buttons) {
  const ButtonSet& set = ButtonSetOf(buttons);
  QMessageBox box(IconShown(icon), caption, text, set.shown, BoxOwner());
  box.setDefaultButton(set.defaultButton);
  box.setEscapeButton(set.escapeButton);
  box.exec();
  return AnswerFor(box.standardButton(box.clickedButton()), set);
}

std::optional<QString> QtDialogs::AskText(const QString& caption, const QString& prompt,
                                          const QString& initial) {
  // An accepted empty entry is returned as an empty string; only cancelling gives nullopt.
  bool ok = false;
  const QString text =
      QInputDialog::getText(BoxOwner(), caption, prompt, QLineEdit::Normal, initial, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> QtDialogs::AskOpenFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::AskSaveFile(const FileDialogRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "platform/Dialogs.h"

// Dialogs for tests: records every box and answers from a script. A box with no scripted answer
// gets the first button of its set (Ok, Ok, Yes, Yes, Retry), a file or text request nothing.
class ScriptedDialogs final : public Dialogs {
 public:
  struct Shown {
    QString kind;  // "message", "text", "open", "save"
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    FileDialogRequest request;
  };

  void QueueAnswer(MessageAnswer answer) { answers_.push_back(answer); }
  // A null QString (QString()) answers "cancelled".
  void QueueText(const QString& text) { texts_.push_back(text); }
  void QueueFile(const QString& path) { files_.push_back(path); }
  // Runs before every message box is answered, as if the user took a while to read it.
  void WhileShown(std::function<void(const Shown&)> reading) { reading_ = std::move(reading); }

  const std::vector<Shown>& History() const { return shown_; }
  // Texts of the message boxes shown, in order.
  QStringList MessageTexts() const;
  void Clear() { shown_.clear(); }

  MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                            MessageButtons buttons) override;
  std::optional<QString> AskText(const QString& caption, const QString& prompt,
                                 const QString& initial) override;
  std::optional<QString> AskOpenFile(const FileDialogRequest& request) override;
  std::optional<QString> AskSaveFile(const FileDialogRequest& request) override;

 private:
  std::optional<QString> NextFile(const QString& kind, const FileDialogRequest& request);

  std::deque<MessageAnswer> answers_;
  std::deque<QString> texts_;
  std::deque<QString> files_;
  std::vector<Shown> shown_;
  std::function<void(const Shown&)> reading_;
};

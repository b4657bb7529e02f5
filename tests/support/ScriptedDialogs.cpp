/*
 * Records each dialog in shown_ and answers it from the queues a test filled. Message boxes take
 * the next queued answer, or a default chosen from their buttons when none is left. Text and file
 * requests take the next queued string, where an empty queue and a null entry both read as
 * cancelled. Only message boxes run the WhileShown hook, after being recorded and before being
 * answered.
 */
#include "support/ScriptedDialogs.h"

namespace {
// A null entry is still popped, so a queued cancel uses up its turn.
std::optional<QString> TakeFront(std::deque<QString>& queue) {
  if (queue.empty()) return std::nullopt;
  const QString value = queue.front();
  queue.pop_front();
  if (value.isNull()) return std::nullopt;
  return value;
}

MessageAnswer DefaultAnswer(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
      return MessageAnswer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
      return MessageAnswer::Yes;
    case MessageButtons::RetryCancel:
      return MessageAnswer::Retry;
    case MessageButtons::YesNoDefaultNo:
      return MessageAnswer::No;
  }
  // Reached only for values outside the listed buttons.
  return MessageAnswer::Ok;
}
}  // namespace

QStringList ScriptedDialogs::MessageTexts() const {
  QStringList texts;
  for (const auto& s : shown_) {
    if (s.kind == QLatin1String("message")) texts << s.text;
  }
  return texts;
}

MessageAnswer ScriptedDialogs::ShowMessage(const QString& text, const QString& caption,
                                           MessageIcon icon, MessageButtons buttons) {
  shown_.push_back({QStringLiteral("message"), text, caption, icon, buttons, {}});
  if (reading_) reading_(shown_.back());
  if (answers_.empty()) return DefaultAnswer(buttons);
  const MessageAnswer answer = answers_.front();
  answers_.pop_front();
  return answer;
}

std::optional<QString> ScriptedDialogs::AskText(const QString& caption, const QString& prompt,
                                                const QString&) {
  shown_.push_back(
      {QStringLiteral("text"), prompt, caption, MessageIcon::None, MessageButtons::OkCancel, {}});
  return TakeFront(texts_);
}

std::optional<QString> ScriptedDialogs::NextFile(const QString& kind,
                                                 const FileDialogRequest& request) {
  // The request's title serves as both text and caption, and the full request is kept.
  shown_.push_back(
      {kind, request.title, request.title, MessageIcon::None, MessageButtons::OkCancel, request});
  return TakeFront(files_);
}

std::optional<QString> ScriptedDialogs::AskOpenFile(const FileDialogRequest& request) {
  return NextFile(QStringLiteral("open"), request);
}

std::optional<QString> ScriptedDialogs::AskSaveFile(const FileDialogRequest& request) {
  return NextFile(QStringLiteral("save"), request);
}

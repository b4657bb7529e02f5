/*
 * Passes the library's notices to one registered callback, kept in a function-local static so
 * every caller shares it. A later Register replaces the earlier one, and each notice is delivered
 * at once with the callback's return value handed back.
 */
#include "Notifier.h"

namespace {

struct Registration {
  CommNotifyFn callback = nullptr;
  void* context = nullptr;
};

Registration& Current() {
  static Registration registration;
  return registration;
}

int Deliver(const CommNotice& notice) {
  const Registration& r = Current();
  // With no callback registered every notice yields 0, so Ask answers false.
  return r.callback != nullptr ? r.callback(r.context, &notice) : 0;
}

int DeliverText(int kind, int textIndex, const QString& text, const QString& caption) {
  const QByteArray utf8Text = text.toUtf8();
  const QByteArray utf8Caption = caption.toUtf8();
  // The UTF-8 arrays live until Deliver returns, so the text pointers are valid only during the
  // callback.
  return Deliver({kind, 0, 0, 0, textIndex, utf8Text.constData(), utf8Caption.constData()});
}

}  // namespace

void Notifier::Register(CommNotifyFn callback, void* context) {
  Current() = {callback, context};
}

void Notifier::PostLinkState(std::intptr_t lParam) {
  Deliver({kCommNoticePost, kCommMessageNotify, 0, lParam, 0, nullptr, nullptr});
}

void Notifier::SendProgress(int percent) {
  Deliver({kCommNoticeSend, kCommMessageProgress, percent, 0, 0, nullptr, nullptr});
}

void Notifier::Show(int textIndex, const QString& text, const QString& caption) {
  DeliverText(kCommNoticeMessage, textIndex, text, caption);
}

bool Notifier::Ask(int textIndex, const QString& text, const QString& caption) {
  return DeliverText(kCommNoticeQuestion, textIndex, text, caption) == 1;
}

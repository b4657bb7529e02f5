#pragma once

#include <QString>
#include <cstdio>
#include <optional>

#include "platform/Dialogs.h"

// A bench has nobody to answer its boxes: each is printed to standard error with the program's
// name and answered `answer`; every file or text question is cancelled.
class PrintingDialogs final : public Dialogs {
 public:
  PrintingDialogs(const char* program, MessageAnswer answer) : program_(program), answer_(answer) {}
  MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon,
                            MessageButtons) override {
    std::fprintf(stderr, "%s: box: %s: %s\n", program_, qPrintable(caption), qPrintable(text));
    return answer_;
  }
  std::optional<QString> AskText(const QString&, const QString&, const QString&) override {
    return std::nullopt;
  }
  std::optional<QString> AskOpenFile(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<QString> AskSaveFile(const FileDialogRequest&) override { return std::nullopt; }

 private:
  const char* program_;
  MessageAnswer answer_;
};

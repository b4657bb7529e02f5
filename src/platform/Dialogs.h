#pragma once

#include <QString>
#include <optional>

// Everything the program asks or tells the user through a standard box goes through this port.
// The Qt implementation shows real boxes; tests pass a scripted one that records what was shown
// and answers from a script.

enum class MessageIcon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: a question whose Yes loses something (overwriting a file); Enter answers No.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

struct FileDialogRequest {
  QString title;
  QString folder;         // where the dialog starts
  QString filter;         // "Description |*.ext" as the program builds it
  QString defaultSuffix;  // without the dot
  QString fileName;       // pre-filled name, may be empty
  bool overwritePrompt = false;
  int filterIndex = 1;  // the filter entry selected at first, counted from 1
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Modal message box; returns the button pressed (Cancel/No when the box is closed otherwise).
  virtual MessageAnswer ShowMessage(const QString& text, const QString& caption, MessageIcon icon,
                                    MessageButtons buttons = MessageButtons::Ok) = 0;
  // One-line input box; nullopt when cancelled.
  virtual std::optional<QString> AskText(const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;
  // File dialogs; nullopt when cancelled, else the chosen absolute path.
  virtual std::optional<QString> AskOpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<QString> AskSaveFile(const FileDialogRequest& request) = 0;
};

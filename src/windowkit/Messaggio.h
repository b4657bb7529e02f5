#pragma once

#include <QWidget>

class QLabel;

// A one-line notice without border icons; the caller sets the text of Messaggio and shows it.
class TFormMessaggio final : public QWidget {
  Q_OBJECT

 public:
  explicit TFormMessaggio(QWidget* owner = nullptr);

  QLabel* Messaggio;
};

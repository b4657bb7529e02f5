#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QCheckBox;
class QPushButton;

// The traces dialog: one check box per trace still in the chart, named "CheckTrack<index>" and
// ticked when the trace is shown; OK and Cancel below them. The chart reads the boxes after OK.
class TFormGestioneTracce final : public QDialog {
  Q_OBJECT

 public:
  struct Trace {
    int index;
    QString title;
    bool visible;
  };
  // `caption`, `ok` and `cancel` are the translated texts.
  TFormGestioneTracce(const std::vector<Trace>& traces, const QString& caption, const QString& ok,
                      const QString& cancel, QWidget* owner);

  // The box of trace `index`, or null when the trace is not in the chart.
  QCheckBox* CheckTrack(int index) const;

  QPushButton* ButtonOk;
  QPushButton* ButtonCancel;
};

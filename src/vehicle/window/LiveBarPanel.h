#pragma once

#include <QFrame>

#include "vehicle/common/LiveBar.h"

class ControlTexts;
class QLabel;

// The live bar `PanelBarra` along the top of the vehicle configuration window: five panels of
// captions and readings (state, speed and injection times, lambda, temperatures and level,
// pressures). It shows a frame worked out by the LiveBar core and lays out the second bank.
class LiveBarPanel final : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kDesignHeight = 75;

  explicit LiveBarPanel(QWidget* parent = nullptr);

  // Registers every caption that comes from the language.
  void AddTexts(ControlTexts& texts);
  // Once, after the window was scaled: where the bank 1 and bank 2 times stand.
  void RememberBankLefts();
  // Second lambda and bank 2 times as the installation has them (`model`: identity byte 1).
  void LayOutBanks(bool twoProbes, bool probeConfigFlag, int model);

  void Show(const vehicle::LiveBarFrame& frame);
  // Every reading `notAvailable`: no link to read from.
  void ShowNotAvailable(const QString& notAvailable);

  QLabel* Label(const char* name) const;
  // The window's design font: Arial, bold, 13 pixels.
  static QFont DesignFont();

 private:
  QLabel* Add(QWidget* panel, const char* name, QRect design);
  QFrame* AddPanel(const char* name, QRect design);
  static void SetBackground(QLabel* label, const QColor& colour);
  QColor ColourOf(vehicle::BarColour colour) const;

  int bank1Left_ = 0;
  int bank2Left_ = 0;
};

/*
 * Moves and runs the label menu's selection, and computes where the captions go on the page.
 */
#include "app/LabelMenu.h"

namespace {
constexpr double kStepOfHeight = 0.9;
constexpr double kUsedWidth = 0.95;
}  // namespace

bool LabelMenu::Up() {
  if (selected_ <= 0) return false;
  --selected_;
  return true;
}

bool LabelMenu::Down() {
  if (selected_ >= Count() - 1) return false;
  ++selected_;
  return true;
}

void LabelMenu::Select(int position) {
  if (position >= 0 && position < Count()) selected_ = position;
}

bool LabelMenu::Enabled(int position) const {
  if (position < 0 || position >= Count()) return false;
  const LabelMenuRow& row = Row(position);
  // A row needs both a command and LabelEnabled::Always to be enabled.
  return row.command && row.enabledWhen == LabelEnabled::Always;
}

bool LabelMenu::Run(int position) const {
  if (!Enabled(position)) return false;
  Row(position).command();
  return true;
}

std::vector<int> LabelMenu::Tops(int count, int labelHeight, int titleHeight, int clientHeight) {
  const int step = static_cast<int>(labelHeight * kStepOfHeight);
  // Example: caption height 30 gives a step of 27; eight captions, title 40 and client 600 give
  // first = (600 - 40 - 216) / 2 + 40 = 212.
  const int first = (clientHeight - titleHeight - count * step) / 2 + titleHeight;
  std::vector<int> tops;
  for (int position = 0; position < count; ++position) tops.push_back(first + position * step);
  return tops;
}

int LabelMenu::Left(int screenWidth, int widestLabel) {
  // Example: screen 1000 wide and widest caption 300 give (950 - 300) * 0.5 = 325.
  return static_cast<int>((screenWidth * kUsedWidth - widestLabel) * 0.5);
}

#pragma once

#include <functional>
#include <utility>
#include <vector>

// When a caption of the label menu can be run; the others are shown greyed.
enum class LabelEnabled {
  Always,
  Never,  // its window is not part of the tool yet
};

// One caption of the label menu: its text, its command and when it can be run. A row without a
// command is never enabled.
struct LabelMenuRow {
  int textId;
  std::function<void()> command;
  LabelEnabled enabledWhen;
};

// The main window's label menu as logic: the captions in their order, one selected, moved by the
// arrow keys and the mouse, the command of each, and where each caption goes on the page.
class LabelMenu {
 public:
  explicit LabelMenu(std::vector<LabelMenuRow> rows = {}) : rows_(std::move(rows)) {}

  int Count() const { return static_cast<int>(rows_.size()); }
  const LabelMenuRow& Row(int position) const {
    return rows_.at(static_cast<std::size_t>(position));
  }
  int Selected() const { return selected_; }
  // Up at the first and down at the last caption change nothing; true when the selection moved.
  bool Up();
  bool Down();
  // Ignores positions outside the list.
  void Select(int position);

  bool Enabled(int position) const;
  // Runs the command of the caption at `position` when it is enabled; false when nothing ran.
  bool Run(int position) const;

  // Tops of the captions: one step of 90 % of a caption's height each, the column centred in the
  // space below the title.
  static std::vector<int> Tops(int count, int labelHeight, int titleHeight, int clientHeight);
  // Left edge of every caption: the widest one centred on 95 % of the screen's width.
  static int Left(int screenWidth, int widestLabel);

 private:
  std::vector<LabelMenuRow> rows_;
  int selected_ = 0;
};

#pragma once

#include <vector>

// The main window's label menu as logic: the captions in their order, one selected, moved by the
// arrow keys and the mouse, and where each caption goes on the page.
class LabelMenu {
 public:
  explicit LabelMenu(int count) : count_(count) {}

  int Count() const { return count_; }
  int Selected() const { return selected_; }
  // Up at the first and down at the last caption change nothing; true when the selection moved.
  bool Up();
  bool Down();
  // Ignores positions outside the list.
  void Select(int position);

  // Tops of the captions: one step of 90 % of a caption's height each, the column centred in the
  // space below the title.
  static std::vector<int> Tops(int count, int labelHeight, int titleHeight, int clientHeight);
  // Left edge of every caption: the widest one centred on 95 % of the screen's width.
  static int Left(int screenWidth, int widestLabel);

 private:
  int count_;
  int selected_ = 0;
};

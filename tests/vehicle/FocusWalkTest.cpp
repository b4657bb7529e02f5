#include <gtest/gtest.h>

#include <array>

#include "vehicle/entry/FocusWalk.h"

namespace {

using vehicle::FocusDirection;
using vehicle::FocusNode;
using vehicle::WalkFocus;

// A control on a chain: shown or not, with links both ways (a plain control has none).
struct Control : FocusNode {
  bool shown = true;
  const FocusNode* next = nullptr;
  const FocusNode* prev = nullptr;
  bool CanTakeFocus() const override { return shown; }
  const FocusNode* Linked(FocusDirection direction) const override {
    return direction == FocusDirection::Next ? next : prev;
  }
};

// a -> b -> c -> d, and back.
struct Chain {
  std::array<Control, 4> controls;
  Chain() {
    for (size_t i = 0; i + 1 < controls.size(); ++i) {
      controls[i].next = &controls[i + 1];
      controls[i + 1].prev = &controls[i];
    }
  }
  Control& operator[](size_t i) { return controls[i]; }
};

TEST(FocusWalk, StepsOverControlsThatCannotTakeTheFocus) {
  Chain chain;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), &chain[1]);
  chain[1].shown = false;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), &chain[2]);
  EXPECT_EQ(WalkFocus(chain[3], FocusDirection::Prev), &chain[2]);
  chain[2].shown = false;
  EXPECT_EQ(WalkFocus(chain[3], FocusDirection::Prev), &chain[0]);
  chain[3].shown = false;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), nullptr);  // the end of the chain
  EXPECT_EQ(WalkFocus(chain[3], FocusDirection::Next), nullptr);  // no link
}

TEST(FocusWalk, APlainControlThatCannotTakeTheFocusEndsTheWalk) {
  Chain chain;
  Control button;  // no links of its own
  button.shown = false;
  chain[1].shown = false;
  chain[1].next = &button;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), nullptr);
  button.shown = true;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), &button);
}

TEST(FocusWalk, ARingEndsAtTheStartOrNowhere) {
  Chain chain;
  chain[3].next = &chain[0];
  for (size_t i = 1; i < 4; ++i) chain[i].shown = false;
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), &chain[0]);
  chain[0].shown = false;  // nobody on the ring can take the focus
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), nullptr);
  // A ring that does not pass the start.
  chain[3].next = &chain[1];
  EXPECT_EQ(WalkFocus(chain[0], FocusDirection::Next), nullptr);
}

}  // namespace

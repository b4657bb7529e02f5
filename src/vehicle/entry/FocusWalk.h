#pragma once

// The keyboard walk of the entry controls: each names the control after it and the one before
// it; a control that cannot take the focus now is stepped over by following its own link.
namespace vehicle {

enum class FocusDirection { Next, Prev };

// A control as the walk sees it. The entry controls report their links; any other control has
// none, so the walk ends at it when it cannot take the focus.
class FocusNode {
 public:
  virtual ~FocusNode() = default;
  // It and its parents are shown and enabled.
  virtual bool CanTakeFocus() const = 0;
  // The control linked in `direction`, or nullptr.
  virtual const FocusNode* Linked(FocusDirection direction) const = 0;
};

// The first control along the links from `start` that can take the focus, or nullptr. Links
// may form a ring: the walk stops when it comes back to a control it has passed, and may end
// at `start` itself.
const FocusNode* WalkFocus(const FocusNode& start, FocusDirection direction);

}  // namespace vehicle

/*
 * Follows the links node by node, remembering each node passed, and returns the first that can
 * take the focus.
 */
#include "vehicle/entry/FocusWalk.h"

#include <unordered_set>

namespace vehicle {

const FocusNode* WalkFocus(const FocusNode& start, FocusDirection direction) {
  std::unordered_set<const FocusNode*> passed;
  for (const FocusNode* node = start.Linked(direction); node != nullptr;
       node = node->Linked(direction)) {
    // A node seen twice means the links ring round without a focusable node.
    if (!passed.insert(node).second) return nullptr;
    if (node->CanTakeFocus()) return node;
  }
  return nullptr;
}

}  // namespace vehicle

#include <gtest/gtest.h>

#include <Qt>

#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/KeyComboRules.h"

namespace {

using vehicle::ComboKeyAction;
using vehicle::KeyComboRules;

TEST(KeyComboRules, KeyTableWithTheListOpenAndClosed) {
  struct Case {
    int key;
    bool open;
    int current;
    ComboKeyAction action;
  } const cases[] = {
      {Qt::Key_Escape, true, 1, ComboKeyAction::Restore},
      {Qt::Key_Escape, false, 1, ComboKeyAction::PassOn},
      {Qt::Key_Up, true, 0, ComboKeyAction::WrapToLast},
      {Qt::Key_Up, true, 1, ComboKeyAction::PassOn},
      {Qt::Key_Up, false, 0, ComboKeyAction::FocusPrev},
      {Qt::Key_Down, true, 2, ComboKeyAction::WrapToFirst},
      {Qt::Key_Down, true, 1, ComboKeyAction::PassOn},
      {Qt::Key_Down, false, 2, ComboKeyAction::FocusNext},
      {Qt::Key_PageUp, true, 1, ComboKeyAction::PassOn},
      {Qt::Key_PageDown, false, 1, ComboKeyAction::Consume},
      {Qt::Key_Left, true, 1, ComboKeyAction::Consume},
      {Qt::Key_Right, false, 1, ComboKeyAction::Consume},
      {Qt::Key_Home, false, 1, ComboKeyAction::PassOn},
      {Qt::Key_A, true, 1, ComboKeyAction::PassOn},
  };
  const KeyComboRules rules;
  for (const Case& c : cases)
    EXPECT_EQ(rules.KeyDown(c.key, c.open, c.current, 3), c.action)
        << std::hex << c.key << " open " << c.open << " at " << c.current;
}

// Enter opens, Enter again confirms what the owner left the list on; Escape goes back to it.
TEST(KeyComboRules, EnterOpensThenConfirmsWhatTheOwnerKept) {
  KeyComboRules rules;
  rules.FocusGained(1);
  EXPECT_TRUE(rules.BeforeKeyPress(vehicle::kEnterKey));  // open the list
  rules.AfterKeyPress(true, 1);
  EXPECT_TRUE(rules.Selecting());
  EXPECT_FALSE(rules.BeforeKeyPress(vehicle::kEnterKey));
  rules.AfterKeyPress(false, 2);  // the owner applied item 2
  EXPECT_FALSE(rules.Selecting());
  EXPECT_EQ(rules.ConfirmedIndex(), 2);

  rules.ListOpened();
  EXPECT_FALSE(rules.BeforeKeyPress(u'x'));  // letters neither open nor confirm
  rules.AfterKeyPress(true, 2);
  EXPECT_EQ(rules.Restore(), 2);
  EXPECT_FALSE(rules.Selecting());

  // The owner answered No (or the unit refused) and put the list back on item 2: a later Escape
  // restores 2, not the pick.
  rules.ListOpened();
  rules.ProgramChanged(0);  // moving in the open list is no program write
  rules.AfterKeyPress(false, 2);
  EXPECT_EQ(rules.ConfirmedIndex(), 2);
  rules.ProgramChanged(0);  // a show step while idle
  EXPECT_EQ(rules.ConfirmedIndex(), 0);
}

TEST(KeyComboRules, AChangeWithTheListClosedIsConfirmedOnceTheOwnerAnswered) {
  KeyComboRules rules;
  rules.FocusGained(0);
  rules.ListOpened();
  EXPECT_FALSE(rules.Changed(true));  // moving in the open list
  EXPECT_TRUE(rules.Changed(false));  // a pick, which closed the list
  EXPECT_FALSE(rules.BeforeKeyPress(vehicle::kEnterKey));
  EXPECT_EQ(rules.ConfirmedIndex(), 0) << "not before the owner answered";
  rules.AfterKeyPress(false, 3);
  EXPECT_EQ(rules.ConfirmedIndex(), 3);
}

}  // namespace

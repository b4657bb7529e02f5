/*
 * Checks ParameterStore, the unit's table of parameters: which ids it holds, their shapes as sized
 * by a KMapSize, factory raw values, bounds checks on Get and Set, and SetHeld. Find returns a
 * HeldParameter pointer, or nullptr for an id that is not held, and that pointer exposes the
 * catalogue entry, the row and column counts and the flat value array. The k-map and the vectors
 * tied to its width take their size from the KMapSize given at construction.
 */
#include <gtest/gtest.h>

#include "unit/ParameterStore.h"

namespace {

// Every parameter the tool reads or writes, through its data store, its configuration transfer,
// its connection and its diagnosis.
constexpr int kToolParameters[] = {
    0,   1,   2,   4,   5,   6,   7,    8,    9,    10,   11,   13,   14,   15,   17,   20,  21,
    22,  23,  25,  26,  27,  28,  29,   31,   32,   33,   36,   37,   42,   43,   52,   53,  54,
    56,  62,  67,  68,  70,  71,  72,   81,   84,   92,   93,   109,  110,  112,  113,  115, 117,
    118, 119, 122, 124, 129, 130, 134,  135,  136,  137,  139,  144,  148,  151,  170,  171, 515,
    524, 528, 530, 536, 542, 571, 572,  585,  586,  587,  588,  591,  594,  595,  603,  607, 623,
    626, 633, 635, 637, 638, 639, 640,  643,  645,  653,  654,  655,  657,  658,  659,  662, 664,
    665, 666, 667, 668, 672, 673, 1140, 1148, 1162, 1173, 1182, 1591, 1597, 1632, 1656, 1660};

TEST(ParameterTable, HoldsEveryParameterTheToolUses) {
  // The default KMapSize is used; ids outside the table, negative ones included, give nullptr.
  const ParameterStore store(KMapSize{});
  for (const int id : kToolParameters) EXPECT_NE(store.Find(id), nullptr) << "parameter " << id;
  EXPECT_EQ(store.Find(3), nullptr);
  EXPECT_EQ(store.Find(999), nullptr);
  EXPECT_EQ(store.Find(2048), nullptr);
  EXPECT_EQ(store.Find(-1), nullptr);
}

TEST(ParameterTable, ShapesFollowTheCatalogueAndTheKMapSize) {
  struct Case {
    int id;
    Shape shape;
    int rows, columns;  // for a unit whose k-map is 10 x 9
  };
  // Vectors 1591, 1597 and 639 follow the k-map width, so with a 10 x 9 map they hold 9 values.
  const Case cases[] = {
      {1, Shape::Scalar, 1, 1},     {633, Shape::Scalar, 1, 1},  {0, Shape::Vector, 1, 20},
      {27, Shape::Vector, 1, 48},   {53, Shape::Vector, 1, 30},  {515, Shape::Vector, 1, 2},
      {1660, Shape::Vector, 1, 15}, {13, Shape::Matrix, 2, 8},   {31, Shape::Matrix, 3, 3},
      {113, Shape::Matrix, 12, 6},  {655, Shape::Matrix, 8, 2},  {1173, Shape::Matrix, 4, 4},
      {84, Shape::Matrix, 10, 9},   {1591, Shape::Vector, 1, 9}, {1597, Shape::Vector, 1, 9},
      {639, Shape::Vector, 1, 9},
  };
  const ParameterStore store(KMapSize{10, 9});
  for (const Case& c : cases) {
    const HeldParameter* held = store.Find(c.id);
    ASSERT_NE(held, nullptr) << c.id;
    EXPECT_EQ(held->entry->shape, c.shape) << c.id;
    EXPECT_EQ(held->rows, c.rows) << c.id;
    EXPECT_EQ(held->columns, c.columns) << c.id;
    // Values are kept flat, with rows times columns entries, so a 2 x 8 matrix holds 16.
    EXPECT_EQ(held->values.size(), static_cast<std::size_t>(c.rows * c.columns)) << c.id;
  }
}

TEST(ParameterTable, FactoryValuesInTheirUnits) {
  struct Case {
    int id, row, column;
    std::int32_t raw;
  };
  // Row 12 and column 11 of 84, and column 11 of 1591, show that the default k-map is 13 x 12 and
  // that its tied vectors hold 12 values.
  const Case cases[] = {
      {515, 0, 0, 1044}, {515, 0, 1, 1},       // option words
      {633, 0, 0, 2560}, {528, 0, 0, 1600},    // time base, change-over rpm
      {15, 0, 0, 127},                         // 25 degrees on the standard sensor
      {42, 0, 0, 0},     {42, 0, 9, 255},      // the raw ends of the breakpoints
      {1591, 0, 0, 781}, {1591, 0, 11, 7031},  // 2 ms and 18 ms in time units
      {655, 7, 1, 1250},                       // 3.2 ms, both cells of the row
      {84, 0, 0, 120},   {84, 12, 11, 118},    // k-map corners
      {113, 11, 5, 106}, {139, 0, 29, 8},     {1597, 0, 11, 6000}, {524, 0, 0, 500},
  };
  const ParameterStore store(KMapSize{});
  for (const Case& c : cases) {
    EXPECT_EQ(store.Get(c.id, c.row, c.column), c.raw)
        << c.id << "[" << c.row << "," << c.column << "]";
  }
}

TEST(ParameterTable, ALargerKMapRepeatsTheLastFactoryRowAndColumn) {
  // In a 16 x 14 map the extra cells repeat the last factory cell (12, 11), and vector 1597
  // extends its last factory value 6000 out to column 13.
  const ParameterStore store(KMapSize{16, 14});
  EXPECT_EQ(store.Get(84, 15, 13), store.Get(84, 12, 11));
  EXPECT_EQ(store.Get(1597, 0, 13), 6000);
}

TEST(ParameterTable, EveryAccessIsBoundsChecked) {
  ParameterStore store(KMapSize{});
  struct Case {
    int id, row, column;
  };
  // One past each end, negative indices, and id 3, which is not held at all.
  const Case outside[] = {{1, 0, 1},   {1, 1, 0},   {0, 0, 20},  {0, 0, -1},
                          {84, 13, 0}, {84, 0, 12}, {84, -1, 0}, {3, 0, 0}};
  for (const Case& c : outside) {
    // Both calls must fail for every case, and a failed Set must not write.
    EXPECT_FALSE(store.Get(c.id, c.row, c.column)) << c.id;
    EXPECT_FALSE(store.Set(c.id, c.row, c.column, 1)) << c.id;
  }
  // SetHeld(false) hides the parameter from Find and Set; SetHeld(true) brings it back with its
  // earlier value 114.
  store.SetHeld(1148, false);
  EXPECT_EQ(store.Find(1148), nullptr);
  EXPECT_FALSE(store.Set(1148, 0, 0, 1));
  store.SetHeld(1148, true);
  EXPECT_EQ(store.Get(1148, 0, 0), 114) << "held again with its values";
}

}  // namespace

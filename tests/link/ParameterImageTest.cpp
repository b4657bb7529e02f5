// The parameter image: every parameter with its shape, and the one bounds check.

#include <gtest/gtest.h>

#include "link/ImageCatalogue.h"
#include "link/KMapZones.h"
#include "link/ParameterImage.h"

namespace {

using datastore::ParameterImage;

TEST(ParameterImage, HoldsEveryCatalogueParameterWithItsShape) {
  ParameterImage image;
  struct Case {
    int parameter;
    int rows;
    int columns;
  };
  // Shapes range from single elements, such as 633 and 26, up to 255 × 255 for parameter 84.
  const Case cases[] = {{0, 1, 20},     {13, 2, 8},     {31, 3, 3},    {53, 1, 30}, {84, 255, 255},
                        {112, 3, 12},   {113, 12, 6},   {515, 1, 2},   {655, 8, 2}, {1173, 4, 4},
                        {1591, 1, 254}, {1597, 1, 255}, {1660, 1, 15}, {633, 1, 1}, {26, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(image.Rows(c.parameter), c.rows) << c.parameter;
    EXPECT_EQ(image.Columns(c.parameter), c.columns) << c.parameter;
  }
  // Writes the last element of every catalogue parameter; reading them all back afterwards shows
  // that no parameter's storage overlaps another's.
  for (const datastore::ImageParameter& p : datastore::ImageCatalogue()) {
    const int last = p.rows * p.columns - 1;
    EXPECT_TRUE(image.Set(p.id, last, p.id + 1)) << p.id;
    EXPECT_EQ(image.Get(p.id, last), p.id + 1) << p.id;
  }
  for (const datastore::ImageParameter& p : datastore::ImageCatalogue()) {
    EXPECT_EQ(image.Get(p.id, p.rows * p.columns - 1), p.id + 1) << "no overlap: " << p.id;
  }
}

TEST(ParameterImage, NothingOutsideAShapeIsReadOrWritten) {
  ParameterImage image;
  image.Set(37, 3, 7);
  image.Set(42, 0, 9);  // the parameter after 37 in the image
  // Parameter 37 has four elements, so index 4 is refused instead of reaching parameter 42.
  EXPECT_FALSE(image.Set(37, 4, 1));
  EXPECT_EQ(image.Get(42, 0), 9);
  // A read outside the shape gives 0.
  EXPECT_EQ(image.Get(37, 4), 0);
  EXPECT_FALSE(image.Set(37, -1, 1));
  EXPECT_FALSE(image.Set(3, 0, 1)) << "not held";
  EXPECT_FALSE(image.Set(2048, 0, 1));
  EXPECT_FALSE(image.Set(-1, 0, 1));
  EXPECT_FALSE(image.Holds(999));
  EXPECT_EQ(image.Rows(999), 0);

  // Parameter 13 is 2 × 8, so column 7 is the last of row 0.
  EXPECT_TRUE(image.SetCell(13, 0, 7, 5));
  EXPECT_FALSE(image.SetCell(13, 0, 8, 6)) << "a column beyond the row is not the next row";
  EXPECT_EQ(image.GetCell(13, 1, 0), 0);
  EXPECT_FALSE(image.SetCell(13, 2, 0, 6));
  EXPECT_EQ(image.GetCell(13, 0, 7), 5);

  // Elements(id, start, count) gives nothing when the range runs past the shape or the count is
  // negative.
  EXPECT_EQ(image.Elements(37, 0, 4).size(), 4u);
  EXPECT_TRUE(image.Elements(37, 1, 4).empty());
  EXPECT_TRUE(image.Elements(37, 0, -1).empty());
  EXPECT_EQ(image.Row(84, 12, 12).size(), 12u);
  // Parameter 84's rows are 0–254, so row 255 gives nothing, and a row of 9 columns exceeds
  // parameter 13's 8.
  EXPECT_TRUE(image.Row(84, 255, 12).empty());
  EXPECT_TRUE(image.Row(13, 0, 9).empty());

  image.Clear();
  // Clear resets every element to 0.
  EXPECT_EQ(image.GetCell(13, 0, 7), 0);
}

TEST(KMapZones, EveryCellOfTheThirteenByTwelveMap) {
  for (int row = 0; row < 13; ++row) {
    for (int col = 0; col < 12; ++col) {
      const datastore::Zone zone = datastore::KMapCellZone(row, col);
      // For example, row 7 is zone row 2 and row 10 is zone row 3; column 5 is zone column 1.
      EXPECT_EQ(zone.row, row < 9 ? row / 3 : 3) << row;
      EXPECT_EQ(zone.column, col == 0 ? 0 : 1) << col;
    }
  }
  // A negative row falls in zone row 0, and a column far past the map in zone column 1.
  EXPECT_EQ(datastore::KMapCellZone(-1, 3).row, 0);
  EXPECT_EQ(datastore::KMapCellZone(40, 40).column, 1);
}

}  // namespace

/*
 * Checks how VirtualEcu, the simulated control unit, reads and writes parameters addressed by data
 * codes. A code names a parameter and, for blocks built with DataCode::Block, an element count.
 * Reads compare the code with the parameter's shape (scalar, vector, or matrix read row by row
 * through ReadElement) and return Ok with values, BadRequest or NotHeld. Writes are checked the
 * same way, read-only parameters return Refused, and a refused write leaves the stored values
 * unchanged. Later tests walk every code the configuration transfer uses and the VirtualEcuOptions
 * that refuse writes or hide parameters.
 */
#include <gtest/gtest.h>

#include <set>

#include "SimHelpers.h"

namespace {

// A block code for parameter 84 with a count of 12, which reads one 12-value row of the k-map; the
// default map accepts rows 0 to 12 and refuses row 13.
const std::uint32_t kKMapRow = DataCode::Block(84, 12);
// Bit 20 lies above the count field, which the "count without the block bit" case places from bit
// 12, so setting it on an otherwise valid scalar code must be refused.
constexpr std::uint32_t kAboveCountBits = 1u << 20;

TEST(Access, ReadsCheckTheCodeAgainstTheShape) {
  struct Case {
    const char* what;
    // The existing comment gives the call; `status` and `size` are what the call must return, and
    // `size` is checked only on Ok.
    bool element;  // ReadElement with `index`, else Read
    std::uint32_t code;
    int index;
    EcuStatus status;
    std::size_t size;
  };
  // Some plain numbers, such as 8963 and 82176, are already block codes and read whole vectors of
  // 2 and 20 values. A bare 515 is a vector read without its count, and Block(515, 3) gives the
  // wrong count for a parameter that holds 2 values. For matrix rows the index is the row, so
  // Block(84, 12) accepts 0 to 12 and returns 12 values.
  const Case cases[] = {
      {"scalar", false, 1, 0, EcuStatus::Ok, 1},
      {"serial number", false, 82176, 0, EcuStatus::Ok, 20},
      {"option words", false, 8963, 0, EcuStatus::Ok, 2},
      {"vehicle record", false, 123189, 0, EcuStatus::Ok, 30},
      {"vector with the wrong N", false, DataCode::Block(515, 3), 0, EcuStatus::BadRequest, 0},
      {"vector read as a scalar", false, 515, 0, EcuStatus::BadRequest, 0},
      {"scalar read as a vector", false, DataCode::Block(1, 1), 0, EcuStatus::BadRequest, 0},
      {"matrix read as a vector", false, kKMapRow, 0, EcuStatus::BadRequest, 0},
      {"not held", false, 700, 0, EcuStatus::NotHeld, 0},
      {"block bit without a count", false, 999, 0, EcuStatus::BadRequest, 0},
      {"bits above the count", false, 1 | kAboveCountBits, 0, EcuStatus::BadRequest, 0},
      {"count without the block bit", false, 1 | (2u << 12), 0, EcuStatus::BadRequest, 0},
      {"element", true, 148, 1, EcuStatus::Ok, 1},
      {"element past the end", true, 148, 2, EcuStatus::BadRequest, 0},
      {"negative element", true, 148, -1, EcuStatus::BadRequest, 0},
      {"element of a scalar", true, 1, 0, EcuStatus::BadRequest, 0},
      {"last matrix row", true, kKMapRow, 12, EcuStatus::Ok, 12},
      {"row past the end", true, kKMapRow, 13, EcuStatus::BadRequest, 0},
      {"negative row", true, kKMapRow, -1, EcuStatus::BadRequest, 0},
      {"row with the wrong N", true, DataCode::Block(84, 10), 0, EcuStatus::BadRequest, 0},
      {"matrix element without a row code", true, 84, 0, EcuStatus::BadRequest, 0},
      {"row of a vector", true, DataCode::Block(515, 2), 0, EcuStatus::BadRequest, 0},
  };
  // One default unit answers every case in turn.
  VirtualEcu ecu;
  for (const Case& c : cases) {
    std::vector<std::int32_t> out;
    const EcuStatus status =
        c.element ? ecu.ReadElement(c.code, c.index, out) : ecu.Read(c.code, out);
    EXPECT_EQ(status, c.status) << c.what;
    // Sizes are compared only for accepted reads; for refused reads the test makes no claim about
    // `out`.
    if (status == EcuStatus::Ok) {
      EXPECT_EQ(out.size(), c.size) << c.what;
    }
  }
}

TEST(Access, WritesLandWhereTheyAimAndBadOnesChangeNothing) {
  VirtualEcu ecu;
  // Row 3 is captured before any write, so that the refused short write to it can later be shown
  // to have changed nothing.
  const std::vector<std::int32_t> row3Before = [&] {
    std::vector<std::int32_t> out;
    ecu.ReadElement(kKMapRow, 3, out);
    return out;
  }();
  // A full row of 12 values, the k-map's default width.
  const std::vector<std::int32_t> ramp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

  // One accepted write of each kind: a scalar, the last of parameter 0's 20 elements, the last
  // k-map cell (12, 11), both option words of 8963 as a block, and a whole row 4.
  EXPECT_EQ(ecu.Write(528, 1801), EcuStatus::Ok);
  EXPECT_EQ(ReadScalar(ecu, 528), 1801);
  EXPECT_EQ(ecu.WriteElement(0, 19, 'x'), EcuStatus::Ok);
  EXPECT_EQ(ReadElementOk(ecu, 0, 19), 'x');
  // WriteCell takes the bare parameter number with row and column, unlike WriteRow, which needs
  // the block code.
  EXPECT_EQ(ecu.WriteCell(84, 12, 11, 200), EcuStatus::Ok);
  EXPECT_EQ(ecu.WriteBlock(8963, {5, 6}), EcuStatus::Ok);
  EXPECT_EQ(ReadOk(ecu, 8963), (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(ecu.WriteRow(kKMapRow, 4, ramp), EcuStatus::Ok);

  struct Case {
    const char* what;
    EcuStatus status;
  };
  // Each refused write runs while the table is built, before any statuses are checked. The cases
  // are one past each end (element 20 of 20, row 13 of 13, column 12 of 12), rows or blocks with
  // too few values, and shapes that do not match the call.
  const Case refused[] = {
      {"element past the end", ecu.WriteElement(0, 20, 'y')},
      {"cell row past the end", ecu.WriteCell(84, 13, 0, 1)},
      {"cell column past the end", ecu.WriteCell(84, 0, 12, 1)},
      {"row past the end", ecu.WriteRow(kKMapRow, 13, ramp)},
      {"short row", ecu.WriteRow(kKMapRow, 3, {1, 2, 3})},
      {"short block", ecu.WriteBlock(8963, {1})},
      {"scalar write to a vector", ecu.Write(515, 1)},
      {"element write to a matrix", ecu.WriteElement(84, 0, 1)},
  };
  for (const Case& c : refused) EXPECT_EQ(c.status, EcuStatus::BadRequest) << c.what;

  EXPECT_EQ(ecu.Write(633, 1), EcuStatus::Refused) << "the time base is read-only";
  // Parameter 700 is not held, so its writes fail with NotHeld, not Refused.
  EXPECT_EQ(ecu.Write(700, 1), EcuStatus::NotHeld);

  std::vector<std::int32_t> out;
  // Reading the rows back shows that the accepted writes landed: the cell written at (12, 11) is
  // the last value of row 12.
  ASSERT_EQ(ecu.ReadElement(kKMapRow, 12, out), EcuStatus::Ok);
  EXPECT_EQ(out[11], 200);
  ASSERT_EQ(ecu.ReadElement(kKMapRow, 4, out), EcuStatus::Ok);
  EXPECT_EQ(out, ramp);
  ASSERT_EQ(ecu.ReadElement(kKMapRow, 3, out), EcuStatus::Ok);
  EXPECT_EQ(out, row3Before) << "a refused row write changes nothing";
  EXPECT_EQ(ReadOk(ecu, 8963), (std::vector<std::int32_t>{5, 6}));
  // The read-only time base keeps its factory value 2560 after the refused write.
  EXPECT_EQ(ReadScalar(ecu, 633), 2560);
}

// Every code the tool's configuration transfer uses, read and written back as the transfer does.
TEST(Access, ServesEveryCodeOfTheConfigurationTransfer) {
  // Each scalar is read and written back unchanged, as the transfer does, so the only write
  // failures allowed are the read-only refusals.
  const std::uint32_t scalars[] = {
      1,   2,   4,   5,   6,   7,   8,   9,   10,  11,  15,  17,  20,  21,  22,  23,  26,
      32,  33,  36,  52,  54,  56,  62,  67,  68,  70,  71,  72,  109, 110, 117, 118, 119,
      122, 134, 135, 136, 137, 144, 171, 528, 530, 536, 542, 571, 572, 585, 587, 588, 591,
      594, 595, 603, 633, 637, 638, 640, 653, 654, 658, 659, 662, 668, 1140};
  // Each vector must read exactly the count decoded from its own code before it is written back as
  // one block.
  const std::uint32_t vectors[] = {8963,  21898, 123275, 50999,  51005, 50047, 82176, 49932, 41241,
                                   16677, 41258, 37163,  123189, 20765, 20764, 16721, 41308, 37213,
                                   62303, 63328, 17263,  50034,  24947, 26488, 62331, 63356, 12673,
                                   49538, 50051, 9093,   8596,   9034,  9105,  12695, 33688, 41881,
                                   41882, 13211, 50590,  17312,  9121,  8618,  33038};
  struct Rows {
    std::uint32_t code;
    int rows;
  };
  // Matrix codes with their row counts; every row is read and written back in turn, and all of
  // these writes are expected to succeed.
  const Rows matrices[] = {{33037, 2},  {12575, 3}, {49492, 13}, {49520, 3},
                           {24945, 12}, {9103, 8},  {17813, 4}};
  // These are parameter numbers, not codes. expectedWrite decodes each code to its parameter, so a
  // block code of a read-only parameter also expects Refused; Decode's result is dereferenced
  // directly, so each listed code has to be one that Decode accepts.
  const std::set<int> readOnly = {2, 14, 21, 32, 33, 67, 68, 588, 603, 633};
  const auto expectedWrite = [&](std::uint32_t code) {
    const int parameter = DataCode::Decode(code)->parameter;
    return readOnly.count(parameter) != 0 ? EcuStatus::Refused : EcuStatus::Ok;
  };

  VirtualEcu ecu;
  for (const std::uint32_t code : scalars) {
    const std::int32_t value = ReadScalar(ecu, static_cast<int>(code));
    EXPECT_EQ(ecu.Write(code, value), expectedWrite(code)) << code;
  }
  for (const std::uint32_t code : vectors) {
    const auto values = ReadOk(ecu, code);
    EXPECT_EQ(values.size(), static_cast<std::size_t>(DataCode::Decode(code)->count)) << code;
    EXPECT_EQ(ecu.WriteBlock(code, values), expectedWrite(code)) << code;
  }
  for (const Rows& m : matrices) {
    for (int r = 0; r < m.rows; ++r) {
      std::vector<std::int32_t> row;
      ASSERT_EQ(ecu.ReadElement(m.code, r, row), EcuStatus::Ok) << m.code << " row " << r;
      EXPECT_EQ(ecu.WriteRow(m.code, r, row), EcuStatus::Ok) << m.code << " row " << r;
    }
  }
  // Parameter 27 holds 48 elements, and each is written back singly with the value just read.
  for (int i = 0; i < 48; ++i)
    EXPECT_EQ(ecu.WriteElement(27, i, ReadElementOk(ecu, 27, i)), EcuStatus::Ok);
  EXPECT_EQ(ReadElementOk(ecu, 124, 1), 2) << "the pressure table width the transfer asks for";
}

TEST(Access, OptionsRefuseWritesAndHideParameters) {
  VirtualEcuOptions some;
  // refusedWrites blocks writes to 528 while keeping its factory 1600, and other parameters such
  // as 17 stay writable.
  some.refusedWrites = {528};
  // notHeld hides 171 and 27 from reads, writes and element reads alike, so they answer NotHeld.
  some.notHeld = {171, 27};
  VirtualEcu ecu(some);
  EXPECT_EQ(ecu.Write(528, 1800), EcuStatus::Refused);
  EXPECT_EQ(ReadScalar(ecu, 528), 1600);
  EXPECT_EQ(ecu.Write(17, 30), EcuStatus::Ok);
  std::vector<std::int32_t> out;
  EXPECT_EQ(ecu.Read(171, out), EcuStatus::NotHeld);
  EXPECT_EQ(ecu.Write(171, 1), EcuStatus::NotHeld);
  EXPECT_EQ(ecu.ReadElement(27, 0, out), EcuStatus::NotHeld);

  VirtualEcuOptions all;
  // refuseAllWrites refuses every form of write, while reads still return the factory option words
  // 1044 and 1.
  all.refuseAllWrites = true;
  VirtualEcu locked(all);
  EXPECT_EQ(locked.WriteElement(0, 0, 'A'), EcuStatus::Refused);
  EXPECT_EQ(locked.WriteBlock(8963, {0, 0}), EcuStatus::Refused);
  EXPECT_EQ(locked.WriteCell(84, 0, 0, 1), EcuStatus::Refused);
  EXPECT_EQ(ReadOk(locked, 8963), (std::vector<std::int32_t>{1044, 1})) << "reads still work";
}

}  // namespace

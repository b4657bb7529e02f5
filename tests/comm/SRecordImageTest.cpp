#include <gtest/gtest.h>

#include <string>

#include "SRecordImage.h"

namespace {

TEST(SRecordImageTest, PlacesRecordsAtTheirAddressesAndFillsGaps) {
  // S1 at 0x0010: 01 02; S2 at 0x000014: AA; S9 end. Checksums computed by hand.
  const char* text =
      "S00600004844521B\r\n"
      "S10500100102E7\r\n"
      "S2050000 14AA3C\n";
  // The third line has a blank inside: rejected.
  EXPECT_FALSE(SRecordImage::Parse(text));

  const char* good =
      "S00600004844521B\r\n"
      "S10500100102E7\r\n"
      "S205000014AA3C\n"
      "S9030000FC\n";
  const auto image = SRecordImage::Parse(good);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->baseAddress, 0x10u);
  EXPECT_EQ(image->bytes, (std::vector<std::uint8_t>{0x01, 0x02, 0xFF, 0xFF, 0xAA}));
}

TEST(SRecordImageTest, RejectsDamagedText) {
  const char* cases[] = {
      "S10500100102E8\n",                      // checksum
      "S10500100102E\n",                       // odd digit count
      "S10600100102E7\n",                      // count says more than the line holds
      "S40500100102E7\n",                      // unknown record type
      "X10500100102E7\n",                      // not a record
      "S10500100102E7\nS10500100102E7\n",      // same address twice
      "S10500100102E7\nS1040011AA40\n",        // overlapping records
      "S3060000000001F8\nS3064000000001B8\n",  // span of 1 GiB
      "",                                      // no data
      "S9030000FC\n",                          // no data
  };
  for (const char* text : cases) EXPECT_FALSE(SRecordImage::Parse(text)) << text;
}

// A record starting first but ending after a later one was copied into an image sized by the
// later record's end, before the overlap was seen.
TEST(SRecordImageTest, RejectsARecordInsideAnEarlierOneWithoutWritingPastTheImage) {
  std::string text = "S1430000";  // 64 bytes of 0x5A at 0x0000
  for (int i = 0; i < 64; ++i) text += "5A";
  text += "3C\nS104000101F9\n";  // one byte at 0x0001, inside the first record
  EXPECT_FALSE(SRecordImage::Parse(text));
}

}  // namespace

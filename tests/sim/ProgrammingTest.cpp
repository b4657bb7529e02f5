/*
 * Checks that FirmwareImage builds images which verify and names each kind of damage, that its CRC
 * matches the standard check value, and that VirtualEcu reprogramming behaves as expected. Program
 * is refused until BeginProgramming. A refused image leaves the unit without an application. A
 * good image then restores it. EndProgramming raises a restart request, and the unit turns ready
 * only after Advance has covered restartMs. Every image carries the same 300-byte payload, so only
 * the header fields differ between tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "SimHelpers.h"
#include "unit/FirmwareImage.h"

namespace {

std::vector<std::uint8_t> Payload() {
  // 300 bytes is the payload length the size check below expects beyond kHeaderSize.
  std::vector<std::uint8_t> payload(300);
  // The value is i*7 cut to 8 bits, so the bytes are not all alike; for example i = 40 gives 280,
  // stored as 24.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  return payload;
}

// The defaults (model 30, firmware 5.2) match the default VirtualEcuOptions model and the version
// the header checks expect.
std::vector<std::uint8_t> GoodImage(int model = 30, int major = 5, int minor = 2) {
  return FirmwareImage::Build({model, major, minor}, Payload());
}

TEST(FirmwareImage, BuiltImagesPassAndDamagedOnesAreNamed) {
  FirmwareImage::Header header;
  ASSERT_EQ(FirmwareImage::Verify(GoodImage(), 30, header), FirmwareImage::Check::Ok);
  EXPECT_EQ(header.firmwareMajor, 5);
  EXPECT_EQ(header.firmwareMinor, 2);
  EXPECT_EQ(GoodImage().size(), FirmwareImage::kHeaderSize + 300);

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    FirmwareImage::Check check;
  };
  // Each case damages one byte offset. Byte 0 is expected to be the magic, 4 the format, 5 the
  // model and 8 and 11 the length field. Byte 6 is a version byte that only the checksum catches.
  const Case cases[] = {
      {"truncated header", [](auto& i) { i.resize(10); }, FirmwareImage::Check::TooShort},
      {"empty", [](auto& i) { i.clear(); }, FirmwareImage::Check::TooShort},
      {"magic", [](auto& i) { i[0] = 'X'; }, FirmwareImage::Check::BadMagic},
      {"format version", [](auto& i) { i[4] = 2; }, FirmwareImage::Check::BadFormat},
      {"model", [](auto& i) { i[5] = 31; }, FirmwareImage::Check::WrongModel},
      {"length field", [](auto& i) { i[8] ^= 1; }, FirmwareImage::Check::BadLength},
      {"huge length", [](auto& i) { i[11] = 0x7F; }, FirmwareImage::Check::BadLength},
      {"truncated payload", [](auto& i) { i.pop_back(); }, FirmwareImage::Check::BadLength},
      {"payload byte", [](auto& i) { i[100] ^= 0x40; }, FirmwareImage::Check::BadChecksum},
      {"version byte", [](auto& i) { i[6] = 9; }, FirmwareImage::Check::BadChecksum},
  };
  for (const Case& c : cases) {
    // A fresh image per case, so one case's damage never carries into the next.
    auto image = GoodImage();
    c.damage(image);
    EXPECT_EQ(FirmwareImage::Verify(image, 30, header), c.check) << c.what;
  }
}

TEST(FirmwareImage, Crc32OfTheStandardCheckString) {
  const std::string check = "123456789";
  const std::vector<std::uint8_t> bytes(check.begin(), check.end());
  // 0xCBF43926 is the well-known CRC-32 check value for "123456789" when the start value is 0.
  EXPECT_EQ(FirmwareImage::Crc32(0, bytes), 0xCBF43926u);
}

TEST(Programming, ABadImageLeavesNoApplicationUntilAGoodOne) {
  VirtualEcuOptions options;
  options.restartMs = 1000;
  VirtualEcu ecu(options);
  // Without BeginProgramming, Program refuses even a good image and the application stays valid.
  EXPECT_EQ(ecu.Program(GoodImage()), VirtualEcu::kProgramNotStarted);
  EXPECT_TRUE(ecu.IsApplicationValid()) << "nothing happens without BeginProgramming";

  ASSERT_EQ(ecu.BeginProgramming(), EcuStatus::Ok);
  EXPECT_FALSE(ecu.IsReady());
  auto broken = GoodImage();
  broken[200] ^= 1;
  // The flipped payload byte is expected to fail only the checksum.
  EXPECT_EQ(ecu.Program(broken), VirtualEcu::kProgramBadChecksum);
  EXPECT_EQ(ecu.Program(GoodImage(31)), VirtualEcu::kProgramWrongModel);
  // The refused images have already invalidated the application.
  EXPECT_FALSE(ecu.IsApplicationValid());
  ASSERT_EQ(ecu.EndProgramming(), EcuStatus::Ok);
  EXPECT_TRUE(ecu.TakeRestartRequest());
  ecu.Advance(5000);
  EXPECT_FALSE(ecu.IsReady()) << "the boot loader has no application to start";
  EXPECT_EQ(ReadScalar(ecu, 2), 0);
  std::vector<std::int32_t> out;
  EXPECT_EQ(ecu.Read(1, out), EcuStatus::NotReady);
  // Byte 3 of the identity is the firmware major, which stays at the old 4 until a good image is
  // accepted.
  EXPECT_EQ(ecu.Identity()[3], 4) << "the identity still answers with the old version";

  ASSERT_EQ(ecu.BeginProgramming(), EcuStatus::Ok);
  EXPECT_EQ(ecu.Program(GoodImage(30, 5, 2)), 0);
  EXPECT_TRUE(ecu.IsApplicationValid());
  ASSERT_EQ(ecu.EndProgramming(), EcuStatus::Ok);
  EXPECT_TRUE(ecu.TakeRestartRequest());
  EXPECT_FALSE(ecu.IsReady());
  // This 1000 equals options.restartMs, the exact delay after which the unit is ready again.
  ecu.Advance(1000);
  EXPECT_TRUE(ecu.IsReady());
  EXPECT_EQ(ecu.Identity()[3], 5);
  // Byte 2 of the identity holds the minor version.
  EXPECT_EQ(ecu.Identity()[2], 2);
  EXPECT_EQ(ReadScalar(ecu, 528), 1600) << "the configuration survives reprogramming";
}

TEST(Programming, VariantsOfTheUnit) {
  VirtualEcuOptions family;
  family.model = 3;
  family.subModel = 37;
  family.firmwareMajor = 3;
  VirtualEcu ecu(family);
  ASSERT_EQ(ecu.BeginProgramming(), EcuStatus::Ok);
  // A family unit rejects an image built for its family model 3 and accepts one built for its
  // subModel 37.
  EXPECT_EQ(ecu.Program(GoodImage(3)), VirtualEcu::kProgramWrongModel);
  EXPECT_EQ(ecu.Program(GoodImage(37, 4, 10)), 0) << "a family unit takes its real model's image";
  ASSERT_EQ(ecu.EndProgramming(), EcuStatus::Ok);
  // 5000 ms covers the default restart delay, so the new firmware 4.10 is running by now.
  ecu.Advance(5000);
  EXPECT_EQ(ReadElementOk(ecu, 124, 1), 2) << "the new firmware keeps the word-wide table";
  std::vector<std::int32_t> out;
  EXPECT_EQ(ecu.Read(DataCode::Block(1660, 15), out), EcuStatus::Ok);

  VirtualEcuOptions weak;
  weak.lowBattery = true;
  VirtualEcu low(weak);
  ASSERT_EQ(low.BeginProgramming(), EcuStatus::Ok);
  // A low battery refuses programming after BeginProgramming has already taken the application
  // away.
  EXPECT_EQ(low.Program(GoodImage()), VirtualEcu::kProgramLowBattery);
  EXPECT_FALSE(low.IsApplicationValid());

  VirtualEcuOptions empty;
  empty.applicationValid = false;
  VirtualEcu blank(empty);
  EXPECT_FALSE(blank.IsApplicationValid());
  EXPECT_FALSE(blank.IsReady());
  std::vector<std::uint8_t> record;
  EXPECT_EQ(blank.ReadLive(VirtualEcu::kLiveValuesCode, record), EcuStatus::NotReady);
}

}  // namespace

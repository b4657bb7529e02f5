// The diagnosis list's rules: which rows show, in which order, with which captions, and the
// operating times' text.

#include <gtest/gtest.h>

#include <map>

#include "service/FaultList.h"

namespace {

using service::FaultList;

// Indexed by fault number, eight faults to a word: fault 8 is bit 0x01 of word 1, and fault 31
// (bit 0x80 of word 3) lies past the list's end, so it has no name here.
const QStringList kNames = {"Iniettori gas",
                            "Collegamento iniettori benzina",
                            "Elettrovalvola serbatoio",
                            "Elettrovalvola riduttore",
                            "Sensore pressione gas",
                            "Sensore map",
                            "Sensore temperatura gas",
                            "Sensore temperatura acqua",
                            "Presenza commutatore"};

class FaultListTest : public ::testing::Test {
 protected:
  // The detail callback counts its reads per fault and returns detail_'s value, zero for a fault
  // never set; detailReads_ then shows whether a word's details were fetched again.
  FaultList list_{kNames, QStringLiteral("Diagnosi"), [this](int fault) {
                    ++detailReads_[fault];
                    return detail_[fault];
                  }};
  std::map<int, std::uint32_t> detail_;
  std::map<int, int> detailReads_;

  QStringList Captions() const {
    QStringList out;
    for (const FaultList::Row& r : list_.Rows()) out << r.caption;
    return out;
  }
};

TEST_F(FaultListTest, FirstRefreshListsFaultsHighestFirstWithInjectorLetters) {
  detail_[0] = 0x05;
  list_.Update({0x05, 0, 0, 0, 0}, true);
  EXPECT_EQ(Captions(), QStringList({"Elettrovalvola serbatoio", "Iniettori gas (A, C)"}));
  EXPECT_EQ(list_.Rows()[0].fault, 2);
  EXPECT_EQ(list_.Rows()[1].fault, 0);
}

TEST_F(FaultListTest, ClearedBitRemovesOnlyItsRowAndUnchangedWordsAreNotReread) {
  detail_[1] = 0x80;
  list_.Update({0x02 | 0x10, 0x01, 0, 0, 0}, true);
  ASSERT_EQ(Captions(), QStringList({"Presenza commutatore", "Sensore pressione gas",
                                     "Collegamento iniettori benzina (H)"}));
  detail_[1] = 0x01;
  // Not forced and word 0 is unchanged, so fault 1's detail is not read again even though detail_
  // now holds 0x01; only word 1's cleared bit takes away fault 8's row.
  list_.Update({0x02 | 0x10, 0x00, 0, 0, 0}, false);
  // Word 0 did not change: its rows stay as they were, with the old injector letters.
  EXPECT_EQ(Captions(),
            QStringList({"Sensore pressione gas", "Collegamento iniettori benzina (H)"}));
  EXPECT_EQ(detailReads_[1], 1);
}

TEST_F(FaultListTest, LaterFaultGoesOnTopAndUnnamedFaultsShowTheirNumber) {
  list_.Update({0x08, 0, 0, 0, 0}, true);
  // Faults 5 and 31 arrive together and go above the older fault 3, highest first; 31 shows the
  // prefix given at construction followed by its number.
  list_.Update({0x08 | 0x20, 0, 0, 0x80, 0}, false);
  EXPECT_EQ(Captions(), QStringList({"Diagnosi 31", "Sensore map", "Elettrovalvola riduttore"}));
}

TEST_F(FaultListTest, InjectorFaultWithoutLettersShowsTheNameAlone) {
  // detail_ holds nothing for fault 0, so the callback returns zero and no letters follow the
  // name.
  list_.Update({0x01, 0, 0, 0, 0}, true);
  EXPECT_EQ(Captions(), QStringList({"Iniettori gas"}));
}

TEST_F(FaultListTest, ClearLooksAtEveryWordAgain) {
  list_.Update({0x04, 0, 0, 0, 0}, true);
  list_.Clear();
  EXPECT_TRUE(list_.Rows().empty());
  // The unit still reports the fault: unchanged word, yet it shows again without force.
  list_.Update({0x04, 0, 0, 0, 0}, false);
  EXPECT_EQ(Captions(), QStringList({"Elettrovalvola serbatoio"}));
}

TEST(OperatingTimeTextTest, HoursAndTwoDigitMinutesWithATrailingBlank) {
  const struct {
    int minutes;
    const char* text;
  } cases[] = {{0, "0:00 "}, {65, "1:05 "}, {120, "2:00 "}, {125, "2:05 "}, {6000, "100:00 "}};
  for (const auto& c : cases)
    EXPECT_EQ(service::OperatingTimeText(c.minutes), QLatin1String(c.text)) << c.minutes;
}

TEST(InjectorCaptionTest, LettersOfTheSetBitsLowestFirst) {
  EXPECT_EQ(service::InjectorCaption("X", 0xFF), QStringLiteral("X (A, B, C, D, E, F, G, H)"));
  // Only bits 0 to 7 map to the letters A to H: 0x100 sets bit 8 alone, so neither letters nor
  // brackets are added.
  EXPECT_EQ(service::InjectorCaption("X", 0x100), QStringLiteral("X"));
}

}  // namespace

#include "texts/text_table.h"

#include <gtest/gtest.h>

namespace kronopax::texts {
namespace {

TEST(TextTable, ParsesRowsKeepingBlanksAndSkippingBadRows) {
  const TextTable t = TextTable::Parse(
      "base\tturkish\tenglish\tfrench\n"
      "30190\t Saat : \t Hour(s) : \t Heure(s)\r\n"
      "oops\ta\tb\tc\n"
      "30200\tonly\ttwo\n");
  EXPECT_EQ(t.Lookup(30190, kTurkish), " Saat : ");
  EXPECT_EQ(t.Lookup(30190, kEnglish), " Hour(s) : ");
  EXPECT_EQ(t.Text(30193), " Heure(s)");
  EXPECT_FALSE(t.Has(30202));
  EXPECT_EQ(t.Size(), 3u);
}

TEST(TextTable, BuiltinHoldsTheProductNameAndTheLanguageNames) {
  const TextTable& t = TextTable::Builtin();
  EXPECT_EQ(t.Text(10102), "KRONOPAX");
  EXPECT_EQ(t.Text(33001), "Turkçe");
  EXPECT_EQ(t.Text(33002), "English");
  EXPECT_EQ(t.Text(33003), "Français");
}

TEST(CaptionText, DoubledAmpersandShowsAsOne) {
  EXPECT_EQ(CaptionText("SCORIX && MOVE NUMBER"), "SCORIX & MOVE NUMBER");
  EXPECT_EQ(CaptionText("a &&&& b"), "a && b");
  EXPECT_EQ(CaptionText("no marks"), "no marks");
}

}  // namespace
}  // namespace kronopax::texts

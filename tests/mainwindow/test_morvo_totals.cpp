// Keeping a heat-loss calculation in the totals table, and the two ways to the totals window.

#include "tests/support/program_fixture.h"

#include "base/calc/size_tables.h"
#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

namespace kalvano {
namespace {

using testing::TestProgram;

QStringList fields(const std::string& record) {
    QStringList parts = QString::fromStdString(record).split(QLatin1Char('\t'));
    EXPECT_TRUE(parts.value(0).isEmpty()) << "a record begins with a tab";
    parts.removeFirst();
    return parts;
}

TEST(MorvoTotals, AddKeepsWhatTheWindowShows) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.txtT[2].userReplace(QStringLiteral("30"));
    m.txtT[3].userReplace(QStringLiteral("48"));
    m.cmdAdd.userClick();

    const std::vector<std::string>& table = *t.data().arrTotal;
    ASSERT_EQ(table.size(), 3u);  // header, record, spare
    EXPECT_TRUE(table[2].empty());
    EXPECT_EQ(fields(table[1]),
              (QStringList{"Kalvano Tube A", "Steel pipe", "0.039", "12.5", "80", "15", "30", "48", "0.038", "0.039",
                           "12.5", "19.3", "122.5", "18.4", "85%", "104.13", "7.74", "6.15", "74.97"}));
    EXPECT_TRUE(m.picTotal.visible());
    EXPECT_TRUE(m.cmdToolBar0[0].visible());

    // The same calculation again gives an identical record.
    m.cmdAdd.userClick();
    ASSERT_EQ(t.data().arrTotal->size(), 4u);
    EXPECT_EQ((*t.data().arrTotal)[2], (*t.data().arrTotal)[1]);
}

// A number still being typed is finished, as leaving its box would, before the record takes it.
TEST(MorvoTotals, AddFinishesATypedNumberFirst) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.txtT[0].userReplace(QStringLiteral("-0"));
    ASSERT_EQ(m.txtT[0].text(), QStringLiteral("-0"));
    m.txtT[2].userReplace(QStringLiteral("30.0"));
    ASSERT_EQ(m.txtT[2].text(), QStringLiteral("30.0"));
    m.cmdAdd.userClick();

    const QStringList record = fields((*t.data().arrTotal)[1]);
    EXPECT_EQ(record[4], QStringLiteral("0"));
    EXPECT_EQ(record[6], QStringLiteral("30"));
    EXPECT_TRUE(m.typedAhead.empty());
}

TEST(MorvoTotals, SheetRecordKeepsAnEmptyDiameterField) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdToolBar1[FlatSheet].userClick();
    m.Combo1.userPick(5);
    m.cmdAdd.userClick();
    const QStringList record = fields((*t.data().arrTotal)[1]);
    ASSERT_EQ(record.size(), 19);
    EXPECT_EQ(record[0], QStringLiteral("Kalvano Sheet F"));
    EXPECT_EQ(record[1], QStringLiteral("Flat sheet"));
    EXPECT_EQ(record[7], QString());                // the diameter, column 8
    EXPECT_EQ(record[8], QStringLiteral("0.038"));  // the product λ in column 9, as a pipe's
}

TEST(MorvoTotals, ResetKeepsOnlyTheNewRecordAndClearedResultsStayAsEmptyFields) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdAdd.userClick();
    m.cmdAdd.userClick();
    m.Label4[7].setCaption(QString());
    m.Fill_Calculation_list(m.Combo1.text(), true);
    const std::vector<std::string>& table = *t.data().arrTotal;
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].front(), '~');
    const QStringList record = fields(table[1]);
    ASSERT_EQ(record.size(), 19);
    EXPECT_EQ(record[16], QString());
}

TEST(MorvoTotals, ActivationShowsTheTotalsWaysOnlyWithRecords) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdAdd.userClick();
    m.Form_Activate();
    EXPECT_TRUE(m.picTotal.visible());
    EXPECT_TRUE(m.cmdToolBar0[0].visible());

    m.setHeaders();  // the header and the spare only
    ASSERT_EQ(t.data().arrTotal->size(), 2u);
    m.Form_Activate();
    EXPECT_FALSE(m.picTotal.visible());
    EXPECT_FALSE(m.cmdToolBar0[0].visible());

    t.data().arrTotal.reset();  // no table at all
    m.picTotal.setVisible(true);
    m.Form_Activate();
    EXPECT_FALSE(m.picTotal.visible());
    // Adding to a table that does not exist makes it first.
    m.cmdAdd.userClick();
    EXPECT_EQ(t.data().arrTotal->size(), 3u);
}

TEST(MorvoTotals, TotalsIconOpensTheTotalsWindowModeless) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    m.cmdAdd.userClick();
    m.picTotal.userClick();
    forms::Form* total = t.loaded(windows::kTotal);
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->visible());
    EXPECT_FALSE(total->isModal());
}

}  // namespace
}  // namespace kalvano

// A keystroke draws again only what it changed: the summary line and the object picture are
// drawn when their text or drawing changes, not on every recalculation.

#include "tests/support/paint_counter.h"
#include "tests/support/program_fixture.h"

#include "mainwindow/morvo.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <map>
#include <memory>
#include <utility>

namespace kalvano {
namespace {

using testing::PaintCounter;
using testing::runPendingPaints;
using testing::TestProgram;

TEST(MorvoRepaint, AKeystrokeDrawsTheSummaryLineAndThePictureOnlyWhenTheyChange) {
    TestProgram t;
    t.start();
    Morvo& m = t.morvo();
    ASSERT_TRUE(m.Label6.visible() && m.Picture2.visible()) << "the heat-loss mode shows both";

    struct Case {
        const char* what;
        forms::TextBox& box;
        const char* before;  // written by code, untimed
        const char* keys;    // typed over the whole text
        bool summaryDrawn, pictureDrawn;
    };
    // In this order, so that each case meets insulation and its savings change with the length.
    const Case cases[] = {
        {"thickness 0 -> 10: the picture changes", m.txtT[2], "0", "10", false, true},
        {"medium 80 -> 81: only the results change", m.txtT[0], "80", "81", false, false},
        {"length 1 -> 25: the summary line changes", m.txtmtrs, "1", "25", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.box.setText(QString::fromLatin1(c.before));
        auto* edit = static_cast<QLineEdit*>(c.box.widget());
        edit->setFocus();
        runPendingPaints();
        const QString summary = m.Label6.caption();
        PaintCounter summaryPaints(*m.Label6.widget()), picturePaints(*m.Picture2.widget());
        std::map<int16_t, std::pair<QString, std::unique_ptr<PaintCounter>>> results;
        for (auto [k, label] : m.Label4) results[k] = {label.caption(), std::make_unique<PaintCounter>(*label.widget())};
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        runPendingPaints();

        // The results that changed are drawn: the window does paint.
        int changed = 0;
        for (auto [k, label] : m.Label4) {
            const auto& [before, paints] = results[k];
            if (label.caption() == before) continue;
            ++changed;
            EXPECT_GT(paints->paints, 0) << "Label4(" << k << ")";
        }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(m.Label6.caption() != summary, c.summaryDrawn);
        EXPECT_EQ(summaryPaints.paints > 0, c.summaryDrawn);
        EXPECT_EQ(picturePaints.paints > 0, c.pictureDrawn);
    }
}

}  // namespace
}  // namespace kalvano

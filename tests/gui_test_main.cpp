#include "private_home.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace {

// The font Debian paints the program's Chinese in, from fonts-wqy-microhei.
const QString ChineseFont = QStringLiteral("WenQuanYi Micro Hei");

// The window tests measure Chinese text as it is painted: its width in a
// caption, its lines on the canvas, the contrast of its thin strokes. In
// another font, or in none (boxes), those measures change, and a test would
// fail on a number that says nothing of the cause. Empty when Chinese is
// painted in the font; otherwise what is missing.
QString chineseFontProblem()
{
    if (!QFontDatabase::families().contains(ChineseFont))
        return QStringLiteral("the font %1 (Debian package fonts-wqy-microhei) is not installed; the window "
                              "tests measure Chinese text as it paints it")
            .arg(ChineseFont);
    // Simplified and traditional characters, laid out in the font the
    // windows use, as fontconfig completes it.
    QTextLayout layout(QStringLiteral("信号源訊號源"), QApplication::font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList others;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QString family = run.rawFont().familyName();
        if (family != ChineseFont || run.glyphIndexes().contains(0u))
            others << (family.isEmpty() ? QStringLiteral("no font") : family);
    }
    if (others.isEmpty())
        return QString();
    others.removeDuplicates();
    return QStringLiteral("Chinese text is painted in %1, not in %2 (Debian package fonts-wqy-microhei); the "
                          "window tests measure Chinese text as that font paints it")
        .arg(others.join(QStringLiteral(", ")), ChineseFont);
}

} // namespace

// Entry point of the window tests: a QApplication on the offscreen platform
// unless the caller chose another (to watch the windows under Xvfb, say), in
// a home and runtime folder of the run's own.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const PrivateHome home;
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Without the font, or without folders of their own, every test fails,
    // naming it, and none runs: a failure in gtest's environment set-up would
    // leave them reported as skipped. Listing the tests (their discovery at
    // build time) needs neither.
    if (!GTEST_FLAG_GET(list_tests)) {
        if (!home.problem().empty()) {
            std::cerr << "[  FAILED  ] " << home.problem() << std::endl;
            return 1;
        }
        const QString problem = chineseFontProblem();
        if (!problem.isEmpty()) {
            std::cerr << "[  FAILED  ] " << problem.toStdString() << std::endl;
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}

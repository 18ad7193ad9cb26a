#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringList>
#include <QTextLayout>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The font Debian paints the program's Chinese in, from fonts-wqy-microhei.
const QString ChineseFont = QStringLiteral("WenQuanYi Micro Hei");

// The window tests measure Chinese text as it is painted: its width in a
// caption, its lines on the canvas, the contrast of its thin strokes. In
// another font, or in none (boxes), those measures change, and a test would
// fail on a number that says nothing of the cause; so without the font every
// window test fails first, naming what is missing.
class ChineseFontCheck : public testing::Environment
{
public:
    void SetUp() override
    {
        if (!QFontDatabase::families().contains(ChineseFont)) {
            FAIL() << "the font " << ChineseFont.toStdString()
                   << " (Debian package fonts-wqy-microhei) is not installed; the window tests measure "
                      "Chinese text as it paints it";
        }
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
        if (!others.isEmpty()) {
            others.removeDuplicates();
            FAIL() << "Chinese text is painted in " << others.join(QStringLiteral(", ")).toStdString()
                   << ", not in " << ChineseFont.toStdString()
                   << " (Debian package fonts-wqy-microhei); the window tests measure Chinese text as that "
                      "font paints it";
        }
    }
};

} // namespace

// Entry point of the window tests: a QApplication on the offscreen platform
// unless the caller chose another (to watch the windows under Xvfb, say).
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    testing::AddGlobalTestEnvironment(new ChineseFontCheck);
    return RUN_ALL_TESTS();
}

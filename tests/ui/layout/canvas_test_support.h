#pragma once

// What the canvas tests share: the capability record they change (put back
// afterwards), an edited parameter set with a chosen set of open windows,
// and the pictures they write for a person to look at.

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "ui/layout/input_info.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>

// Keeps the palette as it was before the test; the canvases read the test's
// capability record (modelRange).
class CanvasModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_palette = CurrentTheme;
        modelRange.KSM_Protocol = 1;
        modelRange.Range_WinCount = 4;
        modelRange.Range_LED_OutCount = 4;
    }
    void TearDown() override { usePalette(m_palette); }

    tag_KSMRange modelRange;

    // Four windows on family 1 to 3, the given ones open (bit 11).
    static void openWindows(TKSM_para &para, std::initializer_list<int> open)
    {
        para.ClearWindow_Paras();
        for (int i = 0; i < 4; ++i) {
            TKSM_para_Window window;
            window.Win_Type = 0;
            para.AddWindow_Para(window);
        }
        for (int i : open)
            para.GetWindow_Paras(i).Win_Type = 0x0800;
    }

    // A description in the colours of the Gray theme.
    static tinputinfo description(int w, int h, int mode, int outcount, int minw = 64, int minh = 64)
    {
        usePalette(themePalette(ThemeGray));
        tinputinfo info;
        SetInputInfoColors(info);
        info.basicwidth = w;
        info.basicheight = h;
        info.inputmode = mode;
        info.outcount = static_cast<Word>(outcount);
        info.areaminw = minw;
        info.areaminh = minh;
        return info;
    }

    // The theme colours the canvas and its panel read.
    static void usePalette(const ThemePalette &p) { CurrentTheme = p; }

private:
    ThemePalette m_palette{};
};

// The folder pictures go to: LEDPROC_CANVAS_SNAPSHOT, else LEDPROC_SNAPSHOTS;
// empty when neither names one.
inline QString snapshotFolder()
{
    for (const char *name : {"LEDPROC_CANVAS_SNAPSHOT", "LEDPROC_SNAPSHOTS"}) {
        const char *value = std::getenv(name);
        if (value && *value)
            return QString::fromLocal8Bit(value);
    }
    return {};
}

// Writes a picture of widget as <name>.png when a snapshot folder is named.
inline void writeSnapshot(QWidget &widget, const QString &name)
{
    const QString folder = snapshotFolder();
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
}

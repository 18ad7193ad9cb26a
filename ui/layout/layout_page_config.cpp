// The layout page fitted to a model: the image tabs, the limits of the
// geometry edits, and the output-control and input groups of each image.
// Every write is quiet.

#include "ui/layout/layout_page.h"

#include "model/bits.h"
#include "model/model_range.h"
#include "ui/layout/window_limits.h"
#include "ui/common/page_placement.h"
#include "ui/common/spin_edit.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

// Vertical space left between an image's output group and the input group placed below it.
constexpr int GroupBottomGap = 10; // group bottom below its last panel
constexpr int GroupGap = 5;

// Fills the single %1 of a Latin-1 pattern with the image number, e.g.
// ("rzgrpbx_layout_Win%1_Output", 2) gives "rzgrpbx_layout_Win2_Output".
QString imageName(const char *pattern, int n)
{
    return QString::fromLatin1(pattern).arg(n);
}

} // namespace

// Images are one-based here, and the loop stops at whichever is smaller: images or the number of
// model windows. Each image's four edits take the limits of its model window.
void LayoutPage::configureImages(const tag_KSMRange &range, int images)
{
    // The image tabs appear only with two or more images; a single image passes 0.
    showTabs(rzpgcntrl_Winlayout, images >= 2 ? images : 0);
    const char *const fields[4] = {"W", "H", "X", "Y"};
    for (int n = 1; n <= images && size_t(n) <= range.Range_Window.size(); ++n) {
        // Image n maps to bit n-1 of the Set_WindowOnChange mask, e.g. image 3 gives 0x04.
        const Word mask = Word(1u << (n - 1));
        const WindowEditLimits limits = modelWindowLimits(range.Range_Window[size_t(n - 1)]);
        const EditLimits *byField[4] = {&limits.W, &limits.H, &limits.X, &limits.Y};
        // Signals of this image's edits stay blocked while the limits are written, so a clamped
        // value does not reach the commit handlers.
        Set_WindowOnChange(false, mask);
        for (int f = 0; f < 4; ++f) {
            const QString name = QStringLiteral("RzSpinEditEx_layout_Win%1_%2")
                                     .arg(n)
                                     .arg(QLatin1String(fields[f]));
            // Edits are found by name, e.g. "RzSpinEditEx_layout_Win2_X", and a missing edit is
            // skipped. The maximum is passed before the minimum.
            if (auto *edit = findChild<SpinEdit *>(name))
                setLimitsQuietly(edit, double(byField[f]->max), double(byField[f]->min));
        }
        Set_WindowOnChange(true, mask);
    }
}

void LayoutPage::configureOutputGroups(const tag_KSMRange &range, int images)
{
    const auto widget = [this](const QString &name) { return findChild<QWidget *>(name); };
    QWidget *firstStatus = widget(QStringLiteral("rzpnl_Win1_output_status"));
    // Image 1's status panel is found by a lower-case "status" name and is shown only when the
    // model has two or more windows.
    firstStatus->setVisible(range.Range_WinCount >= 2);

    for (int n = 1; n <= images && size_t(n) <= range.Range_Window.size(); ++n) {
        const Word rotations = range.Range_Window[size_t(n - 1)].Win_Rotation;
        QWidget *status = n == 1 ? firstStatus : widget(imageName("rzpnl_Win%1_Output_Status", n));
        QWidget *rotation = widget(imageName("rzpnl_Win%1_Output_Rotation", n));
        QWidget *still = widget(imageName("rzpnl_Win%1_Output_Static", n));
        // Win_Rotation is a bit mask in which bit r shows button N, H, V or HV. For example,
        // 0b0101 shows N and V. A mask of 0 hides the whole rotation row.
        if (rotations > 0) {
            const char *const suffixes[4] = {"N", "H", "V", "HV"};
            for (int r = 0; r < 4; ++r) {
                // Image 1's buttons use a lower-case "rotation" in their names, while images 2 to
                // 4 use "Rotation".
                const QString name = n == 1 ? QStringLiteral("rztb_layout_Win1_rotation_%1")
                                                  .arg(QLatin1String(suffixes[r]))
                                            : QStringLiteral("rztb_layout_Win%1_Rotation_%2")
                                                  .arg(n)
                                                  .arg(QLatin1String(suffixes[r]));
                if (auto *button = findChild<QToolButton *>(name))
                    button->setVisible(BitIsSet(rotations, r));
            }
            rotation->show();
        } else {
            rotation->hide();
        }
        // The column is re-placed from the status panel's current top only after the rotation
        // row's visibility is settled.
        stackColumn({status, rotation, still}, status->y(), 0);

        QWidget *output = widget(imageName("rzgrpbx_layout_Win%1_Output", n));
        QWidget *input = widget(imageName("rzgrpbx_layout_Win%1_Input", n));
        // The output group ends GroupBottomGap below the static panel, and the input group then
        // sits GroupGap below the output group.
        output->resize(output->width(), bottomOf(still) + GroupBottomGap);
        placeBelow(input, output, GroupGap);
        output->show();
        input->show();
    }
    widget(QStringLiteral("rzgrpbx_layout_hotspare"))->hide();
    widget(QStringLiteral("rzgrpbx_layout_Graphic"))->hide();
}

// This is the reverse of configureOutputGroups: all four images' groups are hidden and the two
// device-wide groups are shown.
void LayoutPage::configureFamily0Groups()
{
    for (int n = 1; n <= 4; ++n) {
        findChild<QWidget *>(imageName("rzgrpbx_layout_Win%1_Output", n))->hide();
        findChild<QWidget *>(imageName("rzgrpbx_layout_Win%1_Input", n))->hide();
    }
    namedControl(this, "rzgrpbx_layout_hotspare")->show();
    namedControl(this, "rzgrpbx_layout_Graphic")->show();
}

// The other-settings page fitted to a model: its groups, the test patterns
// offered and the boot-logo preview.

#include "ui/pages/other_page.h"

#include "model/model_range.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/page_config_rules.h"
#include "ui/common/designed_text.h"
#include "ui/common/page_placement.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScrollArea>

namespace {
constexpr int GroupGap = 5;
} // namespace

// otherGroupsFor decides which optional groups the range shows. The output group keeps its
// visibility and the factory group is always shown. stackColumn then re-stacks all seven in this
// order, starting from the output group's current top with 5-pixel gaps.
void OtherPage::configureGroups(const tag_KSMRange &range)
{
    if (range.KSM_Protocol > 3)
        return;
    const OtherGroups groups = otherGroupsFor(range);
    const auto group = [this](const char *name) { return namedControl(this, name); };
    QWidget *output = group("rzgrpbx_Other_Output");
    QWidget *switchEffect = group("rzgrpbx_Other_SwitchEffect");
    QWidget *preMonitor = group("rzgrpbx_Other_PreMonitor");
    QWidget *sendCard = group("rzgrpbx_Other_DVIOutput");
    QWidget *pixel = group("rzgrpbx_Other_Pixel");
    QWidget *language = group("rzgrpbx_Other_Language");
    QWidget *factory = group("rzgrpbx_Other_Factory");
    switchEffect->setVisible(groups.switchEffect);
    preMonitor->setVisible(groups.preMonitor);
    sendCard->setVisible(groups.sendCard);
    pixel->setVisible(groups.pixel);
    language->setVisible(groups.language);
    factory->show();
    stackColumn({output, switchEffect, preMonitor, sendCard, pixel, language, factory}, output->y(),
                GroupGap);
}

// Index 0 is Close and index k is pattern k; testPatternItemShown decides each one from the
// pattern count.
void OtherPage::configureTestPatterns(Word patterns)
{
    const QList<QAction *> items = advpmn_Other_Testpattern->actions();
    for (int i = 0; i < items.size(); ++i)
        items[i]->setVisible(testPatternItemShown(i, patterns));
}

void OtherPage::configureBootLogo(const tag_KSMRange &range)
{
    // A range without Enable_LOGO hides the group and changes nothing else.
    if (!range.Enable_LOGO) {
        rzgrpbx_Other_LOGO->hide();
        return;
    }
    rzgrpbx_Other_LOGO->show();
    // Placement uses the factory group's current position, so it follows any re-stacking done
    // before this call.
    placeBelow(rzgrpbx_Other_LOGO, namedControl(this, "rzgrpbx_Other_Factory"), GroupGap);

    auto *box = namedControl<QScrollArea>(this, "scrlbx_Other_LOGO");
    auto *preview = namedControl<QLabel>(this, "img_Other_LOGO_Custom");
    const QSize size = logoPreviewSize(range.LOGO_Image_W, range.LOGO_Image_H, range.LOGO_Multiple);
    // The preview is a plain black pixmap of the model's preview size until a picture is opened.
    QPixmap picture(size);
    picture.fill(Qt::black);
    preview->setPixmap(picture);
    // The box's client area, known also while the page was never shown.
    const QSize client = box->maximumViewportSize();
    // logoPreviewOffset centres the preview on each axis within the viewport.
    preview->setGeometry(logoPreviewOffset(client.width(), size.width()),
                         logoPreviewOffset(client.height(), size.height()), size.width(),
                         size.height());

    auto *prompt = namedControl<QLabel>(this, "lbl_Other_LOGO_Prompt");
    // The gray type and size are captured by value, so the composed text no longer depends on
    // range after this call.
    setComposedText(prompt, [gray = range.LOGO_GrayType, w = range.LOGO_Image_W, h = range.LOGO_Image_H] {
        return logoPromptText(gray, w, h);
    });
    // The prompt spans the preview box horizontally and keeps its own top and height.
    prompt->setGeometry(box->x(), prompt->y(), box->width(), prompt->height());
}

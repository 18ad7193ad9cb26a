/*
 * Sets a control's text colour in its palette and records the TColor as a dynamic property, so
 * that fontColorOf can read it back.
 */
#include "ui/common/control_colors.h"

#include "ui/common/theme_colors.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char *kFontColor = "_fontColor";
}

void setFontColor(QWidget *control, TColor color)
{
    // Here the colour drawn is the kept colour itself.
    setFontColor(control, color, toQColor(color));
}

void setFontColor(QWidget *control, TColor color, const QColor &c)
{
    QPalette p = control->palette();
    // A disabled control keeps the greyed text of the palette, so that it
    // still looks disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, c);
    control->setPalette(p);
    control->setProperty(kFontColor, QVariant::fromValue<quint32>(color));
}

TColor fontColorOf(const QWidget *control)
{
    const QVariant v = control->property(kFontColor);
    // 0xFFFFFFFF stands for a control never given a colour through setFontColor.
    return v.isValid() ? TColor(v.value<quint32>()) : 0xFFFFFFFFu;
}

/*
 * Builds the signal-source panel in two parts. The first is a captioned image selector whose
 * drop-down menu holds four exclusive image items. The second is a page control with one sheet per
 * image, and each sheet holds a tool strip of seven checkable, auto-exclusive source buttons. The
 * widgets go into the class's arrays, indexed by image and position, which the other SourceBars
 * files use to fit and show them. Clicks leave as signals that carry the image and position; right
 * clicks go to rztb_Win_SourceContextPopup.
 */
#include "ui/layout/source_bars.h"

#include "ui/layout/window_commits.h"
#include "ui/common/designed_text.h"
#include "ui/common/text_marker.h"
#include "ui/common/widget_factory.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

SourceBars::SourceBars(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("rzpnl_Window"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    auto *selectColumn = new QVBoxLayout;
    selectColumn->setSpacing(0);
    selectColumn->addWidget(makeCaptionPanel(this, "rzpnl_Win_Select", N_("Image")));
    ToolStrip *selectBar = makeToolStrip(this, "rztlbr_Win_Select");
    advpmn_Source = makePopupMenu(this, "advpmn_Source");
    // The group belongs to the menu and keeps the four image items exclusive, so checking one
    // clears the others.
    auto *images = new QActionGroup(advpmn_Source);
    imageItems[0] = addRadioItem(advpmn_Source, images, "mni_Win1_Source", N_("Image 1"));
    imageItems[1] = addRadioItem(advpmn_Source, images, "mni_Win2_Source", N_("Image 2"));
    imageItems[2] = addRadioItem(advpmn_Source, images, "mni_Win3_Source", N_("Image 3"));
    imageItems[3] = addRadioItem(advpmn_Source, images, "mni_Win4_Source", N_("Image 4"));
    // image is captured by value, so each item's lambda reports its own index, 0 to 3.
    for (Word image = 0; image < ImageCount; ++image)
        connect(imageItems[image], &QAction::triggered, this, [this, image] { emit imageItemChosen(image); });
    rztb_Win_Select = selectBar->addDropDownButton("rztb_Win_Select", N_("Image"), advpmn_Source,
                                                   true);
    selectColumn->addWidget(selectBar);
    row->addLayout(selectColumn);

    advpmn_Source_Name = makePopupMenu(this, "advpmn_Source_Name");
    addMenuItem(advpmn_Source_Name, "mni_Source_Name", N_("Signal source name"));

    rzpgcntrl_Source = makePageControl(this, "rzpgcntrl_Source", false);
    // Default captions in position order; applySourceLooks later replaces them with the model's
    // captions.
    static const char *designedSources[7] = {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"};
    for (int image = 0; image < 4; ++image) {
        // Object names count from 1 (rztbsht_Win1_Source for image 0) while the arrays stay
        // 0-based. The QByteArray is kept in a local so constData stays valid for the call.
        const QByteArray sheetName = QStringLiteral("rztbsht_Win%1_Source").arg(image + 1).toLatin1();
        QWidget *sheet = addTabSheet(rzpgcntrl_Source, sheetName.constData(), nullptr);
        rztbsht_Win_Source[std::size_t(image)] = sheet;
        auto *column = new QVBoxLayout(sheet);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const QByteArray panelName = QStringLiteral("rzpnl_Win%1_Source").arg(image + 1).toLatin1();
        column->addWidget(makeCaptionPanel(sheet, panelName.constData(), N_("Signal source")));
        const QByteArray barName = QStringLiteral("rztlbr_Win%1_Source").arg(image + 1).toLatin1();
        ToolStrip *bar = makeToolStrip(sheet, barName.constData());
        sourceBars[std::size_t(image)] = bar;
        for (int position = 0; position < 7; ++position) {
            const QByteArray name =
                QStringLiteral("rztb_Win%1_Source%2").arg(image + 1).arg(position + 1).toLatin1();
            QToolButton *button = bar->addButton(name.constData(), nullptr);
            button->setText(QString::fromLatin1(designedSources[position]));
            button->setCheckable(true);
            // Auto-exclusive buttons that share a parent act as one group, so pressing one source
            // of an image releases that image's others.
            button->setAutoExclusive(true);
            button->setMinimumWidth(52);
            // Tag starts as the position 0 to 6. The context popup copies it to the source-name
            // menu, and applySourceLooks may later overwrite it with the model's tag.
            button->setProperty("Tag", position);
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QToolButton::customContextMenuRequested, this,
                    [this, button](const QPoint &pos) { rztb_Win_SourceContextPopup(button, pos); });
            connect(button, &QToolButton::clicked, this,
                    [this, image, position] { emit sourceButtonClicked(Word(image), Word(position)); });
            buttons[std::size_t(image)][std::size_t(position)] = button;
        }
        bar->addStretch();
        column->addWidget(bar);
    }
    row->addWidget(rzpgcntrl_Source, 1);
}

void SourceBars::resetAtShow()
{
    // Returns to the first image's sheet, menu item and caption, which imageSelectorCaption(0)
    // gives as "Image 1".
    rzpgcntrl_Source->setCurrentWidget(rztbsht_Win_Source[0]);
    checkImageItem(0);
    rztb_Win_Select->setText(imageSelectorCaption(0));
}

/*
 * Builds the picture panel: a scroll box above a fixed-height prompt line, with the scale label
 * and the hidden zoom bar at the line's right end. The canvas is made on first use, and its three
 * reports are forwarded as the panel's own signals. Bar and label follow the canvas's scale
 * through showScale. An event filter on the scroll box refits the canvas on every resize. On the
 * bar, the same filter applies a zoom only after a release that follows a press on it, or on
 * Enter.
 */
#include "ui/layout/canvas_panel.h"

#include "model/theme_palette.h"
#include "model/translation.h"
#include "ui/layout/canvas_colors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Height of the prompt line in pixels.
constexpr int PromptHeight = 36;
constexpr int DrawBoardWidth = 102;
// The bar's range in percent. QSlider clamps setValue into it, so a canvas at scale 5 shows as 8
// on the bar and as "Scale: 8%" on the label.
constexpr int ZoomMin = 8;
constexpr int ZoomMax = 100;

} // namespace

TCanvasPanel::TCanvasPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvasPanel"));

    m_picture = new QScrollArea(this);
    m_picture->setObjectName(QStringLiteral("scrlbx_Picture"));
    m_picture->setFrameShape(QFrame::NoFrame);
    m_picture->setWidgetResizable(false);
    // The filter is how scroll box resizes reach WMSize.
    m_picture->installEventFilter(this);

    m_prompt = new QWidget(this);
    m_prompt->setObjectName(QStringLiteral("rzpnl_Prompt"));
    m_prompt->setFixedHeight(PromptHeight);
    m_promptLayout = new QHBoxLayout(m_prompt);
    m_promptLayout->setContentsMargins(0, 0, 0, 0);
    m_promptLayout->setSpacing(0);
    // The stretch keeps the draw board at the right end, also after the host inserts its prompt
    // text at index 0.
    m_promptLayout->addStretch(1);

    m_drawBoard = new QWidget(m_prompt);
    m_drawBoard->setObjectName(QStringLiteral("rzpnl_DrawBoard_SizeMove"));
    // The designed width, wider where the language's scale text needs it
    // (setScaleText): a narrower board would cut the right-justified text
    // on its left.
    m_drawBoard->setMinimumWidth(DrawBoardWidth);
    m_drawBoard->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *boardLayout = new QHBoxLayout(m_drawBoard);
    boardLayout->setContentsMargins(0, 0, 8, 0);
    boardLayout->setSpacing(0);
    // Placeholder text until the first showScale or retranslateUi. The setValue below runs before
    // the connect, so it does not update the label.
    m_label = new QLabel(QStringLiteral("25%"), m_drawBoard);
    m_label->setObjectName(QStringLiteral("lbl_SizeMove"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boardLayout->addWidget(m_label, 1);
    m_bar = new QSlider(Qt::Horizontal, m_drawBoard);
    m_bar->setObjectName(QStringLiteral("advtrckbr_SizeMove"));
    m_bar->setRange(ZoomMin, ZoomMax);
    m_bar->setValue(ZoomMin);
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setEnabled(false);
    m_bar->setVisible(false);
    // The filter sees the bar's presses, releases and keys, which decide when a zoom applies.
    m_bar->installEventFilter(this);
    boardLayout->addWidget(m_bar);
    m_promptLayout->addWidget(m_drawBoard);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_prompt);

    // Moving the bar only updates the label; the zoom itself waits for zoomToBar.
    connect(m_bar, &QSlider::valueChanged, this, &TCanvasPanel::advtrckbr_SizeMoveChange);
    applyThemeColors();
}

TImgSizeMove *TCanvasPanel::createCanvas(const tinputinfo &info)
{
    // A second call rebuilds the same canvas object, so its connections to the panel's signals
    // stay in place.
    if (m_canvas) {
        rebuildCanvas(info);
        return m_canvas;
    }
    // The accessor and range stored so far go to the new canvas, so setters called before creation
    // still take effect.
    m_canvas = new TImgSizeMove(info, m_picture, m_range);
    m_canvas->setEditedParaAccessor(m_editedPara);
    connect(m_canvas, &TImgSizeMove::areaSelect, this, &TCanvasPanel::areaSelect);
    connect(m_canvas, &TImgSizeMove::areaChange, this, &TCanvasPanel::areaChange);
    connect(m_canvas, &TImgSizeMove::areaCommand, this, &TCanvasPanel::areaCommand);
    showScale();
    return m_canvas;
}

void TCanvasPanel::rebuildCanvas(const tinputinfo &info)
{
    if (!m_canvas) {
        // createCanvas calls back here only when a canvas exists, so the two never loop.
        createCanvas(info);
        return;
    }
    m_canvas->recreate(info, true);
    showScale();
}

void TCanvasPanel::WMSize()
{
    // Resizes before a canvas exists change nothing.
    if (!m_canvas)
        return;
    m_canvas->updateresize();
    showScale();
}

void TCanvasPanel::showScale()
{
    if (!m_canvas)
        return;
    {
        // The blocker keeps valueChanged quiet while syncing. The label is then set once from the
        // clamped bar value, so label and bar always agree.
        const QSignalBlocker quiet(m_bar);
        m_bar->setValue(m_canvas->fscale()); // the bar keeps it within its range
    }
    setScaleText(m_bar->value());
}

void TCanvasPanel::retranslateUi()
{
    setScaleText(m_bar->value());
}

void TCanvasPanel::applyThemeColors()
{
    QPalette palette = m_picture->palette();
    const QColor background = qColorOf(ThemeEditColor);
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::Base, background);
    m_picture->setPalette(palette);
    // Without autofill the viewport would not paint the palette's background.
    m_picture->viewport()->setAutoFillBackground(true);
}

void TCanvasPanel::setEditedParaAccessor(TImgSizeMove::EditedParaAccessor accessor)
{
    m_editedPara = std::move(accessor);
    // Also reaches a canvas that already exists.
    if (m_canvas)
        m_canvas->setEditedParaAccessor(m_editedPara);
}

void TCanvasPanel::setModelRange(const tag_KSMRange *range)
{
    m_range = range;
    if (m_canvas)
        m_canvas->setModelRange(m_range);
}

void TCanvasPanel::setScaleText(int position)
{
    // The prefix is translated on each call, which is why retranslateUi needs only this call.
    const QString prefix = _("Scale: ");
    m_label->setText(prefix + QString::number(position) + QLatin1Char('%'));
    // Room for the widest scale, so the board keeps one width while the
    // number changes.
    m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(prefix + QString::number(ZoomMax)
                                                                      + QLatin1Char('%')));
}

void TCanvasPanel::advtrckbr_SizeMoveChange(int position)
{
    setScaleText(position);
}

void TCanvasPanel::zoomToBar()
{
    if (m_canvas)
        m_canvas->zoom(m_bar->value());
}

bool TCanvasPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::Resize) {
        WMSize();
    } else if (watched == m_bar) {
        // A zoom applies when the pointer is released after a press on the
        // bar, or on Enter, not while the thumb is dragged.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Marks that the press began on the bar, so a release elsewhere does not zoom.
            isscaledown = true;
            break;
        case QEvent::MouseButtonRelease:
            if (isscaledown)
                zoomToBar();
            // Cleared on every release, so each zoom needs a new press.
            isscaledown = false;
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                zoomToBar();
            break;
        }
        default:
            break;
        }
    }
    // Events are never swallowed; the watched widgets handle them as usual.
    return QWidget::eventFilter(watched, event);
}

/*
 * Builds the frame every settings page shares: a column with no margins or gaps whose first entry
 * is a 30-pixel title label, with a flat close button laid out inside that label. A page class
 * adds its body below the header through setBody.
 */
#include "ui/common/settings_page.h"

#include "ui/common/designed_text.h"
#include "ui/common/text_marker.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

SettingsPage::SettingsPage(MainShell &shell, const char *sheetName, const char *headerName,
                           const char *title, const char *closeButtonName, QWidget *parent)
    : QWidget(parent), m_shell(shell)
{
    setObjectName(QString::fromLatin1(sheetName));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // The title panel carries the caption; the close button sits at its end.
    m_header = new QLabel(this);
    m_header->setObjectName(QString::fromLatin1(headerName));
    m_header->setFixedHeight(30);
    m_header->setIndent(8);
    m_header->setFrameShape(QFrame::StyledPanel);
    setDesignedText(m_header, title);
    auto *row = new QHBoxLayout(m_header);
    // The label is the row's container, so the stretch pushes the 24-pixel button to the panel's
    // right end, 4 pixels in.
    row->setContentsMargins(0, 2, 4, 2);
    row->addStretch(1);
    m_close = new QPushButton(m_header);
    m_close->setObjectName(QString::fromLatin1(closeButtonName));
    m_close->setText(QStringLiteral("\u00D7"));
    m_close->setFlat(true);
    m_close->setFixedSize(24, 24);
    setDesignedHint(m_close, N_("Close page"));
    row->addWidget(m_close);
    m_column->addWidget(m_header);
}

void SettingsPage::setBody(QWidget *body)
{
    // Stretch factor 1 lets the body take all the height the fixed header leaves.
    m_column->addWidget(body, 1);
}

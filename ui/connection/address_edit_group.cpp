#include "ui/connection/address_edit_group.h"

#include "link/prompt_service.h"
#include "model/ip_address.h"
#include "model/translation.h"
#include "ui/common/quiet_write.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>

namespace {

constexpr int OctetWidth = 32;
constexpr int PointWidth = 8;

OctetNavKey navKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return OctetNavKey::Enter;
    case Qt::Key_Left: return OctetNavKey::Left;
    case Qt::Key_Right: return OctetNavKey::Right;
    default: return OctetNavKey::Other;
    }
}

// The character a key types, as the key-press rule sees it; none for keys
// that type nothing (arrows, Delete, Escape, Tab).
QChar characterOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar();
    default: break;
    }
    const QString text = event->text();
    return text.isEmpty() ? QChar() : text.front();
}

} // namespace

OctetEdit::OctetEdit(TAddressEditGroup *group, int k, QWidget *parent)
    : QLineEdit(parent), m_group(group), m_k(k)
{
}

void OctetEdit::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    m_group->octetKey(m_k, event, [this, event] { QLineEdit::keyPressEvent(event); });
}

void OctetEdit::focusInEvent(QFocusEvent *event)
{
    const int caret = cursorPosition();
    QLineEdit::focusInEvent(event);
    // An octet does not select its text when it takes the focus; only the
    // group's own moves select the next octet.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        deselect();
        setCursorPosition(caret);
    }
}

void OctetEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_group->octetExit(m_k, event->reason());
}

TAddressEditGroup::TAddressEditGroup(QWidget *parent, const QString &octetPrefix,
                                     const QString &pointPrefix, int firstPoint,
                                     const char *warning, TWindowHandle owner)
    : QFrame(parent), m_warning(warning), m_owner(owner)
{
    // Seven edits that read as one framed box.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(0);
    for (int k = 1; k <= 4; ++k) {
        auto *edit = new OctetEdit(this, k, this);
        edit->setObjectName(octetPrefix + QString::number(k));
        edit->setFrame(false);
        edit->setMaxLength(3);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(OctetWidth);
        // Only the first octet is reached with Tab; the others by the
        // group's own keys and by clicks.
        edit->setFocusPolicy(k == 1 ? Qt::StrongFocus : Qt::ClickFocus);
        connect(edit, &QLineEdit::textChanged, this, [this, k] { octetChangedText(k); });
        m_octets[std::size_t(k - 1)] = edit;
        row->addWidget(edit);
        if (k == 4)
            break;
        auto *point = new QLineEdit(QStringLiteral("."), this);
        point->setObjectName(pointPrefix + QString::number(firstPoint + k - 1));
        point->setFrame(false);
        point->setReadOnly(true);
        point->setEnabled(false);
        point->setFocusPolicy(Qt::NoFocus);
        point->setAlignment(Qt::AlignCenter);
        point->setFixedWidth(PointWidth);
        // Always disabled, the dot shows the box's own fill, which follows
        // whether the box is enabled, as the numbers beside it do.
        QPalette dot = point->palette();
        dot.setBrush(QPalette::Base, Qt::transparent);
        point->setPalette(dot);
        row->addWidget(point);
    }
    setFixedSize(GroupWidth, GroupHeight);
}

OctetTexts TAddressEditGroup::octets() const
{
    OctetTexts out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = m_octets[i]->text();
    return out;
}

void TAddressEditGroup::fill(const OctetTexts &texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        writeQuietly(m_octets[i], [&] { m_octets[i]->setText(texts[i]); });
}

bool TAddressEditGroup::fillFromStored(QString &stored, const QString &fallback)
{
    bool replaced = false;
    fill(addressOctets(stored, fallback, &replaced));
    if (replaced)
        stored = fallback;
    return replaced;
}

OctetState TAddressEditGroup::stateOf(int k) const
{
    const QLineEdit *edit = octet(k);
    OctetState state;
    state.text = edit->text();
    state.caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    state.selectionLength = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    return state;
}

bool TAddressEditGroup::hasFocusInside() const
{
    const QWidget *focus = QApplication::focusWidget();
    for (const OctetEdit *edit : m_octets) {
        if (edit == focus)
            return true;
    }
    return false;
}

void TAddressEditGroup::moveFocus(int k, OctetFocus focus)
{
    switch (focus) {
    case OctetFocus::Stay:
        break;
    case OctetFocus::Self:
        octet(k)->setFocus();
        break;
    case OctetFocus::NextSelectAll:
        if (k < 4) {
            octet(k + 1)->selectAll();
            octet(k + 1)->setFocus();
        }
        break;
    case OctetFocus::PreviousAtEnd:
        if (k > 1) {
            QLineEdit *previous = octet(k - 1);
            previous->setCursorPosition(std::min(3, int(previous->text().size())));
            previous->setFocus();
        }
        break;
    }
}

void TAddressEditGroup::octetKey(int k, QKeyEvent *event, const std::function<void()> &base)
{
    // Key down: never consumed.
    const OctetState before = stateOf(k);
    const OctetKey down = octetKeyDown(k, navKeyOf(event->key()), before);
    if (down.runEnterCheck)
        check(CheckForm::Enter);
    if (down.clearSelection) {
        octet(k)->deselect();
        octet(k)->setCursorPosition(before.caret);
    }
    moveFocus(k, down.focus);

    // Copy, cut and paste keys do nothing in an octet.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Copy) ||
        event->matches(QKeySequence::Cut))
        return;

    // The character the key types.
    const QChar ch = characterOf(event);
    if (ch.isNull()) {
        base();
        return;
    }
    const OctetKey press = octetKeyPress(k, ch, stateOf(k));
    // A key that stays applies here before the focus moves on (a Backspace
    // deletes this octet's selection, which leaving the octet would drop).
    if (!press.discard)
        base();
    moveFocus(k, press.focus);
}

void TAddressEditGroup::octetChangedText(int k)
{
    QLineEdit *edit = octet(k);
    const OctetChange change = octetChanged(k, edit->text(), edit->cursorPosition());
    if (change.replaced) {
        writeQuietly(edit, [&] { edit->setText(change.text); });
        if (change.caret >= 0)
            edit->setCursorPosition(change.caret);
    }
    moveFocus(k, change.focus);
}

void TAddressEditGroup::octetExit(int k, Qt::FocusReason reason)
{
    // The window losing the activation, a popup, or the octet being disabled
    // is not the operator leaving the group.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        !octet(k)->isEnabled())
        return;
    check(CheckForm::Exit);
}

void TAddressEditGroup::check(CheckForm form)
{
    if (m_target)
        apply(groupCheck(octets(), form, *m_target, hasFocusInside()));
}

bool TAddressEditGroup::commit()
{
    return m_target && apply(groupCheck(octets(), CheckForm::Exit, *m_target, false));
}

bool TAddressEditGroup::apply(const GroupCheck &answer)
{
    switch (answer.action) {
    case GroupAction::Nothing:
        break;
    case GroupAction::Store:
        if (m_writeGuard && !m_writeGuard()) {
            // Refused: the octets show what is stored.
            fill(addressOctets(*m_target, m_fallback.isEmpty() ? *m_target : m_fallback));
            return false;
        }
        *m_target = answer.address;
        fill(answer.octets);
        if (m_afterChange)
            m_afterChange();
        break;
    case GroupAction::Warn: {
        ShowPrompt(m_owner, _(m_warning), _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        QLineEdit *edit = octet(answer.focusOctet);
        edit->selectAll();
        edit->setFocus();
        return false;
    }
    }
    return true;
}

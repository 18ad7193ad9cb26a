#include "ui/common/spin_edit.h"

#include "ui/common/spin_rules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

int toShown(std::int64_t v)
{
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN + 1, INT_MAX));
}

} // namespace

SpinEdit::SpinEdit(QWidget *parent) : QSpinBox(parent)
{
    // The box itself never clamps: the limits are ours, so that a value
    // typed below Min stays until the page commits it.
    QSpinBox::setRange(INT_MIN + 1, INT_MAX);
    QSpinBox::setValue(0);
    setFocusPolicy(Qt::StrongFocus);
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    // Typing: every change of the text is a change, an empty or half-typed
    // one too (the box's own textChanged waits for a new whole number).
    // Written values report themselves in setValue.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { emit changed(); });
}

void SpinEdit::setMin(double min)
{
    m_min = min;
    keepInsideLimits();
}

void SpinEdit::setMax(double max)
{
    m_max = max;
    keepInsideLimits();
}

void SpinEdit::setLimits(double min, double max)
{
    m_min = min;
    m_max = max;
    keepInsideLimits();
}

void SpinEdit::setIncrement(double increment)
{
    m_increment = increment;
    setSingleStep(std::max(1, int(std::lround(increment))));
}

std::int64_t SpinEdit::typedValue() const
{
    // An empty text (or a lone "-") reads Min; any other text the edit took
    // is its value, a number typed below Min included.
    if (readSpinText(cleanText(), m_min, m_max).kind == SpinTextReading::Empty)
        return spinLowerBound(m_min);
    return QSpinBox::value();
}

std::int64_t SpinEdit::Value() const
{
    return clampToLimits(typedValue(), m_min, m_max);
}

void SpinEdit::setValue(std::int64_t value)
{
    // The box writes its text with the editor's signals blocked.
    const QString before = lineEdit()->text();
    QSpinBox::setValue(toShown(clampToLimits(value, m_min, m_max)));
    if (lineEdit()->text() != before)
        emit changed();
}

void SpinEdit::setTyping(bool allowed)
{
    lineEdit()->setReadOnly(!allowed);
}

bool SpinEdit::typing() const
{
    return !lineEdit()->isReadOnly();
}

bool SpinEdit::isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

void SpinEdit::keepInsideLimits()
{
    const std::int64_t v = typedValue();
    const std::int64_t inside = clampToLimits(v, m_min, m_max);
    if (inside != v || cleanText().isEmpty())
        setValue(inside);
}

QValidator::State SpinEdit::validate(QString &input, int &pos) const
{
    QString body = input;
    const bool decorated = !prefix().isEmpty() || !suffix().isEmpty();
    if (decorated) {
        if (body.startsWith(prefix()))
            body.remove(0, prefix().size());
        if (!suffix().isEmpty() && body.endsWith(suffix()))
            body.chop(suffix().size());
    }
    const SpinTextReading r = readSpinText(body, m_min, m_max);
    switch (r.kind) {
    case SpinTextReading::Empty:
        return QValidator::Intermediate;
    case SpinTextReading::Refused:
        return QValidator::Invalid;
    case SpinTextReading::Capped:
        input = prefix() + QString::number(toShown(r.value)) + suffix();
        pos = int(input.size() - suffix().size());
        return QValidator::Acceptable;
    case SpinTextReading::Number:
        break;
    }
    return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString &text) const
{
    const SpinTextReading r = readSpinText(text, m_min, m_max);
    if (r.kind == SpinTextReading::Refused)
        return QSpinBox::value();
    return toShown(r.value);
}

void SpinEdit::fixup(QString &input) const
{
    // The box fixes a text that is not a whole number when the editing ends:
    // an empty one (or a lone "-") shows Min, which is what it read.
    const SpinTextReading r = readSpinText(input, m_min, m_max);
    if (r.kind == SpinTextReading::Capped || r.kind == SpinTextReading::Empty)
        input = QString::number(toShown(r.value));
}

void SpinEdit::settle()
{
    // The value does not change, only its text catches up: no change
    // handler runs (the box writes its text with the editor's signals
    // blocked).
    const int value = toShown(Value());
    if (cleanText() != QString::number(value))
        QSpinBox::setValue(value);
}

void SpinEdit::stepBy(int steps)
{
    const std::int64_t step = std::max<std::int64_t>(1, std::llround(m_increment));
    setValue(Value() + std::int64_t(steps) * step);
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    StepEnabled e = StepNone;
    const std::int64_t v = Value();
    if (v < spinUpperBound(m_max))
        e |= StepUpEnabled;
    if (v > spinLowerBound(m_min))
        e |= StepDownEnabled;
    return e;
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // The exit handler sees the text as the operator left it.
    emit exited();
    QSpinBox::focusOutEvent(event);
    settle();
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    emit keyDown(key, event->modifiers());
    QSpinBox::keyPressEvent(event);
    if (isEnterKey(key))
        settle();
}

void SpinEdit::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QSpinBox::wheelEvent(event);
}

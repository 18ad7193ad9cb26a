#pragma once

// The spin edit of every page: a QSpinBox that follows the rules the pages
// rely on (spin_rules.h holds them as plain functions).
//
// - Limits are fractional (setMin, setMax); the values allowed are
//   ceil(Min) .. floor(Max), the upper limit winning when Min > Max.
// - setValue clamps into the limits and, unless the edit is written
//   quietly (quiet_write.h blocks its signals), fires the change handler.
//   Changing a limit moves a value outside it inside, the same way.
// - Value() is always inside the limits: what a page stores or sends never
//   lies outside them, however it reads the edit and whenever. An empty
//   text (or a lone "-") reads Min.
// - Typing: a number above Max becomes Max at once. A number below Min is
//   shown as typed while the operator types on (its further digits may
//   bring it inside), but reads Min. When the editing ends (the edit is
//   left, Return or Enter), after the page's handlers, the text is settled
//   to what Value() read.
// - changed() is the change handler (OnChange): it fires whenever the text
//   changes, typed or written. exited() is OnExit (focus out), emitted
//   before the edit settles its text; keyDown() is OnKeyDown, emitted
//   before the key reaches the edit (the key goes on). Qt's editingFinished
//   is not used: it is skipped when the text did not change.
// - The mouse wheel turns the value only while the edit has the focus.
//
// Value() is 64 bits wide; the shown value stays within the int range.

#include <QSpinBox>

#include <cstdint>

class SpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    double Min() const { return m_min; }
    double Max() const { return m_max; }
    void setMin(double min);
    void setMax(double max);
    void setLimits(double min, double max);
    double Increment() const { return m_increment; }
    void setIncrement(double increment);

    // The value the text stands for, brought into the limits (Min for an
    // empty text).
    std::int64_t Value() const;
    // The text shows what Value() reads, as when the editing ends: for a
    // reader that takes the value while the operator is still in the edit
    // (a button that takes no focus). No change handler runs.
    void settle();
    int IntValue() const { return static_cast<int>(Value()); }
    // Clamped into the limits; fires changed() when the text changes.
    void setValue(std::int64_t value);

    // Typing allowed (the default), or the spin buttons and arrow keys only.
    void setTyping(bool allowed);
    bool typing() const;

    // Return or the keypad's Enter: the key code 13 of the handlers.
    static bool isEnterKey(int key);

signals:
    void changed();
    void exited();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    void fixup(QString &input) const override;
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The value the text stands for, as typed (Min for an empty text).
    std::int64_t typedValue() const;
    void keepInsideLimits();

    double m_min = 0;
    double m_max = 100;
    double m_increment = 1;
};

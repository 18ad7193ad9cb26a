#pragma once

// Quiet writes: a value the program writes into a control is written with
// the control's signals blocked, so that none of its handlers runs and
// nothing is taken for an operator's edit (nothing sent, no change flag).
//
//   writeQuietly(edit, [&] { edit->setValue(v); edit->setMax(m); });
//   setValueQuietly(edit, v);      setIndexQuietly(list, 0);
//   setCheckedQuietly(radio, true); setPositionQuietly(trackBar, 50);
//
// Only signals are blocked: state the write causes (a clamped value, a
// dropped selection) still happens. No widget header needed.

#include <QSignalBlocker>

#include <utility>

template <class Control, class Write>
void writeQuietly(Control *control, Write &&write)
{
    const QSignalBlocker blocker(control);
    std::forward<Write>(write)();
}

template <class Edit, class Value>
void setValueQuietly(Edit *edit, Value value)
{
    writeQuietly(edit, [&] { edit->setValue(value); });
}

template <class List>
void setIndexQuietly(List *list, int index)
{
    writeQuietly(list, [&] { list->setCurrentIndex(index); });
}

template <class Button>
void setCheckedQuietly(Button *button, bool checked)
{
    writeQuietly(button, [&] { button->setChecked(checked); });
}

template <class Slider>
void setPositionQuietly(Slider *slider, int position)
{
    writeQuietly(slider, [&] { slider->setValue(position); });
}

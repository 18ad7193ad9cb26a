#pragma once

// Handlers of controls, timers, menus and canvas reports run their work
// through runGuarded: nothing thrown may leave a Qt slot (it would unwind
// through the event loop). What was thrown is logged with the handler's
// name; the handler has then done what it could up to that point.

#include <QtGlobal>

#include <exception>
#include <utility>

template <class Work>
void runGuarded(const char *handler, Work &&work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (const std::exception &e) {
        qCritical("%s: %s", handler, e.what());
    } catch (...) {
        qCritical("%s: unexpected failure", handler);
    }
}

// A member handler ready to connect: run through runGuarded under its name.
//
//   connect(button, &QPushButton::clicked, this,
//           guarded("rzbtbtn_Task_OKClick", this, &TFKSM_Schedule::rzbtbtn_Task_OKClick));
template <class Object>
auto guarded(const char *handler, Object *object, void (Object::*member)())
{
    return [handler, object, member] { runGuarded(handler, [&] { (object->*member)(); }); };
}

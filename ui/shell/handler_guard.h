#pragma once

// Handlers of controls run inside Qt's signal delivery, which an exception
// must never cross. A handler connected through guarded() runs with
// everything it throws caught: the failure is logged and the window goes on
// as it was.
//
//   connect(button, &QPushButton::clicked, this, guarded(this, &Dialog::OkClick));

#include <QtGlobal>

#include <exception>
#include <utility>

template <class Handler>
void runGuarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &e) {
        qWarning("A handler failed: %s", e.what());
    } catch (...) {
        qWarning("A handler failed");
    }
}

template <class Object>
auto guarded(Object *object, void (Object::*handler)())
{
    return [object, handler] { runGuarded([&] { (object->*handler)(); }); };
}

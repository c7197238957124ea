#pragma once

#include "application.h"

#include <exception>
#include <utility>

namespace punctora {

// Runs a handler's action and shows any error it throws right here, at the handler's edge:
// an exception must never unwind through Qt's event delivery, whose frames are not
// exception-safe (they leak the event copies they hold, or worse).
template <typename Action> void RunGuarded(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
    } catch (const std::exception& error) {
        Application::showError(QString::fromUtf8(error.what()));
    } catch (...) {
        Application::showError(QStringLiteral("An unexpected error occurred."));
    }
}

// A slot for connect() that runs object->handler(args...) under RunGuarded:
//   connect(button, &QPushButton::clicked, this, Guarded(this, &Tfrm_X::btn_OkClick));
template <typename Object, typename... Args>
auto Guarded(Object* object, void (Object::*handler)(Args...))
{
    return [object, handler](Args... args) {
        RunGuarded([&] { (object->*handler)(std::forward<Args>(args)...); });
    };
}

} // namespace punctora

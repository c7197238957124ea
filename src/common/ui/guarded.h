#pragma once

#include "application.h"

#include <concepts>
#include <exception>
#include <functional>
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
        Application::showError(
            QCoreApplication::translate("punctora::Application", "An unexpected error occurred."));
    }
}

// A slot for connect() that runs object->handler(args...) under RunGuarded:
//   connect(button, &QPushButton::clicked, this, Guarded(this, &AboutBox::showHelp));
template <typename Object, typename... Args>
auto Guarded(Object* object, void (Object::*handler)(Args...))
{
    return [object, handler](Args... args) {
        RunGuarded([&] { (object->*handler)(std::forward<Args>(args)...); });
    };
}

// The same for a slot that takes no arguments: a lambda, or a member function of object or of
// one of its bases (menu helpers take either):
//   connect(action, &QAction::triggered, this, Guarded(this, slot));
template <typename Object, typename Slot>
requires std::invocable<Slot> || std::invocable<Slot, Object*>
auto Guarded(Object* object, Slot slot)
{
    if constexpr (std::invocable<Slot>)
        return [slot] {
            RunGuarded([&] { std::invoke(slot); });
        };
    else
        return [object, slot] {
            RunGuarded([&] { std::invoke(slot, object); });
        };
}

} // namespace punctora

#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace widgets {

// Every handler that the toolkit calls (clicks, exits, key presses, menu items...) runs
// through this guard, as the event loop would: EAbort ends the handler silently, any other
// error shows the standard error box with its message. Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

// Wraps a handler for connect(): connect(button, &QAbstractButton::clicked, guarded([this] { ... }));
// The signal's arguments are passed on when the handler takes them.
template <class F>
auto guarded(F handler)
{
    return [handler = std::move(handler)](auto&&... args) {
        runGuarded([&] {
            if constexpr (std::is_invocable_v<const F&, decltype(args)...>)
                handler(std::forward<decltype(args)>(args)...);
            else
                handler();
        });
    };
}

} // namespace widgets

#pragma once

#include "foundation/ui/RunGuarded.h"

#include <QObject>
#include <QTimer>

#include <cstddef>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Connects a signal to a handler of a window, menu or control. The handler runs inside RunGuarded:
// an error escaping it is shown as "Unexpected Error: " and its message, and no exception unwinds
// through Qt. The handler is either a callable that takes the signal's leading arguments (all,
// some or none of them, as Qt allows) or a member function (or signal) of the context object. The
// connection is cut when the sender or the context is destroyed. The windows and the main window
// connect every handler through here.
template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, const Context* context,
    Handler handler, Qt::ConnectionType type = Qt::AutoConnection);

// Runs a handler of a window once, msec milliseconds from now (0: once the events already waiting
// are done), inside RunGuarded as ConnectGuarded does. The handler is a callable without arguments
// or a member function of the context object; it runs in the context's thread, also when asked
// for from another one, and not at all when the context is destroyed first. The windows and the
// main window queue every handler through here.
template <class Context, class Handler>
void SingleShotGuarded(int msec, const Context* context, Handler handler);

namespace GuardedConnection {

template <class Signal> struct Arguments;
template <class Class, class Result, class... Args> struct Arguments<Result (Class::*)(Args...)>
{
    using Type = std::tuple<Args...>;
};
template <class Class, class Result, class... Args> struct Arguments<Result (Class::*)(Args...) const>
{
    using Type = std::tuple<Args...>;
};

template <class Handler, class Tuple, std::size_t... Index>
constexpr bool TakesLeading(std::index_sequence<Index...>)
{
    return std::is_invocable_v<Handler&, std::tuple_element_t<Index, Tuple>&...>;
}

// How many of the signal's leading arguments the handler takes: the most it accepts.
template <class Handler, class Tuple, std::size_t Count> constexpr std::size_t LeadingCount()
{
    if constexpr (TakesLeading<Handler, Tuple>(std::make_index_sequence<Count>{}))
        return Count;
    else {
        static_assert(Count > 0, "the handler takes no leading arguments of the signal");
        if constexpr (Count > 0)
            return LeadingCount<Handler, Tuple, Count - 1>();
        else
            return 0;
    }
}

template <class Handler, class Tuple, std::size_t... Index>
void CallLeading(Handler& handler, Tuple& arguments, std::index_sequence<Index...>)
{
    std::invoke(handler, std::get<Index>(arguments)...);
}

template <class Handler, class... Args> auto Guarded(Handler handler, std::tuple<Args...>*)
{
    return [handler = std::move(handler)](Args... args) mutable {
        constexpr std::size_t count = LeadingCount<Handler, std::tuple<Args...>, sizeof...(Args)>();
        auto arguments = std::forward_as_tuple(args...);
        RunGuarded([&] { CallLeading(handler, arguments, std::make_index_sequence<count>{}); });
    };
}

// A member function bound to its object, callable with as many arguments as the member takes.
template <class Context, class Member> auto Bound(Context* object, Member member)
{
    return [object, member](auto&&... args) -> decltype(std::invoke(
                                                member, object, std::forward<decltype(args)>(args)...)) {
        return std::invoke(member, object, std::forward<decltype(args)>(args)...);
    };
}

} // namespace GuardedConnection

template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection ConnectGuarded(
    const Sender* sender, Signal signal, const Context* context, Handler handler, Qt::ConnectionType type)
{
    using Arguments = typename GuardedConnection::Arguments<Signal>::Type*;
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return QObject::connect(sender, signal, context,
            GuardedConnection::Guarded(
                GuardedConnection::Bound(const_cast<Context*>(context), handler), Arguments{}),
            type);
    else
        return QObject::connect(
            sender, signal, context, GuardedConnection::Guarded(std::move(handler), Arguments{}), type);
}

template <class Context, class Handler>
void SingleShotGuarded(int msec, const Context* context, Handler handler)
{
    using NoArguments = std::tuple<>*;
    if constexpr (std::is_member_function_pointer_v<Handler>)
        QTimer::singleShot(msec, context,
            GuardedConnection::Guarded(
                GuardedConnection::Bound(const_cast<Context*>(context), handler), NoArguments{}));
    else
        QTimer::singleShot(msec, context, GuardedConnection::Guarded(std::move(handler), NoArguments{}));
}

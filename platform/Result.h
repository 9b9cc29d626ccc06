// The one way parsing and IO report failure: a value, or the text that says why there is none.
//
//     platform::Result<Config> Load(...) {
//         if (!file) return platform::Fail("config/game.json: missing");
//         return config;
//     }
//     auto config = Load(...);
//     if (!config) { Log(config.error()); ... } else { Use(*config); }
//
// The surface is a small subset of std::expected<T, std::string> (has_value, value, error, *, ->,
// value_or), so callers read the same way and a later move to the standard type is mechanical.
// Result<void> is the form for operations with no value. Errors are plain text: every message
// names its source (file, member path, command) the way the caller will show it.
#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// The failure half of a Result, convertible to a Result of any type.
struct Failure {
    std::string text;
};

inline Failure Fail(std::string text) { return Failure{std::move(text)}; }

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_State(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : m_State(std::in_place_index<1>, std::move(failure.text)) {}

    bool has_value() const { return m_State.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & {
        assert(has_value());
        return std::get<0>(m_State);
    }
    const T& value() const& {
        assert(has_value());
        return std::get<0>(m_State);
    }
    T&& value() && {
        assert(has_value());
        return std::get<0>(std::move(m_State));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <class U>
    T value_or(U&& fallback) const& {
        return has_value() ? value() : static_cast<T>(std::forward<U>(fallback));
    }

    // Why there is no value; empty when there is one.
    const std::string& error() const {
        static const std::string none;
        return has_value() ? none : std::get<1>(m_State);
    }

private:
    std::variant<T, std::string> m_State;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_Error(std::move(failure.text)), m_Failed(true) {}

    bool has_value() const { return !m_Failed; }
    explicit operator bool() const { return has_value(); }
    const std::string& error() const { return m_Error; }

private:
    std::string m_Error;
    bool m_Failed = false;
};

// The success of a Result<void>.
inline Result<void> Ok() { return {}; }

}  // namespace platform

// The argument record of a named event: who raised it and up to five arguments of any kind.
//
// Slots are std::any and empty when not given. Conventions the catalogue in EventList relies on:
// gold amounts are std::int64_t, durations float, callbacks std::function<void()>, and the sender
// is a pointer to the raising component (engine::Component* or the raiser's own type). A listener
// receives its own copy of the record; values held by pointer are shared, as the raiser intends.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <utility>

namespace Orlix {

struct EventParam {
    std::any sender;
    std::any p0;
    std::any p1;
    std::any p2;
    std::any p3;
    std::any p4;

    // All six slots empty.
    EventParam() = default;
    // Pass {} for a slot that should stay empty: a nullptr would fill it with a null pointer.
    explicit EventParam(std::any sender_, std::any p0_ = {}, std::any p1_ = {}, std::any p2_ = {},
                        std::any p3_ = {}, std::any p4_ = {})
        : sender(std::move(sender_)),
          p0(std::move(p0_)),
          p1(std::move(p1_)),
          p2(std::move(p2_)),
          p3(std::move(p3_)),
          p4(std::move(p4_)) {}

    // The slot's value when it holds exactly a T; nullptr when it is empty or holds another type.
    template <typename T>
    static const T* As(const std::any& slot) {
        return std::any_cast<T>(&slot);
    }
    // A gold amount or count: the slot's std::int64_t or int; none when it holds neither.
    static std::optional<std::int64_t> AsInt64(const std::any& slot) {
        if (const auto* v = std::any_cast<std::int64_t>(&slot)) {
            return *v;
        }
        if (const auto* v = std::any_cast<int>(&slot)) {
            return *v;
        }
        return std::nullopt;
    }
};

}  // namespace Orlix

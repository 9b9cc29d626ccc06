// The seeded pseudo-random generator behind every reproducible draw (level deals, bonus tube sizes).
//
// Knuth's subtractive generator in the ran3 form, with a fixed seeding rule, `inextp` starting at 21
// and scaling by multiplication with the double nearest to 1 / 2147483647. Every step is part of
// the game's data: changing any of them changes every generated level on every device. One
// generator belongs to whoever created it and is used on one thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace Orlix {

class SubtractiveRandom {
public:
    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

    // Seeded with the millisecond tick counter, so the sequence differs from run to run.
    SubtractiveRandom();
    explicit SubtractiveRandom(std::int32_t seed);

    // Next raw value, in [0, MBIG - 1].
    std::int32_t InternalSample();
    // In [0, 1): InternalSample() times 4.656612875245797e-10.
    double Sample();
    double NextDouble() { return Sample(); }

    // In [0, maxValue); 0 when maxValue is 0 (a draw is still consumed).
    // Throws std::out_of_range for a negative maxValue.
    std::int32_t Next(std::int32_t maxValue);
    // In [minValue, maxValue); minValue when the two are equal (a draw is still consumed).
    // Ranges wider than MBIG take two raw draws. Throws std::out_of_range when minValue > maxValue.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    // Fisher-Yates from the end: while n > 1, k = Next(n), n = n - 1, swap elements k and n.
    // A list of c elements consumes exactly c - 1 draws (none for 0 or 1 element).
    // `List` needs size() and operator[] returning a reference.
    template <typename List>
    void Shuffle(List& list) {
        auto n = static_cast<std::int32_t>(list.size());
        while (n > 1) {
            const std::int32_t k = Next(n);
            --n;
            auto value = std::move(list[static_cast<std::size_t>(k)]);
            list[static_cast<std::size_t>(k)] = std::move(list[static_cast<std::size_t>(n)]);
            list[static_cast<std::size_t>(n)] = std::move(value);
        }
    }

    // The millisecond tick counter used to seed unseeded generators (wraps like a 32-bit counter).
    static std::int32_t TickCount();

private:
    double GetSampleForLargeRange();

    std::array<std::int32_t, 56> m_SeedArray{};  // index 0 unused
    std::int32_t m_Inext = 0;
    std::int32_t m_Inextp = 21;
};

}  // namespace Orlix

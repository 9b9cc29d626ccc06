/*
 * Produces a repeatable number sequence from a 55-value table that the seed fills and mixes. Each
 * raw draw subtracts one table slot from another, stores the result back and moves both cursors
 * on. The range methods scale such draws, so every call advances the shared state and the order of
 * calls decides what each caller gets.
 */
#include "levels/SubtractiveRandom.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Clock.h"

namespace Orlix {

namespace {

// The generator's arithmetic wraps around in 32 bits; going through unsigned keeps that defined.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// The double nearest to 1 / MBIG; multiplying by it is not always the same as dividing by MBIG.
constexpr double kSampleScale = 4.656612875245797e-10;

}  // namespace

SubtractiveRandom::SubtractiveRandom() : SubtractiveRandom(TickCount()) {}

SubtractiveRandom::SubtractiveRandom(std::int32_t seed) {
    // Negating the smallest 32-bit value would overflow, so it becomes MBIG. Seeds 5 and -5 give
    // the same sequence.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrapSub(MSEED, subtraction);
    m_SeedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so i = 1 to 54 visits each of slots 1 to 54 once: 21, 42, 8
        // and so on. With seed 0, slot 21 gets 1 and slot 42 gets 161803397.
        const int ii = (21 * i) % 55;
        m_SeedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) {
            mk = WrapAdd(mk, MBIG);
        }
        mj = m_SeedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Updates in place and in ascending order: slot 1 reads slot 32 still unmixed, while
            // slot 25 reads slot 1 already changed in this pass.
            m_SeedArray[i] = WrapSub(m_SeedArray[i], m_SeedArray[1 + (i + 30) % 55]);
            if (m_SeedArray[i] < 0) {
                m_SeedArray[i] = WrapAdd(m_SeedArray[i], MBIG);
            }
        }
    }
    m_Inext = 0;
    m_Inextp = 21;
}

std::int32_t SubtractiveRandom::InternalSample() {
    std::int32_t inext = m_Inext + 1;
    // Wraps to 1, not 0, because slot 0 is not part of the table.
    if (inext >= 56) {
        inext = 1;
    }
    std::int32_t inextp = m_Inextp + 1;
    if (inextp >= 56) {
        inextp = 1;
    }
    std::int32_t r = WrapSub(m_SeedArray[inext], m_SeedArray[inextp]);
    // MBIG itself is lowered by one so that Sample() stays below 1.
    if (r == MBIG) {
        --r;
    } else if (r < 0) {
        r = WrapAdd(r, MBIG);
    }
    m_SeedArray[inext] = r;
    m_Inext = inext;
    m_Inextp = inextp;
    return r;
}

double SubtractiveRandom::Sample() {
    return InternalSample() * kSampleScale;
}

std::int32_t SubtractiveRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0) {
        throw std::out_of_range("SubtractiveRandom::Next: maxValue must not be negative");
    }
    return static_cast<std::int32_t>(Sample() * maxValue);
}

std::int32_t SubtractiveRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (minValue > maxValue) {
        throw std::out_of_range("SubtractiveRandom::Next: minValue must not exceed maxValue");
    }
    // The 64-bit difference is needed because the full int range spans 4294967295.
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range <= MBIG) {
        // Truncation happens before minValue is added, so negative ranges round evenly: for -5 to
        // 5, a sample of 0.25 gives 2 - 5 = -3.
        return static_cast<std::int32_t>(Sample() * static_cast<double>(range)) + minValue;
    }
    return static_cast<std::int32_t>(
        static_cast<std::int64_t>(GetSampleForLargeRange() * static_cast<double>(range)) + minValue);
}

double SubtractiveRandom::GetSampleForLargeRange() {
    std::int32_t result = InternalSample();
    // The first draw is the magnitude and the second only picks the sign. The sum then lies in 0
    // to 4294967292, and the divisor, one larger, keeps the result below 1.
    if (InternalSample() % 2 == 0) {
        result = -result;
    }
    double d = result;
    d += 2147483646.0;
    d /= 4294967293.0;
    return d;
}

std::int32_t SubtractiveRandom::TickCount() {
    const std::int64_t ms = engine::MonotonicMilliseconds();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

}  // namespace Orlix

#include "render/drawingkey.h"

#include <bit>

namespace render {

namespace {

// A 64-bit mix of each value in turn (the finaliser of MurmurHash3 over a
// running state), every field of the plot taken as its bits.
struct Hash
{
    std::uint64_t state = 0x9e3779b97f4a7c15ull;

    void add(std::uint64_t v)
    {
        std::uint64_t h = state ^ (v + 0x9e3779b97f4a7c15ull + (state << 6) + (state >> 2));
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        h ^= h >> 33;
        state = h;
    }
    void add(double v)
    {
        // 0.0 and -0.0 draw the same yet are kept apart: a key that differs
        // only costs a drawing.
        add(std::bit_cast<std::uint64_t>(v));
    }
};

} // namespace

std::uint64_t drawingKey(std::span<const lesson::Plot> plots)
{
    Hash h;
    h.add(std::uint64_t(plots.size()));
    for (const lesson::Plot &p : plots) {
        h.add(std::uint64_t(p.figure) << 16 | std::uint16_t(p.paletteIndex));
        h.add(p.q);
        h.add(p.m);
        h.add(p.p);
        h.add(p.alfa);
        h.add(p.beta);
        h.add(p.ratio);
    }
    return h.state;
}

} // namespace render

/*
 * Matches one colour table against another and expands rows of byte indices into pixels. On x86
 * processors with SSSE3, small tables go through a vector path that handles whole groups of
 * sixteen, and a plain loop does the rest.
 */
#include "surface/colourtable.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace surface {

bool ColourTable::translation(const ColourTable &from, std::array<int, 256> &map) const
{
    bool own = true;
    // Entries past the other table's count keep this -1 too.
    map.fill(-1);
    for (int i = 0; i < from.m_count; ++i) {
        for (int j = 0; j < m_count; ++j) {
            if (m_colours[size_t(j)] == from.m_colours[size_t(i)]) {
                map[size_t(i)] = j;
                break;
            }
        }
        // Stays true while each colour sits at the same index in both tables. If the other table
        // holds red, blue and this one blue, red, the map is 1, 0 and the result false.
        own = own && map[size_t(i)] == i;
    }
    return own;
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Sixteen pixels at a time where the table has at most sixteen colours (as
// a drawing nearly always has): the indices pick each colour's blue, green
// and red bytes from three registers, and the bytes are woven into pixels.
__attribute__((target("ssse3"))) int toColoursSsse3(const uchar *in, QRgb *out, int count, const QRgb *table)
{
    // Sixteen entries are read even when fewer are in use, so the table must have room for them.
    alignas(16) uchar planes[3][16];
    for (int i = 0; i < 16; ++i) {
        planes[0][i] = uchar(qBlue(table[i]));
        planes[1][i] = uchar(qGreen(table[i]));
        planes[2][i] = uchar(qRed(table[i]));
    }
    const __m128i blue = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[0]));
    const __m128i green = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[1]));
    const __m128i red = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[2]));
    const __m128i alpha = _mm_set1_epi8(char(0xff));
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const __m128i index = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + x));
        // The shuffle selects by the low four bits of an index, so index 16 would fetch entry 0;
        // hence the caller's limit of sixteen colours.
        const __m128i b = _mm_shuffle_epi8(blue, index);
        const __m128i g = _mm_shuffle_epi8(green, index);
        const __m128i r = _mm_shuffle_epi8(red, index);
        // A QRgb lies in memory as blue, green, red, alpha on these processors, so bytes are
        // paired first and the pairs then joined into pixels.
        const __m128i bgLow = _mm_unpacklo_epi8(b, g), bgHigh = _mm_unpackhi_epi8(b, g);
        const __m128i raLow = _mm_unpacklo_epi8(r, alpha), raHigh = _mm_unpackhi_epi8(r, alpha);
        auto *o = reinterpret_cast<__m128i *>(out + x);
        _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, raLow));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, raLow));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, raHigh));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, raHigh));
    }
    return x;
}

bool haveSsse3()
{
    static const bool have = __builtin_cpu_supports("ssse3");
    return have;
}

} // namespace
#endif

void ColourTable::toColours(const uchar *in, QRgb *out, int count) const
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (m_count <= 16 && haveSsse3())
        x = toColoursSsse3(in, out, count, m_colours.data());
#endif
    // Finishes what the vector path left: of 20 pixels it does 16 and this loop 4.
    for (; x < count; ++x)
        out[x] = m_colours[in[x]];
}

} // namespace surface

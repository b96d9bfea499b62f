#pragma once

#include <QRgb>
#include <QtGlobal>

#include <array>
#include <cstddef>

namespace surface {

// The colours a byte canvas's pixels are indices of: a drawing holds few
// (the palette, the foreground and the background), so a byte tells them
// apart. Index 255 is kept for painting lines; the others name colours.
class ColourTable
{
public:
    static constexpr int kLineLevel = 255;

    // The index of a colour (made opaque) in the table, added where it is
    // new; -1 when the table is full. The last colour looked up is
    // remembered, since a drawing asks for one colour many times in a row.
    int indexOf(QRgb colour)
    {
        colour |= 0xff000000u;
        if (colour == m_lastColour && m_lastIndex >= 0)
            return m_lastIndex;
        int index = -1;
        for (int i = 0; i < m_count; ++i) {
            if (m_colours[size_t(i)] == colour) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            if (m_count == kLineLevel)
                return -1;
            index = m_count++;
            m_colours[size_t(index)] = colour;
        }
        m_lastColour = colour;
        m_lastIndex = index;
        return index;
    }

    QRgb operator[](std::size_t index) const { return m_colours[index]; }
    int count() const { return m_count; }
    // Forgets every colour.
    void clear()
    {
        m_count = 0;
        m_lastIndex = -1;
    }

    // For each index of another table, this table's index of the same
    // colour, -1 where it has none; whether every index is its own.
    bool translation(const ColourTable &from, std::array<int, 256> &map) const;

    // Turns a row of indices into colours (RGB32).
    void toColours(const uchar *in, QRgb *out, int count) const;

private:
    std::array<QRgb, 256> m_colours{};
    int m_count = 0;
    QRgb m_lastColour = 0; // the last colour looked up, and its index
    int m_lastIndex = -1;
};

} // namespace surface

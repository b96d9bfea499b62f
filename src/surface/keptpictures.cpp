/*
 * Stores copies of canvases in a vector and chooses the one to drop by a use counter. keep() and
 * find() stamp an entry with the next count, and dropOldestOver() removes the lowest. m_bytes
 * follows each insertion and removal, so it stays the sum of the entries' sizes.
 */
#include "surface/keptpictures.h"

#include <algorithm>

namespace surface {

bool KeptPictures::contains(std::uint64_t key, const Geometry &geometry) const
{
    return std::any_of(m_pictures.begin(), m_pictures.end(),
                       [&](const Kept &k) { return k.key == key && k.geometry == geometry; });
}

void KeptPictures::keep(std::uint64_t key, const Geometry &geometry, const RasterCanvas &canvas, QSize drawnSize)
{
    // A picture at another size or ratio would never be given back.
    std::erase_if(m_pictures, [&](const Kept &k) {
        // An entry under the same key goes too, so a key is held at most once.
        if (k.geometry == geometry && k.key != key)
            return false;
        m_bytes -= k.bytes;
        return true;
    });
    const std::size_t bytes = canvas.pixelBytes();
    if (bytes > m_budget || canvas.isNull())
        return;
    dropOldestOver(m_budget - bytes);
    // A bound one byte under the present total drops exactly one picture.
    while (m_pictures.size() >= kMaxPictures)
        dropOldestOver(m_bytes - 1);
    m_pictures.push_back(
        {key, geometry, canvas.pixelCopy(), drawnSize, canvas.generation(), canvas.serial(), bytes, ++m_clock});
    m_bytes += bytes;
}

KeptPictures::Picture KeptPictures::find(std::uint64_t key, const Geometry &geometry)
{
    for (Kept &k : m_pictures) {
        if (k.key == key && k.geometry == geometry) {
            k.used = ++m_clock;
            // Points into the vector: good only until the next keep() or clear().
            return {&k.pixels, k.drawnSize, k.generation, k.serial};
        }
    }
    return {};
}

void KeptPictures::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}

void KeptPictures::dropOldestOver(std::size_t budget)
{
    while (m_bytes > budget && !m_pictures.empty()) {
        const auto oldest = std::min_element(m_pictures.begin(), m_pictures.end(),
                                             [](const Kept &a, const Kept &b) { return a.used < b.used; });
        m_bytes -= oldest->bytes;
        m_pictures.erase(oldest);
    }
}

} // namespace surface

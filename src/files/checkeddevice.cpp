/*
 * Passes writes on to a target device, continuing after short ones, and remembers the first
 * failure.
 */
#include "files/checkeddevice.h"

namespace files {

CheckedDevice::CheckedDevice(QIODevice &target)
    : m_target(target)
{
    if (target.isWritable())
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 CheckedDevice::writeData(const char *data, qint64 length)
{
    for (qint64 done = 0; !m_failed && done < length;) {
        const qint64 n = m_target.write(data + done, length - done);
        // Zero counts as failure too, or the loop might never end.
        if (n <= 0)
            m_failed = true;
        else
            done += n;
    }
    return length;
}

} // namespace files

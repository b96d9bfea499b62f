#pragma once

#include <QIODevice>

namespace files {

// Between a writer and its device: passes every byte on and notices a
// write the device refuses or cuts short. From then on it takes the rest
// as if written and drops it, so that the writer ends its work the usual
// way (libpng, failing, would jump out of Qt's PNG writer and lose the
// rows it holds) and the save is called off at the end. It is open for
// writing only when its device is.
class CheckedDevice final : public QIODevice
{
public:
    explicit CheckedDevice(QIODevice &target);

    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override;

private:
    QIODevice &m_target;
    bool m_failed = false;
};

} // namespace files

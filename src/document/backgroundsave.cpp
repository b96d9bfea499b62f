/*
 * Writes the newest text to one file on a separate thread. save() puts it in a single slot under
 * the mutex, replacing any text not yet taken; run() empties the slot and writes with the mutex
 * released, so save() isn't held up by the disk. One condition variable serves both directions, so
 * each waiter tests its own condition.
 */
#include "document/backgroundsave.h"

#include "files/savefile.h"

#include <QIODevice>

#include <utility>

namespace document {

BackgroundSave::BackgroundSave(const QString &path)
    : m_path(path)
    , m_thread([this] { run(); })
{
}

BackgroundSave::~BackgroundSave()
{
    wait();
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void BackgroundSave::save(QByteArray text)
{
    {
        const std::lock_guard lock(m_mutex);
        m_pending = std::move(text);
    }
    m_changed.notify_all();
}

void BackgroundSave::wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_writing; });
}

QString BackgroundSave::takeError()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_error, QString());
}

void BackgroundSave::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending || m_stopping; });
        // An empty slot here means stopping; a pending text is written first.
        if (!m_pending)
            return;
        const QByteArray text = *std::exchange(m_pending, std::nullopt);
        // Set before unlocking, or wait() could return while the text is still being written.
        m_writing = true;
        lock.unlock();
        const files::Outcome saved = files::saveFile(m_path, [&](QIODevice &device) {
            device.write(text);
            return files::Outcome::done();
        });
        lock.lock();
        m_writing = false;
        if (saved.isFailed())
            m_error = saved.reason;
        m_changed.notify_all();
    }
}

} // namespace document

#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// A file saved again and again off the user-interface thread: each text
// handed over is written whole through the one save routine
// (files/savefile.h) by a thread of its own, the latest text only when
// several come while one is being written, so the interface never waits on
// the disk's sync.
namespace document {

class BackgroundSave
{
public:
    explicit BackgroundSave(const QString &path);
    // Waits for the text handed over last to be written.
    ~BackgroundSave();
    BackgroundSave(const BackgroundSave &) = delete;
    BackgroundSave &operator=(const BackgroundSave &) = delete;

    // The text to be in the file, written as soon as the thread is free.
    void save(QByteArray text);
    // Waits until every text handed over is written.
    void wait();
    // Why the last write failed, once; an empty text when it did not.
    QString takeError();

private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    QString m_error;
    std::thread m_thread;
};

} // namespace document

#pragma once

// What a random session leaves on the terminal when it dies, by a signal or
// by a sanitizer's report: the seed, the step and its action, and how to
// replay it.
#include <QString>

#include <cinttypes>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONO_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CONO_SANITIZED 1
#endif
#ifdef CONO_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace robustness {

// What a crash leaves on the terminal: the run and the step it died in.

inline char g_crashNote[640] = "";
inline struct sigaction g_previous[32];

inline void writeCrashNote()
{
    const ssize_t ignored = ::write(2, g_crashNote, std::strlen(g_crashNote));
    (void)ignored;
}

extern "C" inline void onFatalSignal(int signal)
{
    writeCrashNote();
    sigaction(signal, &g_previous[signal], nullptr);
    raise(signal);
}

class CrashNote
{
public:
    CrashNote()
    {
        for (int signal : kSignals) {
            struct sigaction action = {};
            action.sa_handler = onFatalSignal;
            sigemptyset(&action.sa_mask);
            sigaction(signal, &action, &g_previous[signal]);
        }
#ifdef CONO_SANITIZED
        __sanitizer_set_death_callback(writeCrashNote);
#endif
    }
    ~CrashNote()
    {
#ifdef CONO_SANITIZED
        __sanitizer_set_death_callback(nullptr);
#endif
        for (int signal : kSignals)
            sigaction(signal, &g_previous[signal], nullptr);
        g_crashNote[0] = '\0';
    }
    CrashNote(const CrashNote &) = delete;
    CrashNote &operator=(const CrashNote &) = delete;

    static void set(std::uint64_t seed, long long step, const QString &action)
    {
        std::snprintf(g_crashNote, sizeof g_crashNote,
                      "\nrandom session: died at seed %" PRIu64
                      " step %lld (%s)\n"
                      "replay: CONO_SESSION_SEED=%" PRIu64 " CONO_SESSION_STEPS=%lld\n",
                      seed, step, action.left(300).toUtf8().constData(), seed, step + 1);
    }

private:
    static constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
};

} // namespace robustness

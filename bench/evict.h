#pragma once

// Evicting the processor caches between two measured events, so that an
// event runs "cold": its code and data have to come from memory again, as
// after the user has been reading the screen for a while and other programs
// ran. Nothing here needs root: it writes and reads back a buffer larger
// than the caches it is meant to empty.
//
// The buffer is twice the last-level cache plus twice the second-level
// cache (sizes from /sys/devices/system/cpu/cpu0/cache, 32 MiB and 512 KiB
// when they cannot be read), touched one cache line at a time. With
// everyCpu, one thread pinned to each online processor touches its share,
// so that the private caches of every processor the program, the X server
// and the window manager may wake up on are emptied too; without it the
// calling thread does all of it (for a benchmark that runs on one thread).
//
// The buffers are allocated and faulted in once, at the first call, so an
// eviction costs memory traffic only, not page faults.

#include <sched.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace bench {

inline std::size_t cacheBytes(int index, std::size_t fallback)
{
    char path[96];
    std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/size", index);
    std::FILE *f = std::fopen(path, "r");
    if (!f)
        return fallback;
    char text[32] = {};
    const bool read = std::fgets(text, sizeof text, f) != nullptr;
    std::fclose(f);
    if (!read)
        return fallback;
    char *end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (value == 0)
        return fallback;
    if (*end == 'K')
        return value * 1024;
    if (*end == 'M')
        return value * 1024 * 1024;
    return value;
}

class CacheEvictor
{
public:
    explicit CacheEvictor(bool everyCpu)
    {
        const std::size_t l2 = cacheBytes(2, 512 * 1024);
        const std::size_t l3 = cacheBytes(3, 32 * 1024 * 1024);
        if (everyCpu) {
            cpu_set_t set;
            CPU_ZERO(&set);
            if (sched_getaffinity(0, sizeof set, &set) == 0)
                for (int c = 0; c < CPU_SETSIZE; ++c)
                    if (CPU_ISSET(c, &set))
                        m_cpus.push_back(c);
        }
        if (m_cpus.empty())
            m_cpus.push_back(-1); // the calling thread, wherever it runs
        const std::size_t share = 2 * l2 + 2 * l3 / m_cpus.size();
        m_bytes = share * m_cpus.size();
        for (std::size_t i = 0; i < m_cpus.size(); ++i) {
            m_buffers.emplace_back(share / sizeof(std::uint64_t), 1);
        }
    }

    std::size_t bytes() const { return m_bytes; }

    // Writes every cache line of the buffers and reads them back; returns a
    // sum so that the compiler cannot drop the reads.
    std::uint64_t evict()
    {
        ++m_round;
        if (m_cpus.size() == 1 && m_cpus[0] < 0)
            return touch(m_buffers[0], m_round);
        std::vector<std::thread> threads;
        std::vector<std::uint64_t> sums(m_cpus.size());
        for (std::size_t i = 0; i < m_cpus.size(); ++i) {
            threads.emplace_back([this, i, &sums] {
                cpu_set_t one;
                CPU_ZERO(&one);
                CPU_SET(m_cpus[i], &one);
                sched_setaffinity(0, sizeof one, &one);
                sums[i] = touch(m_buffers[i], m_round);
            });
        }
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < threads.size(); ++i) {
            threads[i].join();
            sum += sums[i];
        }
        return sum;
    }

private:
    static std::uint64_t touch(std::vector<std::uint64_t> &buffer, std::uint64_t round)
    {
        constexpr std::size_t kLine = 64 / sizeof(std::uint64_t);
        volatile std::uint64_t *p = buffer.data();
        const std::size_t n = buffer.size();
        for (std::size_t i = 0; i < n; i += kLine)
            p[i] = p[i] + round;
        std::uint64_t sum = 0;
        for (std::size_t i = 0; i < n; i += kLine)
            sum += p[i];
        return sum;
    }

    std::vector<int> m_cpus;
    std::vector<std::vector<std::uint64_t>> m_buffers;
    std::size_t m_bytes = 0;
    std::uint64_t m_round = 0;
};

} // namespace bench

#pragma once

// A disk that is nearly full, made with a file-size limit on the test process itself.

#include <csignal>
#include <sys/resource.h>

constexpr rlim_t FullDiskBytes = 4096;

// While it lives, no file of this process may grow past FullDiskBytes, as on a disk that is nearly
// full; pipes and the terminal are not files, so the test's own output still goes out.
class FullDisk
{
public:
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN); // a write fails with EFBIG instead of ending the process
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = FullDiskBytes;
        m_applied = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &m_saved); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    [[nodiscard]] bool Applied() const { return m_applied; }

private:
    rlimit m_saved {};
    bool m_applied = false;
};

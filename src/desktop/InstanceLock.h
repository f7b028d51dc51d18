#pragma once

#include <QLockFile>

// One editor runs per user session. The first instance holds a lock file for its whole run; a lock
// left by a process that has died is taken over.
class InstanceLock
{
public:
    InstanceLock();
    [[nodiscard]] bool TryLock(); // false: another instance is running

private:
    QLockFile m_lock;
};

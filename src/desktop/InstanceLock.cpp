#include "desktop/InstanceLock.h"

#include "desktop/SingleInstance.h"

InstanceLock::InstanceLock()
    : m_lock(InstanceLockPath())
{
    m_lock.setStaleLockTime(0); // only a lock whose owner has died is stale
}

bool InstanceLock::TryLock()
{
    return m_lock.tryLock(0);
}

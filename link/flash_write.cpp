#include "link/flash_write.h"

#include "link/link_settings.h"
#include "link/link_shared.h"

#include <QMutexLocker>

TFlashWriteSection::TFlashWriteSection(TCommunication &link, const char *part) : m_shared(link.Shared())
{
    // The test and the marking are one step under the lock, so that a stop
    // either comes first and keeps the write from beginning, or finds it
    // running and waits for its end.
    QMutexLocker lock(&m_shared.FlashWriteLock);
    if (m_shared.LinkAbortRequest)
        return;
    m_shared.FlashWritePart = part;
    m_begun = true;
}

bool TFlashWriteSection::stopAsked() const
{
    QMutexLocker lock(&m_shared.FlashWriteLock);
    return m_shared.StopAfterFlashWrite || m_shared.LinkAbortRequest;
}

bool TFlashWriteSection::moveTo(const char *part)
{
    QMutexLocker lock(&m_shared.FlashWriteLock);
    if (!m_begun || m_shared.StopAfterFlashWrite || m_shared.LinkAbortRequest)
        return false;
    m_shared.FlashWritePart = part;
    return true;
}

void TFlashWriteSection::end()
{
    if (!m_begun)
        return;
    m_begun = false;
    QMutexLocker lock(&m_shared.FlashWriteLock);
    m_shared.FlashWritePart = nullptr;
    if (m_shared.StopAfterFlashWrite) {
        m_shared.StopAfterFlashWrite = false;
        m_shared.LinkAbortRequest = true;
    }
}

const char *StopJobAfterFlashWrite(TLinkShared &shared)
{
    QMutexLocker lock(&shared.FlashWriteLock);
    if (const char *part = shared.FlashWritePart.load()) {
        shared.StopAfterFlashWrite = true;
        return part;
    }
    shared.LinkAbortRequest = true;
    return nullptr;
}

const char *FlashWritePart(const TLinkShared &shared)
{
    return shared.FlashWritePart.load();
}

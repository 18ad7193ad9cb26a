/*
 * Keeps a process-wide transport override in an atomic pointer and falls back to the medium
 * transport when it is null.
 */
#include "link/link_transport.h"

#include <atomic>

namespace {
std::atomic<LinkTransport *> installedTransport{nullptr};
} // namespace

LinkTransport &ActiveLinkTransport()
{
    LinkTransport *t = installedTransport.load();
    return t ? *t : MediumTransport();
}

void SetLinkTransport(LinkTransport *transport)
{
    installedTransport.store(transport);
}

/*
 * Test double for ResultSink that keeps one ReceivedMessage per WMCommunicate call, in arrival
 * order. Each holds the status, whether the call ran on the application's main thread, the data
 * kind and, when the record is a TSendResult, that result. An optional onMessage callback sees
 * each message and its record as it arrives. finalResult and countKind query the list afterwards.
 */
#pragma once

// A window that records every result message it receives.

#include "link/result_sink.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <optional>
#include <vector>

// The record a message carries when it is of type Record, else null.
template <class Record>
const Record *RecordOf(const TJobRecord &record)
{
    // Only a TRecordRef of exactly this Record type matches; any other alternative of the variant
    // gives null.
    if (const auto *ref = std::get_if<TRecordRef<Record>>(&record))
        return &ref->get();
    return nullptr;
}

struct ReceivedMessage {
    bool inUiThread = false;
    tag_SendStatus status;
    // Filled from KindOf for every message, so a message that brought no data leaves it empty.
    std::optional<Byte> kind;          // data kind, when data came
    std::optional<TSendResult> result; // kind 11
};

class RecordingSink : public ResultSink
{
public:
    std::vector<ReceivedMessage> messages;
    std::function<void(const ReceivedMessage &, const TJobRecord &)> onMessage;

    void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) override
    {
        ReceivedMessage m;
        // Compares against the thread of the QCoreApplication instance, so an application object
        // must exist before any message arrives.
        m.inUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        m.status = status;
        m.kind = KindOf(record);
        if (const TSendResult *result = std::get_if<TSendResult>(&record))
            m.result = *result;
        messages.push_back(m);
        if (onMessage)
            onMessage(m, record);
    }

    // Gives the first message that carries a result, not the last; empty when no result came.
    std::optional<TSendResult> finalResult() const
    {
        for (const ReceivedMessage &m : messages)
            if (m.result)
                return m.result;
        return std::nullopt;
    }
    int countKind(Byte kind) const
    {
        int n = 0;
        for (const ReceivedMessage &m : messages)
            n += m.kind == kind;
        return n;
    }
};

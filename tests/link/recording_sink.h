#pragma once

// A window that records every result message it receives.

#include "link/result_sink.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <optional>
#include <vector>

struct ReceivedMessage {
    bool inUiThread = false;
    tag_SendStatus status;
    std::optional<Byte> kind;          // data kind, when data came
    std::optional<TSendResult> result; // kind 11
};

class RecordingSink : public ResultSink
{
public:
    std::vector<ReceivedMessage> messages;
    std::function<void(const ReceivedMessage &, const TReadDataMsg *)> onMessage;

    void WMCommunicate(const tag_SendStatus &status, const TReadDataMsg *data) override
    {
        ReceivedMessage m;
        m.inUiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        m.status = status;
        if (data) {
            m.kind = data->kind;
            if (data->kind == ReadData_SendResult)
                m.result = *static_cast<const TSendResult *>(data->data);
        }
        messages.push_back(m);
        if (onMessage)
            onMessage(m, data);
    }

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

#pragma once

// The operator switches the interface language while a job runs. The watch
// stands in for the window: it sees every message's text in order, switches
// the language as soon as it is shown the first text that `at` accepts, and
// keeps the texts shown before and after the switch (a text repeated by the
// progress messages counts once). When it goes it puts English back, and the
// sink's own handling of the messages.

#include "link/recording_sink.h"
#include "model/translation.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

class LanguageSwitchWatch
{
public:
    LanguageSwitchWatch(QString code, std::function<bool(const QString &)> at)
        : m_code(std::move(code)), m_at(std::move(at))
    {
    }
    ~LanguageSwitchWatch()
    {
        if (m_sink)
            m_sink->onMessage = m_previous;
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
    LanguageSwitchWatch(const LanguageSwitchWatch &) = delete;
    LanguageSwitchWatch &operator=(const LanguageSwitchWatch &) = delete;

    // Watches the sink's messages after whatever it already did with them.
    void watch(RecordingSink &sink)
    {
        m_sink = &sink;
        m_previous = sink.onMessage;
        sink.onMessage = [this](const ReceivedMessage &m, const TJobRecord &record) {
            if (m_previous)
                m_previous(m, record);
            see(m.status.szMessagestr);
        };
    }

    void see(const QString &text)
    {
        if (text == m_shown)
            return;
        m_shown = text;
        (switched ? after : before) << text;
        if (!switched && m_at(text)) {
            useLanguage(m_code);
            switched = true;
        }
    }

    bool switched = false;
    QStringList before;
    QStringList after;

private:
    QString m_code;
    std::function<bool(const QString &)> m_at;
    QString m_shown;
    RecordingSink *m_sink = nullptr;
    std::function<void(const ReceivedMessage &, const TJobRecord &)> m_previous;
};

// Every text is wholly Russian: it has Cyrillic letters and no lower-case
// Latin ones (the Russian texts keep only names such as MCU, DSP2 and USB in
// Latin). An empty list fails: the switch came too late to test anything.
inline void ExpectWhollyRussian(const QStringList &texts)
{
    static const QRegularExpression latin(QStringLiteral("[a-z]"));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    EXPECT_FALSE(texts.isEmpty()) << "no text was shown after the switch";
    for (const QString &text : texts) {
        EXPECT_TRUE(text.contains(cyrillic)) << qPrintable(text);
        EXPECT_FALSE(text.contains(latin)) << qPrintable(text);
    }
}

#pragma once

// A file in the test's own folder that the test cannot open for reading. Mode
// 000 stops an ordinary user; root reads any file, through its capabilities
// to pass over file modes, so for root the calling thread lays those two
// capabilities aside while the object lives. The readers under test run in
// that thread (the page's own file path), and nothing outside the folder is
// touched.

#include <QByteArray>
#include <QString>

#include <linux/capability.h>

class UnreadableFile
{
public:
    UnreadableFile(const QString &path, const QByteArray &contents);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile &) = delete;
    UnreadableFile &operator=(const UnreadableFile &) = delete;

    // Empty when opening the file for reading fails as it should; otherwise
    // why no unreadable file could be made here (for GTEST_SKIP).
    const QString &failure() const { return m_failure; }

private:
    QString m_failure;
    bool m_capabilitiesLaidAside = false;
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3] = {};
};

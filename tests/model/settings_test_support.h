#pragma once

// Shared pieces of the settings-file tests: the hand-made fixture files and a
// private config folder per test.

#include "model/json_values.h"
#include "model/session.h"
#include "model/settings_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline QString fixturePath(const char *name)
{
    return QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/fixtures/")
           + QString::fromLatin1(name);
}

inline TJson loadFixture(const char *name)
{
    std::optional<TJson> json;
    FileReadResult problem;
    EXPECT_TRUE(LoadProjectFile(fixturePath(name), json, &problem));
    EXPECT_TRUE(json.has_value()) << problem.detail.toStdString();
    return json ? *json : TJson::object();
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Points the per-user config folder at a fresh temporary folder, gives the
// test a fresh session whose settings file is in it, and resets the state
// that the settings reader fills (the session is a new one).
class SettingsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
        session.SettingsPath = defaultSettingsPath();
    }

    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
    }

    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

    TSession session;
    QTemporaryDir m_dir;
    QByteArray m_oldConfig;
};

#include "model/secret_box.h"

#include "model/file_utils.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <sodium.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char *const SealedSecretPrefix = "$sbx1$";

namespace {

Q_LOGGING_CATEGORY(lcSecret, "model.secret")

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Reads the key; what was wrong when there is none of the right size. Like
// every file beside the settings, it is read only when it is a regular file.
FileReadResult readKeyFile(const QString &keyPath, Key &key)
{
    QByteArray bytes;
    FileReadResult read = ReadRegularFile(keyPath, static_cast<qint64>(key.size()), bytes);
    if (read.ok() && bytes.size() != static_cast<qsizetype>(key.size()))
        read = {FileProblem::Damaged, 0, QStringLiteral("%1 bytes, no key").arg(bytes.size())};
    if (read.ok())
        std::memcpy(key.data(), bytes.constData(), key.size());
    return read;
}

bool readKey(const QString &keyPath, Key &key)
{
    return readKeyFile(keyPath, key).ok();
}

// Makes a new key file. The key is written to a private temporary file that
// is then linked into place, so the key is never readable by others, never
// seen half written, and a key another instance made first is kept.
bool createKey(const QString &keyPath, Key &key)
{
    const QFileInfo info(keyPath);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    randombytes_buf(key.data(), key.size());
    QByteArray tmpName = QFile::encodeName(keyPath + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmpName.data()); // mode 0600
    if (fd < 0)
        return false;
    const bool written = WriteAllTo(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    bool linked = false;
    if (written) {
        linked = ::link(tmpName.constData(), QFile::encodeName(keyPath).constData()) == 0;
        if (!linked && errno == EEXIST)
            linked = readKey(keyPath, key); // another instance was first
    }
    ::unlink(tmpName.constData());
    return linked;
}

} // namespace

QString secretKeyPathFor(const QString &settingsPath)
{
    return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/ScreenList.key");
}

FileReadResult secretKeyProblem(const QString &keyPath)
{
    Key key;
    const FileReadResult read = readKeyFile(keyPath, key);
    sodium_memzero(key.data(), key.size());
    return read;
}

bool isSealedSecret(const QString &stored)
{
    return stored.startsWith(QLatin1String(SealedSecretPrefix));
}

QString sealSecret(const QString &secret, const QString &keyPath)
{
    if (secret.isEmpty())
        return QString();
    if (!sodiumReady()) {
        qCWarning(lcSecret) << "no crypto library; a password is not stored";
        return QString();
    }
    Key key;
    if (!readKey(keyPath, key) && !createKey(keyPath, key)) {
        qCWarning(lcSecret) << "no key at" << keyPath << "; a password is not stored";
        return QString();
    }
    const QByteArray plain = secret.toUtf8();
    QByteArray box(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
                       + plain.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return QLatin1String(SealedSecretPrefix) + QString::fromLatin1(box.toBase64());
}

QString openSecret(const QString &stored, const QString &keyPath, bool *failed)
{
    if (failed)
        *failed = false;
    if (!isSealedSecret(stored))
        return stored;
    auto fail = [failed]() {
        if (failed)
            *failed = true;
        return QString();
    };
    const QByteArray box = QByteArray::fromBase64(
        stored.mid(static_cast<qsizetype>(std::strlen(SealedSecretPrefix))).toLatin1());
    const auto overhead = static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    if (box.size() < overhead || !sodiumReady())
        return fail();
    Key key;
    if (!readKey(keyPath, key))
        return fail();
    QByteArray plain(box.size() - overhead, Qt::Uninitialized);
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const int rc = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    if (rc != 0)
        return fail();
    return QString::fromUtf8(plain);
}

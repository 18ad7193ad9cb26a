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
static_assert(crypto_secretbox_KEYBYTES == 32, "SecretSealer holds a key of 32 bytes");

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

// Makes a new key file; the system's error number when it cannot. The key
// is written to a private temporary file that is then linked into place, so
// the key is never readable by others, never seen half written, and a key
// another instance made first is kept.
int createKey(const QString &keyPath, Key &key)
{
    const QFileInfo info(keyPath);
    errno = 0;
    if (!QDir().mkpath(info.absolutePath()))
        return errno != 0 ? errno : ENOTDIR;
    randombytes_buf(key.data(), key.size());
    QByteArray tmpName = QFile::encodeName(keyPath + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tmpName.data()); // mode 0600
    if (fd < 0)
        return errno;
    int code = 0;
    if (!WriteAllTo(fd, key.data(), key.size()) || ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code == 0 && ::link(tmpName.constData(), QFile::encodeName(keyPath).constData()) != 0) {
        code = errno;
        if (code == EEXIST && readKey(keyPath, key))
            code = 0; // another instance was first
    }
    ::unlink(tmpName.constData());
    return code;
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

SecretSealer::SecretSealer(QString keyPath, bool keyHeld) : m_keyHeld(keyHeld)
{
    m_findings.keyPath = std::move(keyPath);
    m_findings.keptSealed = keyHeld;
    // The operator is told whether the key kept for those values can be
    // used, also where nothing new is sealed. Looking changes nothing here.
    if (keyHeld)
        haveKey();
}

SecretSealer::~SecretSealer()
{
    sodium_memzero(m_key.data(), m_key.size());
}

bool SecretSealer::readKeyOrTell()
{
    const QString &keyPath = m_findings.keyPath;
    const FileReadResult read = readKeyFile(keyPath, m_key);
    if (read.ok())
        return true;
    // Where the key is left for the values that need it, it is told as the
    // start told it; a link that leads nowhere (its folder not mounted now,
    // say) does not exist then. What is to be set aside stands there, though,
    // and is no key file.
    struct stat st {};
    if (m_keyHeld) {
        m_findings.unusable = read;
    } else if (::lstat(QFile::encodeName(keyPath).constData(), &st) == 0) {
        m_findings.unusable = read;
        if (read.problem == FileProblem::Missing)
            m_findings.unusable.problem = FileProblem::NotRegular;
    }
    return false;
}

bool SecretSealer::haveKey()
{
    if (m_state != KeyState::NotLooked)
        return m_state == KeyState::Have;
    m_state = KeyState::None;
    if (!sodiumReady()) {
        qCWarning(lcSecret) << "no crypto library; the passwords are kept unsealed";
        return false;
    }
    const QString &keyPath = m_findings.keyPath;
    if (readKeyOrTell()) {
        m_state = KeyState::Have;
        return true;
    }
    if (m_keyHeld) {
        qCWarning(lcSecret).noquote() << "the key file" << keyPath << "cannot be used:"
                                      << fileProblemText(m_findings.unusable) << m_findings.unusable.detail
                                      << "- it is left for the sealed passwords stored as they were";
        return false;
    }
    // Something stands at the key's name (also a link that leads nowhere):
    // a new key can take the name only once it is out of the way.
    if (!m_findings.unusable.ok()) {
        const QString aside = damagedCopyPath(keyPath);
        const FileReadResult moved = SetAsideFile(keyPath, aside);
        if (moved.ok()) {
            m_findings.keptAs = aside;
            qCWarning(lcSecret).noquote() << "the key file" << keyPath << "cannot be used:"
                                          << fileProblemText(m_findings.unusable) << m_findings.unusable.detail
                                          << "- it is kept as" << aside;
        } else if (moved.code != ENOENT) { // gone meanwhile: nothing is in the way
            m_findings.setAsideFailed = true;
            m_findings.failure = moved.code;
            qCWarning(lcSecret).noquote() << "the key file" << keyPath << "cannot be used nor set aside:"
                                          << moved.detail << "- the passwords are kept unsealed";
            return false;
        }
    }
    if (const int code = createKey(keyPath, m_key); code != 0) {
        m_findings.failure = code;
        qCWarning(lcSecret).noquote() << "no key can be made at" << keyPath << "-"
                                      << QString::fromLocal8Bit(std::strerror(code))
                                      << "- the passwords are kept unsealed";
        return false;
    }
    m_madeKey = true;
    m_state = KeyState::Have;
    return true;
}

QString SecretSealer::seal(const QString &secret)
{
    if (secret.isEmpty())
        return QString();
    if (!haveKey()) {
        m_findings.keptPlain = true;
        return secret;
    }
    const QByteArray plain = secret.toUtf8();
    QByteArray box(static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
                       + plain.size(),
                   Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<unsigned long long>(plain.size()), nonce, m_key.data());
    return QLatin1String(SealedSecretPrefix) + QString::fromLatin1(box.toBase64());
}

QString sealSecret(const QString &secret, const QString &keyPath, SecretKeyFindings *findings)
{
    SecretSealer sealer(keyPath);
    QString sealed = sealer.seal(secret);
    if (findings)
        *findings = sealer.findings();
    return sealed;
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

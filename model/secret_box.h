#pragma once

// Keeps the Wi-Fi passwords of the settings file out of plain text.
//
// A password is sealed with a secret key of the user's own (libsodium
// secretbox: XSalsa20 with a Poly1305 tag), and the file holds only the
// marker, the nonce and the sealed bytes. The key lives in its own file
// beside the settings file, readable by the user alone (mode 0600), so a
// copied settings file or an export shows no password. Only where no key can
// be had (none can be made, or the one there cannot be read and must stay
// for sealed values that wait for it) is a password stored as older files
// hold it, in plain text, and the operator told (SecretSealer).

#include "model/file_utils.h"

#include <QString>

#include <array>

// The prefix that tells a sealed value from a plain password in older files.
extern const char *const SealedSecretPrefix;

// The key file that belongs to the settings file at settingsPath.
QString secretKeyPathFor(const QString &settingsPath);

// A sealed value that could not be opened when the settings were read (its
// key unusable for the while, or not its key): it is stored again as it was
// for as long as what the reader put in its place stays, so a key that is
// away for one run loses nothing; the operator may forget it instead, where
// the key is gone for good (ForgetUnopenedPasswords, settings_file.h).
struct UnopenedSecret {
    QString sealed;  // the stored text; empty: the value opened, or there was none
    QString standIn; // what the reader gave in its place
    // Whether the value is still the stand-in, so the sealed text is stored.
    bool keeps(const QString &value) const { return !sealed.isEmpty() && value == standIn; }
};

// The sealed Wi-Fi passwords of the settings file that could not be opened.
struct UnopenedSecrets {
    UnopenedSecret apPassword;
    UnopenedSecret staPassword;
    UnopenedSecret apDefaultPassword; // not the operator's: it never holds the key (WriteSettings)
};

// What sealing the passwords of one save met on the way to its key, for the
// operator.
struct SecretKeyFindings {
    QString keyPath;
    FileReadResult unusable; // what was wrong with what stood at keyPath; no problem: nothing stood in the way
    QString keptAs;          // where that was set aside; empty: it was not
    bool setAsideFailed = false; // it could not be set aside (failure tells why)
    int failure = 0;         // the system's error number of the step that left no key; 0: none, or no such number
    bool keptPlain = false;  // no key could be had: the passwords are kept as they are, unsealed
    bool keptSealed = false; // sealed passwords that did not open are stored as they were; the key is left for them
    bool any() const { return !keptAs.isEmpty() || keptPlain || keptSealed; }
};

// Seals the passwords of one save with the key at keyPath. The key is looked
// for at the first password to seal and made (with its folder) when there is
// none. Something at keyPath that is no usable key (a folder, a pipe, a file
// of another size, one that cannot be read) is set aside first, under
// damagedCopyPath, never deleted: it may be the only key of sealed values
// elsewhere (an older copy of the settings). Where no key can be had even so
// (a full disk), the passwords are kept as they are, in plain text as older
// settings files hold them, rather than lost; findings() tells why.
//
// A key that sealed values stored again as they were still need (keyHeld)
// is never set aside nor replaced, whatever stands at keyPath: it may be
// unusable for this run only (a folder not mounted now, a mode changed for a
// while), and a new key at its name would strand those values. Without it,
// the other passwords are kept in plain text.
class SecretSealer
{
public:
    explicit SecretSealer(QString keyPath, bool keyHeld = false);
    ~SecretSealer();
    SecretSealer(const SecretSealer &) = delete;
    SecretSealer &operator=(const SecretSealer &) = delete;

    // The sealed form of secret; an empty secret stays empty.
    QString seal(const QString &secret);
    const SecretKeyFindings &findings() const { return m_findings; }
    // Whether a new key took keyPath in this save: values sealed for the
    // one before no longer open with the key there.
    bool madeKey() const { return m_madeKey; }

private:
    bool haveKey();
    bool readKeyOrTell();

    enum class KeyState { NotLooked, Have, None };
    KeyState m_state = KeyState::NotLooked;
    bool m_keyHeld = false;
    bool m_madeKey = false;
    std::array<unsigned char, 32> m_key{}; // crypto_secretbox_KEYBYTES
    SecretKeyFindings m_findings;
};

// One secret sealed alone (SecretSealer).
QString sealSecret(const QString &secret, const QString &keyPath, SecretKeyFindings *findings = nullptr);

// The password that stored stands for: a sealed value is opened with the key
// at keyPath; any other text is a plain password of an older file and is
// returned as it is. A sealed value that cannot be opened (key lost or
// replaced, value damaged) gives an empty password and sets *failed.
QString openSecret(const QString &stored, const QString &keyPath, bool *failed = nullptr);

bool isSealedSecret(const QString &stored);

// Why the key file at keyPath cannot open sealed values (it is missing, no
// regular file, or no key of the right size); a result without problem when
// it can. Reading it changes nothing.
FileReadResult secretKeyProblem(const QString &keyPath);

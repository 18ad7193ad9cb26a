#pragma once

// Keeps the Wi-Fi passwords of the settings file out of plain text.
//
// A password is sealed with a secret key of the user's own (libsodium
// secretbox: XSalsa20 with a Poly1305 tag), and the file holds only the
// marker, the nonce and the sealed bytes. The key lives in its own file
// beside the settings file, readable by the user alone (mode 0600), so a
// copied settings file or an export shows no password.

#include "model/file_utils.h"

#include <QString>

// The prefix that tells a sealed value from a plain password in older files.
extern const char *const SealedSecretPrefix;

// The key file that belongs to the settings file at settingsPath.
QString secretKeyPathFor(const QString &settingsPath);

// The sealed form of secret with the key at keyPath, making the key (and its
// folder) when there is none yet. An empty secret stays empty. Gives an empty
// text when no key can be had, so a password is never stored in the clear.
QString sealSecret(const QString &secret, const QString &keyPath);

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

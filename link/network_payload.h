#pragma once

// Payloads of the network settings command (0xA4) and the fallbacks that keep
// a badly typed address from ever reaching the device. The address texts are
// passed by reference: a text that cannot be used is replaced, and the
// replacement is what the operator sees and what the settings file keeps.

#include "model/types.h"

#include <QDateTime>
#include <QString>

// "-XX-XX-XX": a device MAC suffix derived from the time, so that two devices
// given a MAC on different days do not get the same one.
QString MacSuffixFromTime(const QDateTime &time);

// The MAC address that a device gets when the text in the settings is not
// six parts: "00-FF-FE" and the time-derived suffix.
QString DefaultDeviceMac(const QDateTime &now);

// Kind 0: [0][6][0][six MAC bytes][0]. macText with fewer than six "-" parts,
// or an empty one among the first six, is replaced by DefaultDeviceMac(now).
// A part that is not a hexadecimal byte falls back to its position's byte of
// 00 FF FE 00 01 02 (the text is kept as it was).
TAnsiCharArray BuildMacPayload(QString &macText, const QDateTime &now);

// Kind 1, sub-kind 2: [1][15][0][2][IP][mask][gateway][port LE16]. An address
// that is not a usable dotted IPv4 text is replaced by its default
// (192.168.192.10, 255.255.255.0, 192.168.192.1).
TAnsiCharArray BuildIpConfigPayload(QString &ip, QString &subnet, QString &gateway,
                                    std::uint32_t port);

// Kind 3, the search: [3][0][0].
TAnsiCharArray BuildSearchPayload();

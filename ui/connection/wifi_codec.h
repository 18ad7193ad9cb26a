#pragma once

// The text commands and replies of the processor's Wi-Fi module, and the
// rules of the module dialog's fields. A reply is a token, optionally
// followed by "=" and comma-separated fields; every reply is outside input
// and is read without ever raising an error.

#include "model/types.h"
#include "ui/connection/address_octets.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>

class TWireless;

// The one Wi-Fi module type the program knows, and its display name.
constexpr Word WifiModuleType = 0x5FAF;
inline const QString WifiModuleName = QStringLiteral("KSM-WiFi-C1");

// Longest access-point name the module keeps, in UTF-8 bytes and characters.
constexpr int WifiSsidMaxBytes = 32;
// Shortest password of a secured access point.
constexpr int WifiPasswordMinLength = 8;

// Results of reading the module's settings.
enum WifiReadResult : int {
    WifiRead_OK = 0,         // settings read into the object
    WifiRead_NoReply = 1,    // nobody answered
    WifiRead_Refused = 2,    // the module answered "Err+CHECKDATA"
    WifiRead_Unreadable = 3, // the fields cannot be interpreted
};

// Results of writing the settings.
enum WifiWriteResult : int {
    WifiWrite_Accepted = 0,
    WifiWrite_NotAccepted = 2,
};

// Results of reading the module's version.
enum WifiVersionResult : int {
    WifiVersion_OK = 0,
    WifiVersion_Refused = 1, // "Err+GETVER", or fewer than six fields
    WifiVersion_NoReply = 2,
};

// One datagram of the module, CR LF pairs removed.
struct ModuleReply {
    QString token;  // the text before the first "=", or all of it
    QString data;   // everything after the first "=", one character per byte
    QByteArray raw; // the bytes after the first "="
    bool hasData = false; // the datagram had an "="
};

// Reads one datagram. A "=" inside a field (an access-point name or password
// may hold one) stays part of the data.
ModuleReply parseModuleReply(const QByteArray &datagram);

// The module's access-point settings as its settings reply gives them.
struct CheckData {
    int result = WifiRead_NoReply;
    QString ssid;
    Word secret = 0;
    QString password;
    Word channel = 0;
    QString apIp;
    Word port = 5008;
};

// The settings reply: result 1 or 2 when the token is not "OK+CHECKDATA"
// (only data that came with that token is read), 3 when the working mode is
// not 2 or fewer than nine fields came, 0 and the fields otherwise.
CheckData parseCheckData(const ModuleReply &reply);

// Stores the fields of a readable settings reply (working mode 2).
void applyCheckData(const CheckData &data, TWireless &wireless);

// The access-point name: the bytes of field 2 within the raw data, decoded as
// strict UTF-8; a last character the module cut is dropped.
QString decodeSsid(const QByteArray &raw, const QString &field1, const QString &field2);

// The longest start of bytes that decodes as strict UTF-8 when the whole does
// not, dropping one byte at a time from the end (an invalid sequence inside
// leaves what stands before it).
QString decodeUtf8Prefix(const QByteArray &bytes);

// Text cut to at most maxBytes bytes of UTF-8 without splitting a character.
QString cutUtf8(const QString &text, int maxBytes = WifiSsidMaxBytes);

// "AT+SETDATA=" with the working mode, the constant 1, name, security,
// password (defaultPassword when it is empty), channel, address and port, UTF-8
// encoded. Empty when a field holds a "," or a control character: the module
// would read other fields than the ones meant, so nothing is sent.
QByteArray buildSetData(const TWireless &wireless, const QString &defaultPassword);

// The result of a settings write: accepted on "OK+SETDATA", refused on
// "Err+SETDATA"; without an answer a secured access point counts as accepted
// (the module restarts with the new settings before it can answer) and an
// open one as refused.
int writeResult(const QString &token, Word secret);

// The version reply, with year the computer's current year (for the century
// of the firmware date). Fills version only when the result is 0.
int parseGetVer(const ModuleReply &reply, int year, tag_KSMVersion &version);

// What may stand in an access-point name: everything but ",".
QString filterSsid(const QString &text);
// What may stand in an access-point password: printable ASCII without ",".
bool isWifiPasswordChar(QChar c);
QString filterPassword(const QString &text);

// The checks before "Send".
enum class WifiSendCheck { OK, EmptySsid, ShortPassword };
WifiSendCheck checkBeforeSend(const QString &ssidText, int securityItem, const QString &password);

// Security list items: item 0 "OPEN" is code 0, item k is code k + 1.
Word securityCodeOfItem(int item);

// The module dialog's controls for a settings object, after putting its
// values in range: working mode 2; security above 4 or 1 becomes 0 ("OPEN",
// password emptied); channel 0 or above 11 becomes 1; an invalid access-point
// address becomes 192.168.0.100; invalid station addresses get their
// defaults.
struct WifiShownSettings {
    int securityItem = 0;
    bool passwordEnabled = false;
    int channelItem = 0;
    OctetTexts apOctets;
};
WifiShownSettings prepareWifiForShow(TWireless &wireless);

// Where the module's replies may come from: the chosen adapter's interface
// (0: not known), the adapter's subnet (prefixLength < 0 or a null address:
// not known) and the module's port.
struct ModulePeerRule {
    int interfaceIndex = 0;
    QHostAddress adapterAddress;
    int prefixLength = -1;
    quint16 modulePort = 13769;
};

// True for a datagram that came from the module port, arrived on the adapter
// (when it is known) and from an address in the adapter's subnet (when it is
// known). Anything else on the network is not the module.
bool acceptModuleDatagram(const QHostAddress &sender, quint16 senderPort, int arrivalInterface,
                          const ModulePeerRule &rule);

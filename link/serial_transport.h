#pragma once

// The serial link: listing and probing the computer's ports, opening and
// closing the port of the link settings, and one request/reply exchange.
// Ports are known by their device path (/dev/ttyUSB0).

#include "model/types.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

class ByteTransport;
class TCommunication;
class TPhy1Packet;
class TSerialPort;

// The four bytes a loop-back plug would hand straight back.
inline const TAnsiCharArray SerialProbeBytes{0x01, 0x02, 0xFE, 0xFF};
constexpr qint32 SerialProbeBaud = 57600;
// How long the probe waits for an echo, ms.
constexpr int SerialProbeWaitMs = 50;

// The baud rate a port opens at: 9600, 57600, 115200 and 230400 as asked,
// 115200 for any other value.
qint32 EffectiveBaudRate(std::uint32_t nComBaud);

// Device paths of the system's serial ports, sorted.
void EnumSerialPorts(QStringList &list);

// Opens every listed port in turn and returns the ones to leave out (those
// that fail to open and those that echo the probe), each followed by ";".
QString ProbeSerialPorts(const QStringList &ports, int replyWaitMs = SerialProbeWaitMs);

// The usable ports: the system list minus the probe's exclusions, sorted.
void ListSerialPorts(QStringList &list);
QStringList ListSerialPorts();

// The port to choose when the remembered one is gone: the first that is not
// a built-in ttyS port, or the first of all when there is no other; empty
// for an empty list.
QString PreferredSerialPort(const QStringList &ports);

// What an absolute path the operator saved leads to now, link by link,
// judged without opening anything: nothing (a relative name, a path that
// does not exist, a link to nothing: an adapter unplugged), a terminal device
// (a serial adapter, a pseudo-terminal, wherever the link to it lies), or
// something that is no serial port (a file, a folder, a pipe, a device of
// another kind).
enum class SerialPathIs { Nothing, Terminal, NoSerialPort };
SerialPathIs JudgeSerialPortPath(const QString &path);

// The device path to open for a port name: a listed port (compared without
// regard to case, by path or by short name), or an absolute path that leads
// to a terminal device, given as saved (pseudo-terminals are not listed, nor
// the links that socat makes to them). Empty when the name names no port.
QString ResolveSerialPortPath(const QString &name, const QStringList &listed);

// Opens the port of the settings. A port that another program holds is not
// opened, and FPortHolder names that program; nor is one this user may not
// open, and FPortDenied says so; nor is a saved path that leads to no serial
// port, and FPortNotSerial says so.
bool OpenSerialLink(TSerialPort &port);
bool CloseSerialLink(TSerialPort &port);

// One reception on the port: the delivered count (assembled bytes + 1), 0
// when nothing came or the wait was ended by the raised `abort` flag (null:
// none), -1 when the port failed.
int ReceiveSerialFrame(ByteTransport &port, std::uint32_t timeoutMs, std::uint32_t pollMs,
                       const std::atomic<bool> *abort, TAnsiCharArray &out);

TSendResult SerialTransact(TCommunication &link, TPhy1Packet &request, const TAnsiCharArray &SendData,
                           Word nSendLen, bool bReRead, bool bCanAbort, Byte &nStatus, bool bCheckSrc,
                           std::uint32_t nExpectSrc, TPhy1Packet &ReadPacket);

#pragma once

// What the tests that run the program as a process of its own
// (tests/program_child) share to have it update a processor's firmware while
// something asks it to end: the test device as a model with a DSP, an LCD, a
// main controller and a sending card, over its pseudo-terminal or over TCP on
// loopback; a package of several parts; the points of the update where the
// request comes, with what the program tells and what the device holds then.

#include "device/test_device.h"
#include "device/txc_commands.h"
#include "jobs_device/package_builder.h"
#include "ui_device/shell/program_child_rig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <termios.h>

namespace updaterig {

using firmwaretest::Part;
using programrig::ProgramProcess;
using programrig::ask;
using programrig::lineOf;
using programrig::lockFiles;
using programrig::sameLine;
using programrig::savedWhole;
using programrig::setSlowLine;
using programrig::settingsPath;
using programrig::waitUntil;

// A family-1 model with a DSP, an LCD, a main controller and a sending card.
inline constexpr Word UpdatedModel = 1002;
inline constexpr Word UpdatedCardType = 77;
inline constexpr std::uint32_t UpdatedMcuSignal = 0x10000, UpdatedMcuAddr = 0x10009;
inline constexpr std::uint32_t UpdatedLcdSignal = 0x100000;
inline constexpr std::uint32_t UpdatedDspAddr = 0x400000;
inline const char *const kUpdatedCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<Root_KSM><Class_List><KSM_Class_List KSM_Class="1"><KSM_List>
  <KSM KSM_Type="1002" KSM_Name="Updated" KSM_Protocol="1" Range_WinCount="2" Package_Data_Len="512"
       Enable_LCD="1" Enable_TXC1="1" Firmware_MCU_MCUSignal="65536" Firmware_MCU_MCUAddr="65545"
       Firmware_MCU_LCDSignal="1048576" Firmware_MCU_LCDAddr="1048577" Firmware_MCU_DSP1Addr="4194304">
    <KSM_TX_List Controller_Class="0"><KSM_TXC Controller_Type="77"/></KSM_TX_List>
  </KSM>
</KSM_List></KSM_Class_List></Class_List></Root_KSM>)";

inline const TAnsiCharArray Dsp = firmwaretest::bytesOf(256 * 1024, 7); // 512 blocks
inline const TAnsiCharArray Lcd = firmwaretest::markedPart(4096, {0x11, 0x22, 0x33, 0x44});
inline const TAnsiCharArray Mcu = firmwaretest::bytesOf(2048, 1);
inline const TAnsiCharArray Card = firmwaretest::txcImage(UpdatedCardType, 2, 64 * 1024);

inline std::uint32_t addressOf(const testdevice::DeviceRequest &r)
{
    return r.payload.size() < 4 ? 0 : r.payload[0] | (r.payload[1] << 8) | (r.payload[2] << 16) | (r.payload[3] << 24);
}

enum class Medium { Serial, Tcp };

// The test device as that model on its pseudo-terminal or its TCP port,
// with its sending card; the program's settings, catalogue and package in
// home.
struct UpdateRig {
    testdevice::TestDevice device;
    testdevice::SendingCards cards{device};
    QTemporaryDir home;
    Medium medium = Medium::Serial;
    termios before{};

    ::testing::AssertionResult start(Medium on, const std::vector<Part> &parts, int language = 1)
    {
        medium = on;
        if (!device.start())
            return ::testing::AssertionFailure() << device.errorString();
        testdevice::DeviceVersion v;
        v.ksmType = UpdatedModel;
        device.setVersion(v);
        testdevice::DeviceVersion card;
        card.ksmType = UpdatedCardType;
        cards.plug(0, card);
        // Each block answered a little late, so that a signal finds the
        // write going on.
        testdevice::DeviceFault slow;
        slow.kind = testdevice::DeviceFault::Late;
        slow.delayMs = 5;
        device.setFault(0x71, slow);

        nlohmann::json settings{{"LanguageID", language}};
        if (on == Medium::Serial) {
            if (!setSlowLine(device.ptyPath()) || !lineOf(device.ptyPath(), before))
                return ::testing::AssertionFailure() << "the line of " << device.ptyPath();
            settings["Comm_Mode"] = 0;
            settings["SerialPortPath"] = device.ptyPath();
        } else {
            settings["Comm_Mode"] = 1;
            settings["Nic_ConnectMode"] = 1;
            settings["Nic_AdapterID"] = "lo";
            settings["Nic_IPAddress"] = device.address();
            settings["Nic_Port"] = device.tcpPort();
        }
        const QString path = settingsPath(home);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!write(path, QByteArray::fromStdString(settings.dump())) || !write(cataloguePath(), kUpdatedCatalogue)
            || !write(packagePath(), QByteArray(reinterpret_cast<const char *>(package(parts).data()),
                                                qsizetype(package(parts).size()))))
            return ::testing::AssertionFailure() << "the files in " << home.path().toStdString();
        return ::testing::AssertionSuccess();
    }

    static TAnsiCharArray package(const std::vector<Part> &parts)
    {
        return firmwaretest::makePackage(1, UpdatedModel, false, parts);
    }
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QString cataloguePath() const { return home.filePath(QStringLiteral("catalogue.xml")); }
    QString packagePath() const { return home.filePath(QStringLiteral("update.ksm")); }

    QStringList args() const
    {
        QStringList a{QStringLiteral("run"), QStringLiteral("--catalogue=") + cataloguePath()};
        if (medium == Medium::Tcp)
            a << QStringLiteral("--loopback-adapter");
        return a;
    }

    // The package chosen on the firmware page and its update started, as the
    // operator does.
    ::testing::AssertionResult startUpdate(ProgramProcess &program)
    {
        for (const auto &step : {std::pair{std::string("await rzbtbtn_Upgrade_Openfile"),
                                           std::string("READY rzbtbtn_Upgrade_Openfile")},
                                 {"open " + packagePath().toStdString(), std::string()},
                                 {std::string("click rzbtbtn_Upgrade_Openfile"),
                                  std::string("CLICKED rzbtbtn_Upgrade_Openfile")},
                                 {std::string("await rzbtbtn_Upgrade_Update"), std::string("READY rzbtbtn_Upgrade_Update")},
                                 {std::string("click rzbtbtn_Upgrade_Update"),
                                  std::string("CLICKED rzbtbtn_Upgrade_Update")}}) {
            if (step.second.empty()) {
                if (!program.tell(step.first.c_str()))
                    return ::testing::AssertionFailure() << "the program takes no input";
                continue;
            }
            if (const auto asked = ask(program, step.first, step.second); !asked)
                return asked;
        }
        return ::testing::AssertionSuccess();
    }

    // The program closed as its close does: the settings saved and, on the
    // serial line, the port's lock file gone and the line as it was found.
    void expectClosedCleanly(const std::string &output)
    {
        EXPECT_TRUE(savedWhole(home)) << "the settings are saved\n" << output;
        EXPECT_EQ(output.find("did not stop"), std::string::npos) << "the close gave up on its worker\n" << output;
        if (medium != Medium::Serial)
            return;
        EXPECT_TRUE(lockFiles().isEmpty()) << lockFiles().join(QLatin1Char(',')).toStdString();
        termios after{};
        ASSERT_TRUE(lineOf(device.ptyPath(), after));
        EXPECT_TRUE(sameLine(before, after)) << "the line is left as it was found: speed " << cfgetospeed(&after);
    }

    int blocksAt(std::uint32_t from, std::uint32_t length, Word destination = 0xF101) const
    {
        int n = 0;
        for (const testdevice::DeviceRequest &r : device.requests())
            if (r.command == 0x71 && r.dst == destination && addressOf(r) >= from && addressOf(r) < from + length)
                ++n;
        return n;
    }
    bool erasedAt(std::uint32_t from, std::uint32_t length) const
    {
        for (const testdevice::DeviceRequest &r : device.requests())
            if (r.command == 0x70 && r.dst == 0xF101 && addressOf(r) >= from && addressOf(r) < from + length)
                return true;
        return false;
    }
};

inline std::string notice(const char *part)
{
    return std::string("The program was asked to end: it ends once the write to the ") + part
           + " flash is done. Ctrl+C or SIGTERM again, one second or more after the first signal, ends it at once "
             "and leaves that flash half-written.";
}

inline const char *const Completed = "Update Video processor firmware successfully!";

inline const char *const NotWrittenAtAll =
    "The firmware update was stopped: the program was asked to end. Parts not written: DSP, LCD, MCU. Run the "
    "update again.";

// Where the signal comes, what the program tells and what the device holds.
struct SignalPoint {
    const char *where;
    std::vector<Part> parts;
    int signal;
    // Set up the device before the program starts (may be empty).
    std::function<void(UpdateRig &)> prepare;
    // True once the signal is due.
    std::function<bool(UpdateRig &, ProgramProcess &)> due;
    const char *noticeOf; // the flash the notice names; null: no notice
    const char *told;     // how the update ended, on the standard error output
    std::function<void(UpdateRig &)> check;
};

// DSP's write, the first part of three, under way.
inline SignalPoint inTheFirstPart()
{
    return {"in the middle of the first part",
            {{PartIndex_MCU, 1, Mcu}, {PartIndex_DSP, 1, Dsp}, {PartIndex_LCD, 1, Lcd}},
            SIGTERM,
            {},
            [](UpdateRig &rig, ProgramProcess &) { return rig.blocksAt(UpdatedDspAddr, 0x200000) >= 50; },
            "DSP",
            "The firmware update was stopped: the program was asked to end. Parts written: DSP. Parts not written: "
            "LCD, MCU. Run the update again.",
            [](UpdateRig &rig) {
                EXPECT_EQ(rig.device.readFlash(UpdatedDspAddr, Dsp.size()), Dsp)
                    << "the part being written is written whole";
                EXPECT_FALSE(rig.erasedAt(UpdatedLcdSignal, 0x155000));
                EXPECT_FALSE(rig.erasedAt(UpdatedMcuSignal, 0x40000));
                EXPECT_EQ(rig.device.requestCount(0x84), 0) << "no restart";
            }};
}

// What the device, the settings and the line hold once the program has ended
// on a signal that came at point: no mode bit left set, the point's own
// checks, and the program closed as its close does.
inline void expectLeftAsAfterOneSignal(UpdateRig &rig, ProgramProcess &program, const SignalPoint &point)
{
    const testdevice::ProcessorState state = rig.device.processor();
    for (const auto &[reg, bits] : state.modeBits)
        EXPECT_EQ(bits, 0) << "every mode bit cleared, register " << int(reg);
    EXPECT_TRUE(rig.device.faults().empty()) << rig.device.faults().front();
    point.check(rig);
    rig.expectClosedCleanly(program.output());
}

} // namespace updaterig

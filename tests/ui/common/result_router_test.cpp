/*
 * Tests that RouteResult calls showStatus with the message text first, then, when the message has
 * bReadData set, makes exactly one typed call picked by the kind of record the TJobRecord holds.
 * Receiver writes each call it gets as a string, so a test compares the whole ordered list. route
 * builds a status with the text "s", routes one record to a fresh Receiver and returns what it
 * recorded.
 */
#include "ui/common/result_router.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names the typed call each message became.
struct Receiver : ResultReceiver
{
    // Every expected list starts with this entry, so the message text must reach the receiver
    // before any typed call.
    void showStatus(const tag_SendStatus &status) override
    {
        calls.push_back("status " + status.szMessagestr.toStdString());
    }
    // One override serves plain and cascaded version records, and the flag picks the prefix:
    // {version} gives "version 25938", while TCascadeVersion{version} gives "cascade 25938".
    void onVersion(const tag_KSMVersion &v, bool cascaded) override
    {
        calls.push_back((cascaded ? "cascade " : "version ") + std::to_string(v.KSM_Type));
    }
    void onFirmware(const tag_KSMFirmware &) override { calls.push_back("firmware"); }
    void onParameters(const tag_KSMParameters &) override { calls.push_back("parameters"); }
    void onUserParameters(const tag_UserParameters &) override { calls.push_back("user"); }
    void onEdid(const tag_KSMEDIDParas &) override { calls.push_back("edid"); }
    void onCrop(const tag_KSMCropParas &) override { calls.push_back("crop"); }
    void onSchedule(const tag_KSMSchedule &) override { calls.push_back("schedule"); }
    void onCustomNames(const tag_KSMCustName &) override { calls.push_back("names"); }
    // The result is written as its numeric value, so the table below expects the number of
    // seKSMSetupErr rather than a name.
    void onFinalResult(TSendResult r) override { calls.push_back("final " + std::to_string(r)); }
    void onIPConfig(const tag_Network_IPConfig &) override { calls.push_back("ip"); }
    // Printing a field the test has set shows that the record's own data reached the call, not a
    // default-built one.
    void onSearchInfo(const tag_Net_SearchInfo &s) override
    {
        calls.push_back("search " + s.szRead_Network_IP.toStdString());
    }
    void onReadBackStatus(const tag_ReadBackStatus &r) override
    {
        calls.push_back("readback " + std::to_string(r.IntervalTime));
    }
    void onUSBList(const tag_KSMUSBList &) override { calls.push_back("usb"); }
    void onDeviceInfo(const tag_KSM_Info &i) override
    {
        calls.push_back("info " + std::to_string(i.User_Count));
    }
    void onScheduleWritten() override { calls.push_back("schedule written"); }
    // Calls are kept in the order they arrive, so an extra, missing or reordered call fails the
    // comparison.
    std::vector<std::string> calls;
};

// readData defaults to true, so a case gets a typed call unless it opts out; a new Receiver for
// each call keeps lists from carrying over between cases.
std::vector<std::string> route(const TJobRecord &record, bool readData = true)
{
    tag_SendStatus status;
    status.szMessagestr = QStringLiteral("s");
    status.bReadData = readData;
    Receiver receiver;
    RouteResult(status, record, receiver);
    return receiver.calls;
}

TEST(ResultRouter, EachKindBecomesItsTypedCall)
{
    tag_KSMVersion version;
    version.KSM_Type = 25938;
    tag_KSMFirmware firmware;
    tag_KSMParameters parameters;
    tag_UserParameters user;
    tag_KSMEDIDParas edid;
    tag_KSMCropParas crop;
    tag_KSMSchedule schedule;
    tag_KSMCustName names;
    const TSendResult result = seKSMSetupErr;
    tag_Network_IPConfig ip;
    tag_Net_SearchInfo search;
    search.szRead_Network_IP = QStringLiteral("192.168.0.2");
    tag_ReadBackStatus readBack;
    readBack.IntervalTime = 1000;
    tag_KSMUSBList usb;
    tag_KSM_Info info;
    info.User_Count = 12;
    const struct {
        TJobRecord record;
        std::string call;
    } cases[] = {
        {version, "version 25938"}, {TCascadeVersion{version}, "cascade 25938"}, {firmware, "firmware"},
        {parameters, "parameters"}, {user, "user"},                             {edid, "edid"},
        {crop, "crop"},             {schedule, "schedule"},                     {names, "names"},
        {result, "final 21"},       {ip, "ip"},                                 {search, "search 192.168.0.2"},
        {readBack, "readback 1000"}, {usb, "usb"},                              {info, "info 12"},
        // A schedule write's success carries no record.
        {TScheduleWritten{}, "schedule written"},
    };
    // Each case must give exactly two calls, the status and then its own typed call; the streamed
    // name identifies a failing case.
    for (const auto &c : cases)
        EXPECT_EQ(route(c.record), (std::vector<std::string>{"status s", c.call})) << c.call;
}

// A message only reaches the typed calls through bReadData; without it, the record is ignored.
TEST(ResultRouter, AStatusMessageCarriesNoData)
{
    tag_KSMVersion version;
    // The record of a message without bReadData is not looked at.
    EXPECT_EQ(route(version, false), std::vector<std::string>{"status s"});
    tag_SendStatus status;
    status.szMessagestr = QStringLiteral("t");
    Receiver receiver;
    // A value-initialised record, with bReadData left at its default, still produces only the
    // status call.
    RouteResult(status, {}, receiver);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"status t"});
}

} // namespace

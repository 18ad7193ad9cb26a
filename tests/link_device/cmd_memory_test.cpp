// Flash and RAM commands against the test device, whose flash must be erased
// before it is written.

#include "command_fixture.h"

#include "link/cmd_memory.h"

#include <QElapsedTimer>

using namespace testdevice;

namespace {

// Each byte is seed plus seven times its index, wrapped to a byte. With seed 1, index 37 gives
// 260, stored as 4. Different seeds give different contents.
TAnsiCharArray pattern(std::size_t n, Byte seed = 1)
{
    TAnsiCharArray bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<Byte>(seed + i * 7);
    return bytes;
}

std::uint32_t le32(const TAnsiCharArray &b)
{
    // Little-endian: b[0] is the low byte. The top byte is widened before the shift by 24 so that
    // a value of 0x80 or more does not shift into the sign of an int.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

using MemoryTest = CommandTest;

} // namespace

TEST_F(MemoryTest, EraseTakesTheLargestUnitTheAlignmentAllows)
{
    const struct
    {
        std::uint32_t firstSector;
        std::uint32_t count;
        // The unit byte stands for a block of sectors: 1 is one sector, 2 is eight and 4 is
        // sixteen, judged by the sector counts in the cases.
        std::vector<std::pair<std::uint32_t, Byte>> erases; // (sector, unit)
    } cases[] = {
        {8, 20, {{8, 2}, {16, 2}, {24, 1}, {25, 1}, {26, 1}, {27, 1}}},
        {3, 9, {{3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}}},
        {16, 32, {{16, 4}, {32, 4}}},
        {0, 0, {}},
    };
    for (const auto &c : cases) {
        device.clearRequests();
        const std::uint32_t start = c.firstSector * FlashSectorSize;
        // Zeros over two sectors past the region. After the erase, the region must read 0xFF and
        // the first byte after it must still read 0x00.
        device.presetFlash(start, TAnsiCharArray((c.count + 2) * FlashSectorSize, 0x00));
        ASSERT_TRUE(EraseFlashRegion(link, request, Device, "Erase", status, hdl(), start, c.count, true, false));
        std::vector<std::pair<std::uint32_t, Byte>> sent;
        for (const TAnsiCharArray &p : payloads(0x70)) {
            ASSERT_EQ(p.size(), 8u);
            sent.emplace_back(le32(p) / FlashSectorSize, p[4]);
        }
        EXPECT_EQ(sent, c.erases) << c.firstSector << "+" << c.count;
        const TAnsiCharArray region = device.readFlash(start, c.count * FlashSectorSize);
        EXPECT_TRUE(std::all_of(region.begin(), region.end(), [](Byte b) { return b == 0xFF; }));
        EXPECT_EQ(device.readFlash(start + c.count * FlashSectorSize, 1), TAnsiCharArray{0x00});
    }
    EXPECT_FALSE(status.bPercentEnable);
    EXPECT_TRUE(device.faults().empty());
}

TEST_F(MemoryTest, EraseProgressCountsSectors)
{
    ASSERT_TRUE(EraseFlashRegion(link, request, Device, "Erase", status, hdl(), 8 * FlashSectorSize, 20, true, false));
    // Twenty sectors: the two eight-sector units bring the count to 8/20 and 16/20, which is 40%
    // and 80%. Each single sector then adds 5%. The total reads 80.0 KBytes.
    EXPECT_EQ(percents(), std::vector<std::uint32_t>({40, 80, 85, 90, 95, 100}));
    EXPECT_EQ(texts().first(), "Erase, please wait ...");
    EXPECT_EQ(sink.messages.back().status.szPercentstr, "80.0 KBytes/80.0 KBytes");

    device.setFault(0x70, {.kind = DeviceFault::BadStatus});
    EXPECT_FALSE(EraseFlashRegion(link, request, Device, "Erase", status, hdl(), 0, 4, false, false));
    // After a failed erase, percent display is switched off again.
    EXPECT_FALSE(status.bPercentEnable);
}

TEST_F(MemoryTest, RegionWriteGoesOutInBlocksWithProgress)
{
    const TAnsiCharArray data = pattern(1300);
    const std::uint32_t address = 0x20000;
    device.presetFlash(address, TAnsiCharArray(4096, 0x00));
    ASSERT_TRUE(WriteFlashBuffer(link, request, Device, "Erase", "Write", status, hdl(), 512, address, data, 1300, 1,
                                 true, false));
    std::vector<std::size_t> sizes;
    std::vector<std::uint32_t> addresses;
    for (const TAnsiCharArray &p : payloads(0x71)) {
        sizes.push_back(p.size() - 8);
        addresses.push_back(le32(p));
    }
    // 1300 bytes in 512-byte blocks gives 512, 512 and 276. Each request carries an 8-byte header
    // whose first four bytes are the little-endian address.
    EXPECT_EQ(sizes, std::vector<std::size_t>({512, 512, 276}));
    EXPECT_EQ(addresses, std::vector<std::uint32_t>({address, address + 512, address + 1024}));
    EXPECT_EQ(device.readFlash(address, 1300), data);
    EXPECT_TRUE(device.faults().empty());

    // The last three messages are the block reports: 512, 1024 and 1300 of 1300.
    ASSERT_GE(sink.messages.size(), 3u);
    const auto n = sink.messages.size();
    // Percentages are rounded: 512/1300 is 39.4, so 39; 1024/1300 is 78.8, so 79.
    EXPECT_EQ(sink.messages[n - 3].status.nPercentValue, 39u);
    EXPECT_EQ(sink.messages[n - 2].status.nPercentValue, 79u);
    EXPECT_EQ(sink.messages[n - 1].status.nPercentValue, 100u);
    EXPECT_EQ(sink.messages[n - 1].status.szMessagestr, "Write, please wait ...");
    EXPECT_TRUE(sink.messages[n - 3].status.szPercentstr.startsWith("512 Bytes/1300 Bytes"));
    EXPECT_FALSE(status.bPercentEnable);
}

TEST_F(MemoryTest, RegionWriteFailures)
{
    // No data: the region is erased, nothing is written, and it fails.
    EXPECT_FALSE(WriteFlashRegion(link, request, Device, "Erase", "Write", status, hdl(), 512, 0x30000, 0x30000, {}, 0,
                                  1, false, 300, false, false));
    // With no data, the region is erased once, no block is written and the call still fails.
    EXPECT_EQ(device.requestCount(0x70), 1);
    EXPECT_EQ(device.requestCount(0x71), 0);

    // Fewer bytes than announced are never padded out.
    EXPECT_FALSE(WriteFlashRegion(link, request, Device, "Erase", "Write", status, hdl(), 512, 0x30000, 0x30000,
                                  pattern(100), 600, 1, false, 300, false, false));
    EXPECT_EQ(device.requestCount(0x71), 0);

    // A refused block ends the write.
    device.setFault(0x71, {.kind = DeviceFault::BadStatus});
    EXPECT_FALSE(WriteFlashRegion(link, request, Device, "Erase", "Write", status, hdl(), 512, 0x30000, 0x30000,
                                  pattern(1300), 1300, 1, true, 300, false, false));
    // The refused block is sent a second time before the write gives up. No later block is tried.
    EXPECT_EQ(device.requestCount(0x71), 2); // one block, asked twice
    EXPECT_FALSE(status.bPercentEnable);
}

TEST_F(MemoryTest, WifiDoublesTheWaitOfEachWriteBlock)
{
    // The reply comes after 1.5 waits: over Wi-Fi the first request catches
    // it, over Ethernet only the retry does.
    const std::uint32_t wait = 200;
    device.setFault(0x71, {.kind = DeviceFault::Late, .delayMs = 300});
    const struct
    {
        bool wifi;
        std::uint32_t wait;
        int requests;
    } cases[] = {{true, 2 * wait, 1}, {false, wait, 2}};
    for (const auto &c : cases) {
        if (c.wifi)
            useWifi();
        else
            useEthernet();
        device.clearRequests();
        ASSERT_TRUE(WriteFlashRegion(link, request, Device, "Erase", "Write", status, hdl(), 512, 0x40000, 0x40000,
                                     pattern(16), 16, 1, false, wait, false, false));
        // After the call, the link's read timeout is left at the doubled or the plain wait.
        EXPECT_EQ(link.FnReadWaitTimeOut, c.wait);
        EXPECT_EQ(device.requestCount(0x71), c.requests);
    }
}

TEST_F(MemoryTest, FlashReadsCheckTheirLength)
{
    const TAnsiCharArray stored = pattern(1300, 9);
    device.presetFlash(0x50000, stored);
    TAnsiCharArray data;
    ASSERT_TRUE(ReadFlashRegion(link, request, Device, data, 1300, 0x50000, true, 512, status, hdl(), false));
    EXPECT_EQ(data, stored);
    EXPECT_EQ(device.requestCount(0x72), 3);
    // Three 512-byte blocks report 39, 79 and 100, as in the write.
    EXPECT_EQ(percents(), std::vector<std::uint32_t>({39, 79, 100}));

    // One byte short: a read error for the block and for the region.
    device.setHandler(0x72, [](TestDevice &d, const DeviceRequest &r) -> std::optional<TAnsiCharArray> {
        // The requested length sits little-endian in bytes 4 and 5 of the read request. The reply
        // gives one byte fewer, always starting from 0x50000.
        const Word length = static_cast<Word>(r.payload[4] | (r.payload[5] << 8));
        TAnsiCharArray reply{0};
        const TAnsiCharArray bytes = d.readFlash(0x50000, length - 1u);
        reply.insert(reply.end(), bytes.begin(), bytes.end());
        return reply;
    });
    data = {0x42};
    EXPECT_FALSE(ReadFlashBlock(link, request, Device, data, 16, 0x50000, false, false));
    // A short block leaves the caller's buffer as it was and reports a read error.
    EXPECT_EQ(data, TAnsiCharArray{0x42});
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_FALSE(ReadFlashRegion(link, request, Device, data, 1300, 0x50000, false, 512, status, hdl(), false));
}

TEST_F(MemoryTest, RamRegionsRoundTrip)
{
    const TAnsiCharArray data = pattern(700, 3);
    ASSERT_TRUE(WriteRamRegion(link, request, Device, data, 700, 0x10010000, 256, false));
    // 700 bytes in 256-byte blocks takes three writes: 256, 256 and 188.
    EXPECT_EQ(device.requestCount(0x60), 3);
    EXPECT_EQ(device.readRam(0x10010000, 700), data);

    TAnsiCharArray back;
    ASSERT_TRUE(ReadRamRegion(link, request, Device, back, 700, 0x10010000, 0)); // PackageDataLen blocks
    EXPECT_EQ(back, data);
    EXPECT_EQ(device.requestCount(0x61), 2);

    answerWith(0x61, {0, 1, 2});
    // Three bytes asked for and two returned after the status byte make a read error.
    EXPECT_FALSE(ReadRamBlock(link, request, Device, back, 3, 0, false));
    EXPECT_EQ(link.FSendResult, seKSMReadErr);
    EXPECT_FALSE(ReadRamRegion(link, request, Device, back, 700, 0, 0));
}

TEST_F(MemoryTest, MarksAndLogoBlocks)
{
    device.presetFlash(0x98000, TAnsiCharArray(64, 0x00));
    // Zeroed, then erased, because the test device's flash must be erased before the marks can be
    // written.
    device.eraseFlash(0x98000, 4096);
    ASSERT_TRUE(WriteFlashMark(link, request, Device, 0x98000, status, hdl(), "Mark"));
    EXPECT_EQ(device.readFlash(0x98000, 1), TAnsiCharArray{0xAA});
    ASSERT_TRUE(WriteFlashMarkValue(link, request, Device, 0x98100, 0x01020304, status, hdl(), "Mark"));
    // A value mark is 0xAA, four 0xFF bytes, then the value little-endian: 0x01020304 is stored as
    // 4, 3, 2, 1.
    EXPECT_EQ(device.readFlash(0x98100, 9), TAnsiCharArray({0xAA, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    ASSERT_TRUE(WriteLogo(link, request, Device, 0x98200, pattern(300), 300, status, hdl(), "Logo"));
    EXPECT_EQ(device.readFlash(0x98200, 300), pattern(300));
    // Each mark and logo write reports only its start.
    EXPECT_EQ(texts(), QStringList({"Mark, please wait ...", "Mark, please wait ...", "Logo, please wait ..."}));
    EXPECT_TRUE(device.faults().empty());

    // A refused flash write makes the mark fail, so marks are written through the same command as
    // other flash writes.
    device.setFault(0x71, {.kind = DeviceFault::BadStatus});
    EXPECT_FALSE(WriteFlashMark(link, request, Device, 0x98300, status, hdl(), "Mark"));
    EXPECT_EQ(texts().last(), "Mark failed!");
}

// The custom-name table in flash and the USB file list in DSP RAM, read and
// written through the test device, whole, erased, inconsistent and cut short.

#include "udp_device_link.h"

#include "link/cmd_names.h"
#include "link/crc32.h"
#include "model/ksm_para.h"
#include "model/model_range.h"

using namespace testdevice;

namespace {

constexpr std::uint32_t TableAddress = 0x1F0000;

class CustomNameTable : public UdpDeviceLink
{
protected:
    // The table goes to TableAddress with TableAddress + 1 as a second address and 512 as the
    // size. The record is a scratch value the caller never reads.
    bool write(const TKSM_para &para)
    {
        tag_KSMCustName record;
        return WriteCustomNames(link, request, Device, record, para, TableAddress + 1, TableAddress,
                                512, TWindowHandle{}, status, "Names");
    }
    bool read(tag_KSMCustName &record)
    {
        return ReadCustomNames(link, request, Device, record, TableAddress, 512, TWindowHandle{}, status, "Names");
    }
};

TEST_F(CustomNameTable, OneSourceNameWrittenWithItsCrcAndReadBack)
{
    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(1, "DVI"));
    ASSERT_TRUE(write(para));
    EXPECT_TRUE(device.faults().empty()) << device.faults().front();

    const TAnsiCharArray table = device.readFlash(TableAddress, 20);
    // The table opens with the marker 0xAA, and byte 3 is 1 for the single name.
    EXPECT_EQ(table[0], 0xAA);
    EXPECT_EQ(table[3], 1);
    EXPECT_EQ(table[6] | table[7] << 8, 6);
    EXPECT_EQ(table[8] | table[9] << 8, 10);
    std::uint32_t crc = 0;
    Crc32(table, 16, crc);
    // The last four bytes are the CRC-32 of the first 16, stored low byte first, making 20 bytes
    // in all.
    EXPECT_EQ(table[16] | table[17] << 8 | table[18] << 16 | std::uint32_t(table[19]) << 24, crc);
    // Flash past those 20 bytes stays erased, so the write covers only the table's own length.
    EXPECT_EQ(device.readFlash(TableAddress + 20, 1)[0], 0xFF);

    tag_KSMCustName record;
    ASSERT_TRUE(read(record));
    EXPECT_TRUE(record.CustName_Valid);
    ASSERT_EQ(record.CustName_Data.size(), 1u);
    EXPECT_EQ(record.CustName_Data[0].File_Name, "DVI");
    EXPECT_EQ(record.CustName_Data[0].File_IndexNum, 1);
}

// A table with no names still writes its header and reads back as valid with no entries.
TEST_F(CustomNameTable, EmptyTableIsEightBytesAndReadsValid)
{
    TKSM_para para;
    ASSERT_TRUE(write(para));
    tag_KSMCustName record;
    ASSERT_TRUE(read(record));
    EXPECT_TRUE(record.CustName_Valid);
    EXPECT_TRUE(record.CustName_Data.empty());
}

TEST_F(CustomNameTable, ErasedTableIsNotValidWithoutError)
{
    tag_KSMCustName record;
    // Starts true so the test can see the read of erased flash clear the flag while still
    // returning true.
    record.CustName_Valid = true;
    EXPECT_TRUE(read(record));
    EXPECT_FALSE(record.CustName_Valid);
}

TEST_F(CustomNameTable, TableOfAnotherTypeIsValidWithItsCountAndNoEntries)
{
    // The header gives marker 0xAA, type 33 and count 3. Names of that type are not parsed, so the
    // count comes back with no entries.
    device.presetFlash(TableAddress, {0xAA, 33, 0, 3});
    tag_KSMCustName record;
    ASSERT_TRUE(read(record));
    EXPECT_TRUE(record.CustName_Valid);
    EXPECT_EQ(record.CustName_Type, 33);
    EXPECT_EQ(record.CustName_Count, 3);
    EXPECT_TRUE(record.CustName_Data.empty());
}

TEST_F(CustomNameTable, NoMarkerWhenTheTableWriteFails)
{
    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(1, "DVI"));
    // When the flash write command 0x71 fails, byte 0 stays erased, so no 0xAA marker is left over
    // a partial table.
    device.setFault(0x71, {.kind = DeviceFault::BadStatus});
    EXPECT_FALSE(write(para));
    EXPECT_EQ(device.readFlash(TableAddress, 1)[0], 0xFF);
}

TEST_F(CustomNameTable, InconsistentOrCutTablesAreRefused)
{
    TKSM_para para;
    para.AddSource_Para(TKSM_Custom_Name(1, "DVI"));
    para.AddUserMode_Para(TKSM_Custom_Name(2, "Show"));
    ASSERT_TRUE(write(para));
    tag_KSMCustName record;
    ASSERT_TRUE(read(record));
    ASSERT_EQ(record.CustName_Data.size(), 2u);

    // One name byte changed: the CRC no longer holds.
    TAnsiCharArray table = device.readFlash(TableAddress, 32);
    // Flips the low bit of byte 16, so the stored CRC no longer matches. The failed read also
    // empties the entries.
    device.presetFlash(TableAddress + 16, {Byte(table[16] ^ 0x01)});
    EXPECT_FALSE(read(record));
    EXPECT_TRUE(record.CustName_Data.empty());
    // Restores the byte, and the read succeeds again.
    device.presetFlash(TableAddress + 16, {table[16]});
    ASSERT_TRUE(read(record));

    // Header, directory and whole-table reads each cut by a byte.
    for (std::size_t from : {4u, 12u, 20u}) {
        SCOPED_TRACE(from);
        // Cuts replies to flash-read command 0x72 at 4, 12 and 20 bytes in turn; each cut must
        // make the read fail.
        cutMemoryReads(device, 0x72, 1, from);
        EXPECT_FALSE(read(record));
    }
}

// A list at 0x300000 of the DSP side: header, directory, names each followed
// by two bytes.
class UsbListRead : public UdpDeviceLink
{
protected:
    static constexpr std::uint32_t Base = 0x300000;

    void SetUp() override
    {
        UdpDeviceLink::SetUp();
        // The routine finds the list address through the job view, so the view is copied only
        // after the address is set.
        session.CurrentModelRange.RAM_DSP_USBListAddr = Base;
        takeJobView();
        // Addresses the request to 0xF200, the same device ReadUsbList is given.
        address(request, 0xF200);
    }

    // Two files: video 5 "a.mp4" and picture 0x102 "b.jpg".
    static TAnsiCharArray list()
    {
        // The header holds marker 0xAA, then 52 as a word for the total length (8 header + 20
        // directory + 24 name bytes), then 2 files.
        TAnsiCharArray l{0xAA, 0, 52, 0, 0, 0, 2, 0};
        // Ten bytes per file. 10 is each name's byte length; 28 and 40 are where each name starts
        // (8 + 20 and 28 + 12).
        const TAnsiCharArray entries{5, 0x00, 10, 0, 28, 0, 0, 0, 0, 0,
                                     0x02, 0x11, 10, 0, 40, 0, 0, 0, 0, 0};
        l.insert(l.end(), entries.begin(), entries.end());
        for (const char *name : {"a.mp4", "b.jpg"}) {
            // Each character takes two bytes with a zero high byte, and two zero bytes end each
            // name, giving 12 bytes per name.
            for (const char *c = name; *c; ++c) {
                l.push_back(Byte(*c));
                l.push_back(0);
            }
            l.push_back(0);
            l.push_back(0);
        }
        return l;
    }

    bool read(tag_KSMUSBList &record)
    {
        return ReadUsbList(link, request, 0xF200, record, 0, TWindowHandle{}, status, "USB list");
    }
};

TEST_F(UsbListRead, TwoFilesReadInThreeParts)
{
    device.writeRam(Base, list());
    tag_KSMUSBList record;
    ASSERT_TRUE(read(record));
    EXPECT_TRUE(record.USBList_Valid);
    EXPECT_FALSE(record.USBList_Error);
    ASSERT_EQ(record.USBList_File.size(), 2u);
    EXPECT_EQ(record.USBList_File[0].File_Name, "a.mp4");
    EXPECT_EQ(record.USBList_File[1].File_Name, "b.jpg");
    EXPECT_EQ(record.USBList_File[1].File_Type, 1);
    EXPECT_EQ(record.USBList_File[1].File_IndexNum, 0x102);

    // Header, directory, then only what follows the directory.
    std::vector<std::pair<std::uint32_t, int>> reads;
    for (const auto &r : device.requests())
        if (r.command == 0x61)
            reads.emplace_back(r.payload[0] | r.payload[1] << 8 | r.payload[2] << 16 | r.payload[3] << 24,
                               r.payload[4] | r.payload[5] << 8);
    ASSERT_EQ(reads.size(), 3u);
    EXPECT_EQ(reads[0], std::make_pair(Base, 8));
    EXPECT_EQ(reads[1], std::make_pair(Base + 8, 20));
    // Reads the 8-byte header, then 2 × 10 directory bytes, then the 24 name bytes starting at
    // offset 28.
    EXPECT_EQ(reads[2], std::make_pair(Base + 28, 24));
}

TEST_F(UsbListRead, HeadersThatEndTheRead)
{
    struct Case {
        const char *name;
        TAnsiCharArray header;
        bool ok;
        bool valid;
        bool error;
    };
    const Case cases[] = {
        {"no list", {0x00, 0, 52, 0, 0, 0, 2, 0}, true, false, false},
        {"counts disagree", {0xAA, 0, 28, 0, 0, 0, 2, 0}, true, true, true},
        {"other version", {0xAA, 1, 52, 0, 0, 0, 2, 0}, true, true, false},
        {"no files", {0xAA, 0, 8, 0, 0, 0, 0, 0}, true, true, false},
        {"name past the end", {0xAA, 0, 50, 0, 0, 0, 2, 0}, false, true, true},
        {"ends short of the total", {0xAA, 0, 60, 0, 0, 0, 2, 0}, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TAnsiCharArray l = list();
        // Only the first 8 bytes are replaced, so the directory and names stay as list() built
        // them.
        std::copy(c.header.begin(), c.header.end(), l.begin());
        device.writeRam(Base, l);
        tag_KSMUSBList record;
        EXPECT_EQ(read(record), c.ok);
        EXPECT_EQ(record.USBList_Valid, c.valid);
        EXPECT_EQ(record.USBList_Error, c.error);
        EXPECT_TRUE(record.USBList_File.empty());
    }
}

TEST_F(UsbListRead, CutRepliesFailTheRead)
{
    device.writeRam(Base, list());
    // The three cut points equal the lengths of the header, directory and name reads.
    for (std::size_t from : {8u, 20u, 24u}) {
        SCOPED_TRACE(from);
        cutMemoryReads(device, 0x61, 1, from);
        tag_KSMUSBList record;
        EXPECT_FALSE(read(record));
        EXPECT_TRUE(record.USBList_File.empty());
    }
}

} // namespace

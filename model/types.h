#pragma once

// The vocabulary shared by every layer: array types, enumerations and records.
//
// Records are plain values: copying one copies its texts and lists, so a copy
// never shares anything with its source. None of them is written to a file or
// sent to a device as raw bytes; the codecs that read and write them own the
// wire and file forms.

#include "model/job_text.h"

#include <QString>

#include <cstdint>
#include <vector>

using Byte = std::uint8_t;
using Word = std::uint16_t;

// Bytes of frames, payloads, file images and parameter byte lists.
using TAnsiCharArray = std::vector<Byte>;
// Source, resolution, splice-mode and controller-type lists.
using TWordArray = std::vector<Word>;
using TStringArray = std::vector<QString>;

// A colour in the numeric form the device tools have always used, 0x00BBGGRR.
// The model keeps colours numeric; only windows turn them into QColor.
using TColor = std::uint32_t;

// ---------------------------------------------------------------------------
// Enumerations. The numbers are stored values (settings file, job dispatch,
// result codes shown to the user): never reorder them.

// Job kind of a request to the worker thread.
enum TSendType : Byte {
    SendType_KSM_Connecting = 0,
    SendType_KSM_IPConfig = 1,
    SendType_KSM_Netsearch = 2,
    SendType_KSM_WIFIConfig = 3, // the worker runs no job for it
    SendType_WiFi_Update = 4,    // the worker runs no job for it
    SendType_KSM_ReadVersion = 5,
    SendType_KSM_UpdateFirmware = 6,
    SendType_KSM_ReadParas = 7,
    SendType_KSM_SetupParas = 8,
    SendType_KSM_WriteComPara = 9,
    SendType_KSM_VGADDC = 10,
    SendType_KSM_ReadModeUser = 11,
    SendType_KSM_Timing = 12,
    SendType_KSM_WriteSchedule = 13,
    SendType_KSM_ReadSchedule = 14,
    SendType_KSM_WriteCustName = 15,
    SendType_KSM_ReadCustName = 16,
    SendType_KSM_LOGO = 17,
    SendType_ZRA_LEDscreen = 18,
    SendType_ZRA_Windowparas = 19,
    SendType_ZRA_Cropparas = 20,
    SendType_ZRA_Testpattern = 21,
    SendType_ZRA_EDIDparas = 22,
    SendType_ZRA_Modepara = 23,
    SendType_ZRB_SaveMode = 24,
    SendType_ZRB_Clearmode = 25,
    SendType_ZRB_Setupmode = 26,
    SendType_KSM_ReadBack = 27,
    SendType_KSM_ReadUSBList = 28,
};

// Result of one exchange and of a whole job.
enum TSendResult : Byte {
    seOK = 0,
    seOpenCommError = 1,
    seSocketError = 2,
    seSendError = 3,
    seBusy = 4,
    SeNoAnswer = 5,
    seAnswerError = 6,
    seSrcAddrError = 7,
    seDstAddrError = 8,
    seVersionError = 9,
    seSequenceNumberError = 10,
    seCommandGroupError = 11,
    seCommandError = 12,
    seNoneSerialProt = 13,
    seUnCompatbile = 14,
    sePasswordErr = 15,
    seUnableSetup = 16,
    seKSMTypeErr = 17,
    seKSMReadErr = 18,
    seNoFindCascade = 19,
    seKSMBusyErr = 20,
    seKSMSetupErr = 21,
    seKSMCountErr = 22,
};

// Priority of the running job: none, the background read-back, anything else.
enum TPriorityType : Byte {
    ptNone = 0,
    ptLow = 1,
    ptNormal = 2,
};

// Link medium.
enum KSM_Comm_Mode : Byte {
    Serial_connect = 0,
    Net_connect = 1, // Ethernet
    WIFI_connect = 2,
};

// Network role: direct link by UDP broadcast, or a fixed address over TCP.
enum Net_Mode : Byte {
    Net_connect_AP = 0,
    Net_connect_STA = 1,
};

// ---------------------------------------------------------------------------
// Records of the link and of the result messages.

// Travels with every result message; a job keeps one and changes it between
// messages.
struct tag_SendStatus {
    std::uint32_t nPercentValue = 0; // 0 to 100
    bool bShowProgress = false;
    bool bMessageExist = false;
    QString szMessagestr;
    bool bPercentEnable = false;
    QString szPercentstr;
    std::uint32_t nController_Addr = 0;
    bool bReadData = false; // the message carries a data item
    bool bShowString = false;

    // Sets szMessagestr, made now, and keeps how it was made, so that a
    // message shown again later (the job's final message, a firmware
    // update's result held in view) reads in the language then in force.
    void setMessage(const TJobText &text)
    {
        m_messageRecipe = text;
        szMessagestr = text();
        m_madeText = szMessagestr;
    }
    // How szMessagestr is made: its recipe while szMessagestr is the text the
    // recipe last gave, else the text as it stands (set directly, or a text
    // that is not translated).
    TJobText messageRecipe() const
    {
        return szMessagestr == m_madeText ? m_messageRecipe : TJobText(szMessagestr);
    }
    // Makes szMessagestr again in the language in force.
    void remakeMessage() { setMessage(messageRecipe()); }

    bool operator==(const tag_SendStatus &) const = default;

private:
    TJobText m_messageRecipe;
    QString m_madeText;
};

// One network adapter found at start.
struct tag_AdapterInfo {
    QString AdapterID;   // device name of the adapter
    QString AdapterName; // its description
    // Its state when the list was made: up and running, and holding an IPv4
    // address; a first choice prefers such an adapter.
    bool Up = false;
    bool HasIPv4 = false;
    bool operator==(const tag_AdapterInfo &) const = default;
};
using Ttag_adapterInfos = std::vector<tag_AdapterInfo>;

// Network settings read from or written to a device.
struct tag_Network_IPConfig {
    Word Network_cmd = 0; // 0 the MAC address; 1 IP, subnet, gateway and port
    QString Network_SSID;
    QString Network_IP;
    QString Network_Subnet;
    QString Network_Gateway;
    std::uint32_t Network_Port = 0;
    QString Network_MACAddr; // six hexadecimal pairs joined by "-"
    bool operator==(const tag_Network_IPConfig &) const = default;
};

class TPhy1Packet; // the protocol frame lives with the link layer

// One device found by the network search.
struct tag_Net_SearchInfo {
    // The frame that carried the reply while it was parsed. Not owned, and
    // gone once the search is over: receivers must not use it.
    const TPhy1Packet *ReadPHY1Header = nullptr;
    QString szRead_BarCode;
    QString szRead_Network_IP;
    QString szRead_Network_Subnet;
    QString szRead_Network_Gateway;
    QString szRead_Network_Mac;
    Word nRead_Network_Port = 0;
    Byte bRead_Wifi_Mode = 0;
    Word nRead_Wifi_Port = 0;
    QString szRead_Wifi_Mac;
    bool operator==(const tag_Net_SearchInfo &) const = default;
};

// The background read-back request (the session's ReadBackStatus).
struct tag_ReadBackStatus {
    bool Enable = false;
    Word KSM_Type = 0;
    Byte Address_No = 0;     // cascade address, 1 to 6
    bool CycleType = false;  // true: repeat while RetryCount lasts
    bool CheckSignEnable = false;
    Word RetryCount = 0;
    Word IntervalTime = 0;   // ms
    // The text of the write that asked for it, made when the read-back shows
    // it; empty: the read-back says nothing of the write.
    TJobText MessageStr;
    bool ApplyAll = false;
    bool operator==(const tag_ReadBackStatus &) const = default;
};

// ---------------------------------------------------------------------------
// Records of device identity and version.

// The version reply of one chip or one device.
struct tag_KSMVersion {
    Byte Firmware_Status = 0;
    Byte KSM_Class = 0;
    Word KSM_Type = 0; // key of the model in the catalogue
    QString Firmwaredatetime;
    Byte Hardware_Version = 0;
    QString Firmware_Version; // e.g. "V01.02.05 2020-05-08"
    Byte Firmware_Location = 0;
    Byte Firmware_Function = 0; // one bit per optional function
    Byte Software_Version = 0;
    QString KSM_Version;
    QString Firmware_Date; // three hexadecimal pairs joined by "-"
    Byte Reserved0 = 0;
    Byte Reserved1 = 0;
    Word Address = 0; // 0xF100 + cascade address
    bool LCD_Enable = false;
    bool Cascade_Enable = false;
    bool Setup_Enable = false;
    bool FunRAM_Enable = false;
    bool CustName_Enable = false;
    bool operator==(const tag_KSMVersion &) const = default;
};

// All chip versions of one device; a failed flag is true when that chip's
// version was not read.
struct tag_KSMFirmware {
    Word Address_No = 0;
    tag_KSMVersion MCU_Version;
    bool MCU_Failed = false;
    tag_KSMVersion DSP1_Version;
    bool DSP1_Failed = false;
    tag_KSMVersion DSP2_Version;
    bool DSP2_Failed = false;
    tag_KSMVersion FPGA1_Version;
    bool FPGA1_Failed = false;
    tag_KSMVersion FPGA2_Version;
    bool FPGA2_Failed = false;
    tag_KSMVersion FPGA3_Version;
    bool FPGA3_Failed = false;
    tag_KSMVersion Txc1_Version; // sending card 1
    bool Txc1_Failed = false;
    tag_KSMVersion Txc2_Version; // sending card 2
    bool Txc2_Failed = false;
    QString BarCode_Data;
    bool BarCode_Faild = false;
    bool operator==(const tag_KSMFirmware &) const = default;
};

// What is known of one connected device beyond its parameters; one entry per
// device in DeviceInfoList. A zero limit means "not reported".
struct tag_KSM_Info {
    Word Address_No = 0;
    Word LCD_LanType = 0; // bit n = entry n of LcdLanguageNames
    Word User_Count = 0;
    Word LED_W_Max = 0;
    Word LED_H_Max = 0;
    Word LED_W_Min = 0;
    Word LED_H_Min = 0;
    std::uint32_t LED_Area_Max = 0; // dots
    bool operator==(const tag_KSM_Info &) const = default;
};

// One entry of the demo-model list.
struct tag_KSMName {
    Word KSM_Type = 0;
    QString KSM_Name;
    bool operator==(const tag_KSMName &) const = default;
};

// ---------------------------------------------------------------------------
// Numbered parameters: the (number, value) pairs the codec reads and writes.

struct tag_KSMonePara {
    Word ord = 0;  // parameter number
    Word data = 0; // value
    bool operator==(const tag_KSMonePara &) const = default;
};

// A parameter reply, or a list of parameters to write.
struct tag_KSMParameters {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    bool bRefreshEnable = false;
    Word Paranum = 0;
    std::vector<tag_KSMonePara> Para;
    bool operator==(const tag_KSMParameters &) const = default;
};

// A user-mode reply.
struct tag_UserParameters {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    Byte Mode_Num = 0;
    bool Mode_Status = false; // the mode holds data
    Word Paranum = 0;
    std::vector<tag_KSMonePara> Para;
    bool operator==(const tag_UserParameters &) const = default;
};

// An EDID reply.
struct tag_KSMEDIDParas {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    Word Paranum = 0;
    std::vector<tag_KSMonePara> Para;
    bool operator==(const tag_KSMEDIDParas &) const = default;
};

// One crop record of a crop reply.
struct tag_KSMCropPara {
    Byte Source = 0; // source id
    Word Crop_W = 0;
    Word Crop_H = 0;
    Word Crop_X = 0;
    Word Crop_Y = 0;
    bool operator==(const tag_KSMCropPara &) const = default;
};

// A crop reply.
struct tag_KSMCropParas {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    Byte Cropnum = 0;
    std::vector<tag_KSMCropPara> Crop;
    bool operator==(const tag_KSMCropParas &) const = default;
};

// ---------------------------------------------------------------------------
// Lists kept in the device: schedule, custom names, USB files.

// One task of a schedule reply, with its bytes as the device sent them.
struct tag_KSMOneSchedule {
    Byte Number = 0;
    TAnsiCharArray Data;
    bool operator==(const tag_KSMOneSchedule &) const = default;
};

// A schedule reply.
struct tag_KSMSchedule {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    Byte Task_Count = 0;
    std::vector<tag_KSMOneSchedule> Task_Data;
    bool operator==(const tag_KSMSchedule &) const = default;
};

// One entry of a custom-name table or of a USB file list.
struct tag_KSMNameFile {
    // Custom names: 0 source, 1 user mode, 2 image window.
    // USB list: 0 video file, 1 picture file.
    Word File_Type = 0;
    Word File_IndexNum = 0;
    Word File_NameDataLen = 0; // bytes
    std::uint32_t File_Offset = 0;
    Word File_Reserved = 0;
    TAnsiCharArray File_NameData; // UTF-16 as stored
    QString File_Name;            // decoded
    bool operator==(const tag_KSMNameFile &) const = default;
};

// A custom-name reply.
struct tag_KSMCustName {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    bool CustName_Valid = false; // the device's table passed its checks
    Byte CustName_Type = 0;
    Byte CustName_Version = 0;
    Byte CustName_Count = 0;
    std::vector<tag_KSMNameFile> CustName_Data;
    bool operator==(const tag_KSMCustName &) const = default;
};

// A USB file-list reply.
struct tag_KSMUSBList {
    Word KSM_Type = 0;
    Byte Address_No = 0;
    bool USBList_Valid = false;
    bool USBList_Error = false;
    Byte USBList_Version = 0;
    std::uint32_t USBList_DataLen = 0;
    Word USBList_FileCount = 0;
    std::vector<tag_KSMNameFile> USBList_File;
    bool operator==(const tag_KSMUSBList &) const = default;
};

// ---------------------------------------------------------------------------
// Table records.

// One row of a source table.
struct tag_SourceType {
    QString sourcename;
    // Input group: 0 DP, 1 HDMI, 2 DVI, 3 VGA, 4 CV, 5 EXT or empty slot, 6 USB.
    Word sourceImagenum = 0;
    bool sourceEDID = false; // the input takes an EDID
    bool sourceCut = false;  // the input can be cropped
    bool operator==(const tag_SourceType &) const = default;
};

// One row of the mode table.
struct tag_ModeType {
    Word Modetype = 0;    // 0 user mode, 1 current mode, 2 fixed mode
    Word ModeNum = 0;     // the mode number on the device
    Word ModeNameNum = 0; // the number shown to the user
    QString Modename;
    QString Modetypename;
    bool operator==(const tag_ModeType &) const = default;
};

// Program settings kept in the settings file.
struct tag_SysParameter {
    std::int32_t nLanguageID = 0; // index into LanguageCodes
    QString szDefFont;
    std::int32_t nColorID = 0; // colour theme
    bool operator==(const tag_SysParameter &) const = default;
};

// ---------------------------------------------------------------------------
// Records of the model catalogue kept in the capability record.

// Limits of one image window.
struct tag_KSMRangeWindow {
    Word Win_W_Max = 0;
    Word Win_W_Min = 0;
    Word Win_H_Max = 0;
    Word Win_H_Min = 0;
    Word Win_X_Max = 0;
    Word Win_X_Min = 0;
    Word Win_Y_Max = 0;
    Word Win_Y_Min = 0;
    Word Win_Source = 0;          // mask of Source_Array positions
    Word Win_Hotspare_Source = 0; // mask of positions allowed as hot spare
    Word Win_Rotation = 0;        // mask of allowed rotations
    bool operator==(const tag_KSMRangeWindow &) const = default;
};

// One EDID range level.
struct tag_RangeEDIDLevel {
    Word EDID_Level_W_Max = 0;
    Word EDID_Level_W_Min = 0;
    Word EDID_Level_H_Max = 0;
    Word EDID_Level_H_Min = 0;
    Word EDID_Level_Freq = 0;
    bool operator==(const tag_RangeEDIDLevel &) const = default;
};

// EDID limits of one EDID type.
struct tag_KSMRangeEDID {
    Word EDID_Type = 0;
    Word EDID_W_Max = 0;
    Word EDID_W_Min = 0;
    Word EDID_H_Max = 0;
    Word EDID_H_Min = 0;
    Word EDID_Freq_Max = 0;
    Word EDID_Freq_Min = 0;
    Word EDID_ResoFull = 0; // pixel-clock budget of the timing, MHz
    Word EDID_HTotal = 0;
    Word EDID_VTotal = 0;
    std::vector<tag_RangeEDIDLevel> EDID_RangeLevel;
    bool operator==(const tag_KSMRangeEDID &) const = default;
};

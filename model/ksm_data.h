#pragma once

// The device list and what each device owns besides its parameter sets: the
// task schedule and the file lists of its USB disk.
//
// Fields are public members; lists are owned and checked as in ksm_para.h.
// Everything here lives on the user-interface thread; jobs get copies.

#include "model/day_time.h"
#include "model/ksm_para.h"

// One scheduled task.
struct TKSM_OneTaskFields {
    Byte Task_Number = 0;      // 0 to 7
    Byte Task_State = 0;       // 0 disabled (deleted), 1 open, 2 close
    Byte Task_RepeatCycle = 0; // ScheduleRepeatNames
    TDateTime Task_DateTime = 0.0; // when the task runs
    Byte Task_Week = 0;        // bit 0 Sunday, bits 1 to 6 Monday to Saturday
    Byte Task_RepeatByte2 = 0;
    Byte Task_RepeatByte3 = 0;
    Byte Task_Mode = 0; // ScheduleTaskKinds
    Byte Task_ModeByte1 = 0;
    bool operator==(const TKSM_OneTaskFields &) const = default;
};

class TKSM_OneTask : public TPersistent, public TKSM_OneTaskFields
{
public:
    // A new task runs at the current local date and time; all else is 0.
    TKSM_OneTask();
    TKSM_OneTask(const TKSM_OneTask &other) : TPersistent(), TKSM_OneTaskFields(other) {}
    TKSM_OneTask &operator=(const TKSM_OneTask &other);

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_OneTask &Source);
    const char *ClassName() const override { return "TKSM_OneTask"; }

    bool operator==(const TKSM_OneTask &other) const;
};

// The task schedule of one device.
class TKSM_TaskList : public TPersistent
{
public:
    TKSM_TaskList();
    TKSM_TaskList(const TKSM_TaskList &other);
    TKSM_TaskList &operator=(const TKSM_TaskList &other);
    ~TKSM_TaskList() override;

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_TaskList &Source);
    const char *ClassName() const override { return "TKSM_TaskList"; }

    bool operator==(const TKSM_TaskList &other) const;

    TKSM_OneTask &GetKSM_Tasks(int Index);
    const TKSM_OneTask &GetKSM_Tasks(int Index) const;
    int KSM_TaskCount() const;
    TKSM_OneTask &AddKSM_Task(std::unique_ptr<TKSM_OneTask> Entry);
    TKSM_OneTask &AddKSM_Task(const TKSM_OneTask &Entry);
    void DeleteKSM_Tasks(int Index);
    void ClearKSM_Tasks();

private:
    OwnedList<TKSM_OneTask> m_tasks{"KSM_Tasks"};
};

// One file of the device's USB disk.
class TKSM_USBFile : public TPersistent
{
public:
    TKSM_USBFile() = default;
    TKSM_USBFile(Word index, const QString &name) : File_IndexNum(index), File_Name(name) {}
    TKSM_USBFile(const TKSM_USBFile &other);
    TKSM_USBFile &operator=(const TKSM_USBFile &other);

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_USBFile &Source);
    const char *ClassName() const override { return "TKSM_USBFile"; }

    bool operator==(const TKSM_USBFile &other) const;

    Word File_IndexNum = 0; // the file's number on the device
    QString File_Name;
};

// The file lists of the device's USB disk. Until the device's list has been
// read it is not valid and counts as a USB error.
class TKSM_USBList : public TPersistent
{
public:
    TKSM_USBList();
    TKSM_USBList(const TKSM_USBList &other);
    TKSM_USBList &operator=(const TKSM_USBList &other);
    ~TKSM_USBList() override;

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_USBList &Source);
    const char *ClassName() const override { return "TKSM_USBList"; }

    bool operator==(const TKSM_USBList &other) const;

    bool USBList_Valid = false;
    bool USBList_Error = true;
    Byte USBList_Version = 0;
    Word USBList_FileCount = 0; // files the device reported

    TKSM_USBFile &GetUSB_VideoFiles(int Index);
    const TKSM_USBFile &GetUSB_VideoFiles(int Index) const;
    int USB_VideoFileCount() const;
    TKSM_USBFile &AddUSB_VideoFile(std::unique_ptr<TKSM_USBFile> Entry);
    TKSM_USBFile &AddUSB_VideoFile(const TKSM_USBFile &Entry);
    void DeleteUSB_VideoFiles(int Index);
    void ClearUSB_VideoFiles();

    TKSM_USBFile &GetUSB_PictureFiles(int Index);
    const TKSM_USBFile &GetUSB_PictureFiles(int Index) const;
    int USB_PictureFileCount() const;
    TKSM_USBFile &AddUSB_PictureFile(std::unique_ptr<TKSM_USBFile> Entry);
    TKSM_USBFile &AddUSB_PictureFile(const TKSM_USBFile &Entry);
    void DeleteUSB_PictureFiles(int Index);
    void ClearUSB_PictureFiles();

private:
    OwnedList<TKSM_USBFile> m_videoFiles{"USB_VideoFiles"};
    OwnedList<TKSM_USBFile> m_pictureFiles{"USB_PictureFiles"};
};

// One device of the device list. The four owned objects are members, so they
// are the same objects for the device's whole life: Assign and copy
// assignment replace their content, and references to them stay valid.
class TKSM_Data : public TPersistent
{
public:
    TKSM_Data() = default;
    TKSM_Data(const TKSM_Data &other);
    TKSM_Data &operator=(const TKSM_Data &other);
    ~TKSM_Data() override;

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_Data &Source);
    const char *ClassName() const override { return "TKSM_Data"; }

    bool operator==(const TKSM_Data &other) const;

    Word KSM_Type = 0;   // model type code, the key of the catalogue
    Byte Address_No = 1; // cascade address, 1 to 6
    TKSM_para KSM_Para;     // as last read from the device
    TKSM_para KSM_FilePara; // the edited copy that the pages change and writes send
    TKSM_TaskList KSM_TaskList;
    TKSM_USBList KSM_USBList;
};

// The device list, in the order of the cascade addresses, and the link choice
// the settings file keeps. A new list holds one device (type 0, address 1).
class Tksm
{
public:
    Tksm();
    Tksm(const Tksm &) = delete;
    Tksm &operator=(const Tksm &) = delete;
    ~Tksm();

    ::KSM_Comm_Mode KSM_Comm_Mode = Serial_connect;
    std::uint32_t SerialPort = 0; // serial port number
    Byte Nic_Ord = 0;  // chosen wired adapter, index into the session's WiredAdapters
    Byte Wifi_Ord = 0; // chosen wireless adapter, index into the session's WirelessAdapters

    TKSM_Data &GetKSM_Datas(int Index);
    const TKSM_Data &GetKSM_Datas(int Index) const;
    int KSM_DataCount() const;
    TKSM_Data &AddKSM_Data(std::unique_ptr<TKSM_Data> Entry);
    TKSM_Data &AddKSM_Data(const TKSM_Data &Entry);
    void DeleteKSM_Datas(int Index);
    void KSM_DatasClear();

private:
    OwnedList<TKSM_Data> m_datas{"KSM_Datas"};
};

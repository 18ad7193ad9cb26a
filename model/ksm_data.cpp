/*
 * Implements copying, comparison and list access for the device list, each device, its task
 * schedule and its USB file lists. Each persistent type's virtual Assign checks the source's
 * dynamic type and passes a match to a typed Assign; copy assignment and the list and device copy
 * constructors use that typed Assign too. Tasks and files copy their fields directly. The USB list
 * copies its new lists before changing anything and then swaps them in, and a device assigns its
 * four owned members in place. The Get, Add, Delete and Clear methods forward to an OwnedList that
 * owns the entries.
 */
#include "model/ksm_data.h"

// ---------------------------------------------------------------- task

TKSM_OneTask::TKSM_OneTask()
{
    // Only a default-constructed task takes the current moment; a copy keeps the source's
    // Task_DateTime, because the copy constructor copies the fields base instead.
    Task_DateTime = nowDayCount();
}

TKSM_OneTask &TKSM_OneTask::operator=(const TKSM_OneTask &other)
{
    // Assignment goes through the typed Assign, which replaces only the fields base and leaves the
    // TPersistent part of this object as it was.
    Assign(other);
    return *this;
}

void TKSM_OneTask::Assign(const TPersistent &Source)
{
    // A TKSM_OneTask source, or one derived from it, is copied field by field; any other
    // persistent object is handed to TPersistent::Assign unchanged.
    if (auto *task = dynamic_cast<const TKSM_OneTask *>(&Source))
        Assign(*task);
    else
        TPersistent::Assign(Source);
}

void TKSM_OneTask::Assign(const TKSM_OneTask &Source)
{
    // The fields struct is copied whole, so a field added to TKSM_OneTaskFields is copied, and
    // compared by the defaulted operator==, with nothing to change here.
    static_cast<TKSM_OneTaskFields &>(*this) = Source;
}

bool TKSM_OneTask::operator==(const TKSM_OneTask &other) const
{
    return static_cast<const TKSM_OneTaskFields &>(*this) == other;
}

// ---------------------------------------------------------------- task list

TKSM_TaskList::TKSM_TaskList() = default;

TKSM_TaskList::TKSM_TaskList(const TKSM_TaskList &other) : TPersistent()
{
    // The new list starts empty from its member initialiser, so Assign only has to fill m_tasks
    // from the source.
    Assign(other);
}

TKSM_TaskList &TKSM_TaskList::operator=(const TKSM_TaskList &other)
{
    Assign(other);
    return *this;
}

TKSM_TaskList::~TKSM_TaskList() = default;

void TKSM_TaskList::Assign(const TPersistent &Source)
{
    if (auto *list = dynamic_cast<const TKSM_TaskList *>(&Source))
        Assign(*list);
    else
        TPersistent::Assign(Source);
}

void TKSM_TaskList::Assign(const TKSM_TaskList &Source)
{
    m_tasks.assignFrom(Source.m_tasks);
}

bool TKSM_TaskList::operator==(const TKSM_TaskList &other) const
{
    return m_tasks == other.m_tasks;
}

TKSM_OneTask &TKSM_TaskList::GetKSM_Tasks(int Index) { return m_tasks.at(Index); }
const TKSM_OneTask &TKSM_TaskList::GetKSM_Tasks(int Index) const { return m_tasks.at(Index); }
int TKSM_TaskList::KSM_TaskCount() const { return m_tasks.count(); }
// The list takes ownership of Entry; the returned reference is to the stored task and stays usable
// until that entry is deleted or the list cleared.
TKSM_OneTask &TKSM_TaskList::AddKSM_Task(std::unique_ptr<TKSM_OneTask> Entry)
{
    return m_tasks.add(std::move(Entry));
}
// Stores a new heap copy, so later changes to Entry do not reach the list and the reference
// returned is to the copy.
TKSM_OneTask &TKSM_TaskList::AddKSM_Task(const TKSM_OneTask &Entry)
{
    return m_tasks.add(std::make_unique<TKSM_OneTask>(Entry));
}
void TKSM_TaskList::DeleteKSM_Tasks(int Index) { m_tasks.remove(Index); }
void TKSM_TaskList::ClearKSM_Tasks() { m_tasks.clear(); }

// ---------------------------------------------------------------- USB file

TKSM_USBFile::TKSM_USBFile(const TKSM_USBFile &other)
    : TPersistent(), File_IndexNum(other.File_IndexNum), File_Name(other.File_Name)
{
}

TKSM_USBFile &TKSM_USBFile::operator=(const TKSM_USBFile &other)
{
    Assign(other);
    return *this;
}

void TKSM_USBFile::Assign(const TPersistent &Source)
{
    if (auto *file = dynamic_cast<const TKSM_USBFile *>(&Source))
        Assign(*file);
    else
        TPersistent::Assign(Source);
}

void TKSM_USBFile::Assign(const TKSM_USBFile &Source)
{
    File_IndexNum = Source.File_IndexNum;
    File_Name = Source.File_Name;
}

bool TKSM_USBFile::operator==(const TKSM_USBFile &other) const
{
    return File_IndexNum == other.File_IndexNum && File_Name == other.File_Name;
}

// ---------------------------------------------------------------- USB list

TKSM_USBList::TKSM_USBList() = default;

TKSM_USBList::TKSM_USBList(const TKSM_USBList &other) : TPersistent()
{
    Assign(other);
}

TKSM_USBList &TKSM_USBList::operator=(const TKSM_USBList &other)
{
    Assign(other);
    return *this;
}

TKSM_USBList::~TKSM_USBList() = default;

void TKSM_USBList::Assign(const TPersistent &Source)
{
    if (auto *list = dynamic_cast<const TKSM_USBList *>(&Source))
        Assign(*list);
    else
        TPersistent::Assign(Source);
}

void TKSM_USBList::Assign(const TKSM_USBList &Source)
{
    // Assigning a list to itself returns at once and copies nothing.
    if (&Source == this)
        return;
    // Both lists are copied into temporaries first, so if a copy fails this object is still the
    // old list; the temporaries carry the members' list names.
    OwnedList<TKSM_USBFile> videos{"USB_VideoFiles"};
    OwnedList<TKSM_USBFile> pictures{"USB_PictureFiles"};
    videos.assignFrom(Source.m_videoFiles);
    pictures.assignFrom(Source.m_pictureFiles);

    // The scalars are set only after both list copies have succeeded.
    USBList_Valid = Source.USBList_Valid;
    USBList_Error = Source.USBList_Error;
    USBList_Version = Source.USBList_Version;
    USBList_FileCount = Source.USBList_FileCount;
    // After the swaps the temporaries hold the old entries and free them when the function
    // returns.
    m_videoFiles.swap(videos);
    m_pictureFiles.swap(pictures);
}

bool TKSM_USBList::operator==(const TKSM_USBList &other) const
{
    // Every scalar and both lists take part, so two lists with the same files but a different
    // USBList_Version compare unequal.
    return USBList_Valid == other.USBList_Valid && USBList_Error == other.USBList_Error
           && USBList_Version == other.USBList_Version
           && USBList_FileCount == other.USBList_FileCount && m_videoFiles == other.m_videoFiles
           && m_pictureFiles == other.m_pictureFiles;
}

TKSM_USBFile &TKSM_USBList::GetUSB_VideoFiles(int Index) { return m_videoFiles.at(Index); }
const TKSM_USBFile &TKSM_USBList::GetUSB_VideoFiles(int Index) const { return m_videoFiles.at(Index); }
int TKSM_USBList::USB_VideoFileCount() const { return m_videoFiles.count(); }
TKSM_USBFile &TKSM_USBList::AddUSB_VideoFile(std::unique_ptr<TKSM_USBFile> Entry)
{
    return m_videoFiles.add(std::move(Entry));
}
TKSM_USBFile &TKSM_USBList::AddUSB_VideoFile(const TKSM_USBFile &Entry)
{
    return m_videoFiles.add(std::make_unique<TKSM_USBFile>(Entry));
}
void TKSM_USBList::DeleteUSB_VideoFiles(int Index) { m_videoFiles.remove(Index); }
void TKSM_USBList::ClearUSB_VideoFiles() { m_videoFiles.clear(); }

TKSM_USBFile &TKSM_USBList::GetUSB_PictureFiles(int Index) { return m_pictureFiles.at(Index); }
const TKSM_USBFile &TKSM_USBList::GetUSB_PictureFiles(int Index) const { return m_pictureFiles.at(Index); }
int TKSM_USBList::USB_PictureFileCount() const { return m_pictureFiles.count(); }
TKSM_USBFile &TKSM_USBList::AddUSB_PictureFile(std::unique_ptr<TKSM_USBFile> Entry)
{
    return m_pictureFiles.add(std::move(Entry));
}
TKSM_USBFile &TKSM_USBList::AddUSB_PictureFile(const TKSM_USBFile &Entry)
{
    return m_pictureFiles.add(std::make_unique<TKSM_USBFile>(Entry));
}
void TKSM_USBList::DeleteUSB_PictureFiles(int Index) { m_pictureFiles.remove(Index); }
void TKSM_USBList::ClearUSB_PictureFiles() { m_pictureFiles.clear(); }

// ---------------------------------------------------------------- device

TKSM_Data::TKSM_Data(const TKSM_Data &other) : TPersistent()
{
    Assign(other);
}

TKSM_Data &TKSM_Data::operator=(const TKSM_Data &other)
{
    Assign(other);
    return *this;
}

TKSM_Data::~TKSM_Data() = default;

void TKSM_Data::Assign(const TPersistent &Source)
{
    if (auto *data = dynamic_cast<const TKSM_Data *>(&Source))
        Assign(*data);
    else
        TPersistent::Assign(Source);
}

void TKSM_Data::Assign(const TKSM_Data &Source)
{
    if (&Source == this)
        return;
    KSM_Type = Source.KSM_Type;
    Address_No = Source.Address_No;
    // KSM_Para and KSM_FilePara are copied separately, so the copy keeps both the state read from
    // the device and the edited one, even where they differ.
    KSM_Para.Assign(Source.KSM_Para);
    KSM_FilePara.Assign(Source.KSM_FilePara);
    KSM_TaskList.Assign(Source.KSM_TaskList);
    KSM_USBList.Assign(Source.KSM_USBList);
}

bool TKSM_Data::operator==(const TKSM_Data &other) const
{
    return KSM_Type == other.KSM_Type && Address_No == other.Address_No
           && KSM_Para == other.KSM_Para && KSM_FilePara == other.KSM_FilePara
           && KSM_TaskList == other.KSM_TaskList && KSM_USBList == other.KSM_USBList;
}

// ---------------------------------------------------------------- device list

Tksm::Tksm()
{
    // KSM_DatasClear and DeleteKSM_Datas can empty the list, so a device at index 0 is there only
    // until one of them runs.
    m_datas.add(std::make_unique<TKSM_Data>());
}

Tksm::~Tksm() = default;

// With the one default device only index 0 is valid; GetKSM_Datas(1) raises ListIndexError.
TKSM_Data &Tksm::GetKSM_Datas(int Index) { return m_datas.at(Index); }
const TKSM_Data &Tksm::GetKSM_Datas(int Index) const { return m_datas.at(Index); }
int Tksm::KSM_DataCount() const { return m_datas.count(); }
TKSM_Data &Tksm::AddKSM_Data(std::unique_ptr<TKSM_Data> Entry)
{
    return m_datas.add(std::move(Entry));
}
TKSM_Data &Tksm::AddKSM_Data(const TKSM_Data &Entry)
{
    // Adds a deep copy: TKSM_Data's copy constructor runs Assign, so the stored device shares no
    // parameter set or list with Entry.
    return m_datas.add(std::make_unique<TKSM_Data>(Entry));
}
// Deleting frees the device; references to it from GetKSM_Datas or AddKSM_Data must not be used
// afterwards.
void Tksm::DeleteKSM_Datas(int Index) { m_datas.remove(Index); }
void Tksm::KSM_DatasClear() { m_datas.clear(); }

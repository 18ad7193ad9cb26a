/*
 * Implements the deep copy, comparison and list access of a parameter set and of its crop, EDID,
 * custom-name and window entries. Each class's virtual Assign tests the source's dynamic type and
 * passes a match to its typed Assign; copy assignment and the window and set copy constructors go
 * through that typed Assign. Crop and EDID entries copy their fields struct whole, names copy
 * their two members, a window copies its crop list and then its fields, and a set copies all four
 * lists into temporaries before it changes anything. The list methods forward to OwnedList
 * members.
 */
#include "model/ksm_para.h"

// ---------------------------------------------------------------- crop

TKSM_para_Crop &TKSM_para_Crop::operator=(const TKSM_para_Crop &other)
{
    // Copy assignment reuses the typed Assign, which replaces the fields base and leaves the
    // TPersistent part alone.
    Assign(other);
    return *this;
}

void TKSM_para_Crop::Assign(const TPersistent &Source)
{
    // A TKSM_para_Crop source, or one derived from it, is copied here; any other type goes to
    // TPersistent::Assign.
    if (auto *crop = dynamic_cast<const TKSM_para_Crop *>(&Source))
        Assign(*crop);
    else
        TPersistent::Assign(Source);
}

void TKSM_para_Crop::Assign(const TKSM_para_Crop &Source)
{
    // The whole fields struct is assigned, so a field added to TKSM_para_CropFields is copied, and
    // compared by its defaulted operator==, with nothing to change here.
    static_cast<TKSM_para_CropFields &>(*this) = Source;
}

bool TKSM_para_Crop::operator==(const TKSM_para_Crop &other) const
{
    return static_cast<const TKSM_para_CropFields &>(*this) == other;
}

// ---------------------------------------------------------------- EDID

TKSM_para_EDID &TKSM_para_EDID::operator=(const TKSM_para_EDID &other)
{
    Assign(other);
    return *this;
}

void TKSM_para_EDID::Assign(const TPersistent &Source)
{
    if (auto *edid = dynamic_cast<const TKSM_para_EDID *>(&Source))
        Assign(*edid);
    else
        TPersistent::Assign(Source);
}

void TKSM_para_EDID::Assign(const TKSM_para_EDID &Source)
{
    // As for crops, the fields struct is copied whole, Source_ID included, so the copy keeps the
    // source it belongs to.
    static_cast<TKSM_para_EDIDFields &>(*this) = Source;
}

bool TKSM_para_EDID::operator==(const TKSM_para_EDID &other) const
{
    return static_cast<const TKSM_para_EDIDFields &>(*this) == other;
}

// ---------------------------------------------------------------- custom name

TKSM_Custom_Name::TKSM_Custom_Name(const TKSM_Custom_Name &other)
    : TPersistent(), CustName_ID(other.CustName_ID), CustName_Str(other.CustName_Str)
{
}

TKSM_Custom_Name &TKSM_Custom_Name::operator=(const TKSM_Custom_Name &other)
{
    Assign(other);
    return *this;
}

void TKSM_Custom_Name::Assign(const TPersistent &Source)
{
    if (auto *name = dynamic_cast<const TKSM_Custom_Name *>(&Source))
        Assign(*name);
    else
        TPersistent::Assign(Source);
}

void TKSM_Custom_Name::Assign(const TKSM_Custom_Name &Source)
{
    // The id and the text are the whole state; whether the id is a source id or a user-mode number
    // depends only on the list the name sits in.
    CustName_ID = Source.CustName_ID;
    CustName_Str = Source.CustName_Str;
}

bool TKSM_Custom_Name::operator==(const TKSM_Custom_Name &other) const
{
    return CustName_ID == other.CustName_ID && CustName_Str == other.CustName_Str;
}

// ---------------------------------------------------------------- window

TKSM_para_Window::TKSM_para_Window() = default;

TKSM_para_Window::TKSM_para_Window(const TKSM_para_Window &other)
    : TPersistent(), TKSM_para_WindowFields()
{
    // The fields base is default-built first and then overwritten by Assign together with the crop
    // list, so copying takes the same path as assignment.
    Assign(other);
}

TKSM_para_Window &TKSM_para_Window::operator=(const TKSM_para_Window &other)
{
    Assign(other);
    return *this;
}

TKSM_para_Window::~TKSM_para_Window() = default;

void TKSM_para_Window::Assign(const TPersistent &Source)
{
    if (auto *window = dynamic_cast<const TKSM_para_Window *>(&Source))
        Assign(*window);
    else
        TPersistent::Assign(Source);
}

void TKSM_para_Window::Assign(const TKSM_para_Window &Source)
{
    // The list is copied first: if that fails, nothing has changed.
    m_cropParas.assignFrom(Source.m_cropParas);
    // The fields, Win_Custom_Name among them, are copied only after the crop list copy has
    // returned.
    static_cast<TKSM_para_WindowFields &>(*this) = Source;
}

bool TKSM_para_Window::operator==(const TKSM_para_Window &other) const
{
    // A window equals another only when its scalar fields, its custom name and its crop list all
    // match.
    return static_cast<const TKSM_para_WindowFields &>(*this) == other
           && m_cropParas == other.m_cropParas;
}

TKSM_para_Crop &TKSM_para_Window::GetCrop_Paras(int Index) { return m_cropParas.at(Index); }
const TKSM_para_Crop &TKSM_para_Window::GetCrop_Paras(int Index) const { return m_cropParas.at(Index); }
int TKSM_para_Window::Crop_ParaCount() const { return m_cropParas.count(); }
// Nothing here enforces at most one crop per source id; adding a crop for a Source_ID already in
// the list stores both, so callers must look first.
TKSM_para_Crop &TKSM_para_Window::AddCrop_Para(std::unique_ptr<TKSM_para_Crop> Entry)
{
    return m_cropParas.add(std::move(Entry));
}
TKSM_para_Crop &TKSM_para_Window::AddCrop_Para(const TKSM_para_Crop &Entry)
{
    return m_cropParas.add(std::make_unique<TKSM_para_Crop>(Entry));
}
void TKSM_para_Window::DeleteCrop_Paras(int Index) { m_cropParas.remove(Index); }
void TKSM_para_Window::ClearCrop_Paras() { m_cropParas.clear(); }

// ---------------------------------------------------------------- parameter set

TKSM_para::TKSM_para()
{
    // The default window covers the whole default LED screen: 3840 x 2160 matches LED_W and LED_H,
    // at Win_X 0 and Win_Y 0.
    auto window = std::make_unique<TKSM_para_Window>();
    window->Win_W = 3840;
    window->Win_H = 2160;
    m_windowParas.add(std::move(window));
}

// The copy constructor does not run the default constructor's body, so no default window is built;
// the window list starts empty and Assign fills it from the source.
TKSM_para::TKSM_para(const TKSM_para &other) : TPersistent(), TKSM_paraFields()
{
    Assign(other);
}

TKSM_para &TKSM_para::operator=(const TKSM_para &other)
{
    Assign(other);
    return *this;
}

TKSM_para::~TKSM_para() = default;

void TKSM_para::Assign(const TPersistent &Source)
{
    if (auto *para = dynamic_cast<const TKSM_para *>(&Source))
        Assign(*para);
    else
        TPersistent::Assign(Source);
}

void TKSM_para::Assign(const TKSM_para &Source)
{
    // Assigning a set to itself changes nothing and copies nothing.
    if (&Source == this)
        return;
    // Copy every list before touching anything, so a failed copy leaves the
    // target whole rather than half assigned.
    OwnedList<TKSM_para_Window> windows{"Window_Paras"};
    OwnedList<TKSM_para_EDID> edids{"EDID_Paras"};
    OwnedList<TKSM_Custom_Name> sources{"Source_Paras"};
    OwnedList<TKSM_Custom_Name> userModes{"UserMode_Paras"};
    windows.assignFrom(Source.m_windowParas);
    edids.assignFrom(Source.m_edidParas);
    sources.assignFrom(Source.m_sourceParas);
    userModes.assignFrom(Source.m_userModeParas);

    // Only after all four copies have succeeded are the scalar fields, LOGO_File among them,
    // overwritten.
    static_cast<TKSM_paraFields &>(*this) = Source;
    // The swaps hand the new lists to the members; the temporaries leave with the old windows,
    // EDIDs and names and free them on return, so references to old entries end here.
    m_windowParas.swap(windows);
    m_edidParas.swap(edids);
    m_sourceParas.swap(sources);
    m_userModeParas.swap(userModes);
}

bool TKSM_para::operator==(const TKSM_para &other) const
{
    // Scalar fields are compared first through the defaulted struct operator==, then the four
    // lists in the order they are declared.
    return static_cast<const TKSM_paraFields &>(*this) == other
           && m_windowParas == other.m_windowParas && m_edidParas == other.m_edidParas
           && m_sourceParas == other.m_sourceParas && m_userModeParas == other.m_userModeParas;
}

// Window n is entry n - 1: window 3 is GetWindow_Paras(2), and an index at or above
// Window_ParaCount() raises ListIndexError.
TKSM_para_Window &TKSM_para::GetWindow_Paras(int Index) { return m_windowParas.at(Index); }
const TKSM_para_Window &TKSM_para::GetWindow_Paras(int Index) const { return m_windowParas.at(Index); }
int TKSM_para::Window_ParaCount() const { return m_windowParas.count(); }
TKSM_para_Window &TKSM_para::AddWindow_Para(std::unique_ptr<TKSM_para_Window> Entry)
{
    return m_windowParas.add(std::move(Entry));
}
TKSM_para_Window &TKSM_para::AddWindow_Para(const TKSM_para_Window &Entry)
{
    // Adds a deep copy of the window, crop list included, because the window's copy constructor
    // runs Assign.
    return m_windowParas.add(std::make_unique<TKSM_para_Window>(Entry));
}
void TKSM_para::DeleteWindow_Paras(int Index) { m_windowParas.remove(Index); }
void TKSM_para::ClearWindow_Paras() { m_windowParas.clear(); }

TKSM_para_EDID &TKSM_para::GetEDID_Paras(int Index) { return m_edidParas.at(Index); }
const TKSM_para_EDID &TKSM_para::GetEDID_Paras(int Index) const { return m_edidParas.at(Index); }
int TKSM_para::EDID_ParaCount() const { return m_edidParas.count(); }
TKSM_para_EDID &TKSM_para::AddEDID_Para(std::unique_ptr<TKSM_para_EDID> Entry)
{
    return m_edidParas.add(std::move(Entry));
}
TKSM_para_EDID &TKSM_para::AddEDID_Para(const TKSM_para_EDID &Entry)
{
    return m_edidParas.add(std::make_unique<TKSM_para_EDID>(Entry));
}
void TKSM_para::DeleteEDID_Paras(int Index) { m_edidParas.remove(Index); }
void TKSM_para::ClearEDID_Paras() { m_edidParas.clear(); }

TKSM_Custom_Name &TKSM_para::GetSource_Paras(int Index) { return m_sourceParas.at(Index); }
const TKSM_Custom_Name &TKSM_para::GetSource_Paras(int Index) const { return m_sourceParas.at(Index); }
int TKSM_para::Source_ParaCount() const { return m_sourceParas.count(); }
TKSM_Custom_Name &TKSM_para::AddSource_Para(std::unique_ptr<TKSM_Custom_Name> Entry)
{
    return m_sourceParas.add(std::move(Entry));
}
// The list stores a copy and keys nothing by CustName_ID; finding a name by source id means
// walking the Source_ParaCount() entries.
TKSM_Custom_Name &TKSM_para::AddSource_Para(const TKSM_Custom_Name &Entry)
{
    return m_sourceParas.add(std::make_unique<TKSM_Custom_Name>(Entry));
}
void TKSM_para::DeleteSource_Paras(int Index) { m_sourceParas.remove(Index); }
void TKSM_para::ClearSource_Paras() { m_sourceParas.clear(); }

TKSM_Custom_Name &TKSM_para::GetUserMode_Paras(int Index) { return m_userModeParas.at(Index); }
const TKSM_Custom_Name &TKSM_para::GetUserMode_Paras(int Index) const { return m_userModeParas.at(Index); }
int TKSM_para::UserMode_ParaCount() const { return m_userModeParas.count(); }
TKSM_Custom_Name &TKSM_para::AddUserMode_Para(std::unique_ptr<TKSM_Custom_Name> Entry)
{
    return m_userModeParas.add(std::move(Entry));
}
// The entry's position is set by the list, not by CustName_ID, so the name of mode 1 is not
// necessarily entry 0.
TKSM_Custom_Name &TKSM_para::AddUserMode_Para(const TKSM_Custom_Name &Entry)
{
    return m_userModeParas.add(std::make_unique<TKSM_Custom_Name>(Entry));
}
void TKSM_para::DeleteUserMode_Paras(int Index) { m_userModeParas.remove(Index); }
// Clearing frees every user-mode name, leaving the user modes of this set with no custom names.
void TKSM_para::ClearUserMode_Paras() { m_userModeParas.clear(); }

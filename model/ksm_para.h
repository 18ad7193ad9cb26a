#pragma once

// One device's parameter set and its parts: image windows with their crop
// rectangles, EDID timings and custom names.
//
// Fields are public members, read and written directly. Lists are owned:
// adding takes ownership, deleting and clearing free, an index outside a list
// raises ListIndexError. Copies are deep: Assign (and the copy constructor
// and copy assignment, which use it) leave the target equal to the source in
// every field and list and sharing nothing with it. Nothing here depends on
// the device model; shaping a set to a model is done from outside.

#include "model/owned_list.h"
#include "model/persistent.h"
#include "model/types.h"

#include <memory>

// The crop rectangle of one source in one window.
struct TKSM_para_CropFields {
    Word Source_ID = 0; // index into the model's source table
    Word Crop_X = 0;
    Word Crop_Y = 0;
    Word Crop_W = 640;
    Word Crop_H = 480;
    bool operator==(const TKSM_para_CropFields &) const = default;
};

class TKSM_para_Crop : public TPersistent, public TKSM_para_CropFields
{
public:
    TKSM_para_Crop() = default;
    TKSM_para_Crop(const TKSM_para_Crop &other) : TPersistent(), TKSM_para_CropFields(other) {}
    TKSM_para_Crop &operator=(const TKSM_para_Crop &other);

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_para_Crop &Source);
    const char *ClassName() const override { return "TKSM_para_Crop"; }

    bool operator==(const TKSM_para_Crop &other) const;
};

// The EDID timing a device announces on one source.
struct TKSM_para_EDIDFields {
    Word Source_ID = 0;
    Word EDID_W = 1920;
    Word EDID_H = 1080;
    Word EDID_Freq = 60;
    bool operator==(const TKSM_para_EDIDFields &) const = default;
};

class TKSM_para_EDID : public TPersistent, public TKSM_para_EDIDFields
{
public:
    TKSM_para_EDID() = default;
    TKSM_para_EDID(const TKSM_para_EDID &other) : TPersistent(), TKSM_para_EDIDFields(other) {}
    TKSM_para_EDID &operator=(const TKSM_para_EDID &other);

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_para_EDID &Source);
    const char *ClassName() const override { return "TKSM_para_EDID"; }

    bool operator==(const TKSM_para_EDID &other) const;
};

// A custom name: of a source (the id is a source id) or of a user mode (the
// id is the mode number, from 1).
class TKSM_Custom_Name : public TPersistent
{
public:
    TKSM_Custom_Name() = default;
    TKSM_Custom_Name(Word id, const QString &name) : CustName_ID(id), CustName_Str(name) {}
    TKSM_Custom_Name(const TKSM_Custom_Name &other);
    TKSM_Custom_Name &operator=(const TKSM_Custom_Name &other);

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_Custom_Name &Source);
    const char *ClassName() const override { return "TKSM_Custom_Name"; }

    bool operator==(const TKSM_Custom_Name &other) const;

    Word CustName_ID = 0;
    QString CustName_Str;
};

// The scalar fields of one image window. The eleven Word fields are the
// window's numbered device parameters, in this order.
struct TKSM_para_WindowFields {
    // Window state; family 0: 1 means open, families 1 to 3: bit 11 means open.
    Word Win_Type = 256;
    Word Win_Source = 0; // source id shown
    Word Win_W = 1920;
    Word Win_H = 1080;
    Word Win_X = 0;
    Word Win_Y = 0;
    Word Win_HotSpare = 0;
    Word Win_Source_W = 0; // signal of the source, as the device reports it
    Word Win_Source_H = 0;
    Word Win_Source_Freq = 0;
    Word Win_Cut_Switch = 0;
    QString Win_Custom_Name;
    bool operator==(const TKSM_para_WindowFields &) const = default;
};

class TKSM_para_Window : public TPersistent, public TKSM_para_WindowFields
{
public:
    TKSM_para_Window();
    TKSM_para_Window(const TKSM_para_Window &other);
    TKSM_para_Window &operator=(const TKSM_para_Window &other);
    ~TKSM_para_Window() override;

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_para_Window &Source);
    const char *ClassName() const override { return "TKSM_para_Window"; }

    bool operator==(const TKSM_para_Window &other) const;

    // Crop rectangles, at most one per source id.
    TKSM_para_Crop &GetCrop_Paras(int Index);
    const TKSM_para_Crop &GetCrop_Paras(int Index) const;
    int Crop_ParaCount() const;
    TKSM_para_Crop &AddCrop_Para(std::unique_ptr<TKSM_para_Crop> Entry);
    TKSM_para_Crop &AddCrop_Para(const TKSM_para_Crop &Entry);
    void DeleteCrop_Paras(int Index);
    void ClearCrop_Paras();

private:
    OwnedList<TKSM_para_Crop> m_cropParas{"Crop_Paras"};
};

// The scalar fields of a parameter set, with their values at creation.
struct TKSM_paraFields {
    Word LED_W = 3840; // LED screen, dots
    Word LED_H = 2160;
    Word LED_Freq = 60; // Hz
    Word DeviceMode = 1; // splice type 1 to 4
    bool ResoOut_Mode = false;
    Word ResoOut_Ord = 1; // output resolution number 1 to 16
    Word ResoOut_L = 1024; // custom output resolution
    Word ResoOut_V = 768;
    Word ResoOut_Freq = 60;
    Word ResoIn_DVI_Ord = 1;
    Word ResoIn_HDMI_Ord = 1;
    Word Brightness = 50;
    Word Sharpness = 5;
    Word Contrast = 50;
    Word Saturation = 50;
    Word Dycontrast = 1;
    Word ColorTemp_Type = 1; // 0 custom, 1 warm, 2 nature, 3 cool
    Word ColorTemp_R = 128;
    Word ColorTemp_G = 128;
    Word ColorTemp_B = 128;
    bool Out_Switch = true;
    bool Audio_Status = true;
    Word Audio_Volume = 15;
    Word Audio_Volume_H = 10; // treble
    Word Audio_Volume_L = 10; // bass
    Word Usermode = 8; // 8 is the current mode
    Word Usermode1 = 0;
    Word Cut_Switch = 0;
    Word Select_Window = 0;
    Word Cut_X = 0; // device-wide crop
    Word Cut_Y = 0;
    Word Cut_W = 640;
    Word Cut_H = 480;
    Word Graphic_Switch = 0;
    Word Graphic_BackColor = 0;
    Word Static_Frame = 0;
    bool FastCut_Switch = false;
    Word FastCut_Source = 6;
    std::int16_t VGA_X = 0;
    std::int16_t VGA_Y = 0;
    Word Language = 0; // LCD menu language
    Word Splic_Status = 0;
    Word Out1_W = 2048, Out1_H = 1080, Out1_X = 0, Out1_Y = 0;
    Word Out2_W = 2048, Out2_H = 1080, Out2_X = 0, Out2_Y = 0;
    Word Out3_W = 2048, Out3_H = 1080, Out3_X = 0, Out3_Y = 0;
    Word Out4_W = 2048, Out4_H = 1080, Out4_X = 0, Out4_Y = 0;
    Byte LOGO_Type = 0;
    QString LOGO_File;
    Word Switch_Effect = 0;
    Word PreMonitor_Reso = 0;
    Word MCURAM_ReadWrite = 0;
    Word USB_Disk = 0;
    Word USB_PicTime = 5;
    Word Testpattern = 0;
    Word DSPRAM_ReadWrite = 0;
    bool operator==(const TKSM_paraFields &) const = default;
};

// One device's complete parameter set. A new set holds one window of
// 3840 x 2160 and empty EDID, source-name and user-mode-name lists.
class TKSM_para : public TPersistent, public TKSM_paraFields
{
public:
    TKSM_para();
    TKSM_para(const TKSM_para &other);
    TKSM_para &operator=(const TKSM_para &other);
    ~TKSM_para() override;

    void Assign(const TPersistent &Source) override;
    void Assign(const TKSM_para &Source);
    const char *ClassName() const override { return "TKSM_para"; }

    bool operator==(const TKSM_para &other) const;

    // Image windows; window n is entry n - 1.
    TKSM_para_Window &GetWindow_Paras(int Index);
    const TKSM_para_Window &GetWindow_Paras(int Index) const;
    int Window_ParaCount() const;
    TKSM_para_Window &AddWindow_Para(std::unique_ptr<TKSM_para_Window> Entry);
    TKSM_para_Window &AddWindow_Para(const TKSM_para_Window &Entry);
    void DeleteWindow_Paras(int Index);
    void ClearWindow_Paras();

    // EDID timings, at most one per source id.
    TKSM_para_EDID &GetEDID_Paras(int Index);
    const TKSM_para_EDID &GetEDID_Paras(int Index) const;
    int EDID_ParaCount() const;
    TKSM_para_EDID &AddEDID_Para(std::unique_ptr<TKSM_para_EDID> Entry);
    TKSM_para_EDID &AddEDID_Para(const TKSM_para_EDID &Entry);
    void DeleteEDID_Paras(int Index);
    void ClearEDID_Paras();

    // Custom names of the sources, keyed by source id.
    TKSM_Custom_Name &GetSource_Paras(int Index);
    const TKSM_Custom_Name &GetSource_Paras(int Index) const;
    int Source_ParaCount() const;
    TKSM_Custom_Name &AddSource_Para(std::unique_ptr<TKSM_Custom_Name> Entry);
    TKSM_Custom_Name &AddSource_Para(const TKSM_Custom_Name &Entry);
    void DeleteSource_Paras(int Index);
    void ClearSource_Paras();

    // Custom names of the user modes, keyed by mode number from 1.
    TKSM_Custom_Name &GetUserMode_Paras(int Index);
    const TKSM_Custom_Name &GetUserMode_Paras(int Index) const;
    int UserMode_ParaCount() const;
    TKSM_Custom_Name &AddUserMode_Para(std::unique_ptr<TKSM_Custom_Name> Entry);
    TKSM_Custom_Name &AddUserMode_Para(const TKSM_Custom_Name &Entry);
    void DeleteUserMode_Paras(int Index);
    void ClearUserMode_Paras();

private:
    OwnedList<TKSM_para_Window> m_windowParas{"Window_Paras"};
    OwnedList<TKSM_para_EDID> m_edidParas{"EDID_Paras"};
    OwnedList<TKSM_Custom_Name> m_sourceParas{"Source_Paras"};
    OwnedList<TKSM_Custom_Name> m_userModeParas{"UserMode_Paras"};
};

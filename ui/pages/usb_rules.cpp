/*
 * Computes the values of the USB play word and the views drawn from it. The command, mode,
 * play-file and state helpers each rebuild the 16-bit word by masking the bits that stay and
 * adding the new field; the field is cleared first, so the addition never carries into other bits.
 * The request builders give no plan off protocol family 3 and otherwise wrap the computed value in
 * writePlan with a sign and a status text. usbPanelView and usbPanelEnable turn a set's range,
 * record and file lists into what the file-list panel shows and enables.
 */
#include "ui/pages/usb_rules.h"

#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/format_text.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/translation.h"

#include <algorithm>

namespace {

constexpr Word UsbCommandStop = 1;
constexpr Word UsbCommandPlay = 2;
constexpr Word UsbCommandPause = 3;
constexpr Word UsbCommandPrevious = 4;
constexpr Word UsbCommandNext = 5;

// The file number is shifted into bits 5-11 and masked to seven bits.
constexpr Word UsbFileShift = 5;
constexpr Word UsbFileMask = 0x0FE0;
// What a file command keeps of the device's word: play mode, state, disk.
constexpr Word UsbKeptByPlay = 0xE018;
// What a command value keeps: play mode and the low file bits.
constexpr Word UsbKeptByCommand = 0x00F8;

// Only state 0x2000 counts as playing; a word with both state bits set is neither playing nor
// paused, so usbStatus shows it as stopped.
bool playing(Word word)
{
    return (word & UsbStateMask) == UsbStatePlaying;
}

QString joined(const QString &a, const QString &b)
{
    return a + QLatin1Char(' ') + b;
}

// Gives null for a row outside the chosen list, so callers may pass -1 or a stale row; the pointer
// points into what list returns.
const TKSM_USBFile *fileAt(const TKSM_USBList &list, bool picture, int row)
{
    const int count = picture ? list.USB_PictureFileCount() : list.USB_VideoFileCount();
    if (row < 0 || row >= count)
        return nullptr;
    return picture ? &list.GetUSB_PictureFiles(row) : &list.GetUSB_VideoFiles(row);
}

// Rows of one list and the row of the current file in it (-1: none).
void fillRows(const TKSM_USBList &list, bool picture, bool current, Word number,
              std::vector<UsbRow> &rows, int &currentRow)
{
    const int count = picture ? list.USB_PictureFileCount() : list.USB_VideoFileCount();
    for (int row = 0; row < count; ++row) {
        // Rows stay below count, so fileAt cannot give null here.
        const TKSM_USBFile &file = *fileAt(list, picture, row);
        rows.push_back({QString::number(file.File_IndexNum + 1), file.File_Name});
        // currentRow < 0 keeps the first file whose number matches if numbers repeat; with current
        // false the row stays -1.
        if (current && currentRow < 0 && file.File_IndexNum == number)
            currentRow = row;
    }
}

} // namespace

Word usbCommandOf(UsbButton button, Word deviceWord)
{
    switch (button) {
    case UsbButton::Last: return UsbCommandPrevious;
    case UsbButton::Next: return UsbCommandNext;
    case UsbButton::Stop: return UsbCommandStop;
    case UsbButton::Play: break;
    }
    // Only Play reaches here; it toggles by the device copy's state, so a paused or stopped device
    // gets Play.
    return playing(deviceWord) ? UsbCommandPause : UsbCommandPlay;
}

Word usbCommandValue(Word deviceWord, Word command)
{
    // Bits 0-2 are dropped before the command is added, so the sum cannot carry: device word
    // 0xA0B2 keeps 0xB0, and with Pause (3) sends 0xB3.
    return static_cast<Word>((deviceWord & UsbKeptByCommand) + command);
}

std::optional<SendPlan> usbButtonRequest(Word family, UsbButton button, Word deviceWord)
{
    if (family != 3)
        return std::nullopt;
    const Word command = usbCommandOf(button, deviceWord);
    TJobText status;
    // Each status is a lambda, so _() translates when the text is taken, not when the plan is
    // made; the default branch covers Stop.
    switch (command) {
    case UsbCommandPrevious: status = [] { return Format(_("Switch to %s"), {_("Last song")}); }; break;
    case UsbCommandNext: status = [] { return Format(_("Switch to %s"), {_("Next song")}); }; break;
    case UsbCommandPause: status = [] { return joined(_("Pause"), _("USB broadcast")); }; break;
    case UsbCommandPlay: status = [] { return joined(_("Play"), _("USB file")); }; break;
    default: status = [] { return joined(_("Stop"), _("USB broadcast")); }; break;
    }
    return writePlan(UsbWordNumber, usbCommandValue(deviceWord, command), UsbSignCommand, status);
}

Word usbModeWord(Word word, UsbMode mode)
{
    // 0xFFE7 clears exactly bits 3-4, so the new mode replaces the old one: word 0x8008 with Loop
    // (0x10) becomes 0x8010.
    return static_cast<Word>((word & 0xFFE7) + (static_cast<Word>(mode) & UsbModeMask));
}

std::optional<SendPlan> usbModeRequest(Word family, UsbMode mode, const QString &itemCaption)
{
    if (family != 3)
        return std::nullopt;
    // Unlike a button command, the device word is not merged in: the mode value goes out alone,
    // while the edited copy takes usbModeWord. The caption is captured by value for the deferred
    // status.
    return writePlan(UsbWordNumber, static_cast<Word>(mode), UsbSignMode,
                     TJobText([itemCaption] { return Format(_("Switch to %s"), {itemCaption}); }));
}

std::optional<Word> usbPlayFileValue(Word deviceWord, int n, bool picture)
{
    // Bits 5-11 carry seven bits: a larger number would play another file.
    if (n < 0 || n > UsbMaxFileNumber)
        return std::nullopt;
    // The mask drops bit 12, so only picture decides the list. Example: device 0xA010, n 3,
    // picture: 0xA010 & 0xE018 is 0xA010, 3 << 5 is 0x60, adding play (2) gives 0xA072, and bit 12
    // makes it 0xB072.
    Word value = static_cast<Word>((deviceWord & UsbKeptByPlay) + ((n << UsbFileShift) & UsbFileMask)
                                   + UsbCommandPlay);
    SetBitWord(value, 12, picture);
    return value;
}

Word usbWithState(Word word, Word state)
{
    // 0x9FFF clears bits 13-14 only, and state is masked, so no bit outside them can change.
    return static_cast<Word>((word & 0x9FFF) + (state & UsbStateMask));
}

Word usbExpectedWord(UsbButton button, Word editedWord, Word deviceWord)
{
    switch (button) {
    case UsbButton::Last:
    case UsbButton::Next:
        // Only a paused word becomes playing; a stopped or playing one stays as it is.
        return (editedWord & UsbStateMask) == UsbStatePaused
                   ? usbWithState(editedWord, UsbStatePlaying)
                   : editedWord;
    case UsbButton::Play:
        // The toggle reads the device's word, matching the command usbCommandOf sends; the rest of
        // the edited word is kept.
        return usbWithState(editedWord, playing(deviceWord) ? UsbStatePaused : UsbStatePlaying);
    case UsbButton::Stop: break;
    }
    // Stop, and any value outside the enumerators, sets the state to stopped.
    return usbWithState(editedWord, 0);
}

std::optional<UsbPlayFile> usbPlayFile(Word family, Word deviceWord, const TKSM_USBList &list,
                                       bool picture, int n)
{
    if ((deviceWord & UsbDiskPresent) == 0 || family != 3)
        return std::nullopt;
    const int count = picture ? list.USB_PictureFileCount() : list.USB_VideoFileCount();
    const TKSM_USBFile *file = nullptr;
    // The list is searched by file number, not by row, and the first file numbered n is played.
    for (int row = 0; row < count && !file; ++row) {
        const TKSM_USBFile *candidate = fileAt(list, picture, row);
        if (candidate->File_IndexNum == n)
            file = candidate;
    }
    if (!file)
        return std::nullopt;
    const std::optional<Word> value = usbPlayFileValue(deviceWord, n, picture);
    if (!value)
        return std::nullopt;
    // The expected word is the sent value with its state set to playing, since the value still
    // carries the device's old state bits.
    return UsbPlayFile{writePlan(UsbWordNumber, *value, UsbSignPlayFile, file->File_Name),
                       usbWithState(*value, UsbStatePlaying)};
}

std::optional<Word> usbFileAtRow(const TKSM_USBList &list, bool picture, int row)
{
    const TKSM_USBFile *file = fileAt(list, picture, row);
    return file ? std::optional<Word>(file->File_IndexNum) : std::nullopt;
}

bool usbAllowed(const tag_KSMRange &r, const TKSM_para &para)
{
    return r.Enable_USB && r.KSM_Protocol == 3 && HasWindowForSource(r, para, UsbSourceId);
}

UsbStatusView usbStatus(Word word)
{
    UsbStatusView view;
    // The disk test comes first, so a word without a disk shows the connection text whatever its
    // state bits say.
    if ((word & UsbDiskPresent) == 0)
        view.text = _("USB connection...");
    else if (playing(word))
        view.text = _("Playing");
    else if ((word & UsbStateMask) == UsbStatePaused)
        view.text = _("Pause play");
    else
        view.text = _("Stop play");
    // The pause picture needs the disk bit; the ticked mode does not, so without a disk it still
    // follows bits 3-4.
    view.pausePicture = (word & UsbDiskPresent) != 0 && playing(word);
    view.singleTicked = (word & UsbModeMask) == static_cast<Word>(UsbMode::Single);
    return view;
}

bool usbPlayerBarEnabled(bool usbEnabled, Word editedWord)
{
    return usbEnabled && (editedWord & UsbDiskPresent) != 0;
}

UsbPanelView usbPanelView(const tag_KSMRange &range, const TKSM_para &para, const TKSM_USBList &list)
{
    UsbPanelView view;
    if (!usbAllowed(range, para))
        return view;
    view.usbEnabled = true;
    view.player = true;
    const Word word = para.USB_Disk;
    const UsbStatusView status = usbStatus(word);
    view.statusText = status.text;
    view.pausePicture = status.pausePicture;
    view.singleTicked = status.singleTicked;
    // Without a disk the status is set but page stays empty, so the panel keeps its page, and no
    // first read is asked for.
    if ((word & UsbDiskPresent) == 0)
        return view;

    view.stopFirstReadBack = true;
    const bool picture = (word & UsbPictureList) != 0;
    // The list kind follows a full-width colon; for pictures the playback time in seconds comes
    // after it.
    if (picture)
        view.statusText += _("：") + _("Picture") + Format(_(" (%ds)"), {para.USB_PicTime});
    else
        view.statusText += _("：") + _("Video");
    view.page = picture ? 1 : 0;

    // An invalid, empty, errored or non-zero-version list leaves both row vectors empty and both
    // lists disabled, while the status and page are still set.
    if (!list.USBList_Valid || list.USBList_FileCount == 0 || list.USBList_Version != 0
        || list.USBList_Error)
        return view;
    // Bits 5-11 give the current file number; only the list named by bit 12 marks a current row.
    const Word number = (word >> UsbFileShift) & 0x7F;
    fillRows(list, false, !picture, number, view.videoRows, view.videoCurrent);
    fillRows(list, true, picture, number, view.pictureRows, view.pictureCurrent);
    view.videoEnabled = !view.videoRows.empty();
    view.pictureEnabled = !view.pictureRows.empty();
    return view;
}

UsbPanelEnable usbPanelEnable(bool demo, bool bEnable, Word usbDisk, bool bSetupEnable,
                              const UsbPanelView &view)
{
    UsbPanelEnable e;
    // The panel itself is enabled in demo mode or with bEnable, whatever the USB state.
    e.enabled = demo || bEnable;
    const bool playerPart = demo || (bEnable && bSetupEnable);
    // The disk test reads the caller's usbDisk, not a word taken from the view.
    if (!playerPart || !view.usbEnabled || (usbDisk & UsbDiskPresent) == 0)
        return e;
    e.playBar = true;
    // Last and Next are off while the picture list is current.
    e.lastNext = (usbDisk & UsbPictureList) == 0;
    e.videoPlays = view.videoEnabled;
    e.picturePlays = view.pictureEnabled;
    return e;
}

FirstReadBackStep firstReadBackStep(bool demo, bool abortRequested)
{
    // Demo is tested first, so it stops the read even while an abort request waits.
    if (demo)
        return FirstReadBackStep::Stop;
    if (abortRequested)
        return FirstReadBackStep::Wait;
    return FirstReadBackStep::Read;
}

tag_ReadBackStatus usbFirstReadBack(Word type, Byte address, bool applyAll, int intervalTime)
{
    tag_ReadBackStatus status;
    status.Enable = true;
    status.KSM_Type = type;
    status.Address_No = address;
    status.CycleType = false;
    status.CheckSignEnable = false;
    // One attempt, no cycling and no sign check: a single read.
    status.RetryCount = 1;
    // Clamped into a Word: 70000 becomes 65535 and a negative interval becomes 0.
    status.IntervalTime = static_cast<Word>(std::clamp(intervalTime, 0, 0xFFFF));
    status.MessageStr = QString();
    status.ApplyAll = applyAll;
    return status;
}

UsbPicTimeLimits usbPicTimeLimits(const tag_KSMRange &range)
{
    return {range.Range_USB_PicTimeMin, range.Range_USB_PicTimeMax};
}

std::optional<SendPlan> usbPicTimeRequest(Word family, Word seconds)
{
    if (family != 3)
        return std::nullopt;
    // seconds is not checked against usbPicTimeLimits here.
    return writePlan(UsbPicTimeNumber, seconds, 0, DeviceText(N_("Modify the picture playback time of the %s")));
}

bool usbPicTimeEnabled(bool demo, bool bEnable, bool bSetupEnable)
{
    // The same rule as the player part in usbPanelEnable.
    return demo || (bEnable && bSetupEnable);
}

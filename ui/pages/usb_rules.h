#pragma once

// Rules of USB playback on protocol family 3: the play word (device parameter
// 67), the player and play-mode commands and the values they send, the play
// state the file-list panel expects after a command, the status shown for a
// word, the file-list panel's rows and caption text, the enable rules, and
// the picture playback time (parameter 69).
//
// The play word USB_Disk:
//   bits 0-2   player command: 1 stop, 2 play, 3 pause, 4 previous, 5 next
//   bits 3-4   play mode: 0x00 normal, 0x08 single, 0x10 loop, 0x18 random
//   bits 5-11  number of the current file, 0 to 127
//   bit 12     current list: 0 video, 1 picture
//   bits 13-14 play state: 0x0000 stopped, 0x2000 playing, 0x4000 paused
//   bit 15     a USB disk is present

#include "ui/pages/mode_send_plan.h"

#include <QStringList>

#include <optional>
#include <vector>

struct tag_KSMRange;

class TKSM_para;
class TKSM_USBList;

inline constexpr Byte UsbWordNumber = 67;
inline constexpr Byte UsbPicTimeNumber = 69;
inline constexpr Word UsbSourceId = 9;

inline constexpr Word UsbDiskPresent = 0x8000;
inline constexpr Word UsbStateMask = 0x6000;
inline constexpr Word UsbStatePlaying = 0x2000;
inline constexpr Word UsbStatePaused = 0x4000;
inline constexpr Word UsbPictureList = 0x1000;
inline constexpr Word UsbModeMask = 0x0018;
inline constexpr int UsbMaxFileNumber = 127;

// Special signs of parameter 67.
inline constexpr Word UsbSignCommand = 0;
inline constexpr Word UsbSignMode = 1;
inline constexpr Word UsbSignPlayFile = 5;

enum class UsbButton : Byte { Last, Play, Next, Stop };

// Play-mode items and their mode values.
enum class UsbMode : Word { Normal = 0x00, Single = 0x08, Loop = 0x10, Random = 0x18 };

// The command a button sends: play/pause pauses while the device plays and
// plays otherwise.
Word usbCommandOf(UsbButton button, Word deviceWord);

// The value a player command sends: the device's play mode and low file bits
// (bits 3-7) with the command.
Word usbCommandValue(Word deviceWord, Word command);

// A player button's write, from the device copy's word; none off family 3.
std::optional<SendPlan> usbButtonRequest(Word family, UsbButton button, Word deviceWord);

// The edited word with another play mode (bits 3-4).
Word usbModeWord(Word word, UsbMode mode);

// A play-mode item's write: the mode value alone with sign 1; itemCaption is
// the item's translated caption. None off family 3.
std::optional<SendPlan> usbModeRequest(Word family, UsbMode mode, const QString &itemCaption);

// The value that plays file n of the picture or video list: the device's play
// mode and state bits, the file number, the list and the play command. None
// for a number the word cannot carry (above 127).
std::optional<Word> usbPlayFileValue(Word deviceWord, int n, bool picture);

// A word with the play state set to playing, paused or stopped.
Word usbWithState(Word word, Word state);

// The edited word the file-list panel records after one of its buttons: Last
// and Next resume a paused player, play/pause toggles by the device's state,
// Stop stops.
Word usbExpectedWord(UsbButton button, Word editedWord, Word deviceWord);

// What a double-click on a file plays, from the device copy's word and the
// current device's file lists; none when the disk is absent, the file is not
// in the list, the family is not 3 or the number does not fit the word.
struct UsbPlayFile {
    SendPlan request;      // parameter 67, sign 5, the file's name as status
    Word editedWord = 0;   // the expected word: the value, playing
};
std::optional<UsbPlayFile> usbPlayFile(Word family, Word deviceWord, const TKSM_USBList &list,
                                       bool picture, int n);

// The file number at a list row; none for no row or a row past the list.
std::optional<Word> usbFileAtRow(const TKSM_USBList &list, bool picture, int row);

// USB playback is allowed for a set: the model (range, the record in force)
// plays USB on family 3 and an image shows the USB source.
bool usbAllowed(const tag_KSMRange &range, const TKSM_para &para);

// The status of a word: the text, whether Play/Pause shows the pause picture
// (while playing) and which play-mode item is ticked (single, else loop).
struct UsbStatusView {
    QString text;
    bool pausePicture = false;
    bool singleTicked = false;
    bool operator==(const UsbStatusView &) const = default;
};
UsbStatusView usbStatus(Word word);

// The main window's player tool bar is enabled.
bool usbPlayerBarEnabled(bool usbEnabled, Word editedWord);

// One row of a file list view.
struct UsbRow {
    QString number; // file number + 1
    QString name;
    bool operator==(const UsbRow &) const = default;
};

// What the file-list panel shows of a set and the current device's lists.
struct UsbPanelView {
    bool usbEnabled = false;     // m_USBEnabled
    bool videoEnabled = false;   // m_USBVideoEnabled
    bool pictureEnabled = false; // m_USBPictureEnabled
    // Set only when playback is allowed; otherwise the lists, the player
    // pictures and the play-mode items stay as they are.
    bool player = false;
    bool stopFirstReadBack = false;
    QString statusText; // the caption's text
    bool pausePicture = false;
    bool singleTicked = false;
    std::optional<int> page; // 0 video, 1 picture; none keeps the page
    std::vector<UsbRow> videoRows, pictureRows;
    int videoCurrent = -1, pictureCurrent = -1; // row with the indicator
};
UsbPanelView usbPanelView(const tag_KSMRange &range, const TKSM_para &para, const TKSM_USBList &list);

// The panel's enable state.
struct UsbPanelEnable {
    bool enabled = false;      // m_Enabled
    bool playBar = false;
    bool lastNext = false;     // Last and Next (not while a picture list plays)
    bool videoPlays = false;   // double-click on the video list plays
    bool picturePlays = false; // double-click on the picture list plays
    bool operator==(const UsbPanelEnable &) const = default;
};
UsbPanelEnable usbPanelEnable(bool demo, bool bEnable, Word usbDisk, bool bSetupEnable,
                              const UsbPanelView &view);

// The panel's one background read after it is shown for a connected device:
// none in demo mode, later while a user request waits for the link;
// intervalTime is the session's IdlePollIntervalSpecial.
enum class FirstReadBackStep : Byte { Stop, Wait, Read };
FirstReadBackStep firstReadBackStep(bool demo, bool abortRequested);
tag_ReadBackStatus usbFirstReadBack(Word type, Byte address, bool applyAll, int intervalTime);

// The picture playback time: its limits, and its write (none off family 3).
struct UsbPicTimeLimits {
    int min = 1;
    int max = 99;
};
UsbPicTimeLimits usbPicTimeLimits(const tag_KSMRange &range);
std::optional<SendPlan> usbPicTimeRequest(Word family, Word seconds);

// The picture-time dialog's controls are enabled; with bEnable false it is
// no longer m_Enabled.
bool usbPicTimeEnabled(bool demo, bool bEnable, bool bSetupEnable);

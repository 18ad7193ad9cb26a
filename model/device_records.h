#pragma once

// The device objects of the settings and parameter files (root array "Ksm").
//
// The writer stores each device's device-state set; the start-up reader
// rebuilds the device list from the array; the import merges the array of a
// chosen file into the edited sets of the devices connected now. List readers
// work position by position (record_lists.h). Older layouts of the same
// objects are read by older_layouts.h at the places named there.

#include "model/json_values.h"
#include "model/ksm_data.h"
#include "model/record_lists.h"

// Bits of the import result word.
inline constexpr Word ImportTypeMismatch = 0x0001; // an element of another model type was passed over
inline constexpr Word ImportDeviceUnmatched = 0x0002; // a device of the list found no element

// Files come from other people too: the device list never grows past this
// (cascade addresses are 8-bit).
inline constexpr int MaxFileDevices = 255;

// Appends one device object per device of List, in list order.
bool ProjectWriteDevices(TJson &Array, const Tksm &List);

// Replaces the devices of List by those of Array (null or not an array:
// none). Only objects are device records; an element that is none, one with
// the model type and address of a record read before, and those past
// MaxFileDevices are left out. The list never ends empty: without devices it
// gets one default device. Gives the number of elements left out.
int ReadSavedDevices(const TJson *Array, Tksm &List);

// Merges Array into the edited sets and task lists of the devices of List
// with the same model type and cascade address (elements that are no objects
// are passed over like absent ones); the device-state sets, the
// types, the addresses and the list's length stay as they are. Result gets
// the result word; MergedCount, when given, how many devices took an element.
// Gives true when bit 0 of the word is clear.
bool ImportDevices(const TJson *Array, Tksm &List, Word &Result, int *MergedCount = nullptr);

// Reads the parameter members of one device object, in its current or an
// older layout, into Para (members absent from the object take their
// defaults; lists are read position by position).
void readDeviceParameters(const JsonMembers &Object, TKSM_para &Para);

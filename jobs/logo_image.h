#pragma once

// The boot logo as the processor stores it: a picture file loaded and
// stretched to the model's logo size, converted to one bit per pixel or to
// RGB565, and framed by a 60-byte header and a 4-byte mark in the logo region
// of the flash. Plain functions, so the logo page, the write job and tests
// share them; QImage only, no window.

#include "model/file_utils.h"
#include "model/types.h"

#include <QImage>
#include <QString>

#include <cstdint>

// Model attributes of the logo and their defaults when the catalogue has none.
namespace LogoDefaults {
inline constexpr int GrayType = 1;
inline constexpr int ImageW = 128;
inline constexpr int ImageH = 64;
inline constexpr std::uint32_t FirmwareSignal = 0xA7000; // the mark; the erase starts here
inline constexpr std::uint32_t FirmwareAddr = 0xA7004;   // header and pixel data
inline constexpr int FirmwareSector = 1;                 // 4 KB sectors erased
} // namespace LogoDefaults

// Pixel formats (LOGO_GrayType).
enum : int {
    LogoGray_RGB565 = 0,
    LogoGray_Mono = 1, // one bit per pixel, a set bit lit
};

// Kinds of logo (LOGO_Type), in the order the logo page offers them.
enum : Byte {
    LogoType_Default = 0,
    LogoType_Custom = 1,
    LogoType_None = 2,
};

inline constexpr int LogoHeaderLen = 60;
inline constexpr int LogoMarkLen = 4;
inline constexpr std::uint32_t FlashSectorLen = 4096;

// A component above this lights a pixel of a one-bit logo.
inline constexpr int LogoLitThreshold = 96;

// The largest logo side: the catalogue stores sizes as 16-bit numbers.
inline constexpr int LogoMaxSide = 0xFFFF;

// The largest picture file a logo is loaded from. Logos are a few hundred
// pixels wide; even an uncompressed 24-bit BMP of 4096 x 4096 (48 MB) loads,
// and the decoder refuses pictures much beyond that anyway.
inline constexpr qint64 LogoPictureMaxSize = 64LL * 1024 * 1024;

// Bytes of pixel data for a W x H logo at X offset 0: H rows of whole bytes
// (one-bit) or 2 bytes per pixel (RGB565). 0 for a size outside 1..LogoMaxSide,
// a gray type without a defined form, or data that would not fit the header's
// 32-bit count.
std::uint32_t LogoPixelDataSize(int W, int H, int grayType);

// Loads a BMP, JPEG or PNG file, told apart by its first two bytes and not by
// its name, and leaves in picture a W x H picture stretched from it without
// keeping proportions: 16 VGA colours, each pixel the nearest one, for gray
// type 1 (an 8-bit indexed QImage with a 16-colour table), 24 bits per pixel
// otherwise. Transparent pixels come out over black.
//
// False, with a null picture, when W x H is not a usable logo size. False,
// with a black W x H picture, when the file is not taken: it is not read
// (missing, no regular file, larger than LogoPictureMaxSize, unreadable: it
// is never opened unless it is a regular file, so a pipe cannot block), is
// empty, starts with no known signature, does not decode, or ends before its
// picture does. The decoders read a cut BMP or JPEG without complaint, filling
// in what is missing, so the file's own structure is followed to its end mark
// (PNG, JPEG) or to the end of its pixel rows (BMP).
//
// *file says why a file was not taken (FileProblem::None when it was, or when
// the size was the fault), with the system's or the decoder's own words in
// its detail; *error says it in one English line. Both go to the log.
bool LoadLogoImage(QImage &picture, int grayType, const QString &fileName, int H, int W,
                   QString *error = nullptr, FileReadResult *file = nullptr);
// The same from the bytes of a file; name is only for the error text.
bool LoadLogoImageFrom(QImage &picture, int grayType, const QByteArray &bytes, const QString &name, int H, int W,
                       QString *error = nullptr, FileReadResult *file = nullptr);

// The pixel data of the top-left W x H pixels of picture, rows from the top:
// gray type 1 packs each row into bits, the leftmost pixel in bit 7, after
// (X offset mod 8) zero bits and padded with zero bits to whole bytes; a pixel
// is lit when its red, green or blue is above 96. Gray type 0 gives each pixel
// as RGB565, high byte first. data and count are replaced.
//
// False, with data empty and count 0, for a picture smaller than W x H, a
// negative X offset, or a gray type without a defined form.
bool ConvertLogoBitmap(const QImage &picture, TAnsiCharArray &data, std::uint32_t &count, int H, int W,
                       int xOffset, int grayType);

// The 60-byte header of a custom logo: position 0, 0, W, H, zeros, the pixel
// byte count and the gray type, all 32-bit little-endian.
TAnsiCharArray BuildLogoHeader(int W, int H, std::uint32_t pixelBytes, int grayType);

// What the write job puts into the logo region for a kind of logo: the 4-byte
// mark written at LOGO_Firmware_Signal and the data written at
// LOGO_Firmware_Addr (the header and pixels for a custom logo, 60 zero bytes
// for the others). False, with both empty, for a kind without a defined form,
// or a custom logo whose pixel data does not have the size of W x H in the
// gray type, so a job never writes a logo the device would misread.
bool BuildLogoFlashData(Byte logoType, int grayType, int W, int H, const TAnsiCharArray &pixels,
                        TAnsiCharArray &mark, TAnsiCharArray &data);

// True when data written at dataAddr lies inside the sectors erased from
// signalAddr, and the data address lies past the mark. Flash is written only
// after an erase, so anything beyond would be written onto old contents.
bool LogoFitsFlash(std::uint32_t signalAddr, std::uint32_t dataAddr, int sectors, std::size_t dataLen);

// A picture file the operator picks for the boot logo (BMP, JPEG or PNG, or
// anything else under such a name), loaded, stretched and converted into the
// model's pixel format, and laid out for the flash.

#include "jobs/logo_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    // Small logos keep one input quick; the picture itself may claim any size.
    const int grayType = data[0] % 3;
    const int W = 1 + data[1] % 64;
    const int H = 1 + data[2] % 64;
    const QByteArray file(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    QImage picture;
    QString error;
    if (!LoadLogoImageFrom(picture, grayType, file, QStringLiteral("logo"), H, W, &error))
        return 0;
    TAnsiCharArray pixels;
    std::uint32_t count = 0;
    if (!ConvertLogoBitmap(picture, pixels, count, H, W, data[1] % 8, grayType))
        return 0;
    TAnsiCharArray mark, flash;
    (void)BuildLogoFlashData(LogoType_Custom, grayType, W, H, pixels, mark, flash);
    return 0;
}

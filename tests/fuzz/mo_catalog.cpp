// Translation catalogues, which may be replaced on disk.

#include "model/mo_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView view(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<MoCatalog> catalog = MoCatalog::fromData(view, &error);
    if (catalog) {
        (void)catalog->translate("");
        (void)catalog->translate(view.first(std::min<qsizetype>(view.size(), 16)));
        (void)catalog->header();
    }
    return 0;
}

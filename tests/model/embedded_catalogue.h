#pragma once

// The catalogues built into the program, read as the program reads them.

#include "model/mo_catalog.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// The embedded catalogue name.mo ("zh_CN", "zh_TW", "ru"); an empty one,
// with a test failure recorded, when it cannot be read.
inline MoCatalog embeddedCatalogue(const char *name)
{
    QFile file(QStringLiteral(":/i18n/%1.mo").arg(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QString error;
    std::optional<MoCatalog> catalog = MoCatalog::fromData(file.readAll(), &error);
    EXPECT_TRUE(catalog) << name << ": " << error.toStdString();
    return catalog ? std::move(*catalog) : MoCatalog();
}

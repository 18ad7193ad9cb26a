#pragma once

// A test that reads its texts from a Russian catalogue of its own, compiled
// from the given PO text into a folder of the test's; the embedded catalogues
// and English are back in force after it.

#include "model/msgfmt_helper.h"
#include "model/translation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class RussianCatalogueTest : public testing::Test
{
protected:
    explicit RussianCatalogueTest(const char *po) : m_po(po) {}

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_FALSE(compileCatalogue(dir.path(), QStringLiteral("ru"), m_po).isEmpty());
        setCatalogueFolder(dir.path());
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }
    void TearDown() override
    {
        setCatalogueFolder(QStringLiteral(":/i18n"));
        SwitchLanguage(nullptr, DefaultLanguageIndex, false);
    }

    QTemporaryDir dir;

private:
    const char *m_po;
};

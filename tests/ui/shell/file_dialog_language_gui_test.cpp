// Qt's own texts speak the interface language: the file dialog the program
// opens (Qt's, not the desktop's) reads its labels, buttons and columns in
// each language of the menu, from the start and after a switch, and in
// English with no Qt catalogue in use; its date column shows whole dates.

#include "ui/shell/desktop_environment.h"
#include "ui/shell/main_window.h"

#include "model/translation.h"
#include "ui/support/main_window_harness.h"
#include "ui/support/snapshot.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

namespace {

// What the dialog shows: the labels of its fields, its two buttons and the
// titles of its columns; and the last item of an edit's context menu.
struct FileDialogTexts {
    const char *lookIn, *fileName, *fileType, *open, *cancel, *name, *dateModified, *selectAll;
};

struct DialogLanguage {
    int index;
    const char *code, *item;
    FileDialogTexts texts;
};

const DialogLanguage DialogLanguages[] = {
    {1,
     "en",
     "mni_English",
     {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel", "Name", "Date Modified", "Select All"}},
    {2,
     "zh_cn",
     "mni_SigleChinese",
     {"查找范围：", "文件名称(&N)：", "文件类型：", "打开(&O)", "取消", "名称", "修改日期", "全选"}},
    {3,
     "zh_tw",
     "mni_ComplexChinese",
     {"尋找於：", "檔名(&N)：", "檔案型態：", "開啟(&O)", "取消", "名稱", "修改日期", "全部選擇"}},
    {7,
     "ru",
     "mni_Russian",
     {"Перейти к:", "&Имя файла:", "Типы файлов:", "&Открыть", "Отмена", "Имя", "Дата изменения", "Выделить всё"}},
};

QString withoutMark(QString text)
{
    static const QRegularExpression mark(QStringLiteral("\\(&.\\)|&"));
    return text.remove(mark);
}

std::string label(const QFileDialog &dialog, const char *name)
{
    const auto *l = dialog.findChild<QLabel *>(QLatin1String(name));
    return l ? l->text().toStdString() : std::string("(no ") + name + ")";
}

// A button's text without its shortcut mark ("&Open", "打开(&O)"), which
// Qt drops when it writes the text again after a switch.
std::string button(const QFileDialog &dialog, QDialogButtonBox::StandardButton which)
{
    const auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    const QPushButton *b = box ? box->button(which) : nullptr;
    return b ? withoutMark(b->text()).toStdString() : std::string("(no button)");
}

std::string column(const QFileDialog &dialog, int section)
{
    const auto *tree = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    return tree ? tree->model()->headerData(section, Qt::Horizontal).toString().toStdString() : "(no tree)";
}

void expectTexts(const QFileDialog &dialog, const DialogLanguage &language, const std::string &when)
{
    const FileDialogTexts &t = language.texts;
    const std::string where = std::string(language.code) + ", " + when;
    EXPECT_EQ(label(dialog, "lookInLabel"), t.lookIn) << where;
    EXPECT_EQ(label(dialog, "fileNameLabel"), t.fileName) << where;
    EXPECT_EQ(label(dialog, "fileTypeLabel"), t.fileType) << where;
    EXPECT_EQ(button(dialog, QDialogButtonBox::Open), withoutMark(QString::fromUtf8(t.open)).toStdString()) << where;
    EXPECT_EQ(button(dialog, QDialogButtonBox::Cancel), withoutMark(QString::fromUtf8(t.cancel)).toStdString())
        << where;
    EXPECT_EQ(column(dialog, 0), t.name) << where;
    EXPECT_EQ(column(dialog, 3), t.dateModified) << where;
}

class FileDialogLanguageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        ASSERT_TRUE(QFile::exists(QDir(qt).filePath(QStringLiteral("qtbase_ru.qm"))))
            << "Qt's translations are missing from " << qt.toStdString() << ": install qt6-translations-l10n";
        ASSERT_TRUE(folder.isValid());
        QFile file(QDir(folder.path()).filePath(QStringLiteral("logo.bmp")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BM");
        file.flush();
        // A date of wide digits.
        file.setFileTime(QDateTime(QDate(2026, 9, 30), QTime(23, 58, 58)), QFileDevice::FileModificationTime);
        file.close();
        request.title = QStringLiteral("Open");
        request.folder = folder.path();
        request.filter = QStringLiteral("Pictures (*.bmp);;All (*)");
    }
    void TearDown() override { SwitchLanguage(nullptr, DefaultLanguageIndex, false); }

    std::unique_ptr<QFileDialog> shownDialog(QWidget *owner)
    {
        auto dialog = makeFileDialog(owner, request, false);
        dialog->show();
        // The folder is read in the background; its rows come with events.
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        for (int round = 0; round < 200 && tree && tree->model()->rowCount(tree->rootIndex()) == 0; ++round)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        QApplication::processEvents();
        return dialog;
    }

    QTemporaryDir folder;
    FileDialogRequest request;
};

TEST_F(FileDialogLanguageTest, ADialogOpenedInEachLanguageReadsInIt)
{
    for (const DialogLanguage &language : DialogLanguages) {
        SwitchLanguage(nullptr, language.index, false);
        const auto dialog = shownDialog(nullptr);
        expectTexts(*dialog, language, "opened");
        // A language without a Qt catalogue of its own leaves Qt in English.
        const bool english = language.index == DefaultLanguageIndex;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:") == QLatin1String("Look in:"), english)
            << language.code;
        snapshot(dialog.get(), QStringLiteral("file_dialog_") + QLatin1String(language.code));
        // The file name field's own menu too.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        ASSERT_FALSE(menu->actions().isEmpty());
        EXPECT_EQ(menu->actions().constLast()->text().section(QLatin1Char('\t'), 0, 0).toStdString(),
                  language.texts.selectAll)
            << language.code;
    }
}

// The dialog open during a switch takes the new language, as a dialog
// opened after it does; back in English no Qt catalogue is left.
TEST_F(FileDialogLanguageTest, TheLanguageMenuSwitchesTheDialogs)
{
    MainWindowHarness h;
    h.writeSettings(R"({"LanguageID": 1})");
    auto window = h.make();
    window->show();
    QApplication::processEvents();
    const auto open = shownDialog(window.get());
    expectTexts(*open, DialogLanguages[0], "at the start");
    for (const DialogLanguage &language : {DialogLanguages[3], DialogLanguages[1], DialogLanguages[2],
                                           DialogLanguages[0]}) {
        window->findChild<QAction *>(QLatin1String(language.item))->trigger();
        QApplication::processEvents();
        expectTexts(*open, language, "open during the switch");
        expectTexts(*shownDialog(window.get()), language, "opened after the switch");
    }
}

// Every column shows its whole title and every row its whole date.
TEST_F(FileDialogLanguageTest, TheColumnsShowWholeTitlesAndDates)
{
    for (const DialogLanguage &language : DialogLanguages) {
        SwitchLanguage(nullptr, language.index, false);
        const auto dialog = shownDialog(nullptr);
        auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(tree, nullptr);
        ASSERT_GT(tree->model()->rowCount(tree->rootIndex()), 0) << language.code;
        QHeaderView *header = tree->header();
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString title = tree->model()->headerData(section, Qt::Horizontal).toString();
            EXPECT_LE(header->fontMetrics().horizontalAdvance(title) + 8, header->sectionSize(section))
                << language.code << " column \"" << title.toStdString() << "\" is cut";
            const QModelIndex cell = tree->model()->index(0, section, tree->rootIndex());
            const QString text = cell.data().toString();
            // (The style keeps 3 px of a cell free on either side of its text.)
            EXPECT_LE(tree->fontMetrics().horizontalAdvance(text) + 6, tree->visualRect(cell).width())
                << language.code << " \"" << text.toStdString() << "\" is cut";
        }
        // The columns end inside the view: no scrolling to read a date.
        EXPECT_LE(header->length(), tree->viewport()->width()) << language.code;
        // The places on the left read whole.
        auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        ASSERT_NE(places, nullptr);
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex place = places->model()->index(row, 0);
            EXPECT_LE(places->sizeHintForIndex(place).width(), places->viewport()->width())
                << language.code << " place \"" << place.data().toString().toStdString() << "\" is cut";
        }
    }
}

} // namespace

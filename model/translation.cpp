#include "model/translation.h"

#include "model/mo_catalog.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTranslator>

#include <memory>

const std::array<const char *, 18> LanguageCodes = {
    "", "en", "zh_cn", "zh_tw", "ko", "ja", "fr", "ru", "th",
    "ar", "de", "es", "pt", "vi", "kk", "hr", "tr", "he",
};

namespace {

Q_LOGGING_CATEGORY(lcTranslation, "model.i18n")

// A language in force: its catalogue (none while the texts are English) and
// the catalogue's name ("zh_CN", "ru"; empty while English). Never changed
// once made: a switch puts a new one in place, so whoever holds one reads one
// language to the end.
struct ShownLanguage
{
    std::shared_ptr<const MoCatalog> catalog;
    QString shown;
};

// The worker thread composes status texts while the user may switch language,
// so the language in force is swapped whole under a lock; lookups work on
// their own reference and never see a half-replaced catalogue.
struct State
{
    QMutex mutex;
    std::shared_ptr<const ShownLanguage> current = std::make_shared<const ShownLanguage>();
    QString language = QString::fromLatin1(LanguageCodes[DefaultLanguageIndex]);
    QString error;
    QString folder = QStringLiteral(":/i18n");
    // Qt's catalogue installed on the application, and the name it was
    // installed for; touched in the application's thread only.
    QPointer<QTranslator> qtTexts;
    QString qtTextsName;
};

State &state()
{
    static State s;
    return s;
}

// The language a TLanguageScope holds on this thread, and how deep its
// scopes are nested; no language while none is open.
struct LanguagePin
{
    int depth = 0;
    std::shared_ptr<const ShownLanguage> language;
};

thread_local LanguagePin languagePin;

std::shared_ptr<const ShownLanguage> languageInForce()
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    return s.current;
}

// The language this thread's texts are made in now.
std::shared_ptr<const ShownLanguage> languageForThisThread()
{
    return languagePin.depth > 0 ? languagePin.language : languageInForce();
}

// "zh_cn" -> {"zh_CN", "zh"}; "ru" -> {"ru"}; also takes "zh-CN" and "ru_RU.UTF-8".
QStringList catalogueNames(const QString &code)
{
    QString name = code.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    const QString language = name.section(QLatin1Char('_'), 0, 0).toLower();
    const QString region = name.section(QLatin1Char('_'), 1, 1).toUpper();
    if (language.isEmpty())
        return {};
    if (region.isEmpty())
        return {language};
    return {language + QLatin1Char('_') + region, language};
}

// Qt's own texts (the file dialogs, the standard buttons, the edits' context
// menus) speak the language the program's texts speak: Qt's catalogue of the
// catalogue in use, from where Qt keeps its translations; none while the
// texts are English. Qt tells its windows of the change itself. A language
// Qt has no catalogue for leaves Qt's texts English.
void followWithQtTexts(const QString &shown)
{
    QCoreApplication *app = QCoreApplication::instance();
    // Translators belong to the application's thread.
    if (!app || app->thread() != QThread::currentThread())
        return;
    State &s = state();
    if (s.qtTexts && s.qtTextsName == shown)
        return;
    if (s.qtTexts) {
        QCoreApplication::removeTranslator(s.qtTexts);
        delete s.qtTexts;
    }
    s.qtTextsName.clear();
    if (shown.isEmpty())
        return;
    auto *translator = new QTranslator(app);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_") + shown, folder)) {
        qCInfo(lcTranslation).noquote() << "No Qt translations for" << shown << "in" << folder;
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    s.qtTexts = translator;
    s.qtTextsName = shown;
}

} // namespace

QString _(const QString &text)
{
    if (text.isEmpty())
        return text; // the empty msgid is the catalogue header
    const auto language = languageForThisThread();
    if (!language->catalog)
        return text;
    const QString translated = language->catalog->translate(text.toUtf8());
    return translated.isNull() ? text : translated;
}

QString _(const char *text)
{
    return _(QString::fromUtf8(text));
}

TLanguageScope::TLanguageScope()
{
    if (languagePin.depth++ == 0)
        languagePin.language = languageInForce();
}

TLanguageScope::~TLanguageScope()
{
    if (--languagePin.depth == 0)
        languagePin.language.reset();
}

bool useLanguage(const QString &code)
{
    State &s = state();
    QString folder;
    {
        const QMutexLocker lock(&s.mutex);
        folder = s.folder;
    }

    const QString wanted = code.isEmpty() ? QLocale::system().name() : code;
    std::shared_ptr<const MoCatalog> catalog;
    QString shown;
    QString error;
    for (const QString &name : catalogueNames(wanted)) {
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".mo"));
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            error =
                QStringLiteral("Translation catalogue %1 cannot be read: %2").arg(file.fileName(), file.errorString());
            break;
        }
        QString reason;
        auto loaded = MoCatalog::fromData(file.readAll(), &reason);
        if (!loaded) {
            error =
                QStringLiteral("Translation catalogue %1 is damaged and was not used: %2").arg(file.fileName(), reason);
            break;
        }
        catalog = std::make_shared<const MoCatalog>(std::move(*loaded));
        shown = name;
        break;
    }
    if (!error.isEmpty())
        qCWarning(lcTranslation).noquote() << error;

    auto language = std::make_shared<const ShownLanguage>(ShownLanguage{std::move(catalog), shown});
    {
        const QMutexLocker lock(&s.mutex);
        s.current = std::move(language);
        s.language = code;
        s.error = error;
    }
    followWithQtTexts(shown);
    return error.isEmpty();
}

void SwitchLanguage(TranslatableComponent *component, int languageIndex, bool translateFirst)
{
    if (languageIndex < 0 || languageIndex >= static_cast<int>(LanguageCodes.size()))
        languageIndex = DefaultLanguageIndex;
    if (component && translateFirst)
        component->translateComponent();
    useLanguage(QString::fromLatin1(LanguageCodes[static_cast<std::size_t>(languageIndex)]));
    if (component)
        component->retranslateComponent();
}

QString currentLanguage()
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    return s.language;
}

QLocale interfaceLocale()
{
    const auto language = languageForThisThread();
    if (language->shown.isEmpty())
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return QLocale(language->shown);
}

QString catalogueError()
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    return s.error;
}

void setCatalogueFolder(const QString &folder)
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    s.folder = folder;
}

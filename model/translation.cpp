#include "model/translation.h"

#include "model/mo_catalog.h"

#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

const std::array<const char *, 18> LanguageCodes = {
    "", "en", "zh_cn", "zh_tw", "ko", "ja", "fr", "ru", "th",
    "ar", "de", "es", "pt", "vi", "kk", "hr", "tr", "he",
};

namespace {

Q_LOGGING_CATEGORY(lcTranslation, "model.i18n")

// The worker thread composes status texts while the user may switch language,
// so the current catalogue is swapped under a lock; lookups work on their own
// reference and never see a half-replaced catalogue.
struct State
{
    QMutex mutex;
    std::shared_ptr<const MoCatalog> catalog;
    QString language = QString::fromLatin1(LanguageCodes[DefaultLanguageIndex]);
    QString error;
    QString folder = QStringLiteral(":/i18n");
};

State &state()
{
    static State s;
    return s;
}

std::shared_ptr<const MoCatalog> currentCatalog()
{
    State &s = state();
    const QMutexLocker lock(&s.mutex);
    return s.catalog;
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

} // namespace

QString _(const QString &text)
{
    if (text.isEmpty())
        return text; // the empty msgid is the catalogue header
    const auto catalog = currentCatalog();
    if (!catalog)
        return text;
    const QString translated = catalog->translate(text.toUtf8());
    return translated.isNull() ? text : translated;
}

QString _(const char *text)
{
    return _(QString::fromUtf8(text));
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
    QString error;
    for (const QString &name : catalogueNames(wanted)) {
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".mo"));
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Translation catalogue %1 cannot be read: %2").arg(file.fileName(), file.errorString());
            break;
        }
        QString reason;
        auto loaded = MoCatalog::fromData(file.readAll(), &reason);
        if (!loaded) {
            error = QStringLiteral("Translation catalogue %1 is damaged and was not used: %2").arg(file.fileName(), reason);
            break;
        }
        catalog = std::make_shared<const MoCatalog>(std::move(*loaded));
        break;
    }
    if (!error.isEmpty())
        qCWarning(lcTranslation).noquote() << error;

    const QMutexLocker lock(&s.mutex);
    s.catalog = std::move(catalog);
    s.language = code;
    s.error = error;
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

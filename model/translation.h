#pragma once

// The translation layer. Interface texts are English literals passed through
// _(), which looks them up in the catalogue of the current language; the
// catalogues are MO files compiled from resources/i18n/*.po and embedded.

#include <QLocale>
#include <QString>

#include <array>

// Language codes by the language index of the settings (nLanguageID). Entry 0,
// the empty code, stands for the language of the operating system.
extern const std::array<const char *, 18> LanguageCodes;

// English: what an index outside LanguageCodes falls back to.
constexpr int DefaultLanguageIndex = 1;

// The translation of text in the current language, or text itself when the
// catalogue lacks it. Safe to call from any thread. Inside a TLanguageScope it
// reads the catalogue the scope holds.
QString _(const char *text);
QString _(const QString &text);

// Holds, while it lives, the catalogue this thread's _() reads: the one in
// force when the scope began, even when the language is switched meanwhile
// (from another thread, or by a part of the text itself). A text made of
// several translated parts is made inside one scope, so that it reads wholly
// in one language; job texts (TJobText) open one each time they are made.
// Scopes nest: an inner one keeps the catalogue of the outermost.
class TLanguageScope
{
public:
    TLanguageScope();
    ~TLanguageScope();
    TLanguageScope(const TLanguageScope &) = delete;
    TLanguageScope &operator=(const TLanguageScope &) = delete;
};

// Marks an interface text that reaches _() later, through a variable or a
// table: a designed caption, a table of names, a format filled after its
// translation. It changes nothing at run time; it lets the catalogue
// extractor find the literal (scripts/update-translations.sh).
constexpr const char *N_(const char *text)
{
    return text;
}

// A window (or any other holder of texts) that can put its texts in the current
// language. The windows implement it; the model never sees a widget.
class TranslatableComponent
{
public:
    virtual ~TranslatableComponent() = default;
    // First translation of texts set while the component was built.
    virtual void translateComponent() {}
    // Sets every text again from its English original through _().
    virtual void retranslateComponent() = 0;
};

// Translates component first when translateFirst is set, makes the language of
// LanguageCodes[languageIndex] current and retranslates component. component
// may be null to switch the language alone. An index outside the table (it is
// read from the settings file) selects DefaultLanguageIndex.
void SwitchLanguage(TranslatableComponent *component, int languageIndex, bool translateFirst);

// Makes the catalogue of code current ("zh_cn" reads zh_CN.mo; the empty code
// uses the system's language). A language without a catalogue shows English.
// Qt's own texts follow: Qt's catalogue of the same language is installed on
// the application (when called in its thread), none while the texts are
// English.
// Returns false when its catalogue exists but is damaged: the texts then stay
// English and catalogueError() tells why.
bool useLanguage(const QString &code);

// The code made current last (after the fall-back for a bad index).
QString currentLanguage();

// The locale of the language the interface speaks: that of the catalogue in
// use (zh_CN, zh_TW, ru), English while the texts are English. It names the
// months and days in dates shown among the translated texts, and follows a
// TLanguageScope as _() does.
QLocale interfaceLocale();

// Why the last catalogue was refused; empty when it was not.
QString catalogueError();

// Where catalogues are looked for; the embedded ":/i18n" unless changed.
void setCatalogueFolder(const QString &folder);

/*
 * Loads the XML model catalogue, makes it the program-wide document, and answers model lookups and
 * typed attribute reads against it. Loading parses the text, checks for the Root_KSM root and its
 * Class_List, and test-parses every model's brace lists before anything is installed, so a bad
 * catalogue fails at once with a CatalogueError. InstallModelCatalogue then hands the document to
 * the ModelCatalog globals. The Find queries walk Class_List, KSM_Class_List, KSM_List and KSM
 * elements and read numbers through the XmlAttr readers. Any reader may append a missing
 * attribute, so queries and readers all lock the one recursive mutex, and queries that call
 * readers lock it again.
 */
#include "model/catalog.h"

#include <QFile>

#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

CatalogueError::CatalogueError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

std::unique_ptr<pugi::xml_document> ModelCatalog;
pugi::xml_node ModelCatalogNode;

std::recursive_mutex &ModelCatalogMutex()
{
    // A function-local static is built on first use, with thread-safe initialisation, so callers
    // in other translation units never see it before it exists.
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// A text made only of blanks gives an empty view, which parseInteger then rejects.
std::string_view trimmed(std::string_view s)
{
    const char *blanks = " \t\r\n";
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

// Accepts surrounding blanks and one leading '+'. On any failure it returns false and leaves value
// as it was, which the attribute readers rely on to fall back to their default.
template <typename T>
bool parseInteger(std::string_view text, T &value)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    T parsed{};
    // from_chars rejects a minus sign for unsigned T and reports out-of-range values, so "70000"
    // into a 16-bit type or "-1" into unsigned fails here.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "12a" stops after "12" and is rejected rather than read as
    // 12.
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

// The attribute, or a null attribute when the element or attribute is absent.
pugi::xml_attribute findAttribute(pugi::xml_node element, const char *name)
{
    return element ? element.attribute(name) : pugi::xml_attribute();
}

void addAttribute(pugi::xml_node element, const char *name, const char *text)
{
    // A null element gets nothing, and the caller still returns its default.
    if (element)
        element.append_attribute(name).set_value(text);
}

bool isNamed(pugi::xml_node node, const char *name)
{
    // The type test makes a null node, such as the document element of an empty document, fail the
    // check.
    return node.type() == pugi::node_element && std::strcmp(node.name(), name) == 0;
}

// Checks, without touching the document, that every brace list of every model
// parses, so that a damaged catalogue stops start-up instead of a later page.
void validateModels(pugi::xml_node classList, const QString &sourceName)
{
    // Only these four child lists are checked; a model without one of them is skipped for that
    // list.
    static const char *const lists[] = {"Source_Array", "Reso_Out", "Reso_In_DVI", "Reso_In_HDMI"};
    for (pugi::xml_node classNode : classList.children("KSM_Class_List"))
        for (pugi::xml_node listNode : classNode.children("KSM_List"))
            for (pugi::xml_node model : listNode.children("KSM")) {
                const char *type = model.attribute("KSM_Type").value();
                for (const char *listName : lists) {
                    pugi::xml_node child = model.child(listName);
                    if (!child)
                        continue;
                    try {
                        ParseBraceList(QString::fromUtf8(child.text().get()));
                    } catch (const CatalogueError &e) {
                        throw CatalogueError(QStringLiteral("The model catalogue %1 is damaged: model %2, %3: %4")
                                                 .arg(sourceName, QString::fromUtf8(type),
                                                      QString::fromLatin1(listName), e.message()));
                    }
                }
            }
}

} // namespace

TModelCatalogue LoadModelCatalogueFromText(const QByteArray &text, const QString &sourceName)
{
    TModelCatalogue catalogue;
    catalogue.document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        catalogue.document->load_buffer(text.constData(), static_cast<size_t>(text.size()),
                                        pugi::parse_default, pugi::encoding_utf8);
    // pugixml reports the error position as a byte offset; counting the newlines before it gives
    // the line.
    if (!result) {
        // Report a line number: the offset alone means little to whoever edits the file.
        const qsizetype offset = qBound<qsizetype>(0, static_cast<qsizetype>(result.offset), text.size());
        const qsizetype line = text.left(offset).count('\n') + 1;
        throw CatalogueError(QStringLiteral("The model catalogue %1 is not valid XML: %2 (line %3)")
                                 .arg(sourceName, QString::fromUtf8(result.description()))
                                 .arg(line));
    }
    pugi::xml_node root = catalogue.document->document_element();
    if (!isNamed(root, "Root_KSM"))
        throw CatalogueError(QStringLiteral("The model catalogue %1 has no Root_KSM root element")
                                 .arg(sourceName));
    catalogue.classList = root.child("Class_List");
    if (!catalogue.classList)
        throw CatalogueError(QStringLiteral("The model catalogue %1 has no Class_List element")
                                 .arg(sourceName));
    // Validation runs before the catalogue is returned, so InstallModelCatalogue only ever
    // receives a catalogue whose brace lists all parse.
    validateModels(catalogue.classList, sourceName);
    return catalogue;
}

TModelCatalogue LoadModelCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        throw CatalogueError(QStringLiteral("The model catalogue %1 is missing").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw CatalogueError(QStringLiteral("The model catalogue %1 cannot be read: %2")
                                 .arg(path, file.errorString()));
    return LoadModelCatalogueFromText(file.readAll(), path);
}

void InstallModelCatalogue(TModelCatalogue catalogue)
{
    Lock lock(ModelCatalogMutex());
    // Moving the unique_ptr does not move the document itself, so classList still points into it.
    // Any previously installed document is destroyed here, and element handles into it become
    // invalid.
    ModelCatalog = std::move(catalogue.document);
    ModelCatalogNode = catalogue.classList;
}

void ReleaseModelCatalogue()
{
    Lock lock(ModelCatalogMutex());
    // The node is cleared before the document is freed, so the global never refers into a
    // destroyed document.
    ModelCatalogNode = pugi::xml_node();
    ModelCatalog.reset();
}

pugi::xml_node FindModelNode(pugi::xml_node classList, Word type, Byte &ksmClass)
{
    // Type 0 and a null list return at once and leave ksmClass unchanged; ksmClass is written only
    // on a match.
    if (type == 0 || !classList)
        return {};
    Lock lock(ModelCatalogMutex());
    for (pugi::xml_node classNode : classList.children("KSM_Class_List")) {
        for (pugi::xml_node listNode : classNode.children("KSM_List")) {
            for (pugi::xml_node model : listNode.children("KSM")) {
                // A model with no KSM_Type gains KSM_Type="0" from this read and can never match,
                // because type 0 was rejected above. The first match in document order wins.
                if (XmlAttrInt(model, "KSM_Type", 0) == type) {
                    ksmClass = static_cast<Byte>(XmlAttrInt(classNode, "KSM_Class", 0));
                    return model;
                }
            }
        }
    }
    return {};
}

pugi::xml_node FindSpliceTypeNode(pugi::xml_node model, Word spliceType)
{
    if (!model)
        return {};
    Lock lock(ModelCatalogMutex());
    // A model without KSM_Splic_List gives an empty range, so the loop ends with a null result.
    for (pugi::xml_node splice : model.child("KSM_Splic_List").children("KSM_Splic"))
        if (XmlAttrInt(splice, "Splic_Type", 0) == spliceType)
            return splice;
    return {};
}

pugi::xml_node FindSpliceNode(pugi::xml_node classList, Word type, Word spliceType, Byte &ksmClass)
{
    Lock lock(ModelCatalogMutex());
    pugi::xml_node model = FindModelNode(classList, type, ksmClass);
    // The lock is already held and FindModelNode takes it again, which the recursive mutex allows.
    // Splice entries are searched only when the model enables Range_Splic_Mode.
    if (model && XmlAttrInt(model, "Range_Splic_Mode", 0) != 0)
        return FindSpliceTypeNode(model, spliceType);
    return {};
}

pugi::xml_node ListTxControllerTypes(pugi::xml_node model, TWordArray &list)
{
    list.clear();
    if (!model)
        return {};
    Lock lock(ModelCatalogMutex());
    pugi::xml_node txList = model.child("KSM_TX_List");
    for (pugi::xml_node card : txList.children("KSM_TXC")) {
        const int type = XmlAttrInt(card, "Controller_Type", 0);
        // Cards whose type is 0 or absent are left out of the list.
        if (type != 0)
            list.push_back(static_cast<Word>(type));
    }
    // The list element is returned even when it is null or none of its cards had a type, so a
    // caller can tell an empty list apart from a missing one.
    return txList;
}

pugi::xml_node FindTxControllerNode(pugi::xml_node model, Word controllerType, Byte &controllerClass)
{
    if (!model)
        return {};
    Lock lock(ModelCatalogMutex());
    pugi::xml_node txList = model.child("KSM_TX_List");
    if (!txList)
        return {};
    // Class 254 marks cards that cannot be addressed for an update.
    const int listClass = XmlAttrInt(txList, "Controller_Class", 254);
    for (pugi::xml_node card : txList.children("KSM_TXC")) {
        if (XmlAttrInt(card, "Controller_Type", 0) != controllerType)
            continue;
        // The class comes from the list element, not the card, so every card in one list shares
        // it. With class 254 the class is still reported, but the loop goes on and ends with a
        // null node.
        controllerClass = static_cast<Byte>(listClass);
        if (listClass != 254)
            return card;
    }
    return {};
}

TWordArray ParseBraceList(const QString &text)
{
    QString body = text;
    // Braces are removed wherever they appear, so "{1,2}" and "1,2" parse alike.
    body.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    TWordArray list;
    if (body.trimmed().isEmpty())
        return list;
    // Empty items are not skipped: "{1,,2}" or a trailing comma gives an empty item, which makes
    // the parse throw.
    const QStringList items = body.split(QLatin1Char(','));
    list.reserve(static_cast<size_t>(items.size()));
    for (const QString &item : items) {
        const std::string utf8 = item.toStdString();
        unsigned value = 0;
        // Values are parsed as unsigned and then range-checked: "{0, 5,65535}" gives 0, 5 and
        // 65535, while 65536 throws.
        if (!parseInteger(utf8, value) || value > std::numeric_limits<Word>::max())
            throw CatalogueError(QStringLiteral("\"%1\" in the list \"%2\" is not a number from 0 to 65535")
                                     .arg(item.trimmed(), text));
        list.push_back(static_cast<Word>(value));
    }
    return list;
}

void ReadBraceList(pugi::xml_node element, const char *childName, TWordArray &list,
                   const char *defaultText)
{
    QString text;
    {
        // The lock covers only reading the child's text; the text is copied into a QString, so
        // parsing can run unlocked.
        Lock lock(ModelCatalogMutex());
        pugi::xml_node child = element ? element.child(childName) : pugi::xml_node();
        text = child ? QString::fromUtf8(child.text().get()) : QString::fromUtf8(defaultText);
    }
    // list is assigned only after ParseBraceList returns, so a throw leaves the caller's list as
    // it was.
    list = ParseBraceList(text);
}

int XmlAttrInt(pugi::xml_node element, const char *name, int defaultValue)
{
    Lock lock(ModelCatalogMutex());
    if (pugi::xml_attribute attr = findAttribute(element, name)) {
        int value = defaultValue;
        // An attribute that does not parse, such as "abc" or a value past int's range, returns the
        // default. Unlike a missing attribute, nothing is written back.
        parseInteger(attr.value(), value);
        return value;
    }
    // The default is stored as decimal text, which this reader parses back to the same value on
    // the next call.
    addAttribute(element, name, std::to_string(defaultValue).c_str());
    return defaultValue;
}

std::int64_t XmlAttrInt64(pugi::xml_node element, const char *name, std::int64_t defaultValue)
{
    Lock lock(ModelCatalogMutex());
    if (pugi::xml_attribute attr = findAttribute(element, name)) {
        std::int64_t value = defaultValue;
        parseInteger(attr.value(), value);
        return value;
    }
    addAttribute(element, name, std::to_string(defaultValue).c_str());
    return defaultValue;
}

bool XmlAttrBool(pugi::xml_node element, const char *name, bool defaultValue)
{
    Lock lock(ModelCatalogMutex());
    if (pugi::xml_attribute attr = findAttribute(element, name)) {
        // The catalogue writes 0 and 1; defaults added on read are "false" and "true".
        const QString text = QString::fromUtf8(attr.value()).trimmed();
        // The comparison is case-insensitive and the text is trimmed, so " TRUE " reads as true.
        if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text == QLatin1String("0") || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        // Any other text, such as "2" or "yes", gives the default and leaves the attribute
        // unchanged.
        return defaultValue;
    }
    addAttribute(element, name, defaultValue ? "true" : "false");
    return defaultValue;
}

// A present attribute is returned as it stands, with no trimming, even when its text is empty.
QString XmlAttrString(pugi::xml_node element, const char *name, const QString &defaultValue)
{
    Lock lock(ModelCatalogMutex());
    if (pugi::xml_attribute attr = findAttribute(element, name))
        return QString::fromUtf8(attr.value());
    addAttribute(element, name, defaultValue.toUtf8().constData());
    return defaultValue;
}

double XmlAttrFloat(pugi::xml_node element, const char *name, double defaultValue)
{
    Lock lock(ModelCatalogMutex());
    if (pugi::xml_attribute attr = findAttribute(element, name)) {
        bool ok = false;
        const double value = QString::fromUtf8(attr.value()).trimmed().toDouble(&ok);
        return ok ? value : defaultValue;
    }
    char buffer[64] = {};
    // Shortest text that reads back as the same value.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer - 1, defaultValue);
    if (ec == std::errc())
        *end = '\0';
    addAttribute(element, name, buffer);
    return defaultValue;
}

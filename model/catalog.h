#pragma once

// The embedded model catalogue: everything the program knows about each
// processor model. Both the user-interface thread and the worker thread read
// it, and a read of an absent attribute adds that attribute with its default,
// so every query and read below takes ModelCatalogMutex().

#include "model/types.h"

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>

// A catalogue that cannot be used: missing resource, malformed XML, wrong
// structure, or a brace list with an item that is not a number.
class CatalogueError : public std::runtime_error
{
public:
    explicit CatalogueError(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Where the build embeds the catalogue.
inline constexpr const char *ModelCatalogueResource = ":/catalog/ksm_list.xml";

struct TModelCatalogue
{
    std::unique_ptr<pugi::xml_document> document;
    pugi::xml_node classList; // the Class_List element
};

// The catalogue of the running program and its Class_List element; every
// model lookup starts there. Set once at start-up with InstallModelCatalogue.
extern std::unique_ptr<pugi::xml_document> ModelCatalog;
extern pugi::xml_node ModelCatalogNode;

// Recursive, because the queries call the attribute readers and the capability
// fill holds the lock across many reads.
std::recursive_mutex &ModelCatalogMutex();

// Loads the catalogue from a Qt resource (or any file path Qt can open).
// Throws CatalogueError naming the fault when the file is missing, is not
// well-formed XML, has no Root_KSM root or Class_List, or when a model holds a
// brace list that does not parse.
TModelCatalogue LoadModelCatalogue(const QString &path = QString::fromLatin1(ModelCatalogueResource));
// The same from text already in memory; sourceName only labels the messages.
TModelCatalogue LoadModelCatalogueFromText(const QByteArray &text, const QString &sourceName);

// Makes a loaded catalogue the program's (ModelCatalog, ModelCatalogNode).
void InstallModelCatalogue(TModelCatalogue catalogue);
// Frees the program's catalogue (shut-down); element references die with it.
void ReleaseModelCatalogue();

// Queries. Element results are null (false in a test) when nothing matches.
pugi::xml_node FindModelNode(pugi::xml_node classList, Word type, Byte &ksmClass);
pugi::xml_node FindSpliceTypeNode(pugi::xml_node model, Word spliceType);
pugi::xml_node FindSpliceNode(pugi::xml_node classList, Word type, Word spliceType, Byte &ksmClass);
pugi::xml_node ListTxControllerTypes(pugi::xml_node model, TWordArray &list);
pugi::xml_node FindTxControllerNode(pugi::xml_node model, Word controllerType, Byte &controllerClass);

// Reads "{a,b,...}" from the named child's text, or defaultText when the child
// is absent. An empty text gives an empty list. Throws CatalogueError when a
// item is not a number from 0 to 65535; the list is then left unchanged.
void ReadBraceList(pugi::xml_node element, const char *childName, TWordArray &list,
                   const char *defaultText);
// The parsing step of ReadBraceList on its own (no catalogue access).
TWordArray ParseBraceList(const QString &text);

// Typed attribute readers: the attribute's value when present; otherwise the
// default, which is then added to the element so that later reads return it.
// A present attribute whose text does not convert gives the default.
int XmlAttrInt(pugi::xml_node element, const char *name, int defaultValue);
bool XmlAttrBool(pugi::xml_node element, const char *name, bool defaultValue);
QString XmlAttrString(pugi::xml_node element, const char *name, const QString &defaultValue);
double XmlAttrFloat(pugi::xml_node element, const char *name, double defaultValue);
std::int64_t XmlAttrInt64(pugi::xml_node element, const char *name, std::int64_t defaultValue);

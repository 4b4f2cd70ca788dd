/*
 * Turns property list XML into a tree of Values and back. Reading checks the root and then
 * recurses through the elements; the first problem is logged with its source and line, and the
 * failure travels up, so the caller gets a default Value and not a partial tree. Writing recurses
 * over the Values in the same way, building a document that is then printed. The file functions
 * add loading and saving through FileUtils.
 */
#include "engine/io/PropertyList.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NumberText.h"
#include "engine/io/XmlText.h"

namespace ink {
namespace {

using tinyxml2::XMLElement;

// Carries the source name through the recursion for the log lines. It holds the name by reference,
// so the string passed in must outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& source) : source_(source) {}

    Value readDocument(std::string_view text) {
        tinyxml2::XMLDocument document;
        if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
            log("%s: not a valid XML document (%s at line %d)", source_.c_str(), document.ErrorName(),
                document.ErrorLineNum());
            return {};
        }
        const XMLElement* root = document.RootElement();
        if (!root) {
            log("%s: no root element", source_.c_str());
            return {};
        }
        const XMLElement* content = root->FirstChildElement();
        // The result of fail is not needed here: both failures fall through to the empty return
        // below.
        if (std::string_view(root->Name()) != "plist") fail(root, "the root element is not <plist>");
        else if (!content) fail(root, "<plist> holds no value");
        else return read(content).value_or(Value());
        return {};
    }

private:
    // Nothing means a failure that has already been logged, so callers pass it on without a
    // message of their own. An empty string is still a Value and not a failure.
    std::optional<Value> read(const XMLElement* element) {
        const std::string_view name = element->Name();
        // GetText returns null for an element without text. <string/> therefore becomes an empty
        // string, while <integer/> fails because an empty body is no number.
        const char* text = element->GetText();
        const std::string_view body = text ? text : "";
        if (name == "string" || name == "date") return Value(std::string(body));
        // The content stays in its encoded text form; only the spaces and line breaks used to wrap
        // it are taken out.
        if (name == "data") return Value(withoutWhitespace(body));
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        if (name == "integer") {
            if (auto number = parseInteger(body)) return Value(*number);
            return fail(element, "<integer> holds '" + std::string(body) + "', not a whole number");
        }
        if (name == "real") {
            if (auto number = parseReal(body)) return Value(*number);
            return fail(element, "<real> holds '" + std::string(body) + "', not a number");
        }
        if (name == "array") return readArray(element);
        if (name == "dict") return readDictionary(element);
        return fail(element, "unknown element <" + std::string(name) + ">");
    }

    std::optional<Value> readArray(const XMLElement* array) {
        ValueVector items;
        for (const XMLElement* child = array->FirstChildElement(); child; child = child->NextSiblingElement()) {
            auto item = read(child);
            // One bad item gives up the whole array, since leaving it out would shift the indexes
            // of those after it.
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }

    std::optional<Value> readDictionary(const XMLElement* dictionary) {
        ValueMap entries;
        // Keys and values are siblings, so each round uses two elements: the body moves key on to
        // the value, and the loop step then goes to the next key. For k1 v1 k2 v2 the rounds start
        // at k1 and k2.
        for (const XMLElement* key = dictionary->FirstChildElement(); key; key = key->NextSiblingElement()) {
            if (std::string_view(key->Name()) != "key")
                return fail(key, "<" + std::string(key->Name()) + "> in a <dict> where a <key> belongs");
            const XMLElement* valueElement = key->NextSiblingElement();
            const std::string keyText = key->GetText() ? key->GetText() : "";
            if (!valueElement) return fail(key, "<key>" + keyText + "</key> has no value");
            auto value = read(valueElement);
            if (!value) return std::nullopt;
            // When a key is repeated, the last value wins.
            entries.insert_or_assign(keyText, std::move(*value));
            key = valueElement;
        }
        return Value(std::move(entries));
    }

    static std::string withoutWhitespace(std::string_view text) {
        std::string kept;
        // isspace is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the unsigned parameter.
        std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                     [](unsigned char c) { return !std::isspace(c); });
        return kept;
    }

    // Returning nullopt lets a caller log and give up in a single return statement.
    std::nullopt_t fail(const XMLElement* where, const std::string& problem) {
        log("%s: line %d: %s", source_.c_str(), where->GetLineNum(), problem.c_str());
        return std::nullopt;
    }

    const std::string& source_;
};

// Appends value as the last child of parent, calling itself for nested items. The document creates
// and owns the nodes, so parent must belong to that same document.
void writeValue(tinyxml2::XMLDocument& document, tinyxml2::XMLNode& parent, const Value& value) {
    auto add = [&](const char* name) {
        XMLElement* element = document.NewElement(name);
        parent.InsertEndChild(element);
        return element;
    };
    switch (value.getType()) {
        case Value::Type::Bool: add(value.asBool() ? "true" : "false"); break;
        case Value::Type::Integer: add("integer")->SetText(value.asString().c_str()); break;
        case Value::Type::Real: add("real")->SetText(value.asString().c_str()); break;
        // Null shares the string element, so it reads back as a string and not as Null.
        case Value::Type::Null:
        case Value::Type::String: setElementText(*add("string"), value.asString()); break;
        case Value::Type::Array: {
            XMLElement* array = add("array");
            for (const Value& item : value.asValueVector()) writeValue(document, *array, item);
            break;
        }
        case Value::Type::Dictionary: {
            XMLElement* dictionary = add("dict");
            for (const auto& [key, item] : value.asValueMap()) {
                // The key goes in directly before its value, the order in which readDictionary
                // expects them.
                XMLElement* keyElement = document.NewElement("key");
                setElementText(*keyElement, key);
                dictionary->InsertEndChild(keyElement);
                writeValue(document, *dictionary, item);
            }
            break;
        }
    }
}

}  // namespace

Value parsePropertyList(std::string_view text, const std::string& sourceName) {
    return Reader(sourceName).readDocument(text);
}

Value readPropertyListFile(const std::string& name) {
    const auto text = FileUtils::shared().getStringFromFile(name);
    // A file that cannot be read has been logged by then and gives the same default Value as
    // malformed text.
    return text ? parsePropertyList(*text, name) : Value();
}

std::string writePropertyList(const Value& root) {
    tinyxml2::XMLDocument document;
    // Nodes print in the order they are inserted, so the declaration and the document type must go
    // in before the root.
    document.InsertEndChild(document.NewDeclaration());
    // tinyxml2 has no node of its own for a document type; an unknown node prints its text between
    // "<!" and ">".
    document.InsertEndChild(document.NewUnknown(
        "DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\""));
    XMLElement* plist = document.NewElement("plist");
    plist->SetAttribute("version", "1.0");
    document.InsertEndChild(plist);
    writeValue(document, *plist, root);
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The text belongs to the printer, and the returned string copies it before the printer is
    // destroyed.
    return printer.CStr();
}

bool writePropertyListFile(const Value& root, const std::string& path) {
    return FileUtils::writeStringToFile(writePropertyList(root), path);
}

}  // namespace ink

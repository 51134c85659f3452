#include "localization/LocalizationData.h"

#include "platform/content/JsonFile.h"
#include "platform/content/JsonReader.h"
#include "platform/content/RecordFields.h"

#include <nlohmann/json.hpp>

namespace Lamrik::Localization {
namespace {

// Record reads refuse unknown members; language files may carry any, so they are dropped
// before reading. Only members go, never elements, so the places in error messages still
// point at the right spot in the file.
void KeepOnly(nlohmann::ordered_json& object, std::initializer_list<std::string_view> names)
{
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end();) {
        bool keep = false;
        for (std::string_view name : names) keep = keep || it.key() == name;
        it = keep ? std::next(it) : object.erase(it);
    }
}

} // namespace

const Engine::RecordFields<LocalizationData>& LocalizationData::Fields()
{
    static const auto fields =
        Engine::RecordFields<LocalizationData>().Field("items", &LocalizationData::items).Required();
    return fields;
}

LocalizationData LocalizationData::Parse(std::string_view text, const std::string& fileName)
{
    nlohmann::ordered_json doc = Engine::JsonFile::Parse(text, fileName);
    KeepOnly(doc, {"items"});
    if (doc.is_object() && doc.contains("items") && doc["items"].is_array()) {
        for (auto& item : doc["items"]) KeepOnly(item, {"key", "value"});
    }
    return Engine::ReadRecord<LocalizationData>(Engine::JsonReader(doc, fileName));
}

} // namespace Lamrik::Localization

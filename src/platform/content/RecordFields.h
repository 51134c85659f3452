#pragma once

#include "platform/content/Converter.h"
#include "platform/content/JsonPath.h"
#include "platform/content/JsonReader.h"
#include "platform/content/ReadContext.h"
#include "platform/content/RecordWriteError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// The authored fields of one record type: a table of (name, member, converter), registered once
// through a static Fields() on the type:
//
//   static const Engine::RecordFields<LevelEntry>& Fields()
//   {
//       static const auto fields = Engine::RecordFields<LevelEntry>()
//           .Field("Name", &LevelEntry::Name).Required()
//           .Field("Stages", &LevelEntry::Stages)                  // nested records, vectors, arrays, optionals
//           .Field("Speed", &LevelEntry::Speed, Engine::Range(0.f, 100.f));
//       return fields;
//   }
//
// Reading refuses keys that are not in the table (a misspelt field would otherwise be ignored)
// and keeps the member's default for a field that is absent, unless the field is Required().
// Components register the same way; the template loader adds its reference converters
// (Engine::Reference<M>()) and passes its own ReadContext.
template <class T>
class RecordFields {
public:
    using ReadFn = std::function<void(T& record, const JsonReader& value, ReadContext& context)>;
    using WriteFn = std::function<nlohmann::ordered_json(const T& record)>;

    struct Entry {
        std::string Name;
        ReadFn Read;
        WriteFn Write;  // empty: the field is not stored by WriteRecord
        bool IsRequired = false;
    };

    template <class M>
    RecordFields& Field(std::string name, M T::*member, Converter<M> converter = DefaultConverter<M>())
    {
        ReadFn read = [member, read = std::move(converter.Read)](T& record, const JsonReader& value, ReadContext& context) {
            read(record.*member, value, context);
        };
        WriteFn write;
        if (converter.Write) {
            write = [member, write = std::move(converter.Write)](const T& record) { return write(record.*member); };
        }
        return Custom(std::move(name), std::move(read), std::move(write));
    }

    // A field that is not a plain member (computed, split over members, handed to a setter).
    RecordFields& Custom(std::string name, ReadFn read, WriteFn write = {})
    {
        const bool taken = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.Name == name; });
        if (taken) {
            throw std::logic_error("record field \"" + name + "\" is registered twice");
        }
        _entries.push_back(Entry{std::move(name), std::move(read), std::move(write), false});
        return *this;
    }

    // Marks the field registered just before as one that content must give.
    RecordFields& Required()
    {
        if (_entries.empty()) {
            throw std::logic_error("RecordFields::Required() must follow a Field()");
        }
        _entries.back().IsRequired = true;
        return *this;
    }

    const std::vector<Entry>& Entries() const { return _entries; }

    void Read(T& target, const JsonReader& value, ReadContext& context) const
    {
        std::vector<std::string_view> names;
        names.reserve(_entries.size());
        for (const Entry& entry : _entries) {
            names.push_back(entry.Name);
        }
        value.ExpectOnly(names);
        for (const Entry& entry : _entries) {
            if (const std::optional<JsonReader> field = value.Find(entry.Name)) {
                entry.Read(target, *field, context);
            } else if (entry.IsRequired) {
                value.Child(entry.Name);  // refuses with "missing required field" at the field's place
            }
        }
    }

    nlohmann::ordered_json Write(const T& record) const
    {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const Entry& entry : _entries) {
            if (!entry.Write) {
                throw RecordWriteError(JsonPath::Key("", entry.Name), "this kind of field cannot be stored");
            }
            object[entry.Name] = ContentDetail::WriteStep(JsonPath::Key("", entry.Name), [&] { return entry.Write(record); });
        }
        return object;
    }

private:
    std::vector<Entry> _entries;
};

// Fills `target` in place; fields absent from `value` keep what `target` holds.
template <Record T>
void ReadRecordInto(T& target, const JsonReader& value, ReadContext& context)
{
    T::Fields().Read(target, value, context);
}

template <Record T>
T ReadRecord(const JsonReader& value, ReadContext& context)
{
    T record{};
    ReadRecordInto(record, value, context);
    return record;
}

// For plain data, which may not contain references.
template <Record T>
T ReadRecord(const JsonReader& value)
{
    ReadContext context;
    return ReadRecord<T>(value, context);
}

template <Record T>
nlohmann::ordered_json WriteRecord(const T& record)
{
    return T::Fields().Write(record);
}

} // namespace Engine

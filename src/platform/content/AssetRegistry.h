#pragma once

#include "platform/content/Asset.h"
#include "platform/content/RecordFields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonReader;
class ReadContext;

// Data asset types known by name. An asset file is {"assetType": "Velk.Balance.LevelSetting", ...fields}.
struct AssetType {
    std::string name;
    std::function<std::shared_ptr<Asset>(const JsonReader& fields, ReadContext& context)> read;
};

class AssetRegistry {
public:
    static void Add(AssetType type);
    static const AssetType* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// Registers T (an Asset with a static Fields() record table) under `name`:
//   FLOTSAM_ASSET(Velk::Balance::LevelSetting, "Velk.Balance.LevelSetting");
template <class T>
struct AssetRegistrar {
    explicit AssetRegistrar(const char* name)
    {
        AssetRegistry::Add({name, [](const JsonReader& fields, ReadContext& context) {
                                auto asset = std::make_shared<T>();
                                ReadRecordInto(*asset, fields, context);
                                return std::shared_ptr<Asset>(asset);
                            }});
    }
};

} // namespace Engine

#define FLOTSAM_ASSET(Type, Name) \
    static const ::Engine::AssetRegistrar<Type> FLOTSAM_CONCAT(flotsamAssetRegistrar_, __LINE__)(Name)
#ifndef FLOTSAM_CONCAT
#define FLOTSAM_CONCAT_INNER(a, b) a##b
#define FLOTSAM_CONCAT(a, b) FLOTSAM_CONCAT_INNER(a, b)
#endif

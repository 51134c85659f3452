#include "localization/LocalizationManager.h"

#include "localization/LocalizationData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonPath.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/Application.h"
#include "platform/services/SystemLanguage.h"
#include "platform/ui/Text.h"

#include <exception>

namespace Lamrik::Localization {

void LocalizationManager::Awake()
{
    SceneLocalization = this;
    ChooseLang();
    if (_lang == nullptr) {
        Engine::Debug::LogError("LocalizationManager on '" + gameObject()->name + "' has no language files");
        return;
    }
    try {
        LoadLocalizatedText(*_lang);
        SetLangToScene();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

void LocalizationManager::ChooseLang()
{
    _lang = _libLang.empty() ? nullptr : &_libLang[0];
    const std::string language(Engine::SystemLanguageName(Engine::Application::systemLanguage()));
    Engine::Debug::Log(language);
    for (const TextResource& file : _libLang) {
        if (file.name == language) {
            _lang = &file;
            break;
        }
    }
}

void LocalizationManager::LoadLang()
{
    if (_lang == nullptr) {
        Engine::Debug::LogError("LocalizationManager: no language chosen to load");
        return;
    }
    LoadLocalizatedText(*_lang);
}

void LocalizationManager::LoadLocalizatedText(const TextResource& resource)
{
    // A half-read file must not leave a half-translated table behind, nor the previous one.
    _localizedText.clear();
    isReady = false;
    const LocalizationData data = LocalizationData::Parse(resource.text, resource.file);
    std::unordered_map<std::string, std::string> table;
    table.reserve(data.items.size());
    for (std::size_t i = 0; i < data.items.size(); ++i) {
        const LocalizationItem& item = data.items[i];
        if (!table.emplace(item.key, item.value).second) {
            std::size_t first = 0;
            while (data.items[first].key != item.key) ++first;
            const std::string items = Engine::JsonPath::Key("", "items");
            throw Engine::ContentError(resource.file, Engine::JsonPath::Key(Engine::JsonPath::Index(items, i), "key"),
                                       "the key \"" + item.key + "\" is already given at " +
                                           Engine::JsonPath::Index(items, first));
        }
    }
    _localizedText = std::move(table);
    isReady = true;
}

void LocalizationManager::SetLangToScene()
{
    for (Engine::GameObject* root : gameObject()->scene().RootObjects()) {
        for (Engine::Text* label : root->GetComponentsInChildren<Engine::Text>(true)) {
            std::string translation = GetLocalizetedValue(label->text());
            if (translation != kMissing) label->SetText(std::move(translation));
        }
    }
}

std::string LocalizationManager::GetLocalizetedValue(const std::string& key) const
{
    const auto it = _localizedText.find(key);
    return it != _localizedText.end() ? it->second : kMissing;
}

void LocalizationManager::SetLibLang(std::vector<TextResource> files)
{
    _libLang = std::move(files);
    _lang = nullptr;
}

void LocalizationManager::AuthoredFields(Engine::ComponentFields<LocalizationManager>& fields)
{
    fields.Field("_libLang", &LocalizationManager::_libLang);
}

} // namespace Lamrik::Localization

FLOTSAM_COMPONENT(Lamrik::Localization::LocalizationManager, "Lamrik.Localization.LocalizationManager",
                  [](auto& f) { Lamrik::Localization::LocalizationManager::AuthoredFields(f); });

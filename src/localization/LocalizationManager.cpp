/*
 * Turns the authored language files into one key-to-text table and answers lookups from it. Awake
 * publishes the instance, chooses a file, loads it and then rewrites the scene's labels; the order
 * matters because the later steps use what the earlier ones left behind. The static helpers reach
 * the table through SceneLocalization and differ in what they return, and whether they log, when
 * the translator or the key is absent. A load sets isReady only after a whole file has been
 * accepted.
 */
#include "localization/LocalizationManager.h"

#include "localization/LocalizationData.h"
#include "localization/PluralRules.h"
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
    // Published before anything can fail, so after a bad file Text and Plural still find a manager
    // and report the missing key instead of a missing translator.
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
    // _lang points into _libLang rather than holding a copy, so it stays valid only while that
    // vector is left unchanged.
    _lang = _libLang.empty() ? nullptr : &_libLang[0];
    // This name is only logged; the choice below goes by the systemLanguages list.
    const std::string language(Engine::SystemLanguageName(Engine::Application::systemLanguage()));
    Engine::Debug::Log(language);
    // Wanted languages form the outer loop, so their order outranks the order of the files: with
    // files English, Russian and wanted languages Russian, English, the Russian file is taken.
    for (const Engine::SystemLanguage wanted : Engine::Application::systemLanguages()) {
        const std::string_view name = Engine::SystemLanguageName(wanted);
        for (const TextResource& file : _libLang) {
            if (file.name == name) {
                _lang = &file;
                return;
            }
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
    // Filled aside and moved into place after the last entry, so a throw halfway leaves
    // _localizedText empty.
    std::unordered_map<std::string, std::string> table;
    table.reserve(data.items.size());
    for (std::size_t i = 0; i < data.items.size(); ++i) {
        const LocalizationItem& item = data.items[i];
        // emplace refuses a key that is already present, which is how a duplicate shows. For the
        // keys A, B, A the loop stops at i = 2 and the search ends at first = 0, so the error
        // names both places. The search needs no bound, because an earlier item is known to hold
        // the key.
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

// The text a label carries serves as its key and is overwritten by the translation, so afterwards
// the label no longer holds the key.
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

std::string LocalizationManager::GetLocalizetedPlural(const std::string& key, long long count) const
{
    // Without a chosen file the name is empty, and PluralRules then applies its default rule of
    // one and other.
    const std::string language = _lang != nullptr ? _lang->name : std::string();
    const std::string_view form = PluralRules::Suffix(PluralRules::Category(language, count));
    // Tried from the most exact form to the plainest: "POINTS" with 3 in Russian looks for
    // "POINTS.few", "POINTS.other" and "POINTS". In English the first two are the same key, which
    // costs only a repeated lookup.
    for (const std::string& candidate : {key + "." + std::string(form), key + ".other", key}) {
        const auto it = _localizedText.find(candidate);
        if (it != _localizedText.end()) return Fill(it->second, {std::to_string(count)});
    }
    return kMissing;
}

// Goes through the pattern once and appends arguments straight to the output, so braces inside an
// argument are not expanded again.
std::string LocalizationManager::Fill(const std::string& pattern, std::initializer_list<std::string> arguments)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            // Accepts one or two characters between the braces; for "{12}" close - i is 3. With
            // the digit check below, this means std::stoul gets neither empty nor overflowing
            // input.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string digits = pattern.substr(i + 1, close - i - 1);
                if (digits.find_first_not_of("0123456789") == std::string::npos) {
                    const std::size_t index = std::stoul(digits);
                    // A number with no argument behind it falls through to the plain copy, so
                    // "{2}" with two arguments stays in the text as written.
                    if (index < arguments.size()) {
                        out += *(arguments.begin() + index);
                        // The loop's own ++i then steps past the closing brace.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

namespace {
// Warns on each call, which is why Pattern, meant for texts rewritten every frame, does not go
// through here.
std::string Untranslated(const std::string& key, const char* why)
{
    Engine::Debug::LogWarning(std::string("Localization: ") + why + "; \"" + key + "\" is shown untranslated");
    return key;
}
} // namespace

std::string LocalizationManager::Text(const std::string& key)
{
    const LocalizationManager* manager = SceneLocalization.get();
    if (manager == nullptr) return Untranslated(key, "the scene has no LocalizationManager");
    std::string value = manager->GetLocalizetedValue(key);
    if (value == kMissing) return Untranslated(key, "the language file lacks the key");
    return value;
}

std::string LocalizationManager::Pattern(const std::string& key, const std::string& fallback)
{
    const LocalizationManager* manager = SceneLocalization.get();
    if (manager == nullptr) return fallback;
    std::string value = manager->GetLocalizetedValue(key);
    return value == kMissing ? fallback : value;
}

// When Text falls back to the key, the key itself becomes the pattern, so placeholders it contains
// are still filled.
std::string LocalizationManager::Format(const std::string& key, std::initializer_list<std::string> arguments)
{
    return Fill(Text(key), arguments);
}

std::string LocalizationManager::Plural(const std::string& key, long long count)
{
    const LocalizationManager* manager = SceneLocalization.get();
    // The count is appended so that the number survives a missing translation: "POINTS" with 5
    // becomes "POINTS 5".
    if (manager == nullptr) return Untranslated(key, "the scene has no LocalizationManager") + " " + std::to_string(count);
    std::string value = manager->GetLocalizetedPlural(key, count);
    if (value == kMissing) return Untranslated(key, "the language file has no form of the key") + " " + std::to_string(count);
    return value;
}

// _lang pointed into the old list and has to be dropped with it. ChooseLang must run again before
// LoadLang can load from the new files; until a load, the current table and isReady stay as they
// are.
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

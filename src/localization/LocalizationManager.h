#pragma once

#include "localization/TextResource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
template <class T>
class ComponentFields;
}

namespace Lamrik::Localization {

// The scene's translator: picks the language file that matches the device language, loads it
// into a key-to-text table and, when it wakes, translates every label of the scene whose text
// is a key. Labels cloned from templates later keep their text; code that sets texts at run
// time asks GetLocalizetedValue for single keys.
class LocalizationManager : public Engine::Behaviour {
public:
    // What a lookup answers for a key the table lacks; callers show it as it is.
    inline static const std::string kMissing = "Error";

    // The current scene's instance; empty once that scene is gone.
    inline static Engine::Ref<LocalizationManager> SceneLocalization;

    // Runs once all objects of the scene exist, so every authored label is seen. A faulty
    // language file is logged and leaves the scene untranslated; the scene itself still loads.
    void Awake() override;

    // _libLang[0] unless a file is named exactly after the device language. Where the desktop
    // names several languages in order (LANGUAGE), the first one with a file wins.
    void ChooseLang();
    void LoadLang();
    // Throws Engine::ContentError for a bad file (with file and field) or a key given twice;
    // the table is then empty and GetIsReady() false.
    void LoadLocalizatedText(const TextResource& resource);
    void SetLangToScene();
    std::string GetLocalizetedValue(const std::string& key) const;
    // The form of `key` for `count` in the chosen language (see PluralRules for the keys), with
    // "{0}" replaced by the count; kMissing when no form of the key is in the table.
    std::string GetLocalizetedPlural(const std::string& key, long long count) const;

    // For code that fills labels at run time: the scene's translation, or the key itself (with
    // a warning) when the scene has no translator or the key is missing from its file.
    static std::string Text(const std::string& key);
    // Text(key) with "{0}", "{1}", ... replaced by the arguments.
    static std::string Format(const std::string& key, std::initializer_list<std::string> arguments);
    // GetLocalizetedPlural through the scene's translator, falling back like Text.
    static std::string Plural(const std::string& key, long long count);
    // The scene's translation of `key`, or `fallback` without a word in the log: for texts
    // rewritten every frame, where a missing translator would otherwise flood the log.
    static std::string Pattern(const std::string& key, const std::string& fallback);
    // "{0}", "{1}", ... of `pattern` replaced by the arguments; other braces stay as they are.
    static std::string Fill(const std::string& pattern, std::initializer_list<std::string> arguments);
    bool GetIsReady() const { return isReady; }

    // The chosen file; null before ChooseLang or when there are no files at all.
    const TextResource* Lang() const { return _lang; }
    // The authored files, for objects built in code; entry 0 is the fallback language.
    void SetLibLang(std::vector<TextResource> files);

    static void AuthoredFields(Engine::ComponentFields<LocalizationManager>& fields);

private:
    std::vector<TextResource> _libLang;
    std::unordered_map<std::string, std::string> _localizedText;
    const TextResource* _lang = nullptr;
    bool isReady = false;
};

} // namespace Lamrik::Localization

#pragma once

#include "localization/TextResource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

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

    // _libLang[0] unless a file is named exactly after the device language.
    void ChooseLang();
    void LoadLang();
    // Throws Engine::ContentError for a bad file (with file and field) or a key given twice;
    // the table is then empty and GetIsReady() false.
    void LoadLocalizatedText(const TextResource& resource);
    void SetLangToScene();
    std::string GetLocalizetedValue(const std::string& key) const;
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

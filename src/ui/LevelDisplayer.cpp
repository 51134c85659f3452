/*
 * Writes the level caption once, at Start, so a later change of level or language does not reach
 * it.
 */
#include "ui/LevelDisplayer.h"

#include "localization/LocalizationManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "progress/SavedProgress.h"

#include <string>

void LevelDisplayer::Start()
{
    Engine::Text* text = _levelText.get();
    if (text == nullptr) return;
    // The English word stays when the scene has no localization manager.
    std::string word = "LEVEL";
    if (const auto* localization = Lamrik::Localization::LocalizationManager::SceneLocalization.get())
        word = localization->GetLocalizetedValue("LEVEL");
    // With level number 7 and no translation the caption reads "LEVEL 7".
    text->SetText(word + " " + std::to_string(Velk::UI::SavedProgress::LevelNumber()));
}

void LevelDisplayer::AuthoredFields(Engine::ComponentFields<LevelDisplayer>& fields)
{
    fields.Field("_levelText", &LevelDisplayer::_levelText);
}

FLOTSAM_COMPONENT(LevelDisplayer, "LevelDisplayer", [](auto& f) { LevelDisplayer::AuthoredFields(f); });

/*
 * Puts static state from many parts of the game back to fixed values, so that one test cannot
 * influence the next. Plain values are reassigned, events lose their listeners, and instance
 * pointers are set to null without deleting what they point to. The list is kept by hand: a new
 * static with changing state needs its own line here.
 */
#include "game/GameStatics.h"

#include "ads/AdvertManager.h"
#include "balance/Generator.h"
#include "balance/LevelManager.h"
#include "battle/BattleSystem.h"
#include "console/PlayerConsoleSystem.h"
#include "core/GenericAI.h"
#include "core/MovementSystem.h"
#include "localization/LocalizationManager.h"
#include "progress/Money.h"
#include "skins/SkinCollector.h"
#include "ui/InGameUI.h"
#include "ui/StartScreen.h"
#include "utility/ScreenshotHandler.h"
#include "utility/ShipDisplayer.h"

namespace Flotsam {

void ResetStatics()
{
    // This flag and GenericAI::Move start out true, unlike the zeros and nulls around them.
    Velk::Core::MovementSystem::GlobalLock = true;
    Velk::Core::MovementSystem::AreaSize = 0.0f;
    Velk::AI::GenericAI::Move = true;
    Velk::Balance::Generator::AreaSize = 0.0f;
    Velk::Battle::BattleSystem::ShipsBattleSystem.Clear();
    Velk::Ads::AdvertManager::Reset();
    // Dropping the listeners keeps callbacks registered in one test from running in a later one.
    Velk::UI::Money::UpdateMoneyLabel.RemoveAllListeners();
    Velk::UI::StartScreen::CallStartGame.RemoveAllListeners();
    Velk::UI::InGameUI::Instance = nullptr;
    Velk::Balance::LevelManager::Instance = nullptr;
    Velk::Balance::LevelManager::OnGameAreaSizeChanged.RemoveAllListeners();
    // Set after the size event has lost its listeners, so no earlier subscriber can react to this
    // change.
    Velk::Balance::LevelManager::SetSize(0.0f);
    Velk::Console::PlayerConsoleSystem::_systemIntance = nullptr;
    Velk::Utility::ShipDisplayer::OnClearCheckEvent.RemoveAllListeners();
    Velk::Utility::ScreenshotHandler::instance = nullptr;
    Lamrik::Localization::LocalizationManager::SceneLocalization = nullptr;
    Velk::Skins::SkinCollector::_instance = nullptr;
    // Reset along with the instance, so a flag raised in one test does not carry over.
    Velk::Skins::SkinCollector::_warnedMissing = false;
    // Statics that need nothing here: the ship system registry (filled during static
    // initialisation), and the scene lookups that clear themselves when their object goes
    // (ShipDisplayer's canvas holder, MarkerSortingSystem's instance).
}

} // namespace Flotsam

/*
 * Ties a marker record to the life of its object by passing Data to MarkerSortingSystem.
 */
#include "markers/MarkerComponent.h"

#include "markers/MarkerSortingSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordFields.h"

void MarkerComponent::Add()
{
    MarkerSortingSystem::Add(Data);
}

void MarkerComponent::Start()
{
    Add();
}

void MarkerComponent::OnDisable()
{
    MarkerSortingSystem::Remove(Data);
}

// An object that is disabled and later destroyed withdraws twice, so Remove has to accept a record
// already gone.
void MarkerComponent::OnDestroy()
{
    MarkerSortingSystem::Remove(Data);
}

FLOTSAM_COMPONENT(MarkerComponent, "MarkerComponent", [](auto& f) { f.Field("Data", &MarkerComponent::Data); });

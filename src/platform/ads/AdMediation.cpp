/*
 * Keeps the current ad client in one function-local static, made as a simulated network on first
 * use; installing null puts a fresh simulated one in its place.
 */
#include "platform/ads/AdMediation.h"

#include "platform/ads/SimulatedAdNetwork.h"

namespace Engine {

namespace {
std::shared_ptr<AdMediation>& Slot()
{
    static std::shared_ptr<AdMediation> client = std::make_shared<SimulatedAdNetwork>();
    return client;
}
} // namespace

AdMediation& AdMediation::Current() { return *Slot(); }

void AdMediation::SetCurrent(std::shared_ptr<AdMediation> client)
{
    Slot() = client ? std::move(client) : std::make_shared<SimulatedAdNetwork>();
}

} // namespace Engine

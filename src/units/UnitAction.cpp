/*
 * Turns each non-empty callback into its own shared object, so copies of one record match while
 * records built separately from the same functions differ.
 */
#include "units/UnitAction.h"

namespace Velk::Units {

namespace {
template <class F>
std::shared_ptr<const F> Keep(F fn)
{
    return fn ? std::make_shared<const F>(std::move(fn)) : nullptr;
}
} // namespace

UnitAction::UnitAction(Predicate predicator, Callback action, Callback onStart, Callback onEnd)
    : Predicator(Keep(std::move(predicator))),
      Action(Keep(std::move(action))),
      OnStart(Keep(std::move(onStart))),
      OnEnd(Keep(std::move(onEnd)))
{
}

} // namespace Velk::Units

/*
 * Answers name and tag queries through gameObject_, which must be set by then; the header only
 * forward-declares GameObject.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace Engine {

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name; }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

} // namespace Engine

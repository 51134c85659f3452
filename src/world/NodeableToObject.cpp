#include "world/NodeableToObject.h"

#include "platform/content/ComponentRegistry.h"

FLOTSAM_COMPONENT(Velk::World::NodeableToObject, "Velk.World.NodeableToObject");

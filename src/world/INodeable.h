#pragma once

#include <memory>

namespace Velk::World {

class Node;

// An object that remembers the sea-grid node it was placed on (null when it was not placed by
// the generator).
class INodeable {
public:
    virtual ~INodeable() = default;

    virtual std::shared_ptr<Node> MyNode() const = 0;
    virtual void SetMyNode(std::shared_ptr<Node> value) = 0;
};

} // namespace Velk::World

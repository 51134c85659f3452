#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// The live instances of one drawable kind, so the renderer visits exactly those. Removal swaps
// the last entry in, which keeps it O(1); each instance keeps its own index.
template <class T>
class InstanceRegistry {
public:
    static std::vector<T*>& List()
    {
        static std::vector<T*> list;
        return list;
    }
    static void Add(T* item, std::size_t& index)
    {
        index = List().size();
        List().push_back(item);
    }
    static void Remove(std::size_t index)
    {
        auto& list = List();
        list[index] = list.back();
        list[index]->registryIndex_ = index;
        list.pop_back();
    }
};

} // namespace Engine

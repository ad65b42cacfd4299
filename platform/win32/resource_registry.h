// What menu.cpp and accelerator.cpp share: the registered resources of one
// kind by id, as the program's resource file lists them.
#pragma once

#include <map>
#include <mutex>
#include <span>

#include <win32/types.h>

namespace layer::detail {

template <class Resource>
class ResourceRegistry {
public:
    void Register(std::span<const Resource> resources)
    {
        std::lock_guard guard(lock_);
        for (const Resource& resource : resources) byId_[resource.id] = &resource;
    }
    // Only the entries that are still these resources go (a later
    // registration of the same id stays).
    void Unregister(std::span<const Resource> resources)
    {
        std::lock_guard guard(lock_);
        for (const Resource& resource : resources) {
            auto found = byId_.find(resource.id);
            if (found != byId_.end() && found->second == &resource) byId_.erase(found);
        }
    }
    const Resource* Find(UINT id)
    {
        std::lock_guard guard(lock_);
        auto found = byId_.find(id);
        return found == byId_.end() ? nullptr : found->second;
    }

private:
    std::mutex lock_;
    std::map<UINT, const Resource*> byId_;
};

}  // namespace layer::detail

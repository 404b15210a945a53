/*
 * Keeps the registered windows and one flag for them all; destroyModuleWindows clears the flag, so
 * a later createModuleWindows builds them again.
 */
#include "module/ModuleWindows.h"

#include <vector>

namespace module {

namespace {

struct Registry {
    std::vector<ModuleWindow> windows;
    bool created = false;
};

Registry& registry()
{
    // A local static is ready at its first use, even for a registration made during static
    // initialisation.
    static Registry r;
    return r;
}

} // namespace

void registerModuleWindow(ModuleWindow window)
{
    registry().windows.push_back(std::move(window));
}

void createModuleWindows()
{
    Registry& r = registry();
    if (r.created)
        return;
    r.created = true;
    for (const ModuleWindow& w : r.windows)
        if (w.create)
            w.create();
}

void destroyModuleWindows()
{
    Registry& r = registry();
    if (!r.created)
        return;
    r.created = false;
    for (auto it = r.windows.rbegin(); it != r.windows.rend(); ++it)
        if (it->destroy)
            it->destroy();
}

} // namespace module

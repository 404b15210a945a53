#pragma once

#include <functional>

namespace module {

// The module-wide windows of the other layers (the search dialog): created once the toolkit
// can create windows (at the first entry call) and destroyed by LibExit before the session.
// A layer registers its window at start-up with registerModuleWindow.
struct ModuleWindow {
    std::function<void()> create;
    std::function<void()> destroy;
};

void registerModuleWindow(ModuleWindow window);
void createModuleWindows();   // each registered window once
void destroyModuleWindows();  // in reverse order of registration

} // namespace module

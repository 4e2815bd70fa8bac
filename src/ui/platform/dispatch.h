#pragma once

#include <functional>

namespace tintwell::ui {

// The work queues of the editor. dispatchGlobal runs a block on the shared worker pool;
// dispatchMain queues a block on the Qt event loop (the main thread); dispatchAfter runs a
// block on the main thread after a delay. Blocks on the pool must not touch widgets.
void dispatchGlobal(std::function<void()> block);
void dispatchMain(std::function<void()> block);
void dispatchAfter(double seconds, std::function<void()> block);

}  // namespace tintwell::ui

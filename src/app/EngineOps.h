#pragma once

namespace pigmenta {
class AppHost;
/// Registers the script ops the engine serves itself (wait, wait_for, advance_clock, pause,
/// resume, dump, screenshot, quit, touch, key) and names the ones that need game parts.
void RegisterEngineOps(AppHost& host);
}  // namespace pigmenta

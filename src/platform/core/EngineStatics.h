#pragma once

namespace Engine {

// Puts every piece of process-wide engine state back as a fresh process has it: clocks, input,
// services (and so every installed backend), application facts, screen, physics layers and query
// defaults, scene list, UI focus, render look, the listener's volume, debug drawing and the
// resource cache (templates added in code included). The headless test fixture calls it before
// and after each test; the game never does, because engine state is meant to outlive scene loads.
//
// What it leaves alone, on purpose: the type registries filled during static initialisation
// (components, console commands), named materials (shared by name, rebuilt on demand), the log
// sinks and the random source (the fixture seeds it).
void ResetStatics();

} // namespace Engine

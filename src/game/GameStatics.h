#pragma once

namespace Flotsam {

// Every static the game defines, back to its value at start-up. The headless test fixture calls
// it before and after each test, after the engine's own Engine::ResetStatics.
//
// The game itself never calls it: its statics are meant to outlive scene reloads (the advertisement
// wrapper's pending callbacks, the start event the next scene's flow listens to, the play area a
// stage set), and each rule that changes one at a stage or scene start does so itself.
void ResetStatics();

} // namespace Flotsam

#pragma once

#include "app/AppOptions.h"

namespace Flotsam {

// `flotsam balance`: K seeded headless plays of every chosen level by the bot, each in a process
// of its own (at most `jobs` at once), then the report under the output folder. A play is
// `flotsam --headless --autoplay --levels 1 --seed S` on a fresh data directory whose stored
// level is the one to play, so a play depends on its seed and level alone, never on which worker
// ran it or what ran before. Returns the process status: 0, 1 when a play failed or the plot
// could not be drawn, 2 for bad options.
int RunBalance(const AppOptions& options);

} // namespace Flotsam

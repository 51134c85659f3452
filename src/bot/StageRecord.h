#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Flotsam {

// How one stage went for the bot, as it logs it when it leaves the stage's score menu. The
// balance tool reads these lines back from each play's log, so the line is the interface:
// "Autoplay stage: level 1 stage 2 win time 63.40 rafts 14 crew 9 money 30 upgrades 2".
struct StageRecord {
    int level = 0;  // authored level, 1 ... 5
    int stage = 0;  // 1 ... 5
    bool won = false;
    float seconds = 0.0f;  // from the stage's start to its score menu
    int rafts = 0;         // at the end of the stage
    int crew = 0;
    int money = 0;     // earned during the stage and on its score menu
    int upgrades = 0;  // bought on its score menu (money or advertisement)

    static constexpr std::string_view kPrefix = "Autoplay stage: ";

    std::string Line() const;
    // The record in a log line that holds one (anywhere in it), or nothing.
    static std::optional<StageRecord> Parse(std::string_view line);
};

} // namespace Flotsam

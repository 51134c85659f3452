#include "app/CommandLine.h"
#include "app/FatalError.h"
#include "app/GameApp.h"

#include <exception>

int main(int argc, char** argv)
{
    // Nothing may end the program with "terminate called..." and a core: whatever escapes is
    // reported as one line with a documented status (FatalError.h).
    std::set_terminate(Flotsam::FatalError::OnTerminate);
    try {
        Flotsam::ParseResult parsed = Flotsam::ParseCommandLine(argc, argv);
        if (parsed.exitCode >= 0) return parsed.exitCode;
        return Flotsam::GameApp(parsed.options).Run();
    } catch (...) {
        return Flotsam::FatalError::Report(std::current_exception());
    }
}

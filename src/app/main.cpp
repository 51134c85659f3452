#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv)
{
    Flotsam::ParseResult parsed = Flotsam::ParseCommandLine(argc, argv);
    if (parsed.exitCode >= 0) return parsed.exitCode;
    return Flotsam::GameApp(parsed.options).Run();
}

/*
 * Turns an exception that nobody handled into one stderr line and an exit status. Report rethrows
 * the stored exception so that the catch clauses can sort it by type, then escapes and prints the
 * text. OnTerminate feeds it the exception in flight and ends the process with the status it
 * returns.
 */
#include "app/FatalError.h"

#include "platform/content/ContentError.h"
#include "platform/core/GameException.h"
#include "platform/services/LogFile.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace Flotsam {

std::string FatalError::OneLine(const std::string& text) { return Engine::LogFile::Escaped(text); }

int FatalError::Report(std::exception_ptr error)
{
    std::string message;
    // Stays in force for each case except a filesystem error, which switches to kUsage.
    int status = kContent;
    try {
        // Rethrowing a null pointer is undefined, so an empty `error` falls through to the generic
        // message.
        if (error) std::rethrow_exception(error);
        message = "stopped by an unknown failure; run again and keep the log (log.txt in the data directory)";
    } catch (const Engine::ContentError& e) {
        message = std::string("bad content: ") + e.what() + "; fix the file, then check it with --check-content";
    } catch (const Velk::GameException& e) {
        // The specific types must stay above std::exception: filesystem_error and bad_alloc derive
        // from it and would otherwise lose their own advice, and a bad path its status 2.
        message = std::string("the game stopped: ") + e.what() + "; check the content with --check-content";
    } catch (const std::filesystem::filesystem_error& e) {
        status = kUsage;
        message = std::string("cannot use a path: ") + e.what() + "; check it, or pass another --data-dir or --content";
    } catch (const std::bad_alloc&) {
        message = "out of memory; close other programs or use smaller content";
    } catch (const std::exception& e) {
        message = std::string("stopped: ") + e.what() + "; run again and keep the log (log.txt in the data directory)";
    } catch (...) {
        message = "stopped by an unknown failure; run again and keep the log (log.txt in the data directory)";
    }
    // Escaping the finished message, not its parts, keeps a line break inside what() from
    // splitting the report.
    std::cerr << "flotsam: " << OneLine(message) << std::endl;
    return status;
}

void FatalError::OnTerminate()
{
    const int status = Report(std::current_exception());
    // _exit skips the usual stdio flush, so it is done by hand.
    std::fflush(stderr);
    // No unwinding from here: the state that threw may not survive destructors.
    ::_exit(status);
}

} // namespace Flotsam

#pragma once
// Runs a program of the build (the game, savetool) as a shell command, its output and errors going to
// a log file, and gives back the exit status as std::system reports it (0: success) and the log.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tt::testing_support {

// The whole of a file, "" when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProgramRun {
    int status = -1;
    std::string log;
};

inline ProgramRun RunProgram(const std::string& command, const std::filesystem::path& log) {
    ProgramRun run;
    run.status = std::system((command + " >" + log.string() + " 2>&1").c_str());
    run.log = ReadFile(log);
    return run;
}

}  // namespace tt::testing_support

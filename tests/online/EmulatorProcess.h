/*
 * Starts the service-emulator program as a child process, learns its address from the first line
 * it prints, and ends it with SIGTERM. The constructor blocks until that line arrives, so Url()
 * can be used as soon as the object exists.
 */
#pragma once
// Runs build/bin/service-emulator on a free loopback port for the length of a test.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tt::testing_support {

class EmulatorProcess {
public:
    explicit EmulatorProcess(std::vector<std::string> options) {
        std::vector<std::string> args{std::string(TT_BIN_DIR) + "/service-emulator", "--port", "0"};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of args, so args must not change between here and the
        // spawn.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        // The parent gives up its own write end next. If it stayed open, fgets would never see the
        // end of the pipe when the child exits without printing.
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);

        // The first line names the address once the server is ready.
        FILE* lines = ::fdopen(out[0], "r");
        char line[256] = {};
        if (!std::fgets(line, sizeof line, lines)) throw std::runtime_error("the emulator printed nothing");
        firstLine_ = line;
        std::fclose(lines);
        const std::string prefix = "listening on http://127.0.0.1:";
        if (firstLine_.rfind(prefix, 0) != 0)
            throw std::runtime_error("unexpected first line: " + firstLine_);
        // stoi stops at the first character that is not a digit, so "8080\n" gives 8080.
        url_ = "http://127.0.0.1:" + std::to_string(std::stoi(firstLine_.substr(prefix.size())));
    }
    ~EmulatorProcess() { Stop(); }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // Resetting the pid makes a second Stop, such as the one from the destructor, return at
        // once.
        pid_ = -1;
    }

    const std::string& Url() const { return url_; }
    const std::string& FirstLine() const { return firstLine_; }

private:
    pid_t pid_ = -1;
    std::string url_;
    std::string firstLine_;
};

}  // namespace tt::testing_support

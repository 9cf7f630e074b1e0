#pragma once
// A second copy of the benchmark program, run beside this one to time a reference that needs
// a process of its own (a second engine with its own window), one step at a time in turn with
// this process's own work: the machine's speed drifts over seconds, and measured in turn both
// sides see the same drift. The copy runs one hidden benchmark, registered only in the copy,
// that serves requests over a socket.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace vyrbench
{
    // The variable that tells the copy the socket it serves on.
    constexpr const char* kSideSocketVar = "VYR_BENCH_SIDE_SOCKET";

    // The socket the copy serves on, or -1 in the program as started.
    inline int SideSocket()
    {
        const char* sFd = getenv(kSideSocketVar);
        return sFd != nullptr ? atoi(sFd) : -1;
    }

    inline bool SendAll(int alFd, const void* apData, size_t alSize)
    {
        const char* pData = static_cast<const char*>(apData);
        while (alSize > 0)
        {
            const ssize_t lSent = send(alFd, pData, alSize, MSG_NOSIGNAL);
            if (lSent < 0 && errno == EINTR)
                continue;
            if (lSent <= 0)
                return false;
            pData += lSent;
            alSize -= static_cast<size_t>(lSent);
        }
        return true;
    }

    inline bool ReceiveAll(int alFd, void* apData, size_t alSize)
    {
        char* pData = static_cast<char*>(apData);
        while (alSize > 0)
        {
            const ssize_t lGot = recv(alFd, pData, alSize, 0);
            if (lGot < 0 && errno == EINTR)
                continue;
            if (lGot <= 0)
                return false;
            pData += lGot;
            alSize -= static_cast<size_t>(lGot);
        }
        return true;
    }

    // This program again, running only the benchmark named, with the variables given added to
    // its environment; its own report goes nowhere.
    class cSideProcess
    {
    public:
        cSideProcess() = default;
        cSideProcess(const cSideProcess&) = delete;
        cSideProcess& operator=(const cSideProcess&) = delete;
        ~cSideProcess() { Stop(); }

        bool Start(const std::string& asBenchmark, const std::vector<std::string>& avVars)
        {
            int vFds[2];
            if (socketpair(AF_UNIX, SOCK_STREAM, 0, vFds) != 0)
                return false;
            mlFd = vFds[0];
            fcntl(mlFd, F_SETFD, FD_CLOEXEC);

            std::vector<std::string> vEnvText;
            for (char** pVar = environ; *pVar != nullptr; ++pVar)
                vEnvText.emplace_back(*pVar);
            vEnvText.push_back(std::string(kSideSocketVar) + "=" + std::to_string(vFds[1]));
            vEnvText.insert(vEnvText.end(), avVars.begin(), avVars.end());
            std::vector<char*> vEnv;
            for (std::string& sVar : vEnvText)
                vEnv.push_back(sVar.data());
            vEnv.push_back(nullptr);

            std::string sProgram = "/proc/self/exe";
            std::string sFilter = "--benchmark_filter=^" + asBenchmark + "(/|$)";
            char* vArgv[] = {sProgram.data(), sFilter.data(), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            const int lErr =
                posix_spawn(&mlPid, sProgram.c_str(), &actions, nullptr, vArgv, vEnv.data());
            posix_spawn_file_actions_destroy(&actions);
            close(vFds[1]);
            if (lErr != 0)
            {
                mlPid = -1;
                Stop();
                return false;
            }
            return true;
        }

        int Socket() const { return mlFd; }

        // Closes the socket (the copy ends when it reads its end) and waits for the copy.
        void Stop()
        {
            if (mlFd >= 0)
                close(mlFd);
            mlFd = -1;
            if (mlPid > 0)
            {
                int lStatus = 0;
                while (waitpid(mlPid, &lStatus, 0) < 0 && errno == EINTR)
                {
                }
            }
            mlPid = -1;
        }

    private:
        int mlFd = -1;
        pid_t mlPid = -1;
    };
} // namespace vyrbench

#pragma once
// A save timed against its own bytes: after each save the file it wrote is read back (untimed)
// and written again through the same replace-when-complete writer, so the reference pays the
// same disk, the same flushes and the same machine load in the same iteration.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "TestSupport.h"
#include "system/SafeFileWriter.h"
#include "system/String.h"

namespace vyrbench
{
    class cSaveAgainstWrite
    {
    public:
        // Runs the benchmark's loop: afSave writes a save and tells whether it did; afWritten,
        // untimed, gives the path it wrote, so finding the file is not charged to the save;
        // asCopy is where the reference writes. False after a skip.
        bool Run(benchmark::State& aState, const std::function<bool()>& afSave,
                 const std::function<std::string()>& afWritten, const std::string& asCopy)
        {
            for (auto _ : aState)
            {
                tClock::time_point start = tClock::now();
                double fCpuStart = ThreadSeconds();
                const bool bSaved = afSave();
                const double fSaveMs = Ms(start, tClock::now());
                const double fSaveCpu = ThreadSeconds() - fCpuStart;

                aState.PauseTiming();
                const std::string sPath = bSaved ? afWritten() : std::string();
                if (sPath.empty())
                {
                    aState.ResumeTiming();
                    aState.SkipWithError("the save was not written");
                    return false;
                }
                mfSave += fSaveMs;
                mfSaveCpu += fSaveCpu;
                const std::string sBytes = vyrtest::ReadFile(sPath);
                mlBytes = sBytes.size();
                aState.ResumeTiming();

                start = tClock::now();
                fCpuStart = ThreadSeconds();
                vyr::cSafeFileWriter writer(vyr::cString::To16Char(asCopy));
                FILE* pFile = writer.Open();
                if (pFile == nullptr ||
                    fwrite(sBytes.data(), 1, sBytes.size(), pFile) != sBytes.size() ||
                    !writer.Commit())
                {
                    aState.SkipWithError("the reference write failed");
                    return false;
                }
                mfWrite += Ms(start, tClock::now());
                mfWriteCpu += ThreadSeconds() - fCpuStart;
                ++mlRuns;
            }
            return true;
        }

        void Report(benchmark::State& aState) const
        {
            if (mlRuns == 0)
                return;
            aState.counters["save_ms"] = mfSave / mlRuns;
            aState.counters["write_same_bytes_ms"] = mfWrite / mlRuns;
            aState.counters["save_per_write"] = mfWrite > 0 ? mfSave / mfWrite : 0;
            aState.counters["file_kb"] = mlBytes / 1024.0;
            aState.counters["save_cpu_ms"] = 1000 * mfSaveCpu / mlRuns;
            aState.counters["write_cpu_ms"] = 1000 * mfWriteCpu / mlRuns;
        }

    private:
        using tClock = std::chrono::steady_clock;

        static double Ms(tClock::time_point aFrom, tClock::time_point aTo)
        {
            return std::chrono::duration<double, std::milli>(aTo - aFrom).count();
        }

        // This thread's processor seconds: a busy machine, and the disk's own pace, leave them be.
        static double ThreadSeconds()
        {
            timespec t{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
            return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
        }

        double mfSave = 0, mfWrite = 0, mfSaveCpu = 0, mfWriteCpu = 0;
        int mlRuns = 0;
        size_t mlBytes = 0;
    };
} // namespace vyrbench

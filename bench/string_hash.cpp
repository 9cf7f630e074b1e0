// Cost of keying resources: lower-casing a name and hashing a wide path, on names of the size
// the resource managers see.
#include <benchmark/benchmark.h>

#include "system/String.h"

using namespace vyr;

namespace
{
    tString MakeName(int alLength)
    {
        static const char kChars[] = "Textures/Wall_Stone_01.DDS_abcdefghijklmnopqrstuvwxyz";
        tString s;
        for (int i = 0; i < alLength; ++i)
            s += kChars[(i * 7) % (sizeof(kChars) - 1)];
        return s;
    }
} // namespace

static void BM_GetHashW(benchmark::State& aState)
{
    const tWString wsName = cString::To16Char(MakeName(static_cast<int>(aState.range(0))));
    for (auto _ : aState)
        benchmark::DoNotOptimize(cString::GetHashW(wsName));
    aState.SetBytesProcessed(aState.iterations() * aState.range(0) *
                             static_cast<int64_t>(sizeof(wchar_t)));
}
BENCHMARK(BM_GetHashW)->Arg(12)->Arg(24)->Arg(40);

static void BM_GetHash(benchmark::State& aState)
{
    const tString sName = MakeName(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(cString::GetHash(sName));
    aState.SetBytesProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_GetHash)->Arg(12)->Arg(24)->Arg(40);

static void BM_ToLowerCase(benchmark::State& aState)
{
    const tString sName = MakeName(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(cString::ToLowerCase(sName));
    aState.SetBytesProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_ToLowerCase)->Arg(12)->Arg(24)->Arg(40);

// What a manager does per look-up: lower-case the name, widen it and hash it.
static void BM_LowerWidenHash(benchmark::State& aState)
{
    const tString sName = MakeName(static_cast<int>(aState.range(0)));
    for (auto _ : aState)
        benchmark::DoNotOptimize(cString::GetHashW(cString::To16Char(cString::ToLowerCase(sName))));
}
BENCHMARK(BM_LowerWidenHash)->Arg(12)->Arg(24)->Arg(40);
